#include "kit/command_line.h"
#include "export_run.h"
#include "kit/messages.h"
#include "kit/out_of_memory.h"

int main(int argc, char** argv)
{
    ledger::end_runs_out_of_memory();
    int status = 0;
    if (ledger::answer_help_or_version(argc, argv, "datev", ledger::messages::datev_usage, status))
        return status;
    return datev::run_export(argc, argv);
}
