// CLxToolbarButton: construction, copying, images, the archive record, drag data, groups and accessibility.
#include "framework/Pch.h"
#include "uilib/toolbars/ToolbarButton.h"

#include "framework/FrameWnd.h"
#include "uilib/dialogs/DialogLinks.h"
#include "uilib/foundation/CommandManager.h"
#include "uilib/foundation/FoundationServices.h"
#include "uilib/foundation/LxWnd.h"
#include "uilib/foundation/Workspace.h"
#include "uilib/toolbars/KeyboardManager.h"
#include "uilib/toolbars/ButtonDataSource.h"
#include "uilib/toolbars/MenuBar.h"
#include "uilib/toolbars/MenuHash.h"
#include "uilib/toolbars/ToolBar.h"
#include "uilib/visual/VisualManager.h"

// Holds one toolbar item's command, image, text and flags, and answers questions about its place
// on the parent bar. Construction, copying, loading and image reset go through SetImage, which
// keeps the button and the command manager's image table in step; it reads the id, style, lock and
// user-image flag, so these must be set before it. Serialize writes one record used both for
// archives and for dragging, where WriteToDataSource puts the runtime class in front and
// CreateFromOleData uses it to build the same kind of button. Group and shortcut lookups depend on
// the parent from SetParentWindow.
IMPLEMENT_SERIAL(CLxToolbarButton, CObject, VERSIONABLE_SCHEMA | 1)

CLIPFORMAT CLxToolbarButton::s_clipboardFormat = 0;
// Must be set before the first GetClipboardFormat call, since the registered format is kept from
// then on.
CString CLxToolbarButton::s_clipboardFormatName;
const CString CLxToolbarButton::AmpersandPlaceholder(L"\x01\x01");
// The 10 is the list's allocation block, not a limit on its length.
CList<UINT, UINT> CLxToolbarButton::NonCustomizableCommands(10);
BOOL CLxToolbarButton::WrapText = TRUE;
// When FALSE, SetImage no longer passes standard images to the command manager; user images are
// still passed.
BOOL CLxToolbarButton::RecordImages = TRUE;
BOOL CLxToolbarButton::ExtendedRecord = FALSE;

namespace {

// The part of a command's string resource after the given number of newlines (empty when missing).
CString CommandStringPart(UINT id, int part)
{
    // Part 0 is the prompt. For "Open a file\nOpen" part 1 is "Open" and part 2 is empty.
    CString full;
    if (id == 0 || !full.LoadString(id))
        return CString();
    int start = 0;
    for (int i = 0; i < part; ++i) {
        const int newline = full.Find(L'\n', start);
        if (newline < 0)
            return CString();
        start = newline + 1;
    }
    const int end = full.Find(L'\n', start);
    return end < 0 ? full.Mid(start) : full.Mid(start, end - start);
}

// Everything of a command's string resource after its first newline, later newlines kept (empty when missing).
CString CommandStringAfterPrompt(UINT id)
{
    // "a\nb\nc" gives "b\nc" here, while CommandStringPart(id, 1) gives "b".
    CString full;
    if (id == 0 || !full.LoadString(id))
        return CString();
    const int newline = full.Find(L'\n');
    return newline < 0 ? CString() : full.Mid(newline + 1);
}

// Keeps a flag set for a scope and puts it back afterwards, also when an exception passes.
class FlagScope
{
public:
    // The old value is saved by the initializer, before the body overwrites the flag.
    FlagScope(BOOL& flag, BOOL value) : m_flag(flag), m_saved(flag) { m_flag = value; }
    ~FlagScope() { m_flag = m_saved; }
    FlagScope(const FlagScope&) = delete;
    FlagScope& operator=(const FlagScope&) = delete;

private:
    BOOL& m_flag;
    BOOL m_saved;
};

} // namespace

CLxToolbarButton::CLxToolbarButton() = default;

