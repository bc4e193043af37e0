// Visual-manager mode: which children are taken over, which receive the mode message, and how they are coloured.
#include "DialogsTestSupport.h"
#include "uilib/controls/Button.h"
#include "uilib/controls/ComboBox.h"
#include "uilib/controls/Edit.h"
#include "uilib/controls/Group.h"
#include "uilib/controls/ScrollBar.h"
#include "uilib/controls/SpinButtonCtrl.h"
#include "uilib/controls/Static.h"
#include "uilib/dialogs/DialogControls.h"
#include "uilib/dialogs/DialogLook.h"
#include "uilib/foundation/GlobalUiData.h"
#include "uilib/foundation/LxWnd.h"

#include "tests/TestSupport.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Counts LXM_ONSETCONTROLVMMODE at a child through a window procedure of its own.
struct ModeSpy
{
    // The message is counted and still passed on, so the control behaves as without the spy. A
    // window procedure has no object, hence the static members, which a test must reset before
    // use.
    static LRESULT CALLBACK Proc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
    {
        if (message == LXM_ONSETCONTROLVMMODE)
            ++count;
        return ::CallWindowProcW(previous, hwnd, message, wParam, lParam);
    }
    static int count;
    static WNDPROC previous;
};
int ModeSpy::count = 0;
WNDPROC ModeSpy::previous = nullptr;

// The permanent map holds only objects really attached to a window, whereas GetDlgItem would hand
// out a temporary wrapper for any control. A control that was not taken over gives an empty
// string, which matches no class name.
const char* ClassNameOf(CWnd* dialog, UINT id)
{
    CWnd* object = CWnd::FromHandlePermanent(::GetDlgItem(dialog->GetSafeHwnd(), static_cast<int>(id)));
    return object != nullptr ? object->GetRuntimeClass()->m_lpszClassName : "";
}

} // namespace

TEST(VisualManagerMode, TakesOverEachStandardControlKind)
{
    TestDialog dialog;
    // Set before the window exists, so the children are taken over while the dialog is being
    // created.
    dialog.EnableVisualManagerMode(TRUE);
    ASSERT_TRUE(dialog.Create(kControlsDialog));
    EXPECT_STREQ("CLxStatic", ClassNameOf(&dialog, 6101));
    EXPECT_STREQ("CLxStatic", ClassNameOf(&dialog, 6102));
    EXPECT_STREQ("CLxButton", ClassNameOf(&dialog, IDOK));
    EXPECT_STREQ("CLxButton", ClassNameOf(&dialog, 6103)); // a check box is a button
    EXPECT_STREQ("CLxButton", ClassNameOf(&dialog, 6104));
    EXPECT_STREQ("CLxGroup", ClassNameOf(&dialog, 6105));
    EXPECT_STREQ("CLxProgressCtrl", ClassNameOf(&dialog, 6108));
    EXPECT_STREQ("CLxSliderCtrl", ClassNameOf(&dialog, 6109));
    EXPECT_STREQ("CLxScrollBar", ClassNameOf(&dialog, 6110));
    EXPECT_STREQ("CLxSpinButtonCtrl", ClassNameOf(&dialog, 6111));
    EXPECT_EQ(nullptr, CWnd::FromHandlePermanent(::GetDlgItem(dialog.GetSafeHwnd(), 6112))) << "list box";
    // The cast proves the real type, and the flag shows that the new object was also told about
    // the mode, not just created.
    auto* ok = dynamic_cast<CLxButton*>(dialog.GetDlgItem(IDOK));
    ASSERT_NE(nullptr, ok);
    EXPECT_TRUE(ok->visualManagerMode);
    EXPECT_STREQ("CLxEdit", ClassNameOf(&dialog, 6106));
    EXPECT_STREQ("CLxComboBox", ClassNameOf(&dialog, 6107));
    auto* edit = dynamic_cast<CLxEdit*>(dialog.GetDlgItem(6106));
    ASSERT_NE(nullptr, edit);
    EXPECT_TRUE(edit->visualManagerMode);
    auto* combo = dynamic_cast<CLxComboBox*>(dialog.GetDlgItem(6107));
    ASSERT_NE(nullptr, combo);
    EXPECT_TRUE(combo->visualManagerMode);
    auto* group = dynamic_cast<CLxGroup*>(dialog.GetDlgItem(6105));
    ASSERT_NE(nullptr, group);
    EXPECT_TRUE(group->visualManagerMode);
    auto* spin = dynamic_cast<CLxSpinButtonCtrl*>(dialog.GetDlgItem(6111));
    ASSERT_NE(nullptr, spin);
    EXPECT_TRUE(spin->visualManagerMode);
    // The edit keeps the system's font handling.
    EXPECT_EQ(dialog.SendMessage(WM_GETFONT), ::SendMessageW(edit->GetSafeHwnd(), WM_GETFONT, 0, 0));
    // Twelve of these are checked by name above, and the list box adds none. The number follows
    // the dialog template, so a control added there changes it.
    EXPECT_EQ(13, dialog.m_impl.m_createdControls.GetSize());
    dialog.DestroyWindow();
    // The implementation gives the objects up together with the window, so ok, edit and the other
    // pointers above must not be used after this.
    EXPECT_EQ(0, dialog.m_impl.m_createdControls.GetSize());
}

