#include "books/account_file_set.h"

#include "kit/messages.h"
#include "kit/out_of_memory.h"
#include "system/system_file.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace ledger {

namespace {

constexpr std::size_t first_capacity = 16;
// The slot of a key is worked out in 64 bits from a 32-bit hash and the capacity, so the capacity stays
// below 2^32 slots (32 GiB, more than any chart can ask for).
constexpr std::size_t largest_capacity = 0xFFFFFFFFu;

}  // namespace

std::uint64_t account_file_key(std::string_view short_name, file_name_rules rules) noexcept
{
    unsigned char bytes[short_name_length] = {};
    std::size_t length = short_name.size() < short_name_length ? short_name.size() : short_name_length;
    std::memcpy(bytes, short_name.data(), length);
    if (rules == file_name_rules::windows)
        for (unsigned char& c : bytes)
            if (c >= 'a' && c <= 'z')
                c = static_cast<unsigned char>(c - 'a' + 'A');
    std::uint64_t key = 0;
    for (std::size_t i = 0; i < short_name_length; ++i)
        key |= static_cast<std::uint64_t>(bytes[i]) << (8 * i);
    return key;
}

account_file_set::~account_file_set()
{
    std::free(slots_);
}

bool account_file_set::insert(std::string_view short_name) noexcept
{
    std::uint64_t key = account_file_key(short_name);
    if (key == 0) {
        bool added = !holds_zero_key_;
        holds_zero_key_ = true;
        count_ += added ? 1 : 0;
        return added;
    }
    if (contains_key(key))
        return false;
    // Grown before the table is more than three quarters full, so that a probe meets a free slot soon.
    if ((count_ + 1) * 4 > capacity_ * 3)
        grow();
    insert_key(key);
    return true;
}

bool account_file_set::contains(std::string_view short_name) const noexcept
{
    std::uint64_t key = account_file_key(short_name);
    return key == 0 ? holds_zero_key_ : contains_key(key);
}

bool account_file_set::contains_key(std::uint64_t key) const noexcept
{
    if (capacity_ == 0)
        return false;
    for (std::size_t at = account_file_slot(key, capacity_);; at = next_account_file_slot(at, capacity_)) {
        if (slots_[at] == key)
            return true;
        if (slots_[at] == 0)
            return false;
    }
}

void account_file_set::clear() noexcept
{
    if (slots_ != nullptr)
        std::memset(slots_, 0, capacity_ * sizeof *slots_);
    count_ = 0;
    holds_zero_key_ = false;
}

// Stores a key that is not 0 and not in the table yet, into a table with a free slot.
void account_file_set::insert_key(std::uint64_t key) noexcept
{
    std::size_t at = account_file_slot(key, capacity_);
    while (slots_[at] != 0)
        at = next_account_file_slot(at, capacity_);
    slots_[at] = key;
    ++count_;
}

// The table grows where it stands: realloc extends it (large blocks are moved by the page tables, not
// copied), and the keys are moved to their new slots in place, so that growing never holds the old and
// the new table side by side. A bit per slot tells the keys already in their new place; a key that meets
// a key not yet moved takes that slot and carries the other one on. A placed key thus only ever probes
// past placed keys, which stay where they are, so every probe sequence stays unbroken.
void account_file_set::grow() noexcept
{
    std::size_t capacity = capacity_ == 0 ? first_capacity : capacity_ + capacity_ / 2;
    if (capacity > largest_capacity || capacity > SIZE_MAX / sizeof *slots_)
        end_for_lack_of_memory(messages::out_of_memory);
    auto* slots = static_cast<std::uint64_t*>(std::realloc(slots_, capacity * sizeof *slots_));
    if (slots == nullptr)
        end_for_lack_of_memory(messages::out_of_memory);
    std::size_t old_capacity = capacity_;
    std::memset(slots + old_capacity, 0, (capacity - old_capacity) * sizeof *slots);
    slots_ = slots;
    capacity_ = capacity;

    constexpr std::size_t bits = 64;
    auto* placed = static_cast<std::uint64_t*>(std::calloc((capacity + bits - 1) / bits, sizeof(std::uint64_t)));
    if (placed == nullptr)
        end_for_lack_of_memory(messages::out_of_memory);
    auto is_placed = [placed](std::size_t at) { return (placed[at / bits] >> (at % bits) & 1) != 0; };
    for (std::size_t i = 0; i < old_capacity; ++i) {
        if (slots[i] == 0 || is_placed(i))
            continue;
        std::uint64_t key = slots[i];
        slots[i] = 0;
        for (;;) {
            std::size_t at = account_file_slot(key, capacity);
            while (slots[at] != 0 && is_placed(at))
                at = next_account_file_slot(at, capacity);
            placed[at / bits] |= std::uint64_t{1} << (at % bits);
            std::uint64_t carried = slots[at];
            slots[at] = key;
            if (carried == 0)
                break;
            key = carried;
        }
    }
    std::free(placed);
}

}  // namespace ledger
