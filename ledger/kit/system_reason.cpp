/*
 * Gives the text constant that belongs to a system error.
 */
#include "kit/system_reason.h"

#include "kit/messages.h"

namespace ledger {

std::string_view reason_of(system_error error) noexcept
{
    switch (error) {
    case system_error::no_space:
        return messages::reason_no_space;
    case system_error::no_permission:
        return messages::reason_no_permission;
    case system_error::read_only:
        return messages::reason_read_only;
    case system_error::input_output:
        return messages::reason_input_output;
    case system_error::too_large:
        return messages::reason_too_large;
    // Both end in the general reason. With no default label, a compiler can warn about an
    // enumerator that is added without a case here.
    case system_error::none:
    case system_error::other:
        break;
    }
    return messages::reason_other;
}

}  // namespace ledger
