#pragma once

// The one-position sketch input as the context in which the helpers of a
// parameter make the end points they point at: such a point is one of the
// input's auxiliary objects, so that a proposal given up takes it away
// again, and the pointer may catch it like the other points the input
// made. A hidden one is marked deleted; the input's settings decide
// whether deleted objects are caught.

#include "d2con_core/s_show_find.h"

class ske_1pos_client_data;

class ske_show_context final : public D2con_sketch_context {
public:
    explicit ske_show_context(ske_1pos_client_data& input) : input_(input) {}

    Zor_object* make(zor_node_rec* node, std::initializer_list<d2con_par_pair> pars,
                     std::initializer_list<d2con_branch_pair> branches, bool hidden) override;

private:
    ske_1pos_client_data& input_;
};
