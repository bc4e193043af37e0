// CLxWnd: the library's base window (accessibility of windowless elements, font, styling switches, gestures).
#pragma once
#include "framework/FrameworkCore.h"
#include "framework/FrameworkWnd.h"
#include "uilib/foundation/AccessibleObject.h"
#include "uilib/foundation/Gesture.h"
#include "uilib/foundation/LookModeWnd.h"

class CLxWnd : public CLxLookModeWnd<CWnd>, public CLxGestureBase, public ILxAccessible
{
    DECLARE_DYNCREATE(CLxWnd)
public:
    CLxWnd();
    ~CLxWnd() override;

    // Fills m_accData for the element with that id (a packed screen point when it came from hit-testing).
    virtual BOOL SetAccDataForChild(long childId) { return TRUE; }
    // Whether WM_GETOBJECT hands out this window's accessible object.
    virtual BOOL UsesOwnAccessibleObject() { return TRUE; }
    virtual void NotifyAccFocus(long childId) {}
    virtual void OnLayoutRTLChanged(BOOL rtl) {}

    // Copies the visual-manager mode of a library dialog, property page or dialog bar parent (the dialogs
    // area's services answer for the parent kinds that carry one).
    void TakeVisualStyleFromParent(CWnd* parent);

    // The window's IAccessible (no reference added).
    IAccessible* GetAccessible();

    LX_DECLARE_IACCESSIBLE_OPERATIONS

    AccessibilityData m_accData;
    HFONT m_font = nullptr;

protected:
    afx_msg LRESULT OnGetObject(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnSetFontMessage(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnGetFontMessage(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnStyleChangedMessage(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnGestureMessage(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnTabletQuerySystemGestureStatus(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

private:
    enum class ChildKind { Self, Element, Other };
    ChildKind Classify(const VARIANT& child);
    HRESULT ElementString(const CString& text, BSTR* out);
    // The window text for the window itself, the element's field (after Classify filled it) for an element.
    HRESULT WindowOrElementText(const VARIANT& child, CString AccessibilityData::*field, BSTR* out);
    IAccessible* StandardObject();

    CLxAccessibleProxy* m_proxy = nullptr;
    IAccessible* m_stdObject = nullptr;
};
