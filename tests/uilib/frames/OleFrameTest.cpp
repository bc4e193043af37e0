// In-place frames: a container of the test's own embeds the in-place test server (its document active in place
// in a library in-place frame whose toolbar docks on the container's frame); the library's in-place frames hosted
// directly for the top-level frame record, the container frame replacement and commands while customising.
#include "FrameFixture.h"
#include "MDIFrameTestResource.h"
#include "framework/OleClientItem.h"
#include "framework/OleServerDoc.h"
#include "standins/oleserver/OleServerStandin.h"
#include "tests/InputWait.h"
#include "uilib/frames/FrameRibbonServices.h"
#include "uilib/frames/MDIChildWnd.h"
#include "uilib/frames/MDIFrameWnd.h"
#include "uilib/frames/OleFrameWnd.h"
#include "uilib/toolbars/CmdUsageCount.h"

#include <iterator>
#include <new>
#include <string>
#include <vector>

namespace {

const CRect kItemRect(20, 20, 220, 140);
const int kContainerWidth = 600;
const int kContainerHeight = 400;
// The container's own menu: one popup in each of its groups (file, container, window).
constexpr UINT kContainerExit = 0x9001;
constexpr UINT kContainerRefresh = 0x9002;
constexpr UINT kContainerCascade = 0x9003;

HMENU CreateContainerMenu()
{
    const OleStandinPopup popups[] = {{L"&File", L"E&xit", kContainerExit},
                                      {L"&View", L"Re&fresh", kContainerRefresh},
                                      {L"&Window", L"&Cascade", kContainerCascade}};
    return OleStandinCreateMenu(popups, 3);
}

void CALLBACK CloseStrayMenu(HWND, UINT, UINT_PTR, DWORD)
{
    ::EndMenu();
}

std::vector<std::wstring> MenuTexts(HMENU menu)
{
    std::vector<std::wstring> texts;
    for (int i = 0; i < ::GetMenuItemCount(menu); ++i) {
        wchar_t text[64] = {};
        ::GetMenuStringW(menu, static_cast<UINT>(i), text, 63, MF_BYPOSITION);
        texts.push_back(text);
    }
    return texts;
}

// The container's frame window: the object's IOleInPlaceFrame, with the border space it grants.
class TestContainerFrame final : public IOleInPlaceFrame {
public:
    STDMETHODIMP QueryInterface(REFIID riid, void** ppv) override
    {
        if (ppv == nullptr)
            return E_POINTER;
        *ppv = nullptr;
        if (riid != IID_IUnknown && riid != IID_IOleWindow && riid != IID_IOleInPlaceUIWindow &&
            riid != IID_IOleInPlaceFrame)
            return E_NOINTERFACE;
        *ppv = static_cast<IOleInPlaceFrame*>(this);
        AddRef();
        return S_OK;
    }
    STDMETHODIMP_(ULONG) AddRef() override { return static_cast<ULONG>(++refs); }
    STDMETHODIMP_(ULONG) Release() override { return static_cast<ULONG>(--refs); }
    STDMETHODIMP GetWindow(HWND* phwnd) override
    {
        *phwnd = frame;
        return S_OK;
    }
    STDMETHODIMP ContextSensitiveHelp(BOOL) override { return E_NOTIMPL; }
    STDMETHODIMP GetBorder(LPRECT lprectBorder) override
    {
        ::GetClientRect(frame, lprectBorder);
        return S_OK;
    }
    STDMETHODIMP RequestBorderSpace(LPCBORDERWIDTHS widths) override
    {
        CRect client;
        ::GetClientRect(frame, client);
        ++borderRequests;
        return widths->top + widths->bottom < client.Height() / 2 && widths->left + widths->right < client.Width() / 2
                   ? S_OK
                   : INPLACE_E_NOTOOLSPACE;
    }
    STDMETHODIMP SetBorderSpace(LPCBORDERWIDTHS widths) override
    {
        border = widths != nullptr ? CRect(*widths) : CRect(0, 0, 0, 0);
        ++borderSets;
        LayOut();
        return S_OK;
    }
    STDMETHODIMP SetActiveObject(IOleInPlaceActiveObject* object, LPCOLESTR) override
    {
        if (object != nullptr)
            object->AddRef();
        if (activeObject != nullptr)
            activeObject->Release();
        activeObject = object;
        return S_OK;
    }
    // The container's popups go into its groups 0, 2 and 4, one each.
    STDMETHODIMP InsertMenus(HMENU shared, LPOLEMENUGROUPWIDTHS widths) override
    {
        for (int i = 0; i < ::GetMenuItemCount(ownMenu); ++i) {
            wchar_t text[64] = {};
            ::GetMenuStringW(ownMenu, static_cast<UINT>(i), text, 63, MF_BYPOSITION);
            ::AppendMenuW(shared, MF_POPUP, reinterpret_cast<UINT_PTR>(::GetSubMenu(ownMenu, i)), text);
            widths->width[i * 2] = 1;
        }
        return S_OK;
    }
    STDMETHODIMP SetMenu(HMENU shared, HOLEMENU descriptor, HWND activeObject) override
    {
        ::SetMenu(frame, shared != nullptr ? shared : ownMenu);
        ::OleSetMenuDescriptor(descriptor, frame, activeObject, nullptr, nullptr);
        return S_OK;
    }
    // Only its own popups leave the shared menu; anything else there is the server's fault.
    STDMETHODIMP RemoveMenus(HMENU shared) override
    {
        foreignItemsAtRemoval = 0;
        for (int i = ::GetMenuItemCount(shared) - 1; i >= 0; --i) {
            HMENU popup = ::GetSubMenu(shared, i);
            bool own = false;
            for (int k = 0; k < ::GetMenuItemCount(ownMenu); ++k)
                own = own || ::GetSubMenu(ownMenu, k) == popup;
            if (own)
                ::RemoveMenu(shared, static_cast<UINT>(i), MF_BYPOSITION);
            else
                ++foreignItemsAtRemoval;
        }
        return S_OK;
    }
    STDMETHODIMP SetStatusText(LPCOLESTR) override { return S_OK; }
    STDMETHODIMP EnableModeless(BOOL) override { return S_OK; }
    STDMETHODIMP TranslateAccelerator(LPMSG, WORD) override { return S_FALSE; }

    // The site window fills what the server's border leaves of the client area.
    void LayOut()
    {
        CRect client;
        ::GetClientRect(frame, client);
        client.DeflateRect(border.left, border.top, border.right, border.bottom);
        ::MoveWindow(site, client.left, client.top, client.Width(), client.Height(), TRUE);
    }

    LONG refs = 1;
    HWND frame = nullptr;
    HWND site = nullptr;
    HMENU ownMenu = nullptr;
    int foreignItemsAtRemoval = -1;
    std::vector<UINT> commands; // WM_COMMAND ids the container's window received
    CRect border{0, 0, 0, 0};
    int borderRequests = 0;
    int borderSets = 0;
    IOleInPlaceActiveObject* activeObject = nullptr;
};

// The container's site of the embedded item.
class TestContainerSite final : public IOleClientSite, public IOleInPlaceSite {
public:
    STDMETHODIMP QueryInterface(REFIID riid, void** ppv) override
    {
        if (ppv == nullptr)
            return E_POINTER;
        *ppv = nullptr;
        if (riid == IID_IUnknown || riid == IID_IOleClientSite)
            *ppv = static_cast<IOleClientSite*>(this);
        else if (riid == IID_IOleWindow || riid == IID_IOleInPlaceSite)
            *ppv = static_cast<IOleInPlaceSite*>(this);
        else
            return E_NOINTERFACE;
        AddRef();
        return S_OK;
    }
    STDMETHODIMP_(ULONG) AddRef() override { return static_cast<ULONG>(++refs); }
    STDMETHODIMP_(ULONG) Release() override { return static_cast<ULONG>(--refs); }
    STDMETHODIMP SaveObject() override { return S_OK; }
    STDMETHODIMP GetMoniker(DWORD, DWORD, IMoniker** ppmk) override
    {
        *ppmk = nullptr;
        return E_NOTIMPL;
    }
    STDMETHODIMP GetContainer(IOleContainer** ppContainer) override
    {
        *ppContainer = nullptr;
        return E_NOINTERFACE;
    }
    STDMETHODIMP ShowObject() override { return S_OK; }
    STDMETHODIMP OnShowWindow(BOOL) override { return S_OK; }
    STDMETHODIMP RequestNewObjectLayout() override { return E_NOTIMPL; }
    STDMETHODIMP GetWindow(HWND* phwnd) override
    {
        *phwnd = frame->site;
        return S_OK;
    }
    STDMETHODIMP ContextSensitiveHelp(BOOL) override { return E_NOTIMPL; }
    STDMETHODIMP CanInPlaceActivate() override { return S_OK; }
    STDMETHODIMP OnInPlaceActivate() override { return Record(L"inplace;"); }
    STDMETHODIMP OnUIActivate() override { return Record(L"ui;"); }
    STDMETHODIMP GetWindowContext(IOleInPlaceFrame** ppFrame, IOleInPlaceUIWindow** ppDoc, LPRECT lprcPosRect,
                                  LPRECT lprcClipRect, LPOLEINPLACEFRAMEINFO lpFrameInfo) override
    {
        frame->AddRef();
        *ppFrame = frame;
        *ppDoc = nullptr;
        *lprcPosRect = itemRect;
        ::GetClientRect(frame->site, lprcClipRect);
        lpFrameInfo->fMDIApp = FALSE;
        lpFrameInfo->hwndFrame = frame->frame;
        lpFrameInfo->haccel = nullptr;
        lpFrameInfo->cAccelEntries = 0;
        return S_OK;
    }
    STDMETHODIMP Scroll(SIZE) override { return E_NOTIMPL; }
    STDMETHODIMP OnUIDeactivate(BOOL) override
    {
        // The container takes its border back.
        frame->border.SetRectEmpty();
        frame->LayOut();
        return Record(L"ui-end;");
    }
    STDMETHODIMP OnInPlaceDeactivate() override { return Record(L"inplace-end;"); }
    STDMETHODIMP DiscardUndoState() override { return S_OK; }
    STDMETHODIMP DeactivateAndUndo() override { return S_OK; }
    STDMETHODIMP OnPosRectChange(LPCRECT lprcPosRect) override
    {
        itemRect = *lprcPosRect;
        Record(L"move;");
        IOleInPlaceObject* inPlace = nullptr;
        if (object != nullptr &&
            SUCCEEDED(object->QueryInterface(IID_IOleInPlaceObject, reinterpret_cast<void**>(&inPlace)))) {
            CRect clip;
            ::GetClientRect(frame->site, clip);
            inPlace->SetObjectRects(&itemRect, &clip);
            inPlace->Release();
        }
        return S_OK;
    }

