#include "booking_table.h"

#include "books/account_key_table.h"
#include "text/amount_text.h"
#include "books/account_file.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <limits>
#include <utility>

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

// A booking as a line of it names it: the other line's file, the Nummer and the cents.
struct booking_key {
    std::int64_t cents;
    std::int32_t nummer;
    std::uint32_t other_file;

    bool operator==(const booking_key&) const = default;
};

// A debit line of the file being paired: its record (all_taken set once a credit took it) and the next
// debit line of the same booking (none: the last).
constexpr std::uint32_t all_taken = std::uint32_t{1} << 31;

struct debit_line {
    std::uint32_t record;
    std::uint32_t next;
};

// A credit line as the pairing lays them out by the file that its Konto word names: its record and its own
// file.
struct credit_line {
    std::uint32_t record;
    std::uint32_t file;
};

// Where a booking's key lands in a table of 2^bits slots.
std::size_t slot_of(const booking_key& key, int bits) noexcept
{
    std::uint64_t h = static_cast<std::uint64_t>(key.cents) * 0x9E3779B97F4A7C15u ^
                      (std::uint64_t{key.other_file} << 32 | static_cast<std::uint32_t>(key.nummer));
    h = (h ^ (h >> 29)) * 0xBF58476D1CE4E5B9u;
    return static_cast<std::size_t>(h >> (64 - bits));
}

// A slot of the table holds one booking of the debit file at hand beside its key, so that a look-up meets
// one slot and no debit line: its first debit line not taken yet (none: all are taken) and its last one,
// behind which a further debit of the booking is chained while the table is made. A slot that holds no
// booking has free_slot as its first.
constexpr std::uint32_t free_slot = UINT32_MAX - 1;

struct booking_slot {
    booking_key booking;
    std::uint32_t first;
    std::uint32_t last;
};
static_assert(sizeof(booking_slot) == 24);

// Pairs the debit lines of one file (their bookings beside them) with the credit lines whose Konto word
// names it (in record order): the debits are told apart by their booking in a table, each booking's debits
// chained in record order, and a credit takes the first debit of its booking not taken yet. The debits and
// credits left over go into unpaired.
void pair_file(const booking_key* bookings, debit_line* debits, std::size_t debit_count, const credit_line* credits,
               std::size_t credit_count, std::size_t credits_behind, const record_list& records,
               std::vector<booking_slot>& slots, std::vector<std::uint32_t>& unpaired)
{
    if (debit_count == 0) {
        for (std::size_t c = 0; c < credit_count; ++c)
            unpaired.push_back(credits[c].record);
        return;
    }
    // At most three quarters of the slots hold a booking.
    int bits = 1;
    while ((std::size_t{3} << bits) < 4 * debit_count)
        ++bits;
    const std::size_t mask = (std::size_t{1} << bits) - 1;
    slots.assign(mask + 1, booking_slot{{}, free_slot, free_slot});
    for (std::uint32_t d = 0; d < debit_count; ++d) {
        const booking_key& booking = bookings[d];
        std::size_t at = slot_of(booking, bits);
        while (slots[at].first != free_slot && !(slots[at].booking == booking))
            at = (at + 1) & mask;
        if (slots[at].first == free_slot)
            slots[at] = {booking, d, d};
        else
            debits[std::exchange(slots[at].last, d)].next = d;
    }
    // The credits lie all over the records: the record some credits ahead is asked for while one is paired,
    // beyond the file's last credit into the next files' (credits_behind of them follow this file's).
    constexpr std::size_t ahead = 8;
    for (std::size_t c = 0; c < credit_count; ++c) {
        if (c + ahead < credit_count + credits_behind)
            __builtin_prefetch(&records.own(credits[c + ahead].record));
        const std::uint32_t record = credits[c].record;
        const record_list::own_part& part = records.own(record);
        const booking_key key{cents_of(part.amount), part.nummer, credits[c].file};
        std::size_t at = slot_of(key, bits);
        while (slots[at].first != free_slot && !(slots[at].booking == key))
            at = (at + 1) & mask;
        const std::uint32_t first = slots[at].first;
        if (first == free_slot || first == none) {
            unpaired.push_back(record);
            continue;
        }
        debit_line& debit = debits[first];
        debit.record |= all_taken;
        slots[at].first = debit.next;
    }
    for (std::size_t d = 0; d < debit_count; ++d)
        if ((debits[d].record & all_taken) == 0)
            unpaired.push_back(debits[d].record);
}

}  // namespace

