// The reason that a message gives for a failed call of the system ("keine Berechtigung").
#pragma once

#include "system_file.h"

#include <string_view>

namespace ledger {

std::string_view reason_of(system_error error) noexcept;

}  // namespace ledger
