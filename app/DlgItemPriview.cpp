// The preview dialog: header fields, attachment list with the shell's file-type icons, and the browser.
#include "framework/Pch.h"
#include "app/DlgItemPriview.h"

#include "app/PreviewFiles.h"
#include "app/Resource.h"
#include "framework/DataExchange.h"
#include "framework/DispatchDriver.h"
#include "framework/Exceptions.h"

#include <algorithm>

#include <mshtmdid.h>
#include <shellapi.h>

namespace {

const DISPID kDispidNavigate2 = 500;
// navNoHistory | navNoReadFromCache | navNoWriteToCache
const LONG kPreviewNavigateFlags = 14;
const COLORREF kPreviewLabelColor = RGB(0, 0, 255);
const int kBrowserMargin = 7;
const int kBrowserTopWithHeader = 82;
const int kBrowserTopWithoutHeader = 14;

const UINT kPreviewLabelIds[] = {IDC_PREVIEW_SENT_LABEL, IDC_PREVIEW_TO_LABEL, IDC_PREVIEW_DATE_LABEL,
                                 IDC_PREVIEW_ATTACH_LABEL};
// The statics shown with the header, attachment label and list apart.
const UINT kPreviewHeaderIds[] = {IDC_PREVIEW_SENT_LABEL, IDC_PREVIEW_DATE_LABEL, IDC_PREVIEW_TO_LABEL,
                                  IDC_PREVIEW_SUBJECT,    IDC_PREVIEW_FROM,       IDC_PREVIEW_TO,
                                  IDC_PREVIEW_DATE};

bool IsPreviewLabel(UINT id)
{
    for (UINT label : kPreviewLabelIds) {
        if (label == id)
            return true;
    }
    return false;
}

} // namespace

// ---- CWebBrowser2 ----

// The host wrapper has no run-time class of its own: CWnd stands as the base.
IMPLEMENT_DYNCREATE(CWebBrowser2, CWnd)

LONG CWebBrowser2::DownloadControlFlags(BOOL templatePage)
{
    // No active content and nothing pulled from elsewhere: no client pull (meta refresh) and no behaviours.
    LONG flags = DLCTL_NO_SCRIPTS | DLCTL_NO_JAVA | DLCTL_NO_RUNACTIVEXCTLS | DLCTL_NO_DLACTIVEXCTLS |
                 DLCTL_NO_FRAMEDOWNLOAD | DLCTL_NO_CLIENTPULL | DLCTL_NO_BEHAVIORS;
    // Mail pages load no pictures, so no remote picture tells the sender the message was read.
    if (templatePage)
        flags |= DLCTL_DLIMAGES;
    return flags;
}

void CWebBrowser2::RestrictDownloads(BOOL templatePage)
{
    VARIANT value;
    ::VariantInit(&value);
    value.vt = VT_I4;
    value.lVal = DownloadControlFlags(templatePage);
    SetAmbientProperty(DISPID_AMBIENT_DLCONTROL, value);
}

// COleControlWnd adds no handler of its own.
BEGIN_MESSAGE_MAP(CWebBrowser2, CWnd)
    ON_WM_ERASEBKGND()
END_MESSAGE_MAP()

BOOL CWebBrowser2::OnEraseBkgnd(CDC* pDC)
{
    CRect client;
    GetClientRect(client);
    pDC->FillSolidRect(client, ::GetSysColor(COLOR_WINDOW));
    return TRUE;
}

bool CWebBrowser2::Navigate2(const CString& address)
{
    if (GetControlUnknown() == nullptr)
        return false;
    static const BYTE params[] = VTS_PVARIANT VTS_PVARIANT VTS_PVARIANT VTS_PVARIANT VTS_PVARIANT;
    COleVariant url(address);
    COleVariant flags(kPreviewNavigateFlags);
    VARIANT none;
    ::VariantInit(&none);
    try {
        InvokeHelper(kDispidNavigate2, DISPATCH_METHOD, VT_EMPTY, nullptr, params, &url, &flags, &none, &none, &none);
    } catch (COleDispatchException* e) {
        e->Delete();
        return false;
    } catch (COleException* e) {
        e->Delete();
        return false;
    }
    return true;
}

bool IsPaneCycleKey(const MSG* pMsg)
{
    if (pMsg->message != WM_KEYDOWN || (pMsg->wParam != VK_F6 && pMsg->wParam != VK_TAB))
        return false;
    return ::GetKeyState(VK_CONTROL) >= 0 && ::GetKeyState(VK_MENU) >= 0;
}

