// COleDataSource, COleDataObject, COleDropSource and COleDropTarget: cached data read back, the drop target's
// registration, and a real OLE drag between two windows driven by SendInput.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/Framework.h"
#include "tests/HostWindow.h"
#include "tests/TestApp.h"
#include "tests/TestSupport.h"

namespace {

// OLE passes global memory as movable blocks, hence the lock around the copy. The bytes must not
// be empty, as a movable block of size 0 has no memory to lock. The block goes to whoever receives
// the handle.
HGLOBAL BlockOf(const std::string& bytes)
{
    HGLOBAL block = ::GlobalAlloc(GMEM_MOVEABLE, bytes.size());
    std::memcpy(::GlobalLock(block), bytes.data(), bytes.size());
    ::GlobalUnlock(block);
    return block;
}

// Copies the whole block by its size, so zero bytes inside do not end the string. The block is not
// freed and stays with the caller.
std::string BytesOf(HGLOBAL block)
{
    const char* p = static_cast<const char*>(::GlobalLock(block));
    std::string bytes(p, ::GlobalSize(block));
    ::GlobalUnlock(block);
    return bytes;
}

// The buffer is made as long as the file and then cut to what was really read, so a short read
// shows up as a shorter string and not as trailing zeros.
std::string ReadAll(CFile& file)
{
    std::string bytes(static_cast<size_t>(file.GetLength()), '\0');
    const UINT read = file.Read(&bytes[0], static_cast<UINT>(bytes.size()));
    bytes.resize(read);
    return bytes;
}

CLIPFORMAT TestFormat()
{
    // Registering the same name again gives the same number, and the static saves the repeated
    // call. Registered formats lie in 0xC000 to 0xFFFF, so the cast to the 16-bit type loses
    // nothing.
    static const CLIPFORMAT format = static_cast<CLIPFORMAT>(::RegisterClipboardFormatW(L"LxOleDragTestFormat"));
    return format;
}

// A drop target that records what it was told and answers copy with Control, move otherwise.
class RecordingTarget : public COleDropTarget {
public:
    DROPEFFECT OnDragEnter(CWnd* wnd, COleDataObject* data, DWORD keys, CPoint point) override
    {
        ++enters;
        // Entering also counts as an over, so one enter alone gives enters 1 and overs 1.
        return OnDragOver(wnd, data, keys, point);
    }
    DROPEFFECT OnDragOver(CWnd*, COleDataObject* data, DWORD keys, CPoint point) override
    {
        ++overs;
        lastPoint = point;
        // Data without the test format is refused, and OLE then ends the drag over this window
        // without a drop.
        if (!data->IsDataAvailable(TestFormat()))
            return DROPEFFECT_NONE;
        return (keys & MK_CONTROL) != 0 ? DROPEFFECT_COPY : DROPEFFECT_MOVE;
    }
    BOOL OnDrop(CWnd*, COleDataObject* data, DROPEFFECT effect, CPoint point) override
    {
        ++drops;
        dropEffect = effect;
        dropPoint = point;
        // The file belongs to the caller, who deletes it after reading. A null result leaves the
        // recorded bytes empty, which a test comparing them will notice.
        if (CFile* file = data->GetFileData(TestFormat())) {
            dropped = ReadAll(*file);
            delete file;
        }
        return TRUE;
    }
    void OnDragLeave(CWnd*) override { ++leaves; }

    int enters = 0, overs = 0, drops = 0, leaves = 0;
    DROPEFFECT dropEffect = DROPEFFECT_NONE;
    CPoint lastPoint, dropPoint;
    std::string dropped;
};

// A drag source window: a press on it runs the OLE drag of the data source.
class SourceWindow : public CWnd {
public:
    COleDataSource* source = nullptr;
    // The value -1 is not an effect a finished drag returns here, so it shows that no press ever
    // started one.
    DROPEFFECT result = static_cast<DROPEFFECT>(-1);

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        // DoDragDrop runs its own message loop and returns only when the drag is over. The result
        // is therefore stored before the base class sees the press.
        if (message == WM_LBUTTONDOWN && source != nullptr)
            result = source->DoDragDrop(DROPEFFECT_COPY | DROPEFFECT_MOVE);
        return CWnd::WindowProc(message, wParam, lParam);
    }
};

