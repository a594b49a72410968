#include "check.h"
#include "command_line.h"
#include "messages.h"
#include "signals.h"

// pruefen answers --help and --version and refuses any other option; it ignores any other argument.
int main(int argc, char** argv)
{
    ledger::ignore_broken_pipes();
    int status = 0;
    if (ledger::answer_help_or_version(argc, argv, "pruefen", ledger::messages::pruefen_usage, status))
        return status;
    if (ledger::refuse_any_option(argc, argv, ledger::messages::pruefen_call, status))
        return status;
    ledger::hint_when_chart_is_typed("pruefen");
    return pruefen::check_books();
}
