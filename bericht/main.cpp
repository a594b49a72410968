#include "kit/command_line.h"
#include "kit/messages.h"
#include "report_run.h"

// bericht answers --help and --version; any other command line gives the report's options.
int main(int argc, char** argv)
{
    int status = 0;
    if (ledger::start_program(argc, argv, "bericht", ledger::messages::bericht_usage, status))
        return status;
    ledger::hint_when_chart_is_typed("bericht");
    return bericht::make_report(argc, argv);
}
