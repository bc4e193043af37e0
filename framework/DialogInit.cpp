// CWnd::RunDialogInitData: the strings a dialog template's initialisation data puts into its list controls.
#include "framework/Wnd.h"

namespace {

// The resource type of a template's initialisation data.
const LPCWSTR kDialogInitType = MAKEINTRESOURCEW(240);

// Message codes as resource compilers write them: the 16-bit list and combo box messages, and the code resource
// editors use for an extended combo box.
const WORD kListAddString16 = 0x0401;
const WORD kComboAddString16 = 0x0403;
const WORD kComboExInsertItem = 0x1234;

// The string of a record: ANSI text of the record's length, its terminator (when there is one) left out.
CString RecordText(const BYTE* data, DWORD length)
{
    int count = 0;
    while (static_cast<DWORD>(count) < length && data[count] != 0)
        ++count;
    CString text;
    if (count == 0)
        return text;
    const int wide = ::MultiByteToWideChar(CP_ACP, 0, reinterpret_cast<LPCSTR>(data), count, nullptr, 0);
    if (wide <= 0)
        return text;
    LPWSTR buffer = text.GetBuffer(wide);
    ::MultiByteToWideChar(CP_ACP, 0, reinterpret_cast<LPCSTR>(data), count, buffer, wide);
    text.ReleaseBuffer(wide);
    return text;
}

// Sends one record's message to its control; FALSE when the message is unknown or the control refused it.
BOOL RunRecord(HWND control, WORD message, const CString& text)
{
    LPARAM string = reinterpret_cast<LPARAM>(static_cast<LPCWSTR>(text));
    switch (message) {
    case kListAddString16:
    case LB_ADDSTRING: {
        const LRESULT result = ::SendMessageW(control, LB_ADDSTRING, 0, string);
        return result != LB_ERR && result != LB_ERRSPACE;
    }
    case kComboAddString16:
    case CB_ADDSTRING: {
        const LRESULT result = ::SendMessageW(control, CB_ADDSTRING, 0, string);
        return result != CB_ERR && result != CB_ERRSPACE;
    }
    case kComboExInsertItem:
    case CBEM_INSERTITEMW: {
        COMBOBOXEXITEMW item = {};
        item.mask = CBEIF_TEXT;
        item.iItem = -1;
        item.pszText = const_cast<LPWSTR>(static_cast<LPCWSTR>(text));
        return ::SendMessageW(control, CBEM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&item)) != -1;
    }
    default: return FALSE;
    }
}

} // namespace

BOOL CWnd::RunDialogInitData(LPCTSTR lpszTemplateName)
{
    if (lpszTemplateName == nullptr)
        return TRUE;
    HINSTANCE hInst = AfxFindResourceHandle(lpszTemplateName, kDialogInitType);
    if (::FindResourceW(hInst, lpszTemplateName, kDialogInitType) == nullptr)
        return TRUE;
    DWORD size = 0;
    const void* pData = AfxLockResourceData(lpszTemplateName, kDialogInitType, nullptr, &size);
    return pData != nullptr && RunDialogInitData(pData, size);
}

BOOL CWnd::RunDialogInitData(const void* pData, DWORD nSize)
{
    if (GetSafeHwnd() == nullptr)
        return FALSE;
    // Records: WORD control id, WORD message, DWORD length, the string; a control id of 0 ends the list.
    const BYTE* data = static_cast<const BYTE*>(pData);
    const DWORD header = 2 * sizeof(WORD) + sizeof(DWORD);
    BOOL succeeded = TRUE;
    DWORD offset = 0;
    while (data != nullptr && nSize - offset >= sizeof(WORD)) {
        WORD id = 0;
        std::memcpy(&id, data + offset, sizeof(id));
        if (id == 0)
            break;
        WORD message = 0;
        DWORD length = 0;
        if (nSize - offset < header)
            return FALSE;
        std::memcpy(&message, data + offset + sizeof(WORD), sizeof(message));
        std::memcpy(&length, data + offset + 2 * sizeof(WORD), sizeof(length));
        offset += header;
        if (length > nSize - offset)
            return FALSE;
        HWND control = ::GetDlgItem(m_hWnd, id);
        if (control == nullptr || !RunRecord(control, message, RecordText(data + offset, length)))
            succeeded = FALSE;
        offset += length;
    }
    return succeeded;
}
