// The fast entry-line reader: the common entry line of an account file ("amount, white space, unit word,
// Konto word, Nummer"), read straight rather than by the general scanners of field_scan.h.
//
// The contract of every function here: it gives false, storing nothing, or it gives true and stores
// exactly what the general scanner gives for the same text. A line that is not common (an exponent, too
// many digits, a long word, a control character, a line too short to be looked at in pieces) is left to
// the general scanners, which stay the definition. The fuzz target entry_line holds the two to the same
// results, line by line and file by file.
//
// Where the processor has SSE2 (always on x86-64) a line of at least common_window bytes is looked at 16
// bytes at a time; elsewhere, and for shorter lines, eight bytes at a time in plain integers. Both ways
// give the same results. A build with BOOKS_NO_FAST_PATHS takes no line here (every function gives false).
#pragma once

#include "text/field_scan.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace ledger {

// The common entry line's amount and unit word: white space, an amount of 1 to exact_amount_digits digits
// (at most seven in front of the point and seven behind it) with at most one point, optionally signed and
// with no exponent, white space or none, then a unit word of 1 to 7 characters, ended by white space, whose
// first character cannot stand within such an amount, so that the word first occurs where it was found.
// Where it gives true, amount and unit are what "%lf %s" stores from the line (the word's bytes behind its
// terminating zero are zero), unit_position is where the unit word's text first occurs, and unit_end is
// where the word ends.
bool scan_common_entry(std::string_view line, double& amount, word& unit, std::size_t& unit_position,
                       std::size_t& unit_end) noexcept;

// The Konto word and the Nummer behind the unit word as most entry lines have them, from rest, the text of
// the line behind its unit word (unit_end of scan_common_entry on): white space, a word of 1 to 15
// characters ended by white space, white space, then 1 to 7 digits that end where the integer field ends
// (at the first byte that is no digit, or the line's end). Where it gives true, konto and nummer are what
// "%s %ld" stores from rest (the word's bytes behind its terminating zero are zero). pruefen and the
// closing read the same two fields through here.
bool scan_common_konto_and_nummer(std::string_view rest, word& konto, std::int32_t& nummer) noexcept;

}  // namespace ledger
