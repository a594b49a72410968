// What every program of the kit does with its command line before it touches a file: it answers exactly
// --help (its usage, in German) and --version (its name and the kit's version) on standard output and
// ends with exit status 0; and where it reads the chart of accounts from a terminal, it says so once.
#pragma once

#include <string_view>

namespace ledger {

// The kit's version, from the project.
std::string_view kit_version() noexcept;

// When the only argument is --help or --version, writes usage (for --help) or "name version" (for
// --version) to standard output and gives true: the program then ends with the status this gives in
// status (0, or 2 when standard output could not be written). Any other command line gives false.
bool answer_help_or_version(int argc, const char* const* argv, std::string_view name, std::string_view usage,
                            int& status) noexcept;

// Where standard input is a terminal, writes one line to standard error saying that the program reads
// the chart of accounts from standard input and how to end the input. Nothing when it is a file or a pipe.
void hint_when_chart_is_typed(std::string_view name) noexcept;

}  // namespace ledger
