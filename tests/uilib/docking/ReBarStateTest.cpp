// The band layout of a frame's rebars written to the registry and restored.
#include "framework/Pch.h"
#include "framework/FrameWnd.h"
#include "tests/TestApp.h"
#include "uilib/docking/ReBar.h"
#include "uilib/foundation/GlobalUiData.h"
#include "uilib/foundation/Registry.h"

#include <gtest/gtest.h>
#include <algorithm>
#include <vector>

namespace {

// Builds a rebar with three bands in a real frame, saves its layout under a registry key made for
// the test and compares what is stored with what a later load brings back. Bands are told apart by
// the control ids of their child windows, which stay the same when the bands are reordered. The
// tests that restore a layout save first, then change the order or the lock, and load last, so
// that a restored layout differs visibly from the live one.
constexpr UINT kRebarId = 0xE804;
constexpr UINT kBandIds[3] = {201, 202, 203};

class ReBarStateTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The process id keeps runs at the same time from sharing a key. The path gets a closing
        // backslash because the rebar's key name is appended to it directly; for id 0xE804 that
        // name is ZIVRebar-59396.
        m_root.Format(L"SOFTWARE\\ReBarStateTest-%lu", ::GetCurrentProcessId());
        m_path = m_root + L"\\";
        ASSERT_TRUE(frame.Create(nullptr, L"Rebars", WS_OVERLAPPEDWINDOW, CRect(40, 40, 640, 300)));
        ASSERT_TRUE(rebar.Create(&frame));
        rebar.SetWindowPos(nullptr, 0, 0, 600, 60, SWP_NOZORDER | SWP_NOACTIVATE);
        // The widths grow by 40 to 60, 100 and 140 pixels, and the ids 201 to 203 follow the band
        // order at the start.
        for (int i = 0; i < 3; ++i) {
            ASSERT_TRUE(children[i].Create(L"STATIC", L"band", WS_CHILD | WS_VISIBLE, CRect(0, 0, 60 + 40 * i, 22),
                                           &frame, kBandIds[i]));
            // The last band has a fixed size.
            ASSERT_TRUE(rebar.AddBar(&children[i], nullptr, i == 2 ? RBBS_FIXEDSIZE | RBBS_CHILDEDGE : RBBS_CHILDEDGE));
        }
    }
    void TearDown() override
    {
        frame.DestroyWindow();
        ::RegDeleteTreeW(HKEY_CURRENT_USER, m_root);
    }
    // Reads one value of the rebar's key as raw bytes. The result is empty when the key or the
    // value cannot be read, so a size check by the caller also covers a failed read.
    std::vector<BYTE> Value(LPCTSTR name)
    {
        std::vector<BYTE> bytes;
        RegistryHolder holder;
        CLxRegistry& registry = holder.Create(FALSE, TRUE);
        BYTE* data = nullptr;
        UINT size = 0;
        CString key;
        key.Format(L"%sZIVRebar-%ld", static_cast<LPCTSTR>(m_path), static_cast<long>(kRebarId));
        if (registry.OpenKey(key) && registry.ReadBinary(name, data, size))
            bytes.assign(data, data + size);
        // The buffer belongs to the caller and is freed once copied; if the key did not open, the
        // pointer is still null and the delete does nothing.
        delete[] data;
        return bytes;
    }
    // Gives the child ids from the first band to the last by asking the control itself, so it
    // shows the live order.
    std::vector<UINT> BandOrder()
    {
        std::vector<UINT> ids;
        const int count = static_cast<int>(rebar.SendMessage(RB_GETBANDCOUNT));
        for (int band = 0; band < count; ++band) {
            REBARBANDINFOW info = {};
            // The structure size a rebar accepts depends on the version of the common controls, so
            // it comes from the library's global data and not from sizeof.
            info.cbSize = static_cast<UINT>(g_globalUiData.GetRebarBandInfoSize());
            info.fMask = RBBIM_CHILD;
            rebar.SendMessage(RB_GETBANDINFOW, band, reinterpret_cast<LPARAM>(&info));
            ids.push_back(static_cast<UINT>(::GetDlgCtrlID(info.hwndChild)));
        }
        return ids;
    }
    REBARBANDINFOW BandInfo(int band)
    {
        REBARBANDINFOW info = {};
        info.cbSize = static_cast<UINT>(g_globalUiData.GetRebarBandInfoSize());
        info.fMask = RBBIM_CHILDSIZE | RBBIM_STYLE;
        rebar.SendMessage(RB_GETBANDINFOW, band, reinterpret_cast<LPARAM>(&info));
        return info;
    }

    CString m_root;
    CString m_path;
    CFrameWnd frame;
    CLxReBar rebar;
    CWnd children[3];
};

