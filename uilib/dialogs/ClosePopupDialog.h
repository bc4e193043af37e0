// CLxClosePopupDialogImpl: tells the edit, menu button or ribbon button that opened a popup dialog that it closed,
// where the popup goes and what the owner's text is. CLxParentEditPtr serves a library edit, CLxParentMenuButtonPtr
// a library menu button.
#pragma once
#include "framework/FrameworkCore.h"
#include "framework/FrameworkWnd.h"

class CLxEdit;
class CLxMenuButton;

class CLxClosePopupDialogImpl {
public:
    CLxClosePopupDialogImpl() = default;
    virtual ~CLxClosePopupDialogImpl() = default;
    CLxClosePopupDialogImpl(const CLxClosePopupDialogImpl&) = delete;
    CLxClosePopupDialogImpl& operator=(const CLxClosePopupDialogImpl&) = delete;

    // text: the accepted text or null; accepted: OK rather than Cancel.
    virtual void OnClosePopupDialog(LPCTSTR text, BOOL accepted, LPARAM lParam) = 0;
    // The popup frame is gone: the owner forgets it and repaints.
    virtual void OnDestroyPopupDialog() = 0;
    // The window the popup is placed against (null when none) and the owner's rectangle in its client area.
    virtual CWnd* GetParentArea(CRect& rect) = 0;
    virtual void GetParentText(CString& text) = 0;
    virtual void SetParentText(const CString& text) = 0;
};

// The close object of a library edit's or menu button's popup dialog; it does nothing while its owner has no
// window. Made for CLxEdit and CLxMenuButton only.
template <class Owner>
class TLxParentWndPtr : public CLxClosePopupDialogImpl {
public:
    explicit TLxParentWndPtr(Owner* owner) : m_owner(owner) {}

    void OnClosePopupDialog(LPCTSTR text, BOOL accepted, LPARAM lParam) override;
    void OnDestroyPopupDialog() override;
    CWnd* GetParentArea(CRect& rect) override;
    void GetParentText(CString& text) override;
    void SetParentText(const CString& text) override;

private:
    BOOL HasWindow() const;

    Owner* const m_owner;
};

using CLxParentEditPtr = TLxParentWndPtr<CLxEdit>;
using CLxParentMenuButtonPtr = TLxParentWndPtr<CLxMenuButton>;
