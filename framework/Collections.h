// CArray, CList and CMap with POSITION iteration, their concrete kinds and the typed pointer wrappers.
#pragma once
#include <new>
#include <utility>
#include "framework/Object.h"
#include "framework/String.h"
#include "framework/Exceptions.h"
#include "framework/Archive.h"

// Provides growable arrays, doubly linked lists and chained hash maps as templates over CObject,
// then fixes them into named concrete classes and thin typed wrappers that only cast. Lists and
// maps hand out a POSITION, which is a node address in disguise and lives only as long as that
// node. Elements reach an archive through SerializeElements and map keys are hashed through
// HashKey, both picked by overload. Misuse such as reading past an array's end or taking the head
// of an empty list throws through AfxThrowInvalidArgException. Pointer elements are not owned:
// removing them or destroying the collection leaves the objects they point to alive.
struct __POSITION {};
typedef __POSITION* POSITION;
// Marks a map walk that has not fetched its first pair yet. It differs from null, which means the
// end, and cannot equal a node address because nodes are aligned.
#define BEFORE_START_POSITION ((POSITION)-1L)

// ---- element helpers (overloads before the templates, so their calls find them)

UINT HashKey(const wchar_t* key);
// Without the character overloads the template below would hash the address of the text, and equal
// strings in different buffers would land in different buckets.
UINT HashKey(const char* key);
UINT HashKey(const CString& key);
UINT HashKey(const CStringA& key);
UINT HashKey(double key);
UINT HashKey(LONGLONG key);
UINT HashKey(ULONGLONG key);

// Takes keys that convert to DWORD_PTR, such as pointers and integers. The low four bits are
// dropped because aligned addresses tend to agree in them. 0x1230 gives 0x123, which is 291 and
// falls into bucket 291 % 17 = 2 of a map with the default size; the keys 0x1230 to 0x123F all
// hash alike.
template <class ARG_KEY>
inline UINT HashKey(ARG_KEY key)
{
    return UINT(DWORD_PTR(key) >> 4);
}

// Archive form of elements: CString in the string form, CObject* as object records, anything else as raw bytes.
void SerializeElements(CArchive& ar, CString* pElements, INT_PTR nCount);
// Matches an exact CObject** only. An array declared with a derived pointer type falls through to
// the template below, which stores the pointer bytes themselves.
void SerializeElements(CArchive& ar, CObject** pElements, INT_PTR nCount);

// Fits only types whose whole state lies in their own bytes; a type that points to further data
// needs its own overload. The in-memory layout, padding included, becomes the archive format, so
// changing TYPE changes what loading expects.
template <class TYPE>
void SerializeElements(CArchive& ar, TYPE* pElements, INT_PTR nCount)
{
    for (INT_PTR i = 0; i < nCount; ++i) {
        if (ar.IsStoring())
            ar.Write(&pElements[i], sizeof(TYPE));
        else
            ar.EnsureRead(&pElements[i], sizeof(TYPE));
    }
}

// ---- CArray

template <class TYPE, class ARG_TYPE = const TYPE&>
class CArray : public CObject {
public:
    CArray() = default;
    ~CArray() override { RemoveAll(); }

    INT_PTR GetSize() const { return m_nSize; }
    INT_PTR GetCount() const { return m_nSize; }
    BOOL IsEmpty() const { return m_nSize == 0; }
    // Gives -1 for an empty array, so a loop that runs up to and including it does nothing.
    INT_PTR GetUpperBound() const { return m_nSize - 1; }
    // Resizes to nNewSize elements (new ones default-constructed); nGrowBy -1 keeps the growth step.
    void SetSize(INT_PTR nNewSize, INT_PTR nGrowBy = -1);
    void FreeExtra() {}
    // The elements must be destroyed first, because Reallocate(0) frees the buffer without running
    // destructors. The growth step survives for later use.
    void RemoveAll() { SetSize(0, -1); Reallocate(0); }

    const TYPE& GetAt(INT_PTR nIndex) const { CheckIndex(nIndex); return m_pData[nIndex]; }
    // The reference points into the buffer and dangles once the array reallocates or drops that
    // element.
    TYPE& GetAt(INT_PTR nIndex) { CheckIndex(nIndex); return m_pData[nIndex]; }
    void SetAt(INT_PTR nIndex, ARG_TYPE newElement) { CheckIndex(nIndex); m_pData[nIndex] = newElement; }
    const TYPE& ElementAt(INT_PTR nIndex) const { return GetAt(nIndex); }
    TYPE& ElementAt(INT_PTR nIndex) { return GetAt(nIndex); }
    // Null while no buffer is allocated, as in a new array or after RemoveAll.
    const TYPE* GetData() const { return m_pData; }
    TYPE* GetData() { return m_pData; }
    const TYPE& operator[](INT_PTR nIndex) const { return GetAt(nIndex); }
    TYPE& operator[](INT_PTR nIndex) { return GetAt(nIndex); }

    // Grows the array as needed to set element nIndex.
    void SetAtGrow(INT_PTR nIndex, ARG_TYPE newElement);
    INT_PTR Add(ARG_TYPE newElement);
    INT_PTR Append(const CArray& src);
    void Copy(const CArray& src);
    void InsertAt(INT_PTR nIndex, ARG_TYPE newElement, INT_PTR nCount = 1);
    void InsertAt(INT_PTR nStartIndex, const CArray* pNewArray);
    void RemoveAt(INT_PTR nIndex, INT_PTR nCount = 1);

    void Serialize(CArchive& ar) override;

protected:
    // Both bounds are tested, so an empty array rejects every index, including 0.
    void CheckIndex(INT_PTR nIndex) const
    {
        if (nIndex < 0 || nIndex >= m_nSize)
            AfxThrowInvalidArgException();
    }
    void Reallocate(INT_PTR nCapacity);