TEST(VisualManagerMode, ControlClassTableFollowsClassAndButtonType)
{
    // A kind of -1 means the control has no library counterpart and is left alone. The class alone
    // is not enough: a group box is also of class Button, and only its style tells it from a push
    // button or check box.
    struct Case
    {
        LPCTSTR className;
        DWORD style;
        int kind;
    } cases[] = {
        {L"Static", SS_LEFT, CLxDlgImpl::Static},
        {L"Button", BS_PUSHBUTTON, CLxDlgImpl::Button},
        {L"Button", BS_AUTOCHECKBOX, CLxDlgImpl::Button},
        {L"Button", BS_GROUPBOX, CLxDlgImpl::GroupBox},
        {L"msctls_progress32", 0, CLxDlgImpl::ProgressBar},
        {L"msctls_trackbar32", 0, CLxDlgImpl::Slider},
        {L"Edit", 0, CLxDlgImpl::Edit},
        {L"ComboBox", 0, CLxDlgImpl::ComboBox},
        {L"ScrollBar", 0, CLxDlgImpl::ScrollBar},
        {L"msctls_updown32", 0, CLxDlgImpl::Spin},
        {L"static", 0, -1}, // compared exactly
        {L"ListBox", 0, -1},
    };
    // The name is converted to narrow characters because a wide pointer would not print as text in
    // the failure message.
    for (const Case& c : cases)
        EXPECT_EQ(c.kind, CLxDlgImpl::ControlClassOf(c.className, c.style)) << CStringA(c.className).GetString();
}

namespace {

// Dynamic creation lets an object be made from the runtime class alone, which is all that the
// class map stores.
class MappedStatic : public CStatic
{
    DECLARE_DYNCREATE(MappedStatic)
};

IMPLEMENT_DYNCREATE(MappedStatic, CStatic)

} // namespace

TEST(VisualManagerMode, ControlClassMapChoosesTheObjectOfAKind)
{
    CLxDlgImpl::ControlClassMap().SetAt(CLxDlgImpl::Static, RUNTIME_CLASS(MappedStatic));
    TestDialog dialog;
    dialog.EnableVisualManagerMode(TRUE);
    const BOOL created = dialog.Create(kControlsDialog);
    // The map is shared by all dialogs, so the entry is removed before the first ASSERT could
    // leave the test. The takeover has already happened inside Create and no longer needs it.
    CLxDlgImpl::ControlClassMap().RemoveAll();
    ASSERT_TRUE(created);
    CWnd* label = CWnd::FromHandlePermanent(::GetDlgItem(dialog.GetSafeHwnd(), 6101));
    ASSERT_NE(nullptr, label);
    EXPECT_TRUE(label->IsKindOf(RUNTIME_CLASS(MappedStatic)));
    EXPECT_STREQ("CLxButton", ClassNameOf(&dialog, IDOK)) << "kinds without an entry keep the library control";
    dialog.DestroyWindow();
}

TEST(VisualManagerMode, ExcludedIdsAndClassesAreLeftAloneAndGetNoMessage)
{
    // The mode is switched on only after creation here, so the children exist first and the spy
    // can be in place before any mode message is sent.
    TestDialog dialog;
    ASSERT_TRUE(dialog.Create(kControlsDialog));
    HWND edit = ::GetDlgItem(dialog.GetSafeHwnd(), 6106);
    HWND label = ::GetDlgItem(dialog.GetSafeHwnd(), 6101);
    ModeSpy::count = 0;
    ModeSpy::previous = reinterpret_cast<WNDPROC>(
        ::SetWindowLongPtrW(edit, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&ModeSpy::Proc)));
    // Two ways of exclusion are covered at once: the edit by its id through the list argument, the
    // label by its window class.
    CList<UINT, UINT> first;
    first.AddTail(6106);
    dialog.m_impl.m_excludedClasses.AddTail(L"Static");
    dialog.EnableVisualManagerMode(TRUE, FALSE, &first);
    EXPECT_EQ(0, ModeSpy::count);
    EXPECT_EQ(nullptr, CWnd::FromHandlePermanent(label)) << "excluded class";
    // A second list does not replace the first.
    CList<UINT, UINT> second;
    second.AddTail(IDOK);
    // Were the lists replaced, the edit would no longer be excluded and the spy would count 1. The
    // stored list still holds just 6106.
    dialog.EnableVisualManagerMode(TRUE, FALSE, &second);
    EXPECT_EQ(0, ModeSpy::count);
    EXPECT_EQ(1, dialog.m_impl.m_excludedIds.GetCount());
    EXPECT_EQ(6106u, dialog.m_impl.m_excludedIds.GetHead());
    ::SetWindowLongPtrW(edit, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(ModeSpy::previous));
    dialog.DestroyWindow();
}

