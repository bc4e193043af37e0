// CLxReBar: the rebar bar, its bands, and the saved band layout of a frame's rebars.
#include "framework/Pch.h"
#include "uilib/docking/ReBar.h"

#include "uilib/foundation/GlobalUiData.h"
#include "uilib/foundation/Registry.h"

#include <vector>

// Wraps a common-controls rebar whose bands hold child windows, and keeps each rebar's band layout
// in the registry. Saving and loading walk the frame's descendant windows, and each rebar found
// uses its own key, so rebars of one frame need distinct control ids. Window handles do not
// outlast a session, so a saved band finds its live band through the child's control id. The bars
// must therefore be added before the layout is loaded.
IMPLEMENT_DYNAMIC(CLxReBar, CLxControlBar)

BEGIN_MESSAGE_MAP(CLxReBar, CLxControlBar)
    ON_WM_PAINT()
    ON_WM_ERASEBKGND()
END_MESSAGE_MAP()

namespace {

// Style, child, child size, size, id, ideal size and header size.
constexpr UINT kSavedBandMask =
    RBBIM_STYLE | RBBIM_CHILD | RBBIM_CHILDSIZE | RBBIM_SIZE | RBBIM_ID | RBBIM_IDEALSIZE | RBBIM_HEADERSIZE;

struct RebarStateWalk {
    CString path;
};

// No separator is inserted, so the path must bring its own: "Bars\" with the default id 0xE804
// gives "Bars\ZIVRebar-59396".
CString RebarKeyName(const CString& path, HWND rebar)
{
    CString name;
    name.Format(L"%sZIVRebar-%ld", static_cast<LPCTSTR>(path), static_cast<long>(::GetWindowLongPtrW(rebar, GWL_ID)));
    return name;
}

// A zeroed band record of the running common controls' size, the size field set.
std::vector<BYTE> EmptyBandRecord(UINT mask)
{
    const int size = g_globalUiData.GetRebarBandInfoSize();
    std::vector<BYTE> record(static_cast<size_t>(size), 0);
    auto* info = reinterpret_cast<REBARBANDINFOW*>(record.data());
    info->cbSize = static_cast<UINT>(size);
    info->fMask = mask;
    return record;
}

HWND BandChild(HWND rebar, int band)
{
    std::vector<BYTE> record = EmptyBandRecord(RBBIM_CHILD);
    ::SendMessageW(rebar, RB_GETBANDINFOW, band, reinterpret_cast<LPARAM>(record.data()));
    return reinterpret_cast<REBARBANDINFOW*>(record.data())->hwndChild;
}

CLxReBar* RebarOf(HWND window)
{
    // The permanent map yields only objects already attached to a handle, so windows without one
    // are skipped and no temporary wrapper is made.
    CWnd* object = CWnd::FromHandlePermanent(window);
    return object != nullptr ? DYNAMIC_DOWNCAST(CLxReBar, object) : nullptr;
}

} // namespace

BOOL CLxReBar::Create(CWnd* parent, DWORD rebarStyle, DWORD style, UINT id)
{
    INITCOMMONCONTROLSEX controls = {sizeof(controls), ICC_COOL_CLASSES};
    ::InitCommonControlsEx(&controls);
    // This mask and the one for windowStyle below are complements: the low word and bit 0x00400000
    // go to the bar, the other bits to the window. Bar flags in the low word would otherwise be
    // read as rebar control styles, which arrive separately in rebarStyle.
    m_barStyle = style & 0x0040FFFF;
    SetCurrentAlignment(style & 0xF000);
    const DWORD windowStyle =
        (style & 0xFFBF0000) | WS_CLIPCHILDREN | WS_CLIPSIBLINGS | CCS_NODIVIDER | CCS_NOPARENTALIGN | rebarStyle;
    return CreateControlBar(REBARCLASSNAMEW, windowStyle, CRect(0, 0, 0, 0), parent, id, 0);
}

BOOL CLxReBar::AddBar(CWnd* bar, LPCTSTR text, DWORD bandStyle)
{
    if (bar == nullptr || bar->GetSafeHwnd() == nullptr || GetSafeHwnd() == nullptr)
        return FALSE;
    bar->SetParent(this);
    CRect rect;
    bar->GetWindowRect(rect);
    std::vector<BYTE> record = EmptyBandRecord(RBBIM_STYLE | RBBIM_CHILD | RBBIM_CHILDSIZE | RBBIM_SIZE | RBBIM_ID |
                                               (text != nullptr ? RBBIM_TEXT : 0));
    auto* info = reinterpret_cast<REBARBANDINFOW*>(record.data());
    info->fStyle = bandStyle;
    info->hwndChild = bar->GetSafeHwnd();
    info->cxMinChild = rect.Width();
    info->cyMinChild = rect.Height();
    // The band starts 20 pixels wider than its child: a bar 200 wide gets a minimum child width of
    // 200 and a band width of 220.
    info->cx = rect.Width() + 20;
    info->wID = static_cast<UINT>(bar->GetDlgCtrlID());
    // The control reads this pointer only when RBBIM_TEXT is in the mask, which is set above just
    // for a non-null text.
    info->lpText = const_cast<LPWSTR>(text);
    // Index -1 appends the band after the existing ones.
    return SendMessage(RB_INSERTBANDW, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(record.data())) != 0;
}