    // Raw storage with room for m_nMaxSize elements, of which only the first m_nSize are
    // constructed objects.
    TYPE* m_pData = nullptr;
    INT_PTR m_nSize = 0;
    INT_PTR m_nMaxSize = 0;
    // 0 selects the step that SetSize computes; a positive value fixes the step.
    INT_PTR m_nGrowBy = 0;
};

// Moves the live elements into a new block and frees the old one. nCapacity must be at least
// m_nSize, or 0 once no elements are left, because the loop fills m_nSize slots without checking.
// The count is left to the caller.
template <class TYPE, class ARG_TYPE>
void CArray<TYPE, ARG_TYPE>::Reallocate(INT_PTR nCapacity)
{
    TYPE* data = nullptr;
    if (nCapacity > 0) {
        // Untyped memory, so spare slots hold no objects and TYPE needs constructing only when an
        // element comes into use.
        data = static_cast<TYPE*>(::operator new(size_t(nCapacity) * sizeof(TYPE)));
        for (INT_PTR i = 0; i < m_nSize; ++i) {
            ::new (static_cast<void*>(data + i)) TYPE(std::move(m_pData[i]));
            // A moved-from element is still an object and has to be destroyed before its memory is
            // released.
            m_pData[i].~TYPE();
        }
    }
    ::operator delete(m_pData);
    m_pData = data;
    m_nMaxSize = nCapacity;
}

// The one place that changes m_nSize. Room is made first, then either new slots are constructed or
// surplus ones destroyed; at most one of the two loops runs. Shrinking keeps the buffer, so
// growing again up to the old capacity allocates nothing.
template <class TYPE, class ARG_TYPE>
void CArray<TYPE, ARG_TYPE>::SetSize(INT_PTR nNewSize, INT_PTR nGrowBy)
{
    if (nNewSize < 0)
        AfxThrowInvalidArgException();
    if (nGrowBy >= 0)
        m_nGrowBy = nGrowBy;
    if (nNewSize > m_nMaxSize) {
        INT_PTR grow = m_nGrowBy;
        // The automatic step is an eighth of the count, held between 4 and 1024: 10 elements step
        // by 4, 100 by 12 and 10000 by 1024.
        if (grow == 0)
            grow = m_nSize / 8 < 4 ? 4 : (m_nSize / 8 > 1024 ? 1024 : m_nSize / 8);
        INT_PTR capacity = m_nMaxSize + grow;
        // The step is a minimum. With 100 elements in 100 slots, asking for 101 reserves 112,
        // while asking for 500 reserves exactly 500.
        Reallocate(nNewSize > capacity ? nNewSize : capacity);
    }
    // TYPE() value-initializes, so new numbers and pointers start at zero instead of holding
    // leftover bytes.
    for (INT_PTR i = m_nSize; i < nNewSize; ++i)
        ::new (static_cast<void*>(m_pData + i)) TYPE();
    for (INT_PTR i = nNewSize; i < m_nSize; ++i)
        m_pData[i].~TYPE();
    m_nSize = nNewSize;
}

template <class TYPE, class ARG_TYPE>
void CArray<TYPE, ARG_TYPE>::SetAtGrow(INT_PTR nIndex, ARG_TYPE newElement)
{
    if (nIndex < 0)
        AfxThrowInvalidArgException();
    // Writing past the end fills the gap with default elements: index 5 in an array of 2 makes the
    // size 6, and elements 2 to 4 stay at their defaults.
    if (nIndex >= m_nSize) {
        TYPE copy(newElement); // newElement may live in this array
        SetSize(nIndex + 1, -1);
        m_pData[nIndex] = std::move(copy);
        return;
    }
    m_pData[nIndex] = newElement;
}

template <class TYPE, class ARG_TYPE>
INT_PTR CArray<TYPE, ARG_TYPE>::Add(ARG_TYPE newElement)
{
    // The old count is the index of the added element; passing it to SetAtGrow grows the array by
    // exactly one.
    INT_PTR nIndex = m_nSize;
    SetAtGrow(nIndex, newElement);
    return nIndex;
}

template <class TYPE, class ARG_TYPE>
INT_PTR CArray<TYPE, ARG_TYPE>::Append(const CArray& src)
{
    INT_PTR nOldSize = m_nSize;
    // When both are the same array, SetSize would raise src.m_nSize as well and the loop below
    // would run over the new slots, so a separate copy is appended.
    if (this == &src) {
        CArray copy;
        copy.Copy(src);
        return Append(copy);
    }
    SetSize(m_nSize + src.m_nSize, -1);
    for (INT_PTR i = 0; i < src.m_nSize; ++i)
        m_pData[nOldSize + i] = src.m_pData[i];
    return nOldSize;
}

template <class TYPE, class ARG_TYPE>
void CArray<TYPE, ARG_TYPE>::Copy(const CArray& src)
{
    if (this == &src)
        return;
    // Existing elements are assigned over rather than rebuilt. The growth step of src is not taken
    // along.
    SetSize(src.m_nSize, -1);
    for (INT_PTR i = 0; i < src.m_nSize; ++i)
        m_pData[i] = src.m_pData[i];
}

template <class TYPE, class ARG_TYPE>
void CArray<TYPE, ARG_TYPE>::InsertAt(INT_PTR nIndex, ARG_TYPE newElement, INT_PTR nCount)
{
    if (nIndex < 0 || nCount <= 0)
        AfxThrowInvalidArgException();
    // Copied before the resize and the shift, since either could move or overwrite an element that
    // newElement refers to.
    TYPE copy(newElement);
    INT_PTR nOldSize = m_nSize;
    // At or past the end nothing has to shift; slots between the old end and nIndex keep their
    // default values.
    if (nIndex >= m_nSize) {
        SetSize(nIndex + nCount, -1);
    } else {
        SetSize(m_nSize + nCount, -1);
        // Runs from the back so that no element is overwritten before it has moved. Inserting 2
        // elements at index 1 of [a, b, c] moves c to 4 and b to 3, which frees slots 1 and 2 for
        // the new value.
        for (INT_PTR i = nOldSize - 1; i >= nIndex; --i)
            m_pData[i + nCount] = std::move(m_pData[i]);
    }
    for (INT_PTR i = 0; i < nCount; ++i)
        m_pData[nIndex + i] = copy;
}

