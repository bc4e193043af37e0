// Reading planner print layouts from enhanced metafiles.
#include "PlannerPrintRecords.h"
#include "tests/TestSurface.h"

#include <algorithm>
#include <map>

namespace plannertest {

namespace {

// Turns a recorded enhanced metafile back into lists of texts, rectangles and fills that tests can
// query. Drawing records do not carry their colours or font, so the reader walks the records in
// order and keeps the current text, background and brush colours and the escapement in one state
// object, copying them into each item as it is drawn. CMetafilePrinter owns the recording: draw
// into its dc, call Close to end it and get the records, then Play to see the picture.
struct XReadState {
    XPrintRecords* records = nullptr;
    std::map<DWORD, LOGBRUSH> brushes;
    std::map<DWORD, LONG> fonts;
    COLORREF textColor = 0;
    // The colours start at a new device context's defaults, black text on white with a white
    // brush, so output before the first colour or select record is read correctly.
    COLORREF backColor = RGB(255, 255, 255);
    COLORREF brushColor = RGB(255, 255, 255);
    LONG escapement = 0;
};

void ReadText(XReadState& state, const ENHMETARECORD* rec)
{
    const auto* text = reinterpret_cast<const EMREXTTEXTOUTW*>(rec);
    if (text->emrtext.nChars == 0) {
        // FillSolidRect: an opaque text output without characters.
        if (text->emrtext.fOptions & ETO_OPAQUE) {
            const RECTL& r = text->emrtext.rcl;
            state.records->fills.push_back({CRect(r.left, r.top, r.right, r.bottom), state.backColor});
        }
        return;
    }
    // offString counts bytes from the start of the record, hence the step through a BYTE pointer
    // before the cast to characters.
    const auto* chars = reinterpret_cast<const wchar_t*>(reinterpret_cast<const BYTE*>(rec) + text->emrtext.offString);
    XPrintText item;
    // The length is passed because the string in the record need not end in a null.
    item.text = CString(chars, static_cast<int>(text->emrtext.nChars));
    item.origin = CPoint(text->emrtext.ptlReference.x, text->emrtext.ptlReference.y);
    item.color = state.textColor;
    item.escapement = state.escapement;
    state.records->texts.push_back(item);
}

void ReadSelect(XReadState& state, DWORD index)
{
    // A select record holds just an index, not the kind of object, so both tables are asked. count
    // comes first because operator[] would insert an empty entry for an unknown index.
    if (state.brushes.count(index))
        state.brushColor = state.brushes[index].lbColor;
    if (state.fonts.count(index))
        state.escapement = state.fonts[index];
    // Stock objects have no creation record; the white brush is known by its index alone.
    if (index == (ENHMETA_STOCK_OBJECT | WHITE_BRUSH))
        state.brushColor = RGB(255, 255, 255);
}

int CALLBACK ReadRecord(HDC, HANDLETABLE*, const ENHMETARECORD* rec, int, LPARAM data)
{
    auto& state = *reinterpret_cast<XReadState*>(data);
    switch (rec->iType) {
    case EMR_EXTTEXTOUTW: ReadText(state, rec); break;
    case EMR_SETBKCOLOR: state.backColor = reinterpret_cast<const EMRSETBKCOLOR*>(rec)->crColor; break;
    case EMR_SETTEXTCOLOR: state.textColor = reinterpret_cast<const EMRSETTEXTCOLOR*>(rec)->crColor; break;
    case EMR_CREATEBRUSHINDIRECT: {
        const auto* brush = reinterpret_cast<const EMRCREATEBRUSHINDIRECT*>(rec);
        state.brushes[brush->ihBrush] = LOGBRUSH{brush->lb.lbStyle, brush->lb.lbColor, 0};
        break;
    }
    case EMR_EXTCREATEFONTINDIRECTW: {
        const auto* font = reinterpret_cast<const EMREXTCREATEFONTINDIRECTW*>(rec);
        // Escapement is in tenths of a degree, so 900 is text running upwards.
        state.fonts[font->ihFont] = font->elfw.elfLogFont.lfEscapement;
        break;
    }
    case EMR_SELECTOBJECT: ReadSelect(state, reinterpret_cast<const EMRSELECTOBJECT*>(rec)->ihObject); break;
    case EMR_RECTANGLE: {
        // The metafile keeps the box inclusive; the rectangle as drawn ends one further.
        const RECTL& r = reinterpret_cast<const EMRRECTANGLE*>(rec)->rclBox;
        state.records->rectangles.emplace_back(r.left, r.top, r.right + 1, r.bottom + 1);
        break;
    }
    case EMR_BITBLT: {
        // FillRect: a pattern fill with the selected brush.
        const auto* blt = reinterpret_cast<const EMRBITBLT*>(rec);
        // Unlike the rectangle's box, this record holds a width and height: xDest 10 with cxDest 6
        // ends at 16, with nothing to add.
        const CRect r(blt->xDest, blt->yDest, blt->xDest + blt->cxDest, blt->yDest + blt->cyDest);
        state.records->fills.push_back({r, state.brushColor});
        break;
    }
    default: break;
    }
    // Zero would stop the enumeration; records of no interest are passed over.
    return 1;
}

} // namespace

const XPrintText* XPrintRecords::Find(LPCWSTR text) const
{
    const auto it = std::find_if(texts.begin(), texts.end(), [&](const XPrintText& t) { return t.text == text; });
    // The pointer leads into texts, so it is valid only while these records live and the vector is
    // unchanged.
    return it == texts.end() ? nullptr : &*it;
}

int XPrintRecords::Count(LPCWSTR text) const
{
    return static_cast<int>(
        std::count_if(texts.begin(), texts.end(), [&](const XPrintText& t) { return t.text == text; }));
}

bool XPrintRecords::HasFill(const CRect& rect, COLORREF color) const
{
    // One fill must match exactly; a larger fill covering rect, or several that add up to it, does
    // not count.
    return std::any_of(fills.begin(), fills.end(),
                       [&](const XPrintFill& f) { return f.rect == rect && f.color == color; });
}

CMetafilePrinter::CMetafilePrinter()
{
    dc.Attach(::CreateEnhMetaFileW(nullptr, nullptr, nullptr, nullptr));
}

CMetafilePrinter::~CMetafilePrinter()
{
    // Without a call to Close the recording is still open, and it must be ended to get a handle
    // that can be deleted.
    if (dc.GetSafeHdc())
        metafile = ::CloseEnhMetaFile(dc.Detach());
    if (metafile)
        ::DeleteEnhMetaFile(metafile);
}

XPrintRecords CMetafilePrinter::Close()
{
    XPrintRecords records;
    // CloseEnhMetaFile ends the device context, so dc gives up its handle first. A second Close
    // skips this and reads the same metafile again.
    if (dc.GetSafeHdc())
        metafile = ::CloseEnhMetaFile(dc.Detach());
    XReadState state;
    state.records = &records;
    ::EnumEnhMetaFile(nullptr, metafile, ReadRecord, &state, nullptr);
    return records;
}

void CMetafilePrinter::Play(TestSurface& surface) const
{
    // Before Close there is no metafile, and nothing is drawn.
    if (!metafile)
        return;
    // The picture is played at its own place and size: its bounds, inclusive, are where it lands.
    ENHMETAHEADER header = {};
    ::GetEnhMetaFileHeader(metafile, sizeof(header), &header);
    const RECTL& b = header.rclBounds;
    // Bounds of 0 to 799 become a frame of 0 to 800, which keeps the picture unscaled.
    const CRect frame(b.left, b.top, b.right + 1, b.bottom + 1);
    ::PlayEnhMetaFile(surface.Dc().GetSafeHdc(), metafile, frame);
}

} // namespace plannertest
