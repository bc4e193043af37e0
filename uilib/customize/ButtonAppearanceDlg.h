// CButtonAppearanceDlg: the dialog choosing whether a toolbar or menu button shows its image, its text or both,
// which image (the command's own or a user-defined one) and its text.
#pragma once
#include "uilib/controls/Button.h"
#include "uilib/controls/Edit.h"
#include "uilib/customize/ButtonsList.h"
#include "uilib/dialogs/LxDialog.h"

class CLxToolBarImages;
class CLxToolbarButton;
class CLxUserTool;

class CButtonAppearanceDlg : public CLxDialog {
public:
    // The button and the collections stay the caller's; firstImage is the first user image offered.
    CButtonAppearanceDlg(CLxToolbarButton* button, CLxToolBarImages* userImages, CLxToolBarImages* scaledImages,
                         CWnd* parent, int firstImage = 0, BOOL menuMode = FALSE);
    ~CButtonAppearanceDlg() override;

    int GetSelectedImage() const { return m_image; }
    BOOL GetShowImage() const { return m_showImage; }
    BOOL GetShowText() const { return m_showText; }
    BOOL GetUserImage() const { return m_userImage; }
    CButtonsList& GetImageList() { return m_list; }
    const CRect& GetPreviewRect() const { return m_preview; }

    BOOL OnInitDialog() override;
    void OnOK() override;
    void DoDataExchange(CDataExchange* exchange) override;

protected:
    afx_msg void OnImageOnly();
    afx_msg void OnTextOnly();
    afx_msg void OnImageAndText();
    afx_msg void OnUserImage();
    afx_msg void OnDefaultImage();
    afx_msg void OnImageListChange();
    afx_msg void OnNewImage();
    afx_msg void OnEditImage();
    afx_msg void OnPaint();
    afx_msg void OnDestroy();
    DECLARE_MESSAGE_MAP()

private:
    void FillImageList();
    void DeleteOwnedButtons();
    void UpdateControls();
    void SetShowFlags(BOOL image, BOOL text);
    BOOL HasDefaultImage() const { return m_defaultImage >= 0; }
    BOOL CanChangeImages() const;
    void ShowOkRefusal(UINT stringId, CWnd* focus);
    // A bitmap of the user images' size filled with the colour; null when it could not be made (silent:
    // a 32-bit bitmap, or reportFailure off).
    HBITMAP CreateImageBitmap(COLORREF fill, BOOL reportFailure);
    BOOL RunImageEditor(HBITMAP bitmap);
    void StoreEditedImage(HBITMAP bitmap, COLORREF transparent, int replaceIndex);
    void UpdateScaledImages();

    CLxToolbarButton* m_button;
    CLxToolBarImages* m_images;
    CLxToolBarImages* m_scaledImages;
    int m_firstImage;
    BOOL m_menuMode;
    CObList m_ownedButtons;
    int m_image = -1;
    int m_defaultImage = -1;
    BOOL m_showImage = FALSE;
    BOOL m_showText = FALSE;
    BOOL m_userImage = FALSE;
    CString m_text;
    CString m_description;
    CString m_shortcut;
    CLxUserTool* m_userTool = nullptr;
    CRect m_preview;

    CButtonsList m_list;
    CLxButton m_defaultRadio;
    CLxButton m_userRadio;
    CLxButton m_newButton;
    CLxButton m_editButton;
    CLxEdit m_textEdit;
};
