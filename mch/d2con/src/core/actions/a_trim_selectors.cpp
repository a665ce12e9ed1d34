// The values the dialog tries for the selectors of the trims, one after the
// other with messages off, and the selector as it was afterwards: which
// parts of the lines stay, which intersection cuts, which end stays.

#include "actions/a_action.h"
#include "actions/a_trim.h"
#include "d2con_core/s_trim_trials.h"

#include "basic_records/v_int.h"
#include "dbm/zor_par.h"
#include "runtime/mes.h"

#include <vector>

namespace {

// The values in turn through the callback, then the value it had.
void offer_ints(Zor_value* value, const std::vector<int>& values, void (*function)(Zor_value*, void*), void* data)
{
    auto* selector = dynamic_cast<Basic_int*>(value);
    if (selector == nullptr || function == nullptr)
        return;
    const auto kept = selector->data;
    const message_visualiser saved = disable_messages();
    for (const int v : values) {
        selector->data = v;
        function(selector, data);
    }
    enable_messages(saved);
    selector->data = kept;
}

int current_of(const Zor_value* value)
{
    const auto* selector = dynamic_cast<const Basic_int*>(value);
    return selector != nullptr ? static_cast<int>(selector->data) : 0;
}

// How many points the element to trim has with the cutting element; 0
// when either is missing or a contour.
int intersection_count(Zor_action* action, std::initializer_list<zor_node_rec*> el1,
                       std::initializer_list<zor_node_rec*> el2)
{
    zor_boolean ok = true;
    const D2con_trim_element a = d2con_trim_element_of(action, el1, ok);
    const D2con_trim_element b = d2con_trim_element_of(action, el2, ok);
    std::vector<GDGVector> points;
    if (!ok || a.contour || b.contour || !d2con_trim_intersections(a, b, points))
        return 0;
    return static_cast<int>(points.size());
}

}  // namespace

std::vector<int> d2con_trim_selector_trials(int current, int count)
{
    std::vector<int> values;
    int v = current == 0 ? 1 : current;
    for (int k = 0; k < count; ++k) {
        values.push_back(v);
        if (v > 0)
            v = v >= count ? 1 : v + 1;
        else
            v = v <= -count ? -1 : v - 1;
    }
    return values;
}

void D2con_trim_2lines_which::TRAVERSE_VALUES_PAR(Zor_action*, Zor_value* value, void (*function)(Zor_value*, void*),
                                                  void* data)
{
    d2con_traverse_doubleboolean(value, function, data);
}

void D2con_trim_lineonline_which::TRAVERSE_VALUES_PAR(Zor_action*, Zor_value* value,
                                                      void (*function)(Zor_value*, void*), void* data)
{
    d2con_traverse_both_values(value, function, data);
}

void D2con_trim_cutelement_sel::TRAVERSE_VALUES_PAR(Zor_action* action, Zor_value* value,
                                                    void (*function)(Zor_value*, void*), void* data)
{
    const int n = intersection_count(action,
                                     {&n_d2con_trim_cutelement_el1_li, &n_d2con_trim_cutelement_el1_ci,
                                      &n_d2con_trim_cutelement_el1_el, &n_d2con_trim_cutelement_el1_co},
                                     {&n_d2con_trim_cutelement_el2_li, &n_d2con_trim_cutelement_el2_ci,
                                      &n_d2con_trim_cutelement_el2_el, &n_d2con_trim_cutelement_el2_co});
    offer_ints(value, d2con_trim_selector_trials(current_of(value), n), function, data);
}

void D2con_trim_elemonelem_sel1::TRAVERSE_VALUES_PAR(Zor_action* action, Zor_value* value,
                                                     void (*function)(Zor_value*, void*), void* data)
{
    const int n = intersection_count(action,
                                     {&n_d2con_trim_elemonelem_el1_li, &n_d2con_trim_elemonelem_el1_ci,
                                      &n_d2con_trim_elemonelem_el1_el, &n_d2con_trim_elemonelem_el1_co},
                                     {&n_d2con_trim_elemonelem_el2_li, &n_d2con_trim_elemonelem_el2_ci,
                                      &n_d2con_trim_elemonelem_el2_el, &n_d2con_trim_elemonelem_el2_co});
    offer_ints(value, d2con_trim_selector_trials(current_of(value), n), function, data);
}

// The end that stays: the current choice (above 1 counts as 0), then the other.
void D2con_trim_elemonelem_sel2::TRAVERSE_VALUES_PAR(Zor_action*, Zor_value* value,
                                                     void (*function)(Zor_value*, void*), void* data)
{
    const int first = current_of(value) == 1 ? 1 : 0;
    offer_ints(value, {first, 1 - first}, function, data);
}
