// The one table of account files, and the one key by which a run finds an account file in it: the set of
// files taken apart (account_file_set.h), the chart's clash table (chart_clash.h) and pruefen's table of
// the chart's files are each this table with a value of their own.
//
// A short name has at most 8 characters, so its bytes make one 64-bit key; where names that differ only in
// letter case name one file (the Windows rules), the ASCII letters are folded to upper case first. The
// table is an open-addressing hash table of those keys with linear probing, a slot holding a key and the
// caller's value side by side (0 marks a free slot; the one name that gives the key 0, a short name of NUL
// bytes, is kept beside the slots). It grows before it is more than three quarters full, by half or to
// twice its size as its user chooses (key_table_growth), and it allocates nothing while a run meets keys
// it already holds.
//
// When the memory for a larger table is not to be had, it writes the message it was given to standard
// error and aborts the program: going on without remembering a file would count it twice.
#pragma once

#include "books/account_file.h"
#include "kit/messages.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>
#include <type_traits>

namespace ledger {

// The key of a short name (1 to 8 characters; further ones are not read) under the given file name rules.
std::uint64_t account_file_key(std::string_view short_name, file_name_rules rules = native_file_name_rules) noexcept;

// The one hashing scheme of the tables of account file keys: the slot of a table of capacity slots (below
// 2^32, any number) at which a key is looked for first, and the next slot to look at, linearly, wrapping
// round at the end. The home slot of a key: the key's bytes mixed so that names which differ in any one
// character land far apart, then its upper 32 bits scaled to the capacity.
inline std::size_t account_file_slot(std::uint64_t key, std::size_t capacity) noexcept
{
    key = (key ^ (key >> 30)) * 0xBF58476D1CE4E5B9u;
    key = (key ^ (key >> 27)) * 0x94D049BB133111EBu;
    key ^= key >> 31;
    return static_cast<std::size_t>(((key >> 32) * static_cast<std::uint64_t>(capacity)) >> 32);
}

inline std::size_t next_account_file_slot(std::size_t at, std::size_t capacity) noexcept
{
    return at + 1 == capacity ? 0 : at + 1;
}

// The value of a table that keeps nothing but its keys: its slots take 8 bytes.
struct no_value {};

// How a table grows. By half, in place: once it holds more than 12 keys it never has more than two slots a
// key, and it never holds its old and its new slots side by side (while it grows, a bit a slot more): the
// least memory. Doubling, into a new table: fewer than three slots a key (while it grows, the old ones
// too), but a table on average less full, so that a look-up probes fewer slots, and a growth that moves
// each slot once; for a table looked up far more often than it grows.
enum class key_table_growth { by_half, doubling };

// The capacity that a table of capacity slots of slot_size bytes grows to: 16 slots at first. A table
// that cannot have that many ends the run with message.
std::size_t grown_key_slot_count(std::size_t capacity, std::size_t slot_size, key_table_growth growth,
                                 std::string_view message) noexcept;
// The block of capacity slots at slots (nullptr: none yet) grown to grown slots, keeping what its slots
// hold, the new slots not written; or the run ends with message.
void* grow_key_slots(void* slots, std::size_t grown, std::size_t slot_size, std::string_view message) noexcept;
// A new block of capacity slots, not written; or the run ends with message.
void* new_key_slots(std::size_t capacity, std::size_t slot_size, std::string_view message) noexcept;
// A bit for each of capacity slots, all clear, to be freed with std::free; or the run ends with message.
std::uint64_t* key_slot_marks(std::size_t capacity, std::string_view message) noexcept;

template <typename Value, key_table_growth Growth = key_table_growth::by_half>
class account_key_table {
    static_assert(std::is_trivially_copyable_v<Value> && std::is_trivially_destructible_v<Value>,
                  "the slots are moved as bytes");

public:
    // The keys of the names under rules; a run that cannot grow the table ends with out_of_memory.
    explicit account_key_table(file_name_rules rules = native_file_name_rules,
                               std::string_view out_of_memory = messages::out_of_memory) noexcept
        : rules_(rules), out_of_memory_(out_of_memory)
    {
    }
    ~account_key_table() { std::free(slots_); }
    account_key_table(const account_key_table&) = delete;
    account_key_table& operator=(const account_key_table&) = delete;

    // The key of a short name under the table's rules.
    std::uint64_t key_of(std::string_view short_name) const noexcept { return account_file_key(short_name, rules_); }

    // The value kept under key, or absent.
    Value value_or(std::uint64_t key, Value absent) const noexcept
    {
        if (key == 0)
            return holds_zero_key_ ? zero_key_value_ : absent;
        if (capacity_ == 0)
            return absent;
        // This look-up runs for every entry line of pruefen, whose Konto words come in no order: the first two
        // slots of the search, where most keys are found, are looked at with one branch (a branch for each
        // would be guessed wrong for every other line), and the search goes on from there as probe's does,
        // with a return at each of its two ends.
        const std::size_t home = account_file_slot(key, capacity_);
        const std::size_t second = next_account_file_slot(home, capacity_);
        const std::uint64_t home_key = slots_[home].key;
        const std::uint64_t second_key = slots_[second].key;
        const bool in_home = home_key == key;
        unsigned in_either = static_cast<unsigned>(in_home) | static_cast<unsigned>(second_key == key);
        // Kept as one value, so that the compiler does not test each slot with a branch of its own again.
        __asm__("" : "+r"(in_either));
        if (in_either != 0)
            return slots_[in_home ? home : second].value;
        if ((home_key == 0) | (second_key == 0))
            return absent;
        for (std::size_t at = next_account_file_slot(second, capacity_);; at = next_account_file_slot(at, capacity_)) {
            if (slots_[at].key == key)
                return slots_[at].value;
            if (slots_[at].key == 0)
                return absent;
        }
    }
    bool contains(std::uint64_t key) const noexcept
    {
        if (key == 0)
            return holds_zero_key_;
        return capacity_ != 0 && slots_[probe(key)].key == key;
    }

