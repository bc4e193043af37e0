// CLxGridCtrl: the clipboard commands and the clipboard formats they set (HTML, Unicode text, the grid's own).
#include "framework/Pch.h"
#include "uilib/grid/GridCtrl.h"

#include "uilib/grid/GridItem.h"
#include "uilib/grid/GridRow.h"
#include "uilib/grid/GridSerializeManager.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <cwchar>
#include <string>
#include <vector>

namespace {

// Carries out the grid's copy, cut, paste and clear commands. Copying exports the last selected
// range to strings first, then opens and empties the clipboard and sets the formats inside a
// helper that closes it again. The grid's own format comes from the serialize manager, which
// collects the selection, writes it to global memory and is cleared afterwards. Pasting reads that
// format alone, through the OLE data object, and lets the manager test the target before it
// applies the data.
const UINT kConfirmClearId = 17147;
const UINT kConfirmReplaceId = 17148;

// Global memory of the given bytes for the clipboard; null when it cannot be allocated or locked.
HGLOBAL LxGridClipboardMemory(const void* bytes, SIZE_T size)
{
    // SetClipboardData needs movable memory.
    HGLOBAL memory = ::GlobalAlloc(GMEM_MOVEABLE | GMEM_DDESHARE, size);
    if (memory == nullptr)
        return nullptr;
    void* target = ::GlobalLock(memory);
    if (target == nullptr) {
        ::GlobalFree(memory);
        return nullptr;
    }
    std::memcpy(target, bytes, size);
    ::GlobalUnlock(memory);
    return memory;
}

std::string LxGridUtf8(LPCWSTR text, int length)
{
    // Zero length would make the conversion fail, and -1 would mean a null-terminated string, so
    // both are answered here.
    if (length <= 0)
        return std::string();
    // The first call only measures: UTF-8 may need more bytes than there are characters. No
    // terminating null is counted, as the length is given explicitly.
    const int size = ::WideCharToMultiByte(CP_UTF8, 0, text, length, nullptr, 0, nullptr, nullptr);
    std::string out(static_cast<size_t>(size > 0 ? size : 0), '\0');
    if (size > 0)
        ::WideCharToMultiByte(CP_UTF8, 0, text, length, &out[0], size, nullptr, nullptr);
    return out;
}

// Runs the part of a command that puts formats on the open clipboard: whatever it throws, the clipboard is
// closed and the command fails (what was already put stays).
template <class Put>
BOOL LxGridPutAndCloseClipboard(Put put)
{
    BOOL result = FALSE;
    try {
        result = put();
    } catch (CException* e) {
        // MFC exceptions are caught by pointer and must be released with Delete.
        e->Delete();
        result = FALSE;
    } catch (...) {
        result = FALSE;
    }
    ::CloseClipboard();
    return result;
}

BOOL LxGridAskOkCancel(UINT id)
{
    CString text;
    // A missing text counts as Cancel, so nothing is cleared or replaced without a question having
    // been shown.
    if (!text.LoadString(id))
        return FALSE;
    return AfxMessageBox(text, MB_OKCANCEL) == IDOK;
}

} // namespace

// ---- Enabling tests and confirmations ----

BOOL CLxGridCtrl::CanPaste()
{
    // Tests the grid alone; whether the clipboard holds something to paste is answered by
    // IsClipboardFormatAvailable.
    return m_pSerializeManager != nullptr && !m_bReadOnly && !m_idActive.IsNoCell();
}

BOOL CLxGridCtrl::CanCopy()
{
    // A read-only grid can still be copied from.
    return m_pSerializeManager != nullptr && !m_idActive.IsNoCell();
}

BOOL CLxGridCtrl::IsClipboardFormatAvailable()
{
    // The leading :: further down reaches the Windows function; without it the method would name
    // itself.
    return m_pSerializeManager != nullptr && !m_bReadOnly &&
           ::IsClipboardFormatAvailable(m_pSerializeManager->GetClipboardFormat());
}

BOOL CLxGridCtrl::ConfirmClearItems(CLxGridItem*)
{
    return LxGridAskOkCancel(kConfirmClearId);
}

BOOL CLxGridCtrl::ConfirmReplaceItems(CLxGridItem*)
{
    return LxGridAskOkCancel(kConfirmReplaceId);
}

