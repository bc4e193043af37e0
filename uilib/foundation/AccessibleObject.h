// AccessibilityData and CLxBaseAccessibleObject: how windowless library elements answer accessibility clients.
#pragma once
#include "framework/FrameworkCore.h"
#include "framework/FrameworkWnd.h"
#include "uilib/foundation/AccessibleProxy.h"

// The description of one element; every filler calls Clear first.
struct AccessibilityData
{
    AccessibilityData() { Clear(); }
    void Clear();

    CString name;
    CString value;
    int found = 0;
    CString description;
    int role = 0;
    int state = 0;
    CString keyboardShortcut;
    CString help;
    CString defaultAction;
    RECT location = {};
    int extra[2] = {};
};

// Common base of the COM objects of windowless elements (grid rows and cells, ribbon elements, tasks).
class CLxBaseAccessibleObject : public CCmdTarget, public ILxAccessible
{
public:
    CLxBaseAccessibleObject();
    ~CLxBaseAccessibleObject() override;
    CLxBaseAccessibleObject(const CLxBaseAccessibleObject&) = delete;
    CLxBaseAccessibleObject& operator=(const CLxBaseAccessibleObject&) = delete;

    // The object's IAccessible (no reference added; QueryInterface it to keep it).
    IAccessible* GetAccessible();
    // IAccessible and IUnknown always; IDispatch only when automation was enabled at construction.
    HRESULT QueryInterface(REFIID iid, void** object);
    BOOL IsAutomationEnabled() const { return m_automation; }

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

    // The window hosting the element; null in the base.
    virtual CWnd* GetParentWnd() { return nullptr; }
    // Fills the record for a child element (base: FALSE, nothing filled).
    virtual BOOL SetAccDataForChild(long childId) { return FALSE; }
    // Fills the record for the element itself (base: FALSE, nothing filled).
    virtual BOOL SetAccData(CWnd* host, AccessibilityData& data) { return FALSE; }
    virtual BOOL AccessibilityCheck() { return TRUE; }
    virtual void AccessibilityNotify() {}

    AccessibilityData m_accData;

protected:
    enum class ChildKind { SelfWithHost, Element, Other };
    // Classifies the child and fills the record for self (with a host) or an element.
    ChildKind Classify(const VARIANT& child);
    HRESULT AnswerString(ChildKind kind, const CString& text, BSTR* out, bool selfEmptyIsOk);

private:
    CLxAccessibleProxy* m_proxy = nullptr;
    BOOL m_automation = FALSE;
};