CLxToolbarButton::CLxToolbarButton(UINT id, int image, LPCTSTR text, BOOL userImage, BOOL locked)
{
    m_locked = locked;
    m_nID = id;
    m_userImage = userImage;
    // Id, lock and user-image flag are already in place for SetImage. A virtual call in a
    // constructor runs this class's version, not a derived one.
    SetImage(image);
    m_strText = text != nullptr ? text : L"";
    // A locked button keeps its image to itself and leaves the command manager untouched.
    if (m_nID == 0 || m_locked)
        return;
    CLxCommandManager* commands = GetCommandManager();
    // Chosen after SetImage, which may have switched m_userImage when it looked up the image.
    int& own = m_userImage ? m_userImageIndex : m_imageIndex;
    if (own == -1)
        own = commands->GetCmdImage(m_nID, m_userImage);
    else
        commands->SetCmdImage(m_nID, own, m_userImage);
}

CLxToolbarButton::~CLxToolbarButton() = default;

void CLxToolbarButton::CopyFrom(const CLxToolbarButton& source)
{
    // These four come before SetImage, which decides by them.
    m_nID = source.m_nID;
    m_locked = source.m_locked;
    m_userImage = source.m_userImage;
    m_nStyle = source.m_nStyle;
    SetImage(source.GetImage());
    m_strText = source.m_strText;
    // Copied after SetImage, so the source's show flags replace what it may have set for a missing
    // image. Rectangle and parent remain this button's own.
    m_showText = source.m_showText;
    m_showImage = source.m_showImage;
    m_wrap = source.m_wrap;
    m_customText = source.m_customText;
    m_visible = source.m_visible;
    m_tag = source.m_tag;
    m_draggedFromList = FALSE;
}

void CLxToolbarButton::SetImage(int image)
{
    // A separator has no command image; its number is just stored and the show flags remain as
    // they are.
    if (m_nStyle & kButtonSeparator) {
        m_imageIndex = image;
        return;
    }
    (m_userImage ? m_userImageIndex : m_imageIndex) = image;
    if (!m_locked && m_nID != 0) {
        CLxCommandManager* commands = GetCommandManager();
        // -1 asks the command manager for the image, while another value is recorded there for the
        // command.
        if (image != -1) {
            if (m_userImage || RecordImages)
                commands->SetCmdImage(m_nID, image, m_userImage);
        } else {
            // Both kinds are looked up and m_userImage moves to the one that exists. With standard
            // -1 and user 4 it becomes TRUE and GetImage gives 4; with both -1 it ends FALSE and
            // GetImage gives -1.
            m_imageIndex = commands->GetCmdImage(m_nID, FALSE);
            m_userImageIndex = commands->GetCmdImage(m_nID, TRUE);
            if (m_imageIndex == -1)
                m_userImage = TRUE;
            if (m_userImage && m_userImageIndex == -1)
                m_userImage = FALSE;
        }
    }
    // A button without an image falls back to its text. A later valid image does not turn
    // m_showImage on again here.
    if (GetImage() < 0) {
        m_showImage = FALSE;
        m_showText = TRUE;
    }
}

// Goes back to the bar's default image, or to text when the command has none. Ids below 1 as int,
// such as 0 and (UINT)-1, are left alone.
void CLxToolbarButton::ResetImageToDefault()
{
    // A user tool's button draws the tool's own icon.
    if (m_userImage || static_cast<int>(m_nID) < 1 || LxCustomizeDialogServices().IsUserToolCommand(m_nID))
        return;
    int image = -1;
    if (CLxToolBar::DefaultImages.Lookup(m_nID, image)) {
        SetImage(image);
        return;
    }
    // Already without an image, so the label is not touched.
    if (!m_showImage)
        return;
    m_showImage = FALSE;
    m_showText = TRUE;
    if (m_strText.IsEmpty())
        m_strText = CommandStringAfterPrompt(m_nID);
}

void CLxToolbarButton::SetParentWindow(CWnd* parent)
{
    m_parent = parent;
    // Reset first, so a button moved to a parent that is no tool bar does not keep the extra size.
    m_extraSize = FALSE;
    CLxToolBar* bar = DYNAMIC_DOWNCAST(CLxToolBar, parent);
    if (bar == nullptr)
        return;
    SetOnGlass(bar->onGlass);
    m_extraSize = bar->AllowsExtraButtonSize();
}

