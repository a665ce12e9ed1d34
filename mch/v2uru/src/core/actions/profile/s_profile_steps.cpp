// The steps of the profile adjustment around its dialog (see
// v2uru_core/s_profile_adjust.h): the existing dimensions of the viewport
// hidden and brought back, the dimensions of the profile made and, when
// the command ends, kept with the model's defaults or deleted.

#include "v2uru_core/s_profile_adjust.h"
#include "v2uru_core/o_measure.h"
#include "v2uru_core/v2uru_classes_base.h"
#include "v2uru_schema/v2uru_nodes_objects.h"
#include "v2uru_schema/v2uru_nodes_actions_measure.h"
#include "v2uru_values/v_command_records.h"
#include "v2uru_values/v_control_rec.h"

#include "basic_records/v_group_rec.h"
#include "basic_records/v_selection_rec.h"

#include "dbm/dbm_optional.h"
#include "dbm/zor_action.h"
#include "dbm/zor_basket.h"
#include "dbm/zor_object.h"
#include "dbm/zor_par.h"
#include "runtime/mes.h"
#include "runtime/mes_print.h"

#include <unordered_set>
#include <vector>

namespace {

// Keeps two records on the profile action: the dimensions made for the run with their helper
// constructions, and the existing dimensions taken off the viewport. Making them walks the
// viewport's objects through the dialog, collects the constructed ones and then hands their plain
// values to the run. A later call of the same entry function restyles or deletes what was made,
// and a second call of the hiding function brings back what was hidden. Whether a record's
// parameter is set decides if a call acts, so finishing or restoring without the earlier step does
// nothing.
bool is_set(Zor_action* action, zor_node_rec* node)
{
    Zor_par* par = action->find_par(node);
    return par != nullptr && par->is_set();
}

// Opens a value parameter of the action for update (written back when the
// scope ends).
template <class Value>
class Value_update {
public:
    // The key taken here is the one the destructor hands back, so the object must live as long as
    // the value is being changed. A value of another type gives null, so callers test get() first.
    Value_update(Zor_action* action, zor_node_rec* node) : action_(action)
    {
        zor_boolean found = false;
        value_ = dynamic_cast<Value*>(action->access_value_par(node, key_, found));
    }
    ~Value_update() { action_->update_value_par(key_); }
    // A copy would hand the same key back twice.
    Value_update(const Value_update&) = delete;
    Value_update& operator=(const Value_update&) = delete;
    Value* get() const { return value_; }

private:
    Zor_action* action_;
    Zor_key key_;
    Value* value_ = nullptr;
};

// Passed as the untyped data pointer of the traversals. The current object and construction are
// set before each traversal of parameters, because the visitor receives only the parameter.
struct Walk {
    V2uru_profile_run* run;
    Zor_object* object = nullptr;
    Zor_action* construction = nullptr;
    std::vector<Zor_object*> constructions;
    // What the dimensions kept by earlier runs stand on.
    std::unordered_set<const Zor_object*> kept_helpers;
};

// The constructions an earlier run made for the dimensions it kept (their
// leg points, projections and centres) hold no values of the profile.
void note_kept_helpers(Zor_action* action, void* data)
{
    if (action->get_node() != &n_v2uru_adjust_profile)
        return;
    const V2uru_obj_par_obj_rec* created = v2uru_profile_created(action);
    for (const obj_par_el_rec* e = created != nullptr ? created->first_element() : nullptr; e != nullptr;
         e = e->next.get())
        static_cast<Walk*>(data)->kept_helpers.insert(e->helpers.begin(), e->helpers.end());
}

// A set parameter whose object shows itself and is a plain value.
void visit_par(Zor_par* par, void* data)
{
    auto* w = static_cast<Walk*>(data);
    Zor_object* value = par->is_objectpar() && par->is_set() ? par->get_object() : nullptr;
    // A value with a creating action of its own is the result of another construction, not a plain
    // input, and is left out.
    if (value == nullptr || value->get_is_created_by() != nullptr ||
        !dbm_node_has_attribute(value->get_main_type(), att_object_show))
        return;
    w->run->show(w->object, w->construction, par);
}

// The constructions of the model as they are before the run: what the run
// makes is not walked again, and annotations are no profile.
void collect_object(Zor_object* object, void* data)
{
    auto* w = static_cast<Walk*>(data);
    // Objects without a creating action have no parameters to show. The test against kept helpers
    // works only if those were noted before this traversal starts.
    if (object->get_is_created_by() != nullptr && !object->deleted_on() &&
        dynamic_cast<V2uru_object*>(object) == nullptr && w->kept_helpers.count(object) == 0)
        w->constructions.push_back(object);
}

void show_constructions(Walk& w)
{
    // Runs over the finished list, not inside the viewport traversal, since showing a value can
    // add new objects to the model.
    for (Zor_object* object : w.constructions) {
        w.object = object;
        w.construction = object->get_is_created_by();
        w.construction->traverse_pars(visit_par, &w);
    }
}

void create(Zor_action* action, Zor_viewport_window* viewport)
{
    Value_update<V2uru_obj_par_obj_rec> created(action, &n_v2uru_adjust_profile_created);
    if (created.get() == nullptr)
        return;
    bool all = true;
    {
        // The inner block ends the run before the record it fills is handed back by the outer
        // object.
        V2uru_profile_run run(action, viewport, created.get());
        Walk walk{&run, nullptr, nullptr, {}, {}};
        // Must come before the viewport traversal, which leaves out the helpers gathered here.
        if (Zor_basket_rec* model = action->get_basket())
            model->traverse_actions(note_kept_helpers, &walk);
        // The constructions made for the dimensions report nothing.
        message_visualiser saved = nullptr;
        disable_messages(&saved);
        v2uru_profile_dialog().traverse_objects(viewport, collect_object, &walk);
        show_constructions(walk);
        enable_messages(saved);
        // Read while the run still exists; the message itself waits until messages are enabled
        // again.
        all = run.all_created();
    }
    if (!all)
        mes_printf(" some measures could not been created \n");
}

// The dimensions stay with the model's default control data (each its own
// kind) and text height.
void refresh(V2uru_obj_par_obj_rec* created)
{
    V2uru_profile_dialog_interface& dialog = v2uru_profile_dialog();
    bool defaults_taken = false;
    control_rec control;
    Zor_object* height = nullptr;
    for (obj_par_el_rec* e = created->first_element(); e != nullptr; e = e->next.get()) {
        auto* measure = dynamic_cast<V2uru_measure*>(e->created);
        if (measure == nullptr || !measure->get_flag(flag_valid))
            continue;
        // The defaults are looked up once, in the model of the first valid dimension, and used for
        // all that follow. Without a default height the dimensions keep their own.
        if (!defaults_taken) {
            defaults_taken = true;
            Dbm_optional_found found;
            if (dbm_optional_set_for_model(&n_v2uru_measure_control, measure->get_model(), &found))
                if (const auto* c = dynamic_cast<const V2uru_control_rec*>(found.value))
                    control = c->data();
            Dbm_optional_found h;
            if (dbm_optional_set_for_model(&n_v2uru_measure_h, measure->get_model(), &h))
                height = h.object;
        }
        // Erased before the properties change and drawn after them, so that the old picture goes
        // and the new one appears.
        dialog.erase(measure);
        V2uru_control_rec record;
        record.data() = control;
        // The shared defaults would otherwise replace the kind, which differs from one dimension
        // to the next.
        if (measure->record() != nullptr)
            record.kind = measure->record()->kind;
        measure->SET_PROPERTY(&n_v2uru_measure_control, &record);
        if (height != nullptr)
            measure->set_object_property(height, &n_v2uru_measure_h);
        measure->note_display_change();
        dialog.draw(measure);
    }
}

void remove(V2uru_obj_par_obj_rec* created)
{
    for (obj_par_el_rec* e = created->first_element(); e != nullptr; e = e->next.get()) {
        if (e->created == nullptr || !e->created->get_flag(flag_valid))
            continue;
        v2uru_profile_dialog().erase(e->created);
        e->created->set_deleted();
        // Discarded after the dimension that stands on them has been deleted.
        v2uru_profile_discard_helpers(e->helpers);
    }
}

struct Hide {
    Zor_viewport_window* viewport;
    Basic_group_rec* group;
};

void hide_visit(Zor_object* object, void* data)
{
    auto* h = static_cast<Hide*>(data);
    // Dimensions already deleted or hidden are not stored, so the later restore cannot bring back
    // something the user did not see before.
    if (dynamic_cast<V2uru_measure*>(object) == nullptr || !object->get_flag(flag_valid) || object->deleted_on() ||
        object->get_flag(flag_hidden_effect) || !v2uru_profile_dialog().object_shown(h->viewport, object))
        return;
    h->group->store_object(object);
    v2uru_profile_dialog().erase(object);
    object->set_deleted();
}

}  // namespace

