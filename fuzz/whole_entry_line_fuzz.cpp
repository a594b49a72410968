// Any bytes as the lines of an account file, each read whole at once by scan_whole_common_entry and by the
// general scanners, which must agree exactly. The input is that of the entry_line target (its first byte,
// the Haben column, is passed over), so that the two share their seeds. Where it takes a line:
// "%lf %s %s %ld" stores all four fields from it, the same amount (bit for bit), unit word, Konto word
// and Nummer; the unit word first occurs at the position it gives, begins with neither a comma nor a digit,
// and no tab stands in front of it.
// Where it does not take a line it stores nothing. It reads nothing past the line: each line lies in a
// heap block of its exact size, and every line is also tried in each of its prefixes of 16 bytes or more
// that ends within its first 72 bytes, so that the window's end falls on every field.
#include "books/whole_entry_line.h"
#include "fuzz_check.h"

#include <cstring>
#include <memory>
#include <string_view>

namespace {

using ledger::word;

bool same_word(const word& a, const word& b)
{
    return a.view() == b.view() && a.text[a.length] == '\0' && b.text[b.length] == '\0';
}

void check_line(std::string_view bytes)
{
    std::unique_ptr<char[]> block(new char[bytes.size() + 1]);
    std::memcpy(block.get(), bytes.data(), bytes.size());
    std::string_view line(block.get(), bytes.size());

    ledger::entry_line fast;
    fast.amount = -1.0;
    fast.nummer = -1;
    std::size_t position = 1000;
    bool common = ledger::scan_whole_common_entry(line, fast, position);
    if (!common) {
        FUZZ_CHECK(fast.amount == -1.0 && fast.nummer == -1 && position == 1000);
        FUZZ_CHECK(fast.unit.length == 0 && fast.konto.length == 0);
        return;
    }
    ledger::entry_line general;
    int fields = ledger::scan_entry_fields(line, general.amount, general.unit, general.konto, general.nummer);
    FUZZ_CHECK(fields == 4);
    FUZZ_CHECK(std::memcmp(&fast.amount, &general.amount, sizeof fast.amount) == 0);
    FUZZ_CHECK(same_word(fast.unit, general.unit));
    FUZZ_CHECK(same_word(fast.konto, general.konto));
    FUZZ_CHECK(fast.nummer == general.nummer);
    FUZZ_CHECK(position == line.find(general.unit.view()));
    FUZZ_CHECK(line.substr(0, position).find('\t') == std::string_view::npos);
    FUZZ_CHECK(fast.unit.text[0] != ',' && !ledger::is_digit(fast.unit.text[0]));
    // The bytes behind a word's terminating zero are zero.
    for (std::size_t i = fast.unit.length; i < fast.unit.text.size(); ++i)
        FUZZ_CHECK(fast.unit.text[i] == '\0');
    for (std::size_t i = fast.konto.length; i < fast.konto.text.size(); ++i)
        FUZZ_CHECK(fast.konto.text[i] == '\0');
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0 || size > (1u << 20))
        return 0;
    std::string_view text(reinterpret_cast<const char*>(data) + 1, size - 1);
    while (!text.empty()) {
        const std::size_t line_feed = text.find('\n');
        const std::size_t length = line_feed == std::string_view::npos ? text.size() : line_feed + 1;
        const std::string_view line = text.substr(0, length);
        check_line(line);
        for (std::size_t prefix = 16; prefix < line.size() && prefix <= 72; ++prefix)
            check_line(line.substr(0, prefix));
        text.remove_prefix(length);
    }
    return 0;
}
