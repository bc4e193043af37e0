// Taskbar previews of an MDI child's view drawn by the library: a scroll view from its content's top-left, a rich
// edit view's visible text, and a form view left to WM_PRINT.
#include "FrameFixture.h"
#include "FormViewTestResource.h"
#include "MDIFrameTestResource.h"

#include "framework/RichEditView.h"
#include "uilib/foundation/GlobalUiData.h"
#include "uilib/frames/MDIChildWnd.h"
#include "uilib/frames/MDIFrameWnd.h"

#include <memory>
#include <vector>

namespace {

constexpr COLORREF kPreviewRed = RGB(255, 0, 0);
constexpr COLORREF kPreviewBlue = RGB(0, 0, 255);

// A picture of a bitmap, for reading its pixels.
std::unique_ptr<TestSurface> PreviewPictureOf(HBITMAP bitmap)
{
    BITMAP info = {};
    ::GetObjectW(bitmap, sizeof(info), &info);
    auto picture = std::make_unique<TestSurface>(info.bmWidth, info.bmHeight, RGB(0, 0, 0));
    HDC dc = ::CreateCompatibleDC(nullptr);
    HGDIOBJ old = ::SelectObject(dc, bitmap);
    ::BitBlt(picture->Dc().GetSafeHdc(), 0, 0, info.bmWidth, info.bmHeight, dc, 0, 0, SRCCOPY);
    ::SelectObject(dc, old);
    ::DeleteDC(dc);
    return picture;
}

// 1000 pixels of content: a red band at its top and a blue band 300 pixels down.
class CBandsScrollView : public CScrollView {
public:
    void OnInitialUpdate() override { SetScrollSizes(MM_TEXT, CSize(150, 1000)); }
    void OnDraw(CDC* pDC) override
    {
        pDC->FillSolidRect(0, 0, 60, 30, kPreviewRed);
        pDC->FillSolidRect(0, 300, 60, 30, kPreviewBlue);
    }
};

// A form view that records the WM_PRINT it is sent.
class CPrintedFormView : public CFormView {
public:
    CPrintedFormView() : CFormView(IDD_FORMTEST) {}
    int prints = 0;

protected:
    afx_msg LRESULT OnPrint(WPARAM, LPARAM)
    {
        ++prints;
        return Default();
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CPrintedFormView, CFormView)
    ON_MESSAGE(WM_PRINT, OnPrint)
END_MESSAGE_MAP()

// A control view (a static black rectangle) that records the WM_PRINT it is sent.
class CPrintedCtrlView : public CCtrlView {
public:
    CPrintedCtrlView() : CCtrlView(L"STATIC", SS_BLACKRECT) {}
    int prints = 0;

protected:
    afx_msg LRESULT OnPrint(WPARAM, LPARAM)
    {
        ++prints;
        return Default();
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CPrintedCtrlView, CCtrlView)
    ON_MESSAGE(WM_PRINT, OnPrint)
END_MESSAGE_MAP()

// A library MDI frame with one document, whose child's view a test replaces with its own.
class TaskbarPreviewTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        docTemplate = new CMultiDocTemplate(IDR_MDITEST_DOC, RUNTIME_CLASS(CFrameTestDoc),
                                            RUNTIME_CLASS(CLxMDIChildWnd), RUNTIME_CLASS(CFrameTestView));
        FramesApp().AddDocTemplate(docTemplate);
        frame = new CLxMDIFrameWnd;
        ASSERT_TRUE(frame->LoadFrame(IDR_MDITEST_FRAME));
        FramesApp().m_pMainWnd = frame;
        frame->SetWindowPos(nullptr, 40, 40, 640, 420, SWP_NOZORDER);
        frame->ShowWindow(SW_SHOW);
        ASSERT_NE(nullptr, docTemplate->OpenDocumentFile(nullptr));
        PumpThroughAppLoop();
        child = DYNAMIC_DOWNCAST(CLxMDIChildWnd, frame->MDIGetActive());
        ASSERT_NE(nullptr, child);
        proxy.m_pChild = child;
    }

    void TearDown() override
    {
        FramesApp().m_pMainWnd = nullptr;
        if (frame != nullptr && ::IsWindow(frame->GetSafeHwnd()))
            frame->SendMessage(WM_CLOSE);
        PumpThroughAppLoop();
        FramesApp().m_templateList.RemoveAll();
        delete docTemplate;
    }