V2uru_obj_par_obj_rec* v2uru_profile_created(Zor_action* action)
{
    Zor_par* par = action != nullptr ? action->find_par(&n_v2uru_adjust_profile_created) : nullptr;
    return par != nullptr ? dynamic_cast<V2uru_obj_par_obj_rec*>(par->get_value()) : nullptr;
}

Zor_viewport_window* v2uru_profile_viewport(Zor_action* action)
{
    zor_boolean found = false;
    // Only read, so there is no key to hand back, unlike the values opened for update.
    const auto* vp = action != nullptr
                             ? dynamic_cast<const Basic_selection_rec*>(action->select_value_par(&n_v2uru_adjust_profile_vp, found))
                             : nullptr;
    return vp != nullptr ? static_cast<Zor_viewport_window*>(vp->press.viewport) : nullptr;
}

void v2uru_profile_show_measures(Zor_action* action, Zor_viewport_window* viewport, V2uru_profile_mode mode,
                                 bool keep)
{
    if (action == nullptr)
        return;
    const bool set = is_set(action, &n_v2uru_adjust_profile_created);
    if (mode == V2uru_profile_mode::create) {
        // A second create call finds the parameter set and makes no duplicates; keep has no effect
        // in this mode.
        if (!set)
            create(action, viewport);
        return;
    }
    if (!set)
        return;
    Value_update<V2uru_obj_par_obj_rec> created(action, &n_v2uru_adjust_profile_created);
    if (created.get() == nullptr)
        return;
    if (keep)
        refresh(created.get());
    else
        remove(created.get());
}

void v2uru_profile_hide_measures(Zor_action* action, Zor_viewport_window* viewport, V2uru_profile_hide mode)
{
    if (action == nullptr)
        return;
    const bool set = is_set(action, &n_v2uru_adjust_profile_deleted);
    // Returns when there is nothing to do: hiding with the group already set gives true == true,
    // restoring with no group gives false == false. Hiding the first time (true, false) and
    // restoring after it (false, true) go on.
    if ((mode == V2uru_profile_hide::hide) == set)
        return;
    Value_update<Basic_group_rec> deleted(action, &n_v2uru_adjust_profile_deleted);
    if (deleted.get() == nullptr)
        return;
    if (mode == V2uru_profile_hide::hide) {
        Hide hide{viewport, deleted.get()};
        v2uru_profile_dialog().traverse_objects(viewport, hide_visit, &hide);
        return;
    }
    Basic_group_rec* group = deleted.get();
    for (int i = 0; i < group->count(); ++i) {
        Zor_object* o = group->at(i);
        // A stored dimension may have become invalid since it was hidden.
        if (o == nullptr || !o->get_flag(flag_valid))
            continue;
        o->set_undeleted();
        v2uru_profile_dialog().draw(o);
    }
}
