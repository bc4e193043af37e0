// Tab windows: saved tab state byte for byte, damaged state, the accessible object of the strip, and the
// drawing of close buttons, strip buttons and the printed client area.
#include "framework/Pch.h"
#include "framework/Archive.h"
#include "tests/TestSurface.h"
#include "tests/uilib/frames/TabTestFixture.h"
#include "uilib/foundation/GlobalUiData.h"
#include "uilib/foundation/MenuImages.h"
#include "uilib/visual/LookServices.h"
#include "uilib/visual/TabsLookAccess.h"
#include "uilib/visual/VisualManager.h"
#include "uilib/visual/VisualManager2003.h"
#include "uilib/visual/VisualManagerXP.h"

#include <gtest/gtest.h>
#include <string>

namespace {

using Bytes = std::vector<BYTE>;

void PutInt(Bytes& bytes, int value)
{
    for (int i = 0; i < 4; ++i)
        bytes.push_back(static_cast<BYTE>((static_cast<unsigned>(value) >> (8 * i)) & 0xFF));
}

// A short string as the archive writes it: 0xFF, 0xFFFE, a length byte, UTF-16LE.
void PutString(Bytes& bytes, const std::wstring& text)
{
    bytes.insert(bytes.end(), {0xFF, 0xFE, 0xFF, static_cast<BYTE>(text.size())});
    for (wchar_t ch : text) {
        bytes.push_back(static_cast<BYTE>(ch & 0xFF));
        bytes.push_back(static_cast<BYTE>(ch >> 8));
    }
}

Bytes Store(CLxBaseTabWnd& tabs)
{
    CMemFile file;
    {
        CArchive ar(&file, CArchive::store);
        tabs.Serialize(ar);
        ar.Close();
    }
    const ULONGLONG length = file.GetLength();
    BYTE* data = file.Detach();
    Bytes bytes(data, data + length);
    free(data);
    return bytes;
}

// Loads the bytes; TRUE when no archive exception came out.
BOOL Load(CLxBaseTabWnd& tabs, Bytes bytes)
{
    CMemFile file(bytes.data(), static_cast<UINT>(bytes.size()));
    CArchive ar(&file, CArchive::load);
    try {
        tabs.Serialize(ar);
    } catch (CArchiveException* e) {
        e->Delete();
        ar.Abort();
        return FALSE;
    }
    ar.Close();
    return TRUE;
}

} // namespace

class TabSavedStateTest : public TabFixture {
protected:
    // Three pages with ids 301, 302, 303; the second hidden, the third active with colours.
    void MakeSaved()
    {
        MakeTabs(3, 1, 0);
        AddPage(L"One", 301);
        AddPage(L"Two", 302);
        AddPage(L"Three", 303);
        tabs->SetTabTextColor(2, RGB(1, 2, 3));
        tabs->SetTabBkColor(2, RGB(200, 100, 50));
        ASSERT_TRUE(tabs->SetActiveTab(2));
        tabs->ShowTab(1, FALSE);
    }
};

TEST_F(TabSavedStateTest, StoredBytesFollowTheLayout)
{
    MakeSaved();
    Bytes expected;
    PutInt(expected, 3);
    const struct {
        const wchar_t* label;
        int visible, id, detachable, text, back;
    } records[] = {{L"One", 1, 301, 0, -1, -1},
                   {L"Two", 0, 302, 0, -1, -1},
                   {L"Three", 1, 303, 0, static_cast<int>(RGB(1, 2, 3)), static_cast<int>(RGB(200, 100, 50))}};
    for (const auto& r : records) {
        PutString(expected, r.label);
        for (int value : {r.visible, r.id, r.detachable, r.text, r.back})
            PutInt(expected, value);
    }
    PutInt(expected, 2); // active tab
    PutInt(expected, 1); // location
    EXPECT_EQ(expected, Store(*tabs));
}

