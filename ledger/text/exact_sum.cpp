#include "text/exact_sum.h"

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>

namespace ledger {

namespace {

using partial_list = std::array<double, exact_sum::partial_capacity>;
__extension__ typedef unsigned __int128 wide_bits;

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

// A term of the integer (bits between 2^-70 and 2^50, no zero) as the units that it counts; false for
// any other term.
bool units_of(double term, exact_wide& units) noexcept
{
    std::uint64_t bits = std::bit_cast<std::uint64_t>(term);
    int biased = static_cast<int>((bits >> 52) & 0x7ff);
    // term = mantissa * 2^(biased - 1075), the hidden bit set; place: where its lowest bit falls among
    // the integer's units. Up to biased 1072 (terms below 2^50) a term stays below 2^120 units.
    if (biased == 0 || biased > 1072)
        return false;
    std::uint64_t mantissa = (bits & ((std::uint64_t{1} << 52) - 1)) | (std::uint64_t{1} << 52);
    int place = biased - 1075 + exact_sum::fixed_shift;
    if (place < 0 && std::countr_zero(mantissa) >= -place) {
        mantissa >>= -place;
        place = 0;
    }
    if (place < 0)
        return false;
    exact_wide negative = -static_cast<exact_wide>(bits >> 63);
    units = ((static_cast<exact_wide>(mantissa) << place) ^ negative) - negative;
    return true;
}

// A bin's mantissas in units of the integer, place (below 64) bits above its unit: the two 64-bit halves
// shifted apart, the high one arithmetically (in two steps, since a shift by 64 is none), which gives a
// negative sum the same bits as the signed one.
wide_bits units_of_bin(std::int64_t mantissas, std::uint32_t place) noexcept
{
    auto low = static_cast<std::uint64_t>(mantissas) << place;
    auto high = static_cast<std::uint64_t>((mantissas >> 1) >> (63 - place));
    return static_cast<wide_bits>(high) << 64 | low;
}

}  // namespace

std::uint64_t exact_sum::touched_mask() const noexcept
{
    // Eight bytes of 0 or 1 at once: times the factor, byte k's bit lands on bit 56 + k, and no two bits
    // of the product meet.
    constexpr std::uint64_t gather = 0x0102040810204080;
    std::uint64_t mask = 0;
    for (std::size_t word = 0; word < bin_count / 8; ++word) {
        std::uint64_t bytes = 0;
        if constexpr (std::endian::native == std::endian::little) {
            std::memcpy(&bytes, touched_.data() + 8 * word, 8);
        } else {
            for (std::size_t k = 0; k < 8; ++k)
                bytes |= static_cast<std::uint64_t>(touched_[8 * word + k]) << (8 * k);
        }
        mask |= ((bytes * gather) >> 56) << (8 * word);
    }
    return mask;
}

exact_wide exact_sum::units_in_bins(std::uint64_t touched) const noexcept
{
    wide_bits units = 0;
    for (std::uint64_t left = touched; left != 0; left &= left - 1) {
        auto place = static_cast<std::uint32_t>(std::countr_zero(left));
        units += units_of_bin(bins_[place], place);
    }
    return static_cast<exact_wide>(units);
}

void exact_sum::clear_bins() noexcept
{
    for (std::uint64_t left = touched_mask(); left != 0; left &= left - 1)
        bins_[static_cast<std::size_t>(std::countr_zero(left))] = 0;
    touched_.fill(0);
}

void exact_sum::set_budget() noexcept
{
    exact_wide room = fixed_limit - 1 - (fixed_ < 0 ? -fixed_ : fixed_);
    exact_wide terms = room >> bin_term_units_bits;
    budget_is_one_term_ = terms == 0;
    budget_ = budget_is_one_term_ ? 1 : static_cast<std::int32_t>(terms < full_budget ? terms : full_budget);
}

void exact_sum::carry() noexcept
{
    if (budget_is_one_term_) {
        // Near its limit the integer takes the one term of the bins as it takes any term: where the term
        // would take it beyond, the term goes to the partials.
        if (std::uint64_t touched = touched_mask(); touched != 0) {
            auto place = static_cast<std::uint32_t>(std::countr_zero(touched));
            std::int64_t mantissa = bins_[place];
            clear_bins();
            double term = std::ldexp(static_cast<double>(mantissa),
                                     static_cast<int>(place + lowest_bin_exponent) - 1075);
            add_to_fixed(static_cast<exact_wide>(units_of_bin(mantissa, place)), term);
        }
    } else {
        // The budget held the integer and every sum of the terms since the last carry within its limit.
        fixed_ += units_in_bins(touched_mask());
        clear_bins();
    }
    set_budget();
}

void exact_sum::add_other(double term) noexcept
{
    if ((std::bit_cast<std::uint64_t>(term) << 1) == 0)
        return;  // a zero adds nothing
    if (touched_mask() != 0)
        carry();
    exact_wide units = 0;
    if (units_of(term, units))
        add_to_fixed(units, term);
    else
        add_slowly(term);
    set_budget();
}

void exact_sum::add_run(const exact_run_sum& run) noexcept
{
    const auto units = static_cast<exact_wide>(run.units_ + (static_cast<exact_wide_bits>(run.coarse_) << 50) +
                                               (static_cast<exact_wide_bits>(run.fine_) << 11));
    if (units == 0 || has_special_)
        return;
    // The bins first, as before any other term; the budget then follows the integer's new value.
    if (touched_mask() != 0)
        carry();
    exact_wide after = fixed_ + units;
    if (after < fixed_limit && after > -fixed_limit) {
        fixed_ = after;
    } else {
        for (double piece : pieces_of(units))
            if (piece != 0.0)
                add_slowly(piece);
    }
    set_budget();
}

void exact_sum::add_to_fixed(exact_wide units, double term) noexcept
{
    exact_wide after = fixed_ + units;
    if (after < fixed_limit && after > -fixed_limit)
        fixed_ = after;
    else
        add_slowly(term);
}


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
    // The terms of the bins since the last carry: the budget kept their sum with the integer in its limit.
    exact_wide fixed = fixed_ + units_in_bins(touched_mask());
    // The integer alone, as it is for the amounts of books: its conversion rounds once, and its units
    // times their size is exact (it stays far above the doubles' smallest and below their largest).
    constexpr double unit = 1.0 / static_cast<double>(static_cast<exact_wide>(1) << fixed_shift);
    if (partial_count_ == 0)
        return static_cast<double>(fixed) * unit;
    partial_list all;
    std::size_t count = partial_count_;
    for (std::size_t i = 0; i < count; ++i)
        all[i] = partials_[i];
    for (double piece : pieces_of(fixed))
        if (piece != 0.0 && !add_to_partials(all, count, piece))
            return piece > 0.0 ? HUGE_VAL : -HUGE_VAL;
    return round_partials(all, count);
}

}  // namespace ledger
