#pragma once

// The star of a contour or plane on construction as its sequences: the
// element each one chose and its selector, with the nodes of the two
// commands.

#include "d2con_core/d2con_classes_base.h"
#include "d2con_values/v_choice_records.h"

#include "dbm/zor_action.h"
#include "dbm/zor_par.h"
#include "d2con_schema/d2con_nodes_actions_contour.h"
#include "d2con_schema/d2con_nodes_actions_plane.h"

#include <cstddef>
#include <vector>

struct Coc_nodes {
    zor_node_rec* star;
    zor_node_rec* l;
    zor_node_rec* c;
    zor_node_rec* e;
    zor_node_rec* which;
};

inline const Coc_nodes& coc_contour_nodes()
{
    static const Coc_nodes nodes{&n_d2con_contour_onconstruc_coc, &n_d2con_contour_onconstruc_coc_cocs_cocsa_l,
                                 &n_d2con_contour_onconstruc_coc_cocs_cocsa_c,
                                 &n_d2con_contour_onconstruc_coc_cocs_cocsa_e,
                                 &n_d2con_contour_onconstruc_coc_cocs_which};
    return nodes;
}

inline const Coc_nodes& coc_plane_nodes()
{
    static const Coc_nodes nodes{&n_d2con_plane_onconstructi_coc, &n_d2con_plane_onconstructi_coc_cocs_cocsa_l,
                                 &n_d2con_plane_onconstructi_coc_cocs_cocsa_c,
                                 &n_d2con_plane_onconstructi_coc_cocs_cocsa_e,
                                 &n_d2con_plane_onconstructi_coc_cocs_which};
    return nodes;
}

// One sequence of the star: itself, its element parameter and its selector.
struct Coc_sequence {
    Zor_par* sequence = nullptr;
    Zor_par* element = nullptr;
    Zor_par* which = nullptr;
};

inline std::vector<Coc_sequence> coc_sequences_of(Zor_action* action, const Coc_nodes& nodes)
{
    std::vector<Coc_sequence> list;
    auto* star = dynamic_cast<Zor_star*>(action->find_par(nodes.star));
    for (Zor_par* s = star != nullptr ? star->first() : nullptr; s != nullptr; s = s->get_next()) {
        auto* sequence = dynamic_cast<Zor_sequence*>(s);
        Coc_sequence entry;
        entry.sequence = s;
        for (Zor_par* m = sequence != nullptr ? sequence->first() : nullptr; m != nullptr; m = m->get_next()) {
            const zor_node_rec* node = m->get_node();
            if (node == nodes.l || node == nodes.c || node == nodes.e)
                entry.element = m;
            else if (node == nodes.which)
                entry.which = m;
        }
        list.push_back(entry);
    }
    return list;
}

// The selector of the sequence, none without one.
inline const D2con_threeboolean* coc_selector_of(const Coc_sequence& s)
{
    return s.which != nullptr ? dynamic_cast<const D2con_threeboolean*>(s.which->get_value()) : nullptr;
}

// While a star entry is inserted or deleted, its selectors wait for the
// change to be applied.
bool d2con_coc_change_under_way(const Zor_action* action);
