#include "journal_anchor.h"

namespace ledger::report {

bool read_journal_anchor(journal_anchor& out)
{
    out = {};
    return false;
}

}  // namespace ledger::report
