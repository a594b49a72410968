// SHA-256 through the system's BCrypt (Windows). The algorithm provider is opened once; each text gets a
// hash object of its own in a buffer of this file, so nothing is allocated.
#include "sha256.h"

#include <windows.h>
#include <bcrypt.h>

#include <cstdint>

namespace ledger {

namespace {

// Room for the hash object, which is a few hundred bytes for SHA-256.
alignas(16) thread_local unsigned char hash_object[1024];

BCRYPT_ALG_HANDLE sha256_provider() noexcept
{
    static BCRYPT_ALG_HANDLE provider = [] {
        BCRYPT_ALG_HANDLE opened = nullptr;
        if (BCryptOpenAlgorithmProvider(&opened, BCRYPT_SHA256_ALGORITHM, nullptr, 0) < 0)
            return static_cast<BCRYPT_ALG_HANDLE>(nullptr);
        return opened;
    }();
    return provider;
}

bool object_fits(BCRYPT_ALG_HANDLE provider) noexcept
{
    DWORD size = 0;
    ULONG got = 0;
    if (BCryptGetProperty(provider, BCRYPT_OBJECT_LENGTH, reinterpret_cast<PUCHAR>(&size), sizeof size, &got, 0) < 0)
        return false;
    return size <= sizeof hash_object;
}

}  // namespace

bool sha256_of(const std::string_view* pieces, std::size_t count, sha256_digest& digest) noexcept
{
    BCRYPT_ALG_HANDLE provider = sha256_provider();
    if (provider == nullptr || !object_fits(provider))
        return false;
    BCRYPT_HASH_HANDLE hash = nullptr;
    if (BCryptCreateHash(provider, &hash, hash_object, sizeof hash_object, nullptr, 0, 0) < 0)
        return false;
    bool done = true;
    for (std::size_t i = 0; i < count && done; ++i) {
        // BCryptHashData takes at most 2^32 - 1 bytes at once.
        std::string_view rest = pieces[i];
        while (!rest.empty() && done) {
            ULONG part = rest.size() > 0x7FFFFFFF ? 0x7FFFFFFF : static_cast<ULONG>(rest.size());
            done = BCryptHashData(hash, reinterpret_cast<PUCHAR>(const_cast<char*>(rest.data())), part, 0) >= 0;
            rest.remove_prefix(part);
        }
    }
    sha256_digest result;
    done = done && BCryptFinishHash(hash, result.data(), static_cast<ULONG>(result.size()), 0) >= 0;
    BCryptDestroyHash(hash);
    if (done)
        digest = result;
    return done;
}

}  // namespace ledger
