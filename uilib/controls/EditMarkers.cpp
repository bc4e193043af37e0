// Edit markers and outline nodes: copies, archives, and their ranges kept in step with edits of the text.
#include "framework/Pch.h"
#include "uilib/controls/EditMarkers.h"

#include <algorithm>

// Holds the records tied to a text: markers on lines or offsets, and a tree of outline nodes.
// LxRangeOverlap classifies how two ranges meet, and its results 0, 1 and 2 steer both the
// reactions to deletions and the building of the tree. AddNode and RemoveNode nest nodes by
// containment, call each other when ranges cross, and record what came and went in a
// DIRU_EDIT_OUTLINE_CHANGES. That record can delete the nodes it lists, so ownership depends on
// its lists as well as on the tree. Each Serialize must read its fields in the order it writes
// them.
IMPLEMENT_SERIAL(CLxEditMarker, CObject, 1)
IMPLEMENT_SERIAL(CLxLineColorMarker, CLxEditMarker, 1)
IMPLEMENT_SERIAL(CLxHiliteMarker, CLxEditMarker, 1)
IMPLEMENT_SERIAL(CLxOutlineBaseNode, CObject, 1)
IMPLEMENT_SERIAL(CLxOutlineNode, CLxOutlineBaseNode, 1)

const UINT LXM_ON_EDITCHANGE = ::RegisterWindowMessageW(L"LXM_ON_EDITCHANGE");

namespace {

// A pointer of the driving window goes out as 32 bits; what comes back is read and dropped, since an address
// from an archive points at nothing of this run.
void SerializePointerValue(CArchive& ar, void*& value)
{
    if (ar.IsStoring()) {
        ar << static_cast<DWORD>(reinterpret_cast<UINT_PTR>(value));
    } else {
        DWORD stored = 0;
        ar >> stored;
        value = nullptr;
    }
}

} // namespace

// Compares first..last with from..to, ends included: 0 when apart, 1 when first..last lies wholly
// inside, 2 for any other overlap. The argument order matters: (3, 5, 1, 9) gives 1, but (1, 9, 3,
// 5) gives 2.
int LxRangeOverlap(int first, int last, int from, int to)
{
    if (first > to || last < from)
        return 0;
    if (from <= first && first <= to && last <= to)
        return 1;
    return 2;
}

CLxEditMarker& CLxEditMarker::Assign(const CLxEditMarker& source)
{
    CopyFrom(source);
    return *this;
}

void CLxEditMarker::CopyFrom(const CLxEditMarker& source)
{
    line = source.line;
    markerType = source.markerType;
    tag = source.tag;
    SetData(source.data);
}

BOOL CLxEditMarker::IsInRange(int first, int last) const
{
    return line >= first && line <= last;
}

void CLxEditMarker::SerializeData(CArchive& ar)
{
    SerializePointerValue(ar, data);
}

void CLxEditMarker::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        ar << static_cast<DWORD>(line) << markerType << tag;
    } else {
        DWORD stored = 0;
        ar >> stored >> markerType >> tag;
        line = static_cast<int>(stored);
    }
    SerializeData(ar);
}

BOOL CLxLineColorMarker::IsInRange(int first, int last) const
{
    return LxRangeOverlap(line, line + lineCount, first, last);
}

void CLxLineColorMarker::OnLinesDeleted(int first, int last)
{
    const int s = line;
    const int e = line + lineCount;
    // A marker wholly inside the deletion, or clear of it, is left unchanged; this method neither
    // removes markers nor shifts those further down.
    if (LxRangeOverlap(s, e, first, last) != 2)
        return;
    if (s < first && e <= last) {
        // For a marker on 10 to 15, deleting 13 to 20 takes 15 - 13 + 1 = 3 lines and leaves 10 to
        // 12.
        lineCount -= e - first + 1;
    } else if (s >= first && e > last) {
        lineCount -= last - s + 1;
        line = first;
    } else if (s < first && e > last) {
        lineCount -= last - first + 1;
    }
}

