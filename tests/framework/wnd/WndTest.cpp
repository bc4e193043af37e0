// Window objects: binding at creation, message-map dispatch, reflection to controls, subclassing,
// pre-translation and broadcasting.
#include "WndTestApp.h"
#include "framework/ErrorReport.h"
#include <gtest/gtest.h>
#include <stdexcept>

namespace {

const UINT WM_TEST_PLAIN = WM_APP + 1;
// The number is known only at run time, so the message map takes it from this variable through
// ON_REGISTERED_MESSAGE instead of as a constant.
const UINT g_nRegisteredMessage = ::RegisterWindowMessageW(L"LxWndTestRegistered");

// Records what the creation messages found.
class CCreateProbe : public CTestTopWnd {
public:
    bool m_bBoundAtNcCreate = false;
    bool m_bBoundAtCreate = false;
    // What OnCreate answers: 0 lets the creation go on, -1 makes it fail.
    int m_nCreateResult = 0;
    bool m_bPostNcDestroy = false;
    CSize m_lastSize;
    UINT_PTR m_nLastTimer = 0;
    CPoint m_lastClick;
    LRESULT m_plainResult = 0;
    WPARAM m_registeredWParam = 0;

    BOOL OnNcCreate(LPCREATESTRUCT lpcs)
    {
        // Asks the map and the member separately: the handle must already be stored in the object
        // and lead back to it.
        m_bBoundAtNcCreate = FromHandlePermanent(m_hWnd) == this && m_hWnd != nullptr;
        // The base class's answer has to be passed on, because FALSE from WM_NCCREATE ends the
        // creation.
        return CWnd::OnNcCreate(lpcs);
    }
    int OnCreate(LPCREATESTRUCT)
    {
        m_bBoundAtCreate = FromHandlePermanent(m_hWnd) == this;
        return m_nCreateResult;
    }
    void OnSize(UINT, int cx, int cy) { m_lastSize = CSize(cx, cy); }
    void OnTimer(UINT_PTR nIDEvent) { m_nLastTimer = nIDEvent; }
    void OnLButtonDown(UINT, CPoint point) { m_lastClick = point; }
    LRESULT OnPlain(WPARAM wParam, LPARAM lParam) { return static_cast<LRESULT>(wParam + lParam); }
    LRESULT OnRegistered(WPARAM wParam, LPARAM) { m_registeredWParam = wParam; return 7; }
    // Records the call and does not delete the object, since the tests keep these probes on the
    // stack.
    void PostNcDestroy() override { m_bPostNcDestroy = true; }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CCreateProbe, CTestTopWnd)
    ON_WM_NCCREATE()
    ON_WM_CREATE()
    ON_WM_SIZE()
    ON_WM_TIMER()
    ON_WM_LBUTTONDOWN()
    ON_MESSAGE(WM_TEST_PLAIN, OnPlain)
    ON_REGISTERED_MESSAGE(g_nRegisteredMessage, OnRegistered)
END_MESSAGE_MAP()

TEST(Wnd_Create, ObjectIsBoundBeforeNcCreateAndCreate)
{
    CCreateProbe wnd;
    ASSERT_TRUE(wnd.CreateTop());
    EXPECT_TRUE(wnd.m_bBoundAtNcCreate);
    EXPECT_TRUE(wnd.m_bBoundAtCreate);
    EXPECT_EQ(&wnd, CWnd::FromHandlePermanent(wnd.m_hWnd));
    // The window runs the framework's shared procedure, so messages reach this object through the
    // handle map.
    EXPECT_EQ(&AfxWndProc, reinterpret_cast<WNDPROC>(::GetWindowLongPtrW(wnd.m_hWnd, GWLP_WNDPROC)));
    // Kept because m_hWnd is null after DestroyWindow, while the last check still needs the old
    // value.
    HWND hWnd = wnd.m_hWnd;
    EXPECT_TRUE(wnd.DestroyWindow());
    EXPECT_EQ(nullptr, wnd.m_hWnd);
    EXPECT_TRUE(wnd.m_bPostNcDestroy);
    EXPECT_EQ(nullptr, CWnd::FromHandlePermanent(hWnd));
}

TEST(Wnd_Create, FailingOnCreateFailsCreationAndUnbinds)
{
    CCreateProbe wnd;
    // Windows destroys a window whose WM_CREATE returns -1 and gives no handle back, so the object
    // is unbound by the normal destruction messages and PostNcDestroy runs too.
    wnd.m_nCreateResult = -1;
    EXPECT_FALSE(wnd.CreateTop());
    EXPECT_EQ(nullptr, wnd.m_hWnd);
    EXPECT_TRUE(wnd.m_bPostNcDestroy);
}

TEST(Wnd_Create, UnknownClassFailsAndCallsPostNcDestroy)
{
    CCreateProbe wnd;
    // The class is not registered, so no window and no destruction message ever exist;
    // PostNcDestroy has to be called by the failing creation itself.
    EXPECT_FALSE(wnd.CreateEx(0, L"NoSuchClassLx", L"x", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr));
    EXPECT_TRUE(wnd.m_bPostNcDestroy);
    // The failed attempt must not leave its object marked as the one being created.
    EXPECT_EQ(nullptr, AfxGetWndBeingCreated());
}

TEST(Wnd_MessageMap, DispatchesTypedHandlers)
{
    CCreateProbe wnd;
    ASSERT_TRUE(wnd.CreateTop());
    // The messages are sent by hand with chosen values, so the window's real size does not matter:
    // 120 is the low word of lParam and 80 the high word.
    wnd.SendMessage(WM_SIZE, SIZE_RESTORED, MAKELPARAM(120, 80));
    EXPECT_EQ(CSize(120, 80), wnd.m_lastSize);
    wnd.SendMessage(WM_TIMER, 42, 0);
    EXPECT_EQ(42u, wnd.m_nLastTimer);
    // Coordinates are signed 16-bit halves of lParam. The -3 travels as 0xFFFD and must come back
    // as -3, not as 65533.
    wnd.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(-3, 9));
    EXPECT_EQ(CPoint(-3, 9), wnd.m_lastClick);
    EXPECT_EQ(5, wnd.SendMessage(WM_TEST_PLAIN, 2, 3));
    // The 7 is the handler's fixed answer, while the 11 passed as wParam is checked through the
    // recorded field.
    EXPECT_EQ(7, wnd.SendMessage(g_nRegisteredMessage, 11, 0));
    EXPECT_EQ(11u, wnd.m_registeredWParam);
    wnd.DestroyWindow();
}

