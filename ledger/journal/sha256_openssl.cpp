// SHA-256 through OpenSSL's libcrypto, by its SHA-256 functions themselves rather than through the EVP
// layer: fetching a digest from EVP starts the library's providers and reads its configuration file, which
// costs a booking more than a millisecond at every start (more than its three file syncs on a fast disk),
// while the SHA-256 functions run the same code of the library without any of that. OpenSSL 3 marks them
// as deprecated in favour of EVP, but keeps them; the programs link libcrypto statically, so that only this
// code of it is loaded (see ledger/CMakeLists.txt).
#define OPENSSL_SUPPRESS_DEPRECATED
#include "sha256.h"

#include <openssl/sha.h>

namespace ledger {

bool sha256_of(const std::string_view* pieces, std::size_t count, sha256_digest& digest) noexcept
{
    SHA256_CTX context;
    if (SHA256_Init(&context) != 1)
        return false;
    for (std::size_t i = 0; i < count; ++i)
        if (!pieces[i].empty() && SHA256_Update(&context, pieces[i].data(), pieces[i].size()) != 1)
            return false;
    sha256_digest result;
    static_assert(sizeof result == SHA256_DIGEST_LENGTH, "a SHA-256 digest has 32 bytes");
    if (SHA256_Final(result.data(), &context) != 1)
        return false;
    digest = result;
    return true;
}

}  // namespace ledger
