// CLxAppointmentDrawStruct and CLxAppointmentDSMap: where a view or a printer placed the pieces of an appointment,
// one piece per run of days that share a row.
#pragma once
#include "framework/Pch.h"

// One placed piece: its rectangle, whether it holds the appointment's beginning (1) and end (2), and whether it shows.
class CLxAppointmentDrawStruct {
public:
    CLxAppointmentDrawStruct() = default;
    virtual ~CLxAppointmentDrawStruct() = default;
    CLxAppointmentDrawStruct(const CLxAppointmentDrawStruct&) = delete;
    CLxAppointmentDrawStruct& operator=(const CLxAppointmentDrawStruct&) = delete;

    virtual void Reset();

    void SetRect(const CRect& value) { rect = value; }
    const CRect& GetRect() const { return rect; }
    void SetBorder(DWORD value) { border = value; }
    DWORD GetBorder() const { return border; }
    void SetVisible(BOOL value) { visible = value; }
    BOOL IsVisible() const { return visible; }

private:
    CRect rect;
    DWORD border = 0;
    BOOL visible = TRUE;
};

// A view's piece with what its painter found: the text and edit rectangles and whether a tooltip is needed.
class CLxAppointmentDrawStructEx : public CLxAppointmentDrawStruct {
public:
    void Reset() override;

    void SetToolTipNeeded(BOOL value) { toolTipNeeded = value; }
    BOOL IsToolTipNeeded() const { return toolTipNeeded; }
    void SetEditRect(const CRect& value) { editRect = value; }
    const CRect& GetEditRect() const { return editRect; }
    void SetTextRect(const CRect& value) { textRect = value; }
    const CRect& GetTextRect() const { return textRect; }

private:
    BOOL toolTipNeeded = FALSE;
    CRect editRect;
    CRect textRect;
};

// The pieces of one appointment by date, in insertion order; the map owns them.
class CLxAppointmentDSMap {
public:
    struct XDateInterval {
        COleDateTime start;
        COleDateTime finish;
        CLxAppointmentDrawStruct* piece = nullptr;
    };

    CLxAppointmentDSMap() = default;
    virtual ~CLxAppointmentDSMap();
    CLxAppointmentDSMap(const CLxAppointmentDSMap&) = delete;
    CLxAppointmentDSMap& operator=(const CLxAppointmentDSMap&) = delete;

    // Places rect for date: joins a run of days of the same row into the last piece while join is set.
    virtual void Add(const COleDateTime& date, const CRect& rect);
    // A new piece, owned by the caller.
    virtual CLxAppointmentDrawStruct* CreateDrawStruct() const;

    CLxAppointmentDrawStruct* Find(const COleDateTime& date) const;
    // The first shown piece holding point (right and bottom exclusive), or null.
    CLxAppointmentDrawStruct* FindByPoint(const CPoint& point) const;
    BOOL PointInRect(const CPoint& point) const { return FindByPoint(point) != nullptr; }
    // The rectangle of the first (or last) shown piece; empty when none shows.
    CRect GetVisibleRect(BOOL first) const;
    void RemoveAll();
    BOOL IsEmpty() const { return intervals.GetSize() == 0; }
    INT_PTR GetCount() const { return intervals.GetSize(); }
    const XDateInterval& GetAt(INT_PTR index) const { return intervals[index]; }
    // The piece at index holds date alone from now on.
    void MoveAt(INT_PTR index, const COleDateTime& date)
    {
        intervals[index].start = date;
        intervals[index].finish = date;
    }

    BOOL join = TRUE;

private:
    CArray<XDateInterval, const XDateInterval&> intervals;
};

// The view's map: its pieces carry text and edit rectangles.
class CLxAppointmentDSExMap : public CLxAppointmentDSMap {
public:
    CLxAppointmentDrawStruct* CreateDrawStruct() const override;
    BOOL PointInTextRect(const CPoint& point) const;
};
