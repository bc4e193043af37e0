// CDlgItemPriview: the preview pane's child dialog with the message's header fields, its attachment list and
// the web-browser control CWebBrowser2 that shows the message page.
#pragma once
#include "framework/Controls.h"
#include "framework/Gdi.h"
#include "framework/ImageList.h"
#include "framework/OleControlWnd.h"
#include "uilib/controls/Static.h"
#include "uilib/dialogs/LxDialog.h"

// The web-browser ActiveX control. Pages come from mail, so the control is told (ambient download control)
// to run no script, Java or ActiveX control and to load no frame content; only the template page may load
// its pictures.
class CWebBrowser2 : public COleControlWnd {
    DECLARE_DYNCREATE(CWebBrowser2)
public:
    CWebBrowser2() = default;

    // What the control may load: for mail pages, and for the program's own template page.
    static LONG DownloadControlFlags(BOOL templatePage);
    // Sets the download control the container answers from now on.
    void RestrictDownloads(BOOL templatePage);
    // Navigate2 with the flags no history, no cache read, no cache write; false when the control refused it.
    bool Navigate2(const CString& address);

    BOOL PreTranslateMessage(MSG* pMsg) override;

protected:
    // The window colour under the page: where the control paints no page (Wine has no HTML engine) nothing
    // of what stood there before stays.
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    DECLARE_MESSAGE_MAP()
};

// F6 and Tab (with or without Shift) pressed: the keys that move between the main window's panes, which the
// panes leave to the frame.
bool IsPaneCycleKey(const MSG* pMsg);

class CDlgItemPriview : public CLxDialog {
public:
    CDlgItemPriview();
    ~CDlgItemPriview() override;

    // Empties the header and the attachment list and hides the header fields.
    void ClearPreview();
    // Keeps the header of the shown message, lists its attachments and shows the fields.
    void SetHeaderFields(const CString& subject, const CString& from, const CString& to, const CString& date,
                         const CStringList& names);
    void ShowHeaderFields(BOOL show);
    // Places the browser below the header fields (or near the top while they are hidden).
    void LayoutBrowser();
    // Keeps the date and attachment column at the right edge and the subject, sender and recipient fields
    // left of it, whatever the pane's width.
    void LayoutHeader();
    // Writes the header into the fields and shows the page; an empty path shows a fresh template page.
    void Navigate(const CString& path);

    BOOL IsHeaderHidden() const { return m_bHeaderHidden; }
    const CStringList& GetAttachmentNames() const { return m_attachmentNames; }
    const CString& GetLastNavigation() const { return m_strLastPath; }

    BOOL m_bHeaderHidden = TRUE;
    CImageList m_attachmentImages;
    CWebBrowser2 m_wndBrowser;
    BOOL m_bInitialised = FALSE;
    CStringList m_attachmentNames;
    CLxStatic m_wndSentLabel;
    CLxStatic m_wndToLabel;
    CLxStatic m_wndDateLabel;
    CLxStatic m_wndSubject;
    CLxStatic m_wndFrom;
    CLxStatic m_wndTo;
    CLxStatic m_wndDate;
    CString m_strSubject;
    CString m_strFrom;
    CString m_strTo;
    CString m_strDate;
    CListCtrl m_wndAttachments;
    CLxStatic m_wndAttachLabel;

    BOOL PreTranslateMessage(MSG* pMsg) override;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg HBRUSH OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor);
    afx_msg void OnDestroy();
    afx_msg LRESULT OnPrintClient(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

private:
    void ShowAttachmentList(BOOL show);
    // The attachment list as high as one or two rows of names above its scroll bar, or higher.
    void FitAttachmentList();
    int AttachmentRowHeight() const;
    void AddAttachmentItem(const CString& name);

    CFont m_fontSubject;
    CString m_strLastPath;
};
