#include "kit/command_line.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

namespace {

using ledger::call_problem;

// A command line as the words a user typed behind the program's name, read with buchen's two options.
struct reading {
    call_problem problem;
    std::string culprit;
    std::string nummer;  // "-" where not given
    std::string einheit;
    std::vector<std::string> arguments;
};

reading read_call(std::vector<const char*> words, bool dash_options = false)
{
    words.insert(words.begin(), "buchen");
    std::array<ledger::command_option, 2> options{{{"--nummer"}, {"--einheit"}}};
    ledger::option_rules rules{options, dash_options};
    std::string_view culprit;
    reading out{ledger::read_options(static_cast<int>(words.size()), words.data(), rules, culprit), {}, "-", "-", {}};
    out.culprit = culprit;
    if (options[0].given)
        out.nummer = options[0].value;
    if (options[1].given)
        out.einheit = options[1].value;
    if (out.problem != call_problem::none)
        return out;
    ledger::argument_cursor cursor;
    std::string_view argument;
    while (ledger::next_argument(static_cast<int>(words.size()), words.data(), rules, cursor, argument))
        out.arguments.emplace_back(argument);
    return out;
}

TEST(ReadOptions, OptionsStandAnywhereBeforeTheEndOfOptions)
{
    struct row {
        std::vector<const char*> words;
        bool dash_options;
        reading expected;
    };
    const std::vector<row> rows = {
        {{"Kasse", "Bank", "1.00", "--einheit", "EUR"}, false, {call_problem::none, "", "-", "EUR", {"Kasse", "Bank", "1.00"}}},
        {{"--einheit=EUR", "--nummer=7", "Kasse", "Bank", "1"}, false, {call_problem::none, "", "7", "EUR", {"Kasse", "Bank", "1"}}},
        {{"Kasse", "--nummer", "7", "Bank", "1", "Text"}, false, {call_problem::none, "", "7", "-", {"Kasse", "Bank", "1", "Text"}}},
        // Behind "--" every word is an argument, an option's name too; a second "--" as well.
        {{"Kasse", "Bank", "1", "--", "--nummer", "--"}, false, {call_problem::none, "", "-", "-", {"Kasse", "Bank", "1", "--nummer", "--"}}},
        // "=" splits at the first one; an empty value is the program's to judge.
        {{"--einheit=a=b", "--nummer="}, false, {call_problem::none, "", "", "a=b", {}}},
        {{"--einheit", ""}, false, {call_problem::none, "", "-", "", {}}},
        // A word of one dash is an argument ("-5" is an amount with a sign) unless dashes make options.
        {{"Kasse", "Bank", "-5", "-"}, false, {call_problem::none, "", "-", "-", {"Kasse", "Bank", "-5", "-"}}},
        {{"neu", "-x"}, true, {call_problem::unknown_option, "-x", "-", "-", {}}},
        {{"neu", "-"}, true, {call_problem::none, "", "-", "-", {"neu", "-"}}},
        {{"Kasse", "Bank", "1", "--betrag=5"}, false, {call_problem::unknown_option, "--betrag=5", "-", "-", {}}},
        {{"--nummer", "1", "--nummer=2"}, false, {call_problem::option_twice, "--nummer", "1", "-", {}}},
        {{"Kasse", "--einheit"}, false, {call_problem::option_without_value, "--einheit", "-", "-", {}}},
        {{"--einheit", "--nummer", "3"}, false, {call_problem::option_without_value, "--einheit", "-", "-", {}}},
        {{"--einheit", "--", "EUR"}, false, {call_problem::option_without_value, "--einheit", "-", "-", {}}},
        // The first problem in the order of the words counts.
        {{"--foo", "--nummer"}, false, {call_problem::unknown_option, "--foo", "-", "-", {}}},
    };
    for (const row& r : rows) {
        std::string shown;
        for (const char* word : r.words)
            shown += std::string("[") + word + "]";
        SCOPED_TRACE(shown);
        reading got = read_call(r.words, r.dash_options);
        EXPECT_EQ(got.problem, r.expected.problem);
        EXPECT_EQ(got.culprit, r.expected.culprit);
        EXPECT_EQ(got.nummer, r.expected.nummer);
        EXPECT_EQ(got.einheit, r.expected.einheit);
        EXPECT_EQ(got.arguments, r.expected.arguments);
    }
}

}  // namespace
