#include "closing.h"
#include "kit/command_line.h"
#include "kit/messages.h"
#include "system/signals.h"

// abschluss answers --help and --version; it ignores any other argument.
int main(int argc, char** argv)
{
    ledger::ignore_broken_pipes();
    int status = 0;
    if (ledger::start_program(argc, argv, "abschluss", ledger::messages::abschluss_usage, status))
        return status;
    ledger::hint_when_chart_is_typed("abschluss");
    return abschluss::close_books();
}
