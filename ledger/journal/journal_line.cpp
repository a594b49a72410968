// The journal's lines, read and written by the one layout of journal_line.h.
#include "journal_line.h"

#include "books/account_file.h"
#include "books/account_lookup.h"
#include "text/amount_text.h"
#include "books/booking_input.h"

#include <bit>
#include <cstdint>
#include <cstring>

namespace ledger {

namespace {

// Without the cast, bytes from 128 up, as in UTF-8 umlauts, would be negative where char is signed
// and pass for control characters.
bool is_control(char c)
{
    auto byte = static_cast<unsigned char>(c);
    return byte < 32 || byte == 127;
}

// The first blank at or behind from, or the line's end. Fields are short, so the blank is looked for
// eight bytes at a time in the line itself rather than by a call for each field.
std::size_t find_blank(std::string_view line, std::size_t from)
{
    constexpr std::uint64_t ones = 0x0101010101010101;
    constexpr std::uint64_t highs = 0x8080808080808080;
    for (; from + 8 <= line.size(); from += 8) {
        std::uint64_t eight;
        // Copied rather than read through a pointer, since a field may start at any address.
        std::memcpy(&eight, line.data() + from, 8);
        // The XOR turns a blank into a zero byte, and the next step looks for zero bytes.
        std::uint64_t blanks = eight ^ (ones * ' ');
        // The subtraction can borrow into the byte above a blank and mark it too, so only the
        // lowest mark is sure to be a blank.
        std::uint64_t found = (blanks - ones) & ~blanks & highs;  // the high bit of each byte that was a blank
        if (found != 0) {
            // On a little-endian machine the lowest mark is the first blank in the line: a mark at
            // bit 23 gives 23 / 8 = 2, the third of the eight bytes.
            if constexpr (std::endian::native == std::endian::little)
                return from + static_cast<std::size_t>(std::countr_zero(found)) / 8;
            break;  // elsewhere the plain loop below finds it
        }
    }
    while (from < line.size() && line[from] != ' ')
        ++from;
    return from;
}

template <std::size_t N>
void copy_text(const fixed_text<N>& from, fixed_text<N>& to)
{
    // Bytes behind length keep what they held before, so the target is to be read only as far as
    // its length.
    std::memcpy(to.bytes.data(), from.bytes.data(), from.length);
    to.length = from.length;
}

// The fields of a booking, the texts only as far as they hold anything.
void copy_booking(const journal_booking& from, journal_booking& to)
{
    // The fields are named one by one: a field added to journal_booking has to be added here too,
    // or read_journal_line would drop it without a fault.
    to.nummer = from.nummer;
    to.document_date = from.document_date;
    to.entered = from.entered;
    copy_text(from.beleg, to.beleg);
    copy_text(from.debit, to.debit);
    copy_text(from.credit, to.credit);
    to.cents = from.cents;
    copy_text(from.unit, to.unit);
    to.tax = from.tax;
    to.reverses = from.reverses;
    to.hash = from.hash;
    copy_text(from.text, to.text);
}

// Looked at without an early exit, so that the compiler takes many bytes at once.
bool has_control(std::string_view text)
{
    unsigned found = 0;
    for (char c : text) {
        auto byte = static_cast<unsigned char>(c);
        found |= static_cast<unsigned>(byte < 32) | static_cast<unsigned>(byte == 127);
    }
    return found != 0;
}

// 1 to 2147483647, digits without a leading zero.
bool read_nummer(std::string_view text, std::int32_t& nummer)
{
    // Refusing a leading zero gives a number a single spelling and also refuses "0", which stays
    // free to mean no booking in reverses.
    return !text.empty() && text.size() <= 10 && text[0] != '0' && scan_account_number_word(text, nummer);
}

bool is_beleg(std::string_view text)
{
    if (text.empty() || text.size() > max_beleg_length)
        return false;
    // A blank would end the field early and shift all that follows, so it is refused along with
    // control characters.
    for (char c : text)
        if (c == ' ' || is_control(c))
            return false;
    return true;
}

bool is_account_short_name(std::string_view text)
{
    // The name is thrown away; it is made just to see that the account's short name can become a
    // file name.
    account_file_name name;
    return !text.empty() && text.size() <= max_journal_account && is_account_word(text) &&
           make_account_file_name(text, name);
}

bool is_hash_text(std::string_view text)
{
    if (text.size() != sha256_hex_length)
        return false;
    // Without a branch for each digit: digits and letters come at random, and every guess would be wrong
    // half the time.
    unsigned all = 1;
    for (char c : text) {
        auto byte = static_cast<unsigned char>(c);
        // The subtraction wraps in a byte, so one comparison checks both ends of a range: '/'
        // gives 255 and fails the digit test, 'A' gives 224 and fails the letter test. Capital
        // letters are thus no hash digits.
        all &= static_cast<unsigned>(static_cast<unsigned char>(byte - '0') < 10) |
               static_cast<unsigned>(static_cast<unsigned char>(byte - 'a') < 6);
    }
    return all != 0;
}

// Reads one field's text into booking. Gives the fault of the field (none when it reads).
journal_fault read_field(journal_field field, std::string_view text, journal_booking& booking)
{
    bool read = false;
    switch (field) {
    case journal_field::nummer:
        read = read_nummer(text, booking.nummer);
        break;
    case journal_field::document_date:
        // The date returns its fault directly, because a day missing from the calendar is told
        // differently from a wrong form.
        switch (check_date_text(text, booking.document_date)) {
        case date_check::valid:
            return journal_fault::none;
        case date_check::no_such_day:
            return journal_fault::no_such_day;
        case date_check::bad_form:
            return journal_fault::bad_field;
        }
        break;
    case journal_field::entered:
        read = check_utc_time_text(text, booking.entered);
        break;
    case journal_field::beleg:
        read = text == no_value_field ? booking.beleg.assign({}) : is_beleg(text) && booking.beleg.assign(text);
        break;
    case journal_field::debit:
        read = is_account_short_name(text) && booking.debit.assign(text);
        break;
    case journal_field::credit:
        read = is_account_short_name(text) && booking.credit.assign(text);
        break;
    case journal_field::amount:
        read = read_cents_text(text, booking.cents);
        break;
    case journal_field::unit:
        read = text.size() <= max_journal_unit && is_unit_word(text) && booking.unit.assign(text);
        break;
    case journal_field::tax:
        read = text.size() <= tax::max_tax_field_length && tax::parse_tax_field(text, booking.tax);
        break;
    case journal_field::reverses:
        // Set first, since the short circuit below leaves reverses alone where the field holds no
        // value.
        booking.reverses = 0;
        read = text == no_value_field || read_nummer(text, booking.reverses);
        break;
    case journal_field::hash:
        read = is_hash_text(text);
        if (read)
            for (std::size_t i = 0; i < sha256_hex_length; ++i)
                booking.hash.digits[i] = text[i];
        break;
    case journal_field::text:
        // The length is judged before the content, so a text that is too long and also holds
        // control characters is told as too long.
        if (text.size() > max_journal_text)
            return journal_fault::too_long;
        if (has_control(text))
            return journal_fault::text_control;
        read = booking.text.assign(text);
        break;
    }
    return read ? journal_fault::none : journal_fault::bad_field;
}

// Counts on the enumerators standing in the order of the line, with text directly behind the hash
// at journal_field_count. Reordering them changes the layout that is read and written.
constexpr journal_field field_at(std::size_t index) { return static_cast<journal_field>(index); }

void put(journal_line_text& out, std::string_view text)
{
    // No bounds check here: the callers keep to the lengths of the fields, which
    // write_journal_line checks before its first put.
    for (char c : text)
        out.bytes[out.length++] = c;
}

}  // namespace

chain_hash zero_hash() noexcept
{
    chain_hash zeros;
    // The character '0', not a zero byte: a chain_hash holds its digits as text, the form in which
    // it is written and hashed.
    zeros.digits.fill('0');
    return zeros;
}

std::string_view journal_field_name(journal_field field) noexcept
{
    switch (field) {
    case journal_field::nummer:
        return "Nummer";
    case journal_field::document_date:
        return "Belegdatum";
    case journal_field::entered:
        return "Erfassungszeit";
    case journal_field::beleg:
        return "Beleg";
    case journal_field::debit:
        return "Sollkonto";
    case journal_field::credit:
        return "Habenkonto";
    case journal_field::amount:
        return "Betrag";
    case journal_field::unit:
        return "Einheit";
    case journal_field::tax:
        return "Steuer";
    case journal_field::reverses:
        return "Storno";
    case journal_field::hash:
        return "Hash";
    case journal_field::text:
        break;
    }
    // text leaves the switch instead of returning there, so the function gives a name for any
    // value.
    return "Text";
}

journal_problem read_journal_line(std::string_view line, journal_booking& booking) noexcept
{
    // The value stays empty here, which is how write_journal_problem knows the line limit from the
    // text limit.
    if (line.size() > max_journal_line)
        return {journal_fault::too_long, journal_field::text, {}};
    // Fields are read into a local booking and copied at the very end, so a fault halfway leaves
    // the caller's booking unchanged.
    journal_booking read;
    std::size_t at = 0;
    bool ended = false;
    for (std::size_t index = 0; index < journal_field_count; ++index) {
        journal_field field = field_at(index);
        // ended means that the field before ran to the line's end, so this one is missing; an
        // empty line lacks its first field.
        if (ended || line.empty())
            return {journal_fault::missing_field, field, {}};
        // The hash field, where it is whole, is passed over in one step (its digits are checked as the
        // field).
        std::size_t end = at;
        std::size_t hash_end = at + sha256_hex_length;
        // Anything but a blank or the line's end behind the digits means the hash is not whole;
        // the search then starts at the field's beginning and read_field refuses what it finds.
        if (field == journal_field::hash && hash_end <= line.size() && (hash_end == line.size() || line[hash_end] == ' '))
            end = hash_end;
        end = find_blank(line, end);
        ended = end == line.size();
        std::string_view text = line.substr(at, end - at);
        if (journal_fault fault = read_field(field, text, read); fault != journal_fault::none)
            return {fault, field, text};
        // This may point one past the line's end, but then ended is set and at is not used again.
        at = end + 1;
    }
    if (!ended) {
        // A blank behind the hash announces the text: a line that ends there is no line the writer makes.
        if (at == line.size())
            return {journal_fault::missing_field, journal_field::text, {}};
        // The text takes the whole rest of the line, blanks included, which is why it can only be
        // the last field.
        std::string_view text = line.substr(at);
        if (journal_fault fault = read_field(journal_field::text, text, read); fault != journal_fault::none)
            return {fault, journal_field::text, text};
    }
    copy_booking(read, booking);
    return {};
}

bool find_hash_field(std::string_view line, std::size_t& at) noexcept
{
    std::size_t blanks = 0;
    std::size_t from = 0;
    // The hash is the last field before the text, so journal_field_count - 1 blanks stand in front
    // of it. A line with fewer has no hash field.
    while (blanks < journal_field_count - 1) {
        if (from == line.size())
            return false;
        blanks += line[from++] == ' ' ? 1 : 0;
    }
    std::size_t end = from + sha256_hex_length;
    // Only the length and the blank behind it are checked, not the digits; at is stored on true
    // alone.
    if (line.size() < end || (line.size() > end && line[end] != ' '))
        return false;
    at = from;
    return true;
}

bool compute_line_hash(const chain_hash& previous, std::string_view line, std::size_t hash_at,
                       chain_hash& hash) noexcept
{
    // The line's own hash digits are left out, so a line gives the same hash with zeros in that
    // place as with its final hash. The previous hash comes first and ties the line to the one
    // before. hash_at must leave a whole hash within line, and line comes without its line end, as
    // write_journal_line passes it.
    const std::string_view pieces[] = {previous.view(), line.substr(0, hash_at),
                                       line.substr(hash_at + sha256_hex_length)};
    sha256_digest digest;
    if (!sha256_of(pieces, 3, digest))
        return false;
    write_hex(digest, hash.digits.data());
    return true;
}

bool read_journal_head(std::string_view line, chain_hash& anchor) noexcept
{
    constexpr std::size_t prefix = journal_format_name.size() + 1 + journal_format_version.size() + 1;
    // The exact length is tested first, which keeps the later indices and substrings within the
    // line. anchor is stored only when all parts fit.
    if (line.size() != prefix + sha256_hex_length || line.substr(0, journal_format_name.size()) != journal_format_name ||
        line[journal_format_name.size()] != ' ' ||
        line.substr(journal_format_name.size() + 1, journal_format_version.size()) != journal_format_version ||
        line[prefix - 1] != ' ' || !is_hash_text(line.substr(prefix)))
        return false;
    for (std::size_t i = 0; i < sha256_hex_length; ++i)
        anchor.digits[i] = line[prefix + i];
    return true;
}

void write_journal_head(const chain_hash& anchor, journal_line_text& out) noexcept
{
    out.length = 0;
    put(out, journal_format_name);
    put(out, " ");
    put(out, journal_format_version);
    put(out, " ");
    put(out, anchor.view());
    put(out, "\n");
}

std::size_t write_cents(std::int64_t cents, char* out) noexcept
{
    // Negated as an unsigned number, because the smallest 64-bit value has no positive counterpart
    // in std::int64_t.
    std::uint64_t magnitude = cents < 0 ? 0 - static_cast<std::uint64_t>(cents) : static_cast<std::uint64_t>(cents);
    char digits[20];
    std::size_t count = 0;
    do {
        digits[count++] = static_cast<char>('0' + magnitude % 10);
        magnitude /= 10;
    } while (magnitude != 0 || count < 3);
    std::size_t length = 0;
    if (cents < 0)
        out[length++] = '-';
    while (count > 2)
        out[length++] = digits[--count];
    out[length++] = '.';
    out[length++] = digits[1];
    out[length++] = digits[0];
    return length;
}

// out and booking.hash change only on written; problem is filled only on bad_field.
journal_write_outcome write_journal_line(journal_booking& booking, const chain_hash& previous,
                                         journal_line_text& out, journal_problem& problem) noexcept
{
    // Every field as its text, checked as the reader checks it, before out is touched.
    char nummer[cents_text_capacity];
    char date[iso_date_length];
    char entered[utc_time_length];
    char amount[cents_text_capacity];
    char reverses[cents_text_capacity];
    char tax_text[tax::max_tax_field_length];
    auto integer_text = [](std::int32_t value, char* into) {
        // Goes through write_cents and cuts off the ".00": 42 becomes 4200, then "42.00", and
        // without its last three characters "42". The product is taken in 64 bits so that no
        // 32-bit value overflows.
        std::size_t length = write_cents(std::int64_t{value} * 100, into);
        return std::string_view(into, length - 3);
    };
    write_iso_date(booking.document_date, date);
    write_utc_time(booking.entered, entered);
    // Zeros stand in for the hash until it is known; they pass the reader's check and keep the
    // field at its full length.
    const chain_hash placeholder = zero_hash();
    const std::string_view fields[journal_field_count + 1] = {
        integer_text(booking.nummer, nummer),
        {date, iso_date_length},
        {entered, utc_time_length},
        booking.beleg.length == 0 ? no_value_field : booking.beleg.view(),
        booking.debit.view(),
        booking.credit.view(),
        {amount, write_cents(booking.cents, amount)},
        booking.unit.view(),
        {tax_text, tax::write_tax_field(booking.tax, tax_text, sizeof tax_text)},
        booking.reverses == 0 ? no_value_field : integer_text(booking.reverses, reverses),
        placeholder.view(),
        booking.text.view(),
    };
    // Filled by the check and then dropped: what counts is that each field reads back without a
    // fault.
    journal_booking check;
    // One step more than there are fixed fields, to take in the text at index journal_field_count.
    for (std::size_t index = 0; index <= journal_field_count; ++index) {
        if (journal_fault fault = read_field(field_at(index), fields[index], check); fault != journal_fault::none) {
            // Only the texts of the booking itself outlive this call; the numbers' texts are local.
            journal_field field = field_at(index);
            bool own_text = field == journal_field::beleg || field == journal_field::debit ||
                            field == journal_field::credit || field == journal_field::unit ||
                            field == journal_field::text;
            problem = {fault, field, own_text ? fields[index] : std::string_view{}};
            return journal_write_outcome::bad_field;
        }
    }
    journal_line_text line;
    std::size_t hash_at = 0;
    for (std::size_t index = 0; index < journal_field_count; ++index) {
        if (index > 0)
            put(line, " ");
        if (field_at(index) == journal_field::hash)
            hash_at = line.length;
        put(line, fields[index]);
    }
    // An empty text gets no blank either, since read_journal_line refuses a line that ends in the
    // blank behind the hash.
    if (!booking.text.view().empty()) {
        put(line, " ");
        put(line, booking.text.view());
    }
    chain_hash hash;
    if (!compute_line_hash(previous, line.view(), hash_at, hash))
        return journal_write_outcome::no_hash;
    // The digits overwrite the zeros in place, so no field moves and the hash just worked out
    // still holds for the line.
    for (std::size_t i = 0; i < sha256_hex_length; ++i)
        line.bytes[hash_at + i] = hash.digits[i];
    // The line feed comes after the hashing and is no part of what the hash covers.
    put(line, "\n");
    booking.hash = hash;
    out = line;
    return journal_write_outcome::written;
}

}  // namespace ledger
