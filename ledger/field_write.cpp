#include "field_write.h"

#include "amount_text.h"

#include <charconv>

namespace ledger {

void write_padded(text_writer& writer, std::string_view text, std::size_t least_width, alignment side) noexcept
{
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
        bool left = !format.empty() && format.front() == '-';
        if (left)
            format.remove_prefix(1);
        std::size_t width = 0;
        while (!format.empty() && format.front() >= '0' && format.front() <= '9') {
            width = width * 10 + static_cast<std::size_t>(format.front() - '0');
            format.remove_prefix(1);
        }
        // Every format was checked when the program was compiled: a conversion is "s", "ld" or ".2f" (the
        // precision is always two decimals).
        if (format.empty())
            return;
        std::size_t conversion = format.front() == 's' ? 1 : format.front() == 'l' ? 2 : 3;
        if (conversion > format.size())
            return;
        format.remove_prefix(conversion);
        if (argument == arguments.end())
            return;
        switch (argument->type) {
        case format_argument::kind::text:
            write_padded(writer, argument->text, width, left ? alignment::left : alignment::right);
            break;
        case format_argument::kind::integer:
            write_integer(writer, argument->integer, width);
            break;
        case format_argument::kind::amount:
            write_amount(writer, argument->amount, width);
            break;
        }
        ++argument;
    }
}

}  // namespace ledger
