/*
 * Shows the journal, unless the start-up step has already settled the exit status.
 */
#include "kit/command_line.h"
#include "kit/messages.h"
#include "show.h"

int main(int argc, char** argv)
{
    int status = 0;
    if (ledger::start_program(argc, argv, "journal", ledger::messages::journal_usage, status))
        return status;
    return journal::show(argc, argv);
}
