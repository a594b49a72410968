/*
 * Keeps the first chart line entered for each account file in a hash table, where a key of 0 marks
 * a free slot. One probe serves both to find an earlier line and to place a new one.
 */
#include "books/chart_clash.h"

#include "books/account_file_set.h"
#include "kit/messages.h"
#include "kit/out_of_memory.h"
#include "system/system_file.h"

#include <cstdint>
#include <cstdlib>

namespace ledger {

namespace {

constexpr std::size_t first_capacity = 64;

}  // namespace

chart_clash_table::~chart_clash_table()
{
    std::free(slots_);
}

const chart_account* chart_clash_table::enter(const chart_account& account) noexcept
{
    std::uint64_t key = account_file_key(short_name_of(account.name.view()), rules_);
    // Holds for the empty table too (4 > 0), so the probe has slots to visit. With 48 of 64 slots
    // taken, the next call doubles the table (196 > 192), even for a repeat; a free slot thus
    // remains to end the probe.
    if ((count_ + 1) * 4 > capacity_ * 3)
        grow();
    std::size_t at = account_file_slot(key, capacity_);
    while (slots_[at].key != 0) {
        if (slots_[at].key == key)
            return &slots_[at].account;
        at = next_account_file_slot(at, capacity_);
    }
    slots_[at].key = key;
    slots_[at].account = account;
    ++count_;
    return nullptr;
}

// Doubles the table and moves every kept account to its slot in the new one.
void chart_clash_table::grow() noexcept
{
    std::size_t capacity = capacity_ == 0 ? first_capacity : capacity_ * 2;
    if (capacity > SIZE_MAX / sizeof(slot))
        end_for_lack_of_memory(messages::out_of_memory);
    // Zeroed memory makes every new slot free.
    auto* slots = static_cast<slot*>(std::calloc(capacity, sizeof(slot)));
    if (slots == nullptr)
        end_for_lack_of_memory(messages::out_of_memory);
    for (std::size_t i = 0; i < capacity_; ++i) {
        if (slots_[i].key == 0)
            continue;
        std::size_t at = account_file_slot(slots_[i].key, capacity);
        // Kept keys differ from one another, so the first free slot will do without comparing
        // keys.
        while (slots[at].key != 0)
            at = next_account_file_slot(at, capacity);
        slots[at] = slots_[i];
    }
    std::free(slots_);
    slots_ = slots;
    capacity_ = capacity;
}

}  // namespace ledger
