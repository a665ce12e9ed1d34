#pragma once
// Pixel coordinates rounded into X's 16-bit form, one at a time or a
// segment's four at once for the line path that draws 10^6 segments.
//
// Include after GoogleTest in tests: Xlib defines None and Bool.

#include <X11/Xlib.h>

#include <cstdint>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "grs/grs.h"

// Rounds half away from zero into lo .. hi (integers, lo <= 0 <= hi); NaN
// and values outside store the nearest limit and fail. The range is tested
// on the value itself, before any rounding: round(v) >= lo exactly when
// v > lo - 0.5, and round(v) > hi exactly when v >= hi + 0.5 (both limits
// are exact doubles). Inside, truncation and the fraction it leaves are
// exact, so comparing the fraction with a half rounds as std::round does,
// without its library call.
inline bool grs_round_into(double v, double lo, double hi, int32_t* out)
{
    if (!(v > lo - 0.5)) {
        *out = static_cast<int32_t>(lo);
        return false;
    }
    if (v >= hi + 0.5) {
        *out = static_cast<int32_t>(hi);
        return false;
    }
    const int32_t t = static_cast<int32_t>(v);
    const double fraction = v - static_cast<double>(t);
    *out = t + static_cast<int32_t>(fraction >= 0.5) - static_cast<int32_t>(fraction <= -0.5);
    return true;
}

// Rounds half away from zero into -30001 .. 30000; out of range (or NaN)
// stores the nearest limit and answers false.
inline bool round_to_short_coord(double value, int16_t* out)
{
    int32_t v = 0;
    const bool ok = grs_round_into(value, -30001.0, 30000.0, &v);
    *out = static_cast<int16_t>(v);
    return ok;
}

// Rounds p, q half away from zero into *out and answers true when all four
// coordinates lie in 0 .. 30000; otherwise (NaN included) answers false and
// *out holds no meaningful value. The results are those of
// grs_screen_rec::to_coord. In that range v + (0.5 - 2^-54), truncated, is v
// rounded half away from zero: with a plain half, 0.5 - 2^-54 would sum to
// 1.0, while an exact half still rounds up to the next integer.
inline bool grs_round_segment(Point p, Point q, XSegment* out)
{
    constexpr double below_half = 0.49999999999999994;  // 0.5 - 2^-54
#if defined(__SSE2__)
    const __m128d a = _mm_loadu_pd(&p.x), b = _mm_loadu_pd(&q.x);
    const __m128d lo = _mm_setzero_pd(), hi = _mm_set1_pd(30000.0);
    const __m128d in = _mm_and_pd(_mm_and_pd(_mm_cmpge_pd(a, lo), _mm_cmple_pd(a, hi)),
                                  _mm_and_pd(_mm_cmpge_pd(b, lo), _mm_cmple_pd(b, hi)));
    const __m128d h = _mm_set1_pd(below_half);
    // Out of range the conversions give INT_MIN and the pack saturates:
    // defined, and not used.
    const __m128i four = _mm_unpacklo_epi64(_mm_cvttpd_epi32(_mm_add_pd(a, h)),
                                            _mm_cvttpd_epi32(_mm_add_pd(b, h)));
    _mm_storel_epi64(reinterpret_cast<__m128i*>(out), _mm_packs_epi32(four, four));
    return _mm_movemask_pd(in) == 3;
#else
    auto inside = [](double v) { return v >= 0.0 && v <= 30000.0; };
    if (!inside(p.x) || !inside(p.y) || !inside(q.x) || !inside(q.y)) return false;
    auto round = [](double v) { return static_cast<short>(static_cast<int>(v + below_half)); };
    *out = {round(p.x), round(p.y), round(q.x), round(q.y)};
    return true;
#endif
}

// Rounds the n points half away from zero into *out and answers true when
// every coordinate lies in -30001 .. 30000, as round_to_short_coord would
// for each; otherwise (NaN included) answers false and *out holds no
// meaningful value. A redraw converts every corner of every figure here.
inline bool grs_round_points(const Point* in, XPoint* out, int32_t n)
{
#if defined(__SSE2__)
    static_assert(sizeof(Point) == 2 * sizeof(double) && sizeof(XPoint) == 2 * sizeof(int16_t));
    // Both coordinates of a point at once, the steps of round_to_short_coord
    // lane by lane: out of range the lane rounds 0 and the answer fails.
    const __m128d lo = _mm_set1_pd(-30001.5), hi = _mm_set1_pd(30000.5);
    const __m128d up = _mm_set1_pd(0.5), down = _mm_set1_pd(-0.5);
    int inside = 3;
    for (int32_t i = 0; i < n; ++i) {
        const __m128d v = _mm_loadu_pd(&in[i].x);
        const __m128d in_range = _mm_and_pd(_mm_cmpgt_pd(v, lo), _mm_cmplt_pd(v, hi));
        inside &= _mm_movemask_pd(in_range);
        const __m128d w = _mm_and_pd(v, in_range);
        const __m128i t = _mm_cvttpd_epi32(w);
        const __m128d fraction = _mm_sub_pd(w, _mm_cvtepi32_pd(t));
        // The comparisons' masks (-1 in a 64-bit lane) moved to the two
        // low 32-bit lanes.
        const __m128i more = _mm_shuffle_epi32(_mm_castpd_si128(_mm_cmpge_pd(fraction, up)), 0x08);
        const __m128i less = _mm_shuffle_epi32(_mm_castpd_si128(_mm_cmple_pd(fraction, down)), 0x08);
        const __m128i r = _mm_add_epi32(_mm_sub_epi32(t, more), less);
        const int32_t packed = _mm_cvtsi128_si32(_mm_packs_epi32(r, r));
        std::memcpy(&out[i], &packed, sizeof packed);
    }
    return inside == 3;
#else
    bool ok = true;
    for (int32_t i = 0; i < n; ++i) {
        const bool x = round_to_short_coord(in[i].x, &out[i].x);
        ok = round_to_short_coord(in[i].y, &out[i].y) && x && ok;
    }
    return ok;
#endif
}
