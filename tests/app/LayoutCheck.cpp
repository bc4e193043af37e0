// The layout check and the larger-font copy of the program's dialog templates.
#include "framework/Pch.h"
#include "tests/app/LayoutCheck.h"
#include "tests/TestSurface.h"

#include "tests/TestApp.h"
#include "tests/TestSupport.h"

#include <sstream>

namespace apptest {

namespace {

// Characters outside ASCII become '?', one for each UTF-16 unit, so the result keeps the length of
// the text and can go into a plain char message.
std::string Narrow(const std::wstring& text)
{
    std::string out;
    for (wchar_t c : text)
        out += c < 128 ? static_cast<char>(c) : '?';
    return out;
}

// The zeroed buffer makes a failed call give an empty string, which matches no class name in the
// checks below.
std::wstring ClassOf(HWND window)
{
    wchar_t name[64] = {};
    ::GetClassNameW(window, name, 64);
    return name;
}

std::wstring TextOf(HWND window)
{
    const int length = ::GetWindowTextLengthW(window);
    // One element more than the length, because GetWindowTextW also writes a terminating null; the
    // resize below cuts it off again. A window without text still gets a valid buffer of one
    // element.
    std::wstring text(static_cast<size_t>(length) + 1, L'\0');
    ::GetWindowTextW(window, &text[0], length + 1);
    text.resize(static_cast<size_t>(length));
    return text;
}

// Names a window in a fault message by its class, its control id and at most the first 40
// characters of its text.
std::string Describe(HWND window)
{
    std::ostringstream out;
    out << Narrow(ClassOf(window)) << " " << ::GetDlgCtrlID(window);
    const std::wstring text = TextOf(window);
    if (!text.empty())
        out << " \"" << Narrow(text.substr(0, 40)) << "\"";
    return out.str();
}

std::string RectText(const RECT& rect)
{
    std::ostringstream out;
    out << "(" << rect.left << "," << rect.top << ")-(" << rect.right << "," << rect.bottom << ")";
    return out.str();
}

// Shared edges count as inside, so a control that fills its parent's client area exactly is no
// fault.
bool Inside(const RECT& inner, const RECT& outer)
{
    return inner.left >= outer.left && inner.top >= outer.top && inner.right <= outer.right &&
           inner.bottom <= outer.bottom;
}

// The button type is a number in the low style bits and not a set of flags, so it is masked out
// and compared as a whole.
bool IsButtonOfType(HWND window, LONG type)
{
    return ClassOf(window) == L"Button" && (::GetWindowLongW(window, GWL_STYLE) & BS_TYPEMASK) == type;
}

// The text's size in the control's font: on one line, or wrapped at the width given.
SIZE TextSize(HWND control, const std::wstring& text, UINT format, int wrapWidth)
{
    HDC dc = ::GetDC(control);
    HGDIOBJ font = reinterpret_cast<HGDIOBJ>(::SendMessageW(control, WM_GETFONT, 0, 0));
    // A fresh DC carries the system font and not the control's, so the measurement needs this
    // selection. A control that answers WM_GETFONT with null draws in the system font, hence the
    // fallback.
    HGDIOBJ old = ::SelectObject(dc, font != nullptr ? font : ::GetStockObject(SYSTEM_FONT));
    RECT rect = {0, 0, wrapWidth, 0};
    ::DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &rect, format | DT_CALCRECT | DT_EXPANDTABS);
    ::SelectObject(dc, old);
    ::ReleaseDC(control, dc);
    return SIZE{rect.right - rect.left, rect.bottom - rect.top};
}

// The room a control leaves for its text beside what it draws itself, and how the text is laid out; false
// for a control whose text is not checked (ellipsis statics, pictures, edits, lists).
bool TextRoom(HWND control, SIZE& room, UINT& format, bool& wraps)
{
    const std::wstring cls = ClassOf(control);
    const LONG style = ::GetWindowLongW(control, GWL_STYLE);
    RECT client = {};
    ::GetClientRect(control, &client);
    // Starts from the whole client area; the button cases below take off what the control draws
    // around its text.
    room = SIZE{client.right, client.bottom};
    format = 0;
    wraps = false;
    if (cls == L"Static") {
        if ((style & SS_ELLIPSISMASK) != 0)
            return false;
        const LONG type = style & SS_TYPEMASK;
        // Without SS_NOPREFIX an '&' marks a mnemonic and takes no width of its own; with it the
        // '&' is drawn and has to be measured.
        if (style & SS_NOPREFIX)
            format |= DT_NOPREFIX;
        if (type == SS_LEFTNOWORDWRAP || type == SS_SIMPLE) {
            format |= DT_SINGLELINE;
            return true;
        }
        // The static types left here either wrap their text or, like icons and frames, show none
        // to measure; for the latter wraps stays false and so does the result.
        wraps = type == SS_LEFT || type == SS_CENTER || type == SS_RIGHT || type == SS_OWNERDRAW;
        if (wraps)
            format |= DT_WORDBREAK;
        return wraps;
    }
    if (cls != L"Button")
        return false;
    const LONG type = style & BS_TYPEMASK;
    const int edge = ::GetSystemMetrics(SM_CXEDGE);
    if (style & BS_MULTILINE) {
        format |= DT_WORDBREAK;
        wraps = true;
    } else {
        format |= DT_SINGLELINE;
    }
    switch (type) {
    case BS_CHECKBOX:
    case BS_AUTOCHECKBOX:
    case BS_RADIOBUTTON:
    case BS_AUTORADIOBUTTON:
    case BS_3STATE:
    case BS_AUTO3STATE:
        // A push-like check box or radio button is drawn as a push button, so it loses the
        // button's edges instead of room for a box.
        if (style & BS_PUSHLIKE) {
            room.cx -= 4 * edge;
        } else {
            // The box, and the gap of half a character before the text.
            room.cx -= ::GetSystemMetrics(SM_CXMENUCHECK) + 4;
        }
        return true;
    case BS_GROUPBOX:
        // The frame's corner and the gaps around the caption.
        room.cx -= 12;
        return true;
    case BS_PUSHBUTTON:
    case BS_DEFPUSHBUTTON:
    case BS_OWNERDRAW:
        // Two edges on each side, and one each at top and bottom. With an edge of 2 pixels, a
        // client area of 75x23 leaves 67x19 for the text.
        room.cx -= 4 * edge;
        room.cy -= 2 * edge;
        return true;
    default: return false;
    }
}

// Adds at most one fault for the control. Text that fills its room exactly passes.
void CheckText(HWND control, std::vector<std::string>& faults)
{
    const std::wstring text = TextOf(control);
    if (text.empty())
        return;
    SIZE room = {};
    UINT format = 0;
    bool wraps = false;
    if (!TextRoom(control, room, format, wraps))
        return;
    // Single-line text is measured from width 0 because DT_CALCRECT widens the rectangle to the
    // text. Wrapped text grows in height instead, but a single word wider than the room still
    // widens the rectangle, so it is caught by the width comparison.
    const SIZE size = TextSize(control, text, format, wraps ? room.cx : 0);
    if (size.cx > room.cx || size.cy > room.cy) {
        std::ostringstream out;
        out << Describe(control) << ": text " << size.cx << "x" << size.cy << " does not fit " << room.cx << "x"
            << room.cy;
        faults.push_back(out.str());
    }
}

// Direct children only, in z-order. IsWindowVisible also needs every ancestor to be visible, so a
// parent that is not shown yields an empty list and its controls go unchecked.
std::vector<HWND> VisibleChildren(HWND parent)
{
    std::vector<HWND> children;
    for (HWND child = ::GetWindow(parent, GW_CHILD); child != nullptr; child = ::GetWindow(child, GW_HWNDNEXT)) {
        if (::IsWindowVisible(child))
            children.push_back(child);
    }
    return children;
}

// Works in screen coordinates throughout: the parent's client area is mapped to the screen so that
// it can be compared with what GetWindowRect returns. Recursion ends at windows without visible
// children.
void CheckChildren(HWND parent, const RECT& workArea, std::vector<std::string>& faults)
{
    RECT client = {};
    ::GetClientRect(parent, &client);
    ::MapWindowPoints(parent, nullptr, reinterpret_cast<POINT*>(&client), 2);
    const std::vector<HWND> children = VisibleChildren(parent);
    for (size_t i = 0; i < children.size(); ++i) {
        HWND child = children[i];
        RECT rect = {};
        ::GetWindowRect(child, &rect);
        if (!Inside(rect, client))
            faults.push_back(Describe(child) + ": " + RectText(rect) + " outside its parent's client area " +
                             RectText(client));
        if (!Inside(rect, workArea))
            faults.push_back(Describe(child) + ": " + RectText(rect) + " outside the work area " + RectText(workArea));
        // Starting at i + 1 compares each pair of siblings once. Controls that merely touch have
        // an empty intersection and pass.
        for (size_t j = i + 1; j < children.size(); ++j) {
            RECT other = {};
            ::GetWindowRect(children[j], &other);
            RECT common = {};
            if (!::IntersectRect(&common, &rect, &other))
                continue;
            // A group box may enclose its siblings, which are not its children. One that only
            // partly covers a control is still reported.
            const bool framed = (IsButtonOfType(child, BS_GROUPBOX) && Inside(other, rect)) ||
                                (IsButtonOfType(children[j], BS_GROUPBOX) && Inside(rect, other));
            if (!framed)
                faults.push_back(Describe(child) + " " + RectText(rect) + " overlaps " + Describe(children[j]) + " " +
                                 RectText(other));
        }
        CheckText(child, faults);
        CheckChildren(child, workArea, faults);
    }
}

// The offset of a dialog template's point size, or 0 when the template names no font.
size_t PointSizeOffset(const BYTE* data, size_t size)
{
    // Steps over one variable-length field: a zero word means absent, 0xFFFF is followed by a
    // one-word ordinal, and anything else is a null-terminated UTF-16 string. Past the end of the
    // data the offset stays at or beyond size, which the final check turns into 0.
    auto skipNameOrId = [&](size_t at) -> size_t {
        if (at + 2 > size)
            return size;
        const WORD first = *reinterpret_cast<const WORD*>(data + at);
        if (first == 0)
            return at + 2;
        if (first == 0xFFFF)
            return at + 4;
        while (at + 2 <= size && *reinterpret_cast<const WORD*>(data + at) != 0)
            at += 2;
        return at + 2;
    };
    // Covers the fixed part of both header forms, 18 bytes for the classic and 26 for the
    // extended. A template that names a font takes at least 28 bytes, so none is lost here.
    if (size < 26)
        return 0;
    // The extended form has 0xFFFF as its second word, where the classic one has the high half of
    // its style. The style itself then sits at offset 12 instead of 0.
    const bool extended = reinterpret_cast<const WORD*>(data)[1] == 0xFFFF;
    const DWORD style = extended ? *reinterpret_cast<const DWORD*>(data + 12) : *reinterpret_cast<const DWORD*>(data);
    if ((style & DS_SETFONT) == 0)
        return 0;
    // For an extended template with no menu, no class and the title "Hi", the offset goes from 26
    // to 28, 30 and 36, where the point size is.
    size_t at = extended ? 26 : 18;
    at = skipNameOrId(at); // menu
    at = skipNameOrId(at); // class
    at = skipNameOrId(at); // title
    return at + 2 <= size ? at : 0;
}

// A resource is named by a number or by a string. The string is copied, and Name() points into
// this object, so the result must not outlive the entry.
struct TemplateName {
    ULONG_PTR id = 0;
    std::wstring name;
    LPCWSTR Name() const { return name.empty() ? MAKEINTRESOURCEW(id) : name.c_str(); }
};

// Returning TRUE keeps the enumeration going; param is the vector that EnumResourceNamesW was
// given.
BOOL CALLBACK CollectTemplateName(HMODULE, LPCWSTR, LPWSTR name, LONG_PTR param)
{
    auto* names = reinterpret_cast<std::vector<TemplateName>*>(param);
    TemplateName entry;
    if (IS_INTRESOURCE(name))
        entry.id = reinterpret_cast<ULONG_PTR>(name);
    else
        entry.name = name;
    names->push_back(entry);
    return TRUE;
}

BOOL CALLBACK CollectLanguage(HMODULE, LPCWSTR, LPCWSTR, WORD language, LONG_PTR param)
{
    reinterpret_cast<std::vector<WORD>*>(param)->push_back(language);
    return TRUE;
}

} // namespace