TEST_F(TabSavedStateTest, LoadedTabsComeBackInOrderWithTheirStateAndActiveTab)
{
    MakeSaved();
    const Bytes saved = Store(*tabs);
    tabs->DestroyWindow();
    pages.clear();
    // The same panes, added in another order with other labels.
    MakeTabs(3, 1, 0);
    AddPage(L"c", 303);
    AddPage(L"a", 301);
    AddPage(L"b", 302);
    ASSERT_TRUE(Load(*tabs, saved));
    ASSERT_EQ(3u, tabs->restoredTabs.size());
    EXPECT_EQ(2, tabs->defaultActiveTab);
    EXPECT_EQ(1, tabs->restoredLocation);
    tabs->RestoreTabsState(TRUE);
    const wchar_t* labels[] = {L"One", L"Two", L"Three"};
    for (int i = 0; i < 3; ++i) {
        CString label;
        tabs->GetTabLabel(i, label);
        EXPECT_TRUE(label == labels[i]) << i;
        EXPECT_EQ(300 + i + 1, tabs->GetTabWnd(i)->GetDlgCtrlID());
    }
    EXPECT_FALSE(tabs->IsTabVisible(1));
    EXPECT_EQ(2, tabs->GetActiveTab());
    EXPECT_EQ(RGB(200, 100, 50), tabs->GetTabBkColor(2));
    EXPECT_EQ(RGB(1, 2, 3), tabs->GetTabTextColor(2));
    // Stored again, the bytes are the same.
    EXPECT_EQ(saved, Store(*tabs));
}

TEST_F(TabSavedStateTest, DamagedStateIsRefusedAndChangesNothing)
{
    MakeSaved();
    const Bytes saved = Store(*tabs);
    Bytes negative;
    PutInt(negative, -5);
    const std::vector<Bytes> damaged = {
        Bytes(saved.begin(), saved.begin() + 2),        // cut inside the count
        Bytes(saved.begin(), saved.begin() + 20),       // cut inside the first record
        Bytes(saved.begin(), saved.end() - 3),          // cut inside the location
        negative,                                       // impossible count
    };
    for (size_t i = 0; i < damaged.size(); ++i) {
        SCOPED_TRACE(i);
        tabs->restoredTabs.assign(1, CLxRestoredTabInfo());
        EXPECT_FALSE(Load(*tabs, damaged[i]));
        EXPECT_TRUE(tabs->restoredTabs.empty());
        tabs->RestoreTabsState(TRUE);
        EXPECT_EQ(3, tabs->GetTabCount());
        EXPECT_EQ(2, tabs->GetActiveTab());
        EXPECT_FALSE(tabs->IsTabVisible(1));
    }
}

// ---- Accessibility ----

class TabAccessibilityTest : public TabFixture {
protected:
    IAccessible* Acc() { return tabs->GetAccessible(); }
    static VARIANT Child(long id)
    {
        VARIANT v;
        v.vt = VT_I4;
        v.lVal = id;
        return v;
    }
};

