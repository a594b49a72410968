#include "booking_table.h"

#include "books/account_key_table.h"
#include "text/amount_text.h"
#include "books/account_file.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <limits>

namespace pruefen {

std::uint32_t file_table::add(std::uint64_t key, std::string_view short_name)
{
    auto kept = indexes_.enter(key, static_cast<std::uint32_t>(names_.size()));
    if (kept.added) {
        ledger::word name;
        ledger::scan_word(short_name, name);
        names_.push_back(name);
    }
    return *kept.value;
}

std::uint32_t file_table::find(std::uint64_t key) const noexcept
{
    return indexes_.value_or(key, none);
}

std::uint32_t file_table::find_word(const ledger::word& name) const noexcept
{
    if constexpr (ledger::native_file_name_rules != ledger::file_name_rules::posix)
        return find(ledger::account_file_key(ledger::short_name_of(name.view())));
    // The bytes of the short name as account_file_key lays them out, the first in the lowest byte.
    std::uint64_t eight = 0;
    std::memcpy(&eight, name.text.data(), sizeof eight);
    if constexpr (std::endian::native == std::endian::big)
        eight = __builtin_bswap64(eight);
    const std::size_t length = name.length < ledger::short_name_length ? name.length : ledger::short_name_length;
    return find(length >= 8 ? eight : eight & ((std::uint64_t{1} << (8 * length)) - 1));
}

std::size_t record_list::run_of(std::size_t index) const noexcept
{
    auto holds = [&](std::size_t run) {
        return run < runs_.size() && runs_[run].first <= index &&
               (run + 1 == runs_.size() || runs_[run + 1].first > index);
    };
    if (holds(last_run_))
        return last_run_;
    if (holds(last_run_ + 1))
        return ++last_run_;
    auto after = std::upper_bound(runs_.begin(), runs_.end(), index,
                                  [](std::size_t i, const run_of_lines& run) { return i < run.first; });
    last_run_ = static_cast<std::size_t>(after - runs_.begin()) - 1;
    return last_run_;
}

entry_record record_list::operator[](std::size_t index) const noexcept
{
    const run_of_lines& run = runs_[run_of(index)];
    const own_part& part = own_[index];
    const std::uint32_t line_side = line_and_side_[index];
    return {part.amount,
            part.nummer,
            run.first_line + (line_side >> 1),
            run.file,
            part.konto_file,
            run.unit,
            (line_side & 1) != 0 ? ledger::entry_side::credit : ledger::entry_side::debit};
}

namespace {

std::int64_t cents_of(double amount) noexcept
{
    std::int64_t cents = 0;
    if (ledger::amount_in_cents(amount, cents))
        return cents;
    // Beyond 2^63 cents (an infinity too) the amounts are told apart by their sign only.
    return amount < 0 ? std::numeric_limits<std::int64_t>::min() : std::numeric_limits<std::int64_t>::max();
}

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
static_assert(sizeof(pairing_key) == 24, "the bytes per key that the pairing takes");

// Within one booking the debits come first, each side in record order.
bool sorts_before(const pairing_key& a, const pairing_key& b) noexcept
{
    if (a.files != b.files)
        return a.files < b.files;
    if (a.cents != b.cents)
        return a.cents < b.cents;
    return a.nummer_side_record < b.nummer_side_record;
}

pairing_key key_of(std::uint32_t file, const record_list::own_part& part, bool credit, std::size_t index) noexcept
{
    std::uint64_t debit_file = credit ? part.konto_file : file;
    std::uint64_t credit_file = credit ? file : part.konto_file;
    std::uint64_t nummer = static_cast<std::uint32_t>(part.nummer) ^ 0x80000000u;  // keeps the order of signed numbers
    return {debit_file << 32 | credit_file, cents_of(part.amount),
            nummer << 32 | (credit ? pairing_key::credit_bit : 0) | index};
}

// Calls take(index, file, part, credit) for every record that takes part in the pairing, in record order.
template <typename Take>
void for_each_taking_part(const record_list& records, Take take)
{
    records.for_each([&](std::size_t i, std::uint32_t file, const record_list::own_part& part, bool credit) {
        if (part.konto_file != none)
            take(i, file, part, credit);
    });
}

std::uint32_t debit_file_of(std::uint32_t file, const record_list::own_part& part, bool credit) noexcept
{
    return credit ? part.konto_file : file;
}

// Pairs the sorted keys of one debit file. The lines of one booking: its debits, then its credits, each in
// record order. The k-th debit pairs with the k-th credit; the later lines of the side that has more are
// left over.
void pair_sorted(const pairing_key* keys, std::size_t key_count, std::vector<std::uint32_t>& unpaired)
{
    for (std::size_t first = 0; first < key_count;) {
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
}

}  // namespace

void pair_bookings(const record_list& records, std::uint32_t files, std::vector<std::uint32_t>& unpaired)
{
    constexpr std::size_t slices = 5;
    // The keys are laid out by the debit line's file (a counting sort), so that only the keys of one file
    // are sorted at a time: a few hundred, in the cache, rather than all of them at once. A file's keys
    // that already come in order are not sorted. They are laid out for a slice of the debit files at a
    // time, each slice of about a fifth of the keys (or one file's keys, where it has more), so that the
    // keys take 4.8 bytes per record rather than 24.
    std::vector<std::uint32_t> counts(files, 0);
    std::size_t key_count = 0;
    for_each_taking_part(records, [&](std::size_t, std::uint32_t file, const record_list::own_part& part, bool credit) {
        ++counts[debit_file_of(file, part, credit)];
        ++key_count;
    });
    const std::size_t slice_keys = key_count / slices + 1;
    std::size_t largest_slice = 0;
    for (std::uint32_t f = 0, slice = 0; f < files; ++f) {
        slice = slice + counts[f] > slice_keys ? counts[f] : slice + counts[f];
        largest_slice = std::max<std::size_t>(largest_slice, slice);
    }
    large_table<pairing_key> keys = make_large_table<pairing_key>(largest_slice);
    std::vector<std::uint32_t> next(std::size_t{files} + 1, 0);
    for (std::uint32_t first_file = 0; first_file < files;) {
        // The slice of debit files from first_file up to end_file, and where each file's keys begin.
        std::uint32_t end_file = first_file;
        std::size_t in_slice = 0;
        while (end_file < files && (end_file == first_file || in_slice + counts[end_file] <= slice_keys)) {
            next[end_file] = static_cast<std::uint32_t>(in_slice);
            in_slice += counts[end_file++];
        }
        for_each_taking_part(records, [&](std::size_t i, std::uint32_t file, const record_list::own_part& part, bool credit) {
            std::uint32_t debit_file = debit_file_of(file, part, credit);
            if (debit_file >= first_file && debit_file < end_file)
                keys[next[debit_file]++] = key_of(file, part, credit, i);
        });
        // Every key of the slice is written before it is read, so the memory is not cleared first.
        for (std::uint32_t f = first_file, from = 0; f < end_file; from = next[f++]) {
            pairing_key* begin = keys.get() + from;
            pairing_key* end = keys.get() + next[f];
            if (!std::is_sorted(begin, end, sorts_before))
                std::sort(begin, end, sorts_before);
        }
        pair_sorted(keys.get(), in_slice, unpaired);
        first_file = end_file;
    }
    std::sort(unpaired.begin(), unpaired.end());
}

}  // namespace pruefen