// Supplies a text only when this button's own label is empty; otherwise the menu button's text is
// not changed.
BOOL CLxToolbarButton::CopyToMenuButton(CLxToolbarButton& menuButton) const
{
    if (m_strText.IsEmpty() && m_nID != 0) {
        const CString text = CommandStringAfterPrompt(m_nID);
        if (!text.IsEmpty())
            menuButton.m_strText = text;
    }
    return TRUE;
}

BOOL CLxToolbarButton::IsCustomizable() const
{
    if (CLxToolBar::IsReservedCommand(m_nID))
        return FALSE;
    return NonCustomizableCommands.Find(m_nID) == nullptr;
}

INT_PTR CLxToolbarButton::OnToolHitTest(const CWnd*, TOOLINFO*)
{
    // The frames' tooltip hooks come with the frames layer; until then no frame supplies a tool.
    return 0;
}

void CLxToolbarButton::EnableControl(BOOL enable)
{
    if (GetControlHwnd() != nullptr)
        ::EnableWindow(GetControlHwnd(), enable);
}

BOOL CLxToolbarButton::IsControlVisible() const
{
    const HWND control = GetControlHwnd();
    // Tests the control's own style bit, so a shown control on a hidden bar still counts as
    // visible.
    return control != nullptr && (::GetWindowLong(control, GWL_STYLE) & WS_VISIBLE) != 0;
}

BOOL CLxToolbarButton::IsOwnerOf(HWND window) const
{
    const HWND control = GetControlHwnd();
    // Children count too, such as the edit field inside a combo box.
    return control != nullptr && window != nullptr && (window == control || ::IsChild(control, window));
}

BOOL CLxToolbarButton::HasFocus() const
{
    return IsOwnerOf(::GetFocus());
}

// Walks from one end of the bar to this button; marker tells whether the visible item just passed
// ends a group. In A, separator, B, C the forward walk gives TRUE for A and B and FALSE for C, the
// backward walk TRUE for C and A and FALSE for B.
BOOL CLxToolbarButton::GroupMarkerAt(BOOL fromFirst) const
{
    CLxToolBar* bar = DYNAMIC_DOWNCAST(CLxToolBar, m_parent);
    if (bar == nullptr || bar->GetCustomizeButton() == this)
        return FALSE;
    const CObList& buttons = bar->GetAllButtons();
    // Starts TRUE because the end of the bar is itself a group edge.
    BOOL marker = TRUE;
    POSITION pos = fromFirst ? buttons.GetHeadPosition() : buttons.GetTailPosition();
    while (pos != nullptr) {
        auto* button = static_cast<CLxToolbarButton*>(fromFirst ? buttons.GetNext(pos) : buttons.GetPrev(pos));
        if (button == bar->GetCustomizeButton())
            continue;
        // A wrap lies after its button, so going backward the button's own wrap makes it last in
        // its group.
        if (button == this)
            return marker || (!fromFirst && m_wrap);
        // Hidden items, separators among them, neither start nor end a group.
        if (!button->m_visible)
            continue;
        // A neighbour hosting a control counts as an edge as well, in either direction.
        if ((fromFirst && button->m_wrap) || (button->m_nStyle & kButtonSeparator))
            marker = TRUE;
        else
            marker = button->GetControlHwnd() != nullptr;
    }
    return FALSE;
}

BOOL CLxToolbarButton::IsFirstInGroup() const
{
    return GroupMarkerAt(TRUE);
}

BOOL CLxToolbarButton::IsLastInGroup() const
{
    return GroupMarkerAt(FALSE);
}

CFrameWnd* CLxToolbarButton::GetCommandFrame() const
{
    if (m_parent == nullptr) {
        CWnd* main = AfxGetMainWnd();
        // A main window that is not a frame gives null.
        return main != nullptr && main->IsFrameWnd() ? static_cast<CFrameWnd*>(main) : nullptr;
    }
    // A library in-place frame active in a container answers for the bar.
    CFrameWnd* frame = LxFrameServices().ActiveInPlaceFrame();
    return frame != nullptr ? frame : m_parent->GetTopLevelFrame();
}