TEST_F(TabAccessibilityTest, ChildrenAreTheVisibleTabsAndTheActivePage)
{
    MakeTabs(3, 1, 3);
    tabs->ShowTab(2, FALSE);
    ASSERT_TRUE(tabs->SetActiveTab(1));
    long count = 0;
    ASSERT_EQ(S_OK, Acc()->get_accChildCount(&count));
    EXPECT_EQ(3, count);
    VARIANT role;
    ASSERT_EQ(S_OK, Acc()->get_accRole(Child(0), &role));
    EXPECT_EQ(ROLE_SYSTEM_PAGETABLIST, role.lVal);
    ASSERT_EQ(S_OK, Acc()->get_accRole(Child(2), &role));
    EXPECT_EQ(ROLE_SYSTEM_PAGETAB, role.lVal);
    ASSERT_EQ(S_OK, Acc()->get_accRole(Child(3), &role));
    EXPECT_EQ(ROLE_SYSTEM_PANE, role.lVal);
    VARIANT state;
    ASSERT_EQ(S_OK, Acc()->get_accState(Child(2), &state));
    EXPECT_EQ(STATE_SYSTEM_SELECTED, state.lVal);
    ASSERT_EQ(S_OK, Acc()->get_accState(Child(1), &state));
    EXPECT_EQ(0, state.lVal);
    BSTR name = nullptr;
    ASSERT_EQ(S_OK, Acc()->get_accName(Child(2), &name));
    EXPECT_STREQ(L"Page 1", name);
    ::SysFreeString(name);
    BSTR action = nullptr;
    ASSERT_EQ(S_OK, Acc()->get_accDefaultAction(Child(1), &action));
    EXPECT_STREQ(L"Switch", action);
    ::SysFreeString(action);
    BSTR value = nullptr;
    ASSERT_EQ(S_OK, Acc()->get_accValue(Child(0), &value));
    EXPECT_STREQ(L"Page 1", value);
    ::SysFreeString(value);
    EXPECT_EQ(S_FALSE, Acc()->get_accValue(Child(1), &value));
    // The tab's location is its rectangle on the screen.
    long left = 0, top = 0, width = 0, height = 0;
    ASSERT_EQ(S_OK, Acc()->accLocation(&left, &top, &width, &height, Child(1)));
    CRect tab;
    tabs->GetTabRect(0, tab);
    tabs->ClientToScreen(&tab);
    EXPECT_EQ(CRect(left, top, left + width, top + height), tab);
    VARIANT bad;
    bad.vt = VT_BSTR;
    bad.bstrVal = nullptr;
    EXPECT_EQ(E_INVALIDARG, Acc()->get_accRole(bad, &role));
    EXPECT_EQ(E_INVALIDARG, Acc()->get_accChildCount(nullptr));
    IDispatch* dispatch = nullptr;
    EXPECT_EQ(E_INVALIDARG, Acc()->get_accChild(bad, &dispatch));
    EXPECT_EQ(nullptr, dispatch);
    EXPECT_EQ(S_FALSE, Acc()->get_accChild(Child(1), &dispatch));
}

TEST_F(TabAccessibilityTest, NavigationHitTestingAndDefaultAction)
{
    MakeTabs(3, 1, 2);
    VARIANT end;
    ASSERT_EQ(S_OK, Acc()->accNavigate(NAVDIR_LASTCHILD, Child(0), &end));
    EXPECT_EQ(VT_I4, end.vt);
    EXPECT_EQ(2, end.lVal);
    ASSERT_EQ(S_OK, Acc()->accNavigate(NAVDIR_FIRSTCHILD, Child(0), &end));
    EXPECT_EQ(1, end.lVal);
    EXPECT_EQ(S_FALSE, Acc()->accNavigate(NAVDIR_NEXT, Child(2), &end));
    EXPECT_EQ(VT_EMPTY, end.vt);
    EXPECT_EQ(S_FALSE, Acc()->accNavigate(NAVDIR_PREVIOUS, Child(1), &end));
    ASSERT_EQ(S_OK, Acc()->accNavigate(NAVDIR_RIGHT, Child(1), &end));
    EXPECT_EQ(2, end.lVal);
    EXPECT_EQ(S_FALSE, Acc()->accNavigate(NAVDIR_UP, Child(1), &end));

    // The empty part of the strip is the window itself; a tab is its child.
    CRect area = tabs->GetTabsAreaRect();
    CPoint empty(area.right - 3, area.CenterPoint().y);
    tabs->ClientToScreen(&empty);
    VARIANT hit;
    ASSERT_EQ(S_OK, Acc()->accHitTest(empty.x, empty.y, &hit));
    EXPECT_EQ(VT_I4, hit.vt);
    EXPECT_EQ(CHILDID_SELF, hit.lVal);
    CPoint second = TabCenter(1);
    tabs->ClientToScreen(&second);
    ASSERT_EQ(S_OK, Acc()->accHitTest(second.x, second.y, &hit));
    EXPECT_EQ(2, hit.lVal);

    log.messages.clear();
    EXPECT_EQ(S_OK, Acc()->accDoDefaultAction(Child(2)));
    EXPECT_EQ(1, tabs->GetActiveTab());
    EXPECT_FALSE(log.Names(L"owner").empty());
}

// ---- Drawing ----

