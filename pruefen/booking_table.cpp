#include "booking_table.h"

#include "amount_text.h"

#include <algorithm>
#include <limits>

namespace pruefen {

namespace {

std::size_t slot_of(std::uint64_t key, std::size_t capacity) noexcept
{
    // Fibonacci hashing spreads the name bytes over the table; capacity is a power of two.
    return static_cast<std::size_t>((key * 0x9E3779B97F4A7C15u) >> 20) & (capacity - 1);
}

}  // namespace

std::uint32_t file_table::add(std::uint64_t key, std::string_view short_name)
{
    std::uint32_t found = find(key);
    if (found != none)
        return found;
    if ((names_.size() + 1) * 4 > keys_.size() * 3)
        grow();
    std::size_t at = slot_of(key, keys_.size());
    while (keys_[at] != 0)
        at = (at + 1) & (keys_.size() - 1);
    keys_[at] = key;
    indexes_[at] = static_cast<std::uint32_t>(names_.size());
    ledger::word name;
    ledger::scan_word(short_name, name);
    names_.push_back(name);
    return indexes_[at];
}

std::uint32_t file_table::find(std::uint64_t key) const noexcept
{
    if (keys_.empty())
        return none;
    for (std::size_t at = slot_of(key, keys_.size());; at = (at + 1) & (keys_.size() - 1)) {
        if (keys_[at] == key)
            return indexes_[at];
        if (keys_[at] == 0)
            return none;
    }
}

void file_table::grow()
{
    std::vector<std::uint64_t> old_keys(keys_.empty() ? 64 : keys_.size() * 2, 0);
    std::vector<std::uint32_t> old_indexes(old_keys.size(), none);
    old_keys.swap(keys_);
    old_indexes.swap(indexes_);
    for (std::size_t i = 0; i < old_keys.size(); ++i) {
        if (old_keys[i] == 0)
            continue;
        std::size_t at = slot_of(old_keys[i], keys_.size());
        while (keys_[at] != 0)
            at = (at + 1) & (keys_.size() - 1);
        keys_[at] = old_keys[i];
        indexes_[at] = old_indexes[i];
    }
}

std::uint32_t unit_tally::count(const ledger::word& unit)
{
    if (last_ == none || units_[last_].view() != unit.view()) {
        auto [place, added] = indexes_.try_emplace(std::string(unit.view()), static_cast<std::uint32_t>(units_.size()));
        if (added) {
            units_.push_back(unit);
            counts_.push_back(0);
        }
        last_ = place->second;
    }
    ++counts_[last_];
    return last_;
}

std::uint32_t unit_tally::most_used() const noexcept
{
    std::uint32_t most = none;
    for (std::uint32_t i = 0; i < counts_.size(); ++i)
        if (most == none || counts_[i] > counts_[most])
            most = i;
    return most;
}

namespace {

// A record as the pairing sorts it: the two lines of one booking get the same key, each from its side.
struct pairing_key {
    std::int64_t cents;
    std::uint32_t debit_file;
    std::uint32_t credit_file;
    std::int32_t nummer;
    std::uint32_t record;

    bool same_booking(const pairing_key& other) const noexcept
    {
        return cents == other.cents && debit_file == other.debit_file && credit_file == other.credit_file &&
               nummer == other.nummer;
    }
};
static_assert(sizeof(pairing_key) == 24, "the bytes per entry line that the pairing takes");

bool sorts_before(const pairing_key& a, const pairing_key& b) noexcept
{
    if (a.debit_file != b.debit_file)
        return a.debit_file < b.debit_file;
    if (a.credit_file != b.credit_file)
        return a.credit_file < b.credit_file;
    if (a.nummer != b.nummer)
        return a.nummer < b.nummer;
    if (a.cents != b.cents)
        return a.cents < b.cents;
    return a.record < b.record;
}

std::int64_t cents_of(double amount) noexcept
{
    std::int64_t cents = 0;
    if (ledger::amount_in_cents(amount, cents))
        return cents;
    // Beyond 2^63 cents (an infinity too) the amounts are told apart by their sign only.
    return amount < 0 ? std::numeric_limits<std::int64_t>::min() : std::numeric_limits<std::int64_t>::max();
}

}  // namespace

void pair_bookings(const std::vector<entry_record>& records, std::vector<std::uint32_t>& unpaired)
{
    std::vector<pairing_key> keys;
    for (std::uint32_t i = 0; i < records.size(); ++i) {
        const entry_record& r = records[i];
        if (r.konto_file == none)
            continue;
        bool debit = r.side == ledger::entry_side::debit;
        keys.push_back({cents_of(r.amount), debit ? r.file : r.konto_file, debit ? r.konto_file : r.file, r.nummer, i});
    }
    std::sort(keys.begin(), keys.end(), sorts_before);
    for (std::size_t first = 0; first < keys.size();) {
        std::size_t end = first + 1;
        while (end < keys.size() && keys[end].same_booking(keys[first]))
            ++end;
        // The lines of one booking key, in record order: the k-th debit pairs with the k-th credit.
        std::size_t debits = 0;
        for (std::size_t i = first; i < end; ++i)
            debits += records[keys[i].record].side == ledger::entry_side::debit ? 1 : 0;
        std::size_t credits = (end - first) - debits;
        std::size_t debit_seen = 0;
        std::size_t credit_seen = 0;
        for (std::size_t i = first; i < end; ++i) {
            bool debit = records[keys[i].record].side == ledger::entry_side::debit;
            std::size_t seen = debit ? debit_seen++ : credit_seen++;
            if (seen >= (debit ? credits : debits))
                unpaired.push_back(keys[i].record);
        }
        first = end;
    }
    std::sort(unpaired.begin(), unpaired.end());
}

}  // namespace pruefen
