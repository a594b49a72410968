// Where the kit finds the files it ships beside its programs: the tables of charts of accounts are
// installed under share/buchhaltung/kontenrahmen/ of the prefix whose bin/ holds the program.
#pragma once

#include <string>
#include <string_view>

namespace ledger::report {

inline constexpr std::string_view shipped_mapping = "skr04-hgb";

// The path of a file shipped under share/buchhaltung/kontenrahmen/, found from the running program's own
// place (bin/../share/...). Empty where the program cannot tell where it is.
std::string shipped_chart_file(std::string_view name);

}  // namespace ledger::report
