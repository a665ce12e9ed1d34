// Closing an action with its graphics.

#include "dialog/dia_close.h"
#include "create/dia_create_internal.h"

#include "dialog/dia_graphics.h"

#include "dbm/cdl_schema.h"
#include "dbm/dbm_basic_nodes.h"
#include "dbm/dbm_marker.h"
#include "dbm/zor_action.h"
#include "dbm/zor_node.h"
#include "dbm/zor_par.h"
#include "dbm/zor_object.h"
#include "frame/g_strategy.h"
#include "pcl/pcl_hooks.h"
#include "runtime/fut.h"
#include "runtime/mes.h"

#include <vector>

using dia_create_detail::Uda_dummy_scope;

namespace {

// Closes an action and brings the graphics into line with the outcome. For a manipulator the
// graphics of its victims and their families are taken down before the close; success draws and
// re-evaluates the action's family, while failure puts the victims back. The visit functions are
// callbacks for these walks, with markers or lists passed through the data pointer. An action that
// never entered the model is freed on failure, and one with the drop attribute is freed after
// success.
void uneval_visit(Zor_object* object, void*) { dia_gra_uneval_object(object); }

struct Victims {
    std::vector<Zor_object*> list;
};
// Keeps each victim once, in the order of first appearance, even if several parameters name it.
void collect_victim(Zor_action*, Zor_object* victim, void* data)
{
    auto* v = static_cast<Victims*>(data);
    for (Zor_object* o : v->list)
        if (o == victim)
            return;
    v->list.push_back(victim);
}
std::vector<Zor_object*> victims_of(Zor_action* action)
{
    Victims v;
    action->traverse_victims(collect_victim, &v);
    return v.list;
}

void draw_first_visit(Zor_object* object, void*) { dia_draw_object_first_time(object); }

struct Marked {
    int marker;
};
void reeval_family_visit(Zor_object* object, void* data)
{
    // Batch runs skip the direct display step but still go through the graphics re-evaluation
    // below.
    if (!fut_batch)
        dia_gra_reeval_object_if_drawable_and_not_deleted(object);
    dia_reeval_object_graphics(object, false, true, static_cast<Marked*>(data)->marker);
}

void collect_family(Zor_object* object, void* data) { static_cast<std::vector<Zor_object*>*>(data)->push_back(object); }

} // namespace

void dia_uneval_victims_for_close(Zor_action* action)
{
    const std::vector<Zor_object*> victims = victims_of(action);
    Dbm_scoped_marker marker;
    for (Zor_object* victim : victims) {
        dia_gra_uneval_object(victim);
        victim->traverse_family_with_marker(true, false, false, uneval_visit, marker.get(), nullptr);
    }
    // The second pass takes a fresh marker because the objects of the first pass already carry the
    // other one.
    Dbm_scoped_marker out;
    for (Zor_object* victim : victims)
        victim->special_uneval_family_no_manip(out.get());
}

void dia_redraw_victims_after_failed_close(Zor_action* action)
{
    message_visualiser saved = nullptr;
    disable_messages(&saved);
    std::vector<Zor_object*> family;
    const std::vector<Zor_object*> victims = victims_of(action);
    for (Zor_object* victim : victims)
        victim->traverse_family(true, false, false, collect_family, &family);
    // Ends as the one object that is evaluated again. A candidate replaces it unless it belongs to
    // its family: with A, then B depending on A, then C independent of both, kept goes A, A, C.
    Zor_object* kept = nullptr;
    for (Zor_object* o : family) {
        if (!o->get_is_manip_by().empty() || o->is_effect() || o->get_is_created_by() == nullptr ||
            !dbm_node_has_attribute(o->get_main_type(), att_object_selectable))
            continue;
        // Skip what the creating action of a victim refers to.
        bool referred = false;
        for (Zor_object* victim : victims)
            if (Zor_action* creator = victim->get_is_created_by())
                for (Zor_par* p = creator->get_pars(); p != nullptr && !referred; p = p->get_next())
                    referred = p->is_objectpar() && p->get_object() == o;
        if (referred)
            continue;
        if (kept == nullptr || !o->is_in_family_of(kept))
            kept = o;
    }
    if (kept != nullptr) {
        kept->uneval(true);
        dia_reeval_object_graphics(kept, false, true);
    }
    // Messages are off from the top of the function, so a return added in between would leave them
    // off.
    enable_messages(saved);
}

zor_boolean dia_close_action(Zor_action* action, zor_boolean post_action)
{
    if (action == nullptr)
        return false;
    zor_node_rec* node = action->get_node();
    const bool manipulator = dbm_node_has_attribute(node, att_action_manipulator);
    // Read before the close, which may change it. The failure branch needs both the old and the
    // new state to tell a new action from one that was in the model already.
    const bool first = action->first_exec_on();
    zor_boolean ok = false;
    {
        // The inner block ends this scope while the action still exists; the frees come after it.
        Uda_dummy_scope uda(action);
        if (manipulator)
            dia_uneval_victims_for_close(action);
        ok = action->close(false, true);
        if (post_action)
            action->POST_ACTION(&dbm_pre_or_post_for_dialog);
        else if (cdl_node_is_uda_node(node) && pcl_basic().uda_runs_script(action, false))
            pcl_basic().uda_release_script(action);
        if (ok) {
            // What the action made is shown now: no redraw of the viewports
            // follows the command, and drawing is otherwise left to one.
            const zor_boolean was_drawing = gra_redraw_in_progress;
            // Raised for the first drawing only and put back before the re-evaluation walk, which
            // runs under the caller's value.
            gra_redraw_in_progress = !fut_batch;
            action->traverse_family(true, false, true, false, false, draw_first_visit, nullptr);
            gra_redraw_in_progress = was_drawing;
            Dbm_scoped_marker marker;
            Marked marked{marker.get()};
            action->traverse_family_with_marker(true, false, true, false, false, reeval_family_visit, marker.get(),
                                                &marked);
        } else if (manipulator) {
            Dbm_scoped_marker marker;
            // Makes up for the graphics taken down before the close.
            for (Zor_object* victim : victims_of(action)) {
                if (!fut_batch)
                    dia_gra_reeval_object_if_drawable_and_not_deleted(victim);
                dia_reeval_object_graphics(victim, false, true, marker.get());
            }
            dia_redraw_victims_after_failed_close(action);
        }
        if (zor_node_rec* restore = dbm_basic_enum_field("viewport_restore"))
            action->handle_node_event(restore, nullptr);
    }
    if (!ok) {
        // Only an action that never entered the model is ours to free.
        if (first && action->first_exec_on()) {
            Zor_object* result = action->select_result();
            // The second argument is false only for a persistent result. A caller must not touch a
            // new action after getting false, since it may be gone.
            dbm_free_action(action, result == nullptr || !result->get_flag(flag_persistent), true);
        }
        return false;
    }
    // The action is gone although true is returned. A caller that wants its result reads it
    // beforehand, as dia_create_action does.
    if (dbm_node_has_attribute(node, att_action_drop))
        dbm_free_action(action, false, false);
    return true;
}
