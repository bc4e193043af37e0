// CLxShadowManager: the drop-shadow side windows of a top-level window.
#pragma once
#include "framework/FrameworkCore.h"
#include "framework/FrameworkWnd.h"

// Keeps the shadow's state for its owner; the side windows follow the owner's visibility and position.
class CLxShadowManager
{
public:
    CLxShadowManager(CWnd* owner, BOOL resizable);
    virtual ~CLxShadowManager() = default;
    CLxShadowManager(const CLxShadowManager&) = delete;
    CLxShadowManager& operator=(const CLxShadowManager&) = delete;

    // -1 darkness and opacity and 0 factors take the defaults.
    BOOL Create(CSize sideSize, int minDarkness, int maxDarkness, double factorX, double factorY);
    void UpdateShadow();
    void Show(BOOL active);
    void ShowSides(BOOL show);
    void Reposition();

    CWnd* GetOwner() const { return m_owner; }
    BOOL IsResizable() const { return m_resizable; }
    BOOL IsCreated() const { return m_created; }
    BOOL IsShown() const { return m_shown; }
    BOOL AreSidesShown() const { return m_sidesShown; }
    int GetUpdateCount() const { return m_updates; }
    const CRect& GetOwnerRect() const { return m_ownerRect; }

private:
    CWnd* m_owner;
    BOOL m_resizable;
    BOOL m_created = FALSE;
    BOOL m_shown = FALSE;
    BOOL m_sidesShown = FALSE;
    int m_updates = 0;
    CSize m_sideSize;
    CRect m_ownerRect;
};
