// Edit markers and outline nodes following insertions and deletions before, inside and after their ranges;
// the outline tree reshaped by added nodes; copies and archives.
#include "framework/Pch.h"
#include "uilib/controls/EditMarkers.h"

#include <gtest/gtest.h>

namespace {

struct OverlapCase {
    int from, to;
    int expected;
};

// Makes a detached node on the heap. It must not be a local object, because a change record
// deletes the nodes that AddNode takes out of the tree.
CLxOutlineNode* Node(int start, int end, int prefix = 0)
{
    auto* node = new CLxOutlineNode;
    node->start = start;
    node->end = end;
    node->prefixLength = prefix;
    return node;
}

// Gives null for an index past the last child, since FindIndex then finds no position. The cast
// relies on the list holding outline nodes only.
CLxOutlineNode* Child(const CLxOutlineNode& parent, int index)
{
    POSITION pos = parent.children.FindIndex(index);
    return pos != nullptr ? static_cast<CLxOutlineNode*>(parent.children.GetAt(pos)) : nullptr;
}

} // namespace

TEST(EditMarkers, LineColorMarkerOverlapAndDeletedLines)
{
    CLxLineColorMarker marker;
    marker.line = 10;
    marker.lineCount = 5;
    const OverlapCase overlaps[] = {{0, 9, 0}, {10, 15, 1}, {12, 20, 2}, {16, 30, 0}, {0, 100, 1}, {11, 13, 2}};
    for (const OverlapCase& c : overlaps)
        EXPECT_EQ(c.expected, marker.IsInRange(c.from, c.to)) << c.from << ".." << c.to;
    struct DeleteCase {
        int from, to;
        int line, count;
    };
    // Deleted before (untouched here: the window moves the marker), over its end, over its start, inside it,
    // and the whole marker.
    const DeleteCase deletions[] = {
        {0, 5, 10, 5}, {12, 20, 10, 1}, {5, 12, 5, 2}, {11, 13, 10, 2}, {8, 16, 10, 5},
    };
    for (const DeleteCase& c : deletions) {
        // OnLinesDeleted changes the marker in place, so each row needs a new one.
        CLxLineColorMarker m;
        m.line = 10;
        m.lineCount = 5;
        m.OnLinesDeleted(c.from, c.to);
        EXPECT_EQ(c.line, m.line) << c.from << ".." << c.to;
        EXPECT_EQ(c.count, m.lineCount) << c.from << ".." << c.to;
    }
}

// Offsets count characters, and to is the first one kept. Deleting 25 to 30 inside the marker
// takes five characters, so the end goes from 40 to 35 while the start stays at 20.
TEST(EditMarkers, HiliteMarkerDeletedText)
{
    struct Case {
        int from, to;
        int start, end;
    };
    const Case cases[] = {
        {0, 10, 20, 40},  // before: the window moves it
        {50, 60, 20, 40}, // after
        {30, 50, 20, 50}, // over its end
        {10, 30, 10, 40}, // over its start
        {25, 30, 20, 35}, // inside
        {10, 50, 20, 40}, // all of it: the window removes it
    };
    for (const Case& c : cases) {
        CLxHiliteMarker marker;
        marker.startOffset = 20;
        marker.endOffset = 40;
        marker.OnTextDeleted(c.from, c.to);
        EXPECT_EQ(c.start, marker.startOffset) << c.from << ".." << c.to;
        EXPECT_EQ(c.end, marker.endOffset) << c.from << ".." << c.to;
    }
}

