// Accessibility of library windows and windowless elements, through the system's own accessibility calls.
#include "framework/Pch.h"
#include "tests/TestApp.h"
#include "uilib/foundation/AccessibleObject.h"
#include "uilib/foundation/FoundationServices.h"
#include "uilib/foundation/GlobalUiData.h"
#include "uilib/foundation/LxWnd.h"

#include <gtest/gtest.h>

namespace {

// Takes over the string: it is copied and then freed, so the caller's pointer must not be used
// again until another call has filled it. Null gives an empty text.
CString TakeBstr(BSTR s)
{
    CString text(s ? s : L"");
    SysFreeString(s);
    return text;
}

// An element without a window of its own. Questions about the element itself are answered from
// SetAccData and need a host window; questions about a child id are answered from
// SetAccDataForChild and work without one.
class RowObject : public CLxBaseAccessibleObject
{
public:
    CWnd* host = nullptr;
    CWnd* GetParentWnd() override { return host; }
    BOOL SetAccData(CWnd*, AccessibilityData& data) override
    {
        data.Clear();
        data.name = L"Row 1";
        data.help = L"row help";
        data.role = ROLE_SYSTEM_ROW;
        return TRUE;
    }
    // Returns TRUE for unknown ids too, but with an empty record. Id 2 has a name and a default
    // action and nothing else, so asking for its value shows how an empty field is reported.
    BOOL SetAccDataForChild(long id) override
    {
        m_accData.Clear();
        if (id == 2) {
            m_accData.name = L"Cell 2";
            m_accData.defaultAction = L"Edit";
        }
        return TRUE;
    }
};

// A window with one described element, number 5. It also records what the base class passes to its
// overrides, and lets a test switch its own accessible object off.
class ToolWindow : public CLxWnd
{
public:
    // Holds the id of the latest request, which is how the hit test below sees the packed point.
    long lastChildId = 0;
    BOOL ownObject = TRUE;
    int rtlCalls = 0;
    BOOL lastRtl = FALSE;
    BOOL SetAccDataForChild(long id) override
    {
        lastChildId = id;
        // The record is a member reused between requests; without clearing it, a question about id
        // 6 after one about id 5 would get the texts of number 5.
        m_accData.Clear();
        if (id == 5) {
            m_accData.name = L"Button five";
            m_accData.description = L"Runs tool five";
            m_accData.role = ROLE_SYSTEM_PUSHBUTTON;
            m_accData.state = STATE_SYSTEM_FOCUSABLE;
            // Left, top, right and bottom, which makes the element 10 wide and 20 high.
            m_accData.location = RECT{1, 2, 11, 22};
            m_accData.found = 1;
        }
        return TRUE;
    }
    BOOL UsesOwnAccessibleObject() override { return ownObject; }
    void OnLayoutRTLChanged(BOOL rtl) override
    {
        ++rtlCalls;
        lastRtl = rtl;
    }
};

class LxWndTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        CString cls = g_globalUiData.RegisterWindowClass(L"LxTestWnd");
        // Title, position and size are the values the tests expect back as the window's name and
        // location. It has no parent, which ParentAndChildObjects relies on.
        ASSERT_TRUE(wnd.CreateEx(0, cls, L"Tools", WS_POPUP, 100, 50, 200, 40, nullptr, nullptr));
    }
    void TearDown() override
    {
        // The handle is null if creation failed in SetUp, as TearDown runs then too.
        if (wnd.GetSafeHwnd())
            wnd.DestroyWindow();
    }
    // Goes through the system, which sends the window WM_GETOBJECT and falls back to a standard
    // object if the window returns 0. A non-null result therefore does not prove that the window
    // answered. The caller must release it.
    IAccessible* FromWindow()
    {
        IAccessible* acc = nullptr;
        AccessibleObjectFromWindow(wnd.GetSafeHwnd(), OBJID_CLIENT, IID_IAccessible, reinterpret_cast<void**>(&acc));
        return acc;
    }
    ToolWindow wnd;
};

} // namespace