// Handlers of the base class's map answer what the derived map leaves out.
class CDerivedProbe : public CCreateProbe {
public:
    // A field apart from the base class's m_nLastTimer, so the test can tell which of the two
    // handlers ran.
    UINT_PTR m_nDerivedTimer = 0;
    void OnTimer(UINT_PTR nIDEvent) { m_nDerivedTimer = nIDEvent; }
    DECLARE_MESSAGE_MAP()
};

// The second name links to the base class's map, which is searched when this one has no entry for
// a message.
BEGIN_MESSAGE_MAP(CDerivedProbe, CCreateProbe)
    ON_WM_TIMER()
END_MESSAGE_MAP()

TEST(Wnd_MessageMap, DerivedMapFirstThenBaseMap)
{
    CDerivedProbe wnd;
    ASSERT_TRUE(wnd.CreateTop());
    wnd.SendMessage(WM_TIMER, 5, 0);
    EXPECT_EQ(5u, wnd.m_nDerivedTimer);
    // The search ends at the first match, so the base class's timer handler does not run as well.
    EXPECT_EQ(0u, wnd.m_nLastTimer);
    wnd.SendMessage(WM_SIZE, SIZE_RESTORED, MAKELPARAM(10, 20));
    EXPECT_EQ(CSize(10, 20), wnd.m_lastSize);
    wnd.DestroyWindow();
}

