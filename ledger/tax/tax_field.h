// The tax field of a journal line (STEUER): "-" for a booking without tax; on the net line of a VAT booking
// the key alone, one of USt19 USt7 USt16 USt5 VSt19 VSt7 VSt16 VSt5 (USt: the output tax of a sale, VSt: the
// input tax of a purchase, the number the rate in per cent); on its tax line the key, a colon and the net
// amount the tax was computed from, with two decimals: "USt19:100.00".
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace ledger::tax {

enum class tax_kind { none, output, input };

struct tax_field {
    tax_kind kind = tax_kind::none;
    int rate = 0;              // 19, 7, 16 or 5 (per cent); 0 for none
    bool on_tax_line = false;  // the field carries the net amount: the booking is the tax itself
    std::int64_t net_cents = 0;
};

// Gives false for text that is no tax field; "-" gives true with kind none.
bool parse_tax_field(std::string_view text, tax_field& out) noexcept;

// Writes the field's text ("-", "USt19", "USt19:100.00") into out, gives its length (0 if capacity is too
// small).
std::size_t write_tax_field(const tax_field& field, char* out, std::size_t capacity) noexcept;

}  // namespace ledger::tax