// The window has to be visible, or only its own rectangle is checked. The work area is that of the
// primary monitor, so a window on another one is reported as outside.
std::vector<std::string> LayoutFaults(HWND window)
{
    std::vector<std::string> faults;
    RECT workArea = {};
    ::SystemParametersInfoW(SPI_GETWORKAREA, 0, &workArea, 0);
    RECT rect = {};
    ::GetWindowRect(window, &rect);
    if (!Inside(rect, workArea))
        faults.push_back(Describe(window) + ": window " + RectText(rect) + " outside the work area " +
                         RectText(workArea));
    CheckChildren(window, workArea, faults);
    return faults;
}

// Gives one fault per line, and an empty string when there are none.
std::string FaultText(const std::vector<std::string>& faults)
{
    std::string text;
    for (const std::string& fault : faults)
        text += fault + "\n";
    return text;
}

// Patches a copy because the running program's own file cannot be rewritten, then makes MFC take
// its resources from that copy. Being a whole copy, it still holds the strings, icons and other
// resources. Each early return comes before the resource handle is switched, so after a failure
// the program keeps using its own templates.
LargeDialogFont::LargeDialogFont(WORD pointSize)
{
    wchar_t exe[MAX_PATH] = {};
    ::GetModuleFileNameW(nullptr, exe, MAX_PATH);
    const std::wstring copy = lxtest::ScratchDir("large-font") + L"\\resources-" + std::to_wstring(pointSize) + L".dll";
    if (!::CopyFileW(exe, copy.c_str(), FALSE))
        return;
    HMODULE self = ::GetModuleHandleW(nullptr);
    std::vector<TemplateName> names;
    ::EnumResourceNamesW(self, RT_DIALOG, &CollectTemplateName, reinterpret_cast<LONG_PTR>(&names));
    HANDLE update = ::BeginUpdateResourceW(copy.c_str(), FALSE);
    if (update == nullptr)
        return;
    for (const TemplateName& name : names) {
        std::vector<WORD> languages;
        ::EnumResourceLanguagesW(self, RT_DIALOG, name.Name(), &CollectLanguage,
                                 reinterpret_cast<LONG_PTR>(&languages));
        // A template may exist in several languages, and each is patched under its own language so
        // that the usual language choice still finds a patched one.
        for (WORD language : languages) {
            HRSRC found = ::FindResourceExW(self, RT_DIALOG, name.Name(), language);
            HGLOBAL loaded = found != nullptr ? ::LoadResource(self, found) : nullptr;
            const BYTE* data = loaded != nullptr ? static_cast<const BYTE*>(::LockResource(loaded)) : nullptr;
            if (data == nullptr)
                continue;
            // Resource memory is read-only, so the point size is changed in a copy of the bytes.
            std::vector<BYTE> bytes(data, data + ::SizeofResource(self, found));
            if (!SetDialogTemplatePointSize(bytes.data(), bytes.size(), pointSize))
                continue;
            // Only queues the replacement; nothing reaches the file until EndUpdateResourceW
            // below.
            if (::UpdateResourceW(update, RT_DIALOG, name.Name(), language, bytes.data(),
                                  static_cast<DWORD>(bytes.size())))
                ++m_patched;
        }
    }
    // FALSE writes the queued changes. This has to come before the load, which would otherwise see
    // the old templates.
    if (!::EndUpdateResourceW(update, FALSE))
        return;
    // Loaded as data only: none of the copy's code runs.
    m_module = ::LoadLibraryExW(copy.c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE);
    if (m_module == nullptr)
        return;
    m_previous = AfxGetResourceHandle();
    AfxSetResourceHandle(m_module);
}