    HRESULT Record(const wchar_t* what)
    {
        log += what;
        return S_OK;
    }

    LONG refs = 1;
    TestContainerFrame* frame = nullptr;
    IOleObject* object = nullptr;
    CRect itemRect = kItemRect;
    std::wstring log;
};

LRESULT CALLBACK TestContainerProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    auto* frame = reinterpret_cast<TestContainerFrame*>(::GetWindowLongPtrW(hwnd, GWLP_USERDATA));
    if (message == WM_SIZE && frame != nullptr && frame->site != nullptr) {
        frame->LayOut();
        // The active object lays its bars out again in the new border.
        if (frame->activeObject != nullptr) {
            CRect client;
            ::GetClientRect(hwnd, client);
            frame->activeObject->ResizeBorder(&client, frame, TRUE);
        }
        return 0;
    }
    if (message == WM_COMMAND && frame != nullptr)
        frame->commands.push_back(LOWORD(wParam));
    return ::DefWindowProcW(hwnd, message, wParam, lParam);
}

LPCWSTR TestContainerClass()
{
    static const bool registered = [] {
        WNDCLASSW wc = {};
        wc.lpfnWndProc = TestContainerProc;
        wc.hInstance = ::GetModuleHandleW(nullptr);
        wc.hCursor = ::LoadCursorW(nullptr, IDC_ARROW);
        wc.hbrBackground = static_cast<HBRUSH>(::GetStockObject(WHITE_BRUSH));
        wc.lpszClassName = L"LxOleTestContainer";
        return ::RegisterClassW(&wc) != 0;
    }();
    return registered ? L"LxOleTestContainer" : nullptr;
}

// Windows of the thread's window trees below a window whose control id is the given one.
void FindChildrenWithId(HWND parent, int id, std::vector<HWND>& found)
{
    for (HWND child = ::GetWindow(parent, GW_CHILD); child != nullptr; child = ::GetWindow(child, GW_HWNDNEXT)) {
        if (::GetDlgCtrlID(child) == id)
            found.push_back(child);
        FindChildrenWithId(child, id, found);
    }
}

// Presses or releases the left button by SendInput and runs the messages that follow.
void SendLeftButton(DWORD flags)
{
    INPUT input = {};
    input.type = INPUT_MOUSE;
    input.mi.dwFlags = flags;
    ::SendInput(1, &input, sizeof(INPUT));
    PumpAppMessages(80);
}

CRect RectInParent(HWND window)
{
    CRect rect;
    ::GetWindowRect(window, rect);
    ::MapWindowPoints(HWND_DESKTOP, ::GetParent(window), reinterpret_cast<POINT*>(&rect), 2);
    return rect;
}

class OleInPlaceServerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_EQ(S_OK, ::CLSIDFromString(OLESTANDIN_CLSID_TEXT, &clsid));
        wchar_t path[MAX_PATH] = {};
        LONG size = sizeof(path);
        ASSERT_EQ(ERROR_SUCCESS, ::RegQueryValueW(HKEY_CLASSES_ROOT,
                                                  L"CLSID\\" OLESTANDIN_CLSID_TEXT L"\\InprocServer32", path, &size))
            << "the in-place test server is not registered in this prefix (tools/build.sh registers it)";
        frame.ownMenu = CreateContainerMenu();
        frame.frame = ::CreateWindowExW(0, TestContainerClass(), L"Container", WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN,
                                        60, 60, kContainerWidth, kContainerHeight, nullptr, frame.ownMenu,
                                        ::GetModuleHandleW(nullptr), nullptr);
        ASSERT_NE(nullptr, frame.frame);
        frame.site = ::CreateWindowExW(0, L"STATIC", L"", WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN, 0, 0, 10, 10,
                                       frame.frame, nullptr, ::GetModuleHandleW(nullptr), nullptr);
        ::SetWindowLongPtrW(frame.frame, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(&frame));
        frame.LayOut();
        ::ShowWindow(frame.frame, SW_SHOW);
        site.frame = &frame;
        ILockBytes* bytes = nullptr;
        ASSERT_EQ(S_OK, ::CreateILockBytesOnHGlobal(nullptr, TRUE, &bytes));
        const HRESULT created =
            ::StgCreateDocfileOnILockBytes(bytes, STGM_CREATE | STGM_READWRITE | STGM_SHARE_EXCLUSIVE, 0, &storage);
        bytes->Release();
        ASSERT_EQ(S_OK, created);
    }

    void TearDown() override
    {
        if (object != nullptr) {
            object->Close(OLECLOSE_NOSAVE);
            object->Release();
        }
        if (storage != nullptr)
            storage->Release();
        if (frame.activeObject != nullptr)
            frame.activeObject->Release();
        if (frame.frame != nullptr)
            ::DestroyWindow(frame.frame);
    }

    // Embeds the server's object and activates it in place in the site window.
    void Embed()
    {
        ASSERT_EQ(S_OK, ::OleCreate(clsid, IID_IOleObject, OLERENDER_NONE, nullptr, &site, storage,
                                    reinterpret_cast<void**>(&object)));
        site.object = object;
        ASSERT_EQ(S_OK, object->DoVerb(OLEIVERB_INPLACEACTIVATE, nullptr, &site, 0, frame.site, &site.itemRect));
        PumpAppMessages(100);
        IOleInPlaceObject* inPlace = nullptr;
        ASSERT_EQ(S_OK, object->QueryInterface(IID_IOleInPlaceObject, reinterpret_cast<void**>(&inPlace)));
        ASSERT_EQ(S_OK, inPlace->GetWindow(&inPlaceFrame));
        inPlace->Release();
        std::vector<HWND> bars;
        FindChildrenWithId(frame.frame, OLESTANDIN_TOOLBAR_ID, bars);
        ASSERT_EQ(1u, bars.size());
        toolBar = bars[0];
    }

    // The server's exported answer: the last command of its menu that reached it.
    UINT ServerLastCommand()
    {
        auto last = reinterpret_cast<OleStandinLastCommandProc>(
            ::GetProcAddress(::GetModuleHandleW(L"lxoleserver.dll"), "OleStandinLastCommand"));
        return last != nullptr ? last() : 0;
    }

    void Deactivate()
    {
        IOleInPlaceObject* inPlace = nullptr;
        ASSERT_EQ(S_OK, object->QueryInterface(IID_IOleInPlaceObject, reinterpret_cast<void**>(&inPlace)));
        EXPECT_EQ(S_OK, inPlace->InPlaceDeactivate());
        inPlace->Release();
        PumpAppMessages(50);
    }

    CLSID clsid = CLSID_NULL;
    TestContainerFrame frame;
    TestContainerSite site;
    IStorage* storage = nullptr;
    IOleObject* object = nullptr;
    HWND inPlaceFrame = nullptr;
    HWND toolBar = nullptr;
};

TEST_F(OleInPlaceServerTest, InPlaceFrame_SitsInTheSiteWindowAroundTheItem)
{
    Embed();
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(frame.site, ::GetParent(inPlaceFrame));
    EXPECT_TRUE(::IsWindowVisible(inPlaceFrame));
    // The hatched border lies around the item; the view covers the item exactly.
    CRect expected = kItemRect;
    expected.InflateRect(COleResizeBar::BorderWidth(), COleResizeBar::BorderWidth());
    EXPECT_EQ(expected, RectInParent(inPlaceFrame));
    HWND view = ::FindWindowExW(inPlaceFrame, nullptr, OLESTANDIN_VIEW_CLASS, nullptr);
    ASSERT_NE(nullptr, view);
    CRect viewRect;
    ::GetWindowRect(view, viewRect);
    ::MapWindowPoints(HWND_DESKTOP, frame.site, reinterpret_cast<POINT*>(&viewRect), 2);
    EXPECT_EQ(kItemRect, viewRect);
    EXPECT_EQ(L"inplace;ui;", site.log);
    EXPECT_NE(nullptr, frame.activeObject);
}

