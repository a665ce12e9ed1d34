#include "d23bs_core/s_par_feedback.h"

namespace {
D23bs_par_feedback installed = nullptr;
}  // namespace

D23bs_par_feedback d23bs_set_par_feedback(D23bs_par_feedback feedback)
{
    D23bs_par_feedback previous = installed;
    installed = feedback;
    return previous;
}

D23bs_par_feedback d23bs_par_feedback()
{
    return installed;
}
