// Sums of amounts, exact to the last bit: every balance and every total of the books is the sum of its
// doubles rounded once, at the end, to the nearest double (ties to even), whatever the order and the count
// of the terms; a running sum in doubles drifts (10^6 bookings of 0.01 on 10^8 end a cent off). The
// closing, the check and the carry-forward all sum through here, so that they agree to the cent.
//
// How: a term of between 2^-18 and 2^46 (every amount of cents from 0.01 to 70 * 10^12) is a bin's
// business: its 53-bit mantissa, signed, is added to a 64-bit integer for its binary exponent, in a few
// instructions. Every few hundred such terms, before any other term and at the value, the bins are carried
// into a 128-bit integer that counts units of 2^-70 exactly; a term of other bits between 2^-70 and 2^50 is
// added to that integer directly. Any other term (a tiny or a huge one) goes into a list of non-overlapping
// partial sums, as does the integer where it would overflow. The value is the integer and the partials
// added up with one rounding. The bins are carried so often that the integer holds the same value whenever
// another term comes or the value is taken, and meets its limit at the same term, as if every term had
// been added to it one by one. An amount that is not finite makes the sum what a sum of doubles gives for
// the non-finite terms alone (infinity, or not a number for infinities of both signs); a sum of finite
// terms too large for a double is infinity.
#pragma once

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace ledger {

__extension__ typedef __int128 exact_wide;
__extension__ typedef unsigned __int128 exact_wide_bits;

class exact_sum;

// The terms of one run of lines summed exactly in one 128-bit integer of exact_sum's units, which a loop
// keeps in registers, and then added to an exact_sum at once (exact_sum::add_run). It takes the terms of
// between 2^-18 and 2^30, every amount of cents below 10^9: each is less than 2^100 units, so that up to
// most_terms of them never overflow the integer. The integer's bits are those of the signed sum, added
// without a sign.
class exact_run_sum {
public:
    static constexpr std::size_t most_terms = std::size_t{1} << 18;

    // Adds sign * term (sign 1 or -1) where the term is one of the run's; gives false, adding nothing, for
    // any other term.
    [[gnu::always_inline]] bool add_times(int sign, double term) noexcept
    {
        const std::uint64_t bits = std::bit_cast<std::uint64_t>(term);
        // term = mantissa * 2^(biased - 1075) = mantissa * 2^place units of 2^-70.
        const std::uint32_t place = static_cast<std::uint32_t>((bits >> 52) & 0x7ff) - lowest_biased_exponent;
        if (place >= places)
            return false;
        // The signed mantissa in 64 bits, then shifted into the two halves, the high one arithmetically
        // (in two steps, since a shift by 64 is none).
        const auto mantissa = static_cast<std::int64_t>((bits & ((std::uint64_t{1} << 52) - 1)) | (std::uint64_t{1} << 52));
        const std::int64_t negative = static_cast<std::int64_t>(bits ^ static_cast<std::uint64_t>(sign)) >> 63;
        const std::int64_t signed_mantissa = (mantissa ^ negative) - negative;
        const auto low = static_cast<std::uint64_t>(signed_mantissa) << place;
        const auto high = static_cast<std::uint64_t>((signed_mantissa >> 1) >> (63 - place));
        units_ += static_cast<exact_wide_bits>(high) << 64 | low;
        return true;
    }

    // Adds a term that is zero or an amount of cents from 0.01 to below 10^7 as a double (between 2^-7 and
    // 2^24, its last bit worth 2^-59 or more), with its sign turned where turn is bit 63 (else 0), without
    // a look at its bits: the term in units of 2^-20 is rounded to an integer, which doubles do exactly,
    // and the rest is an exact multiple of 2^-59 of at most 2^-21; each part is added to an integer of its
    // own.
    [[gnu::always_inline]] void add_cents(double term, std::uint64_t turn) noexcept
    {
        const double scaled = std::bit_cast<double>(std::bit_cast<std::uint64_t>(term) ^ turn) * 0x1p20;
        const double whole = (scaled + 0x1.8p52) - 0x1.8p52;
        coarse_ += static_cast<std::int64_t>(whole);
        fine_ += static_cast<std::int64_t>((scaled - whole) * 0x1p39);
    }

    // Adds count terms as add_cents does, count at most row_terms, the sign of terms[i] turned where bit 63
    // of keep[i] is clear: two at a time, each part of a pair's terms summed in doubles first, which hold
    // the sum of row_terms / 2 of them exactly (below 2^53).
    static constexpr std::size_t row_terms = 512;
    void add_cents_row(const double* terms, const std::uint64_t* keep, std::size_t count) noexcept
    {
        constexpr std::uint64_t sign = std::uint64_t{1} << 63;
        std::size_t i = 0;
#if defined(__SSE2__)
        const __m128d turn_bit = _mm_castsi128_pd(_mm_set1_epi64x(static_cast<long long>(sign)));
        const __m128d scale = _mm_set1_pd(0x1p20);
        const __m128d round = _mm_set1_pd(0x1.8p52);
        const __m128d rest_scale = _mm_set1_pd(0x1p39);
        __m128d coarse = _mm_setzero_pd();
        __m128d fine = _mm_setzero_pd();
        for (; i + 2 <= count; i += 2) {
            const __m128d kept = _mm_castsi128_pd(_mm_loadu_si128(reinterpret_cast<const __m128i*>(keep + i)));
            const __m128d turn = _mm_andnot_pd(kept, turn_bit);
            const __m128d scaled = _mm_mul_pd(_mm_xor_pd(_mm_loadu_pd(terms + i), turn), scale);
            const __m128d whole = _mm_sub_pd(_mm_add_pd(scaled, round), round);
            coarse = _mm_add_pd(coarse, whole);
            fine = _mm_add_pd(fine, _mm_mul_pd(_mm_sub_pd(scaled, whole), rest_scale));
        }
        coarse_ += static_cast<std::int64_t>(_mm_cvtsd_f64(coarse)) +
                   static_cast<std::int64_t>(_mm_cvtsd_f64(_mm_unpackhi_pd(coarse, coarse)));
        fine_ += static_cast<std::int64_t>(_mm_cvtsd_f64(fine)) +
                 static_cast<std::int64_t>(_mm_cvtsd_f64(_mm_unpackhi_pd(fine, fine)));
#endif
        for (; i < count; ++i)
            add_cents(terms[i], (keep[i] & sign) ^ sign);
    }

    // Takes the terms of another run away from this one's, exactly: their difference, as a run of at most
    // most_terms terms of each.
    void take_away(const exact_run_sum& other) noexcept
    {
        units_ -= other.units_;
        coarse_ -= other.coarse_;
        fine_ -= other.fine_;
    }

private:
    friend class exact_sum;
    static constexpr std::uint32_t lowest_biased_exponent = 1075 - 70;
    static constexpr std::uint32_t places = 48;
    exact_wide_bits units_ = 0;
    // Units of 2^-20 and of 2^-59: most_terms of less than 2^44 and 2^38 of them stay within 64 bits.
    std::int64_t coarse_ = 0;
    std::int64_t fine_ = 0;
};

class exact_sum {
public:
    // The integer counts units of 2^-fixed_shift.
    static constexpr int fixed_shift = 70;

    // A term of the bins: the bin of its binary exponent and its mantissa with the hidden bit, signed.
    struct bin_term {
        std::uint32_t bin;
        std::int64_t mantissa;
    };

    // The term's bin and signed mantissa, where it is a term of the bins (between 2^-18 and 2^46): the
    // same term may then be added to several sums, or with its sign turned, without taking it apart again.
    // Gives false, storing nothing, for any other term. With sign -1 the mantissa is that of -term.
    static bool bin_term_of(double term, bin_term& out, std::int64_t sign = 1) noexcept
    {
        std::uint64_t bits = std::bit_cast<std::uint64_t>(term);
        std::uint32_t bin = static_cast<std::uint32_t>((bits >> 52) & 0x7ff) - lowest_bin_exponent;
        if (bin >= bin_count)
            return false;
        // The sign without a branch, as the sign bit of the term's bits and of sign together: debits and
        // credits come in no order a processor could guess.
        std::int64_t negative = static_cast<std::int64_t>(bits ^ static_cast<std::uint64_t>(sign)) >> 63;
        std::int64_t mantissa = static_cast<std::int64_t>((bits & mantissa_mask) | hidden_bit);
        out = {bin, (mantissa ^ negative) - negative};
        return true;
    }

    void add(double term) noexcept
    {
        bin_term taken;
        if (bin_term_of(term, taken))
            add(taken);
        else
            add_other(term);
    }

    // Adds sign * term, sign being 1 or -1: where the term is one of the bins, the sign goes into its
    // mantissa; any other term is multiplied by it.
    void add_times(int sign, double term) noexcept
    {
        bin_term taken;
        if (bin_term_of(term, taken, sign)) {
            add(taken);
        } else {
            add_other(sign * term);
        }
    }

    // Adds a term as bin_term_of gave it (or with its mantissa negated, for the term with its sign turned).
    void add(bin_term term) noexcept
    {
        bins_[term.bin] += term.mantissa;
        touched_[term.bin] = 1;
        if (--budget_ == 0)
            carry();
    }

    // Adds the run's terms (at most exact_run_sum::most_terms of them), exactly.
    void add_run(const exact_run_sum& run) noexcept;

    // The sum, rounded once to the nearest double.
    double value() const noexcept;

    void clear() noexcept
    {
        clear_bins();
        fixed_ = 0;
        budget_ = full_budget;
        budget_is_one_term_ = false;
        partial_count_ = 0;
        special_ = 0.0;
        has_special_ = false;
    }

    // Non-overlapping partials of doubles number at most about 2100 / 53; there is room for more.
    static constexpr std::size_t partial_capacity = 64;

private:
    // The bins' biased exponents: the lowest is that of a mantissa whose last bit is the integer's unit.
    static constexpr std::uint32_t lowest_bin_exponent = 1075 - fixed_shift;
    static constexpr std::uint32_t bin_count = 64;  // one bit each in touched_mask()
    static constexpr std::uint64_t hidden_bit = std::uint64_t{1} << 52;
    static constexpr std::uint64_t mantissa_mask = hidden_bit - 1;
    // A term of the bins is less than 2^53 units of its bin, which lies at most 63 bits above the
    // integer's unit: less than 2^116 of the integer's units.
    static constexpr int bin_term_units_bits = 53 + static_cast<int>(bin_count) - 1;
    // Far enough below 2^127 that a term of less than 2^120 units added to a value within it never overflows.
    static constexpr exact_wide fixed_limit = static_cast<exact_wide>(1) << 125;
    // Terms of the bins between carries while the integer is small: 2^125 / 2^116 of them cannot take it
    // to its limit, and 2^9 mantissas below 2^53 fill no bin beyond 2^62.
    static constexpr std::int32_t full_budget = 511;

    void carry() noexcept;
    std::uint64_t touched_mask() const noexcept;  // bit i: bin i touched
    exact_wide units_in_bins(std::uint64_t touched) const noexcept;  // the sum of the bins in units of the integer
    void clear_bins() noexcept;
    void add_other(double term) noexcept;
    void add_to_fixed(exact_wide units, double term) noexcept;
    void add_slowly(double term) noexcept;
    void set_budget() noexcept;

    std::array<std::int64_t, bin_count> bins_{};
    // The bins that may hold anything, a byte each: one store a term, where a bit would take three.
    std::array<std::uint8_t, bin_count> touched_{};
    std::int32_t budget_ = full_budget;    // terms of the bins until the next carry
    bool budget_is_one_term_ = false;      // the integer is near its limit: each term is carried alone
    exact_wide fixed_ = 0;
    std::array<double, partial_capacity> partials_{};
    std::size_t partial_count_ = 0;
    double special_ = 0.0;  // the sum of the terms that are not finite, and of overflowed partials
    bool has_special_ = false;
};

}  // namespace ledger
