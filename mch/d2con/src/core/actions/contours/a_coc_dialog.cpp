// While the user picks the elements of a contour (or of the boundaries of a
// plane) on construction: each new element's pick fixes the vertex between
// it and the element before, and when the entry is complete the last
// element closes its contour or leaves it open.

#include "actions/contours/a_coc_sequences.h"
#include "actions/common/a_selector_pick.h"

#include "d2con_core/d2con_classes_actions_contour.h"
#include "d2con_core/d2con_classes_actions_plane.h"
#include "d2con_core/s_coc_selectors.h"
#include "d2con_core/s_pick_position.h"
#include "d2con_values/v_choice_records.h"

#include "dbm/zor_action.h"
#include "dbm/zor_par.h"

#include <initializer_list>
#include <vector>

namespace {

const Coc_nodes& contour_nodes = coc_contour_nodes();
const Coc_nodes& plane_nodes = coc_plane_nodes();

std::vector<Coc_sequence> sequences_of(Zor_action* action, const Coc_nodes& nodes)
{
    return coc_sequences_of(action, nodes);
}

// The first sequence of the contour that the sequence `last` belongs to.
std::size_t contour_start(const std::vector<Coc_sequence>& list, std::size_t last)
{
    std::size_t first = 0;
    for (std::size_t i = 0; i < last; ++i) {
        const auto* sel = list[i].which != nullptr ? dynamic_cast<const D2con_threeboolean*>(list[i].which->get_value())
                                                   : nullptr;
        if (sel != nullptr && sel->flag1)
            first = i + 1;
    }
    return first;
}

// The entries from `first` to `last` with their picks; false when an
// element or a pick is missing.
bool entries_of(const std::vector<Coc_sequence>& list, std::size_t first, std::size_t last,
                std::vector<D2con_selector_entry>& entries)
{
    Zor_object* world =
        list[first].element != nullptr ? d2con_element_world(list[first].element->get_object()) : nullptr;
    for (std::size_t i = first; i <= last; ++i) {
        D2con_selector_entry e;
        e.element = list[i].element != nullptr ? list[i].element->get_object() : nullptr;
        const auto* sel = list[i].which != nullptr ? dynamic_cast<const D2con_threeboolean*>(list[i].which->get_value())
                                                   : nullptr;
        if (e.element == nullptr || sel == nullptr || !e.element->eval())
            return false;
        e.which = {sel->number, sel->flag1, sel->flag2, sel->flag3};
        // Only the ends of the junction need picks; the others keep theirs.
        if ((i == first || i + 1 >= last) && !d2con_par_pick_at(list[i].element, world, e.pick))
            return false;
        entries.push_back(e);
    }
    return true;
}

// The computed selectors into their parameters.
void store(const std::vector<Coc_sequence>& list, std::size_t first, const std::vector<D2con_selector_entry>& entries)
{
    for (std::size_t i = 0; i < entries.size(); ++i)
        d2con_coc_store_selector(list[first + i].which, entries[i].which);
}

// The new element's vertex with the one before.
void select_vertex(Zor_action* action, const Zor_par* which, const Coc_nodes& nodes)
{
    if (d2con_coc_change_under_way(action))
        return;
    const std::vector<Coc_sequence> list = sequences_of(action, nodes);
    std::size_t last = 0;
    while (last < list.size() && list[last].which != which)
        ++last;
    if (last == list.size() || last == 0)
        return;
    const std::size_t first = contour_start(list, last);
    std::vector<D2con_selector_entry> entries;
    if (!entries_of(list, first, last, entries))
        return;
    bool starts = false;
    // A free end that is not allowed keeps its code in the last selector,
    // for the construction to report.
    (void)d2con_contour_select_vertex(entries, 0, entries.size() - 1, starts);
    store(list, first, entries);
}

// The last contour closed or left open.
void close_last(Zor_action* action, const Coc_nodes& nodes)
{
    const std::vector<Coc_sequence> list = sequences_of(action, nodes);
    if (list.empty())
        return;
    const std::size_t last = list.size() - 1;
    const std::size_t first = contour_start(list, last);
    std::vector<D2con_selector_entry> entries;
    if (!entries_of(list, first, last, entries))
        return;
    (void)d2con_contour_close_selectors(entries, 0, entries.size() - 1);
    store(list, first, entries);
}

}  // namespace

zor_boolean D2con_contour_onconstruc_coc_cocs_which::SELECT(Zor_action* action)
{
    select_vertex(action, this, contour_nodes);
    return true;
}

zor_boolean D2con_plane_onconstructi_coc_cocs_which::SELECT(Zor_action* action)
{
    select_vertex(action, this, plane_nodes);
    return true;
}

void D2con_contour_onconstruc_coc::POST_ACTION(Zor_action* action, const Dbm_reason* reason)
{
    if (reason == &dbm_pre_or_post_for_dialog && is_set() && action != nullptr && !d2con_coc_change_under_way(action))
        close_last(action, contour_nodes);
}

void D2con_plane_onconstructi_coc::POST_ACTION(Zor_action* action, const Dbm_reason* reason)
{
    if (reason == &dbm_pre_or_post_for_dialog && is_set() && action != nullptr && !d2con_coc_change_under_way(action))
        close_last(action, plane_nodes);
}