TEST_F(OleInPlaceServerTest, ToolBar_DocksOnTheContainerFrameInTheNegotiatedBorder)
{
    Embed();
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_GE(frame.borderRequests, 1);
    EXPECT_GE(frame.borderSets, 1);
    const CRect bar = RectInParent(toolBar);
    EXPECT_GT(frame.border.top, 0);
    EXPECT_EQ(0, frame.border.left);
    EXPECT_EQ(0, frame.border.right);
    EXPECT_EQ(0, frame.border.bottom);
    // The bar lies in the container's frame, in the band granted at the top, beside the site window.
    EXPECT_EQ(frame.frame, ::GetAncestor(toolBar, GA_ROOT));
    EXPECT_FALSE(::IsChild(frame.site, toolBar));
    CRect client;
    ::GetClientRect(frame.frame, client);
    EXPECT_EQ(0, bar.top);
    EXPECT_LE(bar.bottom, frame.border.top);
    EXPECT_GE(bar.left, 0);
    EXPECT_LE(bar.right, client.right);
    EXPECT_GT(bar.Width(), 0);
    const CRect siteRect = RectInParent(frame.site);
    EXPECT_EQ(frame.border.top, siteRect.top);
    CRect overlap;
    EXPECT_FALSE(overlap.IntersectRect(bar, siteRect));
}

TEST_F(OleInPlaceServerTest, ResizingTheContainer_LaysTheBarOutAgain)
{
    Embed();
    ASSERT_FALSE(HasFatalFailure());
    const int sets = frame.borderSets;
    ::SetWindowPos(frame.frame, nullptr, 0, 0, kContainerWidth + 120, kContainerHeight, SWP_NOMOVE | SWP_NOZORDER);
    PumpAppMessages(50);
    EXPECT_GT(frame.borderSets, sets);
    EXPECT_GT(frame.border.top, 0);
    EXPECT_TRUE(::IsWindow(toolBar));
    EXPECT_EQ(frame.border.top, RectInParent(frame.site).top);
}

TEST_F(OleInPlaceServerTest, Deactivation_RemovesFrameAndBarAndTellsTheSite)
{
    Embed();
    ASSERT_FALSE(HasFatalFailure());
    Deactivate();
    EXPECT_FALSE(::IsWindow(inPlaceFrame));
    EXPECT_FALSE(::IsWindow(toolBar));
    EXPECT_EQ(L"inplace;ui;ui-end;inplace-end;", site.log);
    EXPECT_EQ(nullptr, frame.activeObject);
    EXPECT_EQ(CRect(0, 0, 0, 0), frame.border);
    // The container's own windows stay.
    EXPECT_TRUE(::IsWindow(frame.site));
    EXPECT_EQ(frame.frame, ::GetParent(frame.site));
}

TEST_F(OleInPlaceServerTest, InPlaceMenu_MergedWhileActive_ContainersOwnAfterwards_AgainOnReactivation)
{
    const std::vector<std::wstring> own = {L"&File", L"&View", L"&Window"};
    const std::vector<std::wstring> merged = {L"&File", L"&Edit", L"&View", L"&Object", L"&Window", L"&Help"};
    ASSERT_EQ(own, MenuTexts(::GetMenu(frame.frame)));
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round == 0 ? "first activation" : "second activation");
        if (round == 0)
            Embed();
        else
            ASSERT_EQ(S_OK, object->DoVerb(OLEIVERB_INPLACEACTIVATE, nullptr, &site, 0, frame.site, &site.itemRect));
        ASSERT_FALSE(HasFatalFailure());
        PumpAppMessages(50);
        HMENU shared = ::GetMenu(frame.frame);
        ASSERT_NE(frame.ownMenu, shared);
        EXPECT_EQ(merged, MenuTexts(shared));
        // The container's groups hold its own popups; the server's popups carry the server's commands.
        EXPECT_EQ(::GetSubMenu(frame.ownMenu, 1), ::GetSubMenu(shared, 2));
        EXPECT_EQ(static_cast<UINT>(OLESTANDIN_CMD_OBJECT), ::GetMenuItemID(::GetSubMenu(shared, 3), 0));
        Deactivate();
        EXPECT_EQ(frame.ownMenu, ::GetMenu(frame.frame));
        EXPECT_FALSE(::IsMenu(shared));
        // The server took its popups out before the container removed its own.
        EXPECT_EQ(0, frame.foreignItemsAtRemoval);
        EXPECT_EQ(own, MenuTexts(frame.ownMenu));
        for (int i = 0; i < 3; ++i)
            EXPECT_TRUE(::IsMenu(::GetSubMenu(frame.ownMenu, i))) << i;
    }
}

TEST_F(OleInPlaceServerTest, InPlaceMenu_CommandsGoToTheGroupsOwner)
{
    Embed();
    ASSERT_FALSE(HasFatalFailure());
    ::SetForegroundWindow(frame.frame);
    PumpAppMessages(50);
    struct Case {
        WORD popupKey;  // Alt with this key opens the popup
        WORD itemKey;   // the item's access key
        UINT server;    // expected last command of the server
        UINT container; // expected command of the container (0: none)
    };
    const Case cases[] = {
        {'O', 'R', OLESTANDIN_CMD_OBJECT, 0}, {'F', 'X', OLESTANDIN_CMD_OBJECT, kContainerExit},
        {'E', 'C', OLESTANDIN_CMD_EDIT, 0},   {'V', 'F', OLESTANDIN_CMD_EDIT, kContainerRefresh},
        {'H', 'A', OLESTANDIN_CMD_HELP, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<char>(c.popupKey));
        frame.commands.clear();
        const WORD keys[][2] = {{VK_MENU, 0},
                                {c.popupKey, 0},
                                {c.popupKey, KEYEVENTF_KEYUP},
                                {VK_MENU, KEYEVENTF_KEYUP},
                                {c.itemKey, 0},
                                {c.itemKey, KEYEVENTF_KEYUP}};
        // All at once: the menu's own loop, entered at Alt+key, takes the item's key from the queue.
        INPUT inputs[std::size(keys)] = {};
        for (size_t i = 0; i < std::size(keys); ++i) {
            inputs[i].type = INPUT_KEYBOARD;
            inputs[i].ki.wVk = keys[i][0];
            inputs[i].ki.dwFlags = keys[i][1];
        }
        // A menu left open by a key that went astray is closed, so that the test fails instead of waiting.
        NestedLoopWatchdog guard([] { CloseStrayMenu(nullptr, 0, 0, 0); });
        ASSERT_EQ(std::size(keys), ::SendInput(static_cast<UINT>(std::size(keys)), inputs, sizeof(INPUT)));
        PumpAppMessages(150);
        EXPECT_FALSE(guard.Fired());
        EXPECT_EQ(c.server, ServerLastCommand());
        EXPECT_EQ(c.container == 0 ? std::vector<UINT>{} : std::vector<UINT>{c.container}, frame.commands);
    }
}

TEST_F(OleInPlaceServerTest, SiteWindowDestroyed_EndsTheSessionAndLeavesTheObjectUsable)
{
    Embed();
    ASSERT_FALSE(HasFatalFailure());
    // The container destroys its site window with the in-place frame in it.
    ::DestroyWindow(frame.site);
    PumpAppMessages(50);
    EXPECT_FALSE(::IsWindow(inPlaceFrame));
    EXPECT_FALSE(::IsWindow(toolBar));
    EXPECT_EQ(L"inplace;ui;ui-end;inplace-end;", site.log);
    EXPECT_EQ(nullptr, frame.activeObject);
    HWND window = nullptr;
    IOleInPlaceObject* inPlace = nullptr;
    ASSERT_EQ(S_OK, object->QueryInterface(IID_IOleInPlaceObject, reinterpret_cast<void**>(&inPlace)));
    EXPECT_EQ(E_FAIL, inPlace->GetWindow(&window));
    inPlace->Release();
    EXPECT_EQ(S_OK, object->Close(OLECLOSE_NOSAVE));
}

TEST_F(OleInPlaceServerTest, ResizeHandleDrag_AsksTheContainerToMoveTheItem)
{
    Embed();
    ASSERT_FALSE(HasFatalFailure());
    ::SetForegroundWindow(frame.frame);
    PumpAppMessages(50);
    // The bottom-right handle, dragged 30 pixels right and 20 down.
    CRect frameRect;
    ::GetWindowRect(inPlaceFrame, frameRect);
    const CPoint start(frameRect.right - 2, frameRect.bottom - 2);
    ::SetCursorPos(start.x, start.y);
    PumpAppMessages(30);
    SendLeftButton(MOUSEEVENTF_LEFTDOWN);
    ::SetCursorPos(start.x + 30, start.y + 20);
    PumpAppMessages(50);
    SendLeftButton(MOUSEEVENTF_LEFTUP);
    EXPECT_NE(std::wstring::npos, site.log.find(L"move;"));
    EXPECT_EQ(CRect(kItemRect.left, kItemRect.top, kItemRect.right + 30, kItemRect.bottom + 20), site.itemRect);
    CRect moved = site.itemRect;
    moved.InflateRect(COleResizeBar::BorderWidth(), COleResizeBar::BorderWidth());
    EXPECT_EQ(moved, RectInParent(inPlaceFrame));
}