template <class TYPE, class ARG_TYPE>
void CArray<TYPE, ARG_TYPE>::InsertAt(INT_PTR nStartIndex, const CArray* pNewArray)
{
    if (!pNewArray || nStartIndex < 0)
        AfxThrowInvalidArgException();
    if (pNewArray->GetSize() == 0)
        return;
    // Working from a copy lets an array be inserted into itself.
    CArray copy;
    copy.Copy(*pNewArray);
    // Opens the whole gap with one shift by inserting the first element as many times as there are
    // elements. The loop then overwrites the repeats, starting at 1 because the first slot is
    // already right.
    InsertAt(nStartIndex, copy.GetAt(0), copy.GetSize());
    for (INT_PTR i = 1; i < copy.GetSize(); ++i)
        m_pData[nStartIndex + i] = copy.GetAt(i);
}

template <class TYPE, class ARG_TYPE>
void CArray<TYPE, ARG_TYPE>::RemoveAt(INT_PTR nIndex, INT_PTR nCount)
{
    if (nIndex < 0 || nCount < 0 || nIndex + nCount > m_nSize)
        AfxThrowInvalidArgException();
    // Slides the tail down over the removed range. Removing 2 at index 1 of [a, b, c, d, e] moves
    // d to 1 and e to 2; SetSize then destroys the two slots left at the end.
    for (INT_PTR i = nIndex; i + nCount < m_nSize; ++i)
        m_pData[i] = std::move(m_pData[i + nCount]);
    SetSize(m_nSize - nCount, -1);
}

template <class TYPE, class ARG_TYPE>
void CArray<TYPE, ARG_TYPE>::Serialize(CArchive& ar)
{
    CObject::Serialize(ar);
    if (ar.IsStoring())
        ar.WriteCount(DWORD_PTR(m_nSize));
    else
        SetSize(INT_PTR(ar.ReadCount()), -1);
    // Serves both directions. When loading, the count has been read and SetSize has built that
    // many elements, so there are real objects for the archive to overwrite.
    SerializeElements(ar, m_pData, m_nSize);
}

// ---- CList

template <class TYPE, class ARG_TYPE = const TYPE&>
class CList : public CObject {
protected:
    // A null pPrev marks the head and a null pNext the tail. The insert methods fill this struct
    // by brace initialization, so the member order must stay as it is.
    struct CNode {
        CNode* pNext;
        CNode* pPrev;
        TYPE data;
    };

public:
    explicit CList(INT_PTR nBlockSize = 10) {}
    ~CList() override { RemoveAll(); }

    INT_PTR GetCount() const { return m_nCount; }
    INT_PTR GetSize() const { return m_nCount; }
    BOOL IsEmpty() const { return m_nCount == 0; }

    // CheckNode turns a call on an empty list into an exception instead of a null dereference.
    TYPE& GetHead() { return CheckNode(m_pNodeHead)->data; }
    const TYPE& GetHead() const { return CheckNode(m_pNodeHead)->data; }
    TYPE& GetTail() { return CheckNode(m_pNodeTail)->data; }
    const TYPE& GetTail() const { return CheckNode(m_pNodeTail)->data; }

    TYPE RemoveHead();
    TYPE RemoveTail();
    // An empty list needs no special case: its head position is null, which InsertBefore accepts.
    POSITION AddHead(ARG_TYPE newElement) { return InsertBefore(GetHeadPosition(), newElement); }
    POSITION AddTail(ARG_TYPE newElement) { return InsertAfter(GetTailPosition(), newElement); }
    void AddHead(CList* pNewList);
    void AddTail(CList* pNewList);
    void RemoveAll();

    POSITION GetHeadPosition() const { return Pos(m_pNodeHead); }
    POSITION GetTailPosition() const { return Pos(m_pNodeTail); }
    // The element at rPosition; rPosition moves to the next (nullptr after the tail).
    TYPE& GetNext(POSITION& rPosition) { CNode* p = Node(rPosition); rPosition = Pos(p->pNext); return p->data; }
    const TYPE& GetNext(POSITION& rPosition) const
    {
        CNode* p = Node(rPosition); rPosition = Pos(p->pNext); return p->data;
    }
    // Steps before it returns, as GetNext does, so a caller that saved the earlier position can
    // remove the returned element and carry on walking.
    TYPE& GetPrev(POSITION& rPosition) { CNode* p = Node(rPosition); rPosition = Pos(p->pPrev); return p->data; }
    const TYPE& GetPrev(POSITION& rPosition) const
    {
        CNode* p = Node(rPosition); rPosition = Pos(p->pPrev); return p->data;
    }
    TYPE& GetAt(POSITION position) { return Node(position)->data; }
    const TYPE& GetAt(POSITION position) const { return Node(position)->data; }
    void SetAt(POSITION pos, ARG_TYPE newElement) { Node(pos)->data = newElement; }
    // Ends the life of this position only; positions of other elements stay valid because nodes
    // never move.
    void RemoveAt(POSITION position);

    // Inserting before a null position adds at the head; after a null position, at the tail.
    POSITION InsertBefore(POSITION position, ARG_TYPE newElement);
    POSITION InsertAfter(POSITION position, ARG_TYPE newElement);

    // The first element equal to searchValue after startAfter (nullptr: from the head).
    POSITION Find(ARG_TYPE searchValue, POSITION startAfter = nullptr) const;
    POSITION FindIndex(INT_PTR nIndex) const;

