// How words and numbers are written into a line. Every width is a least width: a longer text is written
// whole and moves the rest of the line to the right; nothing is ever cut.
#pragma once

#include "text/text_stream.h"

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <string_view>
#include <type_traits>

namespace ledger {

enum class alignment { left, right };

// Writes text with blanks before it (right) or behind it (left) up to least_width characters in all.
void write_padded(text_writer& writer, std::string_view text, std::size_t least_width, alignment side) noexcept;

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

// One conversion of a format, read from the characters behind its '%': an optional "-" (left aligned), a
// least width, then "s" (a text), "ld" (an integer) or ".2f" (an amount). "%%" is no conversion of the
// books: it is not valid.
struct format_conversion {
    bool valid = false;
    format_argument::kind type = format_argument::kind::text;
    bool left = false;
    std::size_t width = 0;
    std::size_t length = 0;  // characters it takes behind the '%'
};

constexpr format_conversion read_conversion(std::string_view rest) noexcept
{
    format_conversion found;
    std::size_t at = 0;
    if (at < rest.size() && rest[at] == '-') {
        found.left = true;
        ++at;
    }
    for (; at < rest.size() && rest[at] >= '0' && rest[at] <= '9'; ++at) {
        if (found.width > 9999)
            return found;  // no width of the books is that wide
        found.width = found.width * 10 + static_cast<std::size_t>(rest[at] - '0');
    }
    if (rest.substr(at, 1) == "s") {
        found.type = format_argument::kind::text;
        at += 1;
    } else if (rest.substr(at, 2) == "ld") {
        found.type = format_argument::kind::integer;
        at += 2;
    } else if (rest.substr(at, 3) == ".2f") {
        found.type = format_argument::kind::amount;
        at += 3;
    } else {
        return found;
    }
    found.valid = true;
    found.length = at;
    return found;
}

// Gives true when the conversions of format take exactly the given kinds, in order and in number.
constexpr bool conversions_match(std::string_view format, const format_argument::kind* kinds, std::size_t count)
{
    std::size_t taken = 0;
    for (std::size_t at = format.find('%'); at != std::string_view::npos; at = format.find('%', at)) {
        ++at;
        format_conversion conversion = read_conversion(format.substr(at));
        if (!conversion.valid || taken == count || kinds[taken] != conversion.type)
            return false;
        at += conversion.length;
        ++taken;
    }
    return taken == count;
}

// A literal taken apart at compile time, so that writing it walks no format: the literal text in front of
// each conversion (as offsets into the literal), whether that text holds a line feed, and the conversion.
inline constexpr std::size_t max_planned_conversions = 8;

struct format_plan {
    struct piece {
        std::uint16_t start = 0;   // the literal text in front of the conversion
        std::uint16_t length = 0;
        bool line_feed = false;    // that text holds a line feed
        bool left = false;
        std::uint8_t width = 0;
        format_argument::kind type = format_argument::kind::text;
    };
    piece pieces[max_planned_conversions + 1]{};  // the last one: the text behind the last conversion
    std::uint8_t conversions = 0;
};

void format_does_not_match_its_arguments();  // never defined: calling it in a constant expression fails
void format_too_long_to_plan();              // never defined either

constexpr format_plan plan_of(std::string_view format)
{
    format_plan plan;
    if (format.size() > 0xFFFF)
        format_too_long_to_plan();
    std::size_t literal = 0;
    auto end_piece = [&](std::size_t end) {
        format_plan::piece& piece = plan.pieces[plan.conversions];
        piece.start = static_cast<std::uint16_t>(literal);
        piece.length = static_cast<std::uint16_t>(end - literal);
        piece.line_feed = format.substr(literal, end - literal).find('\n') != std::string_view::npos;
        return &piece;
    };
    for (std::size_t at = format.find('%'); at != std::string_view::npos; at = format.find('%', literal)) {
        format_conversion conversion = read_conversion(format.substr(at + 1));
        if (!conversion.valid || conversion.width > 0xFF || plan.conversions == max_planned_conversions)
            format_too_long_to_plan();
        format_plan::piece* piece = end_piece(at);
        piece->left = conversion.left;
        piece->width = static_cast<std::uint8_t>(conversion.width);
        piece->type = conversion.type;
        ++plan.conversions;
        literal = at + 1 + conversion.length;
    }
    end_piece(format.size());
    return plan;
}

template <class... Args>
constexpr bool format_matches(std::string_view format)
{
    constexpr format_argument::kind kinds[sizeof...(Args) + 1] = {argument_kind_of<Args>()...};
    return conversions_match(format, kinds, sizeof...(Args));
}

// A format literal whose conversions were checked against the arguments at compile time: a literal that
// takes other arguments, or more or fewer of them, does not compile.
template <class... Args>
struct checked_format {
    std::string_view text;
    format_plan plan;

    template <class Literal>
        requires std::is_convertible_v<const Literal&, std::string_view>
    consteval checked_format(const Literal& literal) : text(literal)
    {
        if (!format_matches<Args...>(text))
            format_does_not_match_its_arguments();
        plan = plan_of(text);
    }
};

// Writes format with its conversions filled from arguments in order: "%s" and "%-8s" take a text,
// "%ld" and "%6ld" an integer, "%.2f" and "%10.2f" an amount. The format need not be known at compile
// time here; its conversions must match the arguments in number and kind (write_formatted checks that).
void write_conversions(text_writer& writer, std::string_view format,
                       std::initializer_list<format_argument> arguments) noexcept;

// The same bytes as write_conversions, by the plan of the format made at compile time: the line is put
// together in the writer's buffer when it has room for the longest text the arguments can give, else
// written by write_conversions.
void write_planned(text_writer& writer, std::string_view format, const format_plan& plan,
                   std::initializer_list<format_argument> arguments) noexcept;

// Writes a literal of the books with its conversions filled from arguments, checked at compile time:
// write_formatted(errors, "Saldo %.2f %s auf falschem Konto %ld\n", balance, unit.view(), number).
template <class... Args>
void write_formatted(text_writer& writer, checked_format<std::type_identity_t<Args>...> format,
                     const Args&... arguments) noexcept
{
    write_planned(writer, format.text, format.plan, {format_argument(arguments)...});
}

// Writes a message of the books (a checked literal with its arguments) and hands it to the file at once, as
// an unbuffered standard error would, so that every message stands whole before the run goes on.
template <class... Args>
void write_message(text_writer& errors, checked_format<std::type_identity_t<Args>...> format,
                   const Args&... arguments) noexcept
{
    write_formatted<Args...>(errors, format, arguments...);
    flush_text(errors);
}

}  // namespace ledger