BOOL CLxToolbarButton::GetShortcutText(CString& text) const
{
    CFrameWnd* frame = GetCommandFrame();
    if (frame == nullptr)
        return FALSE;
    if (CLxKeyboardManager::FindDefaultAccelerator(m_nID, text, frame, TRUE))
        return TRUE;
    // In an MDI frame this is the active child, whose accelerators are tried after the main
    // frame's.
    CFrameWnd* active = frame->GetActiveFrame();
    return active != nullptr && CLxKeyboardManager::FindDefaultAccelerator(m_nID, text, active, FALSE);
}

BOOL CLxToolbarButton::FillAccessibilityData(CWnd* window, AccessibilityData& data)
{
    data.Clear();
    data.found = 1;
    CString name = m_strText;
    // A button without a label is named by the tip part of its command's string.
    if (name.IsEmpty() && m_nID != 0 && m_nID != (UINT)-1)
        name = CommandStringPart(m_nID, 1).Left(256);
    name.Remove(L'&');
    data.name = name;
    data.defaultAction = L"Press";
    if (window != nullptr && window->GetSafeHwnd() != nullptr && m_nID != 0) {
        CFrameWnd* frame = window->GetParentFrame();
        if (frame != nullptr)
            frame->GetMessageString(m_nID, data.description);
    }
    GetShortcutText(data.keyboardShortcut);
    data.role = ROLE_SYSTEM_PUSHBUTTON;
    data.state = STATE_SYSTEM_FOCUSABLE;
    if (m_nStyle & kButtonChecked)
        data.state |= STATE_SYSTEM_CHECKED;
    if (m_nStyle & kButtonDisabled)
        data.state |= STATE_SYSTEM_UNAVAILABLE;
    data.state |= (m_nStyle & kButtonPressed) ? STATE_SYSTEM_FOCUSED : STATE_SYSTEM_HOTTRACKED;
    // m_rect is in the bar's client coordinates; the conversion to screen needs a live window.
    CRect location = m_rect;
    if (window != nullptr && window->GetSafeHwnd() != nullptr)
        window->ClientToScreen(location);
    data.location = location;
    return TRUE;
}

BOOL CLxToolbarButton::IsAccessibleItem() const
{
    // An item without a laid-out rectangle is not reported.
    return m_visible && !m_rect.IsRectEmpty() && !(m_nStyle & kButtonSeparator);
}

CString CLxToolbarButton::GetDisplayText() const
{
    // Only a menu bar shows its top-level texts in upper case, and only in looks that ask for it.
    if (m_parent == nullptr || !m_parent->IsKindOf(RUNTIME_CLASS(CLxMenuBar)) ||
        !CLxVisualManager::GetInstance()->IsTopLevelTextUpperCase())
        return m_strText;
    // Works on a copy, so the stored label keeps its case for comparing and saving.
    CString upper = m_strText;
    upper.MakeUpper();
    return upper;
}

void CLxToolbarButton::SetOnGlass(BOOL onGlass)
{
    m_onGlass = onGlass;
    // A hosted control learns of the glass state by message, as it paints itself.
    if (GetControlHwnd() != nullptr)
        ::SendMessage(GetControlHwnd(), LXM_ONSETCONTROLAERO, static_cast<WPARAM>(onGlass), 0);
}

// The record does not say whether it holds the flag, so this must give the same answer when
// writing and when reading; otherwise what follows in the archive is read out of place.
BOOL CLxToolbarButton::RecordHasVisibleFlag()
{
    if (ExtendedRecord || CLxMenuHash::isActive)
        return TRUE;
    return g_pWorkspace != nullptr && g_pWorkspace->GetDataVersion() >= 0x60410;
}

