// The written form of a digest: two lower-case hexadecimal digits a byte, the first byte first.
#include "sha256.h"

namespace ledger {

void write_hex(const sha256_digest& digest, char* out) noexcept
{
    static constexpr char digits[] = "0123456789abcdef";
    for (std::size_t i = 0; i < digest.size(); ++i) {
        out[2 * i] = digits[digest[i] >> 4];
        out[2 * i + 1] = digits[digest[i] & 0x0F];
    }
}

}  // namespace ledger