TEST(AccessibilityData, ClearEmptiesEveryField)
{
    AccessibilityData data;
    data.name = L"x";
    data.role = 3;
    data.found = 1;
    data.location = RECT{1, 2, 3, 4};
    data.Clear();
    // Filling one field after Clear mimics reuse of a record: the other fields must not bring back
    // the values set before.
    data.name = L"only name";
    EXPECT_EQ(0, data.role);
    EXPECT_EQ(0, data.state);
    EXPECT_EQ(0, data.found);
    EXPECT_TRUE(data.description.IsEmpty());
    EXPECT_TRUE(data.help.IsEmpty());
    EXPECT_EQ(0, data.location.right);
}

TEST(AccessibleObject, SelfWithoutHostAnswersFalseAndElementsComeFromTheFiller)
{
    RowObject row;
    // The pointer is used without a Release, here and in the other tests that call GetAccessible:
    // it is treated as borrowed from the row.
    IAccessible* acc = row.GetAccessible();
    BSTR s = nullptr;
    // Without a host there is no record for the element itself. The name then answers S_FALSE,
    // while the role below answers E_INVALIDARG.
    EXPECT_EQ(S_FALSE, acc->get_accName(LongVariant(CHILDID_SELF), &s));
    EXPECT_EQ(S_OK, acc->get_accName(LongVariant(2), &s));
    EXPECT_EQ(CString(L"Cell 2"), TakeBstr(s));
    EXPECT_EQ(S_FALSE, acc->get_accValue(LongVariant(2), &s));
    EXPECT_EQ(E_INVALIDARG, acc->get_accName(LongVariant(2), nullptr));
    EXPECT_EQ(S_OK, acc->get_accDefaultAction(LongVariant(2), &s));
    EXPECT_EQ(CString(L"Edit"), TakeBstr(s));
    VARIANT role;
    EXPECT_EQ(E_INVALIDARG, acc->get_accRole(LongVariant(CHILDID_SELF), &role));
    EXPECT_EQ(E_NOTIMPL, acc->get_accHelpTopic(&s, LongVariant(0), nullptr));
    // Starts at -1 so that the 0 checked below must have been written by the call.
    long count = -1;
    EXPECT_EQ(S_OK, acc->get_accChildCount(&count));
    EXPECT_EQ(0, count);
}

TEST(AccessibleObject, SelfWithHostReadsTheRecordButNeverReportsHelp)
{
    CWnd host;
    // A bare window of a system class is enough for a host, as the row needs one just to answer
    // for itself.
    host.Attach(CreateWindowExW(0, L"STATIC", L"", WS_POPUP, 0, 0, 5, 5, nullptr, nullptr, nullptr, nullptr));
    RowObject row;
    row.host = &host;
    IAccessible* acc = row.GetAccessible();
    BSTR s = nullptr;
    EXPECT_EQ(S_OK, acc->get_accName(LongVariant(CHILDID_SELF), &s));
    EXPECT_EQ(CString(L"Row 1"), TakeBstr(s));
    // SetAccData does fill in a help text, so S_FALSE shows that the text is held back and not
    // that it is absent.
    EXPECT_EQ(S_FALSE, acc->get_accHelp(LongVariant(CHILDID_SELF), &s));
    VARIANT role;
    EXPECT_EQ(S_OK, acc->get_accRole(LongVariant(CHILDID_SELF), &role));
    EXPECT_EQ(ROLE_SYSTEM_ROW, role.lVal);
    // An empty shortcut still counts as success and gives an empty string, unlike the empty value
    // in the test above, which gives S_FALSE.
    EXPECT_EQ(S_OK, acc->get_accKeyboardShortcut(LongVariant(CHILDID_SELF), &s));
    EXPECT_EQ(CString(L""), TakeBstr(s));
    host.DestroyWindow();
}

