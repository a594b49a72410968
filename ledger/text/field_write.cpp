/*
 * Turns a format with percent conversions and a list of arguments into text in a writer's buffer,
 * by two paths meant to give the same bytes. The general path reads the format as it goes and
 * sends each piece through the writer's own functions. The planned path takes the pieces from a
 * plan made beforehand, checks the room for the whole text once, and then stores through a bare
 * pointer. It falls back to the general path before it has stored anything, so a text is never
 * half written by each.
 */
#include "text/field_write.h"

#include "text/amount_text.h"
#include "system/fast_paths.h"

#include <charconv>
#include <cstring>

namespace ledger {

// The width is measured on the text as given: a line feed in it counts as one character, though it
// is written as two. A text longer than least_width is written whole, never cut.
void write_padded(text_writer& writer, std::string_view text, std::size_t least_width, alignment side) noexcept
{
    std::size_t padding = text.size() < least_width ? least_width - text.size() : 0;
    if (side == alignment::right)
        write_blanks(writer, padding);
    write_text(writer, text);
    if (side == alignment::left)
        write_blanks(writer, padding);
}

void write_integer(text_writer& writer, std::int32_t number, std::size_t least_width) noexcept
{
    char digits[16];
    auto result = std::to_chars(digits, digits + sizeof digits, number);
    write_padded(writer, {digits, static_cast<std::size_t>(result.ptr - digits)}, least_width, alignment::right);
}

void write_amount(text_writer& writer, double amount, std::size_t least_width) noexcept
{
    amount_text text;
    format_amount(amount, text);
    write_padded(writer, {text.text.data(), text.length}, least_width, alignment::right);
}

// The argument's own type decides how it is written; the conversion supplies only the width and,
// for a text, the side. Writing ends at a conversion that is not valid or has no argument left,
// with the literal text in front of it already written; surplus arguments are ignored.
void write_conversions(text_writer& writer, std::string_view format,
                       std::initializer_list<format_argument> arguments) noexcept
{
    const format_argument* argument = arguments.begin();
    while (!format.empty()) {
        std::size_t percent = format.find('%');
        // Without a further percent sign, percent is npos and substr gives the whole rest.
        write_text(writer, format.substr(0, percent));
        if (percent == std::string_view::npos)
            return;
        format.remove_prefix(percent + 1);
        format_conversion conversion = read_conversion(format);
        if (!conversion.valid || argument == arguments.end())
            return;
        format.remove_prefix(conversion.length);
        switch (argument->type) {
        case format_argument::kind::text:
            write_padded(writer, argument->text, conversion.width,
                         conversion.left ? alignment::left : alignment::right);
            break;
        case format_argument::kind::integer:
            write_integer(writer, argument->integer, conversion.width);
            break;
        case format_argument::kind::amount:
            write_amount(writer, argument->amount, conversion.width);
            break;
        }
        ++argument;
    }
}

namespace {

// The longest text that an argument can give, its least width included.
std::size_t longest_text(const format_argument& argument, std::size_t width) noexcept
{
    switch (argument.type) {
    case format_argument::kind::text:
        return width + 2 * argument.text.size();  // every character a line feed
    case format_argument::kind::integer:
        return width + 11;  // -2147483648
    case format_argument::kind::amount:
        break;
    }
    return width + amount_text_capacity;
}

// Copies text to out, every line feed as carriage return and line feed, as write_text does.
char* put_converted(char* out, std::string_view text) noexcept
{
    // The carriage return is stored for every character, but out moves past it only for a line
    // feed; otherwise the character overwrites it. "a\nb" thus becomes four bytes, without a jump
    // that depends on the text.
    for (char c : text) {
        *out = '\r';
        out += c == '\n' ? 1 : 0;
        *out++ = c;
    }
    return out;
}

// The short pieces of a line are moved eight bytes at a time: out has room for seven bytes more than
// count (the plan keeps that slack), and put_short reads up to seven bytes behind count from a buffer of
// the writer's own.
constexpr std::size_t piece_slack = 7;

char* put_blanks(char* out, std::size_t count) noexcept
{
    // A count of 10 stores 16 blanks and moves out by 10; the next piece overwrites the six too
    // many, or they stay behind the writer's used bytes.
    for (std::size_t i = 0; i < count; i += 8)
        std::memcpy(out + i, "        ", 8);
    return out + count;
}

char* put_short(char* out, const char* from, std::size_t count) noexcept
{
    for (std::size_t i = 0; i < count; i += 8)
        std::memcpy(out + i, from + i, 8);
    return out + count;
}

// A text of a conversion, padded with blanks to its least width on the side its alignment gives.
char* put_padded(char* out, std::string_view text, std::size_t width, bool left) noexcept
{
    std::size_t padding = text.size() < width ? width - text.size() : 0;
    if (!left)
        out = put_blanks(out, padding);
    out = put_converted(out, text);
    return left ? put_blanks(out, padding) : out;
}

// A number's digits from a buffer of put_short's, right aligned.
char* put_digits(char* out, const char* digits, std::size_t length, std::size_t width) noexcept
{
    out = put_blanks(out, length < width ? width - length : 0);
    return put_short(out, digits, length);
}

}  // namespace

void write_planned(text_writer& writer, std::string_view format, const format_plan& plan,
                   std::initializer_list<format_argument> arguments) noexcept
{
    if constexpr (!fast_paths)
        return write_conversions(writer, format, arguments);
    // An upper bound, not the exact length: a format of 10 characters with one integer of width 8
    // asks for 2 * 10 + 7 + 8 + 11 = 46 free bytes.
    std::size_t longest = 2 * format.size() + piece_slack;
    const format_argument* argument = arguments.begin();
    for (std::size_t i = 0; i < plan.conversions && i < arguments.size(); ++i)
        longest += longest_text(argument[i], plan.pieces[i].width);
    // From here on nothing checks the buffer's end, so every store below must stay within this
    // bound.
    if (arguments.size() != plan.conversions || longest > writer.buffer.size() - writer.used)
        return write_conversions(writer, format, arguments);

    char* out = writer.buffer.data() + writer.used;
    for (std::size_t i = 0;; ++i) {
        const format_plan::piece& piece = plan.pieces[i];
        std::string_view literal = format.substr(piece.start, piece.length);
        if (piece.line_feed) {
            out = put_converted(out, literal);
        } else {
            std::memcpy(out, literal.data(), literal.size());
            out += literal.size();
        }
        // The pieces number one more than the conversions: the last is the literal behind the
        // final conversion.
        if (i == plan.conversions)
            break;
        switch (argument[i].type) {
        case format_argument::kind::text:
            out = put_padded(out, argument[i].text, piece.width, piece.left);
            break;
        case format_argument::kind::integer: {
            // to_chars may fill only the first 16 bytes; the other seven let put_short read past
            // the digits within the array.
            char digits[16 + piece_slack];
            auto result = std::to_chars(digits, digits + 16, argument[i].integer);
            out = put_digits(out, digits, static_cast<std::size_t>(result.ptr - digits), piece.width);
            break;
        }
        case format_argument::kind::amount: {
            char digits[amount_text_capacity + piece_slack];
            out = put_digits(out, digits, format_amount(argument[i].amount, digits), piece.width);
            break;
        }
        }
    }
    writer.used = static_cast<std::size_t>(out - writer.buffer.data());
}

}  // namespace ledger
