// What every program of the kit does with its command line before it touches a file: it answers exactly
// --help or -h (its usage, in German) and --version (its name and the kit's version) on standard output and
// ends with exit status 0; and where it reads the chart of accounts from a terminal, it says so once.
//
// The options of the programs that take them, as users type them: an option may stand anywhere before a
// word "--", in front of the other arguments, between them or behind them. Before that "--" every word
// that begins with "--" is an option ("--einheit EUR" or "--einheit=EUR"); behind it every word is an
// argument, so that a text which begins with "--" follows a "--".
#pragma once

#include <span>
#include <string_view>

namespace ledger {

// The kit's version, from the project.
std::string_view kit_version() noexcept;

// When the only argument is --help, -h or --version, writes usage (for --help and -h) or "name version"
// (for --version) to standard output and gives true: the program then ends with the status this gives in
// status (0, or 2 when standard output could not be written). Any other command line gives false.
bool answer_help_or_version(int argc, const char* const* argv, std::string_view name, std::string_view usage,
                            int& status) noexcept;

// Every program's first step but the handling of broken pipes: from now on a failed allocation ends the
// run with the German message of out_of_memory.h; then the answer of answer_help_or_version.
bool start_program(int argc, const char* const* argv, std::string_view name, std::string_view usage,
                   int& status) noexcept;

// Where standard input is a terminal, writes one line to standard error saying that the program reads
// the chart of accounts from standard input and how to end the input. Nothing when it is a file or a pipe.
void hint_when_chart_is_typed(std::string_view name) noexcept;

// One option that a program takes, each with a value: its name with the two dashes ("--nummer"), and what
// the command line gave for it.
struct command_option {
    constexpr command_option(std::string_view option_name) noexcept : name(option_name) {}

    std::string_view name;
    bool given = false;
    std::string_view value;
};

enum class call_problem {
    none,
    unknown_option,        // a word "--..." that names none of the options (or "-x" where dash_options)
    option_without_value,  // "--nummer" as the last word, or before another option or "--"
    option_twice,
};

// How the options of one command line are read.
struct option_rules {
    std::span<command_option> options;
    // A word of a dash and at least one more character ("-x", "-5") before "--" is an option too, and so
    // an unknown one; without this it is an argument (buchen's amount "-5" is refused for its sign).
    bool dash_options = false;
};

// Reads every option of the command line argv[1] to argv[argc - 1] into rules.options. The value of an
// option is what stands behind its "=", or else the next word, which must not begin with "--"; an empty
// value ("--einheit=" or "--einheit ''") is left to the program to judge. Gives the
// first problem met, in the order of the words, and the word at fault in culprit ("--betrag" of
// "--betrag=5"); the options read before it are filled in.
call_problem read_options(int argc, const char* const* argv, const option_rules& rules,
                          std::string_view& culprit) noexcept;

// Where the walk over the arguments (the words that are no option and no option's value) stands.
struct argument_cursor {
    int at = 1;
    bool options_ended = false;  // the "--" has been passed
};

// Gives the next argument in argument, or false behind the last. For a command line that read_options
// read without a problem, with the same rules.
bool next_argument(int argc, const char* const* argv, const option_rules& rules, argument_cursor& cursor,
                   std::string_view& argument) noexcept;

// For a program that takes no option but --help, -h and --version: where a word before any "--" is an
// option (a dash and at least one more character), writes "Unbekannte Option %s" and call_line to standard
// error and gives true; the program then ends with status 1. Other words are left to the program.
bool refuse_any_option(int argc, const char* const* argv, std::string_view call_line, int& status) noexcept;

}  // namespace ledger