void CLxLineColorMarker::CopyAll(const CLxEditMarker& source)
{
    line = source.line;
    markerType = source.markerType;
    tag = source.tag;
    SetData(source.data);
    // A source of another marker type supplies only the common fields; the colours, count and
    // option here keep their values.
    if (const auto* other = dynamic_cast<const CLxLineColorMarker*>(&source)) {
        textColor = other->textColor;
        backColor = other->backColor;
        lineCount = other->lineCount;
        option = other->option;
    }
}

int CLxHiliteMarker::IsInOffsetRange(int from, int to) const
{
    return LxRangeOverlap(startOffset, endOffset, from, to);
}

void CLxHiliteMarker::OnTextDeleted(int from, int to)
{
    const int s = startOffset;
    const int e = endOffset;
    if (LxRangeOverlap(s, e, from, to) != 2)
        return;
    if (s < from && e <= to)
        endOffset = to;
    else if (s >= from && e > to)
        startOffset = from;
    else if (s < from && e > to)
        endOffset -= to - from;
}

void CLxHiliteMarker::CopyAll(const CLxEditMarker& source)
{
    line = source.line;
    markerType = source.markerType;
    tag = source.tag;
    SetData(source.data);
    if (const auto* other = dynamic_cast<const CLxHiliteMarker*>(&source)) {
        startOffset = other->startOffset;
        endOffset = other->endOffset;
        textColor = other->textColor;
        backColor = other->backColor;
    }
}

void CLxHiliteMarker::Serialize(CArchive& ar)
{
    CLxEditMarker::Serialize(ar);
    if (ar.IsStoring()) {
        ar << static_cast<DWORD>(startOffset) << static_cast<DWORD>(endOffset);
    } else {
        DWORD first = 0, last = 0;
        ar >> first >> last;
        startOffset = static_cast<int>(first);
        endOffset = static_cast<int>(last);
    }
}

// The node does not free what data points at; it only drops the pointer, as ReleaseData does.
CLxOutlineBaseNode::~CLxOutlineBaseNode()
{
    data = nullptr;
}

CLxOutlineBaseNode& CLxOutlineBaseNode::Assign(const CLxOutlineBaseNode& source)
{
    CopyFrom(source);
    return *this;
}

void CLxOutlineBaseNode::CopyFrom(const CLxOutlineBaseNode& source)
{
    start = source.start;
    end = source.end;
    prefixLength = source.prefixLength;
    state = source.state;
    label = source.label;
    // The source's label rectangle is not carried over; a copy starts with an empty one, as a
    // loaded node does.
    labelRect.SetRectEmpty();
    typeId = source.typeId;
    flags = source.flags;
    SetData(source.data);
}

CLxOutlineBaseNode* CLxOutlineBaseNode::ReleaseData()
{
    data = nullptr;
    return this;
}

void CLxOutlineBaseNode::SerializeData(CArchive& ar)
{
    SerializePointerValue(ar, data);
}

void CLxOutlineBaseNode::Offset(int delta)
{
    start += delta;
    end += delta;
}

int CLxOutlineBaseNode::IsInRange(int from, int to) const
{
    return LxRangeOverlap(start, end, from, to);
}

// Removes to - from characters from the node's range. The prefixLength characters just before
// start are tracked too and shrink when the deletion reaches them. A node wholly inside the
// deletion is left as it is.
void CLxOutlineBaseNode::OnTextDeleted(int from, int to)
{
    if (!IsSet() || from > end)
        return;
    if (to < start) {
        const int header = start - prefixLength;
        // With start 20 and a prefix of 5, the prefix begins at 15. Deleting 10 to 17 leaves 20 -
        // 17 = 3 of it and moves start to 13; deleting 16 to 18 leaves 5 - 2 = 3 and moves start
        // to 18.
        if (header <= to)
            prefixLength = from < header ? start - to : std::max(0, prefixLength - (to - from));
        Offset(from - to);
        return;
    }
    if (IsInRange(from, to) == 1)
        return;
    if (start < from && end <= to) {
        // For a node from 20 to 30, deleting 25 to 35 makes 24 the last offset.
        end = from - 1;
    } else if (start >= from && end > to) {
        // Uses the old start, so it must come before the assignment below: start 20, prefix 5 and
        // a deletion of 18 to 25 give 18 - 20 + 5 = 3. The lower bound of 0 covers a deletion that
        // begins before the prefix.
        if (prefixLength > 0)
            prefixLength = std::max(0, from - start + prefixLength);
        start = from;
        end -= to - from;
    } else {
        end -= to - from;
    }
}

