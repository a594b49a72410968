// Taking an account file apart: its head (the account's name and number, and the Haben column of its
// column head), then its entry lines one at a time, each with its amount, unit word and side.
#pragma once

#include "field_scan.h"
#include "line_reader.h"
#include "text_stream.h"

#include <cstdint>

namespace abschluss {

inline constexpr std::int16_t debit = -1;
inline constexpr std::int16_t credit = +1;
inline constexpr std::int16_t no_more_entries = 0;
inline constexpr std::int16_t no_column_head = 0;

// Reads the account head line (the first line that holds a word: "%s %ld") into name and number, then
// looks for the column head: the next line that holds both "Soll" and "Haben". Gives the position at which
// its first "Haben" begins, or 0 when the file ends first (and when "Haben" begins the line). name and
// number are replaced from the start: empty and 0 unless the head line gives them. Reads lines into line.
std::int16_t read_account_head(ledger::text_reader& file, ledger::line_buffer& line, ledger::word& name,
                               std::int32_t& number);

// Reads on to the next entry line: a line that begins with an amount and a word ("%lf %s %s %ld"); other
// lines are passed over. Gives -1 (debit) when the unit word's text first occurs left of haben_column,
// +1 (credit) otherwise, and 0 when the file holds no further entry line. unit keeps the unit word of the
// last entry line after 0; amount, konto and nummer are only places to fill.
std::int16_t read_entry_line(ledger::text_reader& file, ledger::line_buffer& line, std::int16_t haben_column,
                             double& amount, ledger::word& unit, ledger::word& konto, std::int32_t& nummer);

}  // namespace abschluss
