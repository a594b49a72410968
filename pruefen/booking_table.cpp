#include "booking_table.h"

#include "books/account_file_set.h"
#include "text/amount_text.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <limits>

namespace pruefen {

std::uint32_t file_table::add(std::uint64_t key, std::string_view short_name)
{
    std::uint32_t found = find(key);
    if (found != none)
        return found;
    if ((names_.size() + 1) * 4 > slots_.size() * 3)
        grow();
    std::size_t at = ledger::account_file_slot(key, slots_.size());
    while (slots_[at].key != 0)
        at = ledger::next_account_file_slot(at, slots_.size());
    slots_[at] = {key, static_cast<std::uint32_t>(names_.size())};
    ledger::word name;
    ledger::scan_word(short_name, name);
    names_.push_back(name);
    return slots_[at].index;
}

std::uint32_t file_table::find(std::uint64_t key) const noexcept
{
    if (slots_.empty())
        return none;
    for (std::size_t at = ledger::account_file_slot(key, slots_.size());; at = ledger::next_account_file_slot(at, slots_.size())) {
        if (slots_[at].key == key)
            return slots_[at].index;
        if (slots_[at].key == 0)
            return none;
    }
}

void file_table::grow()
{
    std::vector<slot> old_slots(slots_.empty() ? 64 : slots_.size() * 2);
    old_slots.swap(slots_);
    for (const slot& old : old_slots) {
        if (old.key == 0)
            continue;
        std::size_t at = ledger::account_file_slot(old.key, slots_.size());
        while (slots_[at].key != 0)
            at = ledger::next_account_file_slot(at, slots_.size());
        slots_[at] = old;
    }
}

void record_list::push_back(const entry_record& record)
{
    if ((size_ & (block_size - 1)) == 0)
        blocks_.push_back(make_large_table<entry_record>(block_size));  // left unwritten until records fill it
    blocks_.back()[size_ & (block_size - 1)] = record;
    ++size_;
}

namespace {

// A record as the pairing sorts it: the two lines of one booking get the same files, cents and Nummer,
// each from its own side. Packed into three words, so that the sort compares plain integers and the walk
// over the sorted keys needs no record.
struct pairing_key {
    std::uint64_t files;   // the debit line's file, then the credit line's file
    std::int64_t cents;
    std::uint64_t nummer_side_record;  // the Nummer (biased), then the side (1: credit) and the record

    static constexpr std::uint64_t credit_bit = std::uint64_t{1} << 31;

    std::uint32_t record() const noexcept { return static_cast<std::uint32_t>(nummer_side_record & (credit_bit - 1)); }
    bool is_credit() const noexcept { return (nummer_side_record & credit_bit) != 0; }
    bool same_booking(const pairing_key& other) const noexcept
    {
        return files == other.files && cents == other.cents && (nummer_side_record >> 32) == (other.nummer_side_record >> 32);
    }
};
static_assert(sizeof(pairing_key) == 24, "the bytes per entry line that the pairing takes");

// Within one booking the debits come first, each side in record order.
bool sorts_before(const pairing_key& a, const pairing_key& b) noexcept
{
    if (a.files != b.files)
        return a.files < b.files;
    if (a.cents != b.cents)
        return a.cents < b.cents;
    return a.nummer_side_record < b.nummer_side_record;
}

std::int64_t cents_of(double amount) noexcept
{
    std::int64_t cents = 0;
    if (ledger::amount_in_cents(amount, cents))
        return cents;
    // Beyond 2^63 cents (an infinity too) the amounts are told apart by their sign only.
    return amount < 0 ? std::numeric_limits<std::int64_t>::min() : std::numeric_limits<std::int64_t>::max();
}

pairing_key key_of(const entry_record& r, std::uint32_t index) noexcept
{
    bool credit = r.side == ledger::entry_side::credit;
    std::uint64_t debit_file = credit ? r.konto_file : r.file;
    std::uint64_t credit_file = credit ? r.file : r.konto_file;
    std::uint64_t nummer = static_cast<std::uint32_t>(r.nummer) ^ 0x80000000u;  // keeps the order of signed numbers
    return {debit_file << 32 | credit_file, cents_of(r.amount),
            nummer << 32 | (credit ? pairing_key::credit_bit : 0) | index};
}

// The file of the debit line of a record's booking: the bookings are laid out by it.
std::uint32_t debit_file_of(const entry_record& r) noexcept
{
    return r.side == ledger::entry_side::debit ? r.file : r.konto_file;
}

}  // namespace

void pair_bookings(const record_list& records, std::uint32_t files, std::vector<std::uint32_t>& unpaired)
{
    // The keys are laid out by the debit line's file first (a counting sort), so that only the keys of
    // one file are sorted at a time: a few hundred, in the cache, rather than all of them at once.
    std::vector<std::uint32_t> starts(std::size_t{files} + 1, 0);
    for (std::uint32_t i = 0; i < records.size(); ++i) {
        const entry_record& r = records[i];
        if (r.konto_file != none)
            ++starts[debit_file_of(r) + 1];
    }
    for (std::uint32_t f = 0; f < files; ++f)
        starts[f + 1] += starts[f];
    // Every key is written below before it is read, so the memory is not cleared first.
    const std::size_t key_count = starts[files];
    large_table<pairing_key> keys = make_large_table<pairing_key>(key_count);
    std::vector<std::uint32_t> next(starts.begin(), starts.end() - 1);
    for (std::uint32_t i = 0; i < records.size(); ++i) {
        const entry_record& r = records[i];
        if (r.konto_file != none)
            keys[next[debit_file_of(r)]++] = key_of(r, i);
    }
    for (std::uint32_t f = 0; f < files; ++f)
        std::sort(keys.get() + starts[f], keys.get() + starts[f + 1], sorts_before);
    for (std::size_t first = 0; first < key_count;) {
        // The lines of one booking: its debits, then its credits, each in record order. The k-th debit
        // pairs with the k-th credit; the later lines of the side that has more are left over.
        std::size_t credits_from = first;
        while (credits_from < key_count && keys[credits_from].same_booking(keys[first]) &&
               !keys[credits_from].is_credit())
            ++credits_from;
        std::size_t end = credits_from;
        while (end < key_count && keys[end].same_booking(keys[first]))
            ++end;
        std::size_t debits = credits_from - first;
        std::size_t credits = end - credits_from;
        for (std::size_t i = first + credits; i < credits_from; ++i)
            unpaired.push_back(keys[i].record());
        for (std::size_t i = credits_from + debits; i < end; ++i)
            unpaired.push_back(keys[i].record());
        first = end;
    }
    std::sort(unpaired.begin(), unpaired.end());
}

}  // namespace pruefen
