// The services slots: the default until a provider registers, the previous object handed back, the list.
#include "framework/Pch.h"
#include "uilib/foundation/LayerServices.h"

#include <gtest/gtest.h>

namespace {

// Answers 1 where ProviderServices answers 2, so the number alone tells which object the slot
// currently returns.
class TestServices : public CLxLayerServices {
public:
    virtual int Answer() { return 1; }
};

class ProviderServices : public TestServices {
public:
    int Answer() override { return 2; }
};

TestServices g_defaults;
// Defined after g_defaults, so the default object is already constructed when the slot receives
// it.
CLxServicesSlot g_slot("testarea", "TestServices", g_defaults);

int CurrentAnswer()
{
    // The cast holds because both the default and the provider registered here derive from
    // TestServices.
    return static_cast<TestServices&>(g_slot.Current()).Answer();
}

} // namespace

TEST(LayerServices, SlotAnswersWithTheDefaultUntilAProviderRegisters)
{
    EXPECT_FALSE(g_slot.IsRegistered());
    EXPECT_EQ(1, CurrentAnswer());
    ProviderServices provider;
    EXPECT_EQ(nullptr, g_slot.Set(&provider));
    EXPECT_TRUE(g_slot.IsRegistered());
    EXPECT_EQ(2, CurrentAnswer());
    // Set(nullptr) unregisters the provider. This has to happen before the local provider goes out
    // of scope, or the slot would keep a dangling pointer.
    EXPECT_EQ(&provider, g_slot.Set(nullptr)) << "the previous object comes back";
    EXPECT_FALSE(g_slot.IsRegistered());
    EXPECT_EQ(1, CurrentAnswer());
}

TEST(LayerServices, EverySlotIsListedWithItsProvider)
{
    // The walk goes on after a match, so a slot linked twice would count 2 and fail.
    int found = 0;
    for (const CLxServicesSlot* slot = CLxServicesSlot::First(); slot != nullptr; slot = slot->Next()) {
        if (slot == &g_slot) {
            ++found;
            EXPECT_STREQ("testarea", slot->Provider());
            EXPECT_STREQ("TestServices", slot->Name());
        }
    }
    EXPECT_EQ(1, found);
}

TEST(LayerServices, AreasCountAsRegisteredOnceMarked)
{
    EXPECT_TRUE(LxIsLayerRegistered("foundation")) << "the base needs no registration";
    EXPECT_FALSE(LxIsLayerRegistered("testmarked"));
    LxMarkLayerRegistered("testmarked");
    // Marking an area a second time must change nothing.
    LxMarkLayerRegistered("testmarked");
    EXPECT_TRUE(LxIsLayerRegistered("testmarked"));
    EXPECT_FALSE(LxIsLayerRegistered(nullptr));
}
