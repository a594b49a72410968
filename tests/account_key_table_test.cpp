#include "books/account_key_table.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace {

using ledger::account_key_table;
using ledger::key_table_growth;

// A key for every number, none of them 0: its digits to the base 255, each plus 1, a byte each.
std::uint64_t key_of(std::uint32_t number)
{
    std::uint64_t key = 0;
    int shift = 0;
    do {
        key |= static_cast<std::uint64_t>(1 + number % 255) << shift;
        shift += 8;
        number /= 255;
    } while (number != 0);
    return key;
}

// Every value stays with its key through every growth, whichever way the table grows (the in-place
// growth carries slots past each other), the key 0 among them; a key entered again keeps its first value.
template <key_table_growth Growth>
void values_stay_with_their_keys()
{
    constexpr std::uint32_t keys = 50000;
    constexpr std::uint32_t absent = 0xFFFFFFFFu;
    account_key_table<std::uint32_t, Growth> table;
    EXPECT_EQ(table.value_or(0, absent), absent);
    EXPECT_TRUE(table.enter(0, 7).added);
    for (std::uint32_t i = 0; i < keys; ++i) {
        auto kept = table.enter(key_of(i), i);
        ASSERT_TRUE(kept.added) << i;
        ASSERT_EQ(*kept.value, i) << i;
    }
    for (std::uint32_t i = 0; i < keys; ++i) {
        auto kept = table.enter(key_of(i), i + 1);
        ASSERT_FALSE(kept.added) << i;
        ASSERT_EQ(*kept.value, i) << i;
        ASSERT_EQ(table.value_or(key_of(i), absent), i) << i;
    }
    EXPECT_FALSE(table.enter(0, 8).added);
    EXPECT_EQ(table.value_or(0, absent), 7u);
    EXPECT_EQ(table.value_or(key_of(keys), absent), absent);
    EXPECT_EQ(table.size(), keys + 1);

    const std::size_t slots = table.slot_count();
    table.clear();
    EXPECT_EQ(table.size(), 0u);
    EXPECT_EQ(table.slot_count(), slots);
    EXPECT_FALSE(table.contains(0));
    EXPECT_FALSE(table.contains(key_of(1)));
    EXPECT_TRUE(table.enter(key_of(1), 5).added);
    EXPECT_EQ(table.value_or(key_of(1), absent), 5u);
}

TEST(AccountKeyTable, ValuesStayWithTheirKeysGrowingByHalf)
{
    values_stay_with_their_keys<key_table_growth::by_half>();
}

TEST(AccountKeyTable, ValuesStayWithTheirKeysDoubling)
{
    values_stay_with_their_keys<key_table_growth::doubling>();
}

}  // namespace
