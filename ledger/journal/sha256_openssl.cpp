// SHA-256 through OpenSSL's libcrypto. The digest and one context are fetched once a thread and used again
// for every text: a journal of a million lines takes a million digests, and fetching the algorithm anew each
// time would cost more than the hashing.
#include "sha256.h"

#include <openssl/evp.h>

namespace ledger {

namespace {

struct sha256_context {
    EVP_MD* digest = EVP_MD_fetch(nullptr, "SHA256", nullptr);
    EVP_MD_CTX* context = EVP_MD_CTX_new();

    sha256_context() = default;
    sha256_context(const sha256_context&) = delete;
    sha256_context& operator=(const sha256_context&) = delete;
    ~sha256_context()
    {
        EVP_MD_CTX_free(context);
        EVP_MD_free(digest);
    }
};

}  // namespace

bool sha256_of(const std::string_view* pieces, std::size_t count, sha256_digest& digest) noexcept
{
    thread_local sha256_context hashing;
    if (hashing.digest == nullptr || hashing.context == nullptr)
        return false;
    if (EVP_DigestInit_ex2(hashing.context, hashing.digest, nullptr) != 1)
        return false;
    for (std::size_t i = 0; i < count; ++i)
        if (!pieces[i].empty() && EVP_DigestUpdate(hashing.context, pieces[i].data(), pieces[i].size()) != 1)
            return false;
    sha256_digest result;
    unsigned int length = 0;
    if (EVP_DigestFinal_ex(hashing.context, result.data(), &length) != 1 || length != result.size())
        return false;
    digest = result;
    return true;
}

}  // namespace ledger