TEST(AccessibleObject, InterfacesAndDisconnection)
{
    IAccessible* held = nullptr;
    {
        // The inner block ends the row's life while held still carries a counted reference, the
        // situation of a client that outlasts the element.
        RowObject row;
        EXPECT_EQ(S_OK, row.QueryInterface(IID_IAccessible, reinterpret_cast<void**>(&held)));
        IUnknown* unknown = nullptr;
        EXPECT_EQ(S_OK, row.QueryInterface(IID_IUnknown, reinterpret_cast<void**>(&unknown)));
        unknown->Release();
        IDispatch* dispatch = nullptr;
        // The expected result depends on the global switch, so the test holds whether
        // accessibility is on or off in this run.
        EXPECT_EQ(g_globalUiData.accessibilityEnabled ? S_OK : E_NOINTERFACE,
                  row.QueryInterface(IID_IDispatch, reinterpret_cast<void**>(&dispatch)));
        if (dispatch)
            dispatch->Release();
    }
    // The element is gone: the client's reference no longer reaches it.
    BSTR s = nullptr;
    // The interface pointer can still be called after the row is destroyed; it reports the
    // disconnection and does not reach the dead element.
    EXPECT_EQ(RPC_E_DISCONNECTED, held->get_accName(LongVariant(2), &s));
    held->Release();
}

TEST(AccessibleObject, WithoutAccessibilityThereIsNoAutomation)
{
    BOOL saved = g_globalUiData.accessibilityEnabled;
    // The switch is off just while the row is constructed and is back before the checks. That
    // automation stays off shows that the row takes its setting at construction.
    g_globalUiData.accessibilityEnabled = FALSE;
    RowObject row;
    g_globalUiData.accessibilityEnabled = saved;
    EXPECT_FALSE(row.IsAutomationEnabled());
    IDispatch* dispatch = nullptr;
    EXPECT_EQ(E_NOINTERFACE, row.QueryInterface(IID_IDispatch, reinterpret_cast<void**>(&dispatch)));
}

TEST_F(LxWndTest, AccessibleObjectFromWindowReachesTheWindow)
{
    IAccessible* acc = FromWindow();
    ASSERT_NE(nullptr, acc);
    VARIANT role;
    ASSERT_EQ(S_OK, acc->get_accRole(LongVariant(CHILDID_SELF), &role));
    EXPECT_EQ(ROLE_SYSTEM_TOOLBAR, role.lVal);
    BSTR s = nullptr;
    ASSERT_EQ(S_OK, acc->get_accName(LongVariant(CHILDID_SELF), &s));
    EXPECT_EQ(CString(L"Tools"), TakeBstr(s));
    ASSERT_EQ(S_OK, acc->get_accName(LongVariant(5), &s));
    EXPECT_EQ(CString(L"Button five"), TakeBstr(s));
    // SetAccDataForChild succeeds for id 6 but leaves the record empty, and an empty name is
    // reported as S_FALSE.
    EXPECT_EQ(S_FALSE, acc->get_accName(LongVariant(6), &s));
    EXPECT_EQ(S_OK, acc->get_accHelp(LongVariant(CHILDID_SELF), &s));
    EXPECT_EQ(CString(L"ControlPane"), TakeBstr(s));
    // ToolWindow sets a role for id 5 alone, so the push button role for -3 comes from the base
    // class.
    EXPECT_EQ(S_OK, acc->get_accRole(LongVariant(-3), &role));
    EXPECT_EQ(ROLE_SYSTEM_PUSHBUTTON, role.lVal);
    VARIANT state;
    EXPECT_EQ(S_OK, acc->get_accState(LongVariant(CHILDID_SELF), &state));
    EXPECT_EQ(STATE_SYSTEM_DEFAULT, state.lVal);
    long l = 0, t = 0, w = 0, h = 0;
    EXPECT_EQ(S_OK, acc->accLocation(&l, &t, &w, &h, LongVariant(CHILDID_SELF)));
    EXPECT_EQ(100, l);
    EXPECT_EQ(50, t);
    EXPECT_EQ(200, w);
    EXPECT_EQ(S_OK, acc->accLocation(&l, &t, &w, &h, LongVariant(5)));
    EXPECT_EQ(1, l);
    // The record stores edges while accLocation returns sizes: bottom 22 less top 2 gives a height
    // of 20.
    EXPECT_EQ(20, h);
    VARIANT focus;
    EXPECT_EQ(DISP_E_MEMBERNOTFOUND, acc->get_accFocus(&focus));
    EXPECT_EQ(E_FAIL, acc->accSelect(SELFLAG_TAKEFOCUS, LongVariant(5)));
    acc->Release();
}

