// CObject run-time classes, dynamic casts and the thin synchronisation wrappers.
#include "framework/Pch.h"
#include <gtest/gtest.h>

// DECLARE_DYNCREATE adds creation at run time to the class information. The derived class uses
// only DECLARE_DYNAMIC, so it knows its name and base but cannot be created through its runtime
// class.
class CObjectTestBase : public CObject {
    DECLARE_DYNCREATE(CObjectTestBase)
};
IMPLEMENT_DYNCREATE(CObjectTestBase, CObject)

class CObjectTestDerived : public CObjectTestBase {
    DECLARE_DYNAMIC(CObjectTestDerived)
};
IMPLEMENT_DYNAMIC(CObjectTestDerived, CObjectTestBase)

TEST(Object, KnowsItsClassAndBases)
{
    CObjectTestDerived derived;
    CObject* p = &derived;
    EXPECT_STREQ("CObjectTestDerived", p->GetRuntimeClass()->m_lpszClassName);
    EXPECT_TRUE(p->IsKindOf(RUNTIME_CLASS(CObjectTestBase)));
    EXPECT_TRUE(p->IsKindOf(RUNTIME_CLASS(CObject)));
    EXPECT_EQ(&derived, DYNAMIC_DOWNCAST(CObjectTestBase, p));
    CObjectTestBase base;
    // The object is only a base, so the cast down to the derived class gives null.
    EXPECT_EQ(nullptr, DYNAMIC_DOWNCAST(CObjectTestDerived, static_cast<CObject*>(&base)));
    EXPECT_FALSE(p->IsSerializable());
    EXPECT_EQ(nullptr, RUNTIME_CLASS(CObjectTestDerived)->CreateObject()); // not creatable
    // Creation by name looks the class up among the registered ones, and the caller owns the
    // result.
    CObject* created = CRuntimeClass::CreateObject("CObjectTestBase");
    ASSERT_NE(nullptr, created);
    EXPECT_EQ(RUNTIME_CLASS(CObjectTestBase), created->GetRuntimeClass());
    delete created;
}

TEST(Sync, SingleLockHoldsForItsScope)
{
    CCriticalSection section;
    {
        // TRUE takes the lock at construction, and the destructor releases it at the end of the
        // scope.
        CSingleLock lock(&section, TRUE);
        EXPECT_TRUE(lock.IsLocked());
    }
    EXPECT_TRUE(section.Lock(0));
    section.Unlock();

    // The event starts unsignalled and is reset by hand. A timeout of 0 only polls, so the first
    // Lock fails at once and the one after SetEvent succeeds.
    CEvent event(FALSE, TRUE);
    CSingleLock wait(&event);
    EXPECT_FALSE(wait.Lock(0));
    event.SetEvent();
    EXPECT_TRUE(wait.Lock(0));
}
