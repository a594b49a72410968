#include "check.h"
#include "command_line.h"
#include "messages.h"

#include <string_view>

// pruefen answers --help and --version, and --anker with the journal's last hash; it ignores any other
// argument.
int main(int argc, char** argv)
{
    int status = 0;
    if (ledger::answer_help_or_version(argc, argv, "pruefen", ledger::messages::pruefen_usage, status))
        return status;
    if (argc == 2 && std::string_view(argv[1]) == "--anker")
        return pruefen::write_anchor();
    ledger::hint_when_chart_is_typed("pruefen");
    return pruefen::check_books();
}