CPoint ScreenCentre(CWnd& window)
{
    CRect rect;
    window.GetWindowRect(rect);
    return rect.CenterPoint();
}

} // namespace

TEST(OleDragDrop, DataSource_CachedBlock_ReadsBackByteForByte)
{
    // The zeros in the middle would cut short anything that treats the data as a string, and the
    // closing 13, 10 would change under text-mode translation.
    const std::string bytes = lxtest::ByteString({1, 0, 0, 0, 0xFF, 0x80, 0x7F, 0, 13, 10});
    COleDataSource* source = new COleDataSource;
    source->CacheGlobalData(TestFormat(), BlockOf(bytes));
    COleDataObject data;
    // This extra reference belongs to the data object and is given back by its Release. The source
    // keeps its own until InternalRelease, so the two can end separately.
    source->GetDataObject()->AddRef();
    data.Attach(source->GetDataObject());

    EXPECT_TRUE(data.IsDataAvailable(TestFormat()));
    EXPECT_FALSE(data.IsDataAvailable(CF_UNICODETEXT));
    // The block returned is a copy owned by the caller, hence the GlobalFree. The cached one stays
    // in the source and is read again below as a file.
    HGLOBAL copy = data.GetGlobalData(TestFormat());
    ASSERT_NE(nullptr, copy);
    EXPECT_EQ(bytes, BytesOf(copy));
    ::GlobalFree(copy);
    CFile* file = data.GetFileData(TestFormat());
    ASSERT_NE(nullptr, file);
    EXPECT_EQ(bytes, ReadAll(*file));
    delete file;
    EXPECT_EQ(nullptr, data.GetFileData(CF_UNICODETEXT));

    // The enumerator lists the one cached format.
    IEnumFORMATETC* formats = nullptr;
    ASSERT_EQ(S_OK, data.GetIDataObject()->EnumFormatEtc(DATADIR_GET, &formats));
    FORMATETC format = {};
    ULONG fetched = 0;
    EXPECT_EQ(S_OK, formats->Next(1, &format, &fetched));
    EXPECT_EQ(TestFormat(), format.cfFormat);
    EXPECT_EQ(static_cast<DWORD>(TYMED_HGLOBAL), format.tymed);
    // S_FALSE means fewer entries than asked for, so the list ends after the one format.
    EXPECT_EQ(S_FALSE, formats->Next(1, &format, &fetched));
    formats->Release();

    data.Release();
    source->InternalRelease();
}

TEST(OleDragDrop, DropSource_EndsTheLoopAsTheButtonsSay)
{
    struct Case {
        BOOL escape;
        DWORD keys;
        SCODE expected;
    };
    // S_OK keeps the drag going. Keys of 0 or Control alone mean that the left button is up, which
    // drops. Escape cancels although the button is still down, and so does a second mouse button.
    const Case cases[] = {
        {FALSE, MK_LBUTTON, S_OK},
        {FALSE, MK_LBUTTON | MK_CONTROL, S_OK},
        {FALSE, 0, DRAGDROP_S_DROP},
        {FALSE, MK_CONTROL, DRAGDROP_S_DROP},
        {TRUE, MK_LBUTTON, DRAGDROP_S_CANCEL},
        {FALSE, MK_LBUTTON | MK_RBUTTON, DRAGDROP_S_CANCEL},
    };
    COleDropSource source;
    for (const Case& c : cases)
        EXPECT_EQ(c.expected, source.QueryContinueDrag(c.escape, c.keys)) << c.escape << " " << c.keys;
}

