/*
 * Turns short names into 64-bit keys and supplies the memory that account_key_table grows into.
 * Slots are known here only by their size, so the same functions serve tables of any value type. A
 * growing table first asks for its new slot count, then for a block of that many slots, and when
 * it grows in place also for the marks.
 */
#include "books/account_key_table.h"

#include "kit/out_of_memory.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace ledger {

namespace {

constexpr std::size_t first_capacity = 16;
// The slot of a key is worked out in 64 bits from a 32-bit hash and the capacity, so the capacity stays
// below 2^32 slots (more than any chart can ask for).
constexpr std::size_t largest_capacity = 0xFFFFFFFFu;

}  // namespace

std::uint64_t account_file_key(std::string_view short_name, file_name_rules rules) noexcept
{
    // Zero-filled, so a name shorter than 8 characters gets a key free of stray bytes.
    unsigned char bytes[short_name_length] = {};
    std::size_t length = short_name.size() < short_name_length ? short_name.size() : short_name_length;
    std::memcpy(bytes, short_name.data(), length);
    if (rules == file_name_rules::windows)
        for (unsigned char& c : bytes)
            if (c >= 'a' && c <= 'z')
                c = static_cast<unsigned char>(c - 'a' + 'A');
    // Byte i goes to bits 8*i and up, whatever the machine's byte order: "ab" gives 0x6261, or
    // 0x4241 when folded.
    std::uint64_t key = 0;
    for (std::size_t i = 0; i < short_name_length; ++i)
        key |= static_cast<std::uint64_t>(bytes[i]) << (8 * i);
    return key;
}

std::size_t grown_key_slot_count(std::size_t capacity, std::size_t slot_size, key_table_growth growth,
                                 std::string_view message) noexcept
{
    // By half gives 16, 24, 36, 54, 81; doubling gives 16, 32, 64.
    std::size_t grown = capacity == 0                          ? first_capacity
                        : growth == key_table_growth::by_half ? capacity + capacity / 2
                                                               : capacity * 2;
    // The division keeps grown * slot_size from wrapping in the two allocating functions below,
    // which multiply unchecked.
    if (grown > largest_capacity || grown > SIZE_MAX / slot_size)
        end_for_lack_of_memory(message);
    return grown;
}

void* grow_key_slots(void* slots, std::size_t grown, std::size_t slot_size, std::string_view message) noexcept
{
    // The old pointer is dead once this succeeds, so the caller must go on with the returned one.
    void* block = std::realloc(slots, grown * slot_size);
    if (block == nullptr)
        end_for_lack_of_memory(message);
    return block;
}

void* new_key_slots(std::size_t capacity, std::size_t slot_size, std::string_view message) noexcept
{
    void* block = std::malloc(capacity * slot_size);
    if (block == nullptr)
        end_for_lack_of_memory(message);
    return block;
}

std::uint64_t* key_slot_marks(std::size_t capacity, std::string_view message) noexcept
{
    constexpr std::size_t bits = 64;
    // Rounded up to whole words: 81 slots take 2.
    auto* marks = static_cast<std::uint64_t*>(std::calloc((capacity + bits - 1) / bits, sizeof(std::uint64_t)));
    if (marks == nullptr)
        end_for_lack_of_memory(message);
    return marks;
}

}  // namespace ledger
