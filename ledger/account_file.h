// The account file: its name, and the four lines with which the set-up makes it.
//
// The short name of an account is the first 8 characters of its name; the account file name is the short
// name followed by ".hb", in the current folder. A short name that could reach another folder (a '/' or a
// '\') or that the system would cut short (a zero byte) names no account file.
//
// A new account file holds the account head line, written by "      %-19s  %6ld\n\n" from the short name and
// the account number, and the column head "      _________Soll  ________Haben  Konto___  Nummer\n\n":
// four lines in all, the account head line, an empty line, the column head and an empty line.
#pragma once

#include "text_stream.h"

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

struct account_file_name {
    std::array<char, short_name_length + account_file_ending.size() + 1> text{};

    const char* c_str() const noexcept { return text.data(); }
};

// "Forderungen" gives "Forderun".
std::string_view short_name_of(std::string_view account_name) noexcept;

// "Forderungen" gives Forderun.hb. Gives false, and leaves out as it was, when the short name names no
// file in the current folder.
bool make_account_file_name(std::string_view account_name, account_file_name& out) noexcept;

// Writes the four lines of a new account file.
void write_account_file_head(text_writer& writer, std::string_view account_name, std::int32_t number) noexcept;

}  // namespace ledger
