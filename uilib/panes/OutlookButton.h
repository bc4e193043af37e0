// CLxOutlookButton: the large shortcut button of an outlook bar page, image on top and wrapped label below.
#pragma once
#include "uilib/toolbars/ToolbarButton.h"

class CLxOutlookBarPane;

class CLxOutlookButton : public CLxToolbarButton {
    DECLARE_SERIAL(CLxOutlookButton)
public:
    CLxOutlookButton();
    ~CLxOutlookButton() override;

    // Only outlook bar pages take these buttons.
    BOOL CanBeDroppedOn(CLxToolBar* bar) override;
    void Draw(CDC* pDC, const CRect& rect, CLxToolBarImages* images, BOOL horizontal = TRUE, BOOL customizeMode = FALSE,
              BOOL highlighted = FALSE, BOOL drawBorder = TRUE, BOOL grayDisabledButtons = TRUE) override;
    CSize ComputeSize(CDC* pDC, const CSize& defaultSize, BOOL horizontal) override;
    void SetParentWindow(CWnd* parent) override;
    // Keeps the index only: the command manager does not learn the image of the command.
    void SetImage(int image) override;

    CLxOutlookBarPane* parentPage = nullptr;
    CSize imageSize{0, 0};
    BOOL textFits = TRUE;

private:
    void DrawLabel(CDC* pDC, const CRect& textRect, BOOL highlighted);
    BOOL PageHasBackImage() const;
    BOOL HighlightsOverImage() const;
};