    void Serialize(CArchive& ar) override;

protected:
    static POSITION Pos(CNode* p) { return reinterpret_cast<POSITION>(p); }
    // Only null is detected. The caller has to pass a position from this list whose node still
    // exists.
    static CNode* Node(POSITION pos)
    {
        if (!pos)
            AfxThrowInvalidArgException();
        return reinterpret_cast<CNode*>(pos);
    }
    static CNode* CheckNode(CNode* p)
    {
        if (!p)
            AfxThrowInvalidArgException();
        return p;
    }

    // Head and tail are both null exactly when the list is empty.
    CNode* m_pNodeHead = nullptr;
    CNode* m_pNodeTail = nullptr;
    // Has to change with every link and unlink, since FindIndex relies on it to stay within the
    // chain.
    INT_PTR m_nCount = 0;
};

// Where the new node has no neighbour on one side, it becomes the head or tail on that side. In an
// empty list both cases apply and the node becomes head and tail at once.
template <class TYPE, class ARG_TYPE>
POSITION CList<TYPE, ARG_TYPE>::InsertBefore(POSITION position, ARG_TYPE newElement)
{
    CNode* next = position ? Node(position) : m_pNodeHead;
    // The node is complete before the list is touched, so an exception while copying the element
    // leaves the list as it was.
    CNode* node = new CNode{next, next ? next->pPrev : nullptr, TYPE(newElement)};
    if (node->pPrev)
        node->pPrev->pNext = node;
    else
        m_pNodeHead = node;
    if (next)
        next->pPrev = node;
    else
        m_pNodeTail = node;
    ++m_nCount;
    return Pos(node);
}

template <class TYPE, class ARG_TYPE>
POSITION CList<TYPE, ARG_TYPE>::InsertAfter(POSITION position, ARG_TYPE newElement)
{
    // Mirrors InsertBefore: null stands for the tail, and the new node takes over the link that
    // prev had to its successor.
    CNode* prev = position ? Node(position) : m_pNodeTail;
    CNode* node = new CNode{prev ? prev->pNext : nullptr, prev, TYPE(newElement)};
    if (node->pNext)
        node->pNext->pPrev = node;
    else
        m_pNodeTail = node;
    if (prev)
        prev->pNext = node;
    else
        m_pNodeHead = node;
    ++m_nCount;
    return Pos(node);
}

template <class TYPE, class ARG_TYPE>
void CList<TYPE, ARG_TYPE>::AddHead(CList* pNewList)
{
    // Walks backwards because each insertion goes in front of the last. Adding [3, 4] to [1, 2]
    // puts in 4, then 3, and gives [3, 4, 1, 2]. The elements are copied and pNewList keeps its
    // own.
    for (POSITION pos = pNewList->GetTailPosition(); pos;)
        AddHead(pNewList->GetPrev(pos));
}

template <class TYPE, class ARG_TYPE>
void CList<TYPE, ARG_TYPE>::AddTail(CList* pNewList)
{
    // Walks forwards, since each element goes behind the one before: [1, 2] plus [3, 4] gives [1,
    // 2, 3, 4].
    for (POSITION pos = pNewList->GetHeadPosition(); pos;)
        AddTail(pNewList->GetNext(pos));
}

template <class TYPE, class ARG_TYPE>
void CList<TYPE, ARG_TYPE>::RemoveAt(POSITION position)
{
    CNode* node = Node(position);
    // Each neighbour is joined to the one beyond the node; at an end of the list the head or tail
    // pointer takes the place of the missing neighbour.
    if (node->pPrev)
        node->pPrev->pNext = node->pNext;
    else
        m_pNodeHead = node->pNext;
    if (node->pNext)
        node->pNext->pPrev = node->pPrev;
    else
        m_pNodeTail = node->pPrev;
    delete node;
    --m_nCount;
}

template <class TYPE, class ARG_TYPE>
TYPE CList<TYPE, ARG_TYPE>::RemoveHead()
{
    // The value is moved out before RemoveAt deletes the node that holds it. On an empty list
    // CheckNode throws before anything has changed.
    TYPE value(std::move(CheckNode(m_pNodeHead)->data));
    RemoveAt(Pos(m_pNodeHead));
    return value;
}

template <class TYPE, class ARG_TYPE>
TYPE CList<TYPE, ARG_TYPE>::RemoveTail()
{
    TYPE value(std::move(CheckNode(m_pNodeTail)->data));
    RemoveAt(Pos(m_pNodeTail));
    return value;
}

template <class TYPE, class ARG_TYPE>
void CList<TYPE, ARG_TYPE>::RemoveAll()
{
    for (CNode* p = m_pNodeHead; p;) {
        // Read before the delete, because the link goes away with the node.
        CNode* next = p->pNext;
        delete p;
        p = next;
    }
    m_pNodeHead = m_pNodeTail = nullptr;
    m_nCount = 0;
}

template <class TYPE, class ARG_TYPE>
POSITION CList<TYPE, ARG_TYPE>::Find(ARG_TYPE searchValue, POSITION startAfter) const
{
    // Passing the last result back as startAfter steps through equal elements one by one.
    CNode* p = startAfter ? Node(startAfter)->pNext : m_pNodeHead;
    for (; p; p = p->pNext) {
        // Uses the element's own ==, so lists of pointers compare addresses and not the objects
        // behind them.
        if (p->data == searchValue)
            return Pos(p);
    }
    return nullptr;
}

template <class TYPE, class ARG_TYPE>
POSITION CList<TYPE, ARG_TYPE>::FindIndex(INT_PTR nIndex) const
{
    if (nIndex < 0 || nIndex >= m_nCount)
        return nullptr;
    // Walks from the head, so the cost grows with nIndex; visiting a whole list is far cheaper
    // with GetNext.
    CNode* p = m_pNodeHead;
    while (nIndex-- > 0)
        p = p->pNext;
    return Pos(p);
}

