// The account file: its name, and the four lines with which the set-up makes it.
//
// The short name of an account is the first 8 characters of its name; the account file name is the short
// name followed by ".hb", in the current folder. A short name that could reach another folder (a '/' or a
// '\') or that the system would cut short (a zero byte) names no account file. On Windows neither does a
// short name that could reach a drive or a stream (a ':'), one with a character that Windows allows in no
// file name, or one that Windows takes for a device (CON, PRN, AUX, NUL, COM1 and LPT1 and the like, in any
// case and with any ending: CON.hb is the console); there, names that differ only in case name one file.
//
// A new account file holds the account head line, written by "      %-19s  %6ld\n\n" from the short name and
// the account number, and the column head "      _________Soll  ________Haben  Konto___  Nummer\n\n":
// four lines in all, the account head line, an empty line, the column head and an empty line.
#pragma once

#include "text/text_stream.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace ledger {

inline constexpr std::size_t short_name_length = 8;
inline constexpr std::string_view account_file_ending = ".hb";

// The two titles by which the closing finds the column head of an account file.
inline constexpr std::string_view debit_title = "Soll";
inline constexpr std::string_view credit_title = "Haben";

// The column head of a new account file, and its Haben column (29).
inline constexpr std::string_view new_column_head = "      _________Soll  ________Haben  Konto___  Nummer";
inline constexpr std::int16_t new_haben_column = static_cast<std::int16_t>(new_column_head.find(credit_title));

struct account_file_name {
    std::array<char, short_name_length + account_file_ending.size() + 1> text{};

    const char* c_str() const noexcept { return text.data(); }
};

// "Forderungen" gives "Forderun".
std::string_view short_name_of(std::string_view account_name) noexcept;

// The rules of the file system on which an account file name is to name a file in the current folder.
enum class file_name_rules { posix, windows };
#ifdef _WIN32
inline constexpr file_name_rules native_file_name_rules = file_name_rules::windows;
#else
inline constexpr file_name_rules native_file_name_rules = file_name_rules::posix;
#endif

// "Forderungen" gives Forderun.hb. Gives false, and leaves out as it was, when the short name names no
// file in the current folder under the given rules.
bool make_account_file_name(std::string_view account_name, account_file_name& out,
                            file_name_rules rules = native_file_name_rules) noexcept;

// Gives true when name ends in ".hb" behind at least one character (on Windows in any letter case): the
// name of an account file, whatever account it is of.
bool has_account_file_ending(std::string_view name, file_name_rules rules = native_file_name_rules) noexcept;

// Writes the four lines of a new account file.
void write_account_file_head(text_writer& writer, std::string_view account_name, std::int32_t number) noexcept;

}  // namespace ledger
