// CLxButtonAccessible: the IAccessible a library button hands out (the standard button's, with its own kind and check).
#pragma once
#include "uilib/foundation/AccessibleProxy.h"

class CLxButton;

class CLxButtonAccessible final : public CLxForwardingAccessible {
public:
    explicit CLxButtonAccessible(CLxButton& button);
    ~CLxButtonAccessible() override;

    // The answer to WM_GETOBJECT for the client object.
    LRESULT GetObjectResult(WPARAM wParam);

    HRESULT get_accRole(VARIANT child, VARIANT* role) override;
    HRESULT get_accState(VARIANT child, VARIANT* state) override;

private:
    CLxButton& m_button;
    CLxAccessibleProxy* m_proxy = nullptr;
};