template <class TYPE, class ARG_TYPE>
void CList<TYPE, ARG_TYPE>::Serialize(CArchive& ar)
{
    CObject::Serialize(ar);
    if (ar.IsStoring()) {
        ar.WriteCount(DWORD_PTR(m_nCount));
        // Written from head to tail, so that loading with AddTail restores the same order.
        for (CNode* p = m_pNodeHead; p; p = p->pNext)
            SerializeElements(ar, &p->data, 1);
        return;
    }
    // Loaded elements are added behind those already present, unlike CArray, which resizes to the
    // stored count. Call RemoveAll first to end up with just the archive's contents.
    for (DWORD_PTR n = ar.ReadCount(); n > 0; --n) {
        TYPE value{};
        SerializeElements(ar, &value, 1);
        AddTail(value);
    }
}

// ---- CMap

template <class KEY, class ARG_KEY, class VALUE, class ARG_VALUE>
class CMap : public CObject {
public:
    // CTypedPtrMap uses these names to declare its parameters and temporaries in the base map's
    // types.
    typedef KEY BASE_KEY;
    typedef ARG_KEY BASE_ARG_KEY;
    typedef VALUE BASE_VALUE;
    typedef ARG_VALUE BASE_ARG_VALUE;

    struct CPair {
        // Const because the key's hash chose the node's bucket; a changed key could no longer be
        // found there.
        const KEY key;
        VALUE value;
    };

protected:
    struct CAssoc : CPair {
        CAssoc* pNext;
        // The full hash is kept so that NextAssoc can work out the node's bucket without hashing
        // the key again.
        UINT nHashValue;
        CAssoc(ARG_KEY k, UINT hash) : CPair{KEY(k), VALUE()}, pNext(nullptr), nHashValue(hash) {}
    };

public:
    explicit CMap(INT_PTR nBlockSize = 10) {}
    ~CMap() override { RemoveAll(); }

    INT_PTR GetCount() const { return m_nCount; }
    INT_PTR GetSize() const { return m_nCount; }
    BOOL IsEmpty() const { return m_nCount == 0; }

    BOOL Lookup(ARG_KEY key, VALUE& rValue) const;
    const CPair* PLookup(ARG_KEY key) const { return GetAssocAt(key); }
    CPair* PLookup(ARG_KEY key) { return GetAssocAt(key); }
    // The value for key, added default-constructed when absent.
    VALUE& operator[](ARG_KEY key);
    // Covers adding and replacing alike, since operator[] creates a missing entry before the
    // assignment.
    void SetAt(ARG_KEY key, ARG_VALUE newValue) { (*this)[key] = newValue; }
    BOOL RemoveKey(ARG_KEY key);
    void RemoveAll();

    // Iteration in hash-table order: bucket by bucket.
    POSITION GetStartPosition() const { return m_nCount == 0 ? nullptr : BEFORE_START_POSITION; }
    void GetNextAssoc(POSITION& rNextPosition, KEY& rKey, VALUE& rValue) const;
    const CPair* PGetFirstAssoc() const { return NextAssoc(nullptr); }
    CPair* PGetFirstAssoc() { return NextAssoc(nullptr); }
    // The downcast holds because the pairs this map hands out are the base part of a CAssoc. A
    // pair built by the caller must not be passed in.
    const CPair* PGetNextAssoc(const CPair* pAssoc) const { return NextAssoc(static_cast<const CAssoc*>(pAssoc)); }
    CPair* PGetNextAssoc(const CPair* pAssoc) { return NextAssoc(static_cast<const CAssoc*>(pAssoc)); }

    UINT GetHashTableSize() const { return m_nHashTableSize; }
    // Sets the bucket count (only while the map is empty).
    void InitHashTable(UINT hashSize, BOOL bAllocNow = TRUE);

    void Serialize(CArchive& ar) override;

protected:
    CAssoc* GetAssocAt(ARG_KEY key) const;
    CAssoc* NextAssoc(const CAssoc* pAssoc) const;

    // An array of chain heads, created by the first insertion or by InitHashTable. When it is null
    // the map has no entries.
    CAssoc** m_pHashTable = nullptr;
    // Remembered even while no table exists. Insertions never enlarge the table: 1700 keys in 17
    // buckets make chains of 100 on average, so set a larger size before filling a big map.
    UINT m_nHashTableSize = 17;
    INT_PTR m_nCount = 0;
};

template <class KEY, class ARG_KEY, class VALUE, class ARG_VALUE>
void CMap<KEY, ARG_KEY, VALUE, ARG_VALUE>::InitHashTable(UINT hashSize, BOOL bAllocNow)
{
    // Existing nodes would sit in the wrong buckets under a new size, so a filled map ignores the
    // call without reporting it. Zero is refused because the size is a divisor.
    if (m_nCount != 0 || hashSize == 0)
        return;
    delete[] m_pHashTable;
    m_pHashTable = nullptr;
    m_nHashTableSize = hashSize;
    // The trailing () sets the buckets to null, which is how the chain walks recognize an end.
    // With bAllocNow false, operator[] allocates the table at the first insertion.
    if (bAllocNow)
        m_pHashTable = new CAssoc*[hashSize]();
}

template <class KEY, class ARG_KEY, class VALUE, class ARG_VALUE>
typename CMap<KEY, ARG_KEY, VALUE, ARG_VALUE>::CAssoc* CMap<KEY, ARG_KEY, VALUE, ARG_VALUE>::GetAssocAt(
    ARG_KEY key) const
{
    if (!m_pHashTable)
        return nullptr;
    // The hash only selects a chain; different keys can share it, so == makes the final decision.
    for (CAssoc* p = m_pHashTable[HashKey(key) % m_nHashTableSize]; p; p = p->pNext) {
        if (p->key == key)
            return p;
    }
    return nullptr;
}

template <class KEY, class ARG_KEY, class VALUE, class ARG_VALUE>
BOOL CMap<KEY, ARG_KEY, VALUE, ARG_VALUE>::Lookup(ARG_KEY key, VALUE& rValue) const
{
    CAssoc* p = GetAssocAt(key);
    // A missing key leaves rValue untouched, so the caller can preset a default.
    if (!p)
        return FALSE;
    rValue = p->value;
    return TRUE;
}