TEST_F(OleInPlaceServerTest, Close_FreesTheObjectAndItsReferences)
{
    Embed();
    ASSERT_FALSE(HasFatalFailure());
    HMODULE server = ::GetModuleHandleW(L"lxoleserver.dll");
    ASSERT_NE(nullptr, server);
    auto count = reinterpret_cast<OleStandinObjectCountProc>(::GetProcAddress(server, "OleStandinObjectCount"));
    ASSERT_NE(nullptr, count);
    EXPECT_EQ(1, count());
    EXPECT_EQ(S_OK, object->Close(OLECLOSE_NOSAVE));
    EXPECT_FALSE(::IsWindow(inPlaceFrame));
    EXPECT_FALSE(::IsWindow(toolBar));
    // The object let the site and the frame go.
    EXPECT_EQ(1, site.refs);
    EXPECT_EQ(1, frame.refs);
    object->Release();
    object = nullptr;
    EXPECT_EQ(0, count());
}

// ---- a library frame as the container ----

// The container's frame, counting the borders the object sets on it.
class CBorderCountingFrame : public CLxFrameWnd {
public:
    BOOL NegotiateBorderSpace(UINT nBorderCmd, LPRECT lpRectBorder) override
    {
        borderSets += nBorderCmd == borderSet ? 1 : 0;
        return CLxFrameWnd::NegotiateBorderSpace(nBorderCmd, lpRectBorder);
    }
    int borderSets = 0;
};

// The container's MDI frame, counting the borders the object sets on it and the frame's size changes.
class CBorderCountingMDIFrame : public CLxMDIFrameWnd {
public:
    BOOL NegotiateBorderSpace(UINT nBorderCmd, LPRECT lpRectBorder) override
    {
        borderSets += nBorderCmd == borderSet ? 1 : 0;
        return CLxMDIFrameWnd::NegotiateBorderSpace(nBorderCmd, lpRectBorder);
    }
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        sizes += message == WM_SIZE ? 1 : 0;
        return CLxMDIFrameWnd::WindowProc(message, wParam, lParam);
    }
    int borderSets = 0;
    int sizes = 0;
};

// The container's document, noting the item active in place when it is asked whether its frame may close.
class CCloseNotingDocument : public COleDocument {
public:
    BOOL CanCloseFrame(CFrameWnd* pFrame) override
    {
        ++closeQueries;
        activeAtClose = GetInPlaceActiveItem(nullptr);
        return COleDocument::CanCloseFrame(pFrame);
    }
    int closeQueries = 0;
    COleClientItem* activeAtClose = nullptr;
};

// The container's view, noting when its own WM_DESTROY handler runs whether an item of its document was still
// active in place in it, or the object's toolbar still on the frame.
class CGoingNotingView : public CFrameTestView {
    DECLARE_DYNCREATE(CGoingNotingView)
public:
    static HWND toolBar;
    static int destroyed;
    static int activeAtDestroy;

protected:
    afx_msg void OnDestroy()
    {
        ++destroyed;
        auto* document = DYNAMIC_DOWNCAST(COleDocument, GetDocument());
        if ((document != nullptr && document->GetInPlaceActiveItem(this) != nullptr) || ::IsWindow(toolBar))
            ++activeAtDestroy;
        CFrameTestView::OnDestroy();
    }
    DECLARE_MESSAGE_MAP()
};

HWND CGoingNotingView::toolBar = nullptr;
int CGoingNotingView::destroyed = 0;
int CGoingNotingView::activeAtDestroy = 0;

IMPLEMENT_DYNCREATE(CGoingNotingView, CFrameTestView)

BEGIN_MESSAGE_MAP(CGoingNotingView, CFrameTestView)
    ON_WM_DESTROY()
END_MESSAGE_MAP()

// Documents alive in the in-place test server.
LONG ServerObjects()
{
    auto count = reinterpret_cast<OleStandinObjectCountProc>(
        ::GetProcAddress(::GetModuleHandleW(L"lxoleserver.dll"), "OleStandinObjectCount"));
    return count != nullptr ? count() : -1;
}

class OleLibraryContainerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_EQ(S_OK, ::CLSIDFromString(OLESTANDIN_CLSID_TEXT, &clsid));
        // The document lives in the fixture: its view must not delete it.
        document.m_bAutoDelete = FALSE;
    }
    void TearDown() override
    {
        delete item;
        if (frame != nullptr && frame->GetSafeHwnd() != nullptr)
            frame->DestroyWindow();
        if (mdiFrame != nullptr && mdiFrame->GetSafeHwnd() != nullptr)
            mdiFrame->DestroyWindow();
    }

    // A library frame with one view of an OLE document.
    void OpenFrame(DWORD style)
    {
        frame = new CBorderCountingFrame;
        CCreateContext context;
        context.m_pNewViewClass = RUNTIME_CLASS(CGoingNotingView);
        context.m_pCurrentDoc = &document;
        ASSERT_TRUE(frame->Create(nullptr, L"Container", style,
                                  CRect(60, 60, 60 + kContainerWidth, 60 + kContainerHeight), nullptr, nullptr, 0,
                                  &context));
        view = DYNAMIC_DOWNCAST(CView, frame->GetDlgItem(AFX_IDW_PANE_FIRST));
        ASSERT_NE(nullptr, view);
        frame->SetActiveView(view);
        frame->ShowWindow(SW_SHOW);
        frame->RecalcLayout();
    }
    // A library MDI frame with one child holding one view of an OLE document.
    void OpenMdiFrame()
    {
        mdiFrame = new CBorderCountingMDIFrame;
        ASSERT_TRUE(mdiFrame->LoadFrame(IDR_MDITEST_FRAME));
        mdiFrame->SetWindowPos(nullptr, 60, 60, kContainerWidth, kContainerHeight, SWP_NOZORDER);
        mdiFrame->ShowWindow(SW_SHOW);
        child = new CLxMDIChildWnd;
        CCreateContext context;
        context.m_pNewViewClass = RUNTIME_CLASS(CGoingNotingView);
        context.m_pCurrentDoc = &document;
        ASSERT_TRUE(child->Create(nullptr, L"Child", WS_CHILD | WS_VISIBLE | WS_OVERLAPPEDWINDOW,
                                  CFrameWnd::rectDefault, mdiFrame, &context));
        view = DYNAMIC_DOWNCAST(CView, child->GetDlgItem(AFX_IDW_PANE_FIRST));
        ASSERT_NE(nullptr, view);
        child->SetActiveView(view);
        child->MDIActivate();
        mdiFrame->RecalcLayout();
    }
    // Embeds the server's object in the document and activates it in place in the view.
    void Activate()
    {
        item = new COleClientItem(&document);
        ASSERT_TRUE(item->CreateNewItem(clsid));
        ASSERT_TRUE(item->ActivateInPlace(view, kItemRect));
        std::vector<HWND> bars;
        PumpAppMessagesUntil([&] {
            bars.clear();
            FindChildrenWithId(view->GetTopLevelFrame()->GetSafeHwnd(), OLESTANDIN_TOOLBAR_ID, bars);
            return item->GetItemState() == COleClientItem::activeUIState && bars.size() == 1;
        });
        ASSERT_EQ(COleClientItem::activeUIState, item->GetItemState());
        ASSERT_EQ(1u, bars.size());
        toolBar = bars[0];
    }

    CLSID clsid = CLSID_NULL;
    CCloseNotingDocument document;
    CBorderCountingFrame* frame = nullptr;
    CBorderCountingMDIFrame* mdiFrame = nullptr;
    CLxMDIChildWnd* child = nullptr;
    CView* view = nullptr;
    COleClientItem* item = nullptr;
    HWND toolBar = nullptr;
};

// While the object is UI-active in place the frame knows it (its own caption drawing stands aside) and shows the
// system's caption; afterwards a frame that had none loses it again, even after layouts while the object was active.
TEST_F(OleLibraryContainerTest, InPlaceActiveItem_IsNotedAndAFrameWithoutCaptionGetsOneMeanwhile)
{
    struct Case {
        const char* name;
        DWORD style;
    };
    const Case cases[] = {{"frame with caption", WS_OVERLAPPEDWINDOW},
                          {"frame without caption", WS_POPUP | WS_THICKFRAME}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        OpenFrame(c.style);
        ASSERT_FALSE(HasFatalFailure());
        CLxFrameImpl& impl = frame->GetFrameImpl();
        EXPECT_FALSE(impl.inPlaceActive);
        EXPECT_EQ(nullptr, frame->OnActiveDocumentQuery());
        Activate();
        ASSERT_FALSE(HasFatalFailure());
        EXPECT_EQ(item, frame->OnActiveDocumentQuery());
        EXPECT_NE(nullptr, item->m_pInPlaceFrame);
        EXPECT_TRUE(impl.inPlaceActive);
        EXPECT_EQ(WS_CAPTION, frame->GetStyle() & WS_CAPTION);
        frame->SetWindowPos(nullptr, 0, 0, kContainerWidth + 40, kContainerHeight, SWP_NOMOVE | SWP_NOZORDER);
        EXPECT_TRUE(impl.inPlaceActive);
        item->Deactivate();
        PumpAppMessagesUntil([&] { return !::IsWindow(toolBar) && !impl.inPlaceActive; });
        EXPECT_EQ(COleClientItem::loadedState, item->GetItemState());
        EXPECT_EQ(nullptr, item->m_pInPlaceFrame);
        EXPECT_FALSE(impl.inPlaceActive);
        EXPECT_EQ(c.style & WS_CAPTION, frame->GetStyle() & WS_CAPTION);
        EXPECT_FALSE(::IsWindow(toolBar));
        delete item;
        item = nullptr;
        frame->DestroyWindow();
        frame = nullptr;
    }
}

