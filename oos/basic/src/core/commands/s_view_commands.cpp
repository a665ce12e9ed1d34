// The undo stacks of views, the applications' say over view commands and
// the view objects behind viewports.

#include "basic_core/s_view_commands.h"

#include "basic_core/o_view.h"
#include "basic_core/s_display.h"
#include "basic_core/v_view_rec.h"
#include "basic_records/v_selection_rec.h"
#include "basic_schema/basic_nodes_objects.h"

#include "dbm/zor_action.h"
#include "dbm/zor_application.h"
#include "dbm/zor_basket.h"
#include "dbm/zor_object.h"
#include "dbm/zor_par.h"

#include <array>
#include <memory>

namespace {
constexpr int stack_count = 10;
constexpr int stack_depth = 5;

// Entry 0 is the oldest, the last the newest.
using Stack = std::array<std::unique_ptr<Basic_view_rec>, stack_depth>;

std::array<Stack, stack_count>& stacks()
{
    // The table is allocated once and never deleted, so the kept records are not destroyed along
    // with other static objects at program end.
    static auto* table = new std::array<Stack, stack_count>;
    return *table;
}

Stack* stack_of(Zor_viewport_window* viewport)
{
    // Viewport numbers 0 to 9 have a stack; for any other number the result is null, which push
    // and pop take as nothing to do.
    const int n = basic_display().viewport_number(viewport);
    return n >= 0 && n < stack_count ? &stacks()[std::size_t(n)] : nullptr;
}

void copy3(double* to, const double* from)
{
    for (int i = 0; i < 3; ++i)
        to[i] = from[i];
}
}  // namespace

Basic_view* basic_as_view(Zor_object* object)
{
    return zor_object_cast<Basic_view>(object, &n_basic_view);
}

Basic_view* basic_shown_view(Zor_viewport_window* viewport)
{
    return viewport != nullptr ? basic_as_view(basic_display().shown_view(viewport)) : nullptr;
}

zor_boolean basic_view_is_shown(Zor_object* view)
{
    const Basic_view* v = basic_as_view(view);
    return v != nullptr && v->record() != nullptr && v->record()->window != nullptr;
}

void basic_view_undo_push(Zor_viewport_window* viewport)
{
    Stack* stack = stack_of(viewport);
    Basic_view* view = basic_shown_view(viewport);
    // A viewport without view has nothing to go back to.
    if (stack == nullptr || view == nullptr)
        return;
    // Moves each entry one place towards the old end, which frees the oldest. A full stack A B C D
    // E becomes B C D E F once F is stored in the last place.
    for (int i = 0; i + 1 < stack_depth; ++i)
        (*stack)[std::size_t(i)] = std::move((*stack)[std::size_t(i + 1)]);
    auto kept = std::make_unique<Basic_view_rec>();
    kept->COPY(view->record(), 0);
    (*stack)[stack_depth - 1] = std::move(kept);
}

zor_boolean basic_view_undo_pop(Zor_viewport_window* viewport)
{
    Stack* stack = stack_of(viewport);
    Basic_view* view = basic_shown_view(viewport);
    // Entries are packed against the newest end, so an empty last place means that the whole stack
    // is empty.
    if (stack == nullptr || view == nullptr || (*stack)[stack_depth - 1] == nullptr)
        return false;
    std::unique_ptr<Basic_view_rec> kept = std::move((*stack)[stack_depth - 1]);
    // Closes the gap from the newest end downwards, so that no entry is overwritten before it has
    // moved on. With A B C left in places 1 to 3, they end in 2 to 4 and the next pop takes C.
    for (int i = stack_depth - 1; i > 0; --i)
        (*stack)[std::size_t(i)] = std::move((*stack)[std::size_t(i - 1)]);
    objval_access_rec access;
    Basic_view_rec* record = view->get_info(access);
    // COPY overwrites the record's view pointer too, so the view's own one is saved before and put
    // back after.
    Zor_object* own_view = record->view;
    record->COPY(kept.get(), 0);
    record->view = own_view;
    // Layers that left the model since the view was kept are not listed
    // again.
    basic_layer_ring_refresh(&record->layer_spec, record->model);
    view->update_info(access, false);
    // A view kept with another type is shown by a window of that type now.
    if (record->window != nullptr)
        basic_view_ui().set_view(record->window, basic_view_box_of(*record));
    return true;
}

void basic_view_undo_forget_viewport(int number)
{
    // The places are emptied but the stack itself stays, ready for the next push under this
    // number.
    if (number >= 0 && number < stack_count)
        for (auto& entry : stacks()[std::size_t(number)])
            entry.reset();
}