// Exceptions thrown by handlers never leave the window procedure.
class CThrowingWnd : public CTestTopWnd {
public:
    bool m_bThrowOnCreate = false;
    int OnCreate(LPCREATESTRUCT)
    {
        if (m_bThrowOnCreate)
            AfxThrowUserException();
        return 0;
    }
    // The throwing call does not return, so the handler needs no result of its own.
    LRESULT OnFrameworkThrow(WPARAM, LPARAM) { AfxThrowNotSupportedException(); }
    // A standard exception outside the framework's own classes, which the window procedure has to
    // catch as well.
    LRESULT OnOtherThrow(WPARAM, LPARAM) { throw std::runtime_error("handler failed"); }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CThrowingWnd, CTestTopWnd)
    ON_WM_CREATE()
    ON_MESSAGE(WM_APP + 10, OnFrameworkThrow)
    ON_MESSAGE(WM_APP + 11, OnOtherThrow)
END_MESSAGE_MAP()

TEST(Wnd_WindowProc, HandlerExceptionsBecomeResults)
{
    CThrowingWnd wnd;
    ASSERT_TRUE(wnd.CreateTop());
    EXPECT_EQ(0, wnd.SendMessage(WM_APP + 10));
    EXPECT_EQ(0, wnd.SendMessage(WM_APP + 11));
    wnd.DestroyWindow();

    CThrowingWnd failing;
    failing.m_bThrowOnCreate = true;
    // For WM_CREATE a result of 0 would mean success, so here the exception has to become a
    // failure and not the 0 of the messages above.
    EXPECT_FALSE(failing.CreateTop());
    EXPECT_EQ(nullptr, failing.m_hWnd);
}

TEST(Wnd_WindowProc, OtherErrorsOfAHandlerLeaveATrace)
{
    CThrowingWnd wnd;
    ASSERT_TRUE(wnd.CreateTop());
    // The count runs on across tests, so only its growth by one is checked.
    const int before = AfxCaughtErrorCount();
    EXPECT_EQ(0, wnd.SendMessage(WM_APP + 11));
    EXPECT_EQ(before + 1, AfxCaughtErrorCount());
    // The trace names the place that caught the error, then the exception's own text, then a line
    // end.
    EXPECT_EQ("window procedure: handler failed\n", AfxLastCaughtError());
    wnd.DestroyWindow();
}

// ---- reflection ----

const UINT IDC_CHILD = 100;
// Notification codes are unsigned, so -1234 wraps to 4294966062; the cast lets the map entry and
// the NMHDR hold the same value.
const UINT NM_TEST_CODE = static_cast<UINT>(-1234);

// A control that answers messages its parent receives about it. Its counters and results differ
// from the parent's, so a test can see who handled what.
class CReflectingButton : public CButton {
public:
    int m_nClicks = 0;
    int m_nNotifies = 0;
    int m_nDraws = 0;
    BOOL m_bPassClickOn = FALSE;
    CBrush m_brush{RGB(1, 2, 3)};
    BOOL OnClicked()
    {
        ++m_nClicks;
        // TRUE ends the handling at the control; FALSE passes the click on to the parent's own
        // map.
        return !m_bPassClickOn;
    }
    // This kind of entry has no way to decline, so once it runs the parent's handler is left out
    // and 77 is the answer.
    void OnTestNotify(NMHDR*, LRESULT* pResult)
    {
        ++m_nNotifies;
        *pResult = 77;
    }
    // A null brush declines the message and leaves it to the parent. The brush is a member, so its
    // handle stays valid after the handler returns.
    HBRUSH CtlColor(CDC*, UINT nCtlColor) { return nCtlColor == CTLCOLOR_STATIC ? HBRUSH(m_brush) : nullptr; }
    void DrawItem(LPDRAWITEMSTRUCT) override { ++m_nDraws; }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CReflectingButton, CButton)
    ON_CONTROL_REFLECT_EX(BN_CLICKED, OnClicked)
    ON_NOTIFY_REFLECT(NM_TEST_CODE, OnTestNotify)
    ON_WM_CTLCOLOR_REFLECT()