    // Puts the view, 200 x 100, in the place of the child's pane; FALSE when it is not made.
    bool Replace(CView* view)
    {
        CWnd* old = child->GetDlgItem(AFX_IDW_PANE_FIRST);
        if (old != nullptr) {
            old->SetDlgCtrlID(AFX_IDW_PANE_FIRST + 5);
            old->ShowWindow(SW_HIDE);
        }
        if (!view->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 200, 100), child, AFX_IDW_PANE_FIRST,
                          nullptr))
            return false;
        view->OnInitialUpdate();
        view->UpdateWindow();
        return child->GetPreviewWindow() == view;
    }

    std::unique_ptr<TestSurface> Thumbnail()
    {
        HBITMAP bitmap = proxy.MakePreviewBitmap(200, 100, TRUE);
        EXPECT_NE(nullptr, bitmap);
        if (bitmap == nullptr)
            return std::make_unique<TestSurface>(1, 1);
        auto picture = PreviewPictureOf(bitmap);
        ::DeleteObject(bitmap);
        return picture;
    }

    CMultiDocTemplate* docTemplate = nullptr;
    CLxMDIFrameWnd* frame = nullptr;
    CLxMDIChildWnd* child = nullptr;
    CLxMDITabProxyWnd proxy;
};

} // namespace

TEST_F(TaskbarPreviewTest, AScrolledScrollViewShowsItsContentFromTheTopLeft)
{
    auto* view = new CBandsScrollView;
    ASSERT_TRUE(Replace(view));
    view->ScrollToPosition(CPoint(0, 300));
    ASSERT_EQ(CPoint(0, 300), view->GetScrollPosition());
    view->UpdateWindow();
    // What the view shows where its drawing leaves the window alone.
    CClientDC viewDC(view);
    const COLORREF shown = viewDC.GetPixel(120, 80);

    auto picture = Thumbnail();
    ASSERT_EQ(200, picture->Width());
    struct Case {
        const char* name;
        CPoint point;
        COLORREF expected;
    };
    for (const Case& c :
         {Case{"content's top-left", CPoint(10, 10), kPreviewRed}, Case{"inside its band", CPoint(55, 25), kPreviewRed},
          Case{"beside the band: what the view shows", CPoint(120, 80), shown}}) {
        EXPECT_EQ(c.expected, picture->Color(c.point.x, c.point.y)) << c.name;
    }
    EXPECT_EQ(0, picture->CountColor(CRect(0, 0, 200, 100), kPreviewBlue));
    EXPECT_EQ(255, picture->Alpha(10, 10));
}

namespace {

// Wine's rich edit answers EM_FORMATRANGE without drawing ("stub"): a stand-in procedure records each request and
// draws what the control would, the requested rectangle in black, into the request's DC.
struct FormatRangeRecord {
    BOOL render;
    bool hasRange;
    FORMATRANGE range;
    int dcType;
};
std::vector<FormatRangeRecord> g_formatRanges;
WNDPROC g_richEditProc = nullptr;

LRESULT CALLBACK RecordFormatRange(HWND window, UINT msg, WPARAM wParam, LPARAM lParam)
{
    if (msg != EM_FORMATRANGE)
        return ::CallWindowProcW(g_richEditProc, window, msg, wParam, lParam);
    FormatRangeRecord record = {static_cast<BOOL>(wParam), lParam != 0, {}, 0};
    if (lParam != 0) {
        record.range = *reinterpret_cast<const FORMATRANGE*>(lParam);
        record.dcType = static_cast<int>(::GetObjectType(record.range.hdc));
        const FORMATRANGE& r = record.range;
        const int dpiX = ::GetDeviceCaps(r.hdc, LOGPIXELSX);
        const int dpiY = ::GetDeviceCaps(r.hdc, LOGPIXELSY);
        RECT pixels = {::MulDiv(r.rc.left, dpiX, 1440), ::MulDiv(r.rc.top, dpiY, 1440),
                       ::MulDiv(r.rc.right, dpiX, 1440), ::MulDiv(r.rc.bottom, dpiY, 1440)};
        if (wParam != 0)
            ::FillRect(r.hdc, &pixels, static_cast<HBRUSH>(::GetStockObject(BLACK_BRUSH)));
    }
    g_formatRanges.push_back(record);
    return lParam != 0 ? reinterpret_cast<const FORMATRANGE*>(lParam)->chrg.cpMin : 0;
}

} // namespace