BOOL CWebBrowser2::PreTranslateMessage(MSG* pMsg)
{
    // No context menu of the browser.
    if (pMsg->message == WM_RBUTTONDOWN || pMsg->message == WM_RBUTTONDBLCLK)
        return TRUE;
    if (IsPaneCycleKey(pMsg))
        return FALSE;
    return COleControlWnd::PreTranslateMessage(pMsg);
}

// ---- CDlgItemPriview ----

BOOL CDlgItemPriview::PreTranslateMessage(MSG* pMsg)
{
    // The dialog's own navigation would keep these keys inside the preview.
    if (IsPaneCycleKey(pMsg))
        return FALSE;
    return CLxDialog::PreTranslateMessage(pMsg);
}

BEGIN_MESSAGE_MAP(CDlgItemPriview, CLxDialog)
    ON_WM_SIZE()
    ON_WM_CTLCOLOR()
    ON_WM_DESTROY()
    ON_MESSAGE(WM_PRINTCLIENT, OnPrintClient)
END_MESSAGE_MAP()

CDlgItemPriview::CDlgItemPriview() : CLxDialog(IDD_ITEM_PREVIEW), m_attachmentNames(10) {}

CDlgItemPriview::~CDlgItemPriview()
{
    // The shell's icon list is shared by the process: never destroyed here.
    m_attachmentImages.Detach();
}

void CDlgItemPriview::DoDataExchange(CDataExchange* pDX)
{
    CLxDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_PREVIEW_BROWSER, m_wndBrowser);
    DDX_Control(pDX, IDC_PREVIEW_SENT_LABEL, m_wndSentLabel);
    DDX_Control(pDX, IDC_PREVIEW_TO_LABEL, m_wndToLabel);
    DDX_Control(pDX, IDC_PREVIEW_DATE_LABEL, m_wndDateLabel);
    DDX_Control(pDX, IDC_PREVIEW_SUBJECT, m_wndSubject);
    DDX_Control(pDX, IDC_PREVIEW_FROM, m_wndFrom);
    DDX_Control(pDX, IDC_PREVIEW_TO, m_wndTo);
    DDX_Control(pDX, IDC_PREVIEW_DATE, m_wndDate);
    DDX_Control(pDX, IDC_PREVIEW_ATTACHMENTS, m_wndAttachments);
    DDX_Control(pDX, IDC_PREVIEW_ATTACH_LABEL, m_wndAttachLabel);
}

BOOL CDlgItemPriview::OnInitDialog()
{
    CLxDialog::OnInitDialog();
    SetBackgroundColor(RGB(255, 255, 255), TRUE);
    ::SetWindowLongPtrW(m_wndBrowser.GetSafeHwnd(), GWL_STYLE, WS_CHILD | WS_VISIBLE | WS_BORDER);
    // Before the first page: every page is mail until shown otherwise.
    m_wndBrowser.RestrictDownloads(FALSE);
    m_fontSubject.CreateFont(20, 0, 0, 0, FW_BOLD, FALSE, FALSE, FALSE, ANSI_CHARSET, OUT_DEFAULT_PRECIS,
                             CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, FF_SWISS, L"Arial");
    m_wndSubject.SetFont(&m_fontSubject);
    SHFILEINFOW info = {};
    const auto systemIcons = reinterpret_cast<HIMAGELIST>(::SHGetFileInfoW(
        L"C:\\", FILE_ATTRIBUTE_DIRECTORY, &info, sizeof(info), SHGFI_SYSICONINDEX | SHGFI_SMALLICON));
    if (systemIcons != nullptr) {
        m_attachmentImages.Attach(systemIcons);
        m_wndAttachments.SetImageList(&m_attachmentImages, LVSIL_SMALL);
    }
    ShowHeaderFields(FALSE);
    m_bInitialised = TRUE;
    LayoutHeader();
    return TRUE;
}

void CDlgItemPriview::OnDestroy()
{
    m_attachmentImages.Detach();
    CLxDialog::OnDestroy();
}

void CDlgItemPriview::OnSize(UINT nType, int cx, int cy)
{
    CLxDialog::OnSize(nType, cx, cy);
    if (m_bInitialised) {
        LayoutHeader();
        LayoutBrowser();
    }
}