template <class KEY, class ARG_KEY, class VALUE, class ARG_VALUE>
VALUE& CMap<KEY, ARG_KEY, VALUE, ARG_VALUE>::operator[](ARG_KEY key)
{
    if (CAssoc* p = GetAssocAt(key))
        return p->value;
    // Allocated late, so a map that is never filled costs no table. It must exist before a bucket
    // is taken below.
    if (!m_pHashTable)
        InitHashTable(m_nHashTableSize, TRUE);
    UINT hash = HashKey(key);
    CAssoc* p = new CAssoc(key, hash);
    CAssoc*& bucket = m_pHashTable[hash % m_nHashTableSize];
    // Putting the node at the front of its chain needs no walk. Existing nodes do not move, so
    // references to other values stay valid until their keys are removed.
    p->pNext = bucket;
    bucket = p;
    ++m_nCount;
    return p->value;
}

template <class KEY, class ARG_KEY, class VALUE, class ARG_VALUE>
BOOL CMap<KEY, ARG_KEY, VALUE, ARG_VALUE>::RemoveKey(ARG_KEY key)
{
    if (!m_pHashTable)
        return FALSE;
    // pp addresses the link that leads to the node, either the bucket or the previous pNext, so
    // the same assignment unlinks the first node and later ones.
    for (CAssoc** pp = &m_pHashTable[HashKey(key) % m_nHashTableSize]; *pp; pp = &(*pp)->pNext) {
        if ((*pp)->key == key) {
            CAssoc* p = *pp;
            *pp = p->pNext;
            delete p;
            --m_nCount;
            return TRUE;
        }
    }
    return FALSE;
}

template <class KEY, class ARG_KEY, class VALUE, class ARG_VALUE>
void CMap<KEY, ARG_KEY, VALUE, ARG_VALUE>::RemoveAll()
{
    if (m_pHashTable) {
        for (UINT i = 0; i < m_nHashTableSize; ++i) {
            for (CAssoc* p = m_pHashTable[i]; p;) {
                CAssoc* next = p->pNext;
                delete p;
                p = next;
            }
        }
        delete[] m_pHashTable;
        // The bucket count is kept, so the next insertion allocates a table of the same size.
        m_pHashTable = nullptr;
    }
    m_nCount = 0;
}

template <class KEY, class ARG_KEY, class VALUE, class ARG_VALUE>
typename CMap<KEY, ARG_KEY, VALUE, ARG_VALUE>::CAssoc* CMap<KEY, ARG_KEY, VALUE, ARG_VALUE>::NextAssoc(
    const CAssoc* pAssoc) const
{
    if (!m_pHashTable)
        return nullptr;
    if (pAssoc && pAssoc->pNext)
        return pAssoc->pNext;
    // At the end of a chain the search goes on in the bucket after the node's own: with hash 20
    // and 17 buckets the node sits in 20 % 17 = 3, so bucket 4 is tried next. A null pAssoc starts
    // at bucket 0.
    UINT bucket = pAssoc ? pAssoc->nHashValue % m_nHashTableSize + 1 : 0;
    for (; bucket < m_nHashTableSize; ++bucket) {
        if (m_pHashTable[bucket])
            return m_pHashTable[bucket];
    }
    return nullptr;
}

template <class KEY, class ARG_KEY, class VALUE, class ARG_VALUE>
void CMap<KEY, ARG_KEY, VALUE, ARG_VALUE>::GetNextAssoc(POSITION& rNextPosition, KEY& rKey, VALUE& rValue) const
{
    // The start marker is resolved to the first pair here; other positions already are node
    // addresses. A null position, which the previous call leaves at the end, throws.
    const CAssoc* p = rNextPosition == BEFORE_START_POSITION ? NextAssoc(nullptr)
                                                              : reinterpret_cast<const CAssoc*>(rNextPosition);
    if (!p)
        AfxThrowInvalidArgException();
    rKey = p->key;
    rValue = p->value;
    // The following pair is fetched before returning, so the pair just returned may be removed
    // during the walk. Removing the following pair instead leaves rNextPosition dangling.
    rNextPosition = reinterpret_cast<POSITION>(NextAssoc(p));
}

template <class KEY, class ARG_KEY, class VALUE, class ARG_VALUE>
void CMap<KEY, ARG_KEY, VALUE, ARG_VALUE>::Serialize(CArchive& ar)
{
    CObject::Serialize(ar);
    if (ar.IsStoring()) {
        ar.WriteCount(DWORD_PTR(m_nCount));
        for (const CAssoc* p = NextAssoc(nullptr); p; p = NextAssoc(p)) {
            // SerializeElements takes a non-const pointer and the stored key is const, so a copy
            // is written.
            KEY key(p->key);
            SerializeElements(ar, &key, 1);
            SerializeElements(ar, const_cast<VALUE*>(&p->value), 1);
        }
        return;
    }
    // Reads key and value in the order in which they were written.
    for (DWORD_PTR n = ar.ReadCount(); n > 0; --n) {
        KEY key{};
        VALUE value{};
        SerializeElements(ar, &key, 1);
        SerializeElements(ar, &value, 1);
        // Entries already in the map stay unless the archive holds the same key, in which case its
        // value replaces theirs.
        SetAt(key, value);
    }
}

// ---- concrete collections