// The node covers 100 to 200 and has a header of 10 characters in front of it, at 90 to 100.
// Deleting 95 to 120 removes 25 characters, five of them from the header: the start falls back to
// 95, the end to 175, and the prefix shrinks to 5.
TEST(EditMarkers, OutlineNodeFollowsInsertionsAndDeletions)
{
    struct Step {
        BOOL insert;
        int at, other; // insertion: position and length; deletion: from and to
        // The state expected after this step, not after the whole case.
        int start, end, prefix;
    };
    struct Case {
        const char* what;
        Step steps[2];
        // The number of steps to run. Rows with one step leave the second zeroed, and it must not
        // be applied.
        int count;
    };
    const Case cases[] = {
        {"deleted before, then inserted inside", {{FALSE, 50, 60, 90, 190, 10}, {TRUE, 95, 5, 90, 195, 10}}, 2},
        {"deleted before, then inserted in the header", {{FALSE, 50, 60, 90, 190, 10}, {TRUE, 85, 5, 95, 195, 15}}, 2},
        {"deleted over the start", {{FALSE, 95, 120, 95, 175, 5}}, 1},
        {"deleted over the header and start", {{FALSE, 80, 120, 80, 160, 0}}, 1},
        {"deleted inside", {{FALSE, 120, 150, 100, 170, 10}}, 1},
        {"deleted over the end", {{FALSE, 150, 250, 100, 149, 10}}, 1},
        {"deleted after", {{FALSE, 210, 250, 100, 200, 10}}, 1},
        {"inserted after", {{TRUE, 201, 7, 100, 200, 10}}, 1},
        {"inserted before the header", {{TRUE, 20, 7, 107, 207, 10}}, 1},
        {"deleted around it", {{FALSE, 50, 250, 100, 200, 10}}, 1},
    };
    for (const Case& c : cases) {
        CLxOutlineBaseNode node;
        node.start = 100;
        node.end = 200;
        node.prefixLength = 10;
        // The steps build on each other. In the second row the deletion moves the header to 80 to
        // 90, so the insertion at 85 falls inside it: the prefix grows to 15 and the start moves
        // from 90 to 95.
        for (int i = 0; i < c.count; ++i) {
            const Step& s = c.steps[i];
            if (s.insert)
                node.OnTextInserted(s.at, s.other);
            else
                node.OnTextDeleted(s.at, s.other);
            EXPECT_EQ(s.start, node.start) << c.what << " step " << i;
            EXPECT_EQ(s.end, node.end) << c.what << " step " << i;
            EXPECT_EQ(s.prefix, node.prefixLength) << c.what << " step " << i;
        }
    }
    // A node that was never given a range has a start of -1, and even an insertion at 0 must not
    // turn that into a real position.
    CLxOutlineBaseNode unset;
    unset.OnTextInserted(0, 10);
    EXPECT_EQ(-1, unset.start);
}

TEST(EditMarkers, ChildrenFollowTheTextWithTheirParent)
{
    CLxOutlineNode root;
    root.start = 0;
    root.end = 1000;
    DIRU_EDIT_OUTLINE_CHANGES changes;
    root.AddNode(Node(100, 200), changes);
    root.AddNode(Node(300, 400), changes);
    // Only the root is told about the edit; it passes the change down. Position 250 lies between
    // the children, so the first stays, the second moves by 10 and the root's end grows.
    root.OnTextInserted(250, 10);
    EXPECT_EQ(100, Child(root, 0)->start);
    EXPECT_EQ(310, Child(root, 1)->start);
    EXPECT_EQ(1010, root.end);
    // The deletion lies inside the first child, which shrinks from 200 to 190, and before the
    // second, which moves back from 310 to 300.
    root.OnTextDeleted(150, 160);
    EXPECT_EQ(190, Child(root, 0)->end);
    EXPECT_EQ(300, Child(root, 1)->start);
}

TEST(EditMarkers, AddedNodeSpanningSiblingsTakesThemIn)
{
    // Declared before the root, so it is destroyed after the node that points to it.
    CLxOutlineOwner window;
    CLxOutlineNode root;
    root.owner = &window;
    DIRU_EDIT_OUTLINE_CHANGES first;
    CLxOutlineNode* a = root.AddNode(Node(10, 20), first);
    CLxOutlineNode* b = root.AddNode(Node(30, 40), first);
    CLxOutlineNode* c = root.AddNode(Node(60, 70), first);
    EXPECT_EQ(3, root.children.GetCount());
    DIRU_EDIT_OUTLINE_CHANGES changes;
    // Cleared so that the check below answers for the outer node alone and not for the three
    // additions before it.
    window.outlineChanged = FALSE;
    // The range 5 to 50 encloses 10 to 20 and 30 to 40 but not 60 to 70, so two siblings move
    // under the new node and the third stays beside it.
    CLxOutlineNode* outer = root.AddNode(Node(5, 50), changes);
    ASSERT_EQ(2, root.children.GetCount());
    EXPECT_EQ(outer, Child(root, 0));
    EXPECT_EQ(c, Child(root, 1));
    ASSERT_EQ(2, outer->children.GetCount());
    EXPECT_EQ(a, Child(*outer, 0));
    EXPECT_EQ(b, Child(*outer, 1));
    EXPECT_EQ(outer, a->parent);
    // The node was made without an owner; AddNode hands on the root's.
    EXPECT_EQ(&window, outer->owner);
    EXPECT_TRUE(window.outlineChanged);
    EXPECT_NE(nullptr, changes.addedNodes.Find(outer));
    // Nodes that only change their parent are not reported as removed.
    EXPECT_TRUE(changes.removedNodes.IsEmpty());
}