class TabDrawingTest : public TabFixture {};

// The close button draws the close glyph inside its own rectangle of the active tab, nowhere else.
TEST_F(TabDrawingTest, CloseButtonInTheActiveTabDrawsTheCloseGlyph)
{
    MakeTabs(3, 1, 3);
    tabs->SetCloseButtonMode(1);
    CRect close;
    ASSERT_TRUE(tabs->GetTabGeometry(0, close));
    ASSERT_FALSE(close.IsRectEmpty());
    TestSurface probe(20, 20);
    EXPECT_TRUE(MenuGlyphImages::DrawCentered(&probe.Dc(), GlyphClose, CRect(0, 0, 20, 20)));
    probe.SavePng("tabs_probe");
    TestSurface with(380, 220);
    tabs->DrawTabs(&with.Dc());
    with.SavePng("tabs_close_button");
    tabs->SetCloseButtonMode(0);
    TestSurface without(380, 220);
    tabs->DrawTabs(&without.Dc());
    // The glyph: dark pixels inside the close rectangle, absent without the button.
    const COLORREF face = with.Color(close.left, close.top);
    const int glyph = with.CountOtherThan(close, face);
    EXPECT_GT(glyph, 4);
    int glyphWithout = 0;
    for (int y = close.top; y < close.bottom; ++y) {
        for (int x = close.left; x < close.right; ++x) {
            if (without.Color(x, y) == RGB(0, 0, 0))
                ++glyphWithout;
        }
    }
    int dark = 0;
    for (int y = close.top; y < close.bottom; ++y) {
        for (int x = close.left; x < close.right; ++x) {
            if (with.Color(x, y) == RGB(0, 0, 0))
                ++dark;
        }
    }
    EXPECT_GT(dark, glyphWithout);
}

namespace {

// A look that notes the tabs it draws, the frame around the pages and the resize edge's brush and pen, and gives
// tab windows a shadow colour and a face brush of its own.
class CTabDrawingNotes : public CLxVisualManager {
    DECLARE_DYNCREATE(CTabDrawingNotes)
public:
    static constexpr COLORREF kShadow = RGB(10, 20, 30);
    static constexpr COLORREF kFace = RGB(40, 50, 60);
    void GetTabColors(CLxTabWnd* tabWnd, COLORREF& dark, COLORREF& text, COLORREF& highlight, COLORREF& face,
                      COLORREF& darkShadow, COLORREF& light, CBrush*& faceBrush, CBrush*& blackBrush) override
    {
        CLxVisualManager::GetTabColors(tabWnd, dark, text, highlight, face, darkShadow, light, faceBrush, blackBrush);
        static CBrush ownFace(kFace);
        dark = kShadow;
        faceBrush = &ownFace;
    }
    void DrawTab(CDC* pDC, CRect rect, int tab, BOOL active, CLxBaseTabWnd* tabWnd) override
    {
        drawn.push_back(tab);
        pDC->GetClipBox(&clip);
        CLxVisualManager::DrawTab(pDC, rect, tab, active, tabWnd);
    }
    void DrawTabWndBorder(CDC* pDC, CLxTabWnd* tabWnd, CRect rect, COLORREF frameColor, CPen* pen) override
    {
        borders.push_back(rect);
        CLxVisualManager::DrawTabWndBorder(pDC, tabWnd, rect, frameColor, pen);
    }
    void DrawTabAreaLine(CDC* pDC, CLxBaseTabWnd* tabWnd, BOOL vertical, CRect rect, CBrush* brush, CPen* pen) override
    {
        LOGBRUSH fill = {};
        brush->GetLogBrush(&fill);
        LOGPEN line = {};
        pen->GetLogPen(&line);
        edgeColors = {fill.lbColor, line.lopnColor};
        CLxVisualManager::DrawTabAreaLine(pDC, tabWnd, vertical, rect, brush, pen);
    }
    void DrawTabAreaIndicator(CDC* pDC, CLxBaseTabWnd* tabWnd, CRect rect) override
    {
        indicator = rect;
        CLxVisualManager::DrawTabAreaIndicator(pDC, tabWnd, rect);
    }
    static std::vector<int> drawn;
    static std::vector<CRect> borders;
    static std::pair<COLORREF, COLORREF> edgeColors;
    static CRect indicator;
    static CRect clip; // the clip box the last tab was drawn in
};
IMPLEMENT_DYNCREATE(CTabDrawingNotes, CLxVisualManager)
std::vector<int> CTabDrawingNotes::drawn;
std::vector<CRect> CTabDrawingNotes::borders;
std::pair<COLORREF, COLORREF> CTabDrawingNotes::edgeColors;
CRect CTabDrawingNotes::indicator;
CRect CTabDrawingNotes::clip;

// A tab window that answers a border of its own, wider than the stored one.
class CWideBorderTabWnd : public CLxTabWnd {
public:
    int GetTabBorderSize() const override { return 6; }
};

} // namespace