void CLxOutlineBaseNode::OnTextInserted(int position, int length)
{
    if (!IsSet() || position > end)
        return;
    if (position > start) {
        end += length;
        return;
    }
    // Text inserted within the prefix joins it: with start 20 and a prefix of 5, 3 characters at
    // 17 give a prefix of 8 and start 23, so the prefix still begins at 15. At 15 itself, the
    // whole node just moves.
    if (start - prefixLength < position)
        prefixLength += length;
    Offset(length);
}

void CLxOutlineBaseNode::SetState(int value)
{
    // A node without this bit ignores the call and keeps its state.
    if (flags & 1)
        state = value;
}

void CLxOutlineBaseNode::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        ar << static_cast<DWORD>(start) << static_cast<DWORD>(end) << static_cast<DWORD>(prefixLength)
           << static_cast<DWORD>(state) << label << static_cast<DWORD>(typeId) << static_cast<DWORD>(flags);
    } else {
        DWORD values[4] = {};
        DWORD type = 0, bits = 0;
        ar >> values[0] >> values[1] >> values[2] >> values[3] >> label >> type >> bits;
        start = static_cast<int>(values[0]);
        end = static_cast<int>(values[1]);
        prefixLength = static_cast<int>(values[2]);
        state = static_cast<int>(values[3]);
        typeId = static_cast<int>(type);
        flags = static_cast<int>(bits);
        labelRect.SetRectEmpty();
    }
    SerializeData(ar);
}

// Deletes the listed nodes where the flags ask for it. A node still held by a living tree must not
// be on such a list, or the tree would keep a dangling pointer.
DIRU_EDIT_OUTLINE_CHANGES::~DIRU_EDIT_OUTLINE_CHANGES()
{
    if (deleteAddedNodes) {
        for (POSITION pos = addedNodes.GetHeadPosition(); pos != nullptr;)
            delete addedNodes.GetNext(pos);
    }
    if (deleteRemovedNodes) {
        for (POSITION pos = removedNodes.GetHeadPosition(); pos != nullptr;)
            delete removedNodes.GetNext(pos);
    }
}

CLxOutlineNode::CLxOutlineNode(const CLxOutlineBaseNode& source)
{
    CopyFrom(source);
}

CLxOutlineNode::~CLxOutlineNode()
{
    // Each child deletes its own children in turn, so the whole subtree goes.
    while (!children.IsEmpty())
        delete children.RemoveHead();
    parent = nullptr;
}

void CLxOutlineNode::MarkChanged()
{
    if (owner != nullptr)
        owner->outlineChanged = TRUE;
}

void CLxOutlineNode::Serialize(CArchive& ar)
{
    CLxOutlineBaseNode::Serialize(ar);
    SerializeChildren(ar);
}

void CLxOutlineNode::SerializeChildren(CArchive& ar)
{
    children.Serialize(ar);
    // Loaded children are this node's too.
    for (POSITION pos = children.GetHeadPosition(); pos != nullptr;) {
        auto* child = static_cast<CLxOutlineNode*>(children.GetNext(pos));
        if (child != nullptr)
            child->parent = this;
    }
}

void CLxOutlineNode::OnTextDeleted(int from, int to)
{
    CLxOutlineBaseNode::OnTextDeleted(from, to);
    // The children get the original offsets even if this node was not affected. Each node works
    // from its own fields alone, so the order of the visits does not matter.
    for (POSITION pos = children.GetHeadPosition(); pos != nullptr;)
        static_cast<CLxOutlineNode*>(children.GetNext(pos))->OnTextDeleted(from, to);
}

void CLxOutlineNode::OnTextInserted(int position, int length)
{
    CLxOutlineBaseNode::OnTextInserted(position, length);
    for (POSITION pos = children.GetHeadPosition(); pos != nullptr;)
        static_cast<CLxOutlineNode*>(children.GetNext(pos))->OnTextInserted(position, length);
}

