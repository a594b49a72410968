// What pruefen keeps of the books while it reads them, so that it can judge each line against all the
// others at the end: the account files that the chart names, the unit words of the entry lines with the
// number of lines that use each, and 18 bytes per entry line (its amount, Nummer and Konto file in 16,
// its line and side in 2; its file and unit word once for each run of lines that share them). None of it
// holds a line's text: the memory grows with the number of entry lines only.
#pragma once

#include "books/account_key_table.h"
#include "books/account_read.h"
#include "books/books_unit.h"
#include "kit/out_of_memory.h"
#include "text/field_scan.h"
#include "system/system_file.h"

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <vector>

namespace pruefen {

inline constexpr std::uint32_t none = UINT32_MAX;
// The most entry lines that the pairing takes (it keeps a record's index in 31 bits): 64 GiB of records.
inline constexpr std::size_t max_records = std::size_t{1} << 31;

// The account files that the chart names, each once, in the order in which the chart first names them,
// found by the key of their short name (ledger::account_file_key): the table of account file keys, with
// each file's index beside its key, so that a look-up (one for every entry line's Konto word) meets one
// cache line, and doubling, so that such a look-up probes few slots.
class file_table {
public:
    // Gives the index of the file of that key, adding it under short_name when it is new.
    std::uint32_t add(std::uint64_t key, std::string_view short_name);
    // Gives the index of the file of that key, or none.
    std::uint32_t find(std::uint64_t key) const noexcept { return indexes_.value_or(key, none); }
    // Gives the index of the file whose short name the word begins with (a Konto word), or none: the key
    // is taken from the word's first eight bytes where the file names are those of POSIX.
    std::uint32_t find_word(const ledger::word& name) const noexcept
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
    std::string_view short_name(std::uint32_t file) const noexcept { return names_[file].view(); }
    std::size_t size() const noexcept { return names_.size(); }

private:
    // As any other memory of the run that it cannot have, a table that cannot grow ends the run.
    ledger::account_key_table<std::uint32_t, ledger::key_table_growth::doubling> indexes_{
        ledger::native_file_name_rules, ledger::messages::memory_exhausted};
    std::vector<ledger::word> names_;
};

// The unit words of the entry lines and how many lines carry each.
using ledger::unit_tally;

// One entry line of the books, as the record list takes it and gives it back.
struct entry_record {
    double amount;
    std::int32_t nummer;
    std::uint32_t line;        // its line number in its file
    std::uint32_t file;        // the account file it stands in
    std::uint32_t konto_file;  // the file its Konto word names; none: it takes no part in the pairing
    std::uint32_t unit;        // its unit word, in the unit_tally
    ledger::entry_side side;   // debit or credit
};

// A table of plain records in memory that may be backed by large pages (ledger::allocate_large_block):
// pruefen keeps one record of every entry line, and small pages would take a page fault every 4 KiB.
struct large_block_release {
    void operator()(void* block) const noexcept { ledger::free_large_block(block); }
};
template <typename Record>
using large_table = std::unique_ptr<Record[], large_block_release>;

// Gives a table of count records, not cleared. A run that cannot have the memory ends, as it does where
// any other of its tables cannot grow.
template <typename Record>
large_table<Record> make_large_table(std::size_t count) noexcept
{
    static_assert(std::is_trivially_default_constructible_v<Record> && std::is_trivially_destructible_v<Record>);
    void* block = count > ~std::size_t{0} / sizeof(Record) ? nullptr : ledger::allocate_large_block(count * sizeof(Record));
    if (block == nullptr)
        ledger::end_for_lack_of_memory();
    return large_table<Record>(static_cast<Record*>(block));
}

// Blocks of a fixed size of one kind of record: a record once stored is never moved, so the list grows
// without copying what it holds, and each page of it is touched first when a record is written there.
template <typename Record, std::size_t Bits>
class block_list {
public:
    static constexpr std::size_t block_bits = Bits;
    static constexpr std::size_t block_size = std::size_t{1} << Bits;

    // Adds a block for the records from the next index on, and gives it: left unwritten until records fill it.
    Record* add_block()
    {
        blocks_.push_back(make_large_table<Record>(block_size));
        return blocks_.back().get();
    }
    const Record& operator[](std::size_t index) const noexcept
    {
        return blocks_[index >> block_bits][index & (block_size - 1)];
    }

private:
    std::vector<large_table<Record>> blocks_;
};

// The records of the entry lines in record order. The lines of one account file come one after the other
// and mostly carry one unit word, so a record keeps its file and unit in a run of records that share them
// (with the first line number of the run), and itself only what differs from line to line. At most one
// block of each kind is not full.
class record_list {
public:
    [[gnu::always_inline]] void push_back(const entry_record& record)
    {
        // The run at hand and the blocks at hand are kept beside the lists, so that a line of the run is
        // told by four comparisons (a line in front of the run's first wraps to a number beyond a run's
        // lines) and stored without a look at the lists. A block of the lines and sides holds whole blocks
        // of the own parts, so a new block of either begins with a new block of the own parts.
        std::uint32_t line_in_run = record.line - run_first_line_;
        const std::size_t in_block = size_ & (block_size - 1);
        if (in_block == 0 || record.file != run_file_ || record.unit != run_unit_ || line_in_run >= most_lines_in_run)
            line_in_run = make_room(record);
        own_at_[in_block] = {record.amount, record.nummer, record.konto_file};
        const bool credit = record.side == ledger::entry_side::credit;
        line_and_side_at_[size_ & (line_block_size - 1)] =
            static_cast<std::uint16_t>(line_in_run << 1 | (credit ? 1u : 0u));
        ++size_;
        // Counted without a branch on the side, which comes in no order a branch could guess: any other
        // record adds 0 to the first count.
        const bool named = credit & (record.konto_file != none);
        count_credit(named ? record.konto_file : 0, named);
    }
    std::size_t size() const noexcept { return size_; }
    // The record of that index, put together from its parts. Reads in record order find the record's run
    // at once (the list remembers the run of the last read); others look for it.
    entry_record operator[](std::size_t index) const noexcept;

