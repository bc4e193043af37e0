// CLxTagManager: reads the elements of a look's style text (points, sizes, rectangles, colours, strips...).
#pragma once
#include "framework/FrameworkCore.h"
#include "uilib/foundation/GridColorData.h"
#include "uilib/foundation/RendererParams.h"
#include "uilib/foundation/TooltipSettings.h"

class CLxToolBarImages;
class CLxControlRenderer;

class CLxTagManager : public CObject {
public:
    explicit CLxTagManager(LPCTSTR text = nullptr);
    ~CLxTagManager() override = default;

    void SetBuffer(LPCTSTR text);
    const CString& GetBuffer() const { return m_text; }
    // The text of a resource of the current resource module; FALSE when it cannot be found or converted.
    BOOL LoadFromResource(LPCTSTR name, LPCTSTR type);

    // Takes the first element with the tag out of the text; its value is trimmed.
    BOOL ExcludeTag(LPCTSTR tag, CString& value);
    // Takes a tag's text out into a reader of its own; FALSE when the tag is absent.
    BOOL ExcludeSection(LPCTSTR tag, CLxTagManager& section);
    BOOL ReadBool(LPCTSTR tag, BOOL& value);
    BOOL ReadInt(LPCTSTR tag, int& value);
    BOOL ReadPoint(LPCTSTR tag, CPoint& value);
    BOOL ReadSize(LPCTSTR tag, CSize& value);
    BOOL ReadRect(LPCTSTR tag, CRect& value);
    BOOL ReadColor(LPCTSTR tag, COLORREF& value);
    BOOL ReadToolBarImages(LPCTSTR tag, CLxToolBarImages& images, LPCTSTR resourceName);
    BOOL ReadControlRendererParams(LPCTSTR tag, DIRU_RENDERER_PARAMS& params);
    // Defined by the layer that owns the control renderer.
    BOOL ReadControlRenderer(LPCTSTR tag, CLxControlRenderer& renderer, LPCTSTR resourceName);
    BOOL ReadToolTipSettings(LPCTSTR tag, DIRU_TOOLTIP_SETTINGS& settings);
    BOOL ReadGridColorData(LPCTSTR tag, DIRU_GRID_COLOR_DATA::ColorData& data);
    BOOL ReadGridColors(LPCTSTR tag, DIRU_GRID_COLOR_DATA& data);

    static BOOL ExcludeTagFromText(CString& text, LPCTSTR tag, CString& value);
    static BOOL ParseValueList(const CString& text, LPCTSTR separator, CStringArray& items, BOOL trim,
                               BOOL includeEmpty);
    static BOOL ParseBool(const CString& text, BOOL& value);
    static BOOL ParseInt(const CString& text, int& value);
    static BOOL ParsePoint(const CString& text, CPoint& value);
    static BOOL ParseSize(const CString& text, CSize& value);
    static BOOL ParseRect(const CString& text, CRect& value);
    static BOOL ParseColor(const CString& text, COLORREF& value);
    static BOOL ParseToolBarImages(const CString& text, CLxToolBarImages& images, LPCTSTR resourceName);
    static BOOL ParseControlRendererParams(const CString& text, DIRU_RENDERER_PARAMS& params);
    // Defined by the layer that owns the control renderer.
    static BOOL ParseControlRenderer(const CString& text, CLxControlRenderer& renderer, LPCTSTR resourceName);
    static BOOL ParseToolTipSettings(const CString& text, DIRU_TOOLTIP_SETTINGS& settings);
    static BOOL ParseGridColorData(const CString& text, DIRU_GRID_COLOR_DATA::ColorData& data);
    static BOOL ParseGridColors(const CString& text, DIRU_GRID_COLOR_DATA& data);
    // Moves a colour near the base tone's hue towards the target tone; unchanged when any is -1.
    static COLORREF AdaptColorToTone(COLORREF color, COLORREF base, COLORREF target);

    static COLORREF toneBaseColor;
    static COLORREF toneTargetColor;

private:
    CString m_text;
};
