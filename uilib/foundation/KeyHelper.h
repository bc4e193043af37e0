// CLxKeyHelper: the text of an accelerator's key combination, such as Ctrl+Shift+F5.
#pragma once
#include "framework/FrameworkCore.h"

class CLxKeyHelper : public CObject
{
public:
    explicit CLxKeyHelper(LPACCEL accel = nullptr) : m_accel(accel) {}
    ~CLxKeyHelper() override = default;

    // The key names of the current keyboard layout, modifiers in the order Ctrl, Shift, Alt.
    void Format(CString& text) const;

protected:
    void AddKeyName(CString& text, UINT key, BOOL last) const;

    LPACCEL m_accel;
};