HBRUSH CDlgItemPriview::OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor)
{
    HBRUSH brush = CLxDialog::OnCtlColor(pDC, pWnd, nCtlColor);
    if (pWnd != nullptr && IsPreviewLabel(static_cast<UINT>(pWnd->GetDlgCtrlID())))
        pDC->SetTextColor(kPreviewLabelColor);
    return brush;
}

LRESULT CDlgItemPriview::OnPrintClient(WPARAM wParam, LPARAM)
{
    CRect client;
    GetClientRect(client);
    ::FillRect(reinterpret_cast<HDC>(wParam), client, static_cast<HBRUSH>(m_backgroundBrush.GetSafeHandle()));
    return 0;
}

void CDlgItemPriview::ShowAttachmentList(BOOL show)
{
    if (!show)
        m_wndAttachments.DeleteAllItems();
    m_wndAttachLabel.ShowWindow(show ? SW_SHOW : SW_HIDE);
    m_wndAttachments.ShowWindow(show ? SW_SHOW : SW_HIDE);
}

void CDlgItemPriview::ShowHeaderFields(BOOL show)
{
    for (UINT id : kPreviewHeaderIds) {
        if (CWnd* field = GetDlgItem(static_cast<int>(id)))
            field->ShowWindow(show ? SW_SHOW : SW_HIDE);
    }
    ShowAttachmentList(show && !m_attachmentNames.IsEmpty());
    m_bHeaderHidden = !show;
}

void CDlgItemPriview::LayoutBrowser()
{
    if (m_wndBrowser.GetSafeHwnd() == nullptr)
        return;
    CRect rect;
    GetClientRect(rect);
    int top = rect.top + (m_bHeaderHidden ? kBrowserTopWithoutHeader : kBrowserTopWithHeader);
    // A taller attachment list (large fonts) pushes the page down.
    if (!m_bHeaderHidden && m_wndAttachments.IsWindowVisible()) {
        CRect list;
        m_wndAttachments.GetWindowRect(list);
        ScreenToClient(list);
        top = std::max(top, static_cast<int>(list.bottom) + kBrowserMargin);
    }
    // The old pixels are not carried along: where the control paints nothing they would stay.
    m_wndBrowser.SetWindowPos(nullptr, rect.left + kBrowserMargin, top,
                              rect.right - kBrowserMargin - (rect.left + kBrowserMargin),
                              rect.bottom - kBrowserMargin - top, SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOCOPYBITS);
    m_wndBrowser.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
}

void CDlgItemPriview::LayoutHeader()
{
    // In dialog units: the right column (labels, then fields) is 202 wide with an 8-unit margin; its fields
    // start 43 units in; the left fields end 3 units before it.
    CRect units(202, 8, 43, 3);
    MapDialogRect(&units);
    CRect client;
    GetClientRect(client);
    const int columnWidth = std::min(static_cast<int>(units.left), client.Width() * 45 / 100);
    const int columnLeft = client.right - units.top - columnWidth;
    const int fieldsLeft = columnLeft + std::min(static_cast<int>(units.right), columnWidth / 3);
    const int fieldsRight = client.right - units.top;
    auto place = [this](int id, int left, int right) {
        CWnd* control = GetDlgItem(id);
        if (control == nullptr)
            return;
        CRect rect;
        control->GetWindowRect(rect);
        ScreenToClient(rect);
        control->SetWindowPos(nullptr, left, rect.top, std::max(0, right - left), rect.Height(),
                              SWP_NOZORDER | SWP_NOACTIVATE);
    };
    const int leftFieldsRight = columnLeft - units.bottom;
    for (int id : {IDC_PREVIEW_DATE_LABEL, IDC_PREVIEW_ATTACH_LABEL})
        place(id, columnLeft, fieldsLeft - units.bottom);
    place(IDC_PREVIEW_DATE, fieldsLeft, fieldsRight);
    place(IDC_PREVIEW_ATTACHMENTS, fieldsLeft, fieldsRight);
    FitAttachmentList();
    for (int id : {IDC_PREVIEW_SUBJECT, IDC_PREVIEW_FROM, IDC_PREVIEW_TO}) {
        CRect rect;
        GetDlgItem(id)->GetWindowRect(rect);
        ScreenToClient(rect);
        place(id, rect.left, leftFieldsRight);
    }
    // The subject's large font is taller than its template height.
    CClientDC dc(&m_wndSubject);
    CFont* old = dc.SelectObject(m_wndSubject.GetFont());
    TEXTMETRIC metrics = {};
    dc.GetTextMetrics(&metrics);
    dc.SelectObject(old);
    CRect subject;
    m_wndSubject.GetWindowRect(subject);
    if (subject.Height() < metrics.tmHeight)
        m_wndSubject.SetWindowPos(nullptr, 0, 0, subject.Width(), metrics.tmHeight,
                                  SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOMOVE);
}

