// How words and numbers are written into a line. Every width is a least width: a longer text is written
// whole and moves the rest of the line to the right; nothing is ever cut.
#pragma once

#include "text_stream.h"

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <string_view>
#include <type_traits>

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

// The kind of argument that a conversion takes, decided at compile time.
template <class T>
constexpr format_argument::kind argument_kind_of() noexcept
{
    using plain = std::remove_cvref_t<T>;
    if constexpr (std::is_same_v<plain, std::int32_t>)
        return format_argument::kind::integer;
    else if constexpr (std::is_same_v<plain, double>)
        return format_argument::kind::amount;
    else {
        static_assert(std::is_convertible_v<T, std::string_view>, "a format takes texts, std::int32_t and double");
        return format_argument::kind::text;
    }
}

// Gives true when the conversions of format ("%s", "%-8s", "%ld", "%6ld", "%.2f", "%10.2f") take exactly
// the given kinds, in order and in number. "%%" is no conversion of the books and never matches.
constexpr bool conversions_match(std::string_view format, const format_argument::kind* kinds, std::size_t count)
{
    std::size_t taken = 0;
    for (std::size_t at = format.find('%'); at != std::string_view::npos; at = format.find('%', at)) {
        ++at;
        if (at < format.size() && format[at] == '-')
            ++at;
        while (at < format.size() && format[at] >= '0' && format[at] <= '9')
            ++at;
        format_argument::kind wanted;
        if (format.substr(at, 1) == "s") {
            wanted = format_argument::kind::text;
            at += 1;
        } else if (format.substr(at, 2) == "ld") {
            wanted = format_argument::kind::integer;
            at += 2;
        } else if (format.substr(at, 3) == ".2f") {
            wanted = format_argument::kind::amount;
            at += 3;
        } else {
            return false;
        }
        if (taken == count || kinds[taken] != wanted)
            return false;
        ++taken;
    }
    return taken == count;
}

template <class... Args>
constexpr bool format_matches(std::string_view format)
{
    constexpr format_argument::kind kinds[sizeof...(Args) + 1] = {argument_kind_of<Args>()...};
    return conversions_match(format, kinds, sizeof...(Args));
}

void format_does_not_match_its_arguments();  // never defined: calling it in a constant expression fails

// A format literal whose conversions were checked against the arguments at compile time: a literal that
// takes other arguments, or more or fewer of them, does not compile.
template <class... Args>
struct checked_format {
    std::string_view text;

    template <class Literal>
        requires std::is_convertible_v<const Literal&, std::string_view>
    consteval checked_format(const Literal& literal) : text(literal)
    {
        if (!format_matches<Args...>(text))
            format_does_not_match_its_arguments();
    }
};

// Writes format with its conversions filled from arguments in order: "%s" and "%-8s" take a text,
// "%ld" and "%6ld" an integer, "%.2f" and "%10.2f" an amount. The format need not be known at compile
// time here; its conversions must match the arguments in number and kind (write_formatted checks that).
void write_conversions(text_writer& writer, std::string_view format,
                       std::initializer_list<format_argument> arguments) noexcept;

// Writes a literal of the books with its conversions filled from arguments, checked at compile time:
// write_formatted(errors, "Saldo %.2f %s auf falschem Konto %ld\n", balance, unit.view(), number).
template <class... Args>
void write_formatted(text_writer& writer, checked_format<std::type_identity_t<Args>...> format,
                     const Args&... arguments) noexcept
{
    write_conversions(writer, format.text, {format_argument(arguments)...});
}

}  // namespace ledger
