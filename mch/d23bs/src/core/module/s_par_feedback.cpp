/*
 * Holds the feedback function in force in one variable, which starts as d23bs_value_feedback.
 */
#include "d23bs_core/s_par_feedback.h"

#include "d23bs_core/a_feedback.h"

namespace {
D23bs_par_feedback installed = d23bs_value_feedback;
}  // namespace

// Null brings back the default, so the stored pointer is never null; the previous one is returned
// for restoring.
D23bs_par_feedback d23bs_set_par_feedback(D23bs_par_feedback feedback)
{
    D23bs_par_feedback previous = installed;
    installed = feedback != nullptr ? feedback : d23bs_value_feedback;
    return previous;
}

D23bs_par_feedback d23bs_par_feedback()
{
    return installed;
}