// The tabs are drawn from the last one shown to the first and the active one last; the frame of the pages starts at
// the tabs area and is left out while the strip is hidden; the resize edge takes the tab window's own colours.
TEST_F(TabDrawingTest, TabsFrameAndResizeEdgeAreDrawnInTheirOrderAndColours)
{
    CLxVisualManager::SetDefaultManager(RUNTIME_CLASS(CTabDrawingNotes));
    MakeTabs(3, 1, 8, 220);
    tabs->isMDITabs = TRUE;
    tabs->SetTabsMenuMode(TRUE);
    tabs->MoveTabTo(5, 0);
    ASSERT_EQ(8u, tabs->tabOrder.size());
    std::vector<int> expected;
    for (auto it = tabs->tabOrder.rbegin(); it != tabs->tabOrder.rend(); ++it) {
        if (*it != tabs->GetActiveTab() && !tabs->tabs[*it]->rect.IsRectEmpty())
            expected.push_back(*it);
    }
    ASSERT_GE(expected.size(), 2u);
    expected.push_back(tabs->GetActiveTab());
    tabs->SetResizeEdge(1);
    CTabDrawingNotes::drawn.clear();
    CTabDrawingNotes::borders.clear();
    TestSurface surface(220, 220);
    tabs->DrawTabs(&surface.Dc());
    EXPECT_EQ(expected, CTabDrawingNotes::drawn);
    ASSERT_EQ(1u, CTabDrawingNotes::borders.size());
    EXPECT_EQ(tabs->GetTabsAreaRect().bottom, CTabDrawingNotes::borders[0].top);
    EXPECT_EQ(CTabDrawingNotes::kFace, CTabDrawingNotes::edgeColors.first);
    EXPECT_EQ(CTabDrawingNotes::kShadow, CTabDrawingNotes::edgeColors.second);
    tabs->DestroyWindow();

    pages.clear();
    MakeTabs(3, 1, 1);
    tabs->HideSingleTab(TRUE);
    ASSERT_EQ(0, tabs->GetTabsHeight());
    CTabDrawingNotes::borders.clear();
    TestSurface hidden(380, 220);
    tabs->DrawTabs(&hidden.Dc());
    EXPECT_TRUE(CTabDrawingNotes::borders.empty());
    CLxVisualManager::SetDefaultManager(nullptr);
}

// The style 10 underline of an active tab without icon or close button is as wide as its label in the font the
// tab is drawn in (bold here).
TEST_F(TabDrawingTest, Style10UnderlineIsAsWideAsTheLabelInItsOwnFont)
{
    CLxVisualManager::SetDefaultManager(RUNTIME_CLASS(CTabDrawingNotes));
    MakeTabs(10, 1, 3);
    tabs->SetBoldActiveTab(TRUE);
    CTabDrawingNotes::indicator.SetRectEmpty();
    TestSurface surface(380, 220);
    tabs->DrawTabs(&surface.Dc());
    CString label;
    ASSERT_TRUE(tabs->GetTabLabel(tabs->GetActiveTab(), label));
    CClientDC dc(tabs.get());
    HGDIOBJ old = dc.SelectObject(g_globalUiData.boldFont);
    const int width = dc.GetTextExtent(label).cx;
    dc.SelectObject(old);
    EXPECT_EQ(width, CTabDrawingNotes::indicator.Width());
    CLxVisualManager::SetDefaultManager(nullptr);
}

