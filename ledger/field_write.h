// How words and numbers are written into a line. Every width is a least width: a longer text is written
// whole and moves the rest of the line to the right; nothing is ever cut.
#pragma once

#include "text_stream.h"

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <string_view>

namespace ledger {

enum class alignment { left, right };

// Writes text with blanks before it (right) or behind it (left) up to least_width characters in all.
void write_padded(text_writer& writer, std::string_view text, std::size_t least_width, alignment side) noexcept;

// "%-8s" of Kasse: Kasse and 3 blanks.
void write_word_left(text_writer& writer, std::string_view word, std::size_t least_width) noexcept;

// "%6ld" of -42: 3 blanks and -42; "%ld" is a least width of 0.
void write_integer(text_writer& writer, std::int32_t number, std::size_t least_width) noexcept;

// "%10.2f" of -5: 5 blanks and -5.00; "%.2f" is a least width of 0. The digits are those of format_amount.
void write_amount(text_writer& writer, double amount, std::size_t least_width) noexcept;

// One value for a conversion of write_formatted.
struct format_argument {
    enum class kind { text, integer, amount };
    kind type;
    std::string_view text{};
    std::int32_t integer = 0;
    double amount = 0.0;

    format_argument(std::string_view value) noexcept : type(kind::text), text(value) {}
    format_argument(const char* value) noexcept : type(kind::text), text(value) {}
    format_argument(std::int32_t value) noexcept : type(kind::integer), integer(value) {}
    format_argument(double value) noexcept : type(kind::amount), amount(value) {}
};

// Writes format, a literal of the books, with its conversions filled from arguments in order:
// "%s" and "%-8s" take a text, "%ld" and "%6ld" an integer, "%.2f" and "%10.2f" an amount.
// Precondition: the conversions of format match the arguments in number and kind.
void write_formatted(text_writer& writer, std::string_view format,
                     std::initializer_list<format_argument> arguments) noexcept;

}  // namespace ledger