BOOL CLxGridCtrl::IsFocusedRowEditing() const
{
    return m_pFocusedRow != nullptr && m_pFocusedRow->m_bInPlaceEdit;
}

// On TRUE the clipboard is left open and the caller must close it; on FALSE it is already closed
// or was never opened.
BOOL CLxGridCtrl::OpenAndEmptyClipboard()
{
    if (!::OpenClipboard(GetSafeHwnd()))
        return FALSE;
    if (!::EmptyClipboard()) {
        ::CloseClipboard();
        return FALSE;
    }
    return TRUE;
}

// ---- Clipboard formats ----

HGLOBAL CLxGridCtrl::SetUnicodeClipboardText(LPCWSTR text, int length)
{
    // A negative length counts as zero, and the null added next means there is at least one
    // character to store.
    std::vector<wchar_t> buffer(text, text + std::max(length, 0));
    buffer.push_back(L'\0');
    HGLOBAL memory = LxGridClipboardMemory(buffer.data(), buffer.size() * sizeof(wchar_t));
    // Once SetClipboardData succeeds the system owns the memory, so it is freed here only on
    // failure. The handle returned serves as a sign of success and must not be freed by the
    // caller.
    if (memory != nullptr && ::SetClipboardData(CF_UNICODETEXT, memory) == nullptr) {
        ::GlobalFree(memory);
        return nullptr;
    }
    return memory;
}

// Builds the block as a header of offsets, a prefix, the fragment and a suffix. The offsets count
// UTF-8 bytes, so the parts are converted before they are measured: an accented letter is one wide
// character but two bytes.
HGLOBAL CLxGridCtrl::SetHtmlClipboardData(LPCWSTR html, int length)
{
    const UINT format = ::RegisterClipboardFormatW(L"HTML Format");
    if (format == 0)
        return nullptr;
    static const wchar_t prefixText[] = L"<HTML>\r\n<BODY>\r\n<!--StartFragment -->\r\n";
    static const wchar_t suffixText[] = L"<!--EndFragment -->\r\n</BODY>\r\n</HTML>\r\n";
    const std::string prefix = LxGridUtf8(prefixText, static_cast<int>(wcslen(prefixText)));
    const std::string fragment = LxGridUtf8(html, length);
    const std::string suffix = LxGridUtf8(suffixText, static_cast<int>(wcslen(suffixText)));
    // The header's length depends on the digits of the offsets it holds: settle it by trying.
    std::string header;
    size_t headerLength = 0;
    // Each pass writes the header with offsets based on the previous length and stops when the
    // length repeats. For a 100-byte fragment the first pass gives 74 bytes, the second 76, and
    // the third confirms 76.
    for (int pass = 0; pass < 4; ++pass) {
        const size_t start = headerLength;
        const size_t startFragment = start + prefix.size();
        const size_t endFragment = startFragment + fragment.size();
        const size_t end = endFragment + suffix.size();
        char text[200];
        std::snprintf(text, sizeof(text),
                      "Version:0.9\r\nStartHTML:%lu\r\nEndHTML:%lu\r\nStartFragment:%lu\r\nEndFragment:%lu\r\n",
                      static_cast<unsigned long>(start), static_cast<unsigned long>(end),
                      static_cast<unsigned long>(startFragment), static_cast<unsigned long>(endFragment));
        header = text;
        if (header.size() == headerLength)
            break;
        headerLength = header.size();
    }
    const std::string block = header + prefix + fragment + suffix;
    // The extra byte copies the terminating null, which the offsets in the header leave out.
    HGLOBAL memory = LxGridClipboardMemory(block.c_str(), block.size() + 1);
    if (memory != nullptr && ::SetClipboardData(format, memory) == nullptr) {
        ::GlobalFree(memory);
        return nullptr;
    }
    return memory;
}

