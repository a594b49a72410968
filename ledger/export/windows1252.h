// Text for the interchange files, which are written in Windows-1252: one byte per character. ASCII and
// U+00A0 to U+00FF keep their code; the bytes 0x80 to 0x9F hold 27 further characters (the euro sign, the
// German quotation marks, dashes and a few letters); 0x81, 0x8D, 0x8F, 0x90 and 0x9D hold none.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace ledger::exchange {

// The Windows-1252 byte of a Unicode code point; false where it has none.
bool windows1252_byte(char32_t code_point, unsigned char& byte) noexcept;

struct conversion {
    std::size_t characters = 0;  // characters written
    std::size_t replaced = 0;    // characters written as '?' (with replace only)
    bool refused = false;        // a character has no byte, or the text is no UTF-8 (without replace)
};

// Appends the UTF-8 text as Windows-1252 to out, at most max_characters characters (the rest is left
// out; cut tells). A character without a byte, and a byte that is no part of UTF-8, is refused, or with
// replace written as '?' and counted.
conversion append_windows1252(std::string_view utf8, bool replace, std::size_t max_characters, std::string& out,
                              bool& cut);

}  // namespace ledger::exchange
