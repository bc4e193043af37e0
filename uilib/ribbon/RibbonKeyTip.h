// CLxRibbonKeyTip: the small top-level window that shows one element's key tip in keyboard mode.
#pragma once
#include "framework/Pch.h"

class CLxBaseRibbonElement;

class CLxRibbonKeyTip : public CWnd {
    DECLARE_DYNAMIC(CLxRibbonKeyTip)
public:
    // The tip of the element's own keys, or of its drop-down menu's keys.
    CLxRibbonKeyTip(CLxBaseRibbonElement* element, BOOL isMenuKeyTip);

    // Shows the tip where its element puts it (moved there again when asked); FALSE when it cannot be shown.
    BOOL Show(BOOL reposition = FALSE);
    void Hide();
    CLxBaseRibbonElement* GetElement() const { return element; }
    BOOL IsMenuKeyTip() const { return isMenuKeyTip; }
    // The keys the tip shows.
    CString GetKeys() const;

protected:
    // Moves a tip that would cover its panel's caption up, above the caption strip.
    void KeepOffPanelCaption(CRect& rect) const;
    afx_msg void OnPaint();
    afx_msg void OnDestroy();
    DECLARE_MESSAGE_MAP()

    // Repaints the shadows of an open popup menu under the tip's rectangle.
    void RepaintShadows();
    CFont* TipFont();

    CLxBaseRibbonElement* element = nullptr;
    CRect screenRect;
    BOOL isMenuKeyTip = FALSE;
};

using CLxRibbonKeyTipArray = CArray<CLxRibbonKeyTip*, CLxRibbonKeyTip*>;