END_MESSAGE_MAP()

class CParentWnd : public CTestTopWnd {
public:
    int m_nParentClicks = 0;
    int m_nParentNotifies = 0;
    void OnChildClicked() { ++m_nParentClicks; }
    // Answers 5 where the control answers 77, so the result alone tells which side handled the
    // notification.
    void OnNotifyFromChild(NMHDR*, LRESULT* pResult)
    {
        ++m_nParentNotifies;
        *pResult = 5;
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CParentWnd, CTestTopWnd)
    ON_BN_CLICKED(IDC_CHILD, OnChildClicked)
    ON_NOTIFY(NM_TEST_CODE, IDC_CHILD, OnNotifyFromChild)
END_MESSAGE_MAP()

class ReflectionTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_parent.CreateTop());
        // A fatal failure here or above makes the test framework skip the test body, so the tests
        // can rely on both windows.
        ASSERT_TRUE(m_child.Create(L"child", WS_VISIBLE | BS_OWNERDRAW, CRect(0, 0, 60, 20), &m_parent, IDC_CHILD));
    }
    // Destroying the parent takes the child windows with it, including a raw one a test added.
    void TearDown() override { m_parent.DestroyWindow(); }
    LRESULT SendClick()
    {
        // Laid out as a real button sends it: the id in the low word, the code in the high word,
        // and the control's handle, by which the child is found, in lParam.
        return m_parent.SendMessage(WM_COMMAND, MAKEWPARAM(IDC_CHILD, BN_CLICKED),
                                    reinterpret_cast<LPARAM>(m_child.m_hWnd));
    }
    LRESULT SendNotify()
    {
        // May live on the stack because SendMessage returns only after the handlers are done with
        // it.
        NMHDR hdr{m_child.m_hWnd, IDC_CHILD, NM_TEST_CODE};
        return m_parent.SendMessage(WM_NOTIFY, IDC_CHILD, reinterpret_cast<LPARAM>(&hdr));
    }

    CParentWnd m_parent;
    CReflectingButton m_child;
};

TEST_F(ReflectionTest, CommandGoesToChildFirst)
{
    SendClick();
    EXPECT_EQ(1, m_child.m_nClicks);
    EXPECT_EQ(0, m_parent.m_nParentClicks);
}

TEST_F(ReflectionTest, ReflectExDecliningLetsParentHandleToo)
{
    m_child.m_bPassClickOn = TRUE;
    SendClick();
    EXPECT_EQ(1, m_child.m_nClicks);
    EXPECT_EQ(1, m_parent.m_nParentClicks);
}

TEST_F(ReflectionTest, NotifyIsReflectedWithTheChildsResult)
{
    EXPECT_EQ(77, SendNotify());
    EXPECT_EQ(1, m_child.m_nNotifies);
    EXPECT_EQ(0, m_parent.m_nParentNotifies);
}

TEST_F(ReflectionTest, NotifyFromUnboundControlReachesParentMap)
{
    // Has the same id as the button but no object bound to it, so there is nothing to reflect to
    // and the parent's map entry for that id answers.
    HWND hRaw = ::CreateWindowExW(0, L"STATIC", L"raw", WS_CHILD, 0, 30, 40, 20, m_parent.m_hWnd,
                                  reinterpret_cast<HMENU>(static_cast<UINT_PTR>(IDC_CHILD)), nullptr, nullptr);
    NMHDR hdr{hRaw, IDC_CHILD, NM_TEST_CODE};
    EXPECT_EQ(5, m_parent.SendMessage(WM_NOTIFY, IDC_CHILD, reinterpret_cast<LPARAM>(&hdr)));
    EXPECT_EQ(1, m_parent.m_nParentNotifies);
}