// A frame that keeps its caption while an object is active in place is still drawn by the system meanwhile: the
// look is applied again, so the border its own caption took off comes back, and goes again after.
TEST_F(OleLibraryContainerTest, FrameKeepingItsCaption_ShowsTheSystemCaptionWhileTheObjectIsActive)
{
    const BOOL shadows = CTestFrameLook::shadows;
    CTestFrameLook::shadows = FALSE;
    CLxVisualManager::SetDefaultManager(RUNTIME_CLASS(CTestFrameLook));
    OpenFrame(WS_OVERLAPPEDWINDOW);
    if (!HasFatalFailure()) {
        CLxFrameImpl& impl = frame->GetFrameImpl();
        EXPECT_EQ(static_cast<DWORD>(WS_DLGFRAME), frame->GetStyle() & WS_CAPTION) << "the look's own caption";
        Activate();
        if (!HasFatalFailure()) {
            PumpAppMessagesUntil([&] { return (frame->GetStyle() & WS_CAPTION) == WS_CAPTION; });
            EXPECT_TRUE(impl.keepsCaptionInPlace);
            EXPECT_EQ(static_cast<DWORD>(WS_CAPTION), frame->GetStyle() & WS_CAPTION) << "the system's caption";
            item->Deactivate();
            PumpAppMessagesUntil(
                [&] { return !impl.inPlaceActive && (frame->GetStyle() & WS_CAPTION) == WS_DLGFRAME; });
            EXPECT_FALSE(impl.inPlaceActive);
            EXPECT_EQ(static_cast<DWORD>(WS_DLGFRAME), frame->GetStyle() & WS_CAPTION) << "the look's own again";
        }
    }
    if (frame != nullptr && frame->GetSafeHwnd() != nullptr)
        frame->DestroyWindow();
    frame = nullptr;
    CLxVisualManager::SetDefaultManager(nullptr);
    CTestFrameLook::shadows = shadows;
}

// A layout of the frame has the active object lay its tools out again in the border it negotiates; the view takes
// what the tools leave.
TEST_F(OleLibraryContainerTest, ResizingTheFrame_LaysTheItemsToolsOutAgainAboveTheView)
{
    OpenFrame(WS_OVERLAPPEDWINDOW);
    ASSERT_FALSE(HasFatalFailure());
    Activate();
    ASSERT_FALSE(HasFatalFailure());
    const int sets = frame->borderSets;
    frame->SetWindowPos(nullptr, 0, 0, kContainerWidth + 120, kContainerHeight + 30, SWP_NOMOVE | SWP_NOZORDER);
    PumpAppMessagesUntil([&] { return frame->borderSets > sets; });
    EXPECT_GT(frame->borderSets, sets);
    ASSERT_TRUE(::IsWindow(toolBar));
    const CRect bar = RectInParent(toolBar);
    CRect viewRect;
    view->GetWindowRect(viewRect);
    frame->ScreenToClient(viewRect);
    CRect client;
    frame->GetClientRect(client);
    EXPECT_EQ(0, bar.top);
    EXPECT_GT(bar.Height(), 0);
    EXPECT_GE(viewRect.top, bar.bottom);
    EXPECT_EQ(client.bottom, viewRect.bottom);
    EXPECT_EQ(client.right, viewRect.right);
}

// Closing the frame ends the in-place session first: the object has taken its tools off the frame and the item is
// merely loaded again before the document is asked whether the frame may close.
TEST_F(OleLibraryContainerTest, ClosingTheFrame_DeactivatesTheItemActiveInPlace)
{
    OpenFrame(WS_OVERLAPPEDWINDOW);
    ASSERT_FALSE(HasFatalFailure());
    Activate();
    ASSERT_FALSE(HasFatalFailure());
    const HWND frameHandle = frame->GetSafeHwnd();
    ::SendMessageW(frameHandle, WM_CLOSE, 0, 0);
    const BOOL frameGone = !::IsWindow(frameHandle);
    if (frameGone)
        frame = nullptr;
    EXPECT_TRUE(frameGone);
    EXPECT_EQ(1, document.closeQueries);
    EXPECT_EQ(nullptr, document.activeAtClose) << "the item was still active in place when the frame closed";
    EXPECT_EQ(COleClientItem::loadedState, item->GetItemState());
    EXPECT_EQ(nullptr, item->m_pInPlaceFrame);
    EXPECT_EQ(nullptr, item->GetInPlaceWindow());
    EXPECT_EQ(nullptr, document.GetInPlaceActiveItem(nullptr));
}

// However the container's frame or view goes while the object is active in place, the item ends the session first:
// the view's own handler finds the item merely loaded and the object's toolbar gone. Afterwards the item keeps no
// view, frame or hook, a frame that stays is no longer hooked, and deleting the item frees the server's object.
TEST_F(OleLibraryContainerTest, FrameOrViewGoing_EndsTheInPlaceSessionFirst)
{
    enum class Going { sdiFrameDestroyed, sdiViewDestroyed, mdiChildClosed, mdiFrameDestroyed };
    struct Case {
        const char* name;
        Going going;
    };
    const Case cases[] = {
        {"single-document frame destroyed", Going::sdiFrameDestroyed},
        {"view destroyed, its frame stays", Going::sdiViewDestroyed},
        {"MDI child closed, the MDI frame stays", Going::mdiChildClosed},
        {"MDI frame destroyed with its child", Going::mdiFrameDestroyed},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const bool mdi = c.going == Going::mdiChildClosed || c.going == Going::mdiFrameDestroyed;
        if (mdi)
            OpenMdiFrame();
        else
            OpenFrame(WS_OVERLAPPEDWINDOW);
        ASSERT_FALSE(HasFatalFailure());
        Activate();
        ASSERT_FALSE(HasFatalFailure());
        const LONG objectsWithItem = ServerObjects();
        ASSERT_GE(objectsWithItem, 1);
        CFrameWnd* top = view->GetTopLevelFrame();
        ASSERT_EQ(item->m_pInPlaceFrame.Get(), top->m_pNotifyHook);
        CGoingNotingView::toolBar = toolBar;
        CGoingNotingView::destroyed = 0;
        CGoingNotingView::activeAtDestroy = 0;
        switch (c.going) {
        case Going::sdiFrameDestroyed:
            frame->DestroyWindow();
            frame = nullptr;
            break;
        case Going::sdiViewDestroyed: view->DestroyWindow(); break;
        case Going::mdiChildClosed: child->SendMessage(WM_CLOSE); break;
        case Going::mdiFrameDestroyed:
            mdiFrame->DestroyWindow();
            mdiFrame = nullptr;
            break;
        }
        view = nullptr;
        child = nullptr;
        PumpAppMessagesUntil([] { return CGoingNotingView::destroyed > 0; });
        EXPECT_EQ(1, CGoingNotingView::destroyed);
        EXPECT_EQ(0, CGoingNotingView::activeAtDestroy) << "the item was still active in place as its view went";
        EXPECT_EQ(COleClientItem::loadedState, item->GetItemState());
        EXPECT_EQ(nullptr, item->m_pInPlaceFrame);
        EXPECT_EQ(nullptr, item->GetActiveView());
        EXPECT_EQ(nullptr, item->GetInPlaceWindow());
        EXPECT_FALSE(::IsWindow(toolBar));
        EXPECT_EQ(nullptr, document.GetInPlaceActiveItem(nullptr));
        CFrameWnd* stays = frame != nullptr ? static_cast<CFrameWnd*>(frame) : mdiFrame;
        EXPECT_TRUE(stays == nullptr || stays->m_pNotifyHook == nullptr) << "the frame that stays is still hooked";
        delete item;
        item = nullptr;
        EXPECT_EQ(objectsWithItem - 1, ServerObjects()) << "the server's object outlived its item";
        if (frame != nullptr)
            frame->DestroyWindow();
        if (mdiFrame != nullptr)
            mdiFrame->DestroyWindow();
        frame = nullptr;
        mdiFrame = nullptr;
        CGoingNotingView::toolBar = nullptr;
    }
}

// An embedded object of the test's own that takes every verb without activating in place, as one that opens a
// window of its own does; its class is registered in this process only while the scope lives.
class COutOfPlaceObject final : public IOleObject, public IPersistStorage {
public:
    static const CLSID clsid;
    static int verbs;

