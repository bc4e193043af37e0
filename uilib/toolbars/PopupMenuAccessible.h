// CLxPopupMenuAccessible: the IAccessible of a popup menu window, a menu popup whose one child is its item bar.
// The parent stays the standard one, the menu window's own window object: answering the owner frame's object
// instead would make clients that walk up to find an object's window take the menu for the frame.
#pragma once
#include "uilib/foundation/AccessibleProxy.h"

class CLxPopupMenu;

class CLxPopupMenuAccessible final : public CLxForwardingAccessible {
public:
    explicit CLxPopupMenuAccessible(CLxPopupMenu& menu);
    ~CLxPopupMenuAccessible() override;

    // The answer to WM_GETOBJECT for the client object.
    LRESULT GetObjectResult(WPARAM wParam);

    HRESULT get_accChildCount(long* count) override;
    HRESULT get_accChild(VARIANT child, IDispatch** dispatch) override;
    HRESULT get_accName(VARIANT child, BSTR* name) override;
    HRESULT get_accRole(VARIANT child, VARIANT* role) override;
    HRESULT get_accState(VARIANT child, VARIANT* state) override;

private:
    // The item bar's client object (a new reference), or null without a bar window.
    IAccessible* BarObject() const;

    CLxPopupMenu& m_menu;
    CLxAccessibleProxy* m_proxy = nullptr;
};