void CLxReBar::GetBars(CObList& bars, CRuntimeClass* barClass)
{
    const int count = static_cast<int>(SendMessage(RB_GETBANDCOUNT));
    for (int band = 0; band < count; ++band) {
        std::vector<BYTE> record = EmptyBandRecord(RBBIM_CHILD | RBBIM_CHILDSIZE | RBBIM_IDEALSIZE);
        SendMessage(RB_GETBANDINFOW, band, reinterpret_cast<LPARAM>(record.data()));
        CWnd* child = CWnd::FromHandlePermanent(reinterpret_cast<REBARBANDINFOW*>(record.data())->hwndChild);
        auto* bar = child != nullptr ? DYNAMIC_DOWNCAST(CLxBaseControlBar, child) : nullptr;
        if (bar != nullptr && (barClass == nullptr || bar->GetRuntimeClass() == barClass))
            bars.AddTail(bar);
    }
}

CLxBaseControlBar* CLxReBar::FindHeldBarById(UINT id)
{
    if (GetSafeHwnd() == nullptr)
        return nullptr;
    // Inserting a band makes its window a direct child of the rebar, so a lookup among the direct
    // children reaches it.
    return DYNAMIC_DOWNCAST(CLxBaseControlBar, GetDlgItem(static_cast<int>(id)));
}

CSize CLxReBar::CalcStretchSize(BOOL, BOOL horizontal)
{
    CRect rect;
    GetWindowRect(rect);
    // The bar claims practically unlimited length along its direction and keeps its present
    // thickness: a horizontal rebar 28 high answers 32767 by 28. The stretch argument plays no
    // part.
    return horizontal ? CSize(32767, rect.Height()) : CSize(rect.Width(), 32767);
}

void CLxReBar::OnPaint()
{
    // The rebar control draws itself.
    Default();
}

BOOL CLxReBar::OnEraseBkgnd(CDC*)
{
    return static_cast<BOOL>(Default());
}

BOOL CLxReBar::SaveRebarsState(LPCTSTR path, CWnd* frame)
{
    if (frame == nullptr || frame->GetSafeHwnd() == nullptr)
        return FALSE;
    // The callbacks get a pointer to this local, which works because the enumeration finishes
    // before the function returns. A null path counts as an empty prefix.
    RebarStateWalk walk{path != nullptr ? path : L""};
    return ::EnumChildWindows(frame->GetSafeHwnd(), SaveOne, reinterpret_cast<LPARAM>(&walk));
}

BOOL CLxReBar::LoadRebarsState(LPCTSTR path, CWnd* frame)
{
    if (frame == nullptr || frame->GetSafeHwnd() == nullptr)
        return FALSE;
    RebarStateWalk walk{path != nullptr ? path : L""};
    return ::EnumChildWindows(frame->GetSafeHwnd(), LoadOne, reinterpret_cast<LPARAM>(&walk));
}

BOOL CALLBACK CLxReBar::SaveOne(HWND window, LPARAM context)
{
    CLxReBar* rebar = RebarOf(window);
    // TRUE keeps the enumeration going, so windows that are not a CLxReBar are stepped over.
    return rebar == nullptr || rebar->SaveBands(reinterpret_cast<RebarStateWalk*>(context)->path);
}

BOOL CALLBACK CLxReBar::LoadOne(HWND window, LPARAM context)
{
    CLxReBar* rebar = RebarOf(window);
    return rebar == nullptr || rebar->LoadBands(reinterpret_cast<RebarStateWalk*>(context)->path);
}

