// CLxSmartDockingManager: the smart-docking markers of one frame while a pane is dragged, and the place
// marker that previews where the pane would land.
#pragma once
#include "framework/FrameworkCore.h"
#include "framework/FrameworkWnd.h"
#include "uilib/docking/SmartDockingMarker.h"

// Marker numbers: the side markers at the frame edges, then the central group.
enum LxSmartDockingMarkerNumber {
    SmartMarkerNone = -1,
    SmartMarkerLeft = 0,
    SmartMarkerRight = 1,
    SmartMarkerTop = 2,
    SmartMarkerBottom = 3,
    SmartMarkerCentralLeft = 4,
    SmartMarkerCentralRight = 5,
    SmartMarkerCentralTop = 6,
    SmartMarkerCentralBottom = 7,
    SmartMarkerCentre = 8,
};

// The semi-transparent window that shows where a dragged pane would dock.
class CLxSDPlaceMarkerWnd : public CLxMarkerWindow {
public:
    BOOL CreatePlaceMarker(CWnd* dockSite);
    void BeginDrag(CWnd* dragged) { m_dragged = dragged; }
    void ShowAt(const CRect& rect);
    void ShowTabbedAt(const CRect& rect, int tabOffset, int tabWidth, int tabHeight);
    void Hide();
    BOOL IsShown() const { return m_shown; }
    BOOL IsTabbed() const { return m_tabbed; }
    const CRect& GetLastRect() const { return m_lastRect; }
    const CRect& GetTabRect() const { return m_tabRect; }
    // The colour the marker paints in.
    COLORREF GetPaintColor() const;
    // Paints the preview while it is shown.
    void PaintContent(CDC& dc) override;

private:
    void RemoveTabbedRegion();

    CWnd* m_dockSite = nullptr;
    CWnd* m_dragged = nullptr;
    CRect m_lastRect;
    CRect m_tabRect;
    BOOL m_tabbed = FALSE;
    BOOL m_shown = FALSE;
    BOOL m_useThemeColor = FALSE;
};

class CLxSmartDockingManager : public CObject
{
    DECLARE_DYNCREATE(CLxSmartDockingManager)
public:
    CLxSmartDockingManager();
    ~CLxSmartDockingManager() override;
    CLxSmartDockingManager(const CLxSmartDockingManager&) = delete;
    CLxSmartDockingManager& operator=(const CLxSmartDockingManager&) = delete;

    // Builds the markers for the frame from the runtime classes (null: the library's own).
    virtual BOOL Create(CWnd* dockSite, CRuntimeClass* markerClass = nullptr, CRuntimeClass* groupClass = nullptr);
    virtual void Destroy();
    // Centres the central group on a screen rectangle and enables its side markers by the alignment bits.
    virtual void PlaceCentralGroup(const CRect& rect, int centreMode, DWORD alignment);
    virtual void ShowCentralGroup(BOOL show, DWORD alignment);

    // The two queries below are virtual as well, after the four operations above, whose slots keep their order;
    // the library's callers get the same answers either way.
    // Started and shown: the markers decide where a dragged bar goes.
    virtual BOOL IsActive() const { return m_started && m_shown; }
    // The lit marker: 0 to 3 the side markers, 4 to 8 the central group, -1 none.
    virtual int GetHighlightedMarker() const { return m_highlighted; }

    void BeginDrag(CWnd* dragged);
    void RemoveMarkers();
    void ShowMarkers(BOOL show);
    // The rectangle is in the dock site's client coordinates.
    void SetDockingArea(const CRect& rect);
    void TrackMarkers(CPoint screen);
    void ShowPlaceMarker(const CRect& rect);
    void ShowTabbedPlaceMarker(const CRect& rect, int tabOffset, int tabWidth, int tabHeight);
    void HidePlaceMarker();
    void CancelDrag();

    BOOL IsCreated() const { return m_created; }
    BOOL IsStarted() const { return m_started; }
    BOOL IsShown() const { return m_shown; }
    BOOL IsCentralGroupShown() const { return m_centralGroupShown; }
    DWORD GetEnabledAlignment() const { return m_enabledAlignment; }
    const CRect& GetDockingArea() const { return m_dockingArea; }
    CLxSmartDockingMarker* GetMarker(int number) const;
    CLxSDCentralGroup* GetCentralGroup() const { return m_centralGroup; }
    CLxSDPlaceMarkerWnd& GetPlaceMarker() { return m_placeMarker; }

private:
    void ShowSideMarkers(BOOL show);
    void EnableCentralMarkers(DWORD alignment, BOOL redraw);

    BOOL m_started = FALSE;
    BOOL m_created = FALSE;
    BOOL m_shown = FALSE;
    BOOL m_centralGroupShown = FALSE;
    int m_highlighted = -1;
    CWnd* m_dockSite = nullptr;
    CWnd* m_dragged = nullptr;
    DWORD m_enabledAlignment = 0xF000;
    CRect m_dockingArea;
    CLxSDPlaceMarkerWnd m_placeMarker;
    CLxSmartDockingMarker* m_markers[9] = {};
    CLxSDCentralGroup* m_centralGroup = nullptr;
};
