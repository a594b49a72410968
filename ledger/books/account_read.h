// Taking an account file apart: its head (the account's name and number, and the Haben column of its
// column head), then its entry lines one at a time, each with its amount, unit word and side.
//
// The account head line is the first line that holds a word, read by "%s %ld". The column head is the next
// line that holds both "Soll" and "Haben"; the Haben column is the position at which its first "Haben"
// begins. An entry line is a line behind the column head that begins with an amount and a word, read by
// "%lf %s %s %ld"; its side is decided by where the unit word's text first occurs in the line: left of the
// Haben column a debit, at it or behind it a credit. Every other line is passed over. Lines are bounded
// reads of at most 254 characters, each piece of a longer line a line of its own.
#pragma once

#include "text/field_scan.h"
#include "text/line_reader.h"
#include "text/text_stream.h"
#include "books/fast_entry_line.h"

#include <cstddef>
#include <cstdint>

namespace ledger {

// The Haben column of a file without a column head (and of one whose "Haben" begins the line).
inline constexpr std::int16_t no_column_head = 0;

// The side of an entry line, as the value by which its amount counts into the balance.
enum class entry_side : std::int16_t { none = 0, debit = -1, credit = +1 };

constexpr int sign_of(entry_side side) noexcept { return static_cast<int>(side); }

// The fields of an entry line, owned by the caller. After entry_side::none the unit word still holds that
// of the last entry line (a line that is no entry line never changes it); amount, konto and nummer are
// only places to fill and are not to be used after it.
struct entry_line {
    double amount = 0.0;
    word unit;
    word konto;
    std::int32_t nummer = 0;
};

// What scan_entry_line found in one line, beyond the entry's fields.
struct entry_scan {
    int fields = 0;                // the fields stored by "%lf %s %s %ld" (below 2: no entry line)
    std::size_t unit_position = 0;  // where the unit word's text first occurs (an entry line only)
};

// Takes one line of an account file's head, for a reader that feeds the lines itself (and counts them).
// Start with name empty and number 0. While name is empty, the line is tried for the account head line by
// "%s %ld" and gives false. After that a line that holds both "Soll" and "Haben" is the column head: gives
// true and stores where its first "Haben" begins into haben_column (no_column_head when "Haben" begins the
// line, which ends the head as well); any other line gives false and stores nothing.
bool scan_account_head_line(std::string_view line, word& name, std::int32_t& number,
                            std::int16_t& haben_column) noexcept;

// Reads the account head line into name and number, then looks for the column head. Gives the Haben column,
// or no_column_head when the file ends first. name and number are replaced from the start: empty and 0
// unless the head line gives them. Reads lines into line; on success line holds the column head.
std::int16_t read_account_head(text_reader& file, line_buffer& line, word& name, std::int32_t& number) noexcept;

// Converts one line by the entry line's reading format into entry and gives its side under haben_column:
// entry_side::none when the line is no entry line (fewer than two fields). found tells what was scanned.
// "12,50 DM" is an entry line: 12 with the unit word ",50", found at the comma.
entry_side scan_entry_line(std::string_view line, std::int16_t haben_column, entry_line& entry,
                           entry_scan& found) noexcept;

// Reads on to the next entry line and gives its side, or entry_side::none when the file holds no further
// entry line.
entry_side read_entry_line(text_reader& file, line_buffer& line, std::int16_t haben_column,
                           entry_line& entry) noexcept;

// The same, telling in found what was scanned of the entry line (found.fields == 4: its Nummer was read).
entry_side read_entry_line(text_reader& file, line_buffer& line, std::int16_t haben_column, entry_line& entry,
                           entry_scan& found) noexcept;

// The side of an entry line whose unit word's text first occurs at unit_position: left of the Haben column
// a debit, at it or behind it a credit.
constexpr entry_side side_of_unit_at(std::size_t unit_position, std::int16_t haben_column) noexcept
{
    return static_cast<std::int16_t>(unit_position) < haben_column ? entry_side::debit : entry_side::credit;
}

// read_entry_amount's general way for one line that the fast entry-line reader did not take: its side by
// its first two fields ("%lf %s"), or entry_side::none when it is no entry line.
entry_side general_entry_amount(std::string_view line, std::int16_t haben_column, entry_line& entry) noexcept;

// Reads on to the next entry line as read_entry_line does, with the same lines counting as entry lines and
// the same amount, unit word and side, but takes no more than a balance needs: the Konto word and the
// Nummer value are not read (entry.konto and entry.nummer are left as they are), and the lines are read
// in place, so line need not hold the last of them. It is taken inline wherever it is called, so that the
// loop over an account file's lines takes the line read and the common line without a call of its own.
[[gnu::always_inline]] inline entry_side read_entry_amount(text_reader& file, line_buffer& line,
                                                           std::int16_t haben_column, entry_line& entry) noexcept
{
    for (std::string_view text; !(text = read_bounded_line_in_place(file, line)).empty();) {
        std::size_t unit_position = 0;
        std::size_t unit_end = 0;
        if (scan_common_entry(text, entry.amount, entry.unit, unit_position, unit_end))
            return side_of_unit_at(unit_position, haben_column);
        if (entry_side side = general_entry_amount(text, haben_column, entry); side != entry_side::none)
            return side;
    }
    return entry_side::none;
}

}  // namespace ledger
