#pragma once

// Recorded intersection results: the tables that hold a faster path to the
// results of the code before it. One line a pair: its index, the answer,
// the coincidence flag, the count, then per point its kind and both
// parameters in hexadecimal (exact).

#include "gdglib/gdg_intersections.h"

#include <gtest/gtest.h>

#include <cinttypes>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

struct Recorded_result {
    bool answer = false, coincident = false;
    std::vector<int32_t> kinds;
    std::vector<double> t1, t2;
};

inline std::string recorded_line(std::size_t n, const Recorded_result& r)
{
    std::string text = std::to_string(n) + " " + (r.answer ? "1" : "0") + " " + (r.coincident ? "1" : "0") + " " +
                       std::to_string(r.kinds.size());
    for (std::size_t i = 0; i < r.kinds.size(); ++i) {
        char buffer[96];
        std::snprintf(buffer, sizeof buffer, " %" PRId32 " %a %a", r.kinds[i], r.t1[i], r.t2[i]);
        text += buffer;
    }
    return text;
}

inline bool parse_recorded_line(const std::string& text, std::size_t& n, Recorded_result& r)
{
    std::istringstream in(text);
    int answer = 0, coincident = 0;
    std::size_t count = 0;
    if (!(in >> n >> answer >> coincident >> count))
        return false;
    r.answer = answer != 0;
    r.coincident = coincident != 0;
    for (std::size_t i = 0; i < count; ++i) {
        int32_t kind = 0;
        std::string t1, t2;
        if (!(in >> kind >> t1 >> t2))
            return false;
        r.kinds.push_back(kind);
        r.t1.push_back(std::strtod(t1.c_str(), nullptr));
        r.t2.push_back(std::strtod(t2.c_str(), nullptr));
    }
    return true;
}

// What an intersection answered, in the table's terms.
inline Recorded_result recorded_result(bool answer, const GDGIntersections& list)
{
    Recorded_result r;
    r.answer = answer;
    r.coincident = list.coincident;
    for (uint32_t i = 0; i < list.count; ++i) {
        r.kinds.push_back(list.kinds[i]);
        r.t1.push_back(list.params1[i]);
        r.t2.push_back(list.params2[i]);
    }
    return r;
}

// Expects the same answer, coincidence flag and contact kinds as recorded
// for pair n; true when the kinds agree, so that the points can be compared.
inline bool expect_same_answer(const Recorded_result& got, const Recorded_result& want, std::size_t n)
{
    EXPECT_EQ(got.answer, want.answer) << "pair " << n;
    EXPECT_EQ(got.coincident, want.coincident) << "pair " << n;
    EXPECT_EQ(got.kinds, want.kinds) << "pair " << n;
    return got.kinds == want.kinds;
}
