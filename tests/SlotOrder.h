// Where a class's virtual operations stand in its table of virtual operations, for tests of their declared order.
#pragma once

#include <gtest/gtest.h>

#include <cstddef>
#include <cstring>

namespace lxtest {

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

// Each operation of the list takes the slot after the one before it.
template <size_t N>
void ExpectConsecutiveSlots(const NamedSlot (&slots)[N])
{
    ASSERT_GE(slots[0].slot, 0) << slots[0].name;
    for (size_t i = 1; i < N; ++i)
        EXPECT_EQ(slots[i].slot, slots[i - 1].slot + 1) << slots[i - 1].name << " then " << slots[i].name;
}

} // namespace lxtest