class CByteArray : public CArray<BYTE, BYTE> {
    DECLARE_SERIAL(CByteArray)
};
class CWordArray : public CArray<WORD, WORD> {
    DECLARE_SERIAL(CWordArray)
};
class CDWordArray : public CArray<DWORD, DWORD> {
    DECLARE_SERIAL(CDWordArray)
};
class CUIntArray : public CArray<UINT, UINT> {
    DECLARE_DYNAMIC(CUIntArray)
};
class CPtrArray : public CArray<void*, void*> {
    DECLARE_DYNAMIC(CPtrArray)
};
class CObArray : public CArray<CObject*, CObject*> {
    DECLARE_SERIAL(CObArray)
};
// Elements are passed in as LPCWSTR but stored as CString, so the array keeps its own text and not
// the caller's pointer.
class CStringArray : public CArray<CString, LPCWSTR> {
    DECLARE_SERIAL(CStringArray)
public:
    // Declaring Add here hides the base version, so both forms are spelled out; each ends in the
    // base Add with a character pointer.
    INT_PTR Add(const CString& newElement) { return CArray::Add(newElement.GetString()); }
    INT_PTR Add(LPCWSTR newElement) { return CArray::Add(newElement); }
};

class CPtrList : public CList<void*, void*> {
    DECLARE_DYNAMIC(CPtrList)
public:
    // Constructors are not inherited automatically, so each list and map kind passes the argument
    // on itself.
    explicit CPtrList(INT_PTR nBlockSize = 10) : CList(nBlockSize) {}
};
class CObList : public CList<CObject*, CObject*> {
    DECLARE_SERIAL(CObList)
public:
    explicit CObList(INT_PTR nBlockSize = 10) : CList(nBlockSize) {}
};
class CStringList : public CList<CString, LPCWSTR> {
    DECLARE_SERIAL(CStringList)
public:
    explicit CStringList(INT_PTR nBlockSize = 10) : CList(nBlockSize) {}
};

class CMapPtrToPtr : public CMap<void*, void*, void*, void*> {
    DECLARE_DYNAMIC(CMapPtrToPtr)
public:
    explicit CMapPtrToPtr(INT_PTR nBlockSize = 10) : CMap(nBlockSize) {}
};
class CMapPtrToWord : public CMap<void*, void*, WORD, WORD> {
    DECLARE_DYNAMIC(CMapPtrToWord)
public:
    explicit CMapPtrToWord(INT_PTR nBlockSize = 10) : CMap(nBlockSize) {}
};
class CMapWordToPtr : public CMap<WORD, WORD, void*, void*> {
    DECLARE_DYNAMIC(CMapWordToPtr)
public:
    explicit CMapWordToPtr(INT_PTR nBlockSize = 10) : CMap(nBlockSize) {}
};
class CMapDWordToPtr : public CMap<DWORD, DWORD, void*, void*> {
    DECLARE_DYNAMIC(CMapDWordToPtr)
public:
    explicit CMapDWordToPtr(INT_PTR nBlockSize = 10) : CMap(nBlockSize) {}
};
class CMapWordToOb : public CMap<WORD, WORD, CObject*, CObject*> {
    DECLARE_SERIAL(CMapWordToOb)
public:
    explicit CMapWordToOb(INT_PTR nBlockSize = 10) : CMap(nBlockSize) {}
};
// Keys are stored as CString, so the caller's buffer may go away after an insertion, and lookups
// compare text instead of addresses.
class CMapStringToPtr : public CMap<CString, LPCWSTR, void*, void*> {
    DECLARE_DYNAMIC(CMapStringToPtr)
public:
    explicit CMapStringToPtr(INT_PTR nBlockSize = 10) : CMap(nBlockSize) {}
};
class CMapStringToOb : public CMap<CString, LPCWSTR, CObject*, CObject*> {
    DECLARE_SERIAL(CMapStringToOb)
public:
    explicit CMapStringToOb(INT_PTR nBlockSize = 10) : CMap(nBlockSize) {}
};
class CMapStringToString : public CMap<CString, LPCWSTR, CString, LPCWSTR> {
    DECLARE_SERIAL(CMapStringToString)
public:
    explicit CMapStringToString(INT_PTR nBlockSize = 10) : CMap(nBlockSize) {}
};

// The shared concrete instantiations are compiled once, in Collections.cpp.
extern template class CArray<BYTE, BYTE>;
// These declarations stop other source files from instantiating the members again. An entry added
// here needs its counterpart in Collections.cpp, or uses of its non-inline members fail at link
// time.
extern template class CArray<WORD, WORD>;
extern template class CArray<DWORD, DWORD>;
extern template class CArray<UINT, UINT>;
extern template class CArray<void*, void*>;
extern template class CArray<CObject*, CObject*>;
extern template class CArray<CString, LPCWSTR>;
extern template class CList<void*, void*>;
extern template class CList<CObject*, CObject*>;
extern template class CList<CString, LPCWSTR>;
extern template class CMap<void*, void*, void*, void*>;
extern template class CMap<void*, void*, WORD, WORD>;
extern template class CMap<WORD, WORD, void*, void*>;
extern template class CMap<DWORD, DWORD, void*, void*>;
extern template class CMap<WORD, WORD, CObject*, CObject*>;
extern template class CMap<CString, LPCWSTR, void*, void*>;
extern template class CMap<CString, LPCWSTR, CObject*, CObject*>;
extern template class CMap<CString, LPCWSTR, CString, LPCWSTR>;

// ---- typed pointer wrappers