    // IUnknown
    STDMETHODIMP QueryInterface(REFIID riid, void** ppv) override
    {
        if (ppv == nullptr)
            return E_POINTER;
        *ppv = nullptr;
        if (riid == IID_IUnknown || riid == IID_IOleObject)
            *ppv = static_cast<IOleObject*>(this);
        else if (riid == IID_IPersistStorage || riid == IID_IPersist)
            *ppv = static_cast<IPersistStorage*>(this);
        if (*ppv == nullptr)
            return E_NOINTERFACE;
        AddRef();
        return S_OK;
    }
    STDMETHODIMP_(ULONG) AddRef() override { return static_cast<ULONG>(::InterlockedIncrement(&m_refs)); }
    STDMETHODIMP_(ULONG) Release() override
    {
        const LONG refs = ::InterlockedDecrement(&m_refs);
        if (refs == 0)
            delete this;
        return static_cast<ULONG>(refs);
    }
    // IOleObject: the verb is taken, and the site never hears of an in-place activation.
    STDMETHODIMP DoVerb(LONG, LPMSG, IOleClientSite*, LONG, HWND, LPCRECT) override
    {
        ++verbs;
        return S_OK;
    }
    STDMETHODIMP SetClientSite(IOleClientSite*) override { return S_OK; }
    STDMETHODIMP GetClientSite(IOleClientSite** pp) override { return NoObject(pp); }
    STDMETHODIMP SetHostNames(LPCOLESTR, LPCOLESTR) override { return S_OK; }
    STDMETHODIMP Close(DWORD) override { return S_OK; }
    STDMETHODIMP SetMoniker(DWORD, IMoniker*) override { return E_NOTIMPL; }
    STDMETHODIMP GetMoniker(DWORD, DWORD, IMoniker** pp) override { return NoObject(pp); }
    STDMETHODIMP InitFromData(IDataObject*, BOOL, DWORD) override { return E_NOTIMPL; }
    STDMETHODIMP GetClipboardData(DWORD, IDataObject** pp) override { return NoObject(pp); }
    STDMETHODIMP EnumVerbs(IEnumOLEVERB** pp) override { return NoObject(pp); }
    STDMETHODIMP Update() override { return S_OK; }
    STDMETHODIMP IsUpToDate() override { return S_OK; }
    STDMETHODIMP GetUserClassID(CLSID* pClsid) override { return GetClassID(pClsid); }
    STDMETHODIMP GetUserType(DWORD, LPOLESTR* pp) override { return NoObject(pp); }
    STDMETHODIMP SetExtent(DWORD, SIZEL*) override { return S_OK; }
    STDMETHODIMP GetExtent(DWORD, SIZEL*) override { return E_NOTIMPL; }
    STDMETHODIMP Advise(IAdviseSink*, DWORD* pConnection) override
    {
        if (pConnection != nullptr)
            *pConnection = 0;
        return E_NOTIMPL;
    }
    STDMETHODIMP Unadvise(DWORD) override { return E_NOTIMPL; }
    STDMETHODIMP EnumAdvise(IEnumSTATDATA** pp) override { return NoObject(pp); }
    STDMETHODIMP GetMiscStatus(DWORD, DWORD* pStatus) override
    {
        if (pStatus != nullptr)
            *pStatus = 0;
        return S_OK;
    }
    STDMETHODIMP SetColorScheme(LOGPALETTE*) override { return E_NOTIMPL; }
    // IPersistStorage
    STDMETHODIMP GetClassID(CLSID* pClsid) override
    {
        if (pClsid == nullptr)
            return E_POINTER;
        *pClsid = clsid;
        return S_OK;
    }
    STDMETHODIMP IsDirty() override { return S_FALSE; }
    STDMETHODIMP InitNew(IStorage*) override { return S_OK; }
    STDMETHODIMP Load(IStorage*) override { return S_OK; }
    STDMETHODIMP Save(IStorage*, BOOL) override { return S_OK; }
    STDMETHODIMP SaveCompleted(IStorage*) override { return S_OK; }
    STDMETHODIMP HandsOffStorage() override { return S_OK; }

private:
    template <class T>
    static HRESULT NoObject(T** pp)
    {
        if (pp != nullptr)
            *pp = nullptr;
        return E_NOTIMPL;
    }
    LONG m_refs = 0;
};

// {35892a4d-61ae-4673-b01a-92f0d2ca1126}
const CLSID COutOfPlaceObject::clsid = {0x35892a4d, 0x61ae, 0x4673, {0xb0, 0x1a, 0x92, 0xf0, 0xd2, 0xca, 0x11, 0x26}};
int COutOfPlaceObject::verbs = 0;

class COutOfPlaceClass final : public IClassFactory {
public:
    COutOfPlaceClass()
    {
        registered = SUCCEEDED(::CoRegisterClassObject(COutOfPlaceObject::clsid, this, CLSCTX_INPROC_SERVER,
                                                       REGCLS_MULTIPLEUSE, &m_cookie));
    }
    ~COutOfPlaceClass()
    {
        if (registered)
            ::CoRevokeClassObject(m_cookie);
    }
    COutOfPlaceClass(const COutOfPlaceClass&) = delete;
    COutOfPlaceClass& operator=(const COutOfPlaceClass&) = delete;

    STDMETHODIMP QueryInterface(REFIID riid, void** ppv) override
    {
        if (ppv == nullptr)
            return E_POINTER;
        *ppv = riid == IID_IUnknown || riid == IID_IClassFactory ? static_cast<IClassFactory*>(this) : nullptr;
        return *ppv != nullptr ? S_OK : E_NOINTERFACE;
    }
    // Lives on the test's stack: the references are not counted.
    STDMETHODIMP_(ULONG) AddRef() override { return 2; }
    STDMETHODIMP_(ULONG) Release() override { return 1; }
    STDMETHODIMP CreateInstance(IUnknown* pOuter, REFIID riid, void** ppv) override
    {
        if (ppv == nullptr)
            return E_POINTER;
        *ppv = nullptr;
        if (pOuter != nullptr)
            return CLASS_E_NOAGGREGATION;
        auto* object = new (std::nothrow) COutOfPlaceObject;
        if (object == nullptr)
            return E_OUTOFMEMORY;
        object->AddRef();
        const HRESULT hr = object->QueryInterface(riid, ppv);
        object->Release();
        return hr;
    }
    STDMETHODIMP LockServer(BOOL) override { return S_OK; }

    bool registered = false;

private:
    DWORD m_cookie = 0;
};

// An object that took the verb without activating in place keeps no view: nothing would let it go when the view goes.
TEST_F(OleLibraryContainerTest, ObjectThatTookTheVerbWithoutActivatingInPlace_NamesNoView)
{
    COutOfPlaceClass outOfPlace;
    ASSERT_TRUE(outOfPlace.registered);
    OpenFrame(WS_OVERLAPPEDWINDOW);
    ASSERT_FALSE(HasFatalFailure());
    item = new COleClientItem(&document);
    ASSERT_TRUE(item->CreateNewItem(COutOfPlaceObject::clsid));
    COutOfPlaceObject::verbs = 0;
    EXPECT_TRUE(item->ActivateInPlace(view, kItemRect));
    EXPECT_EQ(1, COutOfPlaceObject::verbs);
    EXPECT_LT(item->GetItemState(), COleClientItem::activeState);
    EXPECT_EQ(nullptr, item->GetActiveView()) << "the item names a view it is not active in";
    view->DestroyWindow();
    view = nullptr;
    EXPECT_EQ(nullptr, item->GetActiveView());
    item->Close();
}

// With the library's menu bar shown the frame keeps no menu of the system's, except the menu given for an item
// active in place with a window of its own.
TEST_F(OleLibraryContainerTest, FrameMenu_IsTheGivenOneOnlyWhileAnItemIsActiveInPlace)
{
    OpenFrame(WS_OVERLAPPEDWINDOW);
    ASSERT_FALSE(HasFatalFailure());
    CLxFrameImpl& impl = frame->GetFrameImpl();
    auto* menuBar = new CLxToolBar;
    ASSERT_TRUE(menuBar->CreateBar(frame, WS_CHILD | WS_VISIBLE | 0x2000, 0xE806));
    impl.menuBar = menuBar;
    impl.ownsMenuBar = TRUE;
    const HMENU given = CreateContainerMenu();
    const HWND frameHandle = frame->GetSafeHwnd();

    frame->OnUpdateFrameMenu(given);
    EXPECT_EQ(nullptr, ::GetMenu(frameHandle)) << "no item active";
    Activate();
    ASSERT_FALSE(HasFatalFailure());
    frame->OnUpdateFrameMenu(given);
    EXPECT_EQ(given, ::GetMenu(frameHandle)) << "item active in place";
    item->Deactivate();
    ASSERT_TRUE(PumpAppMessagesUntil([&] { return item->GetItemState() == COleClientItem::loadedState; }))
        << "the item stayed active";
    frame->OnUpdateFrameMenu(given);
    EXPECT_EQ(nullptr, ::GetMenu(frameHandle)) << "item deactivated";
    ::DestroyMenu(given);
}

// The MDI frame notes an item active in place in its active child's view as the single-document frame does: its
// own caption drawing stands aside, and a frame without a caption shows the system's only meanwhile.
TEST_F(OleLibraryContainerTest, MDIFrame_InPlaceActiveItem_IsNotedAndAFrameWithoutCaptionGetsOneMeanwhile)
{
    for (const bool withCaption : {true, false}) {
        SCOPED_TRACE(withCaption ? "frame with caption" : "frame without caption");
        OpenMdiFrame();
        ASSERT_FALSE(HasFatalFailure());
        if (!withCaption)
            mdiFrame->ModifyStyle(WS_CAPTION, 0, SWP_FRAMECHANGED);
        const DWORD ownCaption = mdiFrame->GetStyle() & WS_CAPTION;
        CLxFrameImpl& impl = mdiFrame->GetFrameImpl();
        EXPECT_EQ(nullptr, mdiFrame->OnActiveDocumentQuery());
        Activate();
        ASSERT_FALSE(HasFatalFailure());
        EXPECT_EQ(item, mdiFrame->OnActiveDocumentQuery());
        EXPECT_TRUE(impl.inPlaceActive);
        EXPECT_EQ(WS_CAPTION, mdiFrame->GetStyle() & WS_CAPTION);
        item->Deactivate();
        PumpAppMessagesUntil([&] { return !::IsWindow(toolBar) && !impl.inPlaceActive; });
        EXPECT_EQ(nullptr, mdiFrame->OnActiveDocumentQuery());
        EXPECT_FALSE(impl.inPlaceActive);
        EXPECT_EQ(ownCaption, mdiFrame->GetStyle() & WS_CAPTION);
        delete item;
        item = nullptr;
        mdiFrame->DestroyWindow();
        mdiFrame = nullptr;
    }
}