// The tabs may reach past the tabs area by the border the window answers, above and below.
TEST_F(TabDrawingTest, TabsAreClippedToTheAreaWidenedByTheWindowsBorder)
{
    CLxVisualManager::SetDefaultManager(RUNTIME_CLASS(CTabDrawingNotes));
    tabs = std::make_unique<CWideBorderTabWnd>();
    ASSERT_TRUE(tabs->Create(3, CRect(0, 0, 380, 220), owner.get(), 100, 0));
    AddPage(L"One");
    AddPage(L"Two");
    ASSERT_EQ(2, tabs->borderSize);
    CTabDrawingNotes::clip.SetRectEmpty();
    TestSurface surface(380, 240);
    tabs->DrawTabs(&surface.Dc());
    const CRect area = tabs->GetTabsAreaRect();
    EXPECT_EQ(area.top - 6, CTabDrawingNotes::clip.top);
    EXPECT_EQ(area.bottom + 6, CTabDrawingNotes::clip.bottom);
    CLxVisualManager::SetDefaultManager(nullptr);
}

// The one-note tabs (styles 4 and 5) are outlined with the shadow pen in the looks that draw them as the base does,
// at the top and at the bottom; the text pen is the flat tabs' only.
TEST_F(TabDrawingTest, OneNoteTabsAreOutlinedInTheShadowColour)
{
    LxRegisterTabWndLook();
    const int savedDepth = g_globalUiData.bitsPerPixel;
    struct Look {
        const char* name;
        CRuntimeClass* look;
        int depth;
    } looks[] = {
        {"base", nullptr, 32},
        {"XP", RUNTIME_CLASS(CLxVisualManagerXP), 32},
        {"2003 in 256 colours", RUNTIME_CLASS(CLxVisualManager2003), 8},
    };
    for (const Look& look : looks) {
        CLxVisualManager::SetDefaultManager(look.look);
        CLxVisualManager::GetInstance()->RefreshColors();
        // Set after the colours are read again, which measures the screen.
        g_globalUiData.bitsPerPixel = look.depth;
        ASSERT_EQ(look.depth > 8, CLxVisualManager::IsRichColor() != FALSE);
        const COLORREF shadow = g_globalUiData.barShadowColor;
        ASSERT_NE(shadow, g_globalUiData.barTextColor);
        for (const int style : {4, 5}) {
            for (const int location : {1, 0}) {
                SCOPED_TRACE(std::string(look.name) + ", style " + std::to_string(style) +
                             (location == 1 ? ", top" : ", bottom"));
                pages.clear();
                MakeTabs(style, location, 3);
                CRect tab;
                ASSERT_TRUE(tabs->GetTabRect(0, tab));
                TestSurface surface(380, 220, RGB(0, 255, 0));
                tabs->DrawTabs(&surface.Dc());
                // The outline's straight run along the tab's outer edge, between its slope and its corner.
                const int x = (tab.left + tab.Height() + 4 + tab.right - 2) / 2;
                const int y = location == 1 ? tab.top : tab.bottom - 1;
                EXPECT_EQ(shadow, surface.Color(x, y));
                tabs->DestroyWindow();
            }
        }
    }
    g_globalUiData.bitsPerPixel = savedDepth;
    CLxVisualManager::SetDefaultManager(nullptr);
}