TEST_F(ReflectionTest, DrawItemIsReflectedToTheControl)
{
    // The device context stays null, which is enough because the control's DrawItem only counts
    // the call.
    DRAWITEMSTRUCT dis{};
    dis.CtlType = ODT_BUTTON;
    dis.CtlID = IDC_CHILD;
    dis.hwndItem = m_child.m_hWnd;
    EXPECT_EQ(TRUE, m_parent.SendMessage(WM_DRAWITEM, IDC_CHILD, reinterpret_cast<LPARAM>(&dis)));
    EXPECT_EQ(1, m_child.m_nDraws);
}

TEST_F(ReflectionTest, CtlColorIsReflectedToTheControl)
{
    CClientDC dc(&m_parent);
    // The kind in the message need not match the button's class; it is what CtlColor compares, and
    // CTLCOLOR_STATIC gets the brush.
    LRESULT lResult = m_parent.SendMessage(WM_CTLCOLORSTATIC, reinterpret_cast<WPARAM>(dc.m_hDC),
                                           reinterpret_cast<LPARAM>(m_child.m_hWnd));
    EXPECT_EQ(reinterpret_cast<LRESULT>(HBRUSH(m_child.m_brush)), lResult);
    // The control declines other kinds: the parent's default processing answers.
    lResult = m_parent.SendMessage(WM_CTLCOLORBTN, reinterpret_cast<WPARAM>(dc.m_hDC),
                                   reinterpret_cast<LPARAM>(m_child.m_hWnd));
    EXPECT_NE(reinterpret_cast<LRESULT>(HBRUSH(m_child.m_brush)), lResult);
}

// ---- subclassing ----

