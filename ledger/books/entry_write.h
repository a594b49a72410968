// Laying out an entry line under an account file's own column head, so that the closing reads it back on
// the side that was meant.
//
// The amount (with two decimals) and the unit word are right-aligned so that the unit word ends under the
// last letter of the side's title in the column head ("Soll" for a debit, "Haben" for a credit). A credit
// whose unit word would then begin before the Haben column is moved right until it begins at the column; a
// debit whose unit word would begin at or behind the Haben column is moved left until it begins before it.
// Behind both titles come two blanks, the Konto word left-aligned in 8, two blanks and the Nummer, right-
// aligned so that it ends under the last letter of "Nummer" (in 6 when the column head has no "Nummer"),
// never closer than two blanks to the Konto field; then, when there is one, two blanks and the text.
// Positions are counted in characters of the column head line: a tab counts as one, as the closing counts it.
// The line is written with blanks only and must fit, with its line feed, in one bounded read.
#pragma once

#include "books/account_read.h"
#include "text/line_reader.h"
#include "text/text_stream.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace ledger {

// The characters of an entry line in front of its line feed: with it, one bounded read.
inline constexpr std::size_t max_entry_line = max_bounded_read - 1;

// An entry line as laid out, without its line feed.
struct entry_text {
    std::array<char, max_entry_line> text{};
    std::size_t length = 0;

    std::string_view view() const noexcept { return {text.data(), length}; }
};

// What is to be booked in one account file. unit and konto are words (1 to 15 and 1 to 8 characters, no
// white space); text holds no line end and may be empty.
struct entry_fields {
    entry_side side = entry_side::debit;
    double amount = 0.0;
    std::string_view unit;
    std::string_view konto;
    std::int32_t nummer = 0;
    std::string_view text;
};

enum class layout_outcome {
    laid_out,
    side_out_of_reach,  // a debit's unit word cannot begin before the Haben column (the amount is in the way)
    too_long,           // the line would not fit in one bounded read
    read_back_differs,  // the line would be read back with other fields than those given
};

// Lays out entry under column_head (the column head line as read_account_head left it in the line buffer,
// with or without its line feed), whose Haben column read_account_head gave as haben_column. On
// laid_out, out holds the line and scan_entry_line reads it back under haben_column on entry.side with
// entry's amount, unit, konto and nummer; on any other outcome out is left as it was.
// Under "      _________Soll  ________Haben  Konto___  Nummer", a debit of 480 DM to Erloese, number 43:
// "          480.00 DM                 Erloese       43".
layout_outcome lay_out_entry_line(std::string_view column_head, std::int16_t haben_column, const entry_fields& entry,
                                  entry_text& out) noexcept;

// Writes the laid-out line and its line feed (CR LF).
void write_entry_line(text_writer& writer, const entry_text& line) noexcept;

}  // namespace ledger