    // What enter gives: the value kept under the key (it holds until the next enter), and whether the key
    // was new, so that the value given was kept.
    struct entered {
        Value* value;
        bool added;
    };
    // Keeps value under key when the table does not hold the key yet. With "Kasse" kept as 7 and then
    // entered with 9, it gives the 7 and false.
    entered enter(std::uint64_t key, const Value& value) noexcept
    {
        if (key == 0) {
            bool added = !holds_zero_key_;
            if (added) {
                zero_key_value_ = value;
                holds_zero_key_ = true;
                ++count_;
            }
            return {&zero_key_value_, added};
        }
        std::size_t at = capacity_ != 0 ? probe(key) : 0;
        if (capacity_ != 0 && slots_[at].key == key)
            return {&slots_[at].value, false};
        if ((count_ + 1) * 4 > capacity_ * 3) {
            grow();
            at = probe(key);
        }
        slots_[at].key = key;
        slots_[at].value = value;
        ++count_;
        return {&slots_[at].value, true};
    }

    // The keys held, and the slots of the table: what it holds in memory.
    std::size_t size() const noexcept { return count_; }
    std::size_t slot_count() const noexcept { return capacity_; }
    static constexpr std::size_t slot_size() noexcept { return sizeof(slot); }

    // Empties the table and keeps its slots for the next run.
    void clear() noexcept
    {
        free_slots(slots_, 0, capacity_);
        count_ = 0;
        holds_zero_key_ = false;
    }

private:
    struct slot {
        std::uint64_t key;
        [[no_unique_address]] Value value;
    };
    static_assert(!std::is_empty_v<Value> || sizeof(slot) == sizeof(std::uint64_t), "a key alone takes 8 bytes");

    // The slot that holds key, or the free slot at which the search for it ends: in a table with slots,
    // for a key that is not 0.
    std::size_t probe(std::uint64_t key) const noexcept
    {
        std::size_t at = account_file_slot(key, capacity_);
        while (slots_[at].key != key && slots_[at].key != 0)
            at = next_account_file_slot(at, capacity_);
        return at;
    }
    void grow() noexcept;
    void grow_in_place(std::size_t capacity) noexcept;
    // Marks the slots from first up to end free: only their keys are written, as a free slot's value is
    // never read.
    static void free_slots(slot* slots, std::size_t first, std::size_t end) noexcept
    {
        for (std::size_t at = first; at < end; ++at)
            slots[at].key = 0;
    }

    slot* slots_ = nullptr;
    std::size_t capacity_ = 0;
    std::size_t count_ = 0;
    file_name_rules rules_;
    bool holds_zero_key_ = false;
    Value zero_key_value_{};
    std::string_view out_of_memory_;
};

template <typename Value, key_table_growth Growth>
void account_key_table<Value, Growth>::grow() noexcept
{
    const std::size_t capacity = grown_key_slot_count(capacity_, sizeof(slot), Growth, out_of_memory_);
    if constexpr (Growth == key_table_growth::doubling) {
        auto* slots = static_cast<slot*>(new_key_slots(capacity, sizeof(slot), out_of_memory_));
        free_slots(slots, 0, capacity);
        for (std::size_t i = 0; i < capacity_; ++i) {
            if (slots_[i].key == 0)
                continue;
            std::size_t at = account_file_slot(slots_[i].key, capacity);
            while (slots[at].key != 0)
                at = next_account_file_slot(at, capacity);
            slots[at] = slots_[i];
        }
        std::free(slots_);
        slots_ = slots;
        capacity_ = capacity;
    } else {
        grow_in_place(capacity);
    }
}

// The table grows where it stands: realloc extends it (large blocks are moved by the page tables, not
// copied), and the slots are moved to their new places in place, so that growing never holds the old and
// the new table side by side. A bit per slot tells the slots already in their new place; a slot that meets
// one not yet moved takes its place and carries the other one on. A placed slot thus only ever probes past
// placed slots, which stay where they are, so every probe sequence stays unbroken.
template <typename Value, key_table_growth Growth>
void account_key_table<Value, Growth>::grow_in_place(std::size_t capacity) noexcept
{
    const std::size_t old_capacity = capacity_;
    auto* slots = static_cast<slot*>(grow_key_slots(slots_, capacity, sizeof(slot), out_of_memory_));
    free_slots(slots, old_capacity, capacity);
    slots_ = slots;
    capacity_ = capacity;

    constexpr std::size_t bits = 64;
    std::uint64_t* placed = key_slot_marks(capacity, out_of_memory_);
    auto is_placed = [placed](std::size_t at) { return (placed[at / bits] >> (at % bits) & 1) != 0; };
    for (std::size_t i = 0; i < old_capacity; ++i) {
        if (slots[i].key == 0 || is_placed(i))
            continue;
        slot moving = slots[i];
        slots[i].key = 0;
        for (;;) {
            std::size_t at = account_file_slot(moving.key, capacity);
            while (slots[at].key != 0 && is_placed(at))
                at = next_account_file_slot(at, capacity);
            placed[at / bits] |= std::uint64_t{1} << (at % bits);
            if (slots[at].key == 0) {
                slots[at] = moving;
                break;
            }
            slot carried = slots[at];
            slots[at] = moving;
            moving = carried;
        }
    }
    std::free(placed);
}

}  // namespace ledger