    // What a record keeps of its own, in 16 bytes.
    struct own_part {
        double amount;
        std::int32_t nummer;
        std::uint32_t konto_file;
    };
    static constexpr std::size_t block_bits = 17;
    static constexpr std::size_t block_size = std::size_t{1} << block_bits;  // 2 MiB of own parts

    // What the records of one run share: from its first record on, up to the next run's first.
    struct run_of_lines {
        std::uint32_t first;       // the index of its first record
        std::uint32_t file;
        std::uint32_t first_line;  // its records' lines are counted from it
        std::uint32_t unit;
    };
    // A record's line within its run and its side, in two bytes: the line from the run's first line times
    // two, plus 1 for a credit.
    static constexpr std::uint32_t most_lines_in_run = 1u << 15;

    const own_part& own(std::size_t index) const noexcept { return own_[index]; }

    // Calls take(index, file, own part, credit) for every record of the run of that index, in record order,
    // a block at a time.
    template <typename Take>
    void for_each_in_run(std::size_t r, Take take) const
    {
        const std::size_t end = r + 1 < runs_.size() ? runs_[r + 1].first : size_;
        const std::uint32_t file = runs_[r].file;
        for (std::size_t i = runs_[r].first; i < end;) {
            // A block of the lines and sides holds whole blocks of the own parts.
            const std::size_t block_end = std::min(end, (i | (block_size - 1)) + 1);
            const own_part* part = &own_[i];
            const std::uint16_t* line_side = &line_and_side_[i];
            for (; i < block_end; ++i, ++part, ++line_side)
                take(i, file, *part, (*line_side & 1) != 0);
        }
    }
    // The same for every record, in record order.
    template <typename Take>
    void for_each(Take take) const
    {
        for (std::size_t r = 0; r < runs_.size(); ++r)
            for_each_in_run(r, take);
    }
    // The number of credit records whose Konto file is that one.
    std::uint32_t credits_naming(std::uint32_t konto_file) const noexcept
    {
        return konto_file < credits_naming_.size() ? credits_naming_[konto_file] : 0;
    }
    std::uint16_t line_and_side(std::size_t index) const noexcept { return line_and_side_[index]; }
    const std::vector<run_of_lines>& runs() const noexcept { return runs_; }
    // The index of the run that holds the record of that index.
    std::size_t run_of(std::size_t index) const noexcept;

private:
    static constexpr std::size_t line_block_bits = 20;  // 2 MiB of lines and sides as well
    static constexpr std::size_t line_block_size = std::size_t{1} << line_block_bits;
    static_assert(line_block_size % block_size == 0);

    // Adds the blocks that the next record begins, and starts a new run where it takes no part in the run at
    // hand. Gives the record's line within its run.
    [[gnu::noinline]] std::uint32_t make_room(const entry_record& record)
    {
        if ((size_ & (block_size - 1)) == 0)
            own_at_ = own_.add_block();
        if ((size_ & (line_block_size - 1)) == 0)
            line_and_side_at_ = line_and_side_.add_block();
        const std::uint32_t line_in_run = record.line - run_first_line_;
        if (size_ != 0 && record.file == run_file_ && record.unit == run_unit_ && line_in_run < most_lines_in_run)
            return line_in_run;
        runs_.push_back({static_cast<std::uint32_t>(size_), record.file, record.line, record.unit});
        run_file_ = record.file;
        run_unit_ = record.unit;
        run_first_line_ = record.line;
        return 0;
    }

    void count_credit(std::uint32_t konto_file, std::uint32_t count)
    {
        if (konto_file >= credits_naming_.size()) [[unlikely]]
            credits_naming_.resize(std::size_t{konto_file} + 1, 0);
        credits_naming_[konto_file] += count;
    }

    block_list<own_part, block_bits> own_;
    block_list<std::uint16_t, line_block_bits> line_and_side_;
    own_part* own_at_ = nullptr;  // the last block of each
    std::uint16_t* line_and_side_at_ = nullptr;
    std::vector<run_of_lines> runs_;
    std::vector<std::uint32_t> credits_naming_;  // for each Konto file, the credit records that name it
    std::size_t size_ = 0;
    mutable std::size_t last_run_ = 0;
    std::uint32_t run_file_ = 0;        // the last run's file, unit and first line
    std::uint32_t run_unit_ = 0;
    std::uint32_t run_first_line_ = 0;
};
static_assert(sizeof(record_list::own_part) == 16, "the bytes per entry line that pruefen states");

// Pairs the records one to one: a record of file A on one side with Konto file K and Nummer n pairs with a
// record of file K on the other side with Konto file A, the same Nummer and the same amount to the cent.
// Of several records that could pair, the first debit takes the first credit and so on in record order,
// so the later ones are left over. Stores the index of every record that takes part and has no partner
// into unpaired, in record order. The records' files are below files. Takes 8 bytes per credit record that
// takes part, 24 bytes per record of the largest file and 24 bytes for each slot of its table (4/3 to 8/3
// slots a debit record that takes part), and 12 bytes per file.
void pair_bookings(const record_list& records, std::uint32_t files, std::vector<std::uint32_t>& unpaired);

}  // namespace pruefen
