// CLxButtonAccessible: the IAccessible a library button hands out (the standard button's, with its own kind and check).
#pragma once
#include "uilib/foundation/AccessibleProxy.h"

class CLxButton;

class CLxButtonAccessible final : public ILxAccessible
{
public:
    explicit CLxButtonAccessible(CLxButton& button);
    virtual ~CLxButtonAccessible();
    CLxButtonAccessible(const CLxButtonAccessible&) = delete;
    CLxButtonAccessible& operator=(const CLxButtonAccessible&) = delete;

    // The answer to WM_GETOBJECT for the client object.
    LRESULT GetObjectResult(WPARAM wParam);

    HRESULT get_accParent(IDispatch** parent) override;
    HRESULT get_accChildCount(long* count) override;
    HRESULT get_accChild(VARIANT child, IDispatch** dispatch) override;
    HRESULT get_accName(VARIANT child, BSTR* name) override;
    HRESULT get_accValue(VARIANT child, BSTR* value) override;
    HRESULT get_accDescription(VARIANT child, BSTR* description) override;
    HRESULT get_accRole(VARIANT child, VARIANT* role) override;
    HRESULT get_accState(VARIANT child, VARIANT* state) override;
    HRESULT get_accHelp(VARIANT child, BSTR* help) override;
    HRESULT get_accHelpTopic(BSTR* helpFile, VARIANT child, long* topic) override;
    HRESULT get_accKeyboardShortcut(VARIANT child, BSTR* shortcut) override;
    HRESULT get_accFocus(VARIANT* child) override;
    HRESULT get_accSelection(VARIANT* children) override;
    HRESULT get_accDefaultAction(VARIANT child, BSTR* action) override;
    HRESULT accSelect(long flags, VARIANT child) override;
    HRESULT accLocation(long* left, long* top, long* width, long* height, VARIANT child) override;
    HRESULT accNavigate(long direction, VARIANT start, VARIANT* end) override;
    HRESULT accHitTest(long x, long y, VARIANT* child) override;
    HRESULT accDoDefaultAction(VARIANT child) override;
    HRESULT put_accName(VARIANT child, BSTR name) override;
    HRESULT put_accValue(VARIANT child, BSTR value) override;

private:
    CLxButton& m_button;
    IAccessible* m_standard = nullptr;
    CLxAccessibleProxy* m_proxy = nullptr;
};
