// Shared fixture of the toolbar tests: a real frame with its dock manager, a known palette and clean statics.
#pragma once
#include "framework/Pch.h"
#include "framework/FrameWnd.h"
#include "tests/HostWindow.h"
#include "uilib/docking/DockManager.h"
#include "uilib/toolbars/ToolBar.h"
#include "uilib/toolbars/ToolbarButton.h"
#include "ToolbarsTestResource.h"

#include <gtest/gtest.h>
#include <vector>

// Colours of the fixtures' images (tools/make_toolbar_fixtures.py).
struct FixtureColors
{
    static constexpr COLORREF cold[4] = {RGB(200, 0, 0), RGB(0, 150, 0), RGB(0, 0, 200), RGB(150, 100, 0)};
    static constexpr COLORREF hot[4] = {RGB(255, 80, 80), RGB(80, 230, 80), RGB(80, 80, 255), RGB(240, 190, 40)};
    static constexpr COLORREF tools[2] = {RGB(0, 120, 200), RGB(200, 0, 120)};
    static constexpr COLORREF menu[3] = {RGB(0, 100, 100), RGB(100, 0, 100), RGB(60, 60, 0)};
    static constexpr COLORREF magenta = RGB(255, 0, 255);
};

// Distinct colours for what button drawing reads.
struct ToolbarPalette
{
    static constexpr COLORREF barFace = RGB(200, 190, 180);
    static constexpr COLORREF barHighlight = RGB(250, 250, 240);
    static constexpr COLORREF barShadow = RGB(120, 0, 0);
    static constexpr COLORREF barText = RGB(0, 0, 90);
    static constexpr COLORREF grayText = RGB(128, 128, 160);
    static constexpr COLORREF btnFace = RGB(180, 200, 180);
    static constexpr COLORREF btnHighlight = RGB(255, 255, 200);
    static constexpr COLORREF btnShadow = RGB(0, 100, 0);
    static constexpr COLORREF btnText = RGB(10, 10, 10);
};

// A frame window that embeds a dock manager and records the reset messages of its tool bars.
class ToolbarFrame : public CTestHostFrame {
public:
    ~ToolbarFrame() override { DestroyHost(); }
    BOOL CreateFrame();

    CLxDockManager dockManager;
    std::vector<WPARAM> resets;

protected:
    afx_msg LRESULT OnResetToolbar(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()
};

// Puts the palette above into the global colours.
void InstallToolbarPalette();

// Empties the class-wide strips, image map and sizes, so that each test starts as the process does.
void ResetToolBarStatics();

// The command ids of a bar's buttons, separators as 0.
std::vector<UINT> BarCommands(const CLxToolBar& bar);
// The text the keyboard manager shows for a key with its modifier flags.
CString ShortcutTextOf(BYTE flags, WORD key);

// A registry area under HKCU for saved bar state, removed with its contents unless kept.
class StateRegistryArea
{
public:
    // A new area named after the test and this process, or the given root written by another process.
    explicit StateRegistryArea(LPCWSTR testName, LPCWSTR root = nullptr);
    ~StateRegistryArea();
    StateRegistryArea(const StateRegistryArea&) = delete;
    StateRegistryArea& operator=(const StateRegistryArea&) = delete;
    LPCTSTR Profile() const { return m_profile; }
    const CString& Root() const { return m_root; }
    void Keep() { m_kept = TRUE; }

private:
    CString m_root;
    CString m_profile;
    BOOL m_kept = FALSE;
};

// A binary value under HKCU as the library's registry reads it; empty when it is missing.
std::vector<BYTE> ReadStateBytes(const CString& key, LPCTSTR name);
// Writes a value of any type under HKCU, creating the key.
void WriteStateBytes(const CString& key, LPCTSTR name, DWORD type, const std::vector<BYTE>& bytes);
// A bar record made by hand: two alignment values, the given objects as the button list, labels, name and width.
std::vector<BYTE> HandMadeBarRecord(CObList& list, LPCTSTR barName);

class ToolbarTest : public ::testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    ToolbarFrame frame;
};
