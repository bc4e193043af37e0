// CLxGridCtrl saved state: shown columns, widths, order, sort and grouping, and the column chooser, in the registry.
#include "framework/Pch.h"
#include "uilib/grid/GridCtrl.h"

#include "uilib/foundation/Registry.h"
#include "uilib/foundation/Workspace.h"
#include "uilib/grid/GridColumnChooser.h"

#include <memory>
#include <vector>

namespace {

// Collections are written as the framework's archives write them: a 16-bit count (0xFFFF and a 32-bit count
// from 65,535 on), then the 32-bit little-endian elements.
void PutStateCount(std::vector<BYTE>& bytes, size_t count)
{
    // Low byte first, whatever the machine's own order: a count of 3 becomes 03 00, and 70,000
    // becomes FF FF 70 11 01 00.
    auto put = [&](DWORD value, int size) {
        for (int i = 0; i < size; ++i)
            bytes.push_back(static_cast<BYTE>(value >> (8 * i)));
    };
    if (count < 0xFFFF) {
        put(static_cast<DWORD>(count), 2);
    } else {
        put(0xFFFF, 2);
        put(static_cast<DWORD>(count), 4);
    }
}

void PutStateInt(std::vector<BYTE>& bytes, int value)
{
    // The cast to DWORD shifts the bit pattern, so -1 is written as FF FF FF FF and reads back as
    // -1.
    for (int i = 0; i < 4; ++i)
        bytes.push_back(static_cast<BYTE>(static_cast<DWORD>(value) >> (8 * i)));
}

// Reads a value written by the helpers above; FALSE (and nothing) when it is missing or shorter than its count.
BOOL ReadStateInts(CLxRegistry& reg, LPCTSTR name, size_t pairSize, std::vector<int>& values)
{
    // Emptied before anything can fail: LoadState ignores the result and reuses one vector, so a
    // missing value must not show the elements of the value read before it.
    values.clear();
    BYTE* raw = nullptr;
    UINT size = 0;
    if (!reg.ReadBinary(name, raw, size))
        return FALSE;
    // The buffer from ReadBinary is owned from here, so each later return frees it.
    std::unique_ptr<BYTE[]> data(raw);
    auto get = [&](size_t at, int width) {
        DWORD value = 0;
        for (int i = 0; i < width; ++i)
            value |= static_cast<DWORD>(data[at + i]) << (8 * i);
        return value;
    };
    if (size < 2)
        return FALSE;
    size_t at = 2;
    size_t count = get(0, 2);
    if (count == 0xFFFF) {
        if (size < 6)
            return FALSE;
        count = get(2, 4);
        at = 6;
    }
    // Dividing the bytes left, rather than multiplying the count, keeps a huge stored count from
    // overflowing or running past the buffer. With 14 bytes and a short count, 12 / 4 = 3 elements
    // are there: a count up to 3 passes for single values, but only up to 1 for pairs. Bytes after
    // the counted elements are ignored.
    if (count > (size - at) / 4 / pairSize)
        return FALSE;
    const size_t ints = count * pairSize;
    values.reserve(ints);
    for (size_t i = 0; i < ints; ++i, at += 4)
        values.push_back(static_cast<int>(get(at, 4)));
    return TRUE;
}

BOOL WriteStateInts(CLxRegistry& reg, LPCTSTR name, const std::vector<int>& values, size_t pairSize)
{
    std::vector<BYTE> bytes;
    // The count is of groups, not integers: two sort pairs, four integers, are stored with count
    // 2, so the reader must pass the same pairSize.
    PutStateCount(bytes, values.size() / pairSize);
    for (int value : values)
        PutStateInt(bytes, value);
    return reg.WriteBinary(name, bytes.data(), static_cast<UINT>(bytes.size()));
}

std::vector<int> ArrayInts(const CArray<int, int>& array)
{
    return std::vector<int>(array.GetData(), array.GetData() + array.GetSize());
}

} // namespace

CString CLxGridCtrl::GetRegistrySection(LPCTSTR profile, int index)
{
    CLxWorkspace* workspace = GetWorkspace();
    CWinApp* app = AfxGetApp();
    if (workspace == nullptr || app == nullptr || app->m_pszRegistryKey == nullptr)
        return CString();
    CString path = workspace->GetSectionRegistryPath(L"DIRUGrids");
    if (path.IsEmpty())
        return CString();
    // The profile is appended as it is, with no separator before or after it: profile Main with
    // index 2 ends the section in MainDIRUGrid-2.
    if (profile != nullptr)
        path += profile;
    CString section;
    section.Format(L"%sDIRUGrid-%d", static_cast<LPCTSTR>(path), index);
    return section;
}