template <class BASE_CLASS, class TYPE>
class CTypedPtrArray : public BASE_CLASS {
public:
    TYPE GetAt(INT_PTR nIndex) const { return static_cast<TYPE>(BASE_CLASS::GetAt(nIndex)); }
    // Views the stored pointer as TYPE in place, so assigning through the reference writes the
    // array's own slot. Unlike static_cast, this never adjusts the address, so over CObArray the
    // CObject part must lie at the start of the class that TYPE points to.
    TYPE& ElementAt(INT_PTR nIndex) { return reinterpret_cast<TYPE&>(BASE_CLASS::ElementAt(nIndex)); }
    // Takes TYPE where the base takes a general pointer, so an unrelated pointer type is rejected
    // at compile time.
    void SetAt(INT_PTR nIndex, TYPE ptr) { BASE_CLASS::SetAt(nIndex, ptr); }
    void SetAtGrow(INT_PTR nIndex, TYPE newElement) { BASE_CLASS::SetAtGrow(nIndex, newElement); }
    INT_PTR Add(TYPE newElement) { return BASE_CLASS::Add(newElement); }
    // Accepts only an array of the same wrapper type, which keeps differently typed pointers out.
    INT_PTR Append(const CTypedPtrArray& src) { return BASE_CLASS::Append(src); }
    void Copy(const CTypedPtrArray& src) { BASE_CLASS::Copy(src); }
    void InsertAt(INT_PTR nIndex, TYPE newElement, INT_PTR nCount = 1)
    {
        BASE_CLASS::InsertAt(nIndex, newElement, nCount);
    }
    TYPE* GetData() { return reinterpret_cast<TYPE*>(BASE_CLASS::GetData()); }
    const TYPE* GetData() const { return reinterpret_cast<const TYPE*>(BASE_CLASS::GetData()); }
    TYPE operator[](INT_PTR nIndex) const { return GetAt(nIndex); }
    TYPE& operator[](INT_PTR nIndex) { return ElementAt(nIndex); }
};

template <class BASE_CLASS, class TYPE>
class CTypedPtrList : public BASE_CLASS {
public:
    explicit CTypedPtrList(INT_PTR nBlockSize = 10) : BASE_CLASS(nBlockSize) {}

    // The non-const form refers to the pointer inside the node and can be assigned through; the
    // const form returns a copy of the pointer.
    TYPE& GetHead() { return reinterpret_cast<TYPE&>(BASE_CLASS::GetHead()); }
    TYPE GetHead() const { return static_cast<TYPE>(BASE_CLASS::GetHead()); }
    TYPE& GetTail() { return reinterpret_cast<TYPE&>(BASE_CLASS::GetTail()); }
    TYPE GetTail() const { return static_cast<TYPE>(BASE_CLASS::GetTail()); }
    TYPE RemoveHead() { return static_cast<TYPE>(BASE_CLASS::RemoveHead()); }
    TYPE RemoveTail() { return static_cast<TYPE>(BASE_CLASS::RemoveTail()); }
    POSITION AddHead(TYPE newElement) { return BASE_CLASS::AddHead(newElement); }
    POSITION AddTail(TYPE newElement) { return BASE_CLASS::AddTail(newElement); }
    // CList* is a nearer base of this class than CObject*, and is preferred to void* as well, so
    // the call picks the base overload that adds the elements and does not store the list itself
    // as one element.
    void AddHead(CTypedPtrList* pNewList) { BASE_CLASS::AddHead(pNewList); }
    void AddTail(CTypedPtrList* pNewList) { BASE_CLASS::AddTail(pNewList); }
    TYPE& GetNext(POSITION& rPosition) { return reinterpret_cast<TYPE&>(BASE_CLASS::GetNext(rPosition)); }
    TYPE GetNext(POSITION& rPosition) const { return static_cast<TYPE>(BASE_CLASS::GetNext(rPosition)); }
    TYPE& GetPrev(POSITION& rPosition) { return reinterpret_cast<TYPE&>(BASE_CLASS::GetPrev(rPosition)); }
    TYPE GetPrev(POSITION& rPosition) const { return static_cast<TYPE>(BASE_CLASS::GetPrev(rPosition)); }
    TYPE& GetAt(POSITION position) { return reinterpret_cast<TYPE&>(BASE_CLASS::GetAt(position)); }
    TYPE GetAt(POSITION position) const { return static_cast<TYPE>(BASE_CLASS::GetAt(position)); }
    void SetAt(POSITION pos, TYPE newElement) { BASE_CLASS::SetAt(pos, newElement); }
    POSITION InsertBefore(POSITION position, TYPE newElement) { return BASE_CLASS::InsertBefore(position, newElement); }
    POSITION InsertAfter(POSITION position, TYPE newElement) { return BASE_CLASS::InsertAfter(position, newElement); }
    POSITION Find(TYPE searchValue, POSITION startAfter = nullptr) const
    {
        return BASE_CLASS::Find(searchValue, startAfter);
    }
};

template <class BASE_CLASS, class KEY, class VALUE>
class CTypedPtrMap : public BASE_CLASS {
public:
    explicit CTypedPtrMap(INT_PTR nBlockSize = 10) : BASE_CLASS(nBlockSize) {}

    BOOL Lookup(typename BASE_CLASS::BASE_ARG_KEY key, VALUE& rValue) const
    {
        // The base writes through a reference to its own value type, so a temporary receives the
        // value and rValue changes only on success.
        typename BASE_CLASS::BASE_VALUE value{};
        if (!BASE_CLASS::Lookup(key, value))
            return FALSE;
        // The C-style cast serves pointer values and integer values such as WORD alike.
        rValue = (VALUE)value;
        return TRUE;
    }
    VALUE& operator[](typename BASE_CLASS::BASE_ARG_KEY key)
    {
        // Reinterprets the stored value in place, so VALUE must have the size and representation
        // of the base value type. A key seen for the first time gets a null or zero value.
        return reinterpret_cast<VALUE&>(BASE_CLASS::operator[](key));
    }
    void SetAt(KEY key, VALUE newValue) { BASE_CLASS::SetAt(key, newValue); }
    BOOL RemoveKey(KEY key) { return BASE_CLASS::RemoveKey(key); }
    void GetNextAssoc(POSITION& rPosition, KEY& rKey, VALUE& rValue) const
    {
        // Temporaries of the base types are needed here too, since references to KEY and VALUE
        // would not bind to the base parameters when the types differ.
        typename BASE_CLASS::BASE_KEY key{};
        typename BASE_CLASS::BASE_VALUE value{};
        BASE_CLASS::GetNextAssoc(rPosition, key, value);
        rKey = (KEY)key;
        rValue = (VALUE)value;
    }
};