void pair_bookings(const record_list& records, std::uint32_t files, std::vector<std::uint32_t>& unpaired)
{
    // A file's debit lines are its own records. The credit lines are laid out by the file their Konto word
    // names (a counting sort, in record order), each by its record and its own file. Each file's debits are
    // then paired with its credits through a table of its bookings, in the cache: no sort.
    const std::vector<record_list::run_of_lines>& runs = records.runs();
    // The runs of each file, in record order.
    std::vector<std::uint32_t> file_runs_from(std::size_t{files} + 1, 0);
    for (const record_list::run_of_lines& run : runs)
        ++file_runs_from[run.file + 1];
    for (std::uint32_t f = 0; f < files; ++f)
        file_runs_from[f + 1] += file_runs_from[f];
    std::vector<std::uint32_t> runs_by_file(runs.size());
    {
        std::vector<std::uint32_t> at(file_runs_from.begin(), file_runs_from.end() - 1);
        for (std::uint32_t r = 0; r < runs.size(); ++r)
            runs_by_file[at[runs[r].file]++] = r;
    }

    // Where the credits of each Konto file begin among the credits laid out.
    std::vector<std::uint32_t> credits_from(std::size_t{files} + 1, 0);
    for (std::uint32_t f = 0; f < files; ++f)
        credits_from[f + 1] = credits_from[f] + records.credits_naming(f);
    // The loops over the records do not branch on a record's side, which comes in no order that a branch
    // could guess: a record that is no such line is written all the same, behind the last one kept, where
    // the next record is written again (behind the credits picked, and behind a file's debits gathered).
    large_table<credit_line> credits = make_large_table<credit_line>(credits_from[files]);
    {
        // The credits of a stretch of records are picked first, each written behind the last one picked and
        // counted only where it is one, and then laid out: no write waits for the one before it.
        std::vector<std::uint32_t> next(credits_from.begin(), credits_from.end() - 1);
        constexpr std::size_t stretch = 256;
        struct picked_credit {
            std::uint32_t record;
            std::uint32_t file;
            std::uint32_t konto_file;
        };
        picked_credit picked[stretch];
        std::size_t count = 0;
        auto lay_out = [&] {
            // Every slot is written before it is read, so the memory is not cleared first.
            for (std::size_t p = 0; p < count; ++p)
                credits[next[picked[p].konto_file]++] = {picked[p].record, picked[p].file};
            count = 0;
        };
        records.for_each([&](std::size_t i, std::uint32_t file, const record_list::own_part& part, bool credit) {
            picked[count] = {static_cast<std::uint32_t>(i), file, part.konto_file};
            count += credit & (part.konto_file != none);
            if (count == stretch)
                lay_out();
        });
        lay_out();
    }
    std::vector<booking_key> bookings;
    std::vector<debit_line> debits;
    std::vector<booking_slot> slots;
    for (std::uint32_t f = 0; f < files; ++f) {
        std::size_t lines = 0;
        for (std::uint32_t k = file_runs_from[f]; k < file_runs_from[f + 1]; ++k) {
            const std::uint32_t r = runs_by_file[k];
            lines += (r + 1 < runs.size() ? runs[r + 1].first : records.size()) - runs[r].first;
        }
        if (bookings.size() < lines + 1) {
            bookings.resize(lines + 1);
            debits.resize(lines + 1);
        }
        std::size_t count = 0;
        auto take_debit = [&](std::size_t i, std::uint32_t, const record_list::own_part& part, bool credit) {
            bookings[count] = {cents_of(part.amount), part.nummer, part.konto_file};
            debits[count] = {static_cast<std::uint32_t>(i), none};
            count += !credit & (part.konto_file != none);
        };
        for (std::uint32_t k = file_runs_from[f]; k < file_runs_from[f + 1]; ++k)
            records.for_each_in_run(runs_by_file[k], take_debit);
        pair_file(bookings.data(), debits.data(), count, credits.get() + credits_from[f],
                  credits_from[f + 1] - credits_from[f], credits_from[files] - credits_from[f + 1], records, slots,
                  unpaired);
    }
    std::sort(unpaired.begin(), unpaired.end());
}

}  // namespace pruefen