int CDlgItemPriview::AttachmentRowHeight() const
{
    CRect item;
    if (m_wndAttachments.GetItemCount() > 0 && m_wndAttachments.GetItemRect(0, item, LVIR_BOUNDS))
        return item.Height();
    // No row yet: a row is as high as a small icon or a line of the list's font, and a little more.
    CClientDC dc(const_cast<CListCtrl*>(&m_wndAttachments));
    CFont* old = dc.SelectObject(m_wndAttachments.GetFont());
    TEXTMETRIC metrics = {};
    dc.GetTextMetrics(&metrics);
    dc.SelectObject(old);
    return std::max(static_cast<int>(metrics.tmHeight), ::GetSystemMetrics(SM_CYSMICON)) + 2;
}

void CDlgItemPriview::FitAttachmentList()
{
    if (m_wndAttachments.GetSafeHwnd() == nullptr)
        return;
    CRect window;
    m_wndAttachments.GetWindowRect(window);
    CRect client;
    m_wndAttachments.GetClientRect(client);
    const int scrollBar = ::GetSystemMetrics(SM_CYHSCROLL);
    // The border, without the scroll bar that may be in the client's place now.
    int frame = window.Height() - client.Height();
    if ((m_wndAttachments.GetStyle() & WS_HSCROLL) != 0)
        frame -= scrollBar;
    // A list of names scrolls sideways: a whole row stands above the scroll bar (large fonts need more than the
    // template's height for it), so that the names and not the scroll bar fill the list.
    const int wanted = AttachmentRowHeight() + scrollBar + std::max(frame, 0);
    if (window.Height() < wanted)
        m_wndAttachments.SetWindowPos(nullptr, 0, 0, window.Width(), wanted,
                                      SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOMOVE);
}

void CDlgItemPriview::ClearPreview()
{
    m_strSubject.Empty();
    m_strFrom.Empty();
    m_strTo.Empty();
    m_strDate.Empty();
    m_attachmentNames.RemoveAll();
    m_wndAttachments.DeleteAllItems();
    ShowHeaderFields(FALSE);
}

void CDlgItemPriview::AddAttachmentItem(const CString& name)
{
    SHFILEINFOW info = {};
    ::SHGetFileInfoW(name, FILE_ATTRIBUTE_NORMAL, &info, sizeof(info),
                     SHGFI_USEFILEATTRIBUTES | SHGFI_SYSICONINDEX | SHGFI_SMALLICON);
    m_wndAttachments.InsertItem(m_wndAttachments.GetItemCount(), name, info.iIcon);
}

void CDlgItemPriview::SetHeaderFields(const CString& subject, const CString& from, const CString& to,
                                      const CString& date, const CStringList& names)
{
    m_wndAttachments.DeleteAllItems();
    m_strSubject = subject;
    m_strFrom = from;
    m_strTo = to;
    m_strDate = date;
    m_attachmentNames.RemoveAll();
    for (POSITION pos = names.GetHeadPosition(); pos != nullptr;)
        m_attachmentNames.AddTail(names.GetNext(pos));
    // Sized before its items come: the list arranges its names in columns of the height it has then.
    FitAttachmentList();
    for (POSITION pos = names.GetHeadPosition(); pos != nullptr;)
        AddAttachmentItem(names.GetNext(pos));
    ShowHeaderFields(TRUE);
}

void CDlgItemPriview::Navigate(const CString& path)
{
    LayoutBrowser();
    m_wndSubject.SetWindowText(m_strSubject);
    m_wndFrom.SetWindowText(m_strFrom);
    m_wndDate.SetWindowText(m_strDate);
    m_wndTo.SetWindowText(m_strTo);
    const BOOL templatePage = path.IsEmpty();
    m_strLastPath = templatePage ? MakePreviewPath(TRUE) : path;
    if (m_wndBrowser.GetSafeHwnd() != nullptr) {
        m_wndBrowser.RestrictDownloads(templatePage);
        m_wndBrowser.Navigate2(m_strLastPath);
    }
}
