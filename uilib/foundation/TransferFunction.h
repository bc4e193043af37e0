// CLxTransferFunction, ColorTransferTable and ColorMapTable: per-channel colour curves and lookup tables.
#pragma once
#include "framework/FrameworkCore.h"

#include <vector>

// A piecewise linear curve sampled at evenly spaced inputs.
class CLxTransferFunction
{
public:
    struct XPoint
    {
        double x = 0.0;
        double y = 0.0;
    };

    CLxTransferFunction() = default;

    // Sets the input range and step; removes all points.
    void SetInput(double minimum, double maximum, double step);
    void SetOutput(double minimum, double maximum) { m_outMin = minimum; m_outMax = maximum; }
    // Replaces the output of a point at the same input, else inserts in input order.
    void AddPoint(double x, double y);
    void RemoveAllPoints() { m_points.clear(); }
    // Fills the output with one value per sample; empty without points or with a single sample.
    void Calculate(std::vector<double>& output) const;

    int GetPointCount() const { return static_cast<int>(m_points.size()); }
    const XPoint& GetPoint(int i) const { return m_points[i]; }

private:
    int SampleCount() const;
    int SampleIndex(double v) const;

    double m_inMin = 0.0;
    double m_inMax = 255.0;
    double m_inStep = 1.0;
    double m_outMin = 0.0;
    double m_outMax = 255.0;
    std::vector<XPoint> m_points;
};

// Three transfer functions (red, green, blue) and the BGRA table built from them.
class ColorTransferTable
{
public:
    explicit ColorTransferTable(int count = 256);
    ~ColorTransferTable();
    ColorTransferTable(const ColorTransferTable&) = delete;
    ColorTransferTable& operator=(const ColorTransferTable&) = delete;

    // (Re)creates the table; throws CInvalidArgException* when a function yields too few samples.
    void Build();

    int GetCount() const { return m_count; }
    const RGBQUAD* GetTable() const { return m_table; }

    CLxTransferFunction red;
    CLxTransferFunction green;
    CLxTransferFunction blue;

private:
    int m_count = 0;
    RGBQUAD* m_table = nullptr;
};

// Channel maps (blue, green, red; 256 entries each), identity at start.
class ColorMapTable
{
public:
    ColorMapTable() { Reset(); }
    void Reset();
    // Maps grey levels towards a colour's hue: black stays black, mid grey takes the colour's luminance.
    void Colorize(COLORREF color, int percentage);

    BYTE blue[256];
    BYTE green[256];
    BYTE red[256];
};
