// Transfer-function sampling, colour transfer tables and colourised channel maps.
#include "framework/Pch.h"
#include "uilib/foundation/TransferFunction.h"
#include "uilib/foundation/DrawManager.h"

#include <algorithm>
#include <cmath>

// Turns a few control points into evenly spaced curve samples, and builds from them a 32-bit
// colour table or tints a set of channel maps. SetInput fixes the range and drops old points,
// AddPoint keeps the points sorted by x, and Calculate relies on that order to interpolate between
// neighbours. ColorTransferTable gives its three curves one input per entry and Build samples them
// together. ColorMapTable works apart from the curves and changes its byte maps in place.
void CLxTransferFunction::SetInput(double minimum, double maximum, double step)
{
    m_inMin = minimum;
    m_inMax = maximum;
    m_inStep = step;
    m_points.clear();
}

void CLxTransferFunction::AddPoint(double x, double y)
{
    for (auto it = m_points.begin(); it != m_points.end(); ++it) {
        if (it->x == x) {
            it->y = y;
            return;
        }
        if (it->x > x) {
            m_points.insert(it, XPoint{x, y});
            return;
        }
    }
    m_points.push_back(XPoint{x, y});
}

int CLxTransferFunction::SampleCount() const
{
    // Both ends count, so 0 to 255 in steps of 1 gives 256 samples; a partial last step is cut
    // off.
    return static_cast<int>(std::abs((m_inMax - m_inMin) / m_inStep)) + 1;
}

int CLxTransferFunction::SampleIndex(double v) const
{
    return static_cast<int>(std::abs((v - m_inMin) / m_inStep));
}

void CLxTransferFunction::Calculate(std::vector<double>& out) const
{
    out.clear();
    int count = SampleCount();
    if (m_points.empty() || count == 1)
        return;
    out.assign(count, 0.0);
    auto fill = [&](int from, int to, double v) {
        for (int i = std::max(from, 0); i <= std::min(to, count - 1); ++i)
            out[i] = v;
    };
    const XPoint& first = m_points.front();
    // Samples before the first point hold its value, and those after the last point hold that
    // one's.
    if (first.x > m_inMin)
        fill(0, SampleIndex(first.x), first.y);
    const XPoint& last = m_points.back();
    if (m_inMax > last.x)
        fill(SampleIndex(last.x), count - 1, last.y);
    std::vector<double> values;
    for (size_t s = m_points.size() - 1; s >= 1; --s) {
        const XPoint& a = m_points[s - 1];
        const XPoint& b = m_points[s];
        int i0 = SampleIndex(a.x), i1 = SampleIndex(b.x);
        // Points that fall on the same sample have no segment between them, and the slope would
        // divide by zero.
        if (i1 == i0)
            continue;
        // The slope is per sample, not per input unit: from y 0 at sample 0 to y 5 at sample 10 it
        // is 0.5.
        double slope = (b.y - a.y) / (i1 - i0);
        values.clear();
        double v = a.y;
        for (int i = i0; i <= i1; ++i, v += slope)
            values.push_back(std::clamp(v, m_outMin, m_outMax));
        if (i1 - i0 + 1 > 2) {
            for (int i = i0; i <= i1; ++i)
                if (i >= 0 && i < count)
                    out[i] = values[i - i0];
        }
    }
}

ColorTransferTable::ColorTransferTable(int count) : m_count(std::clamp(count, 0, 256))
{
    red.SetInput(0, m_count - 1, 1);
    green.SetInput(0, m_count - 1, 1);
    blue.SetInput(0, m_count - 1, 1);
}

ColorTransferTable::~ColorTransferTable()
{
    delete[] m_table;
}

void ColorTransferTable::Build()
{
    if (m_count == 0)
        return;
    delete[] m_table;
    m_table = new RGBQUAD[m_count]();
    std::vector<double> r, g, b;
    red.Calculate(r);
    green.Calculate(g);
    blue.Calculate(b);
    for (int i = 0; i < m_count; ++i) {
        if (i >= static_cast<int>(r.size()) || i >= static_cast<int>(g.size()) || i >= static_cast<int>(b.size()))
            throw new CInvalidArgException();
        m_table[i].rgbBlue = static_cast<BYTE>(static_cast<int>(b[i]));
        m_table[i].rgbGreen = static_cast<BYTE>(static_cast<int>(g[i]));
        m_table[i].rgbRed = static_cast<BYTE>(static_cast<int>(r[i]));
        m_table[i].rgbReserved = 0;
    }
}

void ColorMapTable::Reset()
{
    for (int i = 0; i < 256; ++i)
        blue[i] = green[i] = red[i] = static_cast<BYTE>(i);
}

void ColorMapTable::Colorize(COLORREF color, int percentage)
{
    percentage = std::clamp(percentage, 0, 100);
    // Zero leaves the maps as they are; going on would turn them grey, since the saturation would
    // be 0.
    if (percentage == 0)
        return;
    double h, s, l;
    CLxDrawManager::RGBtoHSL(color, &h, &s, &l);
    double lc = (GetRValue(color) * 0.299 + GetGValue(color) * 0.587 + GetBValue(color) * 0.114) / 255.0;
    double sat = s * percentage / 100.0;
    for (int i = 0; i < 256; ++i) {
        // Runs from 0 to 2 with mid grey at 1. With lc 0.3, grey 51 gives y 0.4 and lightness
        // 0.12, while grey 204 gives y 1.6 and 0.3 + 0.7 * 0.6 = 0.72.
        double y = (red[i] * 0.299 + green[i] * 0.587 + blue[i] * 0.114) / 127.5;
        double lightness = y <= 1.0 ? y * lc : lc + (1.0 - lc) * (y - 1.0);
        COLORREF c = CLxDrawManager::HLStoRGB(h, lightness, sat);
        red[i] = GetRValue(c);
        green[i] = GetGValue(c);
        blue[i] = GetBValue(c);
    }
}
