#include "kit/command_line.h"
#include "kit/messages.h"
#include "kit/out_of_memory.h"
#include "tax_return.h"

int main(int argc, char** argv)
{
    ledger::end_runs_out_of_memory();
    int status = 0;
    if (ledger::answer_help_or_version(argc, argv, "ustva", ledger::messages::ustva_usage, status))
        return status;
    return ustva::show_return(argc, argv);
}