TEST_F(ReBarStateTest, WritesOneRecordAndIdPerBandWithoutChildHandles)
{
    // Locked before saving, so that the stored value has to be 1 and cannot be mistaken for the
    // initial 0 of the variable read into below.
    rebar.SetLocked(TRUE);
    ASSERT_TRUE(CLxReBar::SaveRebarsState(m_path, &frame));
    const size_t recordSize = static_cast<size_t>(g_globalUiData.GetRebarBandInfoSize());
    const std::vector<BYTE> records = Value(L"RBI");
    ASSERT_EQ(3 * recordSize, records.size());
    const std::vector<BYTE> ids = Value(L"IDs");
    ASSERT_EQ(12u, ids.size());
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(kBandIds[i], *reinterpret_cast<const DWORD*>(ids.data() + 4 * i));
        // The records lie recordSize bytes apart, which need not be the size of the structure, so
        // the offset is counted in bytes before the cast.
        const auto* record = reinterpret_cast<const REBARBANDINFOW*>(records.data() + i * recordSize);
        EXPECT_EQ(static_cast<UINT>(recordSize), record->cbSize);
        EXPECT_EQ(0x0B61u, record->fMask) << i;
        // A window handle means nothing in a later run, so the separate list of ids has to
        // identify the children.
        EXPECT_EQ(nullptr, record->hwndChild) << i;
        // A fixed-size band is stored 4 pixels wider at its minimum; the others as reported.
        const REBARBANDINFOW live = BandInfo(i);
        EXPECT_EQ(live.cxMinChild + (i == 2 ? 4u : 0u), record->cxMinChild) << i;
    }
    RegistryHolder holder;
    CLxRegistry& registry = holder.Create(FALSE, TRUE);
    CString key;
    key.Format(L"%sZIVRebar-%ld", static_cast<LPCTSTR>(m_path), static_cast<long>(kRebarId));
    ASSERT_TRUE(registry.OpenKey(key));
    DWORD locked = 0;
    ASSERT_TRUE(registry.ReadInt(L"Locked", locked));
    EXPECT_EQ(1u, locked);
}

TEST_F(ReBarStateTest, ReorderedBandsComeBackInTheSavedOrderAndSaveAgainByteForByte)
{
    ASSERT_TRUE(CLxReBar::SaveRebarsState(m_path, &frame));
    // Taken before the bands move, as the reference for the second save.
    const std::vector<BYTE> ids = Value(L"IDs");
    const std::vector<BYTE> records = Value(L"RBI");
    rebar.SendMessage(RB_MOVEBAND, 0, 2);
    // The layout was saved unlocked, so the load has to undo this lock as well as the order.
    rebar.SetLocked(TRUE);
    EXPECT_EQ((std::vector<UINT>{202, 203, 201}), BandOrder());
    ASSERT_TRUE(CLxReBar::LoadRebarsState(m_path, &frame));
    EXPECT_EQ((std::vector<UINT>{201, 202, 203}), BandOrder());
    EXPECT_FALSE(rebar.IsLocked());
    ASSERT_TRUE(CLxReBar::SaveRebarsState(m_path, &frame));
    EXPECT_EQ(ids, Value(L"IDs"));
    // The records of the bands that are not fixed-size come back as they were (a fixed-size band's stored
    // minimum is 4 pixels above what the rebar reports, at every save).
    const size_t recordSize = static_cast<size_t>(g_globalUiData.GetRebarBandInfoSize());
    const std::vector<BYTE> again = Value(L"RBI");
    ASSERT_EQ(records.size(), again.size());
    // Compares the first two records only, since the third belongs to the fixed-size band.
    EXPECT_TRUE(std::equal(records.begin(), records.begin() + 2 * recordSize, again.begin()));
}