// The printed client area shows the strip buttons with their glyphs, and WM_PRINTCLIENT paints what
// DrawTabs paints outside the pages.
TEST_F(TabDrawingTest, PrintedStripShowsTheScrollButtonGlyphs)
{
    MakeTabs(3, 1, 8, 200);
    CLxTabButton& right = tabs->ScrollRightButton();
    ASSERT_TRUE(right.IsWindowVisible());
    TestSurface printed(200, 220);
    tabs->SendMessage(WM_PRINTCLIENT, reinterpret_cast<WPARAM>(printed.Dc().GetSafeHdc()), PRF_CLIENT);
    // Each strip button printed on its own and put at its place.
    for (HWND button : tabs->GetButtons()) {
        if (!::IsWindowVisible(button))
            continue;
        CRect at;
        ::GetWindowRect(button, &at);
        tabs->ScreenToClient(&at);
        TestSurface one(at.Width(), at.Height());
        ::SendMessageW(button, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(one.Dc().GetSafeHdc()), PRF_CLIENT);
        printed.Dc().BitBlt(at.left, at.top, at.Width(), at.Height(), &one.Dc(), 0, 0, SRCCOPY);
    }
    printed.SavePng("tabs_strip_buttons");
    CRect place;
    right.GetWindowRect(&place);
    tabs->ScreenToClient(&place);
    // The right arrow is dark on the button face; the disabled left arrow is drawn greyed.
    int dark = 0;
    for (int y = place.top; y < place.bottom; ++y) {
        for (int x = place.left; x < place.right; ++x) {
            const COLORREF c = printed.Color(x, y);
            if (GetRValue(c) < 90 && GetGValue(c) < 90 && GetBValue(c) < 90)
                ++dark;
        }
    }
    EXPECT_GT(dark, 3);
    // The tab window's own part matches DrawTabs outside the pages.
    TestSurface drawn(200, 220, RGB(1, 2, 3));
    tabs->DrawTabs(&drawn.Dc());
    TestSurface client(200, 220, RGB(1, 2, 3));
    tabs->SendMessage(WM_PRINTCLIENT, reinterpret_cast<WPARAM>(client.Dc().GetSafeHdc()), PRF_CLIENT);
    const CRect strip = tabs->GetTabsAreaRect();
    int differ = 0;
    for (int y = strip.top; y < strip.bottom; ++y) {
        for (int x = strip.left; x < strip.right; ++x) {
            if (drawn.Color(x, y) != client.Color(x, y))
                ++differ;
        }
    }
    EXPECT_EQ(0, differ);
    // The pages are left for the pages to paint.
    const CPoint inPages = tabs->GetPagesRect().CenterPoint();
    EXPECT_EQ(RGB(1, 2, 3), client.Color(inPages.x, inPages.y));
}

// Selected tabs (multiple selection) draw like the active tab.
TEST_F(TabDrawingTest, SelectedTabsDrawLikeTheActiveOne)
{
    MakeTabs(3, 1, 3);
    tabs->EnableMultipleSelection(TRUE);
    BYTE keys[256] = {};
    ::GetKeyboardState(keys);
    keys[VK_CONTROL] = 0x80;
    ::SetKeyboardState(keys);
    MouseAt(WM_LBUTTONDOWN, TabCenter(2), MK_LBUTTON | MK_CONTROL);
    MouseAt(WM_LBUTTONUP, TabCenter(2), MK_CONTROL);
    keys[VK_CONTROL] = 0;
    ::SetKeyboardState(keys);
    EXPECT_EQ(2, tabs->GetActiveTab());
    EXPECT_TRUE(tabs->IsTabSelected(0));
    EXPECT_TRUE(tabs->IsTabSelected(2));
    EXPECT_FALSE(tabs->IsTabSelected(1));
    std::vector<int> selected;
    EXPECT_EQ(2, tabs->GetSelectedTabs(selected));
    EXPECT_EQ((std::vector<int>{0, 2}), selected);
    EXPECT_EQ((std::vector<std::wstring>{L"changing", L"changed", L"selection"}), log.Names(L"owner"));

    const COLORREF activeText = RGB(0, 0, 160);
    tabs->SetActiveTabTextColor(activeText);
    TestSurface surface(380, 220);
    tabs->DrawTabs(&surface.Dc());
    surface.SavePng("tabs_selected");
    // The selected tab is drawn as an active one: it changes when the selection is cleared, its
    // unselected neighbour does not.
    tabs->ClearTabSelection();
    TestSurface cleared(380, 220);
    tabs->DrawTabs(&cleared.Dc());
    CRect first;
    CRect second;
    tabs->GetTabRect(0, first);
    tabs->GetTabRect(1, second);
    auto differing = [&](const CRect& rect) {
        int count = 0;
        for (int y = rect.top; y < rect.bottom; ++y) {
            for (int x = rect.left; x < rect.right; ++x) {
                if (surface.Color(x, y) != cleared.Color(x, y))
                    ++count;
            }
        }
        return count;
    };
    EXPECT_GT(differing(first), 0);
    CRect inner = second;
    inner.DeflateRect(3, 3);
    EXPECT_EQ(0, differing(inner));
    // The label of a selected tab takes the active tab's text colour.
    EXPECT_GT(surface.CountColor(first, activeText), 0);
    EXPECT_EQ(0, cleared.CountColor(first, activeText));
    EXPECT_EQ(0, surface.CountColor(second, activeText));
}

