/*
 * Lets start_program answer the call first and otherwise hands it to ustva::show_return.
 */
#include "kit/command_line.h"
#include "kit/messages.h"
#include "tax_return.h"

int main(int argc, char** argv)
{
    int status = 0;
    if (ledger::start_program(argc, argv, "ustva", ledger::messages::ustva_usage, status))
        return status;
    return ustva::show_return(argc, argv);
}
