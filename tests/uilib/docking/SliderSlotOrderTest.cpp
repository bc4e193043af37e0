// The order of the slider's own overridable operations in its table of virtual operations, on which derived sliders
// rely.
#include "framework/Pch.h"
#include "uilib/docking/Slider.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstring>

namespace {

struct NamedSlot {
    const char* name;
    std::ptrdiff_t slot; // -1: not a virtual operation
};

// The table index a pointer to a virtual member function names (the compiler stores 1 + its byte offset).
template <typename Member>
NamedSlot SlotOf(const char* name, Member member)
{
    static_assert(sizeof(Member) == 2 * sizeof(std::ptrdiff_t), "a pointer to member function and its adjustment");
    std::ptrdiff_t raw[2];
    std::memcpy(raw, &member, sizeof(raw));
    if ((raw[0] & 1) == 0)
        return {name, -1};
    return {name, (raw[0] - 1) / static_cast<std::ptrdiff_t>(sizeof(void*))};
}

#define LX_SLOT(name) SlotOf(#name, &CLxSlider::name)

} // namespace

TEST(SliderSlotOrder, TheSlidersOverridablesFollowOneAnotherInTheirDeclaredOrder)
{
    const NamedSlot slots[] = {
        LX_SLOT(MoveSlider),
        LX_SLOT(AddControlBar),
        LX_SLOT(AddRecentControlBar),
        LX_SLOT(InsertControlBar),
        LX_SLOT(ReplaceControlBar),
        LX_SLOT(RemoveControlBar),
        LX_SLOT(RepositionPaneArea),
        LX_SLOT(AddContainerManagerToBar),
        LX_SLOT(AddContainerManager),
        LX_SLOT(CheckVisibility),
        LX_SLOT(OnShowControlBar),
        LX_SLOT(AnyBarCanFloat),
        LX_SLOT(FindDockTargetInContainer),
        LX_SLOT(DestroyIfEmpty),
        LX_SLOT(Create),
        LX_SLOT(CreateEx),
        LX_SLOT(StopTracking),
    };
    ASSERT_GE(slots[0].slot, 0) << slots[0].name;
    for (size_t i = 1; i < sizeof(slots) / sizeof(slots[0]); ++i)
        EXPECT_EQ(slots[i].slot, slots[i - 1].slot + 1) << slots[i - 1].name << " then " << slots[i].name;
}
