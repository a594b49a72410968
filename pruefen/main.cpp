#include "check.h"
#include "kit/command_line.h"
#include "kit/messages.h"
#include "system/signals.h"

#include <string_view>

// pruefen answers --help and --version, and --anker with the journal's last hash; it refuses any other
// option and ignores any other argument.
int main(int argc, char** argv)
{
    ledger::ignore_broken_pipes();
    int status = 0;
    if (ledger::start_program(argc, argv, "pruefen", ledger::messages::pruefen_usage, status))
        return status;
    if (argc == 2 && std::string_view(argv[1]) == "--anker")
        return pruefen::write_anchor();
    if (ledger::refuse_any_option(argc, argv, ledger::messages::pruefen_call, status))
        return status;
    ledger::hint_when_chart_is_typed("pruefen");
    return pruefen::check_books();
}