void CLxOutlineNode::SetState(int value)
{
    CLxOutlineBaseNode::SetState(value);
    if (flags & 1)
        MarkChanged();
}

CLxOutlineNode* CLxOutlineNode::AddNodeCopy(const CLxOutlineBaseNode& source, DIRU_EDIT_OUTLINE_CHANGES& changes)
{
    return AddNode(new CLxOutlineNode(source), changes);
}

// Places node by its range, and returns it even if it ends up deeper in the tree. It may lie
// before a child, enclose it, lie inside it or cross it; a node that lies after all the children
// goes to the tail.
CLxOutlineNode* CLxOutlineNode::AddNode(CLxOutlineNode* node, DIRU_EDIT_OUTLINE_CHANGES& changes)
{
    // Set before the loop, because node->AddNode below passes this owner on to the children that
    // node takes in.
    node->owner = owner;
    BOOL placed = FALSE;
    POSITION pos = children.GetHeadPosition();
    while (pos != nullptr && !placed) {
        const POSITION current = pos;
        auto* child = static_cast<CLxOutlineNode*>(children.GetNext(pos));
        if (node->end < child->start) {
            children.InsertBefore(current, node);
            node->parent = this;
            changes.addedNodes.AddTail(node);
            placed = TRUE;
        } else if (child->IsInRange(node->start, node->end) == 1) {
            // Equal ranges also come here, so the new node becomes the parent. Adding 4 to 15 to
            // children 5 to 8 and 10 to 12 moves both under it, one per pass, and then appends it.
            children.RemoveAt(current);
            child->parent = nullptr;
            // The child now belongs to node. If it stayed listed in a record that deletes its
            // added nodes, it would be deleted both there and by node's destructor.
            if (POSITION listed = changes.addedNodes.Find(child))
                changes.addedNodes.RemoveAt(listed);
            DIRU_EDIT_OUTLINE_CHANGES moved;
            node->AddNode(child, moved);
            changes.removedNodes.AddTail(&moved.removedNodes);
            // The temporary deletes the nodes it still lists when it goes: the removed ones now
            // belong to `changes` and the child to the node, so both lists are emptied first.
            moved.removedNodes.RemoveAll();
            moved.addedNodes.RemoveAll();
        } else if (node->IsInRange(child->start, child->end) == 1) {
            child->AddNode(node, changes);
            placed = TRUE;
        } else if (node->IsInRange(child->start, child->end) == 2) {
            // The new node wins over a child it crosses: adding 15 to 30 removes 10 to 20, whose
            // own child 11 to 13 moves up to this level. That can change the list, so the scan
            // restarts at the head.
            RemoveNode(current, changes, FALSE);
            pos = children.GetHeadPosition();
        }
    }
    if (!placed) {
        children.AddTail(node);
        node->parent = this;
        changes.addedNodes.AddTail(node);
    }
    MarkChanged();
    return node;
}

// Takes a direct child out and lists it as removed. With keepChildren its subtree leaves with it;
// otherwise its children are added again one level up and so appear among the added nodes.
CLxOutlineNode* CLxOutlineNode::RemoveNode(POSITION position, DIRU_EDIT_OUTLINE_CHANGES& changes, BOOL keepChildren)
{
    if (position == nullptr)
        return nullptr;
    auto* node = static_cast<CLxOutlineNode*>(children.GetAt(position));
    // Must come before the children are added again, or AddNode would find this node enclosing
    // them and put them back, and the loop below would not end.
    children.RemoveAt(position);
    changes.removedNodes.AddTail(node);
    if (!keepChildren) {
        CLxOutlineNode* target = node->parent != nullptr ? node->parent : this;
        while (!node->children.IsEmpty()) {
            auto* child = static_cast<CLxOutlineNode*>(node->children.RemoveHead());
            child->parent = nullptr;
            target->AddNode(child, changes);
        }
    }
    // Cleared only now, because the target above is taken from it.
    node->parent = nullptr;
    MarkChanged();
    return node;
}