void basic_view_undo_forget_model(const Zor_object* model)
{
    if (model == nullptr)
        return;
    for (Stack& stack : stacks()) {
        // The views of other models keep their order.
        Stack kept;
        int at = stack_depth;
        // Walks from newest to oldest and packs the survivors against the newest end, where push
        // and pop expect them. Forgetting model A in a stack A1 B1 A2 B2 A3 leaves three empty
        // places, then B1 B2.
        for (int i = stack_depth - 1; i >= 0; --i)
            if (stack[std::size_t(i)] != nullptr && stack[std::size_t(i)]->model != model)
                kept[std::size_t(--at)] = std::move(stack[std::size_t(i)]);
        stack = std::move(kept);
    }
}

int basic_view_undo_depth(int number)
{
    int n = 0;
    if (number >= 0 && number < stack_count)
        for (const auto& entry : stacks()[std::size_t(number)])
            n += entry != nullptr ? 1 : 0;
    return n;
}

zor_boolean basic_action_handled_by_application(Zor_action* action)
{
    if (action == nullptr)
        return false;
    Zor_applic_array& apps = glob_applic_array();
    // The application at the end of the array is asked first, and the first one to return true
    // ends the walk, so those before it never see the action.
    for (int i = apps.count() - 1; i >= 0; --i)
        if (Zor_application* app = apps[i]; app != nullptr && app->handle_node_event(action->get_node(), action))
            return true;
    return false;
}

void basic_copy_view_record_unshown(Basic_view_rec* target, const Basic_view_rec* source)
{
    // The target keeps its own view pointer and gets no window. Without the latter,
    // basic_view_is_shown would take the copy for a shown view, since it looks only at the
    // record's window.
    Zor_object* own_view = target->view;
    target->COPY(source, 0);
    target->window = nullptr;
    target->view = own_view;
}

Zor_object* basic_copy_of_shown_view(Zor_object* view)
{
    Basic_view* chosen = basic_as_view(view);
    Basic_view* copy = chosen != nullptr ? basic_as_view(dbm_create_object(chosen->get_basket(), &n_basic_view))
                                         : nullptr;
    if (copy == nullptr)
        return nullptr;
    // The copy lies in the same basket as the chosen view; its record is filled before the object
    // is closed.
    basic_copy_view_record_unshown(copy->record(), chosen->record());
    copy->close(true, true);
    return copy;
}

void basic_replace_shown_view_par(Zor_action* action, zor_node_rec& par_node)
{
    Zor_par* par = action != nullptr ? action->find_par(&par_node) : nullptr;
    Zor_object* chosen = action != nullptr ? action->select_obj_par(&par_node) : nullptr;
    // A view that is not shown stays in the parameter as it is. A shown one is replaced by its
    // copy, and if no copy can be made the parameter keeps the shown view.
    if (par == nullptr || !basic_view_is_shown(chosen))
        return;
    if (Zor_object* copy = basic_copy_of_shown_view(chosen))
        par->set_object(copy);
}

Zor_viewport_window* basic_press_viewport(const Basic_selection_rec* selection)
{
    return selection != nullptr ? static_cast<Zor_viewport_window*>(selection->press.viewport) : nullptr;
}

Zor_viewport_window* basic_release_viewport(const Basic_selection_rec* selection)
{
    return selection != nullptr ? static_cast<Zor_viewport_window*>(selection->release.viewport) : nullptr;
}

void basic_store_view_box(Zor_object* object, const Basic_view_box& box)
{
    Basic_view* view = basic_as_view(object);
    // The view is evaluated before its validity is asked, and an invalid one is left alone.
    if (view == nullptr || !view->eval() || !view->valid_on())
        return;
    objval_access_rec access;
    Basic_view_rec* record = view->get_info(access);
    // Only these four vectors of three numbers change; the rest of the record stays. The change is
    // made between get_info and update_info with the same access record.
    copy3(record->dir, box.dir);
    copy3(record->left_bottom, box.left_bottom);
    copy3(record->left_top, box.left_top);
    copy3(record->right_bottom, box.right_bottom);
    view->update_info(access, false);
}

Basic_view_box basic_view_box_of(const Basic_view_rec& record)
{
    Basic_view_box box;
    copy3(box.dir, record.dir);
    copy3(box.left_bottom, record.left_bottom);
    copy3(box.left_top, record.left_top);
    copy3(box.right_bottom, record.right_bottom);
    return box;
}
