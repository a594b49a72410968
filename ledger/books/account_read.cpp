#include "books/account_read.h"

#include "books/account_file.h"

#include <bit>
#include <cstring>

namespace ledger {

bool scan_account_head_line(std::string_view line, word& name, std::int32_t& number,
                            std::int16_t& haben_column) noexcept
{
    if (name.length == 0) {
        // The first line that holds a word is the head line, whatever it holds; it is never the column
        // head as well.
        scan_name_and_number(line, name, number);
        return false;
    }
    if (line.find(debit_title) == std::string_view::npos)
        return false;
    std::size_t haben = line.find(credit_title);
    if (haben == std::string_view::npos)
        return false;
    haben_column = static_cast<std::int16_t>(haben);
    return true;
}

std::int16_t read_account_head(text_reader& file, line_buffer& line, word& name, std::int32_t& number) noexcept
{
    name = word{};
    number = 0;
    std::int16_t haben_column = no_column_head;
    // The lines are read in place; only the column head is left in line, as a bounded read leaves it.
    for (std::string_view text; !(text = read_bounded_line_in_place(file, line)).empty();) {
        if (scan_account_head_line(text, name, number, haben_column)) {
            std::memmove(line.text.data(), text.data(), text.size());
            line.length = text.size();
            line.text[line.length] = '\0';
            return haben_column;
        }
    }
    return no_column_head;
}

namespace {

constexpr bool may_stand_in_common_amount(char c) noexcept
{
    return is_digit(c) || c == '.' || c == '+' || c == '-';
}

// Left of the Haben column a debit, at it or behind it a credit.
entry_side side_at(std::size_t unit_position, std::int16_t haben_column) noexcept
{
    return static_cast<std::int16_t>(unit_position) < haben_column ? entry_side::debit : entry_side::credit;
}

// The unit word was taken from the line, so its text occurs in it; an earlier occurrence can only begin
// within the amount ("100 0 Kasse 1" finds the unit word 0 at position 1).
std::size_t first_occurrence(std::string_view line, const word& unit) noexcept
{
    return line.find(unit.view());
}

// The common entry line is read eight characters at a time: each load takes the eight bytes from a position
// on, the first of them in the lowest byte of the value.
constexpr std::uint64_t each_byte(std::uint8_t value) noexcept { return 0x0101010101010101u * value; }

std::uint64_t load_eight(const char* bytes) noexcept
{
    std::uint64_t eight;
    std::memcpy(&eight, bytes, 8);
    if constexpr (std::endian::native == std::endian::big)
        eight = __builtin_bswap64(eight);
    return eight;
}

// The number of digits in front of the first other byte (8: all eight are digits). A byte below 0x30 gets
// its top bit from the subtraction, one above 0x39 from the addition (0x3A + 0x46 = 0x80), one of 0x80 or
// more has it already. A carry or borrow runs only upwards from a byte that is no digit, so the lowest
// byte marked is exact.
int leading_digits(std::uint64_t eight) noexcept
{
    std::uint64_t not_digit = ((eight - each_byte(0x30)) | (eight + each_byte(0x46)) | eight) & each_byte(0x80);
    return not_digit == 0 ? 8 : std::countr_zero(not_digit) / 8;
}

// The value of the first count digits (0 to 8 of them) of eight: the digits move to the top bytes, where the
// zeros below them are leading zeros, and neighbouring digits, pairs, fours are joined.
std::uint64_t value_of_digits(std::uint64_t eight, int count) noexcept
{
    if (count == 0)
        return 0;
    // No borrow of the bytes behind the digits reaches the digits, and those bytes are shifted out.
    std::uint64_t digits = (eight - each_byte('0')) << (8 * (8 - count));
    digits = (digits * 10 + (digits >> 8)) & 0x00FF00FF00FF00FFu;
    digits = (digits * 100 + (digits >> 16)) & 0x0000FFFF0000FFFFu;
    return (digits * 10000 + (digits >> 32)) & 0xFFFFFFFFu;
}

// The position of the first byte below 0x21 among the eight (8: none). Of the bytes 0x80 to 0xFF none
// counts; the lowest byte marked is exact, since no borrow comes from the bytes in front of it.
int first_blank_or_control(std::uint64_t eight) noexcept
{
    std::uint64_t marked = (eight - each_byte(0x21)) & ~eight & each_byte(0x80);
    return marked == 0 ? 8 : std::countr_zero(marked) / 8;
}

constexpr std::uint64_t powers_of_ten[] = {1, 10, 100, 1000, 10000, 100000, 1000000, 10000000};

// The position of the first byte other than a blank among 32 bytes, given as four loads each xor eight
// blanks (32: all are blanks). The runs of blanks that lay out an entry line vary at random from line to
// line, so they are measured without a branch that depends on their length.
std::size_t first_other_than_blank(const std::uint64_t (&other)[4]) noexcept
{
    // From the last load to the first: a load of eight blanks (zero) adds its eight to the count behind it.
    // Each step is a select, not a jump, and no load is picked by an index.
    auto blanks_in = [](std::uint64_t eight) { return static_cast<std::size_t>(std::countr_zero(eight) / 8); };
    std::size_t count = blanks_in(other[3]);
    count = other[2] != 0 ? blanks_in(other[2]) : 8 + count;
    count = other[1] != 0 ? blanks_in(other[1]) : 8 + count;
    return other[0] != 0 ? blanks_in(other[0]) : 8 + count;
}

// The white space at the start of the line. Entry lines begin with a run of blanks whose length tells a
// debit from a credit: the first 32 characters are looked at at once.
std::size_t leading_white_space(std::string_view line) noexcept
{
    if (line.size() < 32)
        return count_white_space(line);
    constexpr std::uint64_t blanks = each_byte(' ');
    const std::uint64_t other[4] = {load_eight(line.data()) ^ blanks, load_eight(line.data() + 8) ^ blanks,
                                    load_eight(line.data() + 16) ^ blanks, load_eight(line.data() + 24) ^ blanks};
    std::size_t at = first_other_than_blank(other);
    if (at == 32)
        return 32 + count_white_space(line.substr(32));
    // Another kind of white space behind the blanks: the rest of the run the general way.
    return is_white_space(line[at]) ? at + count_white_space(line.substr(at)) : at;
}

// The first count (0 to 8) bytes of eight, the others zero.
constexpr std::uint64_t first_bytes(std::uint64_t eight, std::size_t count) noexcept
{
    return count >= 8 ? eight : eight & ((std::uint64_t{1} << (8 * count)) - 1);
}

void store_eight(char* bytes, std::uint64_t eight) noexcept
{
    if constexpr (std::endian::native == std::endian::big)
        eight = __builtin_bswap64(eight);
    std::memcpy(bytes, &eight, 8);
}

// The rest of an entry line behind its unit word, as far as its Konto word and Nummer are looked for
// (at most 48 bytes), with zeros behind it, so that the fields in it are looked at eight bytes at a time
// without a read past the line. A zero behind the copied bytes is neither a digit, nor a blank, nor a
// character of a word.
struct line_tail {
    static constexpr std::size_t looked_at = 48;
    // Room for a load of eight from each position that the fields within looked_at lead to.
    char bytes[looked_at + 32] = {};
    std::size_t length = 0;
    bool whole = false;  // the copied bytes reach the line's end