TEST_F(LxWndTest, NameAndDescription_AreTheWindowTextForItselfAndTheRecordForAnElement)
{
    struct Case
    {
        const char* property;
        // A pointer to the interface method lets both properties run through the same three
        // checks. STDMETHODCALLTYPE is part of the type, and without it the pointer would not
        // match the COM methods on 32-bit builds.
        HRESULT (STDMETHODCALLTYPE IAccessible::*get)(VARIANT, BSTR*);
        const wchar_t* elementText;
    };
    const Case cases[] = {
        {"name", &IAccessible::get_accName, L"Button five"},
        {"description", &IAccessible::get_accDescription, L"Runs tool five"},
    };
    IAccessible* acc = FromWindow();
    ASSERT_NE(nullptr, acc);
    for (const Case& c : cases) {
        BSTR s = nullptr;
        ASSERT_EQ(S_OK, (acc->*c.get)(LongVariant(CHILDID_SELF), &s)) << c.property;
        // The description of the window itself is its title as well, not a text of its own.
        EXPECT_EQ(CString(L"Tools"), TakeBstr(s)) << c.property;
        ASSERT_EQ(S_OK, (acc->*c.get)(LongVariant(5), &s)) << c.property;
        EXPECT_EQ(CString(c.elementText), TakeBstr(s)) << c.property;
        EXPECT_EQ(S_FALSE, (acc->*c.get)(LongVariant(6), &s)) << c.property;
    }
    acc->Release();
}

TEST_F(LxWndTest, NullOutputPointersAreInvalidArguments)
{
    BSTR s = nullptr;
    long topic = 0;
    VARIANT v;
    VariantInit(&v);
    // The calls are made while this array is being initialised; the loop afterwards just compares
    // the stored results, so a failure names its operation.
    const struct {
        const char* operation;
        HRESULT result;
    } cases[] = {
        {"get_accHelpTopic file", wnd.get_accHelpTopic(nullptr, LongVariant(CHILDID_SELF), &topic)},
        {"get_accHelpTopic topic", wnd.get_accHelpTopic(&s, LongVariant(5), nullptr)},
        {"get_accFocus", wnd.get_accFocus(nullptr)},
        {"get_accSelection", wnd.get_accSelection(nullptr)},
        {"accNavigate", wnd.accNavigate(NAVDIR_NEXT, LongVariant(CHILDID_SELF), nullptr)},
        {"get_accChildCount", wnd.get_accChildCount(nullptr)},
        {"accHitTest", wnd.accHitTest(1, 1, nullptr)},
    };
    for (const auto& c : cases)
        EXPECT_EQ(E_INVALIDARG, c.result) << c.operation;
    // With their outputs given, they answer as before.
    EXPECT_EQ(S_FALSE, wnd.get_accHelpTopic(&s, LongVariant(CHILDID_SELF), &topic));
    // Even with a valid output, focus and selection are not supported, so the pointer check must
    // come first for null to give E_INVALIDARG.
    EXPECT_EQ(DISP_E_MEMBERNOTFOUND, wnd.get_accFocus(&v));
    EXPECT_EQ(DISP_E_MEMBERNOTFOUND, wnd.get_accSelection(&v));
    EXPECT_EQ(S_FALSE, wnd.accNavigate(NAVDIR_NEXT, LongVariant(CHILDID_SELF), &v));
}

TEST_F(LxWndTest, HitTestPacksTheScreenPoint)
{
    IAccessible* acc = FromWindow();
    ASSERT_NE(nullptr, acc);
    VARIANT hit;
    ASSERT_EQ(S_OK, acc->accHitTest(300, 200, &hit));
    // The point arrives as a child id with y in the high word and x in the low word: 200 * 65536 +
    // 300 = 13107500. ToolWindow has no such id and leaves found at 0, so the hit is reported as
    // the window itself.
    EXPECT_EQ(200 * 65536 + 300, wnd.lastChildId);
    EXPECT_EQ(VT_I4, hit.vt);
    EXPECT_EQ(CHILDID_SELF, hit.lVal); // no element found there
    acc->Release();
}