TEST(OleDragDrop, DropTarget_RegisterAndRevoke_OwnTheWindowsRegistration)
{
    CWnd window;
    ASSERT_TRUE(CreatePopupOwner(window, CRect(0, 0, 100, 100), 0, L"target"));
    {
        RecordingTarget target;
        ASSERT_TRUE(target.Register(&window));
        EXPECT_TRUE(target.IsRegistered());
        // A second registration of the window is refused while the first stands.
        EXPECT_EQ(DRAGDROP_E_ALREADYREGISTERED, ::RegisterDragDrop(window.GetSafeHwnd(), target.GetDropTarget()));
        // After Revoke the same object must be able to register again. That second registration is
        // left standing on purpose for the destructor to remove.
        target.Revoke();
        EXPECT_FALSE(target.IsRegistered());
        ASSERT_TRUE(target.Register(&window));
    } // the destructor revokes
    // The window still exists, so this error can only mean that no target is registered on it any
    // more.
    EXPECT_EQ(DRAGDROP_E_NOTREGISTERED, ::RevokeDragDrop(window.GetSafeHwnd()));
    window.DestroyWindow();
}

TEST(OleDragDrop, RealDrag_ReachesTheTargetWithItsData_ControlCopies)
{
    struct Case {
        std::vector<WORD> keys;
        DROPEFFECT effect;
    };
    // Without keys the target answers move, and with Control held it answers copy. The same effect
    // must come back from DoDragDrop and arrive in OnDrop.
    const Case cases[] = {{{}, DROPEFFECT_MOVE}, {{VK_CONTROL}, DROPEFFECT_COPY}};
    for (const Case& c : cases) {
        SourceWindow from;
        CWnd to;
        // A static window without SS_NOTIFY is transparent to the mouse, so the press would never
        // reach WindowProc.
        ASSERT_TRUE(CreatePopupOwner(from, CRect(20, 20, 120, 120), WS_VISIBLE | SS_NOTIFY, L"from"));
        ASSERT_TRUE(CreatePopupOwner(to, CRect(200, 20, 320, 140), WS_VISIBLE | SS_NOTIFY, L"to"));
        RecordingTarget target;
        ASSERT_TRUE(target.Register(&to));
        const std::string bytes = lxtest::ByteString({7, 6, 5, 4, 3, 2, 1, 0});
        from.source = new COleDataSource;
        from.source->CacheGlobalData(TestFormat(), BlockOf(bytes));

        // The centres are (70, 70) and (260, 80). The pointer goes through (80, 70), far enough to
        // leave the starting point, and (256, 80), already inside the target, so that it moves
        // once more within it before the drop.
        const CPoint start = ScreenCentre(from), end = ScreenCentre(to);
        EXPECT_TRUE(DragThroughScreenPoints({start, start + CPoint(10, 0), end - CPoint(4, 0), end}, c.keys));

        EXPECT_EQ(c.effect, from.result) << c.keys.size();
        EXPECT_EQ(1, target.enters);
        // One of the overs comes from OnDragEnter, so at least 2 means that a real OnDragOver
        // followed.
        EXPECT_GE(target.overs, 2);
        EXPECT_EQ(1, target.drops);
        // A drop ends the visit by itself, so OnDragLeave must not be called as well.
        EXPECT_EQ(0, target.leaves);
        EXPECT_EQ(c.effect, target.dropEffect);
        EXPECT_EQ(bytes, target.dropped);
        // Client coordinates of the target window.
        EXPECT_NEAR(60, target.dropPoint.x, 2);
        // The target's top left corner is at (200, 20), so the end point (260, 80) becomes (60,
        // 60).
        EXPECT_NEAR(60, target.dropPoint.y, 2);
        // Each round releases its own source. The pointer is cleared with it, so that a late press
        // on the window cannot start a drag with a released object.
        from.source->InternalRelease();
        from.source = nullptr;
        // The registration is taken back while the window still exists, since RevokeDragDrop needs
        // a valid handle.
        target.Revoke();
        from.DestroyWindow();
        to.DestroyWindow();
    }
}
