// Copies of a user object: the action's own user object takes the source's
// type, user attributes and content, each object of the content moved by a
// vector or mirrored at a line. A copy of a named source takes its name
// once, when it is made.

#include "actions/common/a_action.h"

#include "d2con_core/d2con_classes_actions_inrect.h"
#include "d2con_core/s_copy_context.h"
#include "d2con_core/s_copy_queries.h"
#include "services/copies/s_copy_steps.h"
#include "d2con_core/s_vector_on_curve.h"

#include "basic_core/o_user.h"
#include "basic_schema/basic_nodes_objects.h"

#include "dbm/cdl_schema.h"
#include "dbm/zor_basket.h"
#include "dbm/zor_group.h"
#include "dbm/zor_keyed_record.h"
#include "dbm/zor_par.h"
#include "d2con_schema/d2con_nodes_actions_inrect.h"
#include "d2con_schema/d2con_nodes_actions_vector.h"

namespace {

enum class Kind { copy, mirror };

// Both actions run through here and differ only in the context: a copy builds it from the vector,
// a mirror from the line. The context then drives the same sequence of type, attributes, content,
// remaining values and name, so a step added here applies to both kinds.
void copy_user(Zor_action* action, zor_node_rec* u_node, Kind kind, zor_boolean& ok)
{
    auto* source = dynamic_cast<Basic_user*>(action->select_obj_par(u_node));
    // A temporary action leaves before ok is touched, so it neither fails nor fills a result.
    if (action->get_flag(flag_temporary))
        return;
    // The order of the tests matters: the source is evaluated only when ok still holds and the
    // parameter really was a user object.
    ok = ok && source != nullptr && source->eval();
    if (!ok)
        return;
    auto* result = dynamic_cast<Basic_user*>(action->select_result());
    if (result == nullptr) {
        ok = false;
        return;
    }

    D2con_copy_context context;
    Zor_object* vector = nullptr;
    if (kind == Kind::copy) {
        vector = action->select_obj_par(&n_d2con_user_copyuser_v);
        const D2con_copy_rec* v = zor_record_of<D2con_vector>(vector);
        // The record is tested first, so the vector is evaluated only when it has one.
        if (v == nullptr || !vector->eval()) {
            ok = false;
            return;
        }
        d2con_copy_context_for_vector(context, action, vector, v);
    } else {
        Zor_object* line = action->select_obj_par(&n_d2con_user_mirroruser_mirror);
        const D2con_line_rec* l = d2con_line_par(action, &n_d2con_user_mirroruser_mirror, ok);
        if (l == nullptr || !ok)
            return;
        d2con_copy_context_for_line(context, action, line, l);
        // The matrix is not used further here; asking for it shows whether the line has a
        // direction to mirror at. Coinciding ends end the action with message 9 before the result
        // is changed.
        GDGMatrix m;
        if (!d2con_context_mirror_matrix(context, m)) {
            d2con_report(9, "Begin- and endpoint are the same", ok);
            return;
        }
    }
    Zor_group_rec collected;
    D2con_copy_collector collector{&collected, nullptr, true};
    context.collector = &collector;
    // This list is shared beyond this call, so it is emptied before the result goes in as its
    // first entry. Otherwise objects of an earlier copy would still be in it.
    d2con_copied_objects().clear();
    d2con_copied_objects().store_object(result, true);
    d2con_copy_context_next(context);
    // A vector constructed along a curve needs its creating action applied to the context as well;
    // a vector without a creator, or made by another action, skips this.
    if (kind == Kind::copy)
        if (Zor_action* along = vector->get_is_created_by();
            along != nullptr && along->get_node() == &n_d2con_vector_on_curve_2D)
            d2con_vector_on_curve_copy(along, &context);

    zor_node_rec* type = d2con_copy_context_set_type(context, source);
    // Without a special type, or with the plain user type, the result keeps the type it has. The
    // change comes before the attributes and content are filled in.
    if (type != nullptr && type != &n_basic_user && result->get_main_type() != type)
        result->change_type(type);
    if (source->get_flag(flag_user_attrib))
        d2con_copy_user_attribs(source, result);

    objval_access_rec access;
    Basic_user_rec* content = result->get_content(access);
    if (content == nullptr || source->content() == nullptr) {
        ok = false;
        return;
    }
    // The source's content is taken over whole first; the copy or mirror step below then works on
    // a result that is already filled.
    content->COPY(source->content(), 0);
    content->filled = true;
    if (kind == Kind::copy)
        d2con_copy_user_content(source, result, context);
    else
        d2con_mirror_user_content(source, result, context);
    d2con_copy_context_set_copy(context, result);
    d2con_copy_context_set_source(context, source);
    // Only the first execution passes on the deleted state, so a later run does not delete a
    // result again that has since been restored.
    if (source->deleted_on() && action->first_exec_on() && !result->deleted_on())
        result->set_deleted();
    // The remaining values of the type; the content was copied above.
    for (zor_node_rec* node = cdl_get_objvals_of_object(type); node != nullptr; node = node->right) {
        if (kind == Kind::copy)
            d2con_copy_objval_step(node, context);
        else
            d2con_mirror_objval_step(node, context);
    }
    // Every earlier failure has already returned, so ok is still true here and taking the
    // context's outcome hides nothing.
    ok = context.ok;
    // A result that already carries a name keeps it, and later executions do not follow a renamed
    // source.
    if (ok && action->first_exec_on() && !result->get_flag(flag_name) && source->get_flag(flag_name))
        result->set_name(source->get_name(), true);
    result->update_content(access, false);
}

void check_user(Zor_par* par, const Dbm_reason* reason, zor_boolean& ok)
{
    // For these two reasons the answer replaces whatever ok held; for any other reason ok stays as
    // it came.
    if (reason == &dbm_check_for_dialog || reason == &dbm_check_for_kex)
        ok = d2con_group_copy_check_user_par(par->get_object());
}

}  // namespace

void D2con_user_copyuser::EXECUTE(zor_boolean& ok)
{
    copy_user(this, &n_d2con_user_copyuser_u, Kind::copy, ok);
}

void D2con_user_mirroruser::EXECUTE(zor_boolean& ok)
{
    copy_user(this, &n_d2con_user_mirroruser_u, Kind::mirror, ok);
}

void D2con_user_copyuser_u::CHECK_PAR(Zor_action*, const Dbm_reason* reason, zor_boolean& ok)
{
    check_user(this, reason, ok);
}

void D2con_user_mirroruser_u::CHECK_PAR(Zor_action*, const Dbm_reason* reason, zor_boolean& ok)
{
    check_user(this, reason, ok);
}