// FALSE only when the key cannot be made: the rebars that follow are then not saved.
BOOL CLxReBar::SaveBands(const CString& path)
{
    RegistryHolder holder;
    CLxRegistry& registry = holder.Create(FALSE, FALSE);
    // The key is made before the bands are counted, so a rebar without bands still has one; a
    // later load then finds it and goes on to the following rebars.
    if (!registry.CreateKey(RebarKeyName(path, m_hWnd)))
        return FALSE;
    const int count = static_cast<int>(SendMessage(RB_GETBANDCOUNT));
    if (count <= 0)
        return TRUE;
    const size_t recordSize = static_cast<size_t>(g_globalUiData.GetRebarBandInfoSize());
    std::vector<BYTE> records;
    std::vector<DWORD> ids;
    records.reserve(recordSize * static_cast<size_t>(count));
    for (int band = 0; band < count; ++band) {
        std::vector<BYTE> record = EmptyBandRecord(kSavedBandMask);
        SendMessage(RB_GETBANDINFOW, band, reinterpret_cast<LPARAM>(record.data()));
        auto* info = reinterpret_cast<REBARBANDINFOW*>(record.data());
        if (info->fStyle & RBBS_FIXEDSIZE)
            info->cxMinChild += 4;
        ids.push_back(info->hwndChild != nullptr ? static_cast<DWORD>(::GetWindowLongPtrW(info->hwndChild, GWL_ID))
                                                 : 0);
        // The handle would be stale when loaded. With its mask bit cleared too, applying the
        // record leaves the live band's child alone.
        info->hwndChild = nullptr;
        info->fMask &= ~RBBIM_CHILD;
        records.insert(records.end(), record.begin(), record.end());
    }
    registry.WriteBinary(L"RBI", records.data(), static_cast<UINT>(records.size()));
    // Both values run in band order, so entry n of one belongs to entry n of the other: three
    // bands give 12 bytes of ids and three records back to back.
    registry.WriteBinary(L"IDs", reinterpret_cast<const BYTE*>(ids.data()), static_cast<UINT>(ids.size() * 4));
    registry.WriteDword(L"Locked", static_cast<DWORD>(m_locked));
    return TRUE;
}

// FALSE only when the key is missing: the rebars that follow then keep their layout.
BOOL CLxReBar::LoadBands(const CString& path)
{
    RegistryHolder holder;
    CLxRegistry& registry = holder.Create(FALSE, TRUE);
    if (!registry.OpenKey(RebarKeyName(path, m_hWnd)))
        return FALSE;
    BYTE* records = nullptr;
    BYTE* idBytes = nullptr;
    UINT recordBytes = 0;
    UINT idCount = 0;
    const BOOL haveRecords = registry.ReadBinary(L"RBI", records, recordBytes);
    const BOOL haveIds = registry.ReadBinary(L"IDs", idBytes, idCount);
    const UINT recordSize = static_cast<UINT>(g_globalUiData.GetRebarBandInfoSize());
    const UINT count = idCount / 4;
    // The layout is applied whole or not at all: 12 id bytes mean three bands, so the rebar must
    // have three now and the records must fill exactly three times the current record size.
    const BOOL fits = haveRecords && haveIds && count == static_cast<UINT>(SendMessage(RB_GETBANDCOUNT)) &&
                      recordBytes == count * recordSize;
    const CRuntimeClass* dockingBar = CRuntimeClass::FromName("CLxDockingControlBar");
    for (UINT p = 0; fits && p < count; ++p) {
        DWORD id = 0;
        memcpy(&id, idBytes + 4 * p, 4);
        auto* stored = reinterpret_cast<REBARBANDINFOW*>(records + p * recordSize);
        // Positions before p are already settled, so the search starts at p. With saved ids 7, 5,
        // 9 and live bands 5, 7, 9, id 7 is found at 1 and moved to 0, after which 5 and 9 are in
        // place. An id that is not found leaves position p as it is, and its record goes unused.
        for (UINT i = p; i < count; ++i) {
            HWND child = BandChild(m_hWnd, static_cast<int>(i));
            if (child == nullptr || static_cast<DWORD>(::GetWindowLongPtrW(child, GWL_ID)) != id)
                continue;
            CWnd* object = CWnd::FromHandlePermanent(child);
            if (object != nullptr && dockingBar != nullptr && object->IsKindOf(dockingBar) &&
                !(stored->fStyle & RBBS_HIDDEN))
                static_cast<CLxBaseControlBar*>(object)->SetRecordedVisibility(TRUE);
            // The move must come before the record is applied, since the record is written to
            // position p and would otherwise change another band.
            if (i != p)
                SendMessage(RB_MOVEBAND, i, p);
            SendMessage(RB_SETBANDINFOW, p, reinterpret_cast<LPARAM>(stored));
            break;
        }
    }
    // The arrays filled by ReadBinary are freed here; a return added between the reads and this
    // point would leak them.
    delete[] records;
    delete[] idBytes;
    // A layout that no longer fits leaves the rebar as created, its lock included.
    DWORD locked = 0;
    if (fits && registry.ReadInt(L"Locked", locked))
        m_locked = locked != 0;
    return TRUE;
}
