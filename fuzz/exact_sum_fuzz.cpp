// The exact sum against the reference that adds every term to the 128-bit integer one by one
// (tests/exact_sum_reference.h). The input is a list of steps, each a byte that chooses what it is and
// the bytes it takes:
//   0  a term of any bits: the next 8 bytes as they lie in memory;
//   1  an amount: a signed 32-bit count of cents (4 bytes) times a power of ten chosen by the step byte;
//   2  a term of any binade: a signed 32-bit fraction (4 bytes) and a 16-bit binary exponent;
//   3  the last term again, as often as the next 2 bytes say, plus once;
//   4  one of the terms at the edges (the next byte chooses): infinities, not a number, zeros, the
//      largest and smallest doubles, the edges of the bins and of the integer;
//   5  a look at the values;
//   6  every sum cleared.
// Each term goes into the sum whole, taken apart once (bin_term_of) and with its sign turned
// (add_times). Invariant: at every look and at the end, each value has the bits of the reference's
// (not a number for not a number, whatever its sign).
#include "text/exact_sum.h"

#include "exact_sum_reference.h"
#include "fuzz_check.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <limits>

namespace {

double edge_term(std::uint8_t choice)
{
    const double edges[] = {
        std::numeric_limits<double>::infinity(),
        -std::numeric_limits<double>::infinity(),
        std::numeric_limits<double>::quiet_NaN(),
        0.0,
        -0.0,
        std::numeric_limits<double>::max(),
        -std::numeric_limits<double>::max(),
        std::numeric_limits<double>::denorm_min(),
        std::numeric_limits<double>::min(),
        std::ldexp(1.0, 1023),
        -std::ldexp(1.0, 1023),
        std::ldexp(1.0, 46),
        std::nextafter(std::ldexp(1.0, 46), 0.0),
        std::ldexp(1.0, -18),
        std::nextafter(std::ldexp(1.0, -18), 0.0),
        std::ldexp(1.0, 50),
        std::ldexp(1.0, -70),
        std::ldexp(1.0, 55),
        -std::ldexp(1.0, 57),
        0.01,
    };
    return edges[choice % (sizeof edges / sizeof edges[0])];
}

template <typename T>
T take(const std::uint8_t*& at, const std::uint8_t* end)
{
    T value{};
    std::size_t length = static_cast<std::size_t>(end - at) < sizeof value ? static_cast<std::size_t>(end - at)
                                                                           : sizeof value;
    std::memcpy(&value, at, length);
    at += length;
    return value;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static exact_sum_reference::sums_side_by_side s;  // large: kept out of the stack, cleared for each input
    s.clear();
    const std::uint8_t* at = data;
    const std::uint8_t* end = data + size;
    double last = 0.0;
    long terms_left = 1L << 16;  // each input stays quick, however many repeats it asks for
    while (at < end && terms_left > 0) {
        std::uint8_t step = *at++;
        switch (step % 8) {
        case 0:
            last = std::bit_cast<double>(take<std::uint64_t>(at, end));
            break;
        case 1:
            last = static_cast<double>(take<std::int32_t>(at, end)) * std::pow(10.0, (step >> 3) % 8) / 100;
            break;
        case 2: {
            double fraction = std::ldexp(static_cast<double>(take<std::int32_t>(at, end)), -31);
            last = std::ldexp(fraction, static_cast<int>(take<std::uint16_t>(at, end) % 2100) - 1074);
            break;
        }
        case 3: {
            long count = take<std::uint16_t>(at, end);
            for (long i = 0; i < count && terms_left > 0; ++i, --terms_left)
                s.add(last);
            break;
        }
        case 4:
            last = edge_term(take<std::uint8_t>(at, end));
            break;
        case 5:
            FUZZ_CHECK(s.agree());
            continue;
        default:
            s.clear();
            continue;
        }
        s.add(last);
        --terms_left;
    }
    FUZZ_CHECK(s.agree());
    return 0;
}
