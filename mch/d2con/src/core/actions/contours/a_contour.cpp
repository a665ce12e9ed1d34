// The contour of picked elements: the elements themselves in pick order,
// each turned so that it runs on from where the one before ends.

#include "actions/contours/a_contour.h"
#include "actions/contours/a_coc_sequences.h"
#include "actions/contours/a_contour_cut.h"

#include "d2con_core/d2con_classes_actions_contour.h"
#include "d2con_core/o_contour.h"
#include "d2con_values/s_contour_order.h"

#include "dbm/zor_action.h"
#include "dbm/zor_object.h"
#include "dbm/zor_par.h"
#include "d2con_schema/d2con_nodes_actions_contour.h"

#include <algorithm>
#include <string>

std::vector<Zor_object*> d2con_star_elements(Zor_action* action, zor_node_rec* star_node,
                                             std::initializer_list<const zor_node_rec*> element_nodes)
{
    std::vector<Zor_object*> objects;
    auto* star = dynamic_cast<Zor_star*>(action->find_par(star_node));
    for (Zor_par* e = star != nullptr ? star->first() : nullptr; e != nullptr; e = e->get_next())
        if (std::find(element_nodes.begin(), element_nodes.end(), e->get_node()) != element_nodes.end() &&
            e->get_object() != nullptr)
            objects.push_back(e->get_object());
    return objects;
}

bool d2con_elements_ready(const Zor_object* result, const std::vector<Zor_object*>& objects, zor_boolean& ok)
{
    ok = ok && result != nullptr && !objects.empty() &&
         std::all_of(objects.begin(), objects.end(), [](Zor_object* o) { return o->eval(); });
    return ok;
}

void d2con_name_derived_contour(Zor_action* action, Zor_object* source, const char* suffix)
{
    if (!action->first_exec_on() || action->get_flag(flag_dummy_act2))
        return;
    std::string name = "K" + std::to_string(action->get_unique_nr()) + suffix;
    if (Zor_action* maker = source->get_is_created_by())
        name += std::to_string(maker->get_unique_nr());
    action->select_result()->set_name(name.c_str(), true);
}

namespace {

// Only the first execution of a contour that was not just loaded asks
// about open chains.
bool strict(Zor_action* action, const Zor_object* result)
{
    return action->first_exec_on() && !result->get_flag(flag_just_loaded);
}

}  // namespace

void D2con_contour_ofelements::EXECUTE(zor_boolean& ok)
{
    if (!ok)
        return;
    auto* result = dynamic_cast<D2con_contour*>(select_result());
    const std::vector<Zor_object*> objects =
        d2con_star_elements(this, &n_d2con_contour_ofelements_coe,
                            {&n_d2con_contour_ofelements_coe_coea_l, &n_d2con_contour_ofelements_coe_coea_c,
                             &n_d2con_contour_ofelements_coe_coea_e});
    if (!d2con_elements_ready(result, objects, ok))
        return;
    contourpart_rec* part = d2con_part_of(objects);
    Zor_key key;
    D2con_contour_rec* record = result->access_geo(key);
    record->release_parts();
    ok = d2con_contour_finish(*record, part, strict(this, result));
    result->update_geo(key, false);
    if (ok && first_exec_on() && !get_flag(flag_dummy_act2))
        result->set_name(("K" + std::to_string(get_unique_nr())).c_str(), true);
}

// The contour along picked construction elements, cut at the intersections
// its selectors choose. A temporary action leaves its result empty.
void D2con_contour_onconstruc::EXECUTE(zor_boolean& ok)
{
    if (!ok)
        return;
    auto* result = dynamic_cast<D2con_contour*>(select_result());
    if (result == nullptr) {
        ok = false;
        return;
    }
    // An entry of the star half entered in the dialog: the result stays as
    // it is until the entry is complete.
    if (d2con_coc_change_under_way(this))
        return;
    const std::vector<D2con_coc_entry> entries =
        d2con_coc_entries(this, &n_d2con_contour_onconstruc_coc,
                          {&n_d2con_contour_onconstruc_coc_cocs_cocsa_l, &n_d2con_contour_onconstruc_coc_cocs_cocsa_c,
                           &n_d2con_contour_onconstruc_coc_cocs_cocsa_e},
                          &n_d2con_contour_onconstruc_coc_cocs_which);
    if (get_flag(flag_temporary))
        return;
    if (entries.empty()) {
        ok = false;
        return;
    }
    contourpart_rec* cut = d2con_contour_cut(this, entries, ok, false);
    if (!ok) {
        contourpart_rec::release(cut);
        return;
    }
    Zor_key key;
    D2con_contour_rec* record = result->access_geo(key);
    record->release_parts();
    ok = d2con_contour_finish(*record, cut, strict(this, result));
    result->update_geo(key, false);
    if (ok && first_exec_on() && !get_flag(flag_dummy_act2))
        result->set_name(("K" + std::to_string(get_unique_nr())).c_str(), true);
}

// An entry started, completed, abandoned or deleted in the dialog changes
// nothing here: the entries are read when the action runs again.
void D2con_contour_ofelements_coe::STATE_CHANGE(Zor_action*, Zor_par*, int) {}