TEST(VisualManagerMode, ExistingLibraryButtonOnlyChangesItsFlag)
{
    TestDialog dialog;
    ASSERT_TRUE(dialog.Create(kControlsDialog));
    CLxButton own;
    // Attached before the mode is switched on, so the dialog meets a control that already has a
    // library object and must not put another over it.
    ASSERT_TRUE(own.SubclassDlgItem(IDOK, &dialog));
    dialog.EnableVisualManagerMode(TRUE);
    EXPECT_EQ(&own, CWnd::FromHandlePermanent(own.GetSafeHwnd()));
    EXPECT_TRUE(own.visualManagerMode);
    dialog.EnableVisualManagerMode(FALSE);
    EXPECT_FALSE(own.visualManagerMode);
    // Children already taken over keep their objects on a second call.
    const INT_PTR created = dialog.m_impl.m_createdControls.GetSize();
    dialog.EnableVisualManagerMode(TRUE);
    // An equal count shows that the repeated call made no second object for a child.
    EXPECT_EQ(created, dialog.m_impl.m_createdControls.GetSize());
    // The object belongs to the test and not to the dialog, so it lets go of the window before the
    // dialog destroys it.
    own.UnsubclassWindow();
    dialog.DestroyWindow();
}

TEST(VisualManagerMode, CtlColorRules)
{
    TestDialog dialog;
    ASSERT_TRUE(dialog.Create(kControlsDialog));
    // The steps below build on each other: each flag stays set for the checks after it, so their
    // order matters. A null result means the implementation does not choose a brush for that
    // control.
    CLxDlgImpl& impl = dialog.m_impl;
    TestSurface surface(8, 8);
    CDC& dc = surface.Dc();
    // The hollow brush paints nothing, so whatever the dialog drew behind the control stays
    // visible.
    const HBRUSH hollow = static_cast<HBRUSH>(::GetStockObject(NULL_BRUSH));
    const HBRUSH white = static_cast<HBRUSH>(::GetStockObject(WHITE_BRUSH));
    const HBRUSH dialogBrush = CLxDialogLook::Get().GetDialogBackgroundBrush(&dialog);
    CWnd* label = dialog.GetDlgItem(6101);
    CWnd* icon = dialog.GetDlgItem(6102);
    CWnd* check = dialog.GetDlgItem(6103);
    CWnd* push = dialog.GetDlgItem(IDCANCEL);
    CWnd* edit = dialog.GetDlgItem(6106);

    EXPECT_EQ(hollow, impl.OnCtlColor(&dc, label, CTLCOLOR_STATIC));
    EXPECT_EQ(dialogBrush, impl.OnCtlColor(&dc, icon, CTLCOLOR_STATIC)) << "icon statics get the dialog brush";
    EXPECT_EQ(nullptr, impl.OnCtlColor(&dc, edit, CTLCOLOR_EDIT));
    EXPECT_EQ(nullptr, impl.OnCtlColor(&dc, edit, CTLCOLOR_STATIC)) << "read-only edits colour themselves";
    EXPECT_EQ(hollow, impl.OnCtlColor(&dc, check, CTLCOLOR_STATIC)) << "outside visual-manager mode";
    // The field is set directly and not through EnableVisualManagerMode, so no child is taken over
    // and only the colouring rule changes.
    impl.m_visualManagerMode = TRUE;
    // An arbitrary colour that OnCtlColor has to overwrite; without it the check of the text
    // colour could pass on a value left from before.
    dc.SetTextColor(RGB(1, 2, 3));
    EXPECT_EQ(dialogBrush, impl.OnCtlColor(&dc, check, CTLCOLOR_STATIC));
    EXPECT_EQ(g_globalUiData.barTextColor, dc.GetTextColor());
    EXPECT_EQ(TRANSPARENT, dc.GetBkMode());
    // In the same mode a push button keeps the hollow brush, while the check box got the dialog
    // brush.
    EXPECT_EQ(hollow, impl.OnCtlColor(&dc, push, CTLCOLOR_STATIC));
    impl.m_backstageWhite = TRUE;
    EXPECT_EQ(white, impl.OnCtlColor(&dc, push, CTLCOLOR_STATIC));
    // The label was hollow only because statics were transparent. With that off and the white
    // backstage flag still on, it turns white.
    impl.m_transparentStatics = FALSE;
    EXPECT_EQ(white, impl.OnCtlColor(&dc, label, CTLCOLOR_STATIC));
    // Exclusion outranks the flags set so far: the same label now gets no brush at all.
    impl.m_excludedIds.AddTail(6101);
    EXPECT_EQ(nullptr, impl.OnCtlColor(&dc, label, CTLCOLOR_STATIC));
    dialog.DestroyWindow();
}