HGLOBAL CLxGridCtrl::SetGridClipboardData(BOOL cut)
{
    m_bCutMarker = cut;
    if (m_pSerializeManager == nullptr)
        return nullptr;
    try {
        // Nothing to collect or write closes the clipboard the caller opened.
        if (!m_pSerializeManager->CollectSelection()) {
            m_pSerializeManager->ClearData();
            ::CloseClipboard();
            return nullptr;
        }
        HGLOBAL memory = m_pSerializeManager->SaveToGlobalMemory();
        // Cleared before the result is tested, so that a failed save does not leave the collected
        // selection behind.
        m_pSerializeManager->ClearData();
        if (memory == nullptr) {
            ::CloseClipboard();
            return nullptr;
        }
        if (::SetClipboardData(m_pSerializeManager->GetClipboardFormat(), memory) == nullptr) {
            ::GlobalFree(memory);
            return nullptr;
        }
        return memory;
    } catch (CException* e) {
        e->Delete();
        m_pSerializeManager->ClearData();
        return nullptr;
    }
}

// ---- Commands ----

BOOL CLxGridCtrl::Copy(DWORD flags)
{
    if (!CanCopy())
        return FALSE;
    // The value -1 asks for the grid's configured flags with both HTML and tabbed text added.
    if (flags == (DWORD)-1)
        flags = m_dwCopyFlags | exportHtml | exportTabs;
    CLxGridRange last;
    // Only the last range goes into the HTML and the text. Without a selection the index is -1 and
    // no range is found.
    const BOOL hasRange = GetSelection(GetSelectionCount() - 1, last);
    CString html, text;
    if ((flags & exportHtml) != 0) {
        if (hasRange)
            ExportRangeToHtml(html, last, flags);
        // Failing here, before the clipboard is opened, leaves its previous contents alone.
        if (html.IsEmpty())
            return FALSE;
    }
    const BOOL asText = (flags & (exportQuoted | exportTabs)) != 0;
    if (asText) {
        if (hasRange)
            ExportRangeToText(text, last, flags);
        if (text.IsEmpty())
            return FALSE;
    }
    if (!OpenAndEmptyClipboard())
        return FALSE;
    return LxGridPutAndCloseClipboard([&] {
        // When only HTML was asked for, its source also serves as the plain text.
        const CString& plain = asText ? text : html;
        // The && chain stops at the first format that fails. With neither HTML nor text flags set,
        // just the grid's own format is put.
        return ((flags & exportHtml) == 0 || SetHtmlClipboardData(html, html.GetLength()) != nullptr) &&
               ((!asText && (flags & exportHtml) == 0) ||
                SetUnicodeClipboardText(plain, plain.GetLength()) != nullptr) &&
               SetGridClipboardData(FALSE) != nullptr;
    });
}

BOOL CLxGridCtrl::Cut(DWORD flags)
{
    // Nothing is removed from the grid unless the whole copy succeeded.
    if (!Copy(flags))
        return FALSE;
    // Copied rows are deleted whole, while other selections only have their cells cleared. The
    // type is read after Copy has called ClearData, so the manager has to keep it past that call.
    if (m_pSerializeManager != nullptr && m_pSerializeManager->GetFormatType() == CLxGridSerializeManager::formatRows)
        return DeleteSelectedRows();
    return ClearSelectedItems(FALSE);
}

BOOL CLxGridCtrl::Paste()
{
    if (m_bReadOnly || IsFocusedRowEditing())
        return FALSE;
    IDataObject* data = nullptr;
    if (FAILED(::OleGetClipboard(&data)) || data == nullptr)
        return FALSE;
    int row = m_idActive.m_nRow < 0 ? 0 : m_idActive.m_nRow;
    // A whole-row selection pastes from the first column, whatever cell is active; a negative
    // index also becomes 0.
    int column = m_idActive.m_nColumn < 0 || m_bWholeRowSel ? 0 : m_idActive.m_nColumn;
    const BOOL result = PasteFromDataObject(data, row, column, TRUE);
    // OleGetClipboard hands over a reference that must be released whether or not the paste
    // worked.
    data->Release();
    return result;
}

