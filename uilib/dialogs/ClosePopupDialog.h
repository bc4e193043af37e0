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

// The close object of a library edit's popup dialog; it does nothing while the edit has no window.
class CLxParentEditPtr : public CLxClosePopupDialogImpl {
public:
    explicit CLxParentEditPtr(CLxEdit* edit) : m_edit(edit) {}

    void OnClosePopupDialog(LPCTSTR text, BOOL accepted, LPARAM lParam) override;
    void OnDestroyPopupDialog() override;
    CWnd* GetParentArea(CRect& rect) override;
    void GetParentText(CString& text) override;
    void SetParentText(const CString& text) override;

private:
    BOOL HasWindow() const;

    CLxEdit* const m_edit;
};

// The close object of a library menu button's popup dialog; it does nothing while the button has no window.
class CLxParentMenuButtonPtr : public CLxClosePopupDialogImpl {
public:
    explicit CLxParentMenuButtonPtr(CLxMenuButton* button) : m_button(button) {}

    void OnClosePopupDialog(LPCTSTR text, BOOL accepted, LPARAM lParam) override;
    void OnDestroyPopupDialog() override;
    CWnd* GetParentArea(CRect& rect) override;
    void GetParentText(CString& text) override;
    void SetParentText(const CString& text) override;

private:
    BOOL HasWindow() const;

    CLxMenuButton* const m_button;
};
