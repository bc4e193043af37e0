// CLxEditMarker, CLxLineColorMarker, CLxHiliteMarker, CLxOutlineBaseNode, CLxOutlineNode and
// DIRU_EDIT_OUTLINE_CHANGES: line and range markers and the outline tree of a text-editing window, kept in step
// with insertions and deletions of its text.
#pragma once
#include "framework/FrameworkCore.h"

// Registered for the editing window that drives these objects.
extern const UINT LXM_ON_EDITCHANGE;

// The overlap of a range [from, to] with an object's own range [first, last]: 0 apart, 1 the object lies inside,
// 2 partial overlap or the object spans the range.
int LxRangeOverlap(int first, int last, int from, int to);

class CLxEditMarker : public CObject {
    DECLARE_SERIAL(CLxEditMarker)
public:
    CLxEditMarker() = default;
    ~CLxEditMarker() override = default;

    virtual CLxEditMarker& Assign(const CLxEditMarker& source);
    virtual void CopyFrom(const CLxEditMarker& source);
    virtual BOOL IsInRange(int first, int last) const;
    virtual int IsInOffsetRange(int, int) const { return 0; }
    virtual void OnLinesDeleted(int, int) {}
    virtual void OnTextDeleted(int, int) {}
    virtual BOOL HasData(void* value) const { return data == value; }
    virtual void SetData(void*) {}
    virtual void ReleaseData() {}
    // The data value is a pointer of the driving window: stored as 32 bits, never taken back from an archive.
    virtual void SerializeData(CArchive& ar);
    void Serialize(CArchive& ar) override;

    int line = -1;
    DWORD markerType = (DWORD)-1;
    DWORD tag = 0;
    void* data = nullptr;
};

class CLxLineColorMarker : public CLxEditMarker {
    DECLARE_SERIAL(CLxLineColorMarker)
public:
    CLxLineColorMarker() { markerType = 4; }

    // The overlap answer on [line, line + lineCount].
    BOOL IsInRange(int first, int last) const override;
    void OnLinesDeleted(int first, int last) override;
    virtual void CopyAll(const CLxEditMarker& source);

    COLORREF textColor = (COLORREF)-1;
    COLORREF backColor = (COLORREF)-1;
    int lineCount = 0;
    BOOL option = FALSE;
};

class CLxHiliteMarker : public CLxEditMarker {
    DECLARE_SERIAL(CLxHiliteMarker)
public:
    CLxHiliteMarker() { markerType = 8; }

    int IsInOffsetRange(int from, int to) const override;
    void OnTextDeleted(int from, int to) override;
    virtual void CopyAll(const CLxEditMarker& source);
    void Serialize(CArchive& ar) override;

    int startOffset = -1;
    int endOffset = -1;
    COLORREF textColor = (COLORREF)-1;
    COLORREF backColor = (COLORREF)-1;
};

// The driving window's part that the nodes touch.
class CLxOutlineOwner {
public:
    virtual ~CLxOutlineOwner() = default;
    BOOL outlineChanged = FALSE;
};

class CLxOutlineBaseNode : public CObject {
    DECLARE_SERIAL(CLxOutlineBaseNode)
public:
    CLxOutlineBaseNode() = default;
    ~CLxOutlineBaseNode() override;

    virtual CLxOutlineBaseNode& Assign(const CLxOutlineBaseNode& source);
    virtual void CopyFrom(const CLxOutlineBaseNode& source);
    virtual void SetData(void*) {}
    virtual CLxOutlineBaseNode* ReleaseData();
    virtual void SerializeData(CArchive& ar);
    virtual void Offset(int delta);
    virtual int IsInRange(int from, int to) const;
    virtual void OnTextDeleted(int from, int to);
    virtual void OnTextInserted(int position, int length);
    virtual void SetState(int value);
    void Serialize(CArchive& ar) override;

    BOOL IsSet() const { return start != -1 || end != -1; }

    int start = -1;
    int end = -1;
    int prefixLength = 0;
    int state = 0;
    CString label = L"...";
    CRect labelRect;
    int typeId = -2;
    int flags = 1;
    void* data = nullptr;
};

class CLxOutlineNode;

struct DIRU_EDIT_OUTLINE_CHANGES {
    DIRU_EDIT_OUTLINE_CHANGES() = default;
    virtual ~DIRU_EDIT_OUTLINE_CHANGES();
    DIRU_EDIT_OUTLINE_CHANGES(const DIRU_EDIT_OUTLINE_CHANGES&) = delete;
    DIRU_EDIT_OUTLINE_CHANGES& operator=(const DIRU_EDIT_OUTLINE_CHANGES&) = delete;

    CObList removedNodes{10};
    CObList addedNodes{10};
    DWORD reserved[2] = {0, 0};
    BOOL deleteRemovedNodes = TRUE;
    BOOL deleteAddedNodes = FALSE;
};

class CLxOutlineNode : public CLxOutlineBaseNode {
    DECLARE_SERIAL(CLxOutlineNode)
public:
    CLxOutlineNode() = default;
    explicit CLxOutlineNode(const CLxOutlineBaseNode& source);
    ~CLxOutlineNode() override;
    CLxOutlineNode(const CLxOutlineNode&) = delete;
    CLxOutlineNode& operator=(const CLxOutlineNode&) = delete;

    void Serialize(CArchive& ar) override;
    void OnTextDeleted(int from, int to) override;
    void OnTextInserted(int position, int length) override;
    void SetState(int value) override;

    virtual CLxOutlineNode* AddNodeCopy(const CLxOutlineBaseNode& source, DIRU_EDIT_OUTLINE_CHANGES& changes);
    virtual void SerializeChildren(CArchive& ar);
    // Places the node (owned from now on) in the tree below this one, reshaping the tree around it.
    virtual CLxOutlineNode* AddNode(CLxOutlineNode* node, DIRU_EDIT_OUTLINE_CHANGES& changes);
    // Takes the child out (listed as removed); unless keepChildren, its children move to its parent.
    virtual CLxOutlineNode* RemoveNode(POSITION position, DIRU_EDIT_OUTLINE_CHANGES& changes, BOOL keepChildren);

    CObList children{10};
    CLxOutlineNode* parent = nullptr;
    CLxOutlineOwner* owner = nullptr;

protected:
    void MarkChanged();
};
