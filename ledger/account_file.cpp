/*
 * Derives an account's file name and the first lines of that file from the account name, both
 * through short_name_of, so that they agree on the same characters.
 */
#include "account_file.h"

#include "field_write.h"

namespace ledger {

std::string_view short_name_of(std::string_view account_name) noexcept
{
    return account_name.substr(0, short_name_length);
}

bool make_account_file_name(std::string_view account_name, account_file_name& out) noexcept
{
    std::string_view short_name = short_name_of(account_name);
    // The length 3 is given because the literal would otherwise end at its zero byte, which must
    // be looked for too.
    if (short_name.find_first_of(std::string_view("/\\\0", 3)) != std::string_view::npos)
        return false;
    std::size_t at = 0;
    for (char c : short_name)
        out.text[at++] = c;
    for (char c : account_file_ending)
        out.text[at++] = c;
    out.text[at] = '\0';
    return true;
}

void write_account_file_head(text_writer& writer, std::string_view account_name, std::int32_t number) noexcept
{
    write_formatted(writer, "      %-19s  %6ld\n\n", {short_name_of(account_name), number});
    write_text(writer, "      _________Soll  ________Haben  Konto___  Nummer\n\n");
}

}  // namespace ledger