    explicit line_tail(std::string_view rest) noexcept
        : length(rest.size() < looked_at ? rest.size() : looked_at), whole(rest.size() <= looked_at)
    {
        std::memcpy(bytes, rest.data(), length);
    }
    std::uint64_t eight_at(std::size_t at) const noexcept { return load_eight(bytes + at); }

    // The number of blanks from position at on (at most 32 looked at, at most 48 from the start).
    std::size_t blanks_from(std::size_t at) const noexcept
    {
        constexpr std::uint64_t blanks = each_byte(' ');
        const std::uint64_t other[4] = {eight_at(at) ^ blanks, eight_at(at + 8) ^ blanks, eight_at(at + 16) ^ blanks,
                                        eight_at(at + 24) ^ blanks};
        const std::size_t count = first_other_than_blank(other);
        return at + count <= looked_at ? count : looked_at - at;
    }
};

// The Konto word and the Nummer behind the unit word as most entry lines have them, read straight from
// the rest of the line behind the unit word (which begins with white space): blanks, a word of 1 to 15
// characters ended by white space, blanks, then 1 to 7 digits, too few to wrap, which end where the
// integer field ends (at the first byte that is no digit, or the line's end). Gives false, storing
// nothing, for anything else (a tab, a longer word or number, a sign, a line that ends early: the general
// scanners then decide). Where it gives true, konto and nummer are what "%s %ld" stores from the rest (the
// word's bytes behind its terminating zero are zero).
bool scan_common_konto_and_nummer(std::string_view rest, word& konto, std::int32_t& nummer) noexcept
{
    const line_tail tail(rest);
    const std::size_t at = tail.blanks_from(0);
    const std::uint64_t first_eight = tail.eight_at(at);
    const std::uint64_t second_eight = tail.eight_at(at + 8);
    std::size_t length = static_cast<std::size_t>(first_blank_or_control(first_eight));
    if (length == 8)
        length += static_cast<std::size_t>(first_blank_or_control(second_eight));
    // The word ends where a byte below 0x21 stands; it must be white space, not a control character nor a
    // zero behind the bytes copied.
    const std::size_t word_end = at + length;
    if (length == 0 || length == 16 || !is_white_space(tail.bytes[word_end]))
        return false;
    const std::size_t digits_at = word_end + tail.blanks_from(word_end);
    const std::uint64_t digits = tail.eight_at(digits_at);
    const std::size_t count = static_cast<std::size_t>(leading_digits(digits));
    // The digits end within the bytes copied, or at the line's end.
    if (count == 0 || count == 8 || (digits_at + count >= tail.length && !tail.whole))
        return false;
    store_eight(konto.text.data(), first_bytes(first_eight, length));
    store_eight(konto.text.data() + 8, length > 8 ? first_bytes(second_eight, length - 8) : 0);
    konto.length = static_cast<std::uint8_t>(length);
    nummer = static_cast<std::int32_t>(value_of_digits(digits, static_cast<int>(count)));
    return true;
}

}  // namespace

bool scan_common_entry(std::string_view line, double& amount, word& unit, std::size_t& unit_position,
                       std::size_t& unit_end) noexcept
{
    const char* text = line.data();
    const std::size_t size = line.size();
    std::size_t at = leading_white_space(line);
    bool negative = false;
    if (at < size && (text[at] == '-' || text[at] == '+'))
        negative = text[at++] == '-';
    // The integer digits and the decimals, each fewer than eight (so at most 14 digits in all).
    if (at + 8 > size)
        return false;
    std::uint64_t eight = load_eight(text + at);
    int integer_digits = leading_digits(eight);
    if (integer_digits == 8)
        return false;
    std::uint64_t digits = value_of_digits(eight, integer_digits);
    at += static_cast<std::size_t>(integer_digits);
    int decimals = 0;
    if (text[at] == '.') {
        ++at;
        if (at + 8 > size)
            return false;
        eight = load_eight(text + at);
        decimals = leading_digits(eight);
        if (decimals == 8)
            return false;
        digits = digits * powers_of_ten[decimals] + value_of_digits(eight, decimals);
        at += static_cast<std::size_t>(decimals);
    }
    // An e behind the amount begins its exponent.
    if (integer_digits + decimals == 0 || static_cast<std::size_t>(integer_digits + decimals) > exact_amount_digits ||
        (at < size && (text[at] == 'e' || text[at] == 'E')))
        return false;
    // Mostly a single blank stands between the amount and the unit word.
    at += at + 1 < size && text[at] == ' ' && !is_white_space(text[at + 1]) ? 1 : count_white_space(line.substr(at));
    if (at + 8 > size || may_stand_in_common_amount(text[at]))
        return false;
    // The unit word of fewer than eight characters, ended by white space.
    eight = load_eight(text + at);
    int length = first_blank_or_control(eight);
    if (length == 0 || length == 8 || !is_white_space(text[at + static_cast<std::size_t>(length)]))
        return false;
    // Its characters and the terminating zero, the bytes behind them zero too.
    std::uint64_t stored = eight & ~(~std::uint64_t{0} << (8 * length));
    if constexpr (std::endian::native == std::endian::big)
        stored = __builtin_bswap64(stored);
    std::memcpy(unit.text.data(), &stored, 8);
    unit.length = static_cast<std::uint8_t>(length);
    amount = exact_amount(digits, static_cast<std::size_t>(decimals), negative);
    unit_position = at;
    unit_end = at + static_cast<std::size_t>(length);
    return true;
}

entry_side scan_entry_line(std::string_view line, std::int16_t haben_column, entry_line& entry,
                           entry_scan& found) noexcept
{
    std::size_t unit_end = 0;
    if (scan_common_entry(line, entry.amount, entry.unit, found.unit_position, unit_end)) {
        // The fields behind the unit word, as the reading format goes on to them.
        if (scan_common_konto_and_nummer(line.substr(unit_end), entry.konto, entry.nummer)) {
            found.fields = 4;
        } else {
            int behind = scan_fields(line.substr(unit_end), entry.konto, entry.nummer);
            found.fields = 2 + (behind > 0 ? behind : 0);
        }
        return side_at(found.unit_position, haben_column);
    }
    found.fields = scan_entry_fields(line, entry.amount, entry.unit, entry.konto, entry.nummer);
    if (found.fields < 2)
        return entry_side::none;
    found.unit_position = first_occurrence(line, entry.unit);
    return side_at(found.unit_position, haben_column);
}

entry_side read_entry_line(text_reader& file, line_buffer& line, std::int16_t haben_column,
                           entry_line& entry) noexcept
{
    entry_scan found;
    return read_entry_line(file, line, haben_column, entry, found);
}

entry_side read_entry_line(text_reader& file, line_buffer& line, std::int16_t haben_column, entry_line& entry,
                           entry_scan& found) noexcept
{
    while (read_bounded_line(file, line) > 0) {
        entry_side side = scan_entry_line(line.view(), haben_column, entry, found);
        if (side != entry_side::none)
            return side;
    }
    return entry_side::none;
}

entry_side read_entry_amount(text_reader& file, line_buffer& line, std::int16_t haben_column,
                             entry_line& entry) noexcept
{
    for (std::string_view text; !(text = read_bounded_line_in_place(file, line)).empty();) {
        std::size_t unit_position = 0;
        std::size_t unit_end = 0;
        if (scan_common_entry(text, entry.amount, entry.unit, unit_position, unit_end))
            return side_at(unit_position, haben_column);
        // Whether a line is an entry line is decided by its first two fields.
        if (scan_fields(text, entry.amount, entry.unit) == 2)
            return side_at(first_occurrence(text, entry.unit), haben_column);
    }
    return entry_side::none;
}

}  // namespace ledger
