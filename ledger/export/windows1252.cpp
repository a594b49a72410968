#include "windows1252.h"

#include <array>

namespace ledger::exchange {

namespace {

// The code points of the bytes 0x80 to 0x9F; 0 where the byte holds no character.
constexpr std::array<char32_t, 32> upper_controls = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,  // 80-87
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,       // 88-8F
    0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,  // 90-97
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178,  // 98-9F
};

// Reads one UTF-8 character at text[at]; gives its length, 0 for bytes that are no UTF-8 character.
std::size_t read_utf8(std::string_view text, std::size_t at, char32_t& code_point)
{
    auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    unsigned char first = byte(at);
    std::size_t length = first < 0x80 ? 1 : (first & 0xE0) == 0xC0 ? 2 : (first & 0xF0) == 0xE0 ? 3
                       : (first & 0xF8) == 0xF0 ? 4 : 0;
    if (length == 0 || at + length > text.size())
        return 0;
    char32_t value = length == 1 ? first : first & (0x7F >> length);
    for (std::size_t i = 1; i < length; ++i) {
        if ((byte(at + i) & 0xC0) != 0x80)
            return 0;
        value = (value << 6) | (byte(at + i) & 0x3F);
    }
    constexpr std::array<char32_t, 5> least = {0, 0, 0x80, 0x800, 0x10000};
    if (value < least[length] || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF))
        return 0;  // an overlong form or no code point
    code_point = value;
    return length;
}

}  // namespace

bool windows1252_byte(char32_t code_point, unsigned char& byte) noexcept
{
    if (code_point < 0x80 || (code_point >= 0xA0 && code_point <= 0xFF)) {
        byte = static_cast<unsigned char>(code_point);
        return true;
    }
    for (std::size_t i = 0; i < upper_controls.size(); ++i) {
        if (upper_controls[i] != 0 && upper_controls[i] == code_point) {
            byte = static_cast<unsigned char>(0x80 + i);
            return true;
        }
    }
    return false;
}

conversion append_windows1252(std::string_view utf8, bool replace, std::size_t max_characters, std::string& out,
                              bool& cut)
{
    conversion done;
    cut = false;
    for (std::size_t at = 0; at < utf8.size();) {
        char32_t code_point = 0;
        std::size_t length = read_utf8(utf8, at, code_point);
        unsigned char byte = '?';
        bool held = length > 0 && windows1252_byte(code_point, byte);
        if (!held) {
            if (!replace) {
                done.refused = true;
                return done;
            }
            byte = '?';
            ++done.replaced;
            if (length == 0)
                length = 1;
        }
        if (done.characters == max_characters) {
            cut = true;
            at += length;
            continue;  // the rest is still checked, so that a refusal does not depend on the cut
        }
        out.push_back(static_cast<char>(byte));
        ++done.characters;
        at += length;
    }
    return done;
}

}  // namespace ledger::exchange
