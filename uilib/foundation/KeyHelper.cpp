// Formatting of accelerator key combinations with the keyboard layout's key names.
#include "framework/Pch.h"
#include "uilib/foundation/KeyHelper.h"

// Builds the display text of an accelerator by appending one key name after another. Format adds
// the modifiers first, each with a trailing plus sign, then the key itself, which AddKeyName
// leaves without one. A null accelerator gives an empty text.
void CLxKeyHelper::Format(CString& text) const
{
    text.Empty();
    if (!m_accel)
        return;
    if (m_accel->fVirt & FCONTROL)
        AddKeyName(text, VK_CONTROL, FALSE);
    if (m_accel->fVirt & FSHIFT)
        AddKeyName(text, VK_SHIFT, FALSE);
    if (m_accel->fVirt & FALT)
        AddKeyName(text, VK_MENU, FALSE);
    if (m_accel->fVirt & FVIRTKEY) {
        AddKeyName(text, m_accel->key, TRUE);
    } else if (m_accel->key != 27) {
        // A plain character code: its low byte widened as a signed byte.
        text += static_cast<wchar_t>(static_cast<signed char>(m_accel->key & 0xFF) & 0xFFFF);
    }
}

void CLxKeyHelper::AddKeyName(CString& text, UINT key, BOOL last) const
{
    CString name;
    if (key == VK_PAUSE) {
        name = L"Pause";
    } else {
        // GetKeyNameTextW expects the layout of a key message's lParam: scan code from bit 16,
        // repeat count 1 below it. Bit 24 marks an extended key, so Delete (46, scan code 0x53)
        // becomes 0x1530001 and is not named as a numeric keypad key.
        LONG param = static_cast<LONG>(MapVirtualKeyExW(key, MAPVK_VK_TO_VSC, GetKeyboardLayout(0)) << 16) + 1;
        if (key >= 33 && key <= 47)
            param |= 1 << 24;
        wchar_t buffer[50] = {};
        GetKeyNameTextW(param, buffer, 50);
        name = buffer;
        name.MakeLower();
        // Only the first letter goes back to upper case, so CTRL ends as Ctrl.
        for (int i = 0; i < name.GetLength(); ++i) {
            if (IsCharLowerW(name[i])) {
                name.SetAt(i, static_cast<wchar_t>(reinterpret_cast<UINT_PTR>(CharUpperW(
                                  reinterpret_cast<LPWSTR>(static_cast<UINT_PTR>(name[i]))))));
                break;
            }
        }
    }
    text += name;
    if (!last)
        text += L"+";
}
