#pragma once

// Goal seeking of the V3 value editor: a value element is stepped by a
// secant iteration until the watched target reaches a wanted value. The
// element, the target and the questions are reached through `V3_goal_ops`,
// so that the iteration runs without the dialog.

#include <cstdint>
#include <string>

struct V3_goal_ops {
    virtual ~V3_goal_ops() = default;
    // The element's current value; false when it cannot be read.
    virtual bool value(double& v) = 0;
    virtual void add_step(double step) = 0;
    virtual void set_value(double v) = 0;
    // Resets the element for evaluation and reads the target.
    virtual bool target(double& t) = 0;
    // Lets the target follow its parameters.
    virtual void update_target() = 0;
    // Question n of the string table; the answer.
    virtual int ask(int question) = 0;
};

// The first step tried on a value.
double edit_term_first_step(double v);

// Whether a small change of the element moves the target by more than
// 0.0001 (or makes it unreadable); the element is left as it was.
bool edit_term_influences(V3_goal_ops& ops);

enum class V3_goal_result { converged, no_influence, flat, diverged };
struct V3_goal_outcome {
    V3_goal_result result = V3_goal_result::converged;
    int iterations = 0;
};

// Seeks the signed wanted value w.
V3_goal_outcome edit_term_iterate(V3_goal_ops& ops, double w);

// A wanted value typed for the target: sought as typed, sign and all, and
// written to the test-file journal when it records.
V3_goal_outcome edit_term_seek(V3_goal_ops& ops, double typed, long target, long element);

// The test-file journal's line of a goal seek.
std::string edit_term_iterate_line(long target, long element, double w);