// The previous handle goes back before the module is freed, so MFC never looks for resources in an
// unloaded one. Nested objects must therefore be destroyed in reverse order.
LargeDialogFont::~LargeDialogFont()
{
    if (m_module == nullptr)
        return;
    AfxSetResourceHandle(m_previous);
    ::FreeLibrary(m_module);
}

// Overwrites the point size in place, so the template keeps its length. Returns false and leaves
// the bytes alone when the template names no font.
bool SetDialogTemplatePointSize(void* dialogTemplate, size_t size, WORD pointSize)
{
    BYTE* data = static_cast<BYTE*>(dialogTemplate);
    const size_t offset = PointSizeOffset(data, size);
    if (offset == 0)
        return false;
    *reinterpret_cast<WORD*>(data + offset) = pointSize;
    return true;
}

// Looks through MFC's current resource handle, so it reports the changed size while a
// LargeDialogFont is in effect. 0 means that the template was not found or names no font.
WORD DialogTemplatePointSize(UINT id)
{
    HINSTANCE module = AfxFindResourceHandle(MAKEINTRESOURCEW(id), RT_DIALOG);
    HRSRC found = ::FindResourceW(module, MAKEINTRESOURCEW(id), RT_DIALOG);
    HGLOBAL loaded = found != nullptr ? ::LoadResource(module, found) : nullptr;
    const BYTE* data = loaded != nullptr ? static_cast<const BYTE*>(::LockResource(loaded)) : nullptr;
    if (data == nullptr)
        return 0;
    const size_t offset = PointSizeOffset(data, ::SizeofResource(module, found));
    return offset != 0 ? *reinterpret_cast<const WORD*>(data + offset) : 0;
}

