// What a booking given on a command line may hold: its amount as typed, its unit word, its Nummer, its
// account names and its text. Each check decides before anything is converted, so that a text the books
// would read otherwise than it was meant ("12,50" is 12 and a unit ",50") is refused with its reason.
//
//   amount  digits, optionally a point and one or two decimals: "480", "480.5", "480.50"; above zero, at most
//           13 digits in front of the point. No sign, comma, exponent or other character.
//   unit    1 to 15 characters, none of them white space, a control character or a point, the first no digit
//           and no comma:
//           it must be read as the unit word and be found only where it stands, never inside the amount.
//   Nummer  digits, 1 to 2147483647 (the largest Nummer a reader takes as it is).
//   name    an account name as in the chart: a word, no control character.
//   text    no control character (no tab, no line end, no Ctrl-Z).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace ledger {

inline constexpr std::size_t max_amount_digits = 13;
inline constexpr std::size_t max_amount_decimals = 2;
inline constexpr std::size_t max_unit_length = 15;

enum class amount_check {
    valid,
    comma,              // a decimal comma where a point belongs: "12,50" (the text with a point is valid)
    sign,               // "+5", "-5"
    exponent,           // "1e3", "1.5E+2"
    too_many_decimals,  // "12.505"
    too_many_digits,    // more than 13 digits in front of the point
    zero,               // "0", "0.00"
    not_a_number,       // anything else: "", "12a", ".5", "5.", "1,2,3"
};

// Checks an amount as typed; on valid stores its value (the double nearest to the decimal) into amount.
amount_check check_amount_text(std::string_view text, double& amount) noexcept;

bool is_unit_word(std::string_view text) noexcept;

// On true stores the Nummer.
bool check_nummer_text(std::string_view text, std::int32_t& nummer) noexcept;

bool is_account_word(std::string_view text) noexcept;

bool is_booking_text(std::string_view text) noexcept;

}  // namespace ledger