// A layout of the MDI frame has the active object lay its tools out again in the border it negotiates; the MDI
// client takes what the tools leave.
TEST_F(OleLibraryContainerTest, MDIFrame_Resizing_LaysTheItemsToolsOutAgainAboveTheClient)
{
    OpenMdiFrame();
    ASSERT_FALSE(HasFatalFailure());
    Activate();
    ASSERT_FALSE(HasFatalFailure());
    const int sets = mdiFrame->borderSets;
    mdiFrame->SetWindowPos(nullptr, 0, 0, kContainerWidth + 120, kContainerHeight + 30, SWP_NOMOVE | SWP_NOZORDER);
    PumpAppMessagesUntil([&] { return mdiFrame->borderSets > sets; });
    EXPECT_GT(mdiFrame->borderSets, sets);
    ASSERT_TRUE(::IsWindow(toolBar));
    const CRect bar = RectInParent(toolBar);
    const CRect mdiClient = RectInParent(mdiFrame->m_hWndMDIClient);
    CRect client;
    mdiFrame->GetClientRect(client);
    EXPECT_EQ(0, bar.top);
    EXPECT_GT(bar.Height(), 0);
    EXPECT_GE(mdiClient.top, bar.bottom);
    EXPECT_EQ(client.bottom, mdiClient.bottom);
    EXPECT_EQ(client.right, mdiClient.right);
}

// Closing the MDI frame ends the in-place session before its documents are asked whether their frames may close.
TEST_F(OleLibraryContainerTest, MDIFrame_Closing_DeactivatesTheItemActiveInPlace)
{
    OpenMdiFrame();
    ASSERT_FALSE(HasFatalFailure());
    Activate();
    ASSERT_FALSE(HasFatalFailure());
    const HWND frameHandle = mdiFrame->GetSafeHwnd();
    ::SendMessageW(frameHandle, WM_CLOSE, 0, 0);
    const BOOL frameGone = !::IsWindow(frameHandle);
    if (frameGone)
        mdiFrame = nullptr;
    EXPECT_TRUE(frameGone);
    EXPECT_EQ(1, document.closeQueries);
    EXPECT_EQ(nullptr, document.activeAtClose) << "the item was still active in place when the frame closed";
    EXPECT_EQ(COleClientItem::loadedState, item->GetItemState());
    EXPECT_EQ(nullptr, document.GetInPlaceActiveItem(nullptr));
}

// With the library's menu bar shown the MDI frame keeps no menu of the system's and rebuilds the bar from the menu,
// except while an item active in place has a window of its own: the frame then shows the menu given for it.
TEST_F(OleLibraryContainerTest, MDIFrame_Menu_IsTheGivenOneOnlyWhileAnItemIsActiveInPlace)
{
    OpenMdiFrame();
    ASSERT_FALSE(HasFatalFailure());
    CLxFrameImpl& impl = mdiFrame->GetFrameImpl();
    auto* menuBar = new CLxToolBar;
    ASSERT_TRUE(menuBar->CreateBar(mdiFrame, WS_CHILD | WS_VISIBLE | 0x2000, 0xE806));
    impl.menuBar = menuBar;
    impl.ownsMenuBar = TRUE;
    const HMENU given = CreateContainerMenu();
    const HWND frameHandle = mdiFrame->GetSafeHwnd();
    struct Step {
        const char* name;
        bool active;
    };
    for (const Step& step :
         {Step{"no item active", false}, Step{"item active in place", true}, Step{"item deactivated", false}}) {
        SCOPED_TRACE(step.name);
        if (step.active) {
            Activate();
            ASSERT_FALSE(HasFatalFailure());
        } else if (item != nullptr) {
            item->Deactivate();
            ASSERT_TRUE(PumpAppMessagesUntil([&] { return item->GetItemState() == COleClientItem::loadedState; }));
        }
        mdiFrame->OnUpdateFrameMenu(given);
        EXPECT_EQ(step.active ? given : nullptr, ::GetMenu(frameHandle));
        EXPECT_EQ(step.active ? FALSE : TRUE, mdiFrame->OnSetMenu(given));
    }
    ::SetMenu(frameHandle, nullptr);
    ::DestroyMenu(given);
}

// Activating a child while an object is active in place in the MDI frame lays the frame out again at once (the
// object's tools with it); without an object the activation leaves the frame's size alone.
TEST_F(OleLibraryContainerTest, MDIChildActivation_WhileAnObjectIsActiveInPlace_LaysTheFrameOutAgain)
{
    OpenMdiFrame();
    ASSERT_FALSE(HasFatalFailure());
    CLxMDIChildWnd* first = child;
    auto* second = new CLxMDIChildWnd;
    CCreateContext context;
    context.m_pNewViewClass = RUNTIME_CLASS(CFrameTestView);
    context.m_pCurrentDoc = &document;
    ASSERT_TRUE(second->Create(nullptr, L"Second", WS_CHILD | WS_VISIBLE | WS_OVERLAPPEDWINDOW, CFrameWnd::rectDefault,
                               mdiFrame, &context));
    first->MDIActivate();
    Activate();
    ASSERT_FALSE(HasFatalFailure());
    for (const bool active : {true, false}) {
        SCOPED_TRACE(active ? "object active in place" : "no object active");
        if (!active) {
            item->Deactivate();
            ASSERT_TRUE(PumpAppMessagesUntil([&] { return mdiFrame->m_pNotifyHook == nullptr; }));
        }
        ASSERT_EQ(active, mdiFrame->m_pNotifyHook != nullptr);
        second->MDIActivate();
        ASSERT_EQ(second, mdiFrame->MDIGetActive());
        const int sizes = mdiFrame->sizes;
        const int sets = mdiFrame->borderSets;
        first->MDIActivate();
        ASSERT_EQ(first, mdiFrame->MDIGetActive());
        EXPECT_EQ(active, mdiFrame->sizes > sizes);
        EXPECT_EQ(active, mdiFrame->borderSets > sets);
    }
}

// ---- the library's in-place frames hosted directly ----

class OleFrameHostTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(host.CreateHost(L"Container", CRect(80, 80, 520, 400)));
        host.ShowWindow(SW_SHOW);
        // The document lives in the fixture: its views must not delete it.
        document.m_bAutoDelete = FALSE;
        g_pTopLevelFrame = nullptr;
    }
    void TearDown() override
    {
        if (inPlace != nullptr && inPlace->GetSafeHwnd() != nullptr)
            inPlace->DestroyWindow();
        g_pTopLevelFrame = nullptr;
        host.DestroyHost();
    }

    // An in-place frame as a server creates it: a child of the container's window, with a view of a document.
    CLxOleIPFrameWnd* CreateInPlaceFrame()
    {
        inPlace = new CLxOleIPFrameWnd;
        CCreateContext context;
        context.m_pNewViewClass = RUNTIME_CLASS(CFrameTestView);
        context.m_pCurrentDoc = &document;
        if (!inPlace->Create(nullptr, L"", WS_CHILD | WS_VISIBLE, CRect(10, 10, 210, 130), &host, nullptr, 0, &context))
            return inPlace = nullptr;
        if (auto* view = DYNAMIC_DOWNCAST(CView, inPlace->GetDlgItem(AFX_IDW_PANE_FIRST)))
            inPlace->SetActiveView(view);
        return inPlace;
    }

    CTestHostFrame host;
    CFrameTestDoc document;
    CLxOleIPFrameWnd* inPlace = nullptr;
};

