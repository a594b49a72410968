// Any bytes as the entry lines of an account file, read by the fast ways and by the general scanners, which
// must agree exactly. The first byte of the input is the Haben column; the rest is the file's text.
//   - scan_common_entry, on every line, where it takes the line: the general reading format stores the same
//     amount (bit for bit) and unit word, the unit word first occurs at the position it gives, and the word
//     ends where it says; where it does not take the line it stores nothing. It reads nothing past the line
//     (each line lies in a heap block of its exact size);
//   - scan_entry_line, on every line: the same count of fields, side, unit-word position, amount, unit word,
//     Konto word and Nummer value as the general scanners give (those of the Konto word and Nummer that
//     are not read stay as they were);
//   - the whole file read by read_entry_amount (lines in place, only amount and unit word), by
//     read_entry_line (lines copied, every field), and in runs of common lines as an account is balanced
//     (take_common_entry_lines, 16 and, where the processor has AVX2, 32 bytes at a time, with
//     read_entry_amount for every other line): the same sides, amounts and unit words, in the same order;
//   - the whole file read in runs of common lines with all four fields as pruefen reads it
//     (take_whole_common_entry_lines, both ways, with read_entry_line for every other line, and no run
//     behind a piece that did not end its line): the same sides, amounts, unit words, Konto words and
//     Nummer values as read_entry_line gives.
#include "books/account_read.h"
#include "books/entry_run.h"
#include "fuzz_check.h"

#include <cstring>
#include <memory>
#include <string_view>
#include <vector>

#include <sys/mman.h>
#include <unistd.h>