class CTextSpy : public CWnd {
public:
    std::wstring m_lastText;
    int OnSetText(LPCTSTR lpszText)
    {
        // Copies the text, since the pointer belongs to the sender and is good only during the
        // message.
        m_lastText = lpszText;
        // Passes the same message on to the control's former procedure. Without this the control
        // would keep its old text and the GetWindowText check would fail.
        return static_cast<int>(Default());
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CTextSpy, CWnd)
    ON_WM_SETTEXT()
END_MESSAGE_MAP()

TEST(Wnd_Subclass, RoutesMessagesThroughTheMapAndRestoresOnUnsubclass)
{
    HWND hStatic = ::CreateWindowExW(0, L"STATIC", L"before", WS_POPUP, 0, 0, 50, 20, nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(nullptr, hStatic);
    // Read before subclassing, as the value that UnsubclassWindow has to put back.
    WNDPROC pfnOriginal = reinterpret_cast<WNDPROC>(::GetWindowLongPtrW(hStatic, GWLP_WNDPROC));
    {
        CTextSpy spy;
        ASSERT_TRUE(spy.SubclassWindow(hStatic));
        EXPECT_EQ(&spy, CWnd::FromHandlePermanent(hStatic));
        ::SetWindowTextW(hStatic, L"after");
        EXPECT_EQ(L"after", spy.m_lastText);
        CString text;
        spy.GetWindowText(text); // the control's own procedure still stores the text
        EXPECT_EQ(CString(L"after"), text);

        CTextSpy second;
        // The refusal must also leave the first binding intact, which the checks after it depend
        // on.
        EXPECT_FALSE(second.SubclassWindow(hStatic)); // one object per window

        EXPECT_EQ(hStatic, spy.UnsubclassWindow());
        EXPECT_EQ(pfnOriginal, reinterpret_cast<WNDPROC>(::GetWindowLongPtrW(hStatic, GWLP_WNDPROC)));
        EXPECT_EQ(nullptr, CWnd::FromHandlePermanent(hStatic));
    }
    EXPECT_TRUE(::IsWindow(hStatic)); // the object's end does not destroy a window it gave up
    ::DestroyWindow(hStatic);
}

TEST(Wnd_Attach, DetachLeavesTheWindowAlive)
{
    HWND hWnd = ::CreateWindowExW(0, L"STATIC", L"x", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
    {
        // The inner scope ends the object before the last check, which shows that a detached
        // window survives it.
        CWnd wnd;
        ASSERT_TRUE(wnd.Attach(hWnd));
        EXPECT_EQ(&wnd, CWnd::FromHandle(hWnd));
        EXPECT_EQ(hWnd, wnd.Detach());
        EXPECT_EQ(nullptr, CWnd::FromHandlePermanent(hWnd));
    }
    EXPECT_TRUE(::IsWindow(hWnd));
    ::DestroyWindow(hWnd);
}

TEST(Wnd_Destroy, DeletingAPermanentObjectDestroysItsWindow)
{
    auto* pWnd = new CTestTopWnd;
    ASSERT_TRUE(pWnd->CreateTop());
    HWND hWnd = pWnd->m_hWnd;
    // The object is still bound here, so its destructor destroys the window and removes the map
    // entry.
    delete pWnd;
    EXPECT_FALSE(::IsWindow(hWnd));
    EXPECT_EQ(nullptr, CWnd::FromHandlePermanent(hWnd));
}

// A window that deletes itself when its window goes (the usual pattern of frames and views).
class CSelfDeletingWnd : public CTestTopWnd {
public:
    // Static, because the object is already gone when the test looks at the count.
    static int s_nDeleted;
    ~CSelfDeletingWnd() override { ++s_nDeleted; }
    // Only for objects made with new, and nothing may touch a member after this.
    void PostNcDestroy() override { delete this; }
};
int CSelfDeletingWnd::s_nDeleted = 0;

TEST(Wnd_Destroy, PostNcDestroyMayDeleteTheObject)
{
    int nDeletedBefore = CSelfDeletingWnd::s_nDeleted;
    auto* pWnd = new CSelfDeletingWnd;
    ASSERT_TRUE(pWnd->CreateTop());
    // Copied while the object still exists; after the window is destroyed pWnd dangles and only
    // the handle can be checked.
    HWND hWnd = pWnd->m_hWnd;
    ::DestroyWindow(hWnd);
    EXPECT_EQ(nDeletedBefore + 1, CSelfDeletingWnd::s_nDeleted);
    EXPECT_EQ(nullptr, CWnd::FromHandlePermanent(hWnd));
}

// ---- pre-translation and broadcasting ----

class CTranslateWnd : public CWnd {
public:
    // Must be set before a message is translated, since PreTranslateMessage writes through it
    // without a check.
    std::wstring* m_pLog = nullptr;
    const wchar_t* m_pszName = L"";
    BOOL m_bConsume = FALSE;
    BOOL PreTranslateMessage(MSG*) override
    {
        *m_pLog += m_pszName;
        *m_pLog += L";";
        return m_bConsume;
    }
};

// Builds a chain of three windows, top, middle and leaf, that write to one log, so the log shows
// the order in which they were asked.
class PreTranslateTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        Make(m_top, nullptr, L"top");
        Make(m_middle, &m_top, L"middle");
        Make(m_leaf, &m_middle, L"leaf");
    }
    void TearDown() override { m_top.DestroyWindow(); }
    void Make(CTranslateWnd& wnd, CWnd* pParent, const wchar_t* pszName)
    {
        wnd.m_pLog = &m_log;
        wnd.m_pszName = pszName;
        // Windows with a parent are children, the one without is a popup that is not shown.
        DWORD dwStyle = pParent != nullptr ? WS_CHILD | WS_VISIBLE : WS_POPUP;
        ASSERT_TRUE(wnd.CreateEx(0, nullptr, pszName, dwStyle, 0, 0, 100, 100,
                                 pParent != nullptr ? pParent->GetSafeHwnd() : nullptr, nullptr));
    }
    // Only builds the message. It is handed straight to the functions under test and does not pass
    // through a queue.
    MSG KeyFor(CWnd& wnd)
    {
        MSG msg{};
        msg.hwnd = wnd.m_hWnd;
        msg.message = WM_KEYDOWN;
        msg.wParam = VK_RETURN;
        return msg;
    }

    std::wstring m_log;
    CTranslateWnd m_top;
    CTranslateWnd m_middle;
    CTranslateWnd m_leaf;
};

TEST_F(PreTranslateTest, WalksFromTheTargetUpToTheStopWindow)
{
    MSG msg = KeyFor(m_leaf);
    EXPECT_FALSE(CWnd::WalkPreTranslateTree(m_top.m_hWnd, &msg));
    EXPECT_EQ(L"leaf;middle;top;", m_log);
    m_log.clear();
    // The stop window is asked too, but the walk goes no further: middle is in the log and top is
    // not.
    EXPECT_FALSE(CWnd::WalkPreTranslateTree(m_middle.m_hWnd, &msg));
    EXPECT_EQ(L"leaf;middle;", m_log);
}

TEST_F(PreTranslateTest, StopsAtTheFirstWindowThatConsumes)
{
    m_middle.m_bConsume = TRUE;
    MSG msg = KeyFor(m_leaf);
    EXPECT_TRUE(CWnd::WalkPreTranslateTree(m_top.m_hWnd, &msg));
    // The middle window returned TRUE, so the top one is not asked although it is the stop window.
    EXPECT_EQ(L"leaf;middle;", m_log);
}

TEST_F(PreTranslateTest, ThreadPreTranslationWalksToTheMainWindow)
{
    TestApp().m_pMainWnd = &m_top;
    MSG msg = KeyFor(m_leaf);
    EXPECT_FALSE(TestApp().PreTranslateMessage(&msg));
    // Reset because the application outlives the fixture, and a later test would otherwise find a
    // pointer to a destroyed window.
    TestApp().m_pMainWnd = nullptr;
    EXPECT_EQ(L"leaf;middle;top;", m_log);
}

class CCountingWnd : public CWnd {
public:
    int m_nReceived = 0;
    LRESULT OnBroadcast(WPARAM, LPARAM)
    {
        ++m_nReceived;
        return 0;
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CCountingWnd, CWnd)
    ON_MESSAGE(WM_APP + 20, OnBroadcast)
END_MESSAGE_MAP()

TEST(Wnd_SendMessageToDescendants, DeepShallowAndPermanentOnly)
{
    CCountingWnd top, child, grandchild;
    ASSERT_TRUE(top.CreateEx(0, nullptr, L"top", WS_POPUP, 0, 0, 100, 100, nullptr, nullptr));
    ASSERT_TRUE(child.Create(nullptr, L"child", WS_VISIBLE, CRect(0, 0, 50, 50), &top, 1));
    ASSERT_TRUE(grandchild.Create(nullptr, L"grandchild", WS_VISIBLE, CRect(0, 0, 20, 20), &child, 2));
    // A child the framework does not know: only reached when not restricted to permanent objects.
    HWND hRaw = ::CreateWindowExW(0, L"STATIC", L"raw", WS_CHILD, 0, 0, 5, 5, top.m_hWnd, nullptr, nullptr, nullptr);
    ASSERT_NE(nullptr, hRaw);

    struct Case {
        BOOL bDeep;
        BOOL bOnlyPerm;
        int nChild;
        int nGrandchild;
    };
    // Without depth only the direct child gets the message, so the second row expects 1 and 0.
    // Both windows have permanent objects, so the third row counts the same as the first.
    const Case cases[] = {{TRUE, FALSE, 1, 1}, {FALSE, FALSE, 1, 0}, {TRUE, TRUE, 1, 1}};
    for (const Case& c : cases) {
        // All rows use the same windows, so the counts start from zero each time.
        child.m_nReceived = grandchild.m_nReceived = 0;
        top.SendMessageToDescendants(WM_APP + 20, 0, 0, c.bDeep, c.bOnlyPerm);
        EXPECT_EQ(c.nChild, child.m_nReceived) << c.bDeep << c.bOnlyPerm;
        EXPECT_EQ(c.nGrandchild, grandchild.m_nReceived) << c.bDeep << c.bOnlyPerm;
        // The message goes to the descendants and not to the window it is sent from.
        EXPECT_EQ(0, top.m_nReceived);
    }
    top.DestroyWindow();
}

TEST(Wnd_Relations, ParentOwnerAndDescendantLookup)
{
    CCountingWnd top, child, grandchild;
    ASSERT_TRUE(top.CreateEx(0, nullptr, L"top", WS_POPUP, 0, 0, 100, 100, nullptr, nullptr));
    ASSERT_TRUE(child.Create(nullptr, L"child", WS_VISIBLE, CRect(0, 0, 50, 50), &top, 1));
    ASSERT_TRUE(grandchild.Create(nullptr, L"grandchild", WS_VISIBLE, CRect(0, 0, 20, 20), &child, 7));
    EXPECT_EQ(&child, grandchild.GetParent());
    // The parent of the grandchild is itself a child window, so the search climbs past it to the
    // popup.
    EXPECT_EQ(&top, grandchild.GetParentOwner());
    EXPECT_EQ(&top, grandchild.GetTopLevelParent());
    // Found by its id two levels down, so the search does not stop at direct children.
    EXPECT_EQ(&grandchild, top.GetDescendantWindow(7));
    EXPECT_EQ(nullptr, top.GetDescendantWindow(99));
    EXPECT_EQ(nullptr, grandchild.GetParentFrame()); // no frame among the parents
    EXPECT_TRUE(top.IsChild(&grandchild));
    EXPECT_EQ(7, grandchild.GetDlgCtrlID());
    top.DestroyWindow();
}

TEST(Wnd_Wrappers, TextStyleAndCoordinates)
{
    CTestTopWnd wnd;
    ASSERT_TRUE(wnd.CreateEx(0, nullptr, L"title", WS_POPUP, 10, 20, 100, 50, nullptr, nullptr));
    CString text;
    wnd.GetWindowText(text);
    EXPECT_EQ(CString(L"title"), text);
    wnd.SetWindowText(L"changed");
    wnd.GetWindowText(text);
    EXPECT_EQ(CString(L"changed"), text);

    EXPECT_TRUE(wnd.ModifyStyle(0, WS_BORDER));
    EXPECT_NE(0u, wnd.GetStyle() & WS_BORDER);
    // The bit is already set by the call before, and the result tells whether the style changed,
    // not whether the bit is there.
    EXPECT_FALSE(wnd.ModifyStyle(0, WS_BORDER)); // nothing changed

    CRect rect(0, 0, 5, 5);
    // Checked as a round trip, so the test need not know where the client area starts on the
    // screen.
    wnd.ClientToScreen(&rect);
    CRect back = rect;
    wnd.ScreenToClient(&back);
    EXPECT_EQ(CRect(0, 0, 5, 5), back);
    wnd.DestroyWindow();
}

TEST(Wnd_MessageBox, AfxMessageBoxGoesThroughTheApplication)
{
    // The test application keeps the texts in m_messages, and earlier tests may have left some
    // there.
    TestApp().m_messages.clear();
    EXPECT_EQ(IDOK, AfxMessageBox(L"hello"));
    ASSERT_EQ(1u, TestApp().m_messages.size());
    EXPECT_EQ(L"hello", TestApp().m_messages[0]);
}

} // namespace