BOOL CLxGridCtrl::PasteFromDataObject(IDataObject* data, int row, int column, BOOL redraw)
{
    if (m_pSerializeManager == nullptr || m_bReadOnly || data == nullptr)
        return FALSE;
    FORMATETC format = {m_pSerializeManager->GetClipboardFormat(), nullptr, DVASPECT_CONTENT, -1, TYMED_HGLOBAL};
    if (data->QueryGetData(&format) != S_OK)
        return FALSE;
    // The old selection is noted before the paste, which may change it; these areas are repainted
    // afterwards.
    const CRect oldBounds = GetSelectionBounds();
    std::vector<CLxGridRange> oldRanges;
    for (int i = 0; i < GetSelectionCount(); ++i) {
        CLxGridRange range;
        GetSelection(i, range);
        oldRanges.push_back(range);
    }
    STGMEDIUM medium = {};
    if (FAILED(data->GetData(&format, &medium)) || medium.tymed != TYMED_HGLOBAL || medium.hGlobal == nullptr)
        return FALSE;
    const CLxGridItemID target(row, column);
    BOOL result = FALSE;
    try {
        CSharedFile file(GMEM_MOVEABLE, 4096);
        file.SetHandle(medium.hGlobal, FALSE);
        // The && makes loading come before the test, and a refused test keeps ApplyPaste from
        // running.
        const BOOL loaded =
            m_pSerializeManager->LoadFromFile(&file) && m_pSerializeManager->TestPaste(target, m_bCutMarker);
        result = loaded && m_pSerializeManager->ApplyPaste(target, m_bCutMarker);
    } catch (CException* e) {
        e->Delete();
        result = FALSE;
    }
    ::ReleaseStgMedium(&medium);
    m_pSerializeManager->ClearData();
    if (GetSafeHwnd() != nullptr) {
        InvalidateRect(oldBounds, TRUE);
        for (const CLxGridRange& range : oldRanges) {
            // A range with a negative bound has no plain cell rectangle to invalidate; the old
            // bounds were invalidated above.
            if (range.m_nLeft >= 0 && range.m_nTop >= 0 && range.m_nRight >= 0 && range.m_nBottom >= 0)
                InvalidateRect(GetRangeRect(range, TRUE), TRUE);
        }
        if (redraw)
            UpdateWindow();
    }
    return result;
}

BOOL CLxGridCtrl::ClearSelectedItems(BOOL confirm)
{
    if (m_bReadOnly || IsFocusedRowEditing() || GetSelectionCount() == 0)
        return FALSE;
    // One flag is passed to each ClearRange call, so that an answer given for one range can serve
    // the next.
    BOOL answered = FALSE;
    BOOL result = TRUE;
    // Stops at the first range that fails; ranges cleared before it stay cleared.
    for (POSITION pos = m_lstSel.GetHeadPosition(); pos != nullptr && result;) {
        const CLxGridRange range = *m_lstSel.GetNext(pos);
        result = ClearRange(range, FALSE, confirm, &answered);
    }
    if (GetSafeHwnd() != nullptr)
        UpdateWindow();
    return result;
}

BOOL CLxGridCtrl::DeleteSelectedRows()
{
    if (m_pSerializeManager == nullptr || m_bReadOnly || IsFocusedRowEditing())
        return FALSE;
    // Succeeds only if at least one row was removed.
    return RemoveSelectedRows(TRUE) > 0;
}

BOOL CLxGridCtrl::CopyHtmlToClipboard()
{
    CLxGridRange last;
    CString html;
    // Unlike Copy, this falls back to the whole grid when nothing is selected, and it leaves out
    // the grid's own format.
    if (GetSelection(GetSelectionCount() - 1, last))
        ExportRangeToHtml(html, last, m_dwCopyFlags);
    else
        ExportAllToHtml(html, m_dwCopyFlags);
    if (html.IsEmpty() || !OpenAndEmptyClipboard())
        return FALSE;
    return LxGridPutAndCloseClipboard([&] {
        // Both formats are tried: the text still reaches the clipboard when the HTML block could not be set.
        const BOOL htmlSet = SetHtmlClipboardData(html, html.GetLength()) != nullptr;
        const BOOL textSet = SetUnicodeClipboardText(html, html.GetLength()) != nullptr;
        return htmlSet && textSet;
    });
}

BOOL CLxGridCtrl::CopyTextToClipboard()
{
    CLxGridRange last;
    CString text;
    // Quoting is forced on, whatever the configured text flags say.
    const DWORD flags = m_dwTextCopyFlags | exportQuoted;
    if (GetSelection(GetSelectionCount() - 1, last))
        ExportRangeToText(text, last, flags);
    else
        ExportAllToText(text, flags);
    if (text.IsEmpty() || !OpenAndEmptyClipboard())
        return FALSE;
    return LxGridPutAndCloseClipboard([&] { return SetUnicodeClipboardText(text, text.GetLength()) != nullptr; });
}
