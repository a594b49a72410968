#include "booking.h"
#include "kit/command_line.h"
#include "kit/messages.h"
#include "kit/out_of_memory.h"
#include "system/signals.h"

int main(int argc, char** argv)
{
    ledger::ignore_broken_pipes();
    ledger::end_runs_out_of_memory();
    int status = 0;
    if (ledger::answer_help_or_version(argc, argv, "buchen", ledger::messages::buchen_usage, status))
        return status;
    return buchen::book(argc, argv);
}
