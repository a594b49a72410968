#include "carry_forward.h"
#include "kit/command_line.h"
#include "kit/messages.h"
#include "system/signals.h"

// vortragen answers --help and --version; any other command line names the new folder and the options.
int main(int argc, char** argv)
{
    ledger::ignore_broken_pipes();
    int status = 0;
    if (ledger::start_program(argc, argv, "vortragen", ledger::messages::vortragen_usage, status))
        return status;
    ledger::hint_when_chart_is_typed("vortragen");
    return vortragen::carry_forward(argc, argv);
}
