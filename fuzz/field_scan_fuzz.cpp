// Any bytes as a line, converted by each of the three reading formats of the books ("%s %ld", "%s %s",
// "%lf %s %s %ld"), and "%s %s" also as far as the closing reads it (its first word alone). Checked against a plain model of the field syntax written here:
//   - the count of fields is that of the model: 0 to the format's count, or below 0 only for a line that
//     holds nothing but white space;
//   - a stored word holds the first 1 to 15 characters of the line's word, none of them white space, and a
//     terminating zero; a stored integer is the digits modulo 2^32; a stored amount is the double nearest
//     the decimal it spells (strtod in the C locale on the characters the syntax takes);
//   - outputs behind the last stored field keep every byte they held, and no byte around an output moves;
//   - the scan reads nothing past the line: the line lies in a heap block of its exact size, and the same
//     bytes followed by further characters give the same result;
//   - scanning the same bytes again gives the same result.
#include "text/field_scan.h"
#include "fuzz_check.h"

#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>

namespace {

using ledger::word;

// The syntax of the books, written out once more, plainly.
bool white(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r'; }
bool digit(char c) { return c >= '0' && c <= '9'; }

struct model_field {
    std::size_t length = 0;  // characters taken; 0: no match
    std::string word_text;   // the first 15 characters of a word
    std::int32_t integer = 0;
    double amount = 0.0;
};

model_field model_word(std::string_view text)
{
    model_field field;
    while (field.length < text.size() && !white(text[field.length]))
        ++field.length;
    field.word_text = std::string(text.substr(0, field.length < 15 ? field.length : 15));
    return field;
}

model_field model_integer(std::string_view text)
{
    model_field field;
    std::size_t at = 0;
    bool negative = false;
    if (at < text.size() && (text[at] == '+' || text[at] == '-'))
        negative = text[at++] == '-';
    std::size_t first_digit = at;
    std::uint64_t value = 0;
    while (at < text.size() && digit(text[at]))
        value = (value * 10 + static_cast<std::uint64_t>(text[at++] - '0')) % 4294967296u;
    if (at == first_digit)
        return field;
    if (negative)
        value = (4294967296u - value) % 4294967296u;
    field.length = at;
    field.integer = value >= 2147483648u ? static_cast<std::int32_t>(static_cast<std::int64_t>(value) - 4294967296)
                                         : static_cast<std::int32_t>(value);
    return field;
}

model_field model_amount(std::string_view text)
{
    model_field field;
    std::size_t at = 0;
    if (at < text.size() && (text[at] == '+' || text[at] == '-'))
        ++at;
    std::size_t digits = 0;
    while (at < text.size() && digit(text[at]))
        ++at, ++digits;
    if (at < text.size() && text[at] == '.') {
        std::size_t fraction = 0;
        while (at + 1 + fraction < text.size() && digit(text[at + 1 + fraction]))
            ++fraction;
        if (digits + fraction > 0) {
            at += 1 + fraction;
            digits += fraction;
        }
    }
    if (digits == 0)
        return field;
    if (at < text.size() && (text[at] == 'e' || text[at] == 'E')) {
        ++at;
        if (at < text.size() && (text[at] == '+' || text[at] == '-'))
            ++at;
        while (at < text.size() && digit(text[at]))
            ++at;
    }
    field.length = at;
    // strtod stops by itself before an exponent letter without digits; the text holds no other syntax it
    // would take (no "inf", no hexadecimal, no locale comma: this program never sets a locale).
    std::string spelled(text.substr(0, at));
    field.amount = std::strtod(spelled.c_str(), nullptr);
    return field;
}

enum class kind { text, integer, amount };

// The model's result of a format: the count, and the fields.
struct model_result {
    int count = 0;
    model_field fields[4];
};

model_result model_scan(std::string_view line, const kind* kinds, int kind_count)
{
    model_result result;
    std::size_t at = 0;
    while (at < line.size() && white(line[at]))
        ++at;
    if (at == line.size()) {
        result.count = -1;
        return result;
    }
    for (int i = 0; i < kind_count; ++i) {
        while (at < line.size() && white(line[at]))
            ++at;
        std::string_view rest = line.substr(at);
        model_field field = kinds[i] == kind::text      ? model_word(rest)
                            : kinds[i] == kind::integer ? model_integer(rest)
                                                        : model_amount(rest);
        if (field.length == 0)
            break;
        at += field.length;
        result.fields[result.count++] = field;
    }
    return result;
}

// Outputs with guard bytes on both sides, filled with a pattern before the scan.
template <class T>
struct guarded {
    unsigned char before[16];
    T value;
    unsigned char after[16];
};

template <class T>
void fill(guarded<T>& output, unsigned char pattern)
{
    std::memset(static_cast<void*>(&output), pattern, sizeof output);
}

template <class T>
bool all_bytes(const guarded<T>& output, unsigned char pattern, bool with_value)
{
    const auto* bytes = reinterpret_cast<const unsigned char*>(&output);
    for (std::size_t i = 0; i < sizeof output; ++i) {
        bool in_value = i >= offsetof(guarded<T>, value) && i < offsetof(guarded<T>, value) + sizeof(T);
        if ((with_value || !in_value) && bytes[i] != pattern)
            return false;
    }
    return true;
}

void check_word(const guarded<word>& out, const model_field& expected)
{
    const word& stored = out.value;
    FUZZ_CHECK(stored.length >= 1 && stored.length <= 15);
    FUZZ_CHECK(stored.text[stored.length] == '\0');
    for (std::size_t i = 0; i < stored.length; ++i)
        FUZZ_CHECK(!white(stored.text[i]));
    FUZZ_CHECK(stored.view() == expected.word_text);
}

struct outputs {
    guarded<word> words[3];
    guarded<std::int32_t> integer;
    guarded<double> amount;
};

constexpr unsigned char pattern = 0xA5;

void fill(outputs& out)
{
    for (auto& w : out.words)
        fill(w, pattern);
    fill(out.integer, pattern);
    fill(out.amount, pattern);
}

// Converts line by the three formats, checks every result against the model, and leaves the outputs in
// results for the comparison of two scans.
void scan_and_check(std::string_view line, outputs (&results)[3], int (&counts)[3])
{
    // "%s %ld"
    {
        outputs& out = results[0];
        fill(out);
        static constexpr kind kinds[] = {kind::text, kind::integer};
        model_result expected = model_scan(line, kinds, 2);
        int count = ledger::scan_name_and_number(line, out.words[0].value, out.integer.value);
        counts[0] = count;
        FUZZ_CHECK(count == expected.count || (expected.count < 0 && count <= 0));
        FUZZ_CHECK(count <= 2);
        if (count >= 1)
            check_word(out.words[0], expected.fields[0]);
        FUZZ_CHECK(all_bytes(out.words[0], pattern, count < 1));
        if (count >= 2)
            FUZZ_CHECK(out.integer.value == expected.fields[1].integer);
        FUZZ_CHECK(all_bytes(out.integer, pattern, count < 2));
    }
    // "%s %s"
    {
        outputs& out = results[1];
        fill(out);
        static constexpr kind kinds[] = {kind::text, kind::text};
        model_result expected = model_scan(line, kinds, 2);
        int count = ledger::scan_two_words(line, out.words[0].value, out.words[1].value);
        counts[1] = count;
        FUZZ_CHECK(count == expected.count || (expected.count < 0 && count <= 0));
        FUZZ_CHECK(count <= 2);
        for (int i = 0; i < 2; ++i) {
            if (count > i)
                check_word(out.words[i], expected.fields[i]);
            FUZZ_CHECK(all_bytes(out.words[i], pattern, count <= i));
        }
        // The closing's shorter scan of the same format: the same first word, 1 exactly where it was stored.
        guarded<word> first;
        fill(first, pattern);
        int first_count = ledger::scan_first_of_two_words(line, first.value);
        FUZZ_CHECK(first_count == (count >= 1 ? 1 : count));
        if (first_count == 1)
            FUZZ_CHECK(std::memcmp(&first, &out.words[0], sizeof first) == 0);
        else
            FUZZ_CHECK(all_bytes(first, pattern, true));
    }
    // "%lf %s %s %ld"
    {
        outputs& out = results[2];
        fill(out);
        static constexpr kind kinds[] = {kind::amount, kind::text, kind::text, kind::integer};
        model_result expected = model_scan(line, kinds, 4);
        int count = ledger::scan_entry_fields(line, out.amount.value, out.words[0].value, out.words[1].value,
                                              out.integer.value);
        counts[2] = count;
        FUZZ_CHECK(count == expected.count || (expected.count < 0 && count <= 0));
        FUZZ_CHECK(count <= 4);
        if (count >= 1) {
            double got = out.amount.value;
            double want = expected.fields[0].amount;
            FUZZ_CHECK(std::memcmp(&got, &want, sizeof got) == 0);
        }
        FUZZ_CHECK(all_bytes(out.amount, pattern, count < 1));
        for (int i = 0; i < 2; ++i) {
            if (count > i + 1)
                check_word(out.words[i], expected.fields[i + 1]);
            FUZZ_CHECK(all_bytes(out.words[i], pattern, count <= i + 1));
        }
        if (count >= 4)
            FUZZ_CHECK(out.integer.value == expected.fields[3].integer);
        FUZZ_CHECK(all_bytes(out.integer, pattern, count < 4));
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // The line alone, in a block of its exact size: a read past its end is caught by the address sanitizer.
    std::unique_ptr<char[]> exact(new char[size == 0 ? 1 : size]);
    if (size > 0)
        std::memcpy(exact.get(), data, size);
    std::string_view line(exact.get(), size);

    static outputs first[3], second[3], guarded_scan[3];
    int first_counts[3], second_counts[3], guarded_counts[3];
    scan_and_check(line, first, first_counts);
    scan_and_check(line, second, second_counts);
    FUZZ_CHECK(std::memcmp(first, second, sizeof first) == 0);
    FUZZ_CHECK(std::memcmp(first_counts, second_counts, sizeof first_counts) == 0);

    // The same bytes with characters behind them that would continue any field: the result must not change.
    std::string followed(line);
    followed += "9e9Zx";
    scan_and_check(std::string_view(followed.data(), size), guarded_scan, guarded_counts);
    FUZZ_CHECK(std::memcmp(first, guarded_scan, sizeof first) == 0);
    FUZZ_CHECK(std::memcmp(first_counts, guarded_counts, sizeof first_counts) == 0);
    return 0;
}
