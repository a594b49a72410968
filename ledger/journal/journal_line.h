// The journal file "Journal": the one home of its layout. It is a text file of the books (CR LF, the first
// Ctrl-Z ends it), appended to only, one line per booking in the order they were entered.
//
// Line 1, the head, names the format, its version and the anchor of the chain:
//   Journal 1 ANKER
// where ANKER is 64 lower-case hexadecimal digits: 64 zeros for new books, the last hash of the old year's
// journal for books opened by carrying forward.
//
// Every further line is one booking: eleven fields, each separated from the next by exactly one blank, none
// of them holding a blank, then, where the booking has a text, one blank and the text:
//   NUMMER BELEGDATUM ERFASST BELEG SOLL HABEN BETRAG EINHEIT STEUER STORNO HASH[ TEXT]
//   17 2026-03-14 2026-03-14T09:05:00Z RE-17 Kasse Erloese 480.00 DM - - 3f...e1 Auftrag Schmidt
//
//   NUMMER      the booking's Nummer: 1 to 2147483647, digits without a leading zero
//   BELEGDATUM  JJJJ-MM-TT, a real calendar day
//   ERFASST     the time of entry, UTC to the second: JJJJ-MM-TTTHH:MM:SSZ
//   BELEG       the voucher: 1 to 36 characters, no white space and no control character; "-" for none
//   SOLL HABEN  the short names of the debit and the credit account file (the name of the file without .hb)
//   BETRAG      the amount above zero: 1 to 13 digits, a point, two decimals (no sign, no leading zero)
//   EINHEIT     the unit word, as a booking takes it (booking_input.h)
//   STEUER      the tax field (tax/tax_field.h): "-" for none, "USt19" on the net line of a VAT booking,
//               "USt19:100.00" on its tax line
//   STORNO      the Nummer of the booking that this one reverses; "-" for none
//   HASH        64 lower-case hexadecimal digits, the chain hash of this line
//   TEXT        the booking text: the user's bytes, 1 to 254 characters, no control character; a booking
//               without a text ends its line behind HASH, with no blank
//
// The chain: a line's hash is SHA-256 over the 64 digits of the hash before it (the previous line's HASH,
// for the first booking the head's ANKER), then every character of the line without its line end except the
// 64 digits of its own HASH: the characters in front of HASH (up to and with the blank before it) and those
// behind it (the blank and the text, where there is a text). So a changed character anywhere in a line, a
// line taken out and a line put in are each found at the line whose hash no longer follows.
#pragma once

#include "calendar_date.h"
#include "sha256.h"
#include "tax/tax_field.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace ledger {

inline constexpr std::string_view journal_file_name = "Journal";
inline constexpr std::string_view journal_format_name = "Journal";
inline constexpr std::string_view journal_format_version = "1";
inline constexpr std::string_view no_value_field = "-";

inline constexpr std::size_t max_beleg_length = 36;
inline constexpr std::size_t max_journal_text = 254;
inline constexpr std::size_t max_journal_unit = 15;
inline constexpr std::size_t max_journal_account = 8;
inline constexpr std::size_t journal_field_count = 11;  // the fields in front of the text

// The longest booking line, without its line end: 10 + 10 + 20 + 36 + 8 + 8 + 16 + 15 + 22 + 10 + 64
// characters of fields, 11 blanks and the text.
inline constexpr std::size_t max_journal_line = 219 + 11 + max_journal_text;

// A text of at most N bytes, held in place.
template <std::size_t N>
struct fixed_text {
    std::array<char, N> bytes;  // only the first length bytes count: a line read takes no time to clear them
    std::size_t length = 0;

    std::string_view view() const noexcept { return {bytes.data(), length}; }
    bool assign(std::string_view text) noexcept
    {
        if (text.size() > N)
            return false;
        for (std::size_t i = 0; i < text.size(); ++i)
            bytes[i] = text[i];
        length = text.size();
        return true;
    }
};

// A chain hash as the journal writes it: 64 lower-case hexadecimal digits.
struct chain_hash {
    std::array<char, sha256_hex_length> digits{};

