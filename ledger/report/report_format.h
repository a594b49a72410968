// How the year-end report writes its figures and lays out its text: amounts in the German way (1.234,56),
// text widths counted in characters of UTF-8, titles wrapped to a column, the report's date.
#pragma once

#include <cstddef>
#include <cstdint>
#include <ctime>
#include <string>
#include <string_view>
#include <vector>

namespace ledger::report {

// Takes the next run of characters other than white space (the books' white space) from rest and gives
// it; empty when rest holds no more. "konten 0100 0199" gives "konten" and leaves " 0100 0199".
std::string_view take_part(std::string_view& rest) noexcept;

// text without the white space at its ends.
std::string_view trimmed(std::string_view text) noexcept;

// 123456 cents gives "1.234,56" with the thousands marked, "1234,56" without; -900000 gives "-9.000,00".
std::string german_amount(std::int64_t cents, bool thousands = true);

// The characters of a UTF-8 text: every byte but the continuation bytes 0x80 to 0xBF counts one.
std::size_t text_width(std::string_view text) noexcept;

// text cut into lines of at most width characters, at blanks where it can be and inside a longer word
// where it must; never an empty list (an empty text gives one empty line).
std::vector<std::string> wrap(std::string_view text, std::size_t width);

// text with blanks behind it (left) or in front of it (right) up to width characters.
std::string pad_left_aligned(std::string_view text, std::size_t width);
std::string pad_right_aligned(std::string_view text, std::size_t width);

// The date of the report, "25.12.2026": the day that SOURCE_DATE_EPOCH gives (seconds since 1970, in
// UTC) where it is set to digits, else today in local time.
std::string report_date();

// The day of a count of seconds since 1970 in UTC, "25.12.2026".
std::string date_of_epoch(std::int64_t seconds);

}  // namespace ledger::report
