// The states, locks and names of layers, the new layer and the listing.

#include "v3_basic/v3_layers.h"
#include "s_v3_layer_internal.h"

#include "v3_tables/v3_binding.h"
#include "v3_tables/v3_element_services.h"
#include "v3_tables/v3_journal.h"
#include "v3_tables/v3_tables.h"
#include "v3_tables/v3_walks.h"

#include "v3_base/v3_dialog.h"
#include "v3_base/v3_versions.h"

#include <cstdio>
#include <cstring>

namespace {
// Changes the states, locks and names of layers, makes new layers and lists the tree. The state
// changes keep one layer active, the one in v3_current_layer: activating another makes the
// previous one selectable and redraws it. Each operation checks first, changes the layer's record
// and then writes the layer's edit statement to the journal, so that the statement shows the new
// values. Refusals show an error text and return its number. The walks over sublayers here also
// serve the layer dialog.
const V3_source_version version("s_v3_layer_state", __DATE__, __TIME__);
} // namespace

namespace v3_layer_internal {

std::vector<v3_element*> sublayers(v3_element* layer)
{
    std::vector<v3_element*> list;
    v3_layer_record* r = v3_layer_of(layer);
    if (!r || !v3_special().layer)
        return list;
    // Sublayers are found in the record's list for the layer type; deleted ones stay linked there
    // and are skipped.
    const int32_t index = v3_type_index_of(v3_special().layer);
    for (v3_element* e = r->lists[index].head; e; e = e->next)
        if (!v3_is_deleted(e))
            list.push_back(e);
    return list;
}

std::vector<Layer_at> layer_subtree(v3_element* layer)
{
    std::vector<Layer_at> walk;
    std::vector<Layer_at> pending{{layer, 0}};
    while (!pending.empty()) {
        // Copied, not referenced, because the pop that follows destroys the entry.
        const Layer_at at = pending.back();
        pending.pop_back();
        walk.push_back(at);
        const std::vector<v3_element*> below = sublayers(at.layer);
        // Pushed in reverse, so that the first sublayer is taken next. For A with sublayers B and
        // C, and D below B, the walk gives A, B, D, C with depths 0, 1, 2, 1.
        for (auto s = below.rbegin(); s != below.rend(); ++s)
            pending.push_back({*s, at.depth + 1});
    }
    return walk;
}

void journal_edit(v3_element* layer)
{
    if (!v3_journal_on())
        return;
    // The step line has to come before the element's statement.
    v3_journal_step_line();
    v3_journal_element(layer, layer->number, true, true);
}

bool refused_as_locked(const v3_element* layer)
{
    // The layer must have a record, as there is no null test here; layer_rename tests for it
    // before calling.
    if (!v3_layer_of(layer)->lock)
        return false;
    v3_show_error_text(49);
    return true;
}

void show_active_name()
{
    if (v3_layer_record* r = v3_layer_of(v3_current_layer))
        v3_dialog().show_status_text(r->name);
}

} // namespace v3_layer_internal

using namespace v3_layer_internal;

bool layer_name_is_unique(const char* name, v3_element* root)
{
    // The root's own name is not compared, and neither are deleted layers, so a deleted layer's
    // name can be used again.
    for (const Layer_at& at : layer_subtree(root))
        if (at.layer != root && std::strcmp(v3_layer_of(at.layer)->name, name) == 0)
            return false;
    return true;
}

namespace {

// The state change of one layer; `subtree_active` lets an active layer
// take the active request of a subtree change.
int set_state(v3_element* layer, uint8_t state, bool subtree_active)
{
    v3_layer_record* r = v3_layer_of(layer);
    if (!r)
        return 0;
    // The active layer cannot be switched to another state directly, as that would leave no active
    // layer; error text 8 is shown. It gives up the state only when another layer becomes active.
    if (r->state == v3_layer_active && !(subtree_active && state == v3_layer_active)) {
        if (state == v3_layer_active)
            return 0;
        v3_show_error_text(8);
        return 8;
    }
    if (r->state == state)
        return 0;
    if (state == v3_layer_selectable) {
        if (r->state != v3_layer_inactive)
            return 0;
        // The state is set before the journal line and before the elements are shown again.
        r->state = v3_layer_selectable;
        journal_edit(layer);
        v3_reset_display_bits(layer);
        layer_show_elements(layer, false);
    } else if (state == v3_layer_inactive) {
        layer_show_elements(layer, true);
        r->state = v3_layer_inactive;
        journal_edit(layer);
    } else if (state == v3_layer_active) {
        // The lock is tested before anything changes, so a refusal with 46 leaves the current
        // layer active.
        if (r->lock) {
            v3_show_error_text(46);
            return 46;
        }
        // Noted before the state is overwritten, because it decides whether the layer is redrawn
        // at the end. A layer that was selectable gets no redraw here.
        const bool was_inactive = r->state == v3_layer_inactive;
        if (was_inactive)
            v3_reset_display_bits(layer);
        r->state = v3_layer_active;
        journal_edit(layer);
        v3_element* previous = v3_current_layer;
        if (previous && previous != layer) {
            // With A active, activating B makes A selectable and redraws it, then makes B current
            // and shows its name. Only B's statement is journalled here.
            if (v3_layer_record* p = v3_layer_of(previous))
                p->state = v3_layer_selectable;
            layer_redraw(previous);
        }
        v3_current_layer = layer;
        show_active_name();
        if (was_inactive)
            layer_redraw(layer);
    }
    return 0;
}

// Each sublayer below the layer after its own sublayers, in list order.
void set_state_below(v3_element* layer, uint8_t state)
{
    // Only one layer can be active, so an active request makes the sublayers selectable and leaves
    // the active state to the layer itself.
    const uint8_t below_state = state == v3_layer_active ? v3_layer_selectable : state;
    each_layer_up(layer, [&](v3_element* s) {
        // The walk ends with the layer itself, which is skipped here because
        // layer_set_state_subtree sets it afterwards.
        if (s != layer)
            set_state(s, below_state, false);
    });
}

} // namespace