    std::string_view view() const noexcept { return {digits.data(), digits.size()}; }
    friend bool operator==(const chain_hash&, const chain_hash&) = default;
};

// The anchor of new books: 64 zeros.
chain_hash zero_hash() noexcept;

// One booking of the journal.
struct journal_booking {
    std::int32_t nummer = 0;
    calendar_date document_date;  // the Belegdatum
    utc_time entered;
    fixed_text<max_beleg_length> beleg;  // empty: none ("-")
    fixed_text<max_journal_account> debit;
    fixed_text<max_journal_account> credit;
    std::int64_t cents = 0;  // the amount in cents, above zero
    fixed_text<max_journal_unit> unit;
    tax::tax_field tax;         // kind none: "-"
    std::int32_t reverses = 0;  // the Nummer of the booking this one reverses; 0: none ("-")
    chain_hash hash;
    fixed_text<max_journal_text> text;
};

// The fields of a booking line, in their order.
enum class journal_field : std::uint8_t {
    nummer, document_date, entered, beleg, debit, credit, amount, unit, tax, reverses, hash, text
};

// The German name of a field as the messages name it: "Belegdatum".
std::string_view journal_field_name(journal_field field) noexcept;

// What is wrong with a line.
enum class journal_fault : std::uint8_t {
    none,
    too_long,        // more than max_journal_line characters
    missing_field,   // the line ends before the field (the text: right behind the blank before it)
    bad_field,       // the field does not read as its kind (also an empty field: two blanks in a row)
    no_such_day,     // the Belegdatum has the form JJJJ-MM-TT but is no calendar day
    text_control,    // the text holds a control character
    bad_head,        // the first line is not "Journal 1 " and 64 hexadecimal digits
    chain_broken,    // the hash does not follow from the line's bytes and the hash before it
};

struct journal_problem {
    journal_fault fault = journal_fault::none;
    journal_field field = journal_field::nummer;  // for missing_field, bad_field and no_such_day
    std::string_view value;                       // the field's text, for bad_field and no_such_day
};

// Reads a booking line (without its line end) into booking. Gives the first problem of the line from left
// to right; booking is filled only when there is none (fault none).
journal_problem read_journal_line(std::string_view line, journal_booking& booking) noexcept;

// Where the hash field of a booking line begins: behind its tenth blank, when 64 characters stand there
// (followed by the end of the line or a blank). Gives false otherwise; the chain of such a line cannot be
// followed.
bool find_hash_field(std::string_view line, std::size_t& at) noexcept;

// The hash that a booking line should carry, from the hash before it and the line's characters without the
// 64 at hash_at. Gives false when SHA-256 could not be had.
bool compute_line_hash(const chain_hash& previous, std::string_view line, std::size_t hash_at,
                       chain_hash& hash) noexcept;

// Reads the head line "Journal 1 ANKER". Stores the anchor only on true.
bool read_journal_head(std::string_view line, chain_hash& anchor) noexcept;

// Room for the longest line and its line feed.
struct journal_line_text {
    std::array<char, max_journal_line + 1> bytes{};
    std::size_t length = 0;

    std::string_view view() const noexcept { return {bytes.data(), length}; }
};

// Writes the head line, with its line feed, into out.
void write_journal_head(const chain_hash& anchor, journal_line_text& out) noexcept;

enum class journal_write_outcome { written, bad_field, no_hash };

// Writes the booking line of booking, chained to previous, with its line feed into out, and stores its hash
// into booking.hash. Every field is checked as read_journal_line checks it: bad_field names the first that
// would not read back (problem tells which), and out is then left as it was; no_hash: SHA-256 could not be
// had.
journal_write_outcome write_journal_line(journal_booking& booking, const chain_hash& previous,
                                         journal_line_text& out, journal_problem& problem) noexcept;

// The amount of cents as the journal and the listings write it: 48000 gives "480.00", -5 gives "-0.05".
// out has room for 22 characters; gives the length.
inline constexpr std::size_t cents_text_capacity = 22;
std::size_t write_cents(std::int64_t cents, char* out) noexcept;

}  // namespace ledger