TEST_F(TaskbarPreviewTest, ARichEditViewRendersItsTextFromTheFirstVisibleLine)
{
    auto* view = new CRichEditView;
    ASSERT_TRUE(Replace(view));
    CRichEditCtrl& edit = view->GetRichEditCtrl();
    edit.SetWindowText(L"one\r\ntwo\r\nthree\r\nfour\r\nfive\r\nsix\r\nseven\r\neight\r\nnine\r\nten\r\neleven\r\ntwelv"
                       L"e\r\nthirteen\r\nfourteen\r\nfifteen\r\nsixteen");
    g_richEditProc = reinterpret_cast<WNDPROC>(
        ::SetWindowLongPtrW(edit.GetSafeHwnd(), GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(RecordFormatRange)));
    CRect format;
    edit.SendMessage(EM_GETRECT, 0, reinterpret_cast<LPARAM>(&format));
    ASSERT_FALSE(format.IsRectEmpty());

    for (int firstLine : {0, 3}) {
        // Wine scrolls EM_LINESCROLL by lines of the default font: scroll until the line is the first visible one.
        for (int i = 0; i < 20 && edit.SendMessage(EM_GETFIRSTVISIBLELINE) < firstLine; ++i)
            edit.SendMessage(EM_LINESCROLL, 0, 1);
        ASSERT_EQ(firstLine, edit.SendMessage(EM_GETFIRSTVISIBLELINE));
        const LONG firstChar = static_cast<LONG>(edit.SendMessage(EM_LINEINDEX, static_cast<WPARAM>(firstLine)));
        g_formatRanges.clear();
        auto picture = Thumbnail();

        // One rendering request into the preview's memory DC, then the control's cache freed.
        ASSERT_EQ(2u, g_formatRanges.size()) << firstLine;
        const FormatRangeRecord& render = g_formatRanges[0];
        EXPECT_TRUE(render.render) << firstLine;
        ASSERT_TRUE(render.hasRange) << firstLine;
        EXPECT_EQ(OBJ_MEMDC, render.dcType) << firstLine;
        EXPECT_EQ(render.range.hdc, render.range.hdcTarget) << firstLine;
        EXPECT_EQ(firstChar, render.range.chrg.cpMin) << firstLine;
        EXPECT_EQ(-1, render.range.chrg.cpMax) << firstLine;
        EXPECT_TRUE(::EqualRect(&render.range.rc, &render.range.rcPage)) << firstLine;
        EXPECT_FALSE(g_formatRanges[1].render) << firstLine;
        EXPECT_FALSE(g_formatRanges[1].hasRange) << firstLine;

        // What the control drew covers its formatting rectangle in the picture, and nothing beside it.
        struct Case {
            CPoint point;
            bool black;
        };
        for (const Case& c : {Case{CPoint(format.left + 2, format.top + 2), true},
                              Case{CPoint(format.right - 2, format.bottom - 2), true},
                              Case{CPoint(format.right + 3, format.top + 10), false}}) {
            EXPECT_EQ(c.black, picture->Color(c.point.x, c.point.y) == RGB(0, 0, 0))
                << "line " << firstLine << " at " << c.point.x << "," << c.point.y;
        }
    }
    ::SetWindowLongPtrW(edit.GetSafeHwnd(), GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(g_richEditProc));
}

TEST_F(TaskbarPreviewTest, AFormViewIsLeftToPrintItself)
{
    auto* view = new CPrintedFormView;
    ASSERT_TRUE(Replace(view));
    HDC dc = ::CreateCompatibleDC(nullptr);
    EXPECT_FALSE(CLxMDITabProxyWnd::DrawViewPreview(view, dc));
    ::DeleteDC(dc);
    EXPECT_EQ(0, view->prints);
    Thumbnail();
    EXPECT_EQ(1, view->prints);
}

