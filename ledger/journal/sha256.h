// SHA-256 from the platform's crypto library: OpenSSL's libcrypto on Linux (sha256_openssl.cpp), the
// system's BCrypt on Windows (sha256_bcrypt.cpp). The books hash short texts (a journal line and the hash
// before it), given in pieces so that nothing needs to be copied together first.
#pragma once

#include <array>
#include <cstddef>
#include <string_view>

namespace ledger {

inline constexpr std::size_t sha256_size = 32;
inline constexpr std::size_t sha256_hex_length = 2 * sha256_size;

using sha256_digest = std::array<unsigned char, sha256_size>;

// The digest of the pieces joined in order ("ab" and "c" hash as "abc"). Gives false, and leaves digest as
// it was, when the library could not be had.
bool sha256_of(const std::string_view* pieces, std::size_t count, sha256_digest& digest) noexcept;

// The digest as 64 lower-case hexadecimal digits into out.
void write_hex(const sha256_digest& digest, char* out) noexcept;

}  // namespace ledger