namespace {

using ledger::entry_side;
using ledger::word;

bool same_bits(double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; }

bool same_word(const word& a, const word& b)
{
    return a.view() == b.view() && a.text[a.length] == '\0' && b.text[b.length] == '\0';
}

// The side of a line by the general scanners alone, as the reading format defines it.
entry_side general_side(std::string_view line, std::int16_t haben_column, ledger::entry_line& entry,
                        ledger::entry_scan& found)
{
    found.fields = ledger::scan_entry_fields(line, entry.amount, entry.unit, entry.konto, entry.nummer);
    if (found.fields < 2)
        return entry_side::none;
    found.unit_position = line.find(entry.unit.view());
    return static_cast<std::int16_t>(found.unit_position) < haben_column ? entry_side::debit : entry_side::credit;
}

void check_line(std::string_view bytes, std::int16_t haben_column)
{
    std::unique_ptr<char[]> block(new char[bytes.size() + 1]);
    std::memcpy(block.get(), bytes.data(), bytes.size());
    std::string_view line(block.get(), bytes.size());

    double amount = -1.0;
    word unit;
    std::size_t position = 1000;
    std::size_t end = 1000;
    bool common = ledger::scan_common_entry(line, amount, unit, position, end);
    double general_amount = -1.0;
    word general_unit;
    int general_fields = ledger::scan_fields(line, general_amount, general_unit);
    if (common) {
        FUZZ_CHECK(general_fields == 2);
        FUZZ_CHECK(same_bits(amount, general_amount));
        FUZZ_CHECK(same_word(unit, general_unit));
        FUZZ_CHECK(position == line.find(general_unit.view()));
        FUZZ_CHECK(end > position && end <= line.size() && (end == line.size() || ledger::is_white_space(line[end])));
        FUZZ_CHECK(!ledger::is_white_space(line[end - 1]));
    } else {
        FUZZ_CHECK(amount == -1.0 && unit.length == 0 && position == 1000 && end == 1000);
    }

    ledger::entry_line fast;
    ledger::entry_line general;
    ledger::entry_scan fast_found;
    ledger::entry_scan general_found;
    entry_side fast_side = ledger::scan_entry_line(line, haben_column, fast, fast_found);
    entry_side side = general_side(line, haben_column, general, general_found);
    FUZZ_CHECK(fast_side == side);
    FUZZ_CHECK(fast_found.fields == general_found.fields);
    if (side != entry_side::none) {
        FUZZ_CHECK(fast_found.unit_position == general_found.unit_position);
        FUZZ_CHECK(same_bits(fast.amount, general.amount));
        FUZZ_CHECK(same_word(fast.unit, general.unit));
    }
    // Both start empty, so the fields that were not read must be left alike too.
    FUZZ_CHECK(same_word(fast.konto, general.konto));
    FUZZ_CHECK(fast.nummer == general.nummer);
}

int memory_file(std::string_view text)
{
    int file = memfd_create("account", 0);
    FUZZ_CHECK(file >= 0);
    for (std::size_t at = 0; at < text.size();) {
        ssize_t written = write(file, text.data() + at, text.size() - at);
        FUZZ_CHECK(written > 0);
        at += static_cast<std::size_t>(written);
    }
    FUZZ_CHECK(lseek(file, 0, SEEK_SET) == 0);
    return file;
}

// One entry line as a reader gave it (konto and nummer where all four fields were read, else empty and 0).
struct taken_line {
    entry_side side;
    double amount;
    word unit;
    word konto{};
    std::int32_t nummer = 0;
};

void keep(std::vector<taken_line>& lines, entry_side side, double amount, ledger::short_word unit)
{
    word text;
    ledger::store_short_word(unit, text);
    lines.push_back({side, amount, text});
}

// The lines in runs, as balance_account reads them; unit is the last unit word afterwards.
void read_in_runs(ledger::text_reader& reader, ledger::line_buffer& line, std::int16_t haben_column,
                  std::vector<taken_line>& lines, word& unit)
{
    ledger::entry_line entry;
    auto take = [&lines](entry_side side, double amount, ledger::short_word taken) { keep(lines, side, amount, taken); };
    for (entry_side side;;) {
        ledger::take_common_entry_lines(reader, haben_column, entry, take);
        if ((side = ledger::read_entry_amount(reader, line, haben_column, entry)) == entry_side::none)
            break;
        lines.push_back({side, entry.amount, entry.unit});
    }
    unit = entry.unit;
}

#if defined(LEDGER_ENTRY_RUN_AVX2)
[[LEDGER_AVX2_TARGET]] void read_in_runs_avx2(ledger::text_reader& reader, ledger::line_buffer& line,
                                              std::int16_t haben_column, std::vector<taken_line>& lines, word& unit)
{
    ledger::entry_line entry;
    auto take = [&lines](entry_side side, double amount, ledger::short_word taken) { keep(lines, side, amount, taken); };
    for (entry_side side;;) {
        ledger::take_common_entry_lines_avx2(reader, haben_column, entry, take);
        if ((side = ledger::read_entry_amount(reader, line, haben_column, entry)) == entry_side::none)
            break;
        lines.push_back({side, entry.amount, entry.unit});
    }
    unit = entry.unit;
}
#endif

// The lines in runs of whole common lines, as pruefen reads them.
template <class Run>
void read_in_whole_runs(ledger::text_reader& reader, ledger::line_buffer& line, std::int16_t haben_column,
                        std::vector<taken_line>& lines, Run run)
{
    ledger::entry_line entry;
    ledger::entry_scan found;
    bool piece_open = false;
    for (entry_side side;;) {
        if (!piece_open)
            run(reader, haben_column, lines);
        if ((side = ledger::read_entry_line(reader, line, haben_column, entry, found)) == entry_side::none)
            break;
        piece_open = line.length == 0 || line.text[line.length - 1] != '\n';
        lines.push_back({side, entry.amount, entry.unit, found.fields == 4 ? entry.konto : word{},
                         found.fields == 4 ? entry.nummer : 0});
    }
}

void keep_whole(std::vector<taken_line>& lines, const ledger::entry_run::whole_common_line& taken)
{
    word unit;
    ledger::store_short_word(taken.unit, unit);
    lines.push_back({taken.side, taken.amount, unit, taken.konto, taken.nummer});
}

void whole_run_by_sixteen(ledger::text_reader& reader, std::int16_t haben_column, std::vector<taken_line>& lines)
{
    ledger::take_whole_common_entry_lines(
        reader, haben_column, [&lines](const ledger::entry_run::whole_common_line& taken) { keep_whole(lines, taken); });
}

#if defined(LEDGER_ENTRY_RUN_AVX2)
[[LEDGER_AVX2_TARGET]] void whole_run_by_thirty_two(ledger::text_reader& reader, std::int16_t haben_column,
                                                    std::vector<taken_line>& lines)
{
    ledger::take_whole_common_entry_lines_avx2(
        reader, haben_column, [&lines](const ledger::entry_run::whole_common_line& taken) { keep_whole(lines, taken); });
}
#endif

void check_same_lines(const std::vector<taken_line>& lines, const std::vector<taken_line>& general)
{
    FUZZ_CHECK(lines.size() == general.size());
    for (std::size_t i = 0; i < lines.size(); ++i) {
        FUZZ_CHECK(lines[i].side == general[i].side);
        FUZZ_CHECK(same_bits(lines[i].amount, general[i].amount));
        FUZZ_CHECK(same_word(lines[i].unit, general[i].unit));
        FUZZ_CHECK(same_word(lines[i].konto, general[i].konto));
        FUZZ_CHECK(lines[i].nummer == general[i].nummer);
    }
}

ledger::text_reader by_lines;
ledger::text_reader in_place;
ledger::text_reader copied;
ledger::line_buffer line;
ledger::line_buffer other_line;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0 || size > (1u << 20))
        return 0;
    auto haben_column = static_cast<std::int16_t>(data[0]);
    std::string_view text(reinterpret_cast<const char*>(data) + 1, size - 1);

    ledger::start_reading(by_lines, memory_file(text));
    while (ledger::read_bounded_line(by_lines, line) > 0)
        check_line(line.view(), haben_column);
    close(by_lines.file);

    ledger::start_reading(in_place, memory_file(text));
    ledger::start_reading(copied, memory_file(text));
    ledger::entry_line fast;
    ledger::entry_line general;
    ledger::entry_scan general_found;
    std::vector<taken_line> general_lines;
    std::vector<taken_line> whole_general_lines;
    for (;;) {
        entry_side fast_side = ledger::read_entry_amount(in_place, line, haben_column, fast);
        entry_side side = ledger::read_entry_line(copied, other_line, haben_column, general, general_found);
        FUZZ_CHECK(fast_side == side);
        FUZZ_CHECK(same_word(fast.unit, general.unit));
        if (side == entry_side::none)
            break;
        FUZZ_CHECK(same_bits(fast.amount, general.amount));
        general_lines.push_back({side, general.amount, general.unit});
        whole_general_lines.push_back({side, general.amount, general.unit,
                                       general_found.fields == 4 ? general.konto : word{},
                                       general_found.fields == 4 ? general.nummer : 0});
    }
    close(in_place.file);
    close(copied.file);

    std::vector<taken_line> lines;
    word unit;
    ledger::start_reading(in_place, memory_file(text));
    read_in_runs(in_place, line, haben_column, lines, unit);
    close(in_place.file);
    check_same_lines(lines, general_lines);
    FUZZ_CHECK(same_word(unit, general.unit));
#if defined(LEDGER_ENTRY_RUN_AVX2)
    if (ledger::processor_has_avx2()) {
        lines.clear();
        ledger::start_reading(in_place, memory_file(text));
        read_in_runs_avx2(in_place, line, haben_column, lines, unit);
        close(in_place.file);
        check_same_lines(lines, general_lines);
        FUZZ_CHECK(same_word(unit, general.unit));
    }
#endif

    lines.clear();
    ledger::start_reading(in_place, memory_file(text));
    read_in_whole_runs(in_place, line, haben_column, lines, &whole_run_by_sixteen);
    close(in_place.file);
    check_same_lines(lines, whole_general_lines);
#if defined(LEDGER_ENTRY_RUN_AVX2)
    if (ledger::processor_has_avx2()) {
        lines.clear();
        ledger::start_reading(in_place, memory_file(text));
        read_in_whole_runs(in_place, line, haben_column, lines, &whole_run_by_thirty_two);
        close(in_place.file);
        check_same_lines(lines, whole_general_lines);
    }
#endif
    return 0;
}
