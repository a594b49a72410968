// Accounts named by number: where a program asks for an account, a word of digits that names no account
// file ("1800") stands for the account file whose head line carries that number. The look-up reads the
// head lines only, with one small read of each account file's first bytes, so that it costs one read per
// file however many entry lines the books hold.
//
// The head line is found as the closing finds it: the first line that holds a word, read by "%s %ld" (a
// head line without a number carries 0), the lines read in pieces of at most 254 characters. A file whose
// first head_read_size bytes hold no such line whole is taken for one without a head line.
#pragma once

#include "books/account_file.h"
#include "books/account_folder.h"
#include "text/field_scan.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace ledger {

inline constexpr std::size_t head_read_size = 512;

// Gives true, storing the number, for a word of digits only whose value a head line can carry (at most
// 2147483647): "1800", "0042". Anything else gives false and leaves number as it was.
bool scan_account_number_word(std::string_view text, std::int32_t& number) noexcept;

enum class head_outcome { found, no_head_line, is_folder, unreadable };

// Takes the head line out of the first bytes of an account file: found stores its name and number.
head_outcome scan_head_of_first_bytes(std::string_view first_bytes, bool whole_file, word& name,
                                      std::int32_t& number) noexcept;

// Reads the head line of the file of that name with one read of at most head_read_size bytes.
head_outcome read_head_line(const char* file_name, word& name, std::int32_t& number) noexcept;

enum class number_lookup_outcome { found, not_found, ambiguous, cannot_list, cannot_read };

// What a look-up by number found in the current folder.
struct number_lookup {
    account_file_name file;        // found: the file; ambiguous: the first of two in byte order
    account_file_name other_file;  // ambiguous: the second
    word head_name;                // found: the name in the file's head line
    folder_problem problem;        // cannot_list, cannot_read: what stopped the look-up
};

// Looks through every account file of the current folder whose name an account name makes (a short name
// and ".hb"; a folder of such a name is passed over) for the head lines that carry number.
number_lookup_outcome find_account_by_number(std::int32_t number, number_lookup& out) noexcept;

}  // namespace ledger
