// The exact sum as it was before it took common terms into bins: a term of the 128-bit integer is added
// to it one by one, with the integer's limit judged at every term. Kept as the reference that the sum of
// the books must give bit for bit, for every sequence of terms.
#pragma once

#include "text/exact_sum.h"

#include <array>
#include <bit>
#include <cmath>
#include <cstddef>
#include <cstdint>

namespace exact_sum_reference {

using ledger::exact_wide;

class reference_sum {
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

using partial_list = std::array<double, reference_sum::partial_capacity>;

// Adds term to the non-overlapping partials, smallest first, as the sums of two doubles with their exact
// rounding errors (the error of hi = x + y is y - (hi - x) once |x| >= |y|). Gives false, and adds nothing,
// when a partial would overflow.
inline bool add_to_partials(partial_list& partials, std::size_t& count, double term) noexcept
{
    double x = term;
    std::size_t kept = 0;
    for (std::size_t i = 0; i < count; ++i) {
        double y = partials[i];
        if (std::fabs(x) < std::fabs(y)) {
            double swap = x;
            x = y;
            y = swap;
        }
        double hi = x + y;
        if (!std::isfinite(hi))
            return false;
        double lo = y - (hi - x);
        if (lo != 0.0)
            partials[kept++] = lo;
        x = hi;
    }
    // There are never as many partials as there is room for (see partial_capacity); should there be, the
    // two smallest are joined rather than anything written past the list.
    if (kept == partials.size()) {
        partials[1] += partials[0];
        for (std::size_t i = 1; i < kept; ++i)
            partials[i - 1] = partials[i];
        --kept;
    }
    partials[kept++] = x;
    count = kept;
    return true;
}

// The partials' sum rounded once: the largest partials are added until a rounding error appears; where
// that error is exactly half a unit and the next partial lies on its side, the tie is no tie.
inline double round_partials(const partial_list& partials, std::size_t count) noexcept
{
    if (count == 0)
        return 0.0;
    std::size_t n = count;
    double hi = partials[--n];
    double lo = 0.0;
    while (n > 0) {
        double x = hi;
        double y = partials[--n];
        hi = x + y;
        double y_rounded = hi - x;
        lo = y - y_rounded;
        if (lo != 0.0)
            break;
    }
    if (n > 0 && ((lo < 0.0 && partials[n - 1] < 0.0) || (lo > 0.0 && partials[n - 1] > 0.0))) {
        double y = lo * 2.0;
        double x = hi + y;
        if (y == x - hi)
            hi = x;
    }
    return hi;
}

// The integer of units of 2^-fixed_shift in three pieces that doubles hold exactly:
// fixed = high * 2^86 + middle * 2^43 + low.
inline std::array<double, 3> pieces_of(exact_wide fixed) noexcept
{
    constexpr int shift = reference_sum::fixed_shift;
    constexpr exact_wide piece_mask = (static_cast<exact_wide>(1) << 43) - 1;
    return {
        std::ldexp(static_cast<double>(static_cast<std::int64_t>(fixed & piece_mask)), -shift),
        std::ldexp(static_cast<double>(static_cast<std::int64_t>((fixed >> 43) & piece_mask)), 43 - shift),
        std::ldexp(static_cast<double>(static_cast<std::int64_t>(fixed >> 86)), 86 - shift),
    };
}


inline void reference_sum::add_slowly(double term) noexcept
{
    if (!std::isfinite(term)) {
        special_ += term;
        has_special_ = true;
        return;
    }
    // An integer near its limit goes into the partials, which take any size, and starts again from 0.
    if (fixed_ >= fixed_limit / 2 || fixed_ <= -fixed_limit / 2) {
        std::array<double, 3> pieces = pieces_of(fixed_);
        fixed_ = 0;
        for (double piece : pieces)
            if (piece != 0.0)
                add_slowly(piece);
    }
    if (!add_to_partials(partials_, partial_count_, term)) {
        special_ += term > 0.0 ? HUGE_VAL : -HUGE_VAL;  // finite terms beyond what a double holds
        has_special_ = true;
    }
}

inline double reference_sum::value() const noexcept
{
    if (has_special_)
        return special_;
    partial_list all = partials_;
    std::size_t count = partial_count_;
    for (double piece : pieces_of(fixed_))
        if (piece != 0.0 && !add_to_partials(all, count, piece))
            return piece > 0.0 ? HUGE_VAL : -HUGE_VAL;
    return round_partials(all, count);
}

// A term added to the sum three ways (whole, taken apart once, with its sign turned) and to the reference
// twice (as it is and times -1), and whether the values agree: bit for bit, where not a number is any
// not a number (its sign comes from how a compiler multiplies by -1).
struct sums_side_by_side {
    reference_sum want;
    reference_sum want_negated;
    ledger::exact_sum whole;
    ledger::exact_sum parts;
    ledger::exact_sum negated;

    void add(double term) noexcept
    {
        want.add(term);
        want_negated.add(-1.0 * term);
        whole.add(term);
        ledger::exact_sum::bin_term taken;
        if (ledger::exact_sum::bin_term_of(term, taken))
            parts.add(taken);
        else
            parts.add(term);
        negated.add_times(-1, term);
    }

    void clear() noexcept
    {
        want.clear();
        want_negated.clear();
        whole.clear();
        parts.clear();
        negated.clear();
    }

    static bool same(double got, double want) noexcept
    {
        if (std::isnan(want))
            return std::isnan(got);
        return std::bit_cast<std::uint64_t>(got) == std::bit_cast<std::uint64_t>(want);
    }

    bool agree() const noexcept
    {
        return same(whole.value(), want.value()) && same(parts.value(), want.value()) &&
               same(negated.value(), want_negated.value());
    }
};

}  // namespace exact_sum_reference