int layer_set_state(v3_element* layer, uint8_t state) { return set_state(layer, state, false); }

void layer_set_state_subtree(v3_element* layer, uint8_t state)
{
    if (!layer)
        return;
    set_state_below(layer, state);
    set_state(layer, state, true);
}

int layer_toggle_lock(v3_element* layer)
{
    v3_layer_record* r = v3_layer_of(layer);
    if (!r)
        return 0;
    // The active layer and the top layer cannot be locked or unlocked. An active top layer reports
    // 8, since this test comes first.
    if (r->state == v3_layer_active) {
        v3_show_error_text(8);
        return 8;
    }
    if (layer == v3_top_layer) {
        v3_show_error_text(84);
        return 84;
    }
    r->lock = r->lock ? 0 : 1;
    journal_edit(layer);
    return 0;
}

// Returns 0 when done or when there is no record, 49 for a locked layer, -1 for an unacceptable
// name and 7 for one already in use.
int layer_rename(v3_element* layer, const std::string& name)
{
    v3_layer_record* r = v3_layer_of(layer);
    if (!r)
        return 0;
    if (refused_as_locked(layer))
        return 49;
    std::string checked = name;
    if (checked.size() >= 6 && checked.compare(checked.size() - 4, 4, ".top") == 0)
        checked.resize(checked.size() - 4);
    if (!v3_dialog().name_is_acceptable(checked))
        return -1;
    if (!layer_name_is_unique(checked.c_str(), v3_top_layer)) {
        v3_show_error_text(7);
        return 7;
    }
    std::snprintf(r->name, sizeof r->name, "%s", name.c_str());
    journal_edit(layer);
    if (layer == v3_current_layer)
        show_active_name();
    return 0;
}

int layer_new(const std::string& name, v3_element** made)
{
    // Cleared first, so the caller finds null after every failure.
    if (made)
        *made = nullptr;
    if (!v3_dialog().name_is_acceptable(name))
        return -1;
    if (!layer_name_is_unique(name.c_str(), v3_top_layer)) {
        v3_show_error_text(7);
        return 7;
    }
    v3_element* layer = nullptr;
    v3_new_element(&layer, v3_special().layer, v3_special().layer_definition, false, name.c_str());
    if (!layer)
        return -1;
    // The new layer is attached to the layer that is current now, so this must come before
    // v3_current_layer is changed below.
    v3_element_attach(v3_current_layer, layer, true, 0, true);
    v3_layer_record* r = v3_layer_of(layer);
    r->state = v3_layer_active;
    r->lock = 0;
    journal_edit(layer);
    // The previous layer gives up the active state in the same step, which keeps a single active
    // layer.
    if (v3_element* previous = v3_current_layer; previous && previous != layer) {
        v3_layer_of(previous)->state = v3_layer_selectable;
        layer_redraw(previous);
    }
    v3_current_layer = layer;
    show_active_name();
    if (made)
        *made = layer;
    return 0;
}

std::string layer_list_name_cell(const char* name, int depth)
{
    std::string text(name ? name : "");
    if (text.size() > 74)
        text.resize(74);
    const int length = static_cast<int>(text.size());
    // Three spaces for each level while indent and name fit in 73 characters: depth 2 and a name
    // of 10 give 6 spaces and the name.
    if (3 * depth + length <= 73)
        return std::string(static_cast<std::size_t>(3 * depth), ' ') + text;
    char marker[16];
    std::snprintf(marker, sizeof marker, ">%3d:", depth % 1000);
    // A row too deep to indent shows its depth as a number. Depth 20 and a name of 20 characters
    // give 54 spaces, "> 20:" and the name, 79 characters in all. The cut to 74 above keeps the
    // count of spaces from going negative, and the remainder by 1000 keeps the marker at five
    // characters.
    return std::string(static_cast<std::size_t>((74 - length) / 3 * 3), ' ') + marker + text;
}

namespace {

} // namespace

std::vector<std::string> layer_listing(v3_element* top)
{
    std::vector<std::string> rows;
    // A layer without a record gives an empty list; otherwise the first row is the layer itself at
    // depth 0.
    if (v3_layer_of(top))
        for (const Layer_at& at : layer_subtree(top))
            rows.push_back(layer_list_name_cell(v3_layer_of(at.layer)->name, at.depth));
    return rows;
}
