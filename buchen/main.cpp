#include "booking.h"
#include "command_line.h"
#include "messages.h"

int main(int argc, char** argv)
{
    int status = 0;
    if (ledger::answer_help_or_version(argc, argv, "buchen", ledger::messages::buchen_usage, status))
        return status;
    return buchen::book(argc, argv);
}