TEST(EditMarkers, AddedNodeOverlappingASiblingRemovesItAndLiftsItsChildren)
{
    CLxOutlineNode root;
    DIRU_EDIT_OUTLINE_CHANGES setup;
    CLxOutlineNode* block = root.AddNode(Node(10, 100), setup);
    // Added through the root, yet it lands under the block, because 20 to 30 lies within 10 to
    // 100.
    CLxOutlineNode* inner = root.AddNode(Node(20, 30), setup);
    ASSERT_EQ(block, inner->parent);
    {
        // The record has its own scope, so its destructor runs before the last check of the tree.
        DIRU_EDIT_OUTLINE_CHANGES changes;
        CLxOutlineNode* overlapping = root.AddNode(Node(50, 150), changes);
        // The partly overlapped block is gone (listed as removed); its child is back at the top.
        EXPECT_NE(nullptr, changes.removedNodes.Find(block));
        ASSERT_EQ(2, root.children.GetCount());
        EXPECT_EQ(inner, Child(root, 0));
        EXPECT_EQ(overlapping, Child(root, 1));
        EXPECT_EQ(&root, inner->parent);
    } // the record deletes the removed block, keeps the added nodes
    EXPECT_EQ(2, root.children.GetCount());
}

TEST(EditMarkers, StateChangesOnlyWhereAllowed)
{
    CLxOutlineOwner window;
    CLxOutlineNode node;
    node.owner = &window;
    node.SetState(1);
    EXPECT_EQ(1, node.state);
    EXPECT_TRUE(window.outlineChanged);
    window.outlineChanged = FALSE;
    // A new node lets its state change; without flags SetState must leave the state alone and not
    // notify the owner.
    node.flags = 0;
    node.SetState(0);
    EXPECT_EQ(1, node.state);
    EXPECT_FALSE(window.outlineChanged);
}

TEST(EditMarkers, ArchivesKeepRangesAndTreesButNoPointers)
{
    CMemFile file;
    // Gives the marker a non-null data pointer, so that finding null after loading shows the
    // pointer was not archived.
    int dummy = 0;
    {
        CLxHiliteMarker marker;
        marker.line = 3;
        marker.tag = 77;
        marker.startOffset = 20;
        marker.endOffset = 40;
        marker.data = &dummy;
        CLxOutlineNode root;
        root.start = 0;
        root.end = 500;
        root.label = L"{...}";
        DIRU_EDIT_OUTLINE_CHANGES changes;
        root.AddNode(Node(10, 20, 4), changes);
        CArchive ar(&file, CArchive::store);
        marker.Serialize(ar);
        root.Serialize(ar);
        // Closing flushes the archive's buffer into the file, which must happen before the file is
        // rewound and read.
        ar.Close();
    }
    file.SeekToBegin();
    CArchive ar(&file, CArchive::load);
    CLxHiliteMarker marker;
    // Objects must be read in the order they were stored, the marker first and then the tree.
    marker.Serialize(ar);
    CLxOutlineNode root;
    root.Serialize(ar);
    ar.Close();
    EXPECT_EQ(3, marker.line);
    EXPECT_EQ(77u, marker.tag);
    // The test never sets this type; it belongs to the marker class itself.
    EXPECT_EQ(8u, marker.markerType);
    EXPECT_EQ(20, marker.startOffset);
    EXPECT_EQ(40, marker.endOffset);
    EXPECT_EQ(nullptr, marker.data);
    EXPECT_STREQ(L"{...}", root.label);
    ASSERT_EQ(1, root.children.GetCount());
    EXPECT_EQ(4, Child(root, 0)->prefixLength);
    // The parent link is rebuilt on loading and points to the new root, not to the stored one.
    EXPECT_EQ(&root, Child(root, 0)->parent);
}
