// Texts of menu items: reading one by position and finding its access key.
#include "framework/Pch.h"
#include "uilib/toolbars/MenuText.h"

CString LxMenuItemText(HMENU menu, int position)
{
    wchar_t buffer[1025] = {};
    ::GetMenuStringW(menu, position, buffer, 1024, MF_BYPOSITION);
    return buffer;
}

UINT LxUpperKey(UINT key)
{
    // CharUpper takes a single character in the low word of its pointer argument.
    return static_cast<UINT>(reinterpret_cast<UINT_PTR>(
        ::CharUpperW(reinterpret_cast<LPWSTR>(static_cast<UINT_PTR>(static_cast<WORD>(key))))));
}

UINT LxAccessKeyOf(const CString& text)
{
    for (int i = 0; i + 1 < text.GetLength(); ++i) {
        if (text[i] != L'&')
            continue;
        if (text[i + 1] == L'&') {
            ++i;
            continue;
        }
        return LxUpperKey(text[i + 1]);
    }
    return 0;
}
