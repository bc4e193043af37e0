// CLxRibbonBackstageViewItemForm: creation, placement and title band of a backstage page.
#include "framework/Pch.h"
#include "uilib/ribbon/RibbonBackstageItems.h"

#include "uilib/dialogs/LxDialog.h"
#include "uilib/foundation/GlobalUiData.h"
#include "uilib/foundation/GlobalUtils.h"
#include "uilib/ribbon/RibbonBackstagePage.h"
#include "uilib/ribbon/RibbonBackstagePanel.h"
#include "uilib/visual/VisualManager.h"

IMPLEMENT_DYNCREATE(CLxRibbonBackstageViewItemForm, CLxBaseRibbonElement)

CLxRibbonBackstageViewItemForm::CLxRibbonBackstageViewItemForm()
{
    SetDefaultCommandMode();
}

CLxRibbonBackstageViewItemForm::CLxRibbonBackstageViewItemForm(UINT templateId, CRuntimeClass* dialogRuntimeClass)
    : dialogTemplateId(templateId), dialogClass(dialogRuntimeClass)
{
    SetDefaultCommandMode();
}

CLxRibbonBackstageViewItemForm::~CLxRibbonBackstageViewItemForm()
{
    DestroyForm();
}

void CLxRibbonBackstageViewItemForm::DestroyForm()
{
    CWnd* form = formWnd;
    formWnd = nullptr;
    if (form == nullptr)
        return;
    if (form->GetSafeHwnd() != nullptr)
        form->DestroyWindow();
    delete form;
}

BOOL CLxRibbonBackstageViewItemForm::SetAccData(CWnd* host, AccessibilityData& accData)
{
    accData.Clear();
    accData.name = text.IsEmpty() ? CString(L"Ribbon Backstage View") : text;
    accData.role = ROLE_SYSTEM_PANE;
    accData.state = STATE_SYSTEM_READONLY;
    CRect location = rect;
    if (host != nullptr && host->GetSafeHwnd() != nullptr)
        host->ClientToScreen(location);
    accData.location = location;
    return TRUE;
}

void CLxRibbonBackstageViewItemForm::CopyFrom(const CLxBaseRibbonElement& source)
{
    CLxBaseRibbonElement::CopyFrom(source);
    const auto* form = DYNAMIC_DOWNCAST(CLxRibbonBackstageViewItemForm, const_cast<CLxBaseRibbonElement*>(&source));
    if (form == nullptr)
        return;
    dialogTemplateId = form->dialogTemplateId;
    dialogClass = form->dialogClass;
    recentPageFlags = form->recentPageFlags;
}

int CLxRibbonBackstageViewItemForm::GetCaptionHeight()
{
    CWindowDC dc(nullptr);
    CFont* old = dc.SelectObject(&g_globalUiData.extraLargeFont);
    TEXTMETRIC metrics = {};
    dc.GetTextMetrics(&metrics);
    dc.SelectObject(old);
    return metrics.tmHeight + g_globalUtils.ScaleByDPI(10);
}

CWnd* CLxRibbonBackstageViewItemForm::CreateFormWnd()
{
    CLxDialog* dialog = nullptr;
    if (dialogClass == nullptr || dialogClass == RUNTIME_CLASS(CLxDialog)) {
        dialog = new CLxDialog;
    } else {
        CObject* object = dialogClass->CreateObject();
        dialog = DYNAMIC_DOWNCAST(CLxDialog, object);
        if (dialog == nullptr) {
            delete object;
            return nullptr;
        }
    }
    if (auto* recent = DYNAMIC_DOWNCAST(CLxRibbonBackstagePageRecent, dialog))
        recent->SetOptions(recentPageFlags);
    if (!dialog->Create(dialogTemplateId, GetParentWnd())) {
        delete dialog;
        return nullptr;
    }
    dialog->EnableVisualManagerMode(TRUE);
    dialog->m_impl.EnableBackstageMode();
    CRect window;
    dialog->GetWindowRect(window);
    regularSize = CSize(window.Width(), window.Height() + GetCaptionHeight());
    return dialog;
}

void CLxRibbonBackstageViewItemForm::OnBeforeLayout(CDC* pDC)
{
    EnableFormLayout(FALSE);
    CLxBaseRibbonElement::OnBeforeLayout(pDC);
    titleRect.SetRectEmpty();
    if (rect.IsRectEmpty()) {
        if (formWnd != nullptr && formWnd->GetSafeHwnd() != nullptr)
            formWnd->ShowWindow(SW_HIDE);
        return;
    }
    BOOL createdNow = FALSE;
    if (formWnd == nullptr) {
        formWnd = CreateFormWnd();
        if (formWnd == nullptr)
            return;
        EnableFormLayout(FALSE);
        createdNow = TRUE;
    }
    CRect windowRect = rect;
    if (backstagePanel != nullptr && pDC != nullptr) {
        const BOOL band = backstagePanel->effect != PageTransitionNone ? backstagePanel->showPageCaptions
                                                                          : !text.IsEmpty();
        if (band) {
            titleRect = rect;
            titleRect.bottom = titleRect.top + GetCaptionHeight();
            windowRect.top = titleRect.bottom;
        }
    }
    formWnd->SetWindowPos(nullptr, windowRect.left, windowRect.top, windowRect.Width(), windowRect.Height() + 1,
                          SWP_NOZORDER | SWP_NOACTIVATE);
    if (!formWnd->IsWindowVisible())
        formWnd->ShowWindow(SW_SHOWNOACTIVATE);
    EnableFormLayout(TRUE);
    CWnd* host = GetParentWnd();
    if (createdNow && host != nullptr && host->GetSafeHwnd() != nullptr) {
        CRect client;
        host->GetClientRect(client);
        host->PostMessage(WM_SIZE, SIZE_RESTORED, MAKELPARAM(client.Width(), client.Height()));
        if (!titleRect.IsRectEmpty())
            host->RedrawWindow(titleRect, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
    }
    formWnd->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
}

void CLxRibbonBackstageViewItemForm::Draw(CDC* pDC)
{
    if (titleRect.IsRectEmpty())
        return;
    CLxVisualManager* look = CLxVisualManager::GetInstance();
    look->FillPageBackground(pDC, formWnd, titleRect);
    CFont* old = pDC->SelectObject(&g_globalUiData.extraLargeFont);
    pDC->SetTextColor(look->GetBackstageTextColor());
    pDC->SetBkMode(TRANSPARENT);
    CRect textRect = titleRect;
    textRect.DeflateRect(g_globalUtils.ScaleByDPI(10), 0);
    pDC->DrawText(text, textRect, DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS);
    pDC->SelectObject(old);
}
