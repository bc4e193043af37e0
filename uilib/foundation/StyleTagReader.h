// CLxTagManager: reads the elements of a look's style text (points, sizes, rectangles, colours, strips...).
#pragma once
#include "framework/FrameworkCore.h"
#include "uilib/foundation/GridColorData.h"
#include "uilib/foundation/RendererParams.h"
#include "uilib/foundation/TooltipSettings.h"

#include <initializer_list>

class CLxToolBarImages;
class CLxControlRenderer;

// A tag of a reading table and the place its value goes.
class CLxTagField {
public:
    enum class Kind { Bool, Int, Color, GridColorData };

    CLxTagField(LPCTSTR tag, COLORREF& value) : m_tag(tag), m_kind(Kind::Color), m_value(&value) {}
    CLxTagField(LPCTSTR tag, DIRU_GRID_COLOR_DATA::ColorData& value)
        : m_tag(tag), m_kind(Kind::GridColorData), m_value(&value)
    {
    }
    // BOOL and int are one type, so these two say which parse they take.
    static CLxTagField Bool(LPCTSTR tag, BOOL& value) { return CLxTagField(tag, Kind::Bool, &value); }
    static CLxTagField Int(LPCTSTR tag, int& value) { return CLxTagField(tag, Kind::Int, &value); }

    LPCTSTR Tag() const { return m_tag; }
    Kind GetKind() const { return m_kind; }
    void* Value() const { return m_value; }

private:
    CLxTagField(LPCTSTR tag, Kind kind, void* value) : m_tag(tag), m_kind(kind), m_value(value) {}

    LPCTSTR m_tag;
    Kind m_kind;
    void* m_value;
};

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
    BOOL ReadField(const CLxTagField& field);
    // Reads the fields in the table's order; an absent tag leaves its place as it is.
    void ReadFields(std::initializer_list<CLxTagField> fields);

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
