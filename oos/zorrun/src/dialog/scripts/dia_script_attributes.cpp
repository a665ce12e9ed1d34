/*
 * Lets scripts read the dialog's state as attributes of the type "program". A layer installed on
 * top of the existing attribute interface looks a name up in the dialog first and hands what it
 * can't answer to the interface it replaced. Writing is passed on entirely. One static object
 * serves as the layer, and its link to the replaced interface is set when it is installed and
 * cleared when it is removed.
 */
#include "dialog/dia_script_attributes.h"

#include "dialog/dia_create_hooks.h"
#include "dialog/dia_select.h"
#include "dialog/dia_show.h"
#include "dialog/dia_state.h"

#include "dbm/zor_group.h"
#include "kex/kex_symbol.h"
#include "kex/kex_system_types.h"
#include "pcl/pcl.h"
#include "pcl/pcl_hooks.h"
#include "pcl/run_attrib.h"

#include <cstring>

namespace {

// A null node counts as not answered and leaves result untouched, so the question goes on to the
// next layer.
void return_node(Kex_symbol_rec* result, zor_node_rec* node, bool* answered)
{
    *answered = node != nullptr;
    if (node != nullptr)
        kex_return_object(result, &kex_node_type, node);
}

void return_objects(Kex_symbol_rec* result, const Zor_group_rec* group)
{
    // Done before the null test, so a missing group is returned as an empty group and not as no
    // answer.
    kex_init_group_return(result);
    if (group == nullptr)
        return;
    Kex_symbol_rec cell;
    for (Zor_object* o = group->first(); o != nullptr; o = group->get_next_object(o)) {
        cell.set_object(&kex_zor_object_type, o);
        kex_store_group_symbol(result, &cell);
    }
}

// Answers one attribute of the program; false when it is none of the
// dialog's or when what it names does not exist ("nothing when none").
bool dialog_attribute(const char* name, Kex_symbol_rec* result)
{
    // Branches whose value may be missing lower this flag; the others always have something to
    // return.
    bool answered = true;
    auto is = [name](const char* n) { return std::strcmp(name, n) == 0; };
    if (is("mode")) {
        static const char* const modes[] = {"create", "edit", "delete", "not_active"};
        const int32_t mode = dia_get_mode();
        // A mode outside 0 to 3 reads as "not_active": mode 1 gives "edit", while -1 and 7 both
        // fall back to the last entry.
        kex_return_static_string(result, mode >= 0 && mode <= 3 ? modes[mode] : modes[3]);
    } else if (is("is_temp_mode")) {
        kex_return_boolean(result, dia_is_temporary_dialog());
    } else if (is("is_browse_mode")) {
        kex_return_boolean(result, dia_is_browse_dialog());
    } else if (is("menu_node")) {
        return_node(result, dia_get_menu_node(), &answered);
    } else if (is("object_group_node")) {
        return_node(result, dia_get_object_group_node(), &answered);
    } else if (is("action_group_node")) {
        return_node(result, dia_get_action_group_node(), &answered);
    } else if (is("object_node")) {
        return_node(result, dia_get_object_node(), &answered);
    } else if (is("action_node")) {
        return_node(result, dia_get_action_node(), &answered);
    } else if (is("is_par_prop_or_objval")) {
        static const char* const kinds[] = {"no_node", "par_node", "prop_node", "objval_node"};
        zor_node_rec* node = nullptr;
        const int32_t kind = dia_get_par_prop_or_objval_node(&node);
        // Here the fallback is the first entry, so an unknown kind reads as "no_node". The node is
        // fetched only because the call needs somewhere to put it.
        kex_return_static_string(result, kind >= 0 && kind <= 3 ? kinds[kind] : kinds[0]);
    } else if (is("par_prop_or_objval_node")) {
        zor_node_rec* node = nullptr;
        // The kind is ignored; whether there is an answer depends on the node alone.
        dia_get_par_prop_or_objval_node(&node);
        return_node(result, node, &answered);
    } else if (is("active_object")) {
        Zor_object* object = dia_get_zor_object();
        answered = object != nullptr;
        if (answered)
            kex_return_object(result, &kex_zor_object_type, object);
    } else if (is("active_action")) {
        Zor_action* action = dia_get_zor_action();
        answered = action != nullptr;
        if (answered)
            kex_return_object(result, &kex_zor_action_type, action);
    } else if (is("active_par_or_prop")) {
        Zor_par* par = dia_get_current_par();
        answered = par != nullptr;
        if (answered)
            pcl_return_parameter(result, par, false);
    } else if (is("active_objval")) {
        Zor_value* value = dia_get_current_value();
        answered = value != nullptr;
        if (answered)
            pcl_return_value(result, value, false);
    } else if (is("list_highlighted_objects")) {
        return_objects(result, &dia_highlighted_objects());
    } else if (is("current_selection")) {
        return_objects(result, dia_sel_get_current_selection());
    } else if (is("l5n")) {
        // Null entries are skipped, so the group can be shorter than the list, or empty, and still
        // counts as an answer.
        kex_init_group_return(result);
        Kex_symbol_rec cell;
        for (zor_node_rec* node : dia_recent_actions())
            if (node != nullptr) {
                cell.set_object(&kex_node_type, node);
                kex_store_group_symbol(result, &cell);
            }
    } else {
        answered = false;
    }
    return answered;
}

class Dialog_attributes final : public Pcl_attribute_interface {
public:
    // The interface to ask next, or null at the end of the chain. It is borrowed: this class never
    // frees it.
    Pcl_attribute_interface* before = nullptr;

