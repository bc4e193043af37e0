// CLxMessageBoxAccessible: the IAccessible of the themed message box (the window's own children, then the
// message text and the instruction as read-only static texts).
#pragma once
#include "uilib/foundation/AccessibleProxy.h"

class CLxMessageBox;

class CLxMessageBoxAccessible final : public CLxForwardingAccessible {
public:
    explicit CLxMessageBoxAccessible(CLxMessageBox& box);
    ~CLxMessageBoxAccessible() override;

    // The answer to WM_GETOBJECT for the client object.
    LRESULT GetObjectResult(WPARAM wParam);

    HRESULT get_accChildCount(long* count) override;
    HRESULT get_accChild(VARIANT child, IDispatch** dispatch) override;
    HRESULT get_accName(VARIANT child, BSTR* name) override;
    HRESULT accLocation(long* left, long* top, long* width, long* height, VARIANT child) override;
    HRESULT accHitTest(long x, long y, VARIANT* child) override;
    HRESULT get_accRole(VARIANT child, VARIANT* role) override;
    HRESULT get_accState(VARIANT child, VARIANT* state) override;
    HRESULT get_accDefaultAction(VARIANT child, BSTR* action) override;
    HRESULT get_accDescription(VARIANT child, BSTR* description) override;
    HRESULT get_accHelp(VARIANT child, BSTR* help) override;
    HRESULT get_accHelpTopic(BSTR* helpFile, VARIANT child, long* topic) override;
    HRESULT get_accKeyboardShortcut(VARIANT child, BSTR* shortcut) override;
    HRESULT get_accValue(VARIANT child, BSTR* value) override;

    // -1 until the child count was asked.
    int textId = -1;
    int instructionId = -1;

private:
    // The child id names the text or the instruction (ids from the text's on).
    BOOL IsOwnChild(const VARIANT& child) const;

    CLxMessageBox& m_box;
    CLxAccessibleProxy* m_proxy = nullptr;
};
