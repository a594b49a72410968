// pruefen's judging of one line behind an account file's column head: the findings of the line itself,
// its share of the account's sums as the closing counts it, and the record of an entry line for the
// judging of the books at the end.
#pragma once

#include "books/account_read.h"
#include "booking_table.h"
#include "text/exact_sum.h"
#include "text/line_reader.h"
#include "findings.h"

#include <cstdint>
#include <string_view>
#include <vector>

namespace pruefen {

// Which line of the account file the last bounded read belongs to. A line of more than 254 characters comes
// in pieces, and every piece keeps the number of the line it is part of.
struct line_count {
    std::uint32_t number = 0;
    bool continued = false;  // the piece is not the first of its line
    bool line_open = false;  // the piece did not end its line
};

// The sums of one account.
struct account_sums {
    ledger::exact_sum debit;
    ledger::exact_sum credit;
    ledger::exact_sum balance;  // the closing's balance: the sides times the amounts

    // Adds an entry line's amount to its side's sum and, times its side, to the balance: the amount is
    // taken apart once for both.
    void add(ledger::entry_side side, double amount) noexcept
    {
        ledger::exact_sum& of_side = side == ledger::entry_side::debit ? debit : credit;
        ledger::exact_sum::bin_term term;
        if (ledger::exact_sum::bin_term_of(amount, term)) {
            of_side.add(term);
            term.mantissa *= ledger::sign_of(side);
            balance.add(term);
        } else {
            of_side.add(amount);
            balance.add(ledger::sign_of(side) * amount);
        }
    }
};

// What the judging of the entry lines adds to, and the file table in which it finds the Konto words.
struct entry_books {
    const file_table& files;
    unit_tally& units;
    record_list& records;
    std::vector<finding>& findings;
};

// Reads the next piece of the account file in place (see ledger::read_bounded_line_in_place) and counts
// it into count. Empty when the file has no more.
[[gnu::always_inline]] inline std::string_view read_counted_piece(ledger::text_reader& file, ledger::line_buffer& line,
                                                                  line_count& count) noexcept
{
    const std::string_view piece = ledger::read_bounded_line_in_place(file, line);
    if (piece.empty())
        return piece;
    count.continued = count.line_open;
    if (!count.line_open && count.number < last_line_number)
        ++count.number;
    count.line_open = piece.back() != '\n';
    return piece;
}

// Counts a whole line that was taken without a bounded read into count.
inline void count_whole_line(line_count& count) noexcept
{
    count.continued = false;
    if (count.number < last_line_number)
        ++count.number;
    count.line_open = false;
}

// What is read of one account file behind its column head, and where it stands.
struct account_lines {
    ledger::text_reader& file;
    ledger::line_buffer& line;
    std::uint32_t chart_line;
    std::uint32_t file_index;  // in the file table
    std::int16_t haben_column;
};

// Judges every line behind the column head up to the file's end (a piece of a longer line counts as a line
// of its own), adds each entry line to the sums as the closing does, and keeps a record of it for the
// judging at the end. entry ends with the unit word of the file's last entry line.
void check_entry_lines(entry_books& books, const account_lines& lines, line_count& count, ledger::entry_line& entry,
                       account_sums& sums);

}  // namespace pruefen
