// CLxFormView: the library's form view, whose controls a control layout places in its scrolled content.
#pragma once
#include "framework/View.h"
#include "uilib/dialogs/DlgImpl.h"

class CLxControlsLayout;

class CLxFormView : public CFormView {
    DECLARE_DYNAMIC(CLxFormView)
public:
    explicit CLxFormView(UINT templateId);
    explicit CLxFormView(LPCTSTR templateName);
    ~CLxFormView() override;

    // Makes the control layout (the anchor layout unless layoutClass names another one); it binds to the view when
    // the view is created. FALSE when layoutClass is no layout.
    BOOL EnableLayout(BOOL enable = TRUE, CRuntimeClass* layoutClass = nullptr);
    // The layout made by EnableLayout, or null.
    CLxControlsLayout* GetLayout() const { return m_impl.m_layout; }
    // Places the anchored controls for the view's size and scroll position.
    virtual void AdjustControlsLayout();

protected:
    afx_msg int OnCreate(LPCREATESTRUCT createStruct);
    afx_msg void OnSize(UINT type, int cx, int cy);
    DECLARE_MESSAGE_MAP()

    CLxDlgImpl m_impl{*this};
};

// Registers the form views' layout rectangle with the dialogs area (part of LxRegisterFramesLayer).
void LxRegisterFormViewLayout();
