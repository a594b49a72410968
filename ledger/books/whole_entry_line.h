// The common entry line read whole at once, all four of its fields ("amount, blanks, unit word, Konto
// word, Nummer"), for a reader that needs every field of every line (pruefen), where the closing's reader
// stops behind the unit word.
//
// Its contract is that of the fast entry-line reader (fast_entry_line.h): it gives false, storing nothing,
// or it gives true and stores exactly what scan_entry_line stores for the same line, which then reads all
// four fields. A line that is not common is left to scan_entry_line. The fuzz target whole_entry_line holds
// the two to the same results.
//
// Where the processor has SSE2 (always on x86-64), the first 64 bytes of a line of at least 16 are looked
// at in four loads of 16, each within the line (the last one ends where the line ends): its blanks and its
// bytes up to 0x20 in one mask each, from which the places of the first four words are counted at once, so
// that no field waits for the one in front of it to be read. Elsewhere, and in a build with
// BOOKS_NO_FAST_PATHS, it takes no line (it gives false).
#pragma once

#include "books/account_read.h"

#include <cstddef>
#include <string_view>

namespace ledger {

// Takes a common entry line: four words within its first 64 bytes (the fourth begins there), of bytes above
// 0x20 and with blanks in front of and between them: an amount of 1 to exact_amount_digits digits (at most
// seven in front of the point and seven behind it, optionally signed, no exponent) that fills its word, a
// unit word of 1 to 15 characters whose first character cannot stand within such an amount and is no
// comma (so that the line is no misread amount such as "12,50 DM" or "12 50 DM"), a Konto word
// of 1 to 15 characters, and a Nummer of 1 to 7 digits, which end at a byte that is no digit or where the
// line ends. A line with other white space than blanks or a control character in front of its Nummer is
// left to scan_entry_line. Where it gives true, entry holds what "%lf %s %s %ld" stores from the line (the
// words' bytes behind their terminating zero are zero), unit_position is where the unit word's text first
// occurs in the line, its unit word begins with neither a comma nor a digit, and no tab stands in front of
// it.
// "           72.26 DM                 Be000033    1702\n" gives 72.26, DM at 17, Be000033 and 1702.
bool scan_whole_common_entry(std::string_view line, entry_line& entry, std::size_t& unit_position) noexcept;

}  // namespace ledger