// The window and its children are repainted synchronously first, so the copy does not catch a
// pending paint. The pixels land at the target's origin, and the target must be as large as the
// client area to take them all.
void CopyClientPixels(HWND window, HDC target)
{
    ::RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    RECT client = {};
    ::GetClientRect(window, &client);
    HDC source = ::GetDC(window);
    ::BitBlt(target, 0, 0, client.right, client.bottom, source, 0, 0, SRCCOPY);
    ::ReleaseDC(window, source);
}

// Compares what the window shows now with what a full repaint gives; a difference means that
// earlier partial painting left something stale. The images are saved only in that case.
int RepaintDifferences(HWND window, const std::string& name)
{
    RECT client = {};
    ::GetClientRect(window, &client);
    TestSurface shown(client.right, client.bottom);
    // Must be taken before the forced repaint, which would wipe out the very differences looked
    // for.
    shown.CopyFromWindow(window);
    ::RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN | RDW_UPDATENOW);
    TestSurface repainted(client.right, client.bottom);
    repainted.CopyFromWindow(window);
    const int differences = shown.CountDifferences(repainted);
    if (differences != 0) {
        shown.SavePng(name + "_shown");
        repainted.SavePng(name + "_repainted");
    }
    return differences;
}

// Moves the real cursor, with the point in pixels of the primary screen.
void MouseTo(CPoint point)
{
    INPUT move = {};
    move.type = INPUT_MOUSE;
    move.mi.dwFlags = MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE;
    // Absolute moves use a scale of 0 to 65535 across the screen. Adding 65535 aims near the
    // pixel's far edge, so that rounding down does not land one pixel short: x = 100 on a width of
    // 1920 gives 3447, which maps back to 100, while a plain division gives 3413, which maps back
    // to 99.
    move.mi.dx = static_cast<LONG>((point.x * 65536LL + 65535) / ::GetSystemMetrics(SM_CXSCREEN));
    move.mi.dy = static_cast<LONG>((point.y * 65536LL + 65535) / ::GetSystemMetrics(SM_CYSCREEN));
    ::SendInput(1, &move, sizeof(INPUT));
    // SendInput only queues the input; the windows of this thread handle it while messages are
    // pumped.
    PumpAppMessages(20);
}

// Acts wherever the cursor is, so MouseTo comes first. A press needs a matching release, because
// the button state is shared by the whole desktop.
void LeftButton(bool down)
{
    INPUT button = {};
    button.type = INPUT_MOUSE;
    button.mi.dwFlags = down ? MOUSEEVENTF_LEFTDOWN : MOUSEEVENTF_LEFTUP;
    ::SendInput(1, &button, sizeof(INPUT));
    PumpAppMessages(20);
}

void ClickAt(CPoint point)
{
    MouseTo(point);
    LeftButton(true);
    LeftButton(false);
}

} // namespace apptest
