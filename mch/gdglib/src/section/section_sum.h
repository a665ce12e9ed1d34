#pragma once

// A sum that keeps the rounding error of every addition beside its value
// (compensated summation, Neumaier's form), and products added with their
// own rounding error (fused multiply-add): the area of a region is a sum
// of pieces' integrals that cancel one another far more than the result
// is large, a small island in a large plane or a thin sliver far out.

#include <cmath>

// Inline wherever it is called: a walk compiled for another processor than
// the library's (see section_loops.h) takes it as its own code.
#define SECTION_INLINE [[gnu::always_inline]] inline

class SectionSum {
public:
    SECTION_INLINE void add(double x)
    {
        const double t = sum_ + x;
        error_ += std::fabs(sum_) >= std::fabs(x) ? (sum_ - t) + x : (x - t) + sum_;
        sum_ = t;
    }
    // a * b, exactly as the two parts of the product.
    SECTION_INLINE void add_product(double a, double b)
    {
        const double p = a * b;
        add(p);
        add(std::fma(a, b, -p));
    }
    void add(const SectionSum& other)
    {
        add(other.sum_);
        add(other.error_);
    }
    double value() const { return sum_ + error_; }

private:
    double sum_ = 0.0;
    double error_ = 0.0;
};

// x - sin x without the cancellation of the two for small x (its series).
inline double section_x_minus_sin(double x)
{
    if (std::fabs(x) >= 1.0)
        return x - std::sin(x);
    const double x2 = x * x;
    double r = 1.0;
    for (const double k : {342.0, 272.0, 210.0, 156.0, 110.0, 72.0, 42.0, 20.0})
        r = 1.0 - x2 / k * r;
    return x * x2 / 6.0 * r;
}
