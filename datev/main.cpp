/*
 * Runs the export unless the common start-up step has already settled the exit status.
 */
#include "kit/command_line.h"
#include "export_run.h"
#include "kit/messages.h"

int main(int argc, char** argv)
{
    int status = 0;
    if (ledger::start_program(argc, argv, "datev", ledger::messages::datev_usage, status))
        return status;
    return datev::run_export(argc, argv);
}