TEST(VisualManagerMode, BackstageModeTellsEveryChild)
{
    TestDialog dialog;
    ASSERT_TRUE(dialog.Create(kControlsDialog));
    HWND edit = ::GetDlgItem(dialog.GetSafeHwnd(), 6106);
    // A lambda without captures can use static locals, and only such a lambda converts to a plain
    // window procedure; the unary plus forces that conversion.
    static int backstage = 0;
    static WNDPROC previous = nullptr;
    // The initialiser of a static runs once per process, so the count is reset here for repeated
    // runs.
    backstage = 0;
    previous = reinterpret_cast<WNDPROC>(::SetWindowLongPtrW(
        edit, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(+[](HWND h, UINT m, WPARAM w, LPARAM l) -> LRESULT {
            if (m == LXM_ONSETCONTROBACKSTAGEMMODE)
                ++backstage;
            return ::CallWindowProcW(previous, h, m, w, l);
        })));
    dialog.m_impl.EnableBackstageMode();
    EXPECT_EQ(1, backstage);
    EXPECT_TRUE(dialog.m_impl.m_backstageMode);
    // Backstage mode sets both flags on which the brush of a static depends: transparent off and
    // white on.
    EXPECT_FALSE(dialog.m_impl.m_transparentStatics);
    EXPECT_TRUE(dialog.m_impl.m_backstageWhite);
    ::SetWindowLongPtrW(edit, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(previous));
    dialog.DestroyWindow();
}

namespace {

// Stands in for the system's query and reports success as well, so a caller that tests the result
// reads the flag.
HRESULT WINAPI CompositionOn(BOOL* enabled)
{
    *enabled = TRUE;
    return S_OK;
}

} // namespace

TEST(VisualManagerMode, GlassMarginsMarkChildrenOnTheBands)
{
    TestDialog dialog;
    ASSERT_TRUE(dialog.Create(kControlsDialog));
    // Composition on, whatever the machine says.
    lxtest::Restore keepComposition(g_globalUiData.boundEntryPoints.dwmIsCompositionEnabled);
    lxtest::Restore keepCompositionOff(g_globalUiData.compositionOff);
    g_globalUiData.compositionOff = FALSE;
    g_globalUiData.boundEntryPoints.dwmIsCompositionEnabled = &CompositionOn;
    const int band = 30;
    // The members run left, right, top, bottom, so the third one is the top.
    MARGINS margins = {0, 0, band, 0}; // a top band
    dialog.m_impl.EnableAero(margins);
    EXPECT_TRUE(dialog.m_impl.HasAeroMargins());
    EXPECT_TRUE(dialog.m_impl.m_visualManagerMode) << "glass switches the visual-manager mode on";
    // Each child reaching into the top band is on glass, every other is not.
    struct Child {
        UINT id;
        BOOL onGlass;
    };
    std::vector<Child> children;
    if (auto* c = dynamic_cast<CLxStatic*>(dialog.GetDlgItem(6101)))
        children.push_back({6101, c->onGlass});
    if (auto* c = dynamic_cast<CLxButton*>(dialog.GetDlgItem(6104)))
        children.push_back({6104, c->onGlass});
    if (auto* c = dynamic_cast<CLxGroup*>(dialog.GetDlgItem(6105)))
        children.push_back({6105, c->onGlass});
    if (auto* c = dynamic_cast<CLxScrollBar*>(dialog.GetDlgItem(6110)))
        children.push_back({6110, c->onGlass});
    // A child of another type fails its cast and is missing from the list; the count turns that
    // into a failure instead of a silent skip.
    ASSERT_EQ(4u, children.size()) << "each child a library control";
    int onBand = 0;
    for (const Child& child : children) {
        CRect rect;
        dialog.GetDlgItem(child.id)->GetWindowRect(&rect);
        dialog.ScreenToClient(&rect);
        // The band covers client rows 0 to 29, so a child with top 29 is on glass and one with top
        // 30 is not. The rectangle must be in client coordinates for this comparison.
        const BOOL expected = rect.top < band;
        onBand += expected;
        EXPECT_EQ(expected, child.onGlass) << child.id;
    }
    // Both outcomes have to occur among the four. If the template put them all on one side, the
    // loop would pass even with a constant flag.
    EXPECT_GT(onBand, 0);
    EXPECT_LT(onBand, 4);
    dialog.DestroyWindow();
}
