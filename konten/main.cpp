#include "kit/command_line.h"
#include "kit/messages.h"
#include "system/signals.h"
#include "setup.h"

// konten answers --help and --version; it ignores any other argument.
int main(int argc, char** argv)
{
    ledger::ignore_broken_pipes();
    int status = 0;
    if (ledger::start_program(argc, argv, "konten", ledger::messages::konten_usage, status))
        return status;
    ledger::hint_when_chart_is_typed("konten");
    return konten::set_up_books();
}