// A control view paints itself: the library does not draw it but has it print itself, and the preview shows the
// control's own drawing.
TEST_F(TaskbarPreviewTest, AControlViewIsLeftToPrintItself)
{
    auto* view = new CPrintedCtrlView;
    ASSERT_TRUE(Replace(view));
    HDC dc = ::CreateCompatibleDC(nullptr);
    EXPECT_FALSE(CLxMDITabProxyWnd::DrawViewPreview(view, dc));
    ::DeleteDC(dc);
    EXPECT_EQ(0, view->prints);
    view->UpdateWindow();
    CClientDC viewDC(view);
    const COLORREF shown = viewDC.GetPixel(100, 50);
    ASSERT_NE(::GetSysColor(COLOR_BTNFACE), shown);
    const auto picture = Thumbnail();
    EXPECT_EQ(1, view->prints);
    EXPECT_EQ(shown, picture->Color(100, 50));
    EXPECT_EQ(200 * 100, picture->CountColor(CRect(0, 0, 200, 100), shown));
}

namespace {

const UINT g_prepareMessage = ::RegisterWindowMessageW(L"LXM_ON_PREPARE_TASKBAR_PREVIEW");

// A view that answers the preparing message as having drawn its preview, and draws nothing into it.
class CBlankPreviewView : public CView {
public:
    void OnDraw(CDC*) override {}

protected:
    afx_msg LRESULT OnPrepare(WPARAM, LPARAM) { return 1; }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CBlankPreviewView, CView)
    ON_REGISTERED_MESSAGE(g_prepareMessage, OnPrepare)
END_MESSAGE_MAP()

} // namespace

// What a view leaves undrawn in its preview shows the library's face colour, which a look may set apart from the
// system's.
TEST_F(TaskbarPreviewTest, WhatTheViewLeavesUndrawnShowsTheLibraryFaceColour)
{
    auto* view = new CBlankPreviewView;
    ASSERT_TRUE(Replace(view));
    GlobalUiData& g = g_globalUiData;
    const COLORREF face = RGB(10, 200, 30);
    ASSERT_NE(::GetSysColor(COLOR_BTNFACE), face);
    g.brBtnFace.DeleteObject();
    g.brBtnFace.CreateSolidBrush(face);
    const auto picture = Thumbnail();
    g.brBtnFace.DeleteObject();
    g.brBtnFace.CreateSolidBrush(g.btnFaceColor);
    EXPECT_EQ(face, picture->Color(100, 50));
    EXPECT_EQ(200 * 100, picture->CountColor(CRect(0, 0, 200, 100), face));
}

namespace {

// Where the desktop window manager was told to show the last live preview.
POINT g_livePreviewAt = {-1, -1};

HRESULT WINAPI RecordLivePreview(HWND, HBITMAP, POINT* at, DWORD)
{
    g_livePreviewAt = at != nullptr ? *at : POINT{-1, -1};
    return S_OK;
}

HRESULT WINAPI CompositionOff(BOOL* enabled)
{
    *enabled = FALSE;
    return S_OK;
}

} // namespace

// Without desktop composition the live preview of a child lies where its view lies in the frame's window: below
// the frame's border, caption and menu.
TEST_F(TaskbarPreviewTest, ALivePreviewWithoutCompositionLiesWhereTheViewLiesInTheFrameWindow)
{
    BoundEntryPoints& bound = g_globalUiData.boundEntryPoints;
    const auto savedPreview = bound.dwmSetIconicLivePreviewBitmap;
    const auto savedComposition = bound.dwmIsCompositionEnabled;
    bound.dwmSetIconicLivePreviewBitmap = RecordLivePreview;
    bound.dwmIsCompositionEnabled = CompositionOff;
    ASSERT_TRUE(proxy.CreateEx(0, AfxRegisterWndClass(0), L"", WS_POPUP, CRect(0, 0, 10, 10), nullptr, 0));
    ASSERT_NE(nullptr, ::GetMenu(frame->GetSafeHwnd()));
    g_livePreviewAt = {-1, -1};
    EXPECT_EQ(0, proxy.SendMessage(WM_DWMSENDICONICLIVEPREVIEWBITMAP));
    CRect view;
    child->GetPreviewWindow()->GetWindowRect(view);
    CRect window;
    frame->GetWindowRect(window);
    EXPECT_EQ(view.TopLeft() - window.TopLeft(), CSize(g_livePreviewAt.x, g_livePreviewAt.y));
    proxy.DestroyWindow();
    bound.dwmSetIconicLivePreviewBitmap = savedPreview;
    bound.dwmIsCompositionEnabled = savedComposition;
}
