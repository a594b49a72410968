#include "kit/command_line.h"
#include "kit/messages.h"
#include "kit/out_of_memory.h"
#include "report_run.h"

// bericht answers --help and --version; any other command line gives the report's options.
int main(int argc, char** argv)
{
    ledger::end_runs_out_of_memory();
    int status = 0;
    if (ledger::answer_help_or_version(argc, argv, "bericht", ledger::messages::bericht_usage, status))
        return status;
    ledger::hint_when_chart_is_typed("bericht");
    return bericht::make_report(argc, argv);
}