    zor_boolean get(const char* type, Kex_symbol_rec* object, const char* name, const char* suffix,
                    Kex_symbol_rec* result) override
    {
        // The null tests have to precede strcmp. A dialog name that has no value at the moment is
        // passed on just like an unknown one.
        if (type != nullptr && name != nullptr && std::strcmp(type, "program") == 0 && dialog_attribute(name, result))
            return true;
        return pass_on([&](Pcl_attribute_interface* b) { return b->get(type, object, name, suffix, result); });
    }
    zor_boolean set(const char* type, Kex_symbol_rec* object, const char* name, const char* suffix,
                    Kex_symbol_rec* value) override
    {
        return pass_on([&](Pcl_attribute_interface* b) { return b->set(type, object, name, suffix, value); });
    }

private:
    // Layers that install themselves again on top of this one would make a
    // ring; a question that comes round a second time ends here.
    bool asking_ = false;
    template <class Ask>
    zor_boolean pass_on(Ask ask)
    {
        // If `before` leads back to this object, the second arrival returns false and the
        // recursion stops. The flag is shared by get and set, so a set that arrives while a get is
        // being passed on is refused too. The dialog's own names still work during that time,
        // because get tries them before it comes here.
        if (before == nullptr || asking_)
            return false;
        asking_ = true;
        const zor_boolean answered = ask(before);
        asking_ = false;
        return answered;
    }
};

// There is a single instance, so comparing addresses is enough to see whether the dialog's layer
// is on top.
Dialog_attributes dialog_attributes;

} // namespace

void dia_install_script_attributes(bool on)
{
    if (on) {
        // Installing twice in a row changes nothing; without this return the link to the replaced
        // interface could be lost.
        if (&pcl_attributes() == &dialog_attributes)
            return;
        Pcl_attribute_interface* previous = pcl_install_attributes(&dialog_attributes, "dialog");
        // Never links the object to itself. If another layer had been put on top meanwhile, that
        // layer becomes `before`, and since it may in turn ask this object, asking_ is what ends
        // the ring.
        dialog_attributes.before = previous != &dialog_attributes ? previous : nullptr;
        return;
    }
    // The replaced interface goes back only while this layer is still on top, so a layer installed
    // later is not thrown out. `before` is needed for this call and may be cleared only
    // afterwards.
    if (&pcl_attributes() == &dialog_attributes)
        pcl_install_attributes(dialog_attributes.before, dialog_attributes.before != nullptr ? "restored" : nullptr);
    dialog_attributes.before = nullptr;
}
