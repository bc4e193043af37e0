// CLxClosePopupDialogImpl: tells the edit, menu button or ribbon button that opened a popup dialog that it closed.
#pragma once
#include "framework/FrameworkCore.h"

class CLxClosePopupDialogImpl
{
public:
    CLxClosePopupDialogImpl() = default;
    virtual ~CLxClosePopupDialogImpl() = default;
    CLxClosePopupDialogImpl(const CLxClosePopupDialogImpl&) = delete;
    CLxClosePopupDialogImpl& operator=(const CLxClosePopupDialogImpl&) = delete;

    // text: the accepted text or null; accepted: OK rather than Cancel.
    virtual void OnClosePopupDialog(LPCTSTR text, BOOL accepted, LPARAM lParam) = 0;
};
