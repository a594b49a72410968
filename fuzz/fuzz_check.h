// What every fuzz target shares: the entry point that libFuzzer calls, and the check of an invariant.
// A broken invariant prints what broke and aborts, so that libFuzzer keeps the input as a crash and the
// corpus replay fails.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

namespace fuzz {

// Called before a broken invariant is told; a target that moved the standard streams puts them back here.
inline void (*before_failure)() = nullptr;

[[noreturn]] inline void fail(const char* file, int line, const char* what)
{
    if (before_failure != nullptr)
        before_failure();
    std::fprintf(stderr, "%s:%d: invariant broken: %s\n", file, line, what);
    std::fflush(stderr);
    std::abort();
}

}  // namespace fuzz

#define FUZZ_CHECK(condition)                                 \
    do {                                                      \
        if (!(condition))                                     \
            ::fuzz::fail(__FILE__, __LINE__, #condition);     \
    } while (false)