TEST_F(LxWndTest, GetObjectIsGatedByAccessibilityAndTheOwnObjectSwitch)
{
    EXPECT_NE(0, ::SendMessageW(wnd.GetSafeHwnd(), WM_GETOBJECT, 0, static_cast<LPARAM>(OBJID_CLIENT)));
    // The switch is shared by the whole test program, so it is restored before the next condition
    // is tested; that way the second refusal is due to ownObject alone.
    BOOL saved = g_globalUiData.accessibilityEnabled;
    g_globalUiData.accessibilityEnabled = FALSE;
    EXPECT_EQ(0, ::SendMessageW(wnd.GetSafeHwnd(), WM_GETOBJECT, 0, static_cast<LPARAM>(OBJID_CLIENT)));
    g_globalUiData.accessibilityEnabled = saved;
    wnd.ownObject = FALSE;
    EXPECT_EQ(0, ::SendMessageW(wnd.GetSafeHwnd(), WM_GETOBJECT, 0, static_cast<LPARAM>(OBJID_CLIENT)));
    // The system's default object answers instead.
    IAccessible* acc = FromWindow();
    ASSERT_NE(nullptr, acc);
    VARIANT role;
    acc->get_accRole(LongVariant(CHILDID_SELF), &role);
    // The window's own object reports the toolbar role, so any other role shows that the system's
    // object has answered.
    EXPECT_NE(ROLE_SYSTEM_TOOLBAR, role.lVal);
    acc->Release();
}

