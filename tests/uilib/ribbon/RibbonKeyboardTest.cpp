// Saved shortcuts loaded into a frame with a ribbon bar: the commands whose elements the ribbon's current mode hides
// lose their shortcut's command; a frame without a ribbon takes the saved table as it stands.
#include "RibbonBarFixture.h"

#include "uilib/ribbon/RibbonPanel.h"
#include "uilib/toolbars/KeyboardManager.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// An application object with a registry key of its own, removed when the test ends.
class RibbonKeyboardApp : public CWinApp {
public:
    RibbonKeyboardApp() : CWinApp(L"Tovrane")
    {
        m_key.Format(L"LxRibbonKeyboardTest-%lu", ::GetCurrentProcessId());
        SetRegistryKey(m_key);
    }
    ~RibbonKeyboardApp() override { ::RegDeleteTreeW(HKEY_CURRENT_USER, CString(L"SOFTWARE\\") + m_key); }

private:
    CString m_key;
};

// A command no ribbon element carries.
constexpr UINT kNoElementCmd = 0x9400;

std::vector<UINT> CommandsOf(HACCEL table)
{
    std::vector<ACCEL> entries(static_cast<size_t>(::CopyAcceleratorTableW(table, nullptr, 0)));
    ::CopyAcceleratorTableW(table, entries.data(), static_cast<int>(entries.size()));
    std::vector<UINT> commands;
    for (const ACCEL& entry : entries)
        commands.push_back(entry.cmd);
    return commands;
}

void SetMask(CLxRibbonBar& bar, UINT command, DWORD mask)
{
    CLxRibbonElementArray elements;
    bar.GetElementsByID(command, elements);
    ASSERT_EQ(1, elements.GetSize()) << command;
    elements[0]->SetVisibilityMask(mask);
}

class RibbonKeyboardTest : public RibbonBarTest {
protected:
    void SetUp() override
    {
        RibbonBarTest::SetUp();
        if (HasFatalFailure())
            return;
        app.m_pMainWnd = frame;
        // Paste shows in mode 1, Cut in mode 2, Ruler in both, Bold in all; Zoom has a second button on the
        // Picture page that shows in mode 1 only.
        SetMask(Bar(), kPasteCmd, 0x1);
        SetMask(Bar(), kCutCmd, 0x2);
        SetMask(Bar(), kRulerCmd, 0x3);
        auto* zoomCopy = new CLxRibbonButton(kZoomCmd, L"Zoom");
        zoomCopy->SetVisibilityMask(0x1);
        picture->GetPanel(0)->Add(zoomCopy);
        ASSERT_TRUE(manager.UpdateAcceleratorTable(saved, kSavedCount, frame));
        ASSERT_TRUE(manager.SaveState(nullptr, frame));
    }
    void TearDown() override
    {
        if (frame != nullptr)
            CLxKeyboardManager::SetAccelTable(nullptr, frame);
        app.m_pMainWnd = nullptr;
        RibbonBarTest::TearDown();
    }

    static constexpr int kSavedCount = 6;
    ACCEL saved[kSavedCount] = {
        {FVIRTKEY | FCONTROL, 'V', static_cast<WORD>(kPasteCmd)},
        {FVIRTKEY | FCONTROL, 'X', static_cast<WORD>(kCutCmd)},
        {FVIRTKEY | FCONTROL, 'B', static_cast<WORD>(kBoldCmd)},
        {FVIRTKEY | FALT, 'R', static_cast<WORD>(kRulerCmd)},
        {FVIRTKEY, VK_F7, static_cast<WORD>(kZoomCmd)},
        {FVIRTKEY, VK_F8, static_cast<WORD>(kNoElementCmd)},
    };
    RibbonKeyboardApp app;
    CLxKeyboardManager manager;
};

} // namespace

TEST_F(RibbonKeyboardTest, TheRibbonsModeDropsTheCommandsItHides)
{
    struct Case {
        DWORD mode;
        std::vector<UINT> kept;
    };
    const Case cases[] = {
        {0xFFFFFFFF, {kPasteCmd, kCutCmd, kBoldCmd, kRulerCmd, kZoomCmd, kNoElementCmd}},
        {0x1, {kPasteCmd, 0, kBoldCmd, kRulerCmd, kZoomCmd, kNoElementCmd}},
        {0x2, {0, kCutCmd, kBoldCmd, kRulerCmd, 0, kNoElementCmd}},
        {0x4, {0, 0, kBoldCmd, 0, 0, kNoElementCmd}},
        {0x0, {0, 0, 0, 0, 0, kNoElementCmd}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "mode " << c.mode);
        Bar().currentModeMask = c.mode;
        ASSERT_TRUE(manager.LoadState(nullptr, frame));
        ASSERT_NE(nullptr, frame->m_hAccelTable);
        EXPECT_EQ(c.kept, CommandsOf(frame->m_hAccelTable));
        // A dropped command keeps its key: the shortcut stays taken.
        std::vector<ACCEL> entries(kSavedCount);
        ASSERT_EQ(kSavedCount, ::CopyAcceleratorTableW(frame->m_hAccelTable, entries.data(), kSavedCount));
        for (int i = 0; i < kSavedCount; ++i) {
            EXPECT_EQ(saved[i].key, entries[i].key) << i;
            EXPECT_EQ(saved[i].fVirt, entries[i].fVirt) << i;
        }
    }
}

TEST_F(RibbonKeyboardTest, AFrameWithoutARibbonTakesTheSavedTableAsItStands)
{
    Bar().currentModeMask = 0x4;
    CLxFrameWnd* plain = new CLxFrameWnd;
    ASSERT_TRUE(plain->Create(nullptr, L"Plain", WS_OVERLAPPEDWINDOW, CRect(40, 40, 440, 240)));
    ACCEL placeholder = {FVIRTKEY, VK_F2, static_cast<WORD>(kBoldCmd)};
    ASSERT_TRUE(manager.UpdateAcceleratorTable(&placeholder, 1, plain));
    ASSERT_TRUE(manager.LoadState(nullptr, plain));
    EXPECT_EQ(std::vector<UINT>({kPasteCmd, kCutCmd, kBoldCmd, kRulerCmd, kZoomCmd, kNoElementCmd}),
              CommandsOf(plain->m_hAccelTable));
    CLxKeyboardManager::SetAccelTable(nullptr, plain);
    plain->DestroyWindow(); // the frame deletes itself
    // Without a frame the main window takes the table, unfiltered: only a given frame's ribbon is asked.
    ASSERT_TRUE(manager.LoadState());
    EXPECT_EQ(std::vector<UINT>({kPasteCmd, kCutCmd, kBoldCmd, kRulerCmd, kZoomCmd, kNoElementCmd}),
              CommandsOf(frame->m_hAccelTable));
}