TEST_F(OleFrameHostTest, Activation_KeepsAndRestoresTheTopLevelFrame)
{
    struct Case {
        const char* name;
        bool alreadyHolder;  // the in-place frame is the holder before its activation
        bool destroyInstead; // the in-place frame is destroyed instead of deactivated
        bool holderFromHost; // expected holder afterwards: the host frame (else none)
    };
    const Case cases[] = {
        {"another frame is put back on deactivation", false, false, true},
        {"activating the holder forgets the previous one", true, false, false},
        {"destroying the active frame restores like deactivation", false, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_NE(nullptr, CreateInPlaceFrame());
        g_pTopLevelFrame = c.alreadyHolder ? static_cast<CFrameWnd*>(inPlace) : &host;
        inPlace->SendMessage(WM_ACTIVATE, WA_ACTIVE, 0);
        EXPECT_EQ(inPlace, g_pTopLevelFrame);
        EXPECT_EQ(c.alreadyHolder ? nullptr : host.GetSafeHwnd(), inPlace->prevTopLevelFrame);
        EXPECT_EQ(inPlace, LxTopLevelFrameOf(&host));
        if (c.destroyInstead) {
            inPlace->DestroyWindow();
            inPlace = nullptr;
        } else {
            inPlace->SendMessage(WM_ACTIVATE, WA_INACTIVE, 0);
        }
        EXPECT_EQ(c.holderFromHost ? static_cast<CFrameWnd*>(&host) : nullptr, g_pTopLevelFrame);
        if (inPlace != nullptr)
            inPlace->DestroyWindow();
        inPlace = nullptr;
        g_pTopLevelFrame = nullptr;
    }
}

// Takes one view for the library's print preview view, as the ribbon area answers for its own.
class OlePreviewViewServices : public CLxFrameRibbonServices {
public:
    BOOL IsPrintPreviewView(CWnd* view) override { return view != nullptr && view == previewView; }
    CWnd* previewView = nullptr;
};

TEST_F(OleFrameHostTest, PrintPreviewView_CoversWhatTheBarsLeaveWhilePreviewing)
{
    struct Case {
        const char* name;
        BOOL previewMode;
        bool previewView;
        bool placed; // the view lies on the dock manager's client rectangle, not on the framework's
    };
    const Case cases[] = {
        {"preview view while previewing", TRUE, true, true},
        {"other view while previewing", TRUE, false, false},
        {"preview view outside the preview", FALSE, true, false},
    };
    OlePreviewViewServices services;
    CLxFrameRibbonServices* previous = LxSetFrameRibbonServices(&services);
    ASSERT_NE(nullptr, CreateInPlaceFrame());
    CView* view = inPlace->GetActiveView();
    ASSERT_NE(nullptr, view);
    CLxDockManager& dock = inPlace->GetDockManager();
    // The bars leave a part of the client area that the framework's layout knows nothing of.
    const CRect left(7, 21, 150, 100);
    dock.fixedLayoutRect = left;
    for (const Case& c : cases) {
        services.previewView = c.previewView ? view : nullptr;
        dock.previewMode = c.previewMode;
        inPlace->RecalcLayout(TRUE);
        CRect placed;
        view->GetWindowRect(placed);
        inPlace->ScreenToClient(placed);
        EXPECT_EQ(left, dock.innerDockRect) << c.name;
        EXPECT_EQ(c.placed, placed == left) << c.name;
    }
    dock.previewMode = FALSE;
    dock.fixedLayoutRect.SetRectEmpty();
    LxSetFrameRibbonServices(previous);
}

TEST_F(OleFrameHostTest, PreviousHolderWhoseWindowIsGone_IsNotPutBack)
{
    ASSERT_NE(nullptr, CreateInPlaceFrame());
    CTestHostFrame other;
    ASSERT_TRUE(other.CreateHost(L"Other", CRect(0, 0, 200, 150)));
    g_pTopLevelFrame = &other;
    inPlace->SendMessage(WM_ACTIVATE, WA_ACTIVE, 0);
    other.DestroyHost();
    inPlace->SendMessage(WM_ACTIVATE, WA_INACTIVE, 0);
    EXPECT_EQ(nullptr, g_pTopLevelFrame);
}

TEST_F(OleFrameHostTest, ControlBarsCreation_ReplacesTheContainerFrameOnce)
{
    ASSERT_NE(nullptr, CreateInPlaceFrame());
    // A container's frame window of its own, with a child of its own.
    const HWND container = ::CreateWindowExW(0, L"STATIC", L"", WS_POPUP, 0, 0, 300, 200, nullptr, nullptr,
                                             ::GetModuleHandleW(nullptr), nullptr);
    ASSERT_NE(nullptr, container);
    const HWND child = ::CreateWindowExW(0, L"STATIC", L"", WS_CHILD, 0, 0, 50, 50, container, nullptr,
                                         ::GetModuleHandleW(nullptr), nullptr);
    // The framework's object for the container's window, as in-place activation makes it.
    inPlace->m_pMainFrame = new COleCntrFrameWnd(inPlace);
    inPlace->m_pMainFrame->Attach(container);
    EXPECT_TRUE(inPlace->OnCreateControlBars(inPlace->m_pMainFrame, nullptr));
    COleCntrFrameWnd* replaced = inPlace->m_pMainFrame;
    ASSERT_TRUE(replaced->IsKindOf(RUNTIME_CLASS(CLxOleCntrFrameWnd)));
    EXPECT_EQ(container, replaced->GetSafeHwnd());
    EXPECT_EQ(replaced, CWnd::FromHandlePermanent(container));
    EXPECT_TRUE(inPlace->OnCreateControlBars(replaced, nullptr));
    EXPECT_EQ(replaced, inPlace->m_pMainFrame);
    // Deleting the object lets the container's window and its own children be.
    delete replaced;
    inPlace->m_pMainFrame = nullptr;
    EXPECT_EQ(nullptr, CWnd::FromHandlePermanent(container));
    EXPECT_TRUE(::IsWindow(container));
    EXPECT_TRUE(::IsWindow(child));
    ::DestroyWindow(container);
}

TEST_F(OleFrameHostTest, ClickOnAWindowThatIsGone_IsHandledButTheReleaseIsNot)
{
    ASSERT_NE(nullptr, CreateInPlaceFrame());
    const HWND gone = ::CreateWindowExW(0, L"STATIC", L"", WS_CHILD, 0, 0, 20, 20, inPlace->GetSafeHwnd(), nullptr,
                                        ::GetModuleHandleW(nullptr), nullptr);
    ::DestroyWindow(gone);
    // A press whose window went is swallowed; the left release never reaches the click processing.
    struct Case {
        UINT message;
        BOOL handled;
    };
    const Case cases[] = {{WM_LBUTTONDOWN, TRUE}, {WM_RBUTTONDOWN, TRUE}, {WM_LBUTTONUP, FALSE}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        MSG msg = {};
        msg.hwnd = gone;
        msg.message = c.message;
        msg.lParam = MAKELPARAM(5, 5);
        EXPECT_EQ(c.handled, inPlace->PreTranslateMessage(&msg));
    }
}

TEST_F(OleFrameHostTest, AcceleratorCommandsWhileCustomising_AreNotCarriedOut)
{
    ASSERT_NE(nullptr, CreateInPlaceFrame());
    // The usage counter itself counts nothing while customising.
    struct Case {
        BOOL customizing;
        UINT counted;
        const wchar_t* log;
    };
    const Case cases[] = {{FALSE, 1, L"accel;"}, {TRUE, 0, L""}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.customizing ? "customising" : "not customising");
        FramesApp().log.clear();
        const UINT before = CCmdUsageCount::Instance.GetCount(ID_FRAMETEST_ACCEL);
        CLxToolBar::CustomizeModeActive = c.customizing;
        inPlace->SendMessage(WM_COMMAND, MAKEWPARAM(ID_FRAMETEST_ACCEL, 1), 0);
        CLxToolBar::CustomizeModeActive = FALSE;
        EXPECT_EQ(before + c.counted, CCmdUsageCount::Instance.GetCount(ID_FRAMETEST_ACCEL));
        EXPECT_EQ(c.log, FramesApp().log);
    }
}

TEST_F(OleFrameHostTest, ViewBarCommands_FollowTheBarsOwnVisibleStyleWhileTheHostIsHidden)
{
    ASSERT_NE(nullptr, CreateInPlaceFrame());
    CLxToolBar bar;
    ASSERT_TRUE(bar.CreateBar(inPlace, WS_CHILD | WS_VISIBLE | 0x2000, 0xE800));
    inPlace->AddControlBar(&bar);
    ASSERT_EQ(&bar, inPlace->FindBarById(0xE800));
    // The container hides the frame: the bar keeps its own visible style.
    host.ShowWindow(SW_HIDE);
    ASSERT_FALSE(bar.IsWindowVisible());
    struct CheckProbe : CCmdUI {
        void SetCheck(int check) override { checked = check; }
        int checked = -1;
    };
    struct Case {
        const char* name;
        UINT id;
        int checked;     // -1: the update is passed on
        BOOL handled;    // the command
        bool styleAfter; // the bar's visible style after the command
    };
    const Case cases[] = {
        {"shown bar: checked, the command hides it", 0xE800, 1, TRUE, false},
        {"hidden bar: unchecked, the command shows it", 0xE800, 0, TRUE, true},
        {"no such bar: passed on, not handled", 0xE801, -1, FALSE, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CheckProbe probe;
        probe.m_nID = c.id;
        inPlace->OnCmdMsg(c.id, static_cast<int>(CN_UPDATE_COMMAND_UI), &probe, nullptr);
        EXPECT_EQ(c.checked, probe.checked);
        EXPECT_EQ(c.checked == -1, probe.m_bContinueRouting != FALSE);
        EXPECT_EQ(c.handled, inPlace->OnCmdMsg(c.id, static_cast<int>(CN_COMMAND), nullptr, nullptr));
        EXPECT_EQ(c.styleAfter, (bar.GetStyle() & WS_VISIBLE) != 0);
    }
    inPlace->DestroyWindow();
    inPlace = nullptr;
}

TEST_F(OleFrameHostTest, HelpRequests_GoToTheFrameworksHelp)
{
    ASSERT_NE(nullptr, CreateInPlaceFrame());
    FramesApp().helpLog.clear();
    // HELP_QUIT keeps the system's help engine out of it should a request bypass the application.
    inPlace->WinHelp(7, HELP_QUIT);
    inPlace->HtmlHelp(9, HELP_QUIT);
    EXPECT_EQ(L"7/2;9/2;", FramesApp().helpLog);
}

} // namespace