BOOL CLxGridCtrl::SaveState(LPCTSTR profile, int index)
{
    const CString section = GetRegistrySection(profile, index);
    if (section.IsEmpty())
        return FALSE;
    RegistryHolder holder;
    CLxRegistry& reg = holder.Create(FALSE, FALSE);
    if (!reg.CreateKey(section))
        return FALSE;
    // Both lists run by column index, not by display position, which is stored apart under
    // ColumnOrder; LoadState matches them up by the same index.
    std::vector<int> visible, widths;
    for (int i = 0; i < m_Columns.GetColumnCount(); ++i) {
        const CLxGridColumnsItem* column = m_Columns.GetColumn(i);
        visible.push_back(column->m_bVisible ? 1 : 0);
        widths.push_back(column->m_nWidth);
    }
    std::vector<int> groups, sorts;
    for (POSITION pos = m_Columns.GroupColumns().GetHeadPosition(); pos != nullptr;)
        groups.push_back(m_Columns.GroupColumns().GetNext(pos));
    // A map yields its pairs in no set order, so the sort priority cannot be recovered from them
    // and is saved as its own list.
    for (POSITION pos = m_Columns.SortColumns().GetStartPosition(); pos != nullptr;) {
        int column = 0, direction = 0;
        m_Columns.SortColumns().GetNextAssoc(pos, column, direction);
        sorts.push_back(column);
        sorts.push_back(direction);
    }
    WriteStateInts(reg, L"Columns", visible, 1);
    WriteStateInts(reg, L"ColumnWidth", widths, 1);
    WriteStateInts(reg, L"ColumnOrder", ArrayInts(m_Columns.ColumnOrder()), 1);
    WriteStateInts(reg, L"ColumnSortingPriority", ArrayInts(m_Columns.SortPriority()), 1);
    WriteStateInts(reg, L"Groupping", groups, 1);
    // Stored as 16 raw bytes with no count in front, so LoadState reads it with ReadBinary and not
    // with ReadStateInts.
    const LONG rect[4] = {m_rectColumnChooser.left, m_rectColumnChooser.top, m_rectColumnChooser.right,
                          m_rectColumnChooser.bottom};
    reg.WriteBinary(L"LastFieldChooserPos", reinterpret_cast<const BYTE*>(rect), sizeof(rect));
    reg.WriteDword(L"IsFieldChooserVisible", m_bColumnChooserVisible ? 1 : 0);
    reg.WriteDword(L"IsFieldChooserThemed", m_bColumnChooserThemed ? 1 : 0);
    WriteStateInts(reg, L"SortColumns", sorts, 2);
    return TRUE;
}

BOOL CLxGridCtrl::LoadState(LPCTSTR profile, int index)
{
    const CString section = GetRegistrySection(profile, index);
    if (section.IsEmpty())
        return FALSE;
    RegistryHolder holder;
    CLxRegistry& reg = holder.Create(FALSE, TRUE);
    if (!reg.OpenKey(section))
        return FALSE;
    std::vector<int> visible, widths;
    // A failed read leaves an empty vector, which the size test below refuses, except in a grid
    // without columns, where there are no widths to restore.
    ReadStateInts(reg, L"Columns", 1, visible);
    ReadStateInts(reg, L"ColumnWidth", 1, widths);
    // A state saved for another set of columns is refused before anything changes.
    const size_t columns = static_cast<size_t>(m_Columns.GetColumnCount());
    if (visible.size() != widths.size() || visible.size() != columns)
        return FALSE;
    for (size_t i = 0; i < columns; ++i) {
        CLxGridColumnsItem* column = m_Columns.GetColumn(static_cast<int>(i));
        column->m_bVisible = visible[i];
        column->m_nWidth = widths[i];
    }
    std::vector<int> values;
    m_Columns.ColumnOrder().RemoveAll();
    ReadStateInts(reg, L"ColumnOrder", 1, values);
    for (int value : values)
        m_Columns.ColumnOrder().Add(value);
    m_Columns.SortPriority().RemoveAll();
    ReadStateInts(reg, L"ColumnSortingPriority", 1, values);
    for (int value : values)
        m_Columns.SortPriority().Add(value);
    // Emptied before the read, so a missing value leaves the grid ungrouped instead of keeping its
    // present groups.
    m_Columns.GroupColumns().RemoveAll();
    ReadStateInts(reg, L"Groupping", 1, values);
    for (int value : values)
        m_Columns.GroupColumns().AddTail(value);
    BYTE* raw = nullptr;
    UINT size = 0;
    if (reg.ReadBinary(L"LastFieldChooserPos", raw, size)) {
        std::unique_ptr<BYTE[]> data(raw);
        LONG rect[4] = {};
        if (size == sizeof(rect)) {
            memcpy(rect, data.get(), sizeof(rect));
            m_rectColumnChooser.SetRect(rect[0], rect[1], rect[2], rect[3]);
        }
    }
    DWORD flag = 0;
    if (reg.ReadInt(L"IsFieldChooserVisible", flag))
        m_bColumnChooserVisible = flag != 0;
    if (reg.ReadInt(L"IsFieldChooserThemed", flag))
        m_bColumnChooserThemed = flag != 0;
    // An open chooser takes a stored themed look; a stored plain look leaves its own setting.
    if (m_bColumnChooserThemed) {
        // The cast gives null both when there is no chooser and when the window is of another
        // class, so either case is passed over.
        if (auto* chooser = dynamic_cast<CLxGridColumnChooser*>(m_pColumnChooser))
            chooser->SetThemed(TRUE);
    }
    m_Columns.SortColumns().RemoveAll();
    ReadStateInts(reg, L"SortColumns", 2, values);
    // Elements go in twos, column then direction: 3, 1, 0, 1 sets column 3 to 1 and column 0 to 1.
    // A column stored twice keeps its last direction.
    for (size_t i = 0; i + 1 < values.size(); i += 2)
        m_Columns.SortColumns().SetAt(values[i], values[i + 1]);
    // Called once widths, order, groups and sort are all in, so whatever is derived from the
    // columns sees the whole restored state.
    m_Columns.OnColumnsChanged();
    m_bLayoutDirty = TRUE;
    UpdateRowPositions();
    AdjustLayout();
    return TRUE;
}
