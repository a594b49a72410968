// Sums of amounts, exact to the last bit: every balance and every total of the books is the sum of its
// doubles rounded once, at the end, to the nearest double (ties to even), whatever the order and the count
// of the terms; a running sum in doubles drifts (10^6 bookings of 0.01 on 10^8 end a cent off). The
// closing, the check and the carry-forward all sum through here, so that they agree to the cent.
//
// How: a term whose bits lie between 2^-70 and 2^50 (every amount of cents under 10^15, 0.01 or 12345.67
// alike) is added to a 128-bit integer that counts units of 2^-70, exactly, in a few instructions; any
// other term (a tiny or a huge one) goes into a list of non-overlapping partial sums, as does the integer
// where it would overflow. The value is the integer and the partials added up with one rounding. An amount
// that is not finite makes the sum what a sum of doubles gives for the non-finite terms alone (infinity,
// or not a number for infinities of both signs); a sum of finite terms too large for a double is infinity.
#pragma once

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>

namespace ledger {

__extension__ typedef __int128 exact_wide;

class exact_sum {
public:
    // The integer counts units of 2^-fixed_shift.
    static constexpr int fixed_shift = 70;

    void add(double term) noexcept
    {
        exact_wide units = 0;
        if (units_of(term, units)) {
            add_units(units, term);
            return;
        }
        if ((std::bit_cast<std::uint64_t>(term) << 1) == 0)
            return;  // a zero adds nothing
        add_slowly(term);
    }

    // A term as the units that the integer counts, where it is a term of the integer (bits between 2^-70
    // and 2^50, no zero): the same term is then added to several sums, or with its sign turned, without
    // taking it apart again. Gives false, storing nothing, for any other term.
    static bool units_of(double term, exact_wide& units) noexcept
    {
        std::uint64_t bits = std::bit_cast<std::uint64_t>(term);
        int biased = static_cast<int>((bits >> 52) & 0x7ff);
        // term = mantissa * 2^(biased - 1075), the hidden bit set; place: where its lowest bit falls among
        // the integer's units. Up to biased 1072 (terms below 2^50) a term stays below 2^120 units.
        if (biased == 0 || biased > 1072)
            return false;
        std::uint64_t mantissa = (bits & ((std::uint64_t{1} << 52) - 1)) | (std::uint64_t{1} << 52);
        int place = biased - 1075 + fixed_shift;
        if (place < 0 && std::countr_zero(mantissa) >= -place) {
            mantissa >>= -place;
            place = 0;
        }
        if (place < 0)
            return false;
        // The sign without a branch: debits and credits come in no order a processor could guess.
        exact_wide negative = -static_cast<exact_wide>(bits >> 63);
        units = ((static_cast<exact_wide>(mantissa) << place) ^ negative) - negative;
        return true;
    }

    // Adds term, given as units_of gave its units (or their negation with the term's sign turned): the
    // same as add(term).
    void add_units(exact_wide units, double term) noexcept
    {
        exact_wide after = fixed_ + units;
        if (after < fixed_limit && after > -fixed_limit)
            fixed_ = after;
        else
            add_slowly(term);
    }

    // The sum, rounded once to the nearest double.
    double value() const noexcept;

    void clear() noexcept
    {
        fixed_ = 0;
        partial_count_ = 0;
        special_ = 0.0;
        has_special_ = false;
    }

    // Non-overlapping partials of doubles number at most about 2100 / 53; there is room for more.
    static constexpr std::size_t partial_capacity = 64;

private:
    // Far enough below 2^127 that a term of less than 2^120 units added to a value within it never overflows.
    static constexpr exact_wide fixed_limit = static_cast<exact_wide>(1) << 125;
    void add_slowly(double term) noexcept;

    exact_wide fixed_ = 0;
    std::array<double, partial_capacity> partials_{};
    std::size_t partial_count_ = 0;
    double special_ = 0.0;  // the sum of the terms that are not finite, and of overflowed partials
    bool has_special_ = false;
};

}  // namespace ledger
