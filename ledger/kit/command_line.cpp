/*
 * Answers help and version calls, and takes a command line apart in two passes over the same
 * words. read_options goes first: it fills the caller's options and stops at the first problem.
 * next_argument then walks the words again and hands out one argument per call, keeping its place
 * in the caller's argument_cursor. Both passes sort words with kind_of_word and look for a value
 * with has_value_behind, so they agree on what is a value as long as they are given the same
 * rules.
 */
#include "kit/command_line.h"

#include "text/field_write.h"
#include "kit/kit_version.h"
#include "kit/messages.h"
#include "kit/out_of_memory.h"
#include "system/system_file.h"
#include "text/text_stream.h"

namespace ledger {

std::string_view kit_version() noexcept { return books_kit_version; }

bool start_program(int argc, const char* const* argv, std::string_view name, std::string_view usage,
                   int& status) noexcept
{
    end_runs_out_of_memory();
    return answer_help_or_version(argc, argv, name, usage, status);
}

bool answer_help_or_version(int argc, const char* const* argv, std::string_view name, std::string_view usage,
                            int& status) noexcept
{
    // argc counts the program's name too, so 2 means one argument. "--help ZIEL" gives false here,
    // with status left untouched, and goes on to the program's own reading.
    if (argc != 2)
        return false;
    std::string_view argument = argv[1];
    bool help = argument == "--help" || argument == "-h";
    if (!help && argument != "--version")
        return false;
    prepare_standard_streams();
    text_writer output;
    start_writing(output, standard_output);
    if (help) {
        write_text(output, usage);
    } else {
        write_text(output, name);
        write_text(output, " ");
        write_text(output, kit_version());
        write_text(output, "\n");
    }
    // The results of the writes above are not looked at; a failure reaches the status through what
    // close_text_file gives.
    status = close_text_file(output) ? 0 : 2;
    return true;
}

void hint_when_chart_is_typed(std::string_view name) noexcept
{
    prepare_standard_streams();
    if (!is_terminal(standard_input))
        return;
    text_writer errors;
    start_writing(errors, standard_error);
    write_formatted(errors, messages::chart_from_terminal, name, name, messages::end_of_typed_input);
    flush_text(errors);
}

namespace {

bool is_long_option(std::string_view word) noexcept { return word.size() >= 2 && word.substr(0, 2) == "--"; }

// What one word before the "--" is: the end of the options, an option, or an argument.
enum class word_kind { end_of_options, option, argument };

word_kind kind_of_word(std::string_view word, const option_rules& rules) noexcept
{
    // This test has to come before the next one, since is_long_option is true for "--" as well.
    if (word == "--")
        return word_kind::end_of_options;
    // The size test keeps a lone "-" an argument, while "-5" becomes an option under dash_options.
    if (is_long_option(word) || (rules.dash_options && word.size() > 1 && word[0] == '-'))
        return word_kind::option;
    return word_kind::argument;
}

// The pointer leads into the caller's array behind rules.options, so what read_options writes
// through it is the result that the caller sees. Null when no name matches.
command_option* option_named(std::string_view name, const option_rules& rules) noexcept
{
    for (command_option& option : rules.options)
        if (option.name == name)
            return &option;
    return nullptr;
}

// The word behind an option without "=" is its value, when there is one that is no option.
bool has_value_behind(int at, int argc, const char* const* argv) noexcept
{
    return at + 1 < argc && !is_long_option(argv[at + 1]);
}

}  // namespace

call_problem read_options(int argc, const char* const* argv, const option_rules& rules,
                          std::string_view& culprit) noexcept
{
    for (int at = 1; at < argc; ++at) {
        std::string_view word = argv[at];
        word_kind kind = kind_of_word(word, rules);
        if (kind == word_kind::end_of_options)
            break;
        if (kind == word_kind::argument)
            continue;
        std::size_t equals = word.find('=');
        // Without "=" equals is npos and substr takes the whole word, so "--nummer=7" and
        // "--nummer" both give the name "--nummer".
        std::string_view name = word.substr(0, equals);
        command_option* option = is_long_option(word) ? option_named(name, rules) : nullptr;
        // The null test must stay in front, because the next one reads option->given. An option
        // given twice is reported as that even when its second value is missing too.
        call_problem problem = option == nullptr ? call_problem::unknown_option
                               : option->given   ? call_problem::option_twice
                               : equals == std::string_view::npos && !has_value_behind(at, argc, argv)
                                   ? call_problem::option_without_value
                                   : call_problem::none;
        if (problem != call_problem::none) {
            culprit = option == nullptr ? word : name;
            return problem;
        }
        // ++at steps over the value, so that the loop does not judge it as a word of its own;
        // has_value_behind has shown above that it exists.
        option->value = equals != std::string_view::npos ? word.substr(equals + 1) : std::string_view(argv[++at]);
        option->given = true;
    }
    return call_problem::none;
}

bool next_argument(int argc, const char* const* argv, const option_rules& rules, argument_cursor& cursor,
                   std::string_view& argument) noexcept
{
    for (; cursor.at < argc; ++cursor.at) {
        std::string_view word = argv[cursor.at];
        if (cursor.options_ended) {
            argument = word;
            // The return skips the loop's own step, so the cursor moves here; otherwise the next
            // call would give the same word again.
            ++cursor.at;
            return true;
        }
        switch (kind_of_word(word, rules)) {
        case word_kind::end_of_options:
            cursor.options_ended = true;
            break;
        case word_kind::option:
            // The same test as in read_options. For "--nummer 7 Kasse" the cursor goes from 1 to 2
            // here and to 3 by the loop's step, so Kasse comes out and 7 does not.
            if (word.find('=') == std::string_view::npos && has_value_behind(cursor.at, argc, argv))
                ++cursor.at;
            break;
        case word_kind::argument:
            argument = word;
            ++cursor.at;
            return true;
        }
    }
    return false;
}

bool refuse_any_option(int argc, const char* const* argv, std::string_view call_line, int& status) noexcept
{
    std::string_view culprit;
    // With an empty option list no name can match, so unknown_option is the one problem that can
    // come back, and one message is enough below. The true is dash_options, which catches "-x"
    // too.
    if (read_options(argc, argv, {{}, true}, culprit) == call_problem::none)
        return false;
    prepare_standard_streams();
    text_writer errors;
    start_writing(errors, standard_error);
    write_message(errors, messages::unknown_option, culprit);
    write_text(errors, call_line);
    flush_text(errors);
    status = 1;
    return true;
}

}  // namespace ledger
