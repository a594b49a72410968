/*
 * Writes texts, integers and amounts into a text_writer, padded with blanks to a least width.
 * write_conversions reads the format while it writes and hands each argument to the function for
 * its type. write_planned works from a format_plan made beforehand: it bounds the line's length,
 * then fills the writer's buffer directly through the put_ helpers, or falls back to
 * write_conversions where the line might not fit.
 */
#include "field_write.h"

#include "amount_text.h"

#include <charconv>
#include <cstring>

namespace ledger {

void write_padded(text_writer& writer, std::string_view text, std::size_t least_width, alignment side) noexcept
{
    // Compared before subtracting because sizes are unsigned: a text of 12 in a width of 10 gets
    // no padding, not a huge count.
    std::size_t padding = text.size() < least_width ? least_width - text.size() : 0;
    if (side == alignment::right)
        write_blanks(writer, padding);
    write_text(writer, text);
    if (side == alignment::left)
        write_blanks(writer, padding);
}

void write_word_left(text_writer& writer, std::string_view word, std::size_t least_width) noexcept
{
    write_padded(writer, word, least_width, alignment::left);
}

void write_integer(text_writer& writer, std::int32_t number, std::size_t least_width) noexcept
{
    char digits[16];
    // The number has at most 11 characters, so to_chars has room; it writes no terminating zero,
    // so the length comes from its end pointer.
    auto result = std::to_chars(digits, digits + sizeof digits, number);
    write_padded(writer, {digits, static_cast<std::size_t>(result.ptr - digits)}, least_width, alignment::right);
}

void write_amount(text_writer& writer, double amount, std::size_t least_width) noexcept
{
    amount_text text;
    format_amount(amount, text);
    write_padded(writer, {text.text.data(), text.length}, least_width, alignment::right);
}

void write_conversions(text_writer& writer, std::string_view format,
                       std::initializer_list<format_argument> arguments) noexcept
{
    const format_argument* argument = arguments.begin();
    while (!format.empty()) {
        std::size_t percent = format.find('%');
        write_text(writer, format.substr(0, percent));
        if (percent == std::string_view::npos)
            return;
        format.remove_prefix(percent + 1);
        format_conversion conversion = read_conversion(format);
        // The text in front of a conversion that is invalid or has no argument is already written
        // by now; the rest of the format is dropped. Surplus arguments are ignored.
        if (!conversion.valid || argument == arguments.end())
            return;
        format.remove_prefix(conversion.length);
        // The argument's type picks the function; the conversion gives only width and side.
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
    // The carriage return is stored for every character but kept only before a line feed;
    // otherwise the character overwrites it, so nothing lands beyond the final length.
    for (char c : text) {
        *out = '\r';
        out += c == '\n' ? 1 : 0;
        *out++ = c;
    }
    return out;
}

char* put_blanks(char* out, std::size_t count) noexcept
{
    std::memset(out, ' ', count);
    return out + count;
}

// A text of a conversion, padded with blanks to its least width on the side its alignment gives.
char* put_padded(char* out, std::string_view text, std::size_t width, bool left, bool may_hold_line_feed) noexcept
{
    // A line feed counts as one character here although put_converted writes two, which
    // longest_text allows for.
    std::size_t padding = text.size() < width ? width - text.size() : 0;
    if (!left)
        out = put_blanks(out, padding);
    if (may_hold_line_feed) {
        out = put_converted(out, text);
    } else {
        std::memcpy(out, text.data(), text.size());
        out += text.size();
    }
    return left ? put_blanks(out, padding) : out;
}

}  // namespace

void write_planned(text_writer& writer, std::string_view format, const format_plan& plan,
                   std::initializer_list<format_argument> arguments) noexcept
{
    // An upper bound, not the exact length: each format character may be a line feed, and Kasse in
    // a width of 8 counts as 8 + 2 * 5 = 18.
    std::size_t longest = 2 * format.size();
    const format_argument* argument = arguments.begin();
    for (std::size_t i = 0; i < plan.conversions && i < arguments.size(); ++i)
        longest += longest_text(argument[i], plan.pieces[i].width);
    // The copies below check no bounds, so this test must come first. Nothing is written yet, so
    // the fallback can start the line from its beginning.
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
        // The plan holds one piece more than it has conversions; the last is only the text behind
        // the final conversion.
        if (i == plan.conversions)
            break;
        switch (argument[i].type) {
        case format_argument::kind::text:
            out = put_padded(out, argument[i].text, piece.width, piece.left, true);
            break;
        case format_argument::kind::integer: {
            char digits[16];
            auto result = std::to_chars(digits, digits + sizeof digits, argument[i].integer);
            out = put_padded(out, {digits, static_cast<std::size_t>(result.ptr - digits)}, piece.width, false, false);
            break;
        }
        case format_argument::kind::amount: {
            char digits[amount_text_capacity];
            std::size_t length = format_amount(argument[i].amount, digits);
            out = put_padded(out, {digits, length}, piece.width, false, false);
            break;
        }
        }
    }
    // The writer counts the line only now that all of it stands in the buffer.
    writer.used = static_cast<std::size_t>(out - writer.buffer.data());
}

}  // namespace ledger