// Style 10: a click makes the underline slide from the old tab to the new one; while it slides it is drawn
// at the animated place, and it returns to the active tab when the slide ends.
TEST_F(TabDrawingTest, IndicatorSlidesAfterAClickOnly)
{
    MakeTabs(10, 1, 3);
    CRect first;
    CRect third;
    tabs->GetTabRect(0, first);
    tabs->GetTabRect(2, third);
    const int y = first.bottom + 1;
    auto underlined = [&](const CRect& tab) {
        TestSurface surface(380, 220);
        tabs->DrawTabs(&surface.Dc());
        return surface.Color(tab.CenterPoint().x, y) == g_globalUiData.highlightColor;
    };
    // Keys switch without sliding.
    ASSERT_TRUE(tabs->SetActiveTab(1));
    EXPECT_FALSE(tabs->IsRunning());
    ASSERT_TRUE(tabs->SetActiveTab(0));
    MouseAt(WM_LBUTTONDOWN, TabCenter(2), MK_LBUTTON);
    MouseAt(WM_LBUTTONUP, TabCenter(2));
    ASSERT_EQ(2, tabs->GetActiveTab());
    EXPECT_TRUE(tabs->IsRunning());
    tabs->StopAnimation(FALSE);
    // While it slides it is drawn at the animated place, not under the active tab.
    tabs->OnAnimationValueChanged(first.left, first.left);
    EXPECT_TRUE(underlined(first));
    EXPECT_FALSE(underlined(third));
    tabs->OnAnimationFinished();
    EXPECT_FALSE(underlined(first));
    EXPECT_TRUE(underlined(third));
}

TEST_F(TabSavedStateTest, NewTabPseudoTabIsStoredWithoutAPaneAndSkippedOnRestore)
{
    MakeSaved();
    tabs->EnableNewTabButton(TRUE);
    const Bytes saved = Store(*tabs);
    ASSERT_TRUE(Load(*tabs, saved));
    ASSERT_EQ(4u, tabs->restoredTabs.size());
    EXPECT_EQ(-1, tabs->restoredTabs[3].barId);
    tabs->RestoreTabsState(TRUE);
    EXPECT_EQ(4, tabs->GetTabCount());
    EXPECT_TRUE(tabs->IsNewTabPseudoTab(3));
    EXPECT_EQ(2, tabs->GetActiveTab());
}

// The looks' "first tab in display order" is the window's own answer, which follows its order of tabs.
TEST_F(TabDrawingTest, TheFirstTabInDisplayOrderIsTheWindowsFirstInItsOrder)
{
    MakeTabs(4, 1, 4);
    tabs->tabOrder = {2, 0, 1, 3};
    const int first = tabs->GetFirstTabInOrder();
    ASSERT_EQ(2, first);
    int firstVisible = -1;
    tabs->GetFirstVisibleTab(firstVisible);
    ASSERT_NE(first, firstVisible);
    for (int index = 0; index < 4; ++index) {
        LxTabLook look;
        ASSERT_TRUE(LxTabWndLookServices().ReadTab(tabs.get(), index, look)) << index;
        EXPECT_EQ(index == first, look.firstInDisplayOrder != FALSE) << index;
    }
}
