// CDlgNewProfileName: which names the dialog refuses.
#include "ExportTestSupport.h"
#include "export/DlgNewProfileName.h"
#include "export/ExportResource.h"
#include "ExportTestApp.h"

using namespace exporttest;

namespace {

TEST(DlgNewProfileName, RefusalText_EmptyOrExistingNames)
{
    CStringList existing;
    existing.AddTail(L"Work");
    existing.AddTail(L"Home Office");
    struct Case { const wchar_t* name; const wchar_t* refusal; const wchar_t* trimmed; };
    // "Workplace" begins with the existing "Work" and must still be accepted, so names are
    // compared whole, not by prefix.
    const Case cases[] = {
        { L"", L"Please Enter Profile Name", L"" },
        { L"   ", L"Please Enter Profile Name", L"" },
        { L"work", L"Profile Name Exist", L"work" },
        { L"  HOME office ", L"Profile Name Exist", L"HOME office" },
        { L"Workplace", L"", L"Workplace" },
        { L" Private ", L"", L"Private" },
    };
    for (const Case& c : cases) {
        // RefusalText trims its argument in place, so each case needs its own CString. "  HOME
        // office " comes back as "HOME office", inner space kept, and matches "Home Office"
        // regardless of case.
        CString name = c.name;
        EXPECT_EQ(CString(c.refusal), CDlgNewProfileName::RefusalText(name, existing)) << CStringA(c.name).GetString();
        EXPECT_EQ(CString(c.trimmed), name);
    }
}

TEST(DlgNewProfileName, StartsWithAnEmptyName)
{
    CDlgNewProfileName dialog;
    EXPECT_TRUE(dialog.m_strProfileName.IsEmpty());
}

TEST(DlgNewProfileName, TemplateIs149WithNameEditAndButtons)
{
    // A plain CDialog loads the template by number, so none of the tested class's own
    // initialisation can affect the result.
    CDialog dialog;
    ASSERT_TRUE(dialog.Create(149));
    HWND hwnd = dialog.GetSafeHwnd();
    wchar_t caption[64] = {};
    ::GetWindowTextW(hwnd, caption, 64);
    EXPECT_STREQ(L"Profile Name", caption);
    HWND edit = ::GetDlgItem(hwnd, 1035);
    ASSERT_NE(nullptr, edit);
    EXPECT_NE(0, ::GetWindowLongW(edit, GWL_STYLE) & ES_AUTOHSCROLL);
    EXPECT_NE(nullptr, ::GetDlgItem(hwnd, IDOK));
    EXPECT_NE(nullptr, ::GetDlgItem(hwnd, IDCANCEL));
    dialog.DestroyWindow();
}

// Records where the dialog opened and closes it.
class PlacedDialog : public CDlgNewProfileName {
public:
    using CDlgNewProfileName::CDlgNewProfileName;
    CRect placed;
    HWND owner = nullptr;

protected:
    BOOL OnInitDialog() override
    {
        // The base runs first so that the rectangle is measured after any placing done there.
        const BOOL result = CDlgNewProfileName::OnInitDialog();
        GetWindowRect(placed);
        owner = ::GetWindow(GetSafeHwnd(), GW_OWNER);
        EndDialog(IDCANCEL);
        return result;
    }
};

TEST(DlgNewProfileName, OpensCentredOnTheWindowThatAsks)
{
    // The asking window is a child page of a dialog away from the screen's corner, as the profile page is.
    CWnd owner;
    ASSERT_TRUE(owner.CreateEx(0, L"Static", L"owner", WS_POPUP | WS_CAPTION | WS_VISIBLE, CRect(150, 120, 750, 620),
                               nullptr, 0));
    CWnd page;
    ASSERT_TRUE(page.Create(L"Static", L"", WS_CHILD | WS_VISIBLE, CRect(0, 0, 200, 100), &owner, 1));
    // The page is a child window, which cannot own a dialog, so the owner found must be the
    // top-level window around it.
    PlacedDialog dialog(&page);
    EXPECT_EQ(IDCANCEL, dialog.DoModal());
    CRect ownerRect;
    owner.GetWindowRect(ownerRect);
    EXPECT_EQ(owner.GetSafeHwnd(), dialog.owner);
    // The owner spans 150 to 750 and 120 to 620, so its centre is (450, 370). One pixel of
    // tolerance absorbs the halving of odd sizes.
    EXPECT_NEAR(ownerRect.CenterPoint().x, dialog.placed.CenterPoint().x, 1);
    EXPECT_NEAR(ownerRect.CenterPoint().y, dialog.placed.CenterPoint().y, 1);
    EXPECT_NE(ownerRect.TopLeft(), dialog.placed.TopLeft());
    page.DestroyWindow();
    owner.DestroyWindow();
}

// Runs OnOK on a modeless instance.
class ProbeDialog : public CDlgNewProfileName {
public:
    void PressOk() { OnOK(); }
};

class DlgNewProfileNameStandinTest : public StandinTest {
protected:
    // Types the name into the edit, presses OK and answers the refusal ("" when accepted).
    CString Press(const wchar_t* typed, CString& accepted)
    {
        ProbeDialog dialog;
        EXPECT_TRUE(dialog.Create(IDD_NEW_PROFILE_NAME));
        // ASSERT_TRUE cannot be used in a function that returns a value, so this marker text makes
        // the caller's comparison fail instead.
        if (!dialog.GetSafeHwnd())
            return L"<no window>";
        ::SetDlgItemTextW(dialog.GetSafeHwnd(), IDC_NEW_PROFILE_NAME, typed);
        // Cleared after creation, so only messages raised by OnOK count.
        ExportTestApp().m_messages.clear();
        dialog.PressOk();
        accepted = dialog.m_strProfileName;
        dialog.DestroyWindow();
        auto& shown = ExportTestApp().m_messages;
        return shown.empty() ? CString() : CString(shown.back().c_str());
    }
};

TEST_F(DlgNewProfileNameStandinTest, OnOK_ChecksTheNameAgainstTheMachinesProfiles)
{
    ASSERT_EQ(1, Standin().AddProfile(L"Work", 1, 0));
    struct Case { const wchar_t* typed; const wchar_t* refusal; };
    const Case cases[] = {
        { L"   ", L"Please Enter Profile Name" },
        { L" WORK ", L"Profile Name Exist" },
        { L"Work Two", L"" },
    };
    for (const Case& c : cases) {
        CString accepted;
        EXPECT_EQ(CString(c.refusal), Press(c.typed, accepted)) << CStringA(c.typed).GetString();
    }
    CString accepted;
    EXPECT_TRUE(Press(L"  Fresh  ", accepted).IsEmpty());
    EXPECT_EQ(CString(L"Fresh"), accepted);
    // Nothing here clears the log between presses, so a lookup made by any of the four satisfies
    // this.
    EXPECT_TRUE(HasCall(L"RDOSession.ProfileNames()"));
}

} // namespace
