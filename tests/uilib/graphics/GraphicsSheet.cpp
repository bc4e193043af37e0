// The sheet of every primitive, drawn the same way through each back end.
#include "framework/Pch.h"
#include "uilib/graphics/GraphicsManager.h"

#include "tests/uilib/graphics/GraphicsTestSupport.h"

#include <cmath>
#include <numbers>

// Draws one fixed sheet, row by row, through whichever manager it is given, so that back ends can
// be compared on the same calls. The coordinates fit a surface of 480 by 360. It neither clears
// the surface nor ends the drawing; the caller does what is needed around it.
void DrawPrimitiveSheet(CLxGraphicsManager& manager)
{
    const COLORREF kInk = kSheetInk;
    const COLORREF kEdge = kSheetEdge;
    const COLORREF kPaper = kSheetPaper;
    const CLxBrush ink{CLxGraphicsColor(kInk)};
    const CLxBrush edge{CLxGraphicsColor(kEdge)};
    const CLxStrokeStyle dash(0, 0, 0, 0, 10.0f, CLxStrokeStyle::DashDash, 0.0f);
    manager.DrawLine(CLxPoint(10, 10), CLxPoint(110, 10), edge, 1.0);
    manager.DrawLine(CLxPoint(10, 20), CLxPoint(110, 40), edge, 1.0);
    manager.DrawLine(CLxPoint(10, 50), CLxPoint(110, 50), edge, 3.0, &dash);
    manager.DrawRectangle(RectLR(130, 210, 10, 60), ink, 2.0);
    manager.FillRectangle(RectLR(230, 310, 10, 60),
                          CLxBrush(CLxGraphicsColor(kInk), CLxGraphicsColor(kPaper), CLxBrush::Vertical));
    manager.FillRoundedRectangle(CLxGraphicsRoundedRect(RectLR(330, 470, 10, 60), 12, 12),
                                 CLxBrush(CLxGraphicsColor(kEdge), CLxGraphicsColor(kInk), CLxBrush::Horizontal));
    manager.DrawEllipse(CLxGraphicsEllipse(CLxPoint(60, 110), 45, 30), ink, 1.0);
    manager.FillEllipse(CLxGraphicsEllipse(CLxPoint(170, 110), 40, 30), CLxBrush(CLxGraphicsColor(kEdge)));
    manager.DrawEllipseArc(CLxGraphicsEllipse(CLxPoint(270, 110), 40, 30), 30, 240, FALSE, ink, 2.0);
    manager.DrawArc(CLxPoint(330, 120), CLxPoint(430, 120), CLxGraphicsSize(50, 40), FALSE, FALSE, edge, 1.0);
    // The offset of 4 moves the pie along 160 degrees, the middle of its sweep from 20 to 300.
    manager.DrawPie(CLxGraphicsEllipse(CLxPoint(60, 200), 40, 40), 20, 300, ink, edge, 4);
    manager.DrawDoughnut(CLxGraphicsEllipse(CLxPoint(170, 200), 40, 40), 0.5, 0, 360, edge, ink, 0);
    manager.FillRectangleSpecialGradient(RectLR(230, 310, 160, 240), CLxBrush(CLxGraphicsColor(kInk)), -1, TRUE);
    CLxPointsArray star;
    for (int i = 0; i < 5; ++i) {
        // Steps of 144 degrees join every second corner of a pentagon, which makes the sides
        // cross. The first point is the top, (390, 160); the sine is subtracted because y grows
        // downwards.
        const double a = (90 + i * 144) * std::numbers::pi / 180;
        star.Add(CLxPoint(390 + 40 * std::cos(a), 200 - 40 * std::sin(a)));
    }
    manager.FillAndDrawPolygon(star, CLxBrush(CLxGraphicsColor(RGB(240, 200, 0))), edge);
    // At 150 degrees the wings are 10 / sin 150 = 20 long and trail the tip by 17.3, where an
    // angle below 90 would put them ahead of it.
    manager.DrawLineMarker(CLxPoint(20, 300), CLxPoint(90, 300), 10, ink, edge, 150, 0);
    manager.FillLineMarker(CLxPoint(20, 330), CLxPoint(90, 330), 10, ink, edge, 150, 0);
    manager.DrawCheckMark(RectLR(120, 150, 290, 320), 1, CLxGraphicsColor(kInk), CLxBrush(CLxGraphicsColor(kPaper)));
    manager.DrawRadioMark(RectLR(170, 200, 290, 320), TRUE, CLxGraphicsColor(kInk), CLxBrush());
    CLxTextFormat format;
    format.Create(L"Arial", 18.0f);
    manager.DrawText(L"Text", RectLR(230, 330, 280, 320), format, ink);
    // Set after the first text is drawn, so the angle applies to the second only; the flag below
    // marks the format as changed since Create.
    format.drawingAngle = 30;
    format.needsRecreate = 1;
    manager.DrawText(L"Angled", RectLR(330, 470, 270, 350), format, edge);
}
