// The toolbar test fixture.
#include "ToolbarFixture.h"

#include "tests/TestSurface.h"
#include "tests/uilib/TestColors.h"

#include "uilib/foundation/KeyHelper.h"

#include "framework/Archive.h"
#include "framework/File.h"
#include "uilib/docking/DockingLayer.h"
#include "uilib/foundation/GlobalUiData.h"
#include "uilib/foundation/Registry.h"
#include "uilib/toolbars/ToolbarsLayer.h"
#include "uilib/visual/VisualManager.h"

namespace {

void InstallPalette()
{
    using G = GlobalUiData;
    // Each entry names a colour member and its value. The two face colours also name a brush
    // member, so that fills made with the brush agree with the colour.
    InstallTestColors({
        {&G::barFaceColor, ToolbarPalette::barFace, &G::brBarFace},
        {&G::barHighlightColor, ToolbarPalette::barHighlight},
        {&G::barShadowColor, ToolbarPalette::barShadow},
        {&G::barTextColor, ToolbarPalette::barText},
        {&G::grayTextColor, ToolbarPalette::grayText},
        {&G::btnFaceColor, ToolbarPalette::btnFace, &G::brBtnFace},
        {&G::btnHighlightColor, ToolbarPalette::btnHighlight},
        {&G::btnShadowColor, ToolbarPalette::btnShadow},
        {&G::btnTextColor, ToolbarPalette::btnText},
    });
}

} // namespace

BEGIN_MESSAGE_MAP(ToolbarFrame, CTestHostFrame)
    ON_REGISTERED_MESSAGE(LXTOOLBAR_RESETTOOLBAR, OnResetToolbar)
END_MESSAGE_MAP()

BOOL ToolbarFrame::CreateFrame()
{
    dockManager.AttachFrame(this);
    return CreateHost(L"Toolbars", CRect(40, 40, 640, 400));
}

// Keeps the wParam of each reset message in order of arrival, for tests to compare.
LRESULT ToolbarFrame::OnResetToolbar(WPARAM wParam, LPARAM)
{
    resets.push_back(wParam);
    return 0;
}

// Makes the file-local palette available to tests whose fixture does not install it.
void InstallToolbarPalette()
{
    InstallPalette();
}

// These statics outlive any single bar, so they are reset both before and after a test. New static
// state in CLxToolBar needs a line here, or it leaks from one test into the next.
void ResetToolBarStatics()
{
    for (CLxToolBarImages* strip : {&CLxToolBar::Images, &CLxToolBar::ColdImages, &CLxToolBar::MenuImages,
                                    &CLxToolBar::DisabledImages, &CLxToolBar::DisabledMenuImages,
                                    &CLxToolBar::LargeImages, &CLxToolBar::LargeColdImages,
                                    &CLxToolBar::LargeDisabledImages}) {
        strip->Clear();
        strip->SetTransparentColor((COLORREF)-1);
    }
    CLxToolBar::DefaultImages.RemoveAll();
    CLxToolBar::SetSizes(CSize(23, 22), CSize(16, 15));
    CLxToolBar::MenuImageSize = CSize(-1, -1);
    CLxToolBar::MenuButtonSize = CSize(-1, -1);
    CLxToolBar::CustomizeModeActive = FALSE;
    CLxToolBar::NonPermittedCommands.RemoveAll();
    CLxToolBar::BasicCommands.RemoveAll();
}

CString ShortcutTextOf(BYTE flags, WORD key)
{
    ACCEL accel = {flags, key, 0};
    CString text;
    CLxKeyHelper(&accel).Format(text);
    return text;
}

// Returns the commands in button order, so one vector comparison checks both content and order.
std::vector<UINT> BarCommands(const CLxToolBar& bar)
{
    std::vector<UINT> ids;
    for (int i = 0; i < bar.GetCount(); ++i)
        ids.push_back(bar.GetButton(i)->m_nID);
    return ids;
}

// Without a given root the process id goes into the key name, so test processes running together
// do not share state. For test name Demo in process 1234 the root is SOFTWARE\Demo-1234, and the
// profile is the same with a closing backslash.
StateRegistryArea::StateRegistryArea(LPCWSTR testName, LPCWSTR root)
{
    if (root != nullptr)
        m_root = root;
    else
        m_root.Format(L"SOFTWARE\\%s-%lu", testName, ::GetCurrentProcessId());
    m_profile = m_root + L"\\";
}

StateRegistryArea::~StateRegistryArea()
{
    // Removes the root with everything below it, also a root passed in by the caller, unless the
    // area is marked as kept.
    if (!m_kept)
        ::RegDeleteTreeW(HKEY_CURRENT_USER, m_root);
}

std::vector<BYTE> ReadStateBytes(const CString& key, LPCTSTR name)
{
    std::vector<BYTE> bytes;
    RegistryHolder holder;
    CLxRegistry& registry = holder.Create(FALSE, TRUE);
    BYTE* data = nullptr;
    UINT size = 0;
    // A missing key or value leaves the result empty. The buffer comes from ReadBinary and is
    // freed here on either path, as deleting null does nothing.
    if (registry.OpenKey(key) && registry.ReadBinary(name, data, size))
        bytes.assign(data, data + size);
    delete[] data;
    return bytes;
}

void WriteStateBytes(const CString& key, LPCTSTR name, DWORD type, const std::vector<BYTE>& bytes)
{
    HKEY handle = nullptr;
    // On failure this returns before the null handle is used, but only from this helper; the
    // calling test goes on.
    ASSERT_EQ(ERROR_SUCCESS,
              ::RegCreateKeyExW(HKEY_CURRENT_USER, key, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &handle, nullptr));
    ::RegSetValueExW(handle, name, 0, type, bytes.data(), static_cast<DWORD>(bytes.size()));
    ::RegCloseKey(handle);
}

// Writes the fields of a bar record by hand around the given list, so a test can load records with
// contents of its own choosing.
std::vector<BYTE> HandMadeBarRecord(CObList& list, LPCTSTR barName)
{
    CMemFile file;
    {
        CArchive ar(&file, CArchive::store);
        ar << DWORD(0) << DWORD(1);
        list.Serialize(ar);
        ar << DWORD(0) << CString(barName) << DWORD(100);
        // Closing flushes the archive's buffer into the file; a length read earlier could be too
        // short.
        ar.Close();
    }
    const UINT size = static_cast<UINT>(file.GetLength());
    // Detach hands the memory over to the caller, so the length is taken first and the block is
    // freed below once copied.
    BYTE* data = file.Detach();
    std::vector<BYTE> bytes(data, data + size);
    std::free(data);
    return bytes;
}

void ToolbarTest::SetUp()
{
    LxRegisterDockingLayer();
    LxRegisterToolbarsLayer();
    InstallPalette();
    ResetToolBarStatics();
    // The frame comes last, so it is created with the layers registered, the test colours in place
    // and the statics reset.
    ASSERT_TRUE(frame.CreateFrame());
}

void ToolbarTest::TearDown()
{
    ResetToolBarStatics();
    // Reads the system colours again, replacing the test palette, which would otherwise stay in
    // the global data.
    g_globalUiData.UpdateSysColors();
}
