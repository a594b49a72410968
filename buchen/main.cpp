/*
 * Ignores broken pipes first, then lets start_program end the run with its status, or else books.
 */
#include "booking.h"
#include "kit/command_line.h"
#include "kit/messages.h"
#include "system/signals.h"

int main(int argc, char** argv)
{
    ledger::ignore_broken_pipes();
    int status = 0;
    if (ledger::start_program(argc, argv, "buchen", ledger::messages::buchen_usage, status))
        return status;
    return buchen::book(argc, argv);
}