TEST_F(LxWndTest, FontAndStylingSwitches)
{
    HFONT font = static_cast<HFONT>(g_globalUiData.boldFont.GetSafeHandle());
    ::SendMessageW(wnd.GetSafeHwnd(), WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    // The window must hand back the very handle it was given.
    EXPECT_EQ(reinterpret_cast<LRESULT>(font), ::SendMessageW(wnd.GetSafeHwnd(), WM_GETFONT, 0, 0));
    ::SendMessageW(wnd.GetSafeHwnd(), LXM_ONSETCONTROLVMMODE, TRUE, 0);
    ::SendMessageW(wnd.GetSafeHwnd(), LXM_ONSETCONTROLAERO, TRUE, 0);
    EXPECT_TRUE(wnd.visualManagerMode);
    EXPECT_TRUE(wnd.onGlass);
    EXPECT_EQ(1, ::SendMessageW(wnd.GetSafeHwnd(), 0x02CC, 0, 0));
}

TEST_F(LxWndTest, OnlyTheRtlBitOfTheExtendedStyleIsReported)
{
    HWND hwnd = wnd.GetSafeHwnd();
    // SetWindowLongW notifies the window before it returns, so the counter can be read at once. An
    // unrelated bit changes first and must not be reported.
    SetWindowLongW(hwnd, GWL_EXSTYLE, GetWindowLongW(hwnd, GWL_EXSTYLE) | WS_EX_CLIENTEDGE);
    EXPECT_EQ(0, wnd.rtlCalls);
    SetWindowLongW(hwnd, GWL_EXSTYLE, GetWindowLongW(hwnd, GWL_EXSTYLE) | WS_EX_LAYOUTRTL);
    EXPECT_EQ(1, wnd.rtlCalls);
    EXPECT_TRUE(wnd.lastRtl);
    // Clearing the bit is a change too: the second call must come with FALSE.
    SetWindowLongW(hwnd, GWL_EXSTYLE, GetWindowLongW(hwnd, GWL_EXSTYLE) & ~WS_EX_LAYOUTRTL);
    EXPECT_EQ(2, wnd.rtlCalls);
    EXPECT_FALSE(wnd.lastRtl);
}

TEST_F(LxWndTest, ClientsAreCutOffWhenTheWindowObjectGoesAway)
{
    IAccessible* acc = nullptr;
    {
        // A window of its own is used here, since both its handle and its C++ object must be gone
        // before the reference is tried again.
        ToolWindow temp;
        CString cls = g_globalUiData.RegisterWindowClass(L"LxTestWnd");
        ASSERT_TRUE(temp.CreateEx(0, cls, L"Temp", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr));
        AccessibleObjectFromWindow(temp.GetSafeHwnd(), OBJID_CLIENT, IID_IAccessible, reinterpret_cast<void**>(&acc));
        ASSERT_NE(nullptr, acc);
        temp.DestroyWindow();
    }
    BSTR s = nullptr;
    // Checks for failure in general and not for a particular code.
    EXPECT_TRUE(FAILED(acc->get_accName(LongVariant(CHILDID_SELF), &s)));
    acc->Release();
}

TEST_F(LxWndTest, ParentAndChildObjects)
{
    IAccessible* acc = FromWindow();
    ASSERT_NE(nullptr, acc);
    IDispatch* parent = nullptr;
    EXPECT_EQ(E_INVALIDARG, acc->get_accParent(&parent)); // a top-level window has no parent window
    IDispatch* child = nullptr;
    EXPECT_EQ(E_INVALIDARG, acc->get_accChild(LongVariant(CHILDID_SELF), &child));
    // The window's element 5 has no object of its own in ToolWindow, yet the call succeeds and
    // returns a reference that the caller must release.
    EXPECT_EQ(S_OK, acc->get_accChild(LongVariant(5), &child));
    ASSERT_NE(nullptr, child); // the window's standard client object, with a reference of its own
    child->Release();
    acc->Release();

    ToolWindow inner;
    CString cls = g_globalUiData.RegisterWindowClass(L"LxTestWnd");
    // Created as a child of the fixture's window, so this time there is a parent to return.
    ASSERT_TRUE(inner.CreateEx(0, cls, L"Inner", WS_CHILD, 0, 0, 10, 10, wnd.GetSafeHwnd(), nullptr));
    IAccessible* innerAcc = nullptr;
    AccessibleObjectFromWindow(inner.GetSafeHwnd(), OBJID_CLIENT, IID_IAccessible, reinterpret_cast<void**>(&innerAcc));
    ASSERT_NE(nullptr, innerAcc);
    EXPECT_EQ(S_OK, innerAcc->get_accParent(&parent));
    ASSERT_NE(nullptr, parent);
    parent->Release();
    innerAcc->Release();
    // Destroyed here while both the parent window and the C++ object still exist; TearDown
    // destroys the parent later.
    inner.DestroyWindow();
}

TEST_F(LxWndTest, VisualStyleIsTakenOnlyFromParentsThatCarryOne)
{
    // The window serves as its own parent argument. With the services in place by default no style
    // is offered, so the mode stays off.
    wnd.TakeVisualStyleFromParent(&wnd);
    EXPECT_FALSE(wnd.visualManagerMode);
    struct StyledParents : CLxDialogServices {
        BOOL QueryParentVisualStyle(CWnd*, BOOL* mode) override
        {
            *mode = TRUE;
            return TRUE;
        }
    } styled;
    // The services object is a local variable, so the previous one is put back right after the
    // call and before the check; otherwise later tests would use a destroyed object.
    CLxDialogServices* previous = LxSetDialogServices(&styled);
    wnd.TakeVisualStyleFromParent(&wnd);
    LxSetDialogServices(previous);
    EXPECT_TRUE(wnd.visualManagerMode);
}

TEST(AccessibleObject, ReachableThroughTheSystemsObjectTransfer)
{
    RowObject row;
    // A positive result is a reference to the object, while a negative one would be an error code.
    LRESULT ref = LresultFromObject(IID_IAccessible, 0, row.GetAccessible());
    ASSERT_GT(ref, 0);
    IAccessible* acc = nullptr;
    // Turns the reference back into an interface, as a client does with a window's answer to
    // WM_GETOBJECT. Such a reference may be used once.
    ASSERT_EQ(S_OK, ObjectFromLresult(ref, IID_IAccessible, 0, reinterpret_cast<void**>(&acc)));
    ASSERT_NE(nullptr, acc);
    BSTR s = nullptr;
    EXPECT_EQ(S_OK, acc->get_accName(LongVariant(2), &s));
    EXPECT_EQ(CString(L"Cell 2"), TakeBstr(s));
    acc->Release();
}
