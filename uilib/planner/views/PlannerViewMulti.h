// CLxPlannerViewMulti: the day view with every day split into one sub-column per resource of the control's
// multi-resource storage; a row of resource names under the date captions and a current resource.
#pragma once
#include "framework/Pch.h"
#include "uilib/planner/views/PlannerViewDay.h"

class CLxPlannerViewMulti : public CLxPlannerViewDay {
    DECLARE_DYNCREATE(CLxPlannerViewMulti)
public:
    CLxPlannerViewMulti();
    ~CLxPlannerViewMulti() override;

    DWORD GetCurrentResourceID() const override { return currentResource; }
    BOOL SetCurrentResourceID(DWORD id, BOOL redraw, BOOL notify) override;
    // Follows the storage's resources; TRUE when an id, name or working time changed.
    BOOL RebuildResourceList() override;
    DWORD GetResourceFromPoint(const CPoint& point) const override;
    CRect GetRectFromDate(const COleDateTime& date) const override;
    void AdjustDayRects() override;
    void AdjustAppointments() override;
    void AdjustCaptionFormat(CDC* pDC) override;
    int HitTestArea(const CPoint& point) const override;
    void CheckVisibleAppointments(const COleDateTime& date, const CRect& rect, BOOL allDayMode) override;
    void OnPaint(CDC* pDC, const CRect& rect) override;
    void OnDrawClient(CDC* pDC, const CRect& rect) override;
    // A tip over every day's caption of a resource whose name does not fit.
    void AddToolTips() override;
    CString GetToolTipText(const CPoint& point) const override;
    CString GetAccName() const;

    void OnDrawAllDayArea(CDC* pDC, const CRect& rect) override;
    void OnDrawDurationBars(CDC* pDC) override;
    virtual void OnDrawResourceCaptions(CDC* pDC, const CRect& rect);

    int FindResourceIndex(DWORD id) const;
    INT_PTR GetResourceCount() const { return resources.GetSize(); }
    const XResource& GetResource(INT_PTR index) const { return *resources[index]; }

protected:
    int GetResourceCaptionLines() const override { return 1; }
    int CountAllDayRows() const override;

private:
    void FreeResources(INT_PTR keep);
    // The run of a resource in list: from its first appointment to the next of another resource.
    static void GetResourceRun(const XLxAppointmentArray* list, DWORD id, XLxAppointmentArray& run);
    // Places a resource's appointments of one day: the shown ones and the dragged copies each in overlap columns
    // of their own.
    void PlaceResourceDay(const XResource& resource, int day, const XLxAppointmentArray& run,
                          const XLxAppointmentArray& copies);
    void StackAllDayPieces(const XLxAppointmentArray& allDay, int day, const CRect& column);
    void DrawResourceGrid(CDC* pDC, const XResource& resource, const CRect& column, const COleDateTime& date,
                          BOOL firstColumn);

    DWORD currentResource = 0;
    CArray<XResource*, XResource*> resources;
};
