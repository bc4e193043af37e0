// CLxWindowsNavigator: the popup that lists the docking panes and the MDI children of every library MDI frame and
// switches to one from the keyboard, and CLxWindowsNavigatorObject, one of its entries.
#pragma once
#include "framework/FrameworkCore.h"
#include "framework/FrameworkWnd.h"
#include "uilib/controls/Static.h"
#include "uilib/sheets/PopupDlg.h"

class CLxFrameImpl;
class CLxWindowsNavigator;

class CLxWindowsNavigatorObject : public CObject {
public:
    CLxWindowsNavigatorObject(BOOL pane, const CString& text, HICON icon, BOOL owns, HWND window, const CString& path);
    ~CLxWindowsNavigatorObject() override;
    CLxWindowsNavigatorObject(const CLxWindowsNavigatorObject&) = delete;
    CLxWindowsNavigatorObject& operator=(const CLxWindowsNavigatorObject&) = delete;

    void Draw(CDC* pDC, BOOL selected, CLxWindowsNavigator* navigator) const;

    BOOL isPane;
    CString title;
    HICON windowIcon;
    BOOL ownsIcon;
    HWND windowHandle;
    CString description;
    CRect itemRect;
    int scrollMark = 0;
};

class CLxWindowsNavigator : public CLxPopupDlg {
    DECLARE_DYNCREATE(CLxWindowsNavigator)
public:
    // The library's template of the navigator and its controls.
    static constexpr UINT kTemplate = 17307;
    static constexpr UINT kPathLabel = 17281;
    static constexpr UINT kToolWindowsTitle = 17231;
    static constexpr UINT kFilesTitle = 17232;
    static constexpr UINT kToolWindowsArea = 16923;
    static constexpr UINT kFilesArea = 16631;
    static constexpr int kMaxFileColumns = 4;

    CLxWindowsNavigator();
    ~CLxWindowsNavigator() override;

    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    BOOL PreTranslateMessage(MSG* msg) override;
    void OnDrawBackground(CDC* pDC) override;
    void GetOptimalSize(CSize& size) override { size = extraSize; }
    BOOL IsEmpty() override { return panes.GetSize() == 0 && files.GetSize() == 0; }

    // The modifiers held now as accelerator flags (Ctrl 0x08, Alt 0x10, Shift 0x04 unless ignored).
    static BYTE CurrentModifiers(BOOL ignoreShift);
    CLxWindowsNavigatorObject* GetSelection() const { return selection; }
    // The entry at a client point, or null.
    CLxWindowsNavigatorObject* EntryAt(CPoint point) const;

    CLxStatic pathLabel;
    CStatic filesArea;
    CStatic toolWindowsArea;
    CPtrArray panes;
    CPtrArray files;
    int fileColumns = 1;
    int paneTop = 0;
    int fileTop = 0;
    CLxWindowsNavigatorObject* selection = nullptr;
    CSize extraSize{0, 0};
    BOOL paneHadFocus = FALSE;
    BYTE startModifiers;
    int nextKey = VK_TAB;
    BYTE nextModifiers = FCONTROL;
    int previousKey = VK_TAB;
    BYTE previousModifiers = FCONTROL | FSHIFT;

protected:
    afx_msg void OnTimer(UINT_PTR id);
    afx_msg void OnKeyDown(UINT key, UINT repeat, UINT flags);
    DECLARE_MESSAGE_MAP()

private:
    CLxFrameImpl* FrameImpl() const { return static_cast<CLxFrameImpl*>(creatorData); }
    CRect AreaRect(CWnd& area) const;
    void CollectPanes();
    void CollectFiles(CWnd* owner);
    void PickFirstFile(CWnd* owner);
    void GrowFileList();
    void ReadAcceleratorKeys();
    // Lays the entries out; TRUE when files did not fit, with the number of file columns used.
    BOOL LayoutItems(int& columnsUsed);
    void SetSelection(CLxWindowsNavigatorObject* entry);
    void ActivateAndClose(CLxWindowsNavigatorObject* entry);
    void CloseHost();
    // The entry the key moves to from the selection (null: nothing; closeNavigator: any other key).
    CLxWindowsNavigatorObject* EntryForKey(UINT key, BOOL& close);
    CLxWindowsNavigatorObject* EntryBeside(BOOL right) const;
    void Select(CLxWindowsNavigatorObject* entry);
    // Scrolls the entry's list so that the entry shows; TRUE when the entries were laid out again.
    BOOL ScrollIntoView(CLxWindowsNavigatorObject* entry, int step);
    CPtrArray& ListOf(const CLxWindowsNavigatorObject* entry) { return entry->isPane ? panes : files; }
    int& TopOf(const CLxWindowsNavigatorObject* entry) { return entry->isPane ? paneTop : fileTop; }
    void DeleteEntries(CPtrArray& list);
};