void CLxToolbarButton::Serialize(CArchive& ar)
{
    CObject::Serialize(ar);
    if (ar.IsStoring()) {
        // Order and width of these values are the record format, and the loading half reads them
        // in the same sequence.
        ar << static_cast<DWORD>(m_nID) << static_cast<DWORD>(m_nStyle) << static_cast<LONG>(GetImage());
        ar << m_strText;
        ar << static_cast<LONG>(m_userImage) << static_cast<LONG>(m_draggedFromList);
        ar << static_cast<LONG>(m_showText) << static_cast<LONG>(m_showImage);
        if (RecordHasVisibleFlag())
            ar << static_cast<LONG>(m_visible);
        return;
    }
    DWORD id = 0;
    DWORD style = 0;
    LONG image = -1;
    ar >> id >> style >> image;
    ar >> m_strText;
    LONG userImage = 0;
    LONG dragged = 0;
    LONG showText = 0;
    LONG showImage = 0;
    ar >> userImage >> dragged >> showText >> showImage;
    m_nID = id;
    m_nStyle = style;
    m_userImage = userImage;
    m_draggedFromList = dragged;
    m_showText = showText;
    m_showImage = showImage;
    // Without the flag in the record, m_visible keeps the value it had.
    if (RecordHasVisibleFlag()) {
        LONG visible = TRUE;
        ar >> visible;
        m_visible = visible;
    }
    // Last, because it needs the loaded id, style and user-image flag. It can also overrule the
    // loaded show flags: with image -1 and no image known for the command, the button becomes text
    // only.
    SetImage(image);
}

CLIPFORMAT CLxToolbarButton::GetClipboardFormat()
{
    if (s_clipboardFormat != 0)
        return s_clipboardFormat;
    CString name = s_clipboardFormatName;
    // With the module at 0x140000000 the default name ends in "140000000".
    if (name.IsEmpty()) {
        // The whole handle value: a 32-bit conversion would cut a 64-bit module address.
        name.Format(L"ZIVToolbarButton%llx",
                    static_cast<unsigned long long>(reinterpret_cast<UINT_PTR>(AfxGetInstanceHandle())));
    }
    // A failed registration gives 0, so the next call tries again.
    s_clipboardFormat = static_cast<CLIPFORMAT>(::RegisterClipboardFormat(name));
    return s_clipboardFormat;
}

BOOL CLxToolbarButton::WriteToDataSource(CLxButtonDataSource& source)
{
    // Not an error: the call succeeds and the data source gets nothing.
    if (!CanBeStored())
        return TRUE;
    try {
        CSharedFile file(GMEM_MOVEABLE, 4096);
        {
            // The archive must be closed, which flushes its buffer into the file, before the
            // memory is detached.
            CArchive ar(&file, CArchive::store, 4096);
            // Marks the button while Serialize runs, so an override can tell a drag record from an
            // archive one.
            FlagScope record(m_dragRecord, TRUE);
            // Stores the class, so that the receiver creates the same derived button.
            ar.WriteClass(GetRuntimeClass());
            Serialize(ar);
            ar.Close();
        }
        // Detach gives up the memory block, so the file does not free what the data source now
        // holds.
        source.CacheGlobalData(GetClipboardFormat(), file.Detach());
        return TRUE;
    } catch (CException* e) {
        e->Delete();
        return FALSE;
    }
}

CLxToolbarButton* CLxToolbarButton::CreateFromOleData(IDataObject* data)
{
    if (data == nullptr)
        return nullptr;
    FORMATETC format = {GetClipboardFormat(), nullptr, DVASPECT_CONTENT, -1, TYMED_HGLOBAL};
    STGMEDIUM medium = {};
    if (FAILED(data->GetData(&format, &medium)))
        return nullptr;
    CLxToolbarButton* button = nullptr;
    try {
        CSharedFile file;
        // FALSE forbids growing: the block is read in place and not reallocated.
        file.SetHandle(medium.hGlobal, FALSE);
        {
            CArchive ar(&file, CArchive::load, 4096);
            CRuntimeClass* kind = ar.ReadClass(RUNTIME_CLASS(CLxToolbarButton));
            CObject* object = kind != nullptr ? kind->CreateObject() : nullptr;
            button = DYNAMIC_DOWNCAST(CLxToolbarButton, object);
            // An object of another class is deleted here, and the exception leads to the catch
            // below and a null result.
            if (button == nullptr) {
                delete object;
                AfxThrowNotSupportedException();
            }
            button->m_dragRecord = TRUE;
            button->Serialize(ar);
            button->m_dragRecord = FALSE;
            ar.Close();
        }
        file.Close(); // the block stays the medium's, released below
    } catch (CException* e) {
        e->Delete();
        // Drops a half-read button; deleting null does nothing when none was created.
        delete button;
        button = nullptr;
    }
    ::ReleaseStgMedium(&medium);
    return button;
}