TEST_F(ReBarStateTest, AStoredLayoutThatNoLongerFitsIsIgnored)
{
    rebar.SetLocked(TRUE);
    ASSERT_TRUE(CLxReBar::SaveRebarsState(m_path, &frame));
    // The stored lock is on and the live one off, and the next step moves a band, so a stored
    // layout that was applied after all would show in both.
    rebar.SetLocked(FALSE);
    rebar.SendMessage(RB_MOVEBAND, 0, 2);
    // A band added after saving: the count differs.
    CWnd extra;
    ASSERT_TRUE(extra.Create(L"STATIC", L"extra", WS_CHILD | WS_VISIBLE, CRect(0, 0, 50, 22), &frame, 204));
    ASSERT_TRUE(rebar.AddBar(&extra));
    // The load returns TRUE although four live bands meet three stored records and nothing is
    // applied; only the order tells that the layout was ignored.
    ASSERT_TRUE(CLxReBar::LoadRebarsState(m_path, &frame));
    EXPECT_EQ((std::vector<UINT>{202, 203, 201, 204}), BandOrder());
    // The stored lock is part of the ignored layout.
    EXPECT_FALSE(rebar.IsLocked());
    // Records of another size (another common-controls version) are ignored as well.
    rebar.SendMessage(RB_DELETEBAND, 3);
    std::vector<BYTE> records = Value(L"RBI");
    // With the band count back at three, only the record size is wrong: the value shrinks by 60
    // bytes, 20 for each record.
    records.resize(records.size() - 3 * 20);
    CString key;
    key.Format(L"%sZIVRebar-%ld", static_cast<LPCTSTR>(m_path), static_cast<long>(kRebarId));
    HKEY handle = nullptr;
    ASSERT_EQ(ERROR_SUCCESS, ::RegOpenKeyExW(HKEY_CURRENT_USER, key, 0, KEY_SET_VALUE, &handle));
    ::RegSetValueExW(handle, L"RBI", 0, REG_BINARY, records.data(), static_cast<DWORD>(records.size()));
    ::RegCloseKey(handle);
    ASSERT_TRUE(CLxReBar::LoadRebarsState(m_path, &frame));
    EXPECT_EQ((std::vector<UINT>{202, 203, 201}), BandOrder());
}

TEST_F(ReBarStateTest, WithoutAKeyTheRebarKeepsItsLayout)
{
    rebar.SendMessage(RB_MOVEBAND, 0, 2);
    // Nothing was saved in this test, so the key does not exist; unlike a layout that does not
    // fit, this is reported as FALSE.
    EXPECT_FALSE(CLxReBar::LoadRebarsState(m_path, &frame));
    EXPECT_EQ((std::vector<UINT>{202, 203, 201}), BandOrder());
}

TEST_F(ReBarStateTest, GetBarsListsOnlyLibraryBars)
{
    CObList bars;
    rebar.GetBars(bars);
    // The three children are plain CWnd objects, so none of them is listed although the rebar
    // holds three bands.
    EXPECT_EQ(0, bars.GetCount());
    // The control reference leads back to the rebar object itself; the cast gives both addresses
    // the same type for the comparison.
    EXPECT_EQ(static_cast<CWnd*>(&rebar), &rebar.GetReBarCtrl());
}

} // namespace
