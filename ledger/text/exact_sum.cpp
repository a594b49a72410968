#include "text/exact_sum.h"

#include <cmath>

namespace ledger {

namespace {

using partial_list = std::array<double, exact_sum::partial_capacity>;

// Adds term to the non-overlapping partials, smallest first, as the sums of two doubles with their exact
// rounding errors (the error of hi = x + y is y - (hi - x) once |x| >= |y|). Gives false, and adds nothing,
// when a partial would overflow.
bool add_to_partials(partial_list& partials, std::size_t& count, double term) noexcept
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
double round_partials(const partial_list& partials, std::size_t count) noexcept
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
std::array<double, 3> pieces_of(exact_wide fixed) noexcept
{
    constexpr int shift = exact_sum::fixed_shift;
    constexpr exact_wide piece_mask = (static_cast<exact_wide>(1) << 43) - 1;
    return {
        std::ldexp(static_cast<double>(static_cast<std::int64_t>(fixed & piece_mask)), -shift),
        std::ldexp(static_cast<double>(static_cast<std::int64_t>((fixed >> 43) & piece_mask)), 43 - shift),
        std::ldexp(static_cast<double>(static_cast<std::int64_t>(fixed >> 86)), 86 - shift),
    };
}

}  // namespace

void exact_sum::add_slowly(double term) noexcept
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

double exact_sum::value() const noexcept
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

}  // namespace ledger
