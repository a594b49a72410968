// The German reason of a system error, as the messages give it in brackets: "(kein Platz mehr)".
#pragma once

#include "system/system_file.h"

#include <string_view>

namespace ledger {

std::string_view reason_of(system_error error) noexcept;

}  // namespace ledger
