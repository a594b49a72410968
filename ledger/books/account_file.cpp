#include "books/account_file.h"

#include "text/field_write.h"

#include <cstdint>
#include <cstring>

namespace ledger {

std::string_view short_name_of(std::string_view account_name) noexcept
{
    return account_name.substr(0, short_name_length);
}

namespace {

// '/' and '\' lead into another folder; a zero byte would cut the name short. Every chart line's name is
// tried, twice where its file is named ahead: eight of its bytes at a time, put in a word whose other bytes
// are a letter, and tried for a zero byte in it and in it less '/' and less '\' (a byte of v is zero
// exactly where (v - 0x01...) & ~v has its top bit).
bool has_character_never_in_a_file_name(std::string_view name)
{
    constexpr std::uint64_t ones = 0x0101010101010101u;
    constexpr std::uint64_t tops = 0x8080808080808080u;
    auto has_zero_byte = [](std::uint64_t v) { return ((v - ones) & ~v & tops) != 0; };
    while (!name.empty()) {
        std::size_t take = name.size() < 8 ? name.size() : 8;
        std::uint64_t bytes = ones * 'a';
        std::memcpy(&bytes, name.data(), take);
        if (has_zero_byte(bytes) || has_zero_byte(bytes ^ (ones * '/')) || has_zero_byte(bytes ^ (ones * '\\')))
            return true;
        name.remove_prefix(take);
    }
    return false;
}

// On Windows also ':', which leads to a drive or to a stream of another file, and the characters that
// Windows allows in no file name: the wildcards, quotes, pipes and the control characters 1 to 31.
bool is_windows_file_name_character(char c)
{
    return static_cast<unsigned char>(c) >= 32 && std::string_view(":*?\"<>|").find(c) == std::string_view::npos;
}

char upper_case(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

bool same_letters(std::string_view text, std::string_view upper) noexcept
{
    if (text.size() != upper.size())
        return false;
    for (std::size_t i = 0; i < text.size(); ++i)
        if (upper_case(text[i]) != upper[i])
            return false;
    return true;
}

// Windows takes a name for a device when its part before the first point is a device name, in any case:
// CON.hb and con.x.hb are the console. COM and LPT count with every digit, and with the superscript digits
// one, two and three of the Windows code page (185, 178, 179), which Windows takes as well.
bool is_windows_device_name(std::string_view short_name)
{
    std::string_view stem = short_name.substr(0, short_name.find('.'));
    static constexpr std::string_view devices[] = {"CON", "PRN", "AUX", "NUL"};
    for (std::string_view device : devices)
        if (same_letters(stem, device))
            return true;
    if (stem.size() != 4 || !(same_letters(stem.substr(0, 3), "COM") || same_letters(stem.substr(0, 3), "LPT")))
        return false;
    unsigned char number = static_cast<unsigned char>(stem[3]);
    return (number >= '0' && number <= '9') || number == 185 || number == 178 || number == 179;
}

bool names_a_file(std::string_view short_name, file_name_rules rules)
{
    if (has_character_never_in_a_file_name(short_name))
        return false;
    if (rules == file_name_rules::posix)
        return true;
    for (char c : short_name)
        if (!is_windows_file_name_character(c))
            return false;
    return !is_windows_device_name(short_name);
}

}  // namespace

bool make_account_file_name(std::string_view account_name, account_file_name& out, file_name_rules rules) noexcept
{
    std::string_view short_name = short_name_of(account_name);
    if (!names_a_file(short_name, rules))
        return false;
    std::size_t at = 0;
    for (char c : short_name)
        out.text[at++] = c;
    for (char c : account_file_ending)
        out.text[at++] = c;
    out.text[at] = '\0';
    return true;
}

bool has_account_file_ending(std::string_view name, file_name_rules rules) noexcept
{
    if (name.size() <= account_file_ending.size())
        return false;
    std::string_view ending = name.substr(name.size() - account_file_ending.size());
    if (rules == file_name_rules::posix)
        return ending == account_file_ending;
    for (std::size_t i = 0; i < ending.size(); ++i)
        if (upper_case(ending[i]) != upper_case(account_file_ending[i]))
            return false;
    return true;
}

void write_account_file_head(text_writer& writer, std::string_view account_name, std::int32_t number) noexcept
{
    write_formatted(writer, "      %-19s  %6ld\n\n", short_name_of(account_name), number);
    write_text(writer, new_column_head);
    write_text(writer, "\n\n");
}

}  // namespace ledger
