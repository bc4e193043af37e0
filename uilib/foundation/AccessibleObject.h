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

// The window's standard client object as IDispatch, with a reference for the caller; null without a window.
IDispatch* LxStdClientDispatch(CWnd* window);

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

    LX_DECLARE_IACCESSIBLE_OPERATIONS

    // The window hosting the element; null in the base.
    virtual CWnd* GetParentWnd() { return nullptr; }
    // Fills the record for a child element (base: FALSE, nothing filled).
    virtual BOOL SetAccDataForChild(long childId) { return FALSE; }
    // Fills the record for the element itself (base: FALSE, nothing filled).
    virtual BOOL SetAccData(CWnd* host, AccessibilityData& data) { return FALSE; }
    virtual BOOL AccessibilityCheck() { return TRUE; }
    virtual void AccessibilityNotify() {}

    // The record an element fills right before it answers: scratch shared by the elements of a thread, so that
    // thousands of grid cells and rows do not each carry one.
    static thread_local AccessibilityData m_accData;

protected:
    enum class ChildKind { SelfWithHost, Element, Other };
    // Classifies the child and fills the record for self (with a host) or an element.
    ChildKind Classify(const VARIANT& child);
    HRESULT AnswerString(ChildKind kind, const CString& text, BSTR* out, bool selfEmptyIsOk);

private:
    CLxAccessibleProxy* m_proxy = nullptr;
    BOOL m_automation = FALSE;
};
