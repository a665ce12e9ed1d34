// The examination of a selection: every selected object's creating action
// and manipulators go into the main list; the parameters of each action are
// checked for objects outside the selection, and an action that reaches
// outside is classified as simple or complex. The outside objects of a
// complex action are examined as well and join the list marked deleted.

#include "d2con_core/s_dupl_scaffold.h"

#include "services/trims/s_cut_multi_purpose.h"
#include "d2con_schema/d2con_nodes_objects.h"
#include "d2con_schema/d2con_nodes_actions_inrect.h"

#include "dbm/cdl_schema.h"
#include "dbm/dbm_services.h"
#include "dbm/zor_action.h"
#include "dbm/zor_node.h"
#include "dbm/zor_object.h"
#include "dbm/zor_par.h"
#include "dbm/zor_value.h"
#include "runtime/mes_print.h"

#include <cstdarg>
#include <utility>

// Walks from a selected object through its creating action, properties and manipulators, entering
// each step in the main list and recursing into parameters that lead further. Parameter traversal
// reports back through the context: the disturbed flag and the outside list tell whether the
// action just traversed reaches beyond the selection. These five flags carry the circumstances of
// the recursion downwards instead, and each function that raises one puts it back before it
// returns. The main list and the selection marker must exist before the first call, since without
// a main list nothing is entered.
uint8_t dupl_under_apply_tsf = 0;
uint8_t dupl_under_vector = 0;
uint8_t dupl_complex = 0;
uint8_t dupl_par_deleted = 0;
uint8_t dupl_under_refobj = 0;

namespace {

void debug(const char* format, ...) __attribute__((format(printf, 1, 2)));
void debug(const char* format, ...)
{
    if (dupl_debug_level() == 0)
        return;
    std::va_list args;
    va_start(args, format);
    mes_vprintf(format, args);
    va_end(args);
}

// A missing type or name gives an empty string, so that the result can go straight to a %s.
const char* type_name(const Zor_object* o)
{
    const zor_node_rec* t = o != nullptr ? o->get_main_type() : nullptr;
    return t != nullptr && t->name != nullptr ? t->name : "";
}

const char* node_name(const Zor_action* a)
{
    const zor_node_rec* n = a != nullptr ? a->get_node() : nullptr;
    return n != nullptr && n->name != nullptr ? n->name : "";
}

// The trace prints with %x, which takes an unsigned; on a 64-bit platform the upper half of the
// address is lost, so the number serves for reading a trace and not for identifying an object.
unsigned address_of(const void* p) { return static_cast<unsigned>(reinterpret_cast<uintptr_t>(p)); }

// The part of the context that an examination below may change and that
// the caller gets back: the outside list is taken out while it runs.
class saved_context {
public:
    explicit saved_context(dupl_context* ctx)
        : ctx_(ctx), disturbed_(ctx->disturbed), current_(ctx->current_action), outside_(std::move(ctx->outside))
    {
    }
    // Whatever the nested examination put into the context is dropped here, its outside list
    // included, so that its findings are not charged to the action whose parameters are still
    // being traversed.
    ~saved_context()
    {
        ctx_->disturbed = disturbed_;
        ctx_->current_action = current_;
        ctx_->outside = std::move(outside_);
    }
    saved_context(const saved_context&) = delete;
    saved_context& operator=(const saved_context&) = delete;

private:
    dupl_context* ctx_;
    uint8_t disturbed_;
    Zor_action* current_;
    std::unique_ptr<dupl_list_old_new> outside_;
};

// The initialisers take the flags as they are at construction and the destructor writes them back,
// on early returns too. A flag raised while this is in scope therefore reaches only the calls
// below.
struct saved_flags {
    uint8_t apply_tsf = dupl_under_apply_tsf;
    uint8_t vector = dupl_under_vector;
    uint8_t complex = dupl_complex;
    uint8_t par_deleted = dupl_par_deleted;
    uint8_t refobj = dupl_under_refobj;
    ~saved_flags()
    {
        dupl_under_apply_tsf = apply_tsf;
        dupl_under_vector = vector;
        dupl_complex = complex;
        dupl_par_deleted = par_deleted;
        dupl_under_refobj = refobj;
    }
};

// The manipulators are looked at even when the object is already listed and its creation is passed
// over.
void examine_from_outside(Zor_object* o, dupl_context* ctx)
{
    saved_context keep(ctx);
    dupl_examine_creation(o, ctx);
    dupl_examine_manipulators(o, ctx);
}

// Every distinct object of the list, each examined with the context kept.
void examine_outside_objects(dupl_list_old_new* outside, dupl_context* ctx)
{
    if (outside == nullptr || outside->empty())
        return;
    for (Zor_object* r = outside->first_obj_sel(); r != nullptr; r = outside->next_other_obj_sel(r))
        examine_from_outside(r, ctx);
}

// The callback adds to ctx->disturbed and ctx->outside, so the caller clears both before it
// traverses an action that is to be classified.
void traverse_action_pars(Zor_action* a, dupl_context* ctx)
{
    a->traverse_pars(&dupl_look_for_disturbed_pars, ctx, true, true);
}

bool transforms_all_effects(Zor_action* a)
{
    return a != nullptr && a->handle_node_event(&n_d2con_apply_tsf, nullptr);
}

void examine_object_pars_of(Zor_par* par, void* data)
{
    auto* ctx = static_cast<dupl_context*>(data);
    if (par == nullptr || !par->is_objectpar() || par->is_anypar())
        return;
    // The object is examined first because that is what enters it in the main list; only then is
    // there an entry to mark as deleted.
    if (Zor_object* p = par->get_object()) {
        examine_from_outside(p, ctx);
        if (dupl_list_old_new* main = dupl_main_list())
            main->set_deleted(p, 1);
    }
}

// Called for each relation of a referenced object. Only a relation whose creating action answers
// the apply_tsf event matters: the objects that action works on are then pulled into the list as
// well.
void dupl_trav_is_par_of(Zor_object* relation, void* data)
{
    Zor_action* a = relation != nullptr ? relation->get_is_created_by() : nullptr;
    if (!transforms_all_effects(a))
        return;
    debug(" --> dupl_trav_is_par_of: tsf. all effects; act = %s \n", node_name(a));
    a->traverse_pars(&examine_object_pars_of, data, true, true);
}

void dupl_examine_value_ref(Zor_object** reference, void* data)
{
    auto* ctx = static_cast<dupl_context*>(data);
    Zor_object* o = reference != nullptr ? *reference : nullptr;
    if (o == nullptr)
        return;
    const uint8_t refobj = dupl_under_refobj;
    // While this is set, dupl_get_type_of_action calls an action complex if it transforms all its
    // effects, even when the object itself is simple. The former value is put back because
    // references can nest.
    dupl_under_refobj = 1;
    o->traverse_relations(&dupl_trav_is_par_of, ctx);
    examine_from_outside(o, ctx);
    dupl_under_refobj = refobj;
}

}  // namespace

bool dupl_is_not_selectable(const Zor_object* object)
{
    return object == nullptr || !dbm_node_has_attribute(object->get_main_type(), att_object_selectable);
}

void dupl_NO_SIMPLE_ACT() { debug(" --- in dupl_NO_SIMPLE_ACT "); }

dupl_simple_action dupl_get_simple_action(zor_node_rec*) { return &dupl_NO_SIMPLE_ACT; }

// An object that does not handle the duplicate request counts as not simple, and so does null; the
// caller then takes the complex path.
bool dupl_is_simple_object(Zor_object* object)
{
    if (object == nullptr)
        return false;
    dupl_simple_query query;
    if (!cut_multi_purpose(object, &n_d2con_multi_duplicate, &query))
        return false;
    return query.answer != 0;
}

bool dupl_get_type_of_action(bool simple, bool complex_in_selset, Zor_object* object)
{
    if (dupl_under_refobj != 0 && object != nullptr && transforms_all_effects(object->get_is_created_by())) {
        debug(" --> dupl_get_type_of_action: under refobj and all effects should be transformed ! ");
        debug("        (objtype: %s  - acttype: %s \n", type_name(object), node_name(object->get_is_created_by()));
        debug("           returning FALSE to make action complex (identification of effects) ! \n");
        return false;
    }
    return simple && !complex_in_selset;
}

void dupl_examine_object(Zor_object* object, dupl_context* ctx)
{
    dupl_examine_creation(object, ctx);
    if (object != nullptr && object->is_manipulated())
        dupl_examine_manipulators(object, ctx);
}

void dupl_examine_creation(Zor_object* o, dupl_context* ctx)
{
    dupl_list_old_new* main = dupl_main_list();
    // An outside list left by an earlier action would be taken for this one's, so it goes before
    // anything else, even when the object turns out to be listed already.
    ctx->outside.reset();
    if (o == nullptr || main == nullptr || main->is_obj_sel_in_list(o))
        return;
    saved_flags flags;
    Zor_action* a = o->get_is_created_by();

    const bool effect = a != nullptr && o->is_effect();
    // Kind 2 is an effect of its action, 1 any other creation, and 3 is used for manipulators;
    // position 0 stands for the creation. The entry is made before the parameters are followed, so
    // that a chain leading back to this object ends at the list check above.
    main->cre_elt(o, effect ? 2 : 1, 0, a);
    // Under a complex action or a deleted parameter the object is listed only because something
    // else needs it, hence the mark.
    if (dupl_complex != 0 || dupl_par_deleted != 0)
        main->set_deleted(o, 1);
    {
        saved_context keep(ctx);
        dupl_examine_props(o, ctx);
    }

    if (a == nullptr) {
        debug("\n <dupl_examine_creation>: object %x is absolute ! \n", address_of(o));
        main->store_simple_act_exists(o, 0, dupl_is_simple_object(o) ? 1 : 0);
        ctx->outside.reset();
        return;
    }
    // Once a vector is met below apply_tsf, the flag stays up for the rest of this call, so that
    // the objects it is built from lose their current mark too.
    if (dupl_under_apply_tsf != 0) {
        if (o->is_of_type(&n_d2con_vector)) {
            debug(" d2con_vector in apply_tsf - setting current to false !!!\n");
            main->set_current(o, 0);
            dupl_under_vector = 1;
        } else if (dupl_under_vector != 0) {
            debug(" UNDER d2con_vector in apply_tsf - setting current to false !!!\n");
            main->set_current(o, 0);
        }
    }

    ctx->disturbed = 0;
    debug("\n traversing parameters for object %x \n", address_of(o));
    debug(" -------------------------------------------\n");
    Zor_action* previous = ctx->current_action;
    ctx->current_action = a;
    traverse_action_pars(a, ctx);
    ctx->current_action = previous;

    main->set_disturbed(a, ctx->disturbed);
    if (ctx->disturbed == 0) {
        debug(" the creation action is NOT DISTURBED ! \n");
        ctx->outside.reset();
        return;
    }
    debug(" the creation action is disturbed ! \n");
    const bool simple = dupl_is_simple_object(o);
    // One complex object in the selection is enough to make the whole action complex, as its
    // effects and its result share the same parameters. The result is asked for separately when
    // the object is itself an effect.
    bool complex_in_selset = false;
    for (Zor_object* e : a->get_effects()) {
        if (e != nullptr && dupl_is_in_selset(e) && !dupl_is_simple_object(e)) {
            debug(" in dupl_examine_creation: action has a complex effect in selset !\n");
            complex_in_selset = true;
        }
    }
    if (effect) {
        Zor_object* r = a->select_result();
        if (r != nullptr && dupl_is_in_selset(r) && !dupl_is_simple_object(r)) {
            debug(" in dupl_examine_creation: action has a complex result in selset !\n");
            complex_in_selset = true;
        }
    }
    // Suppose a selected object S is built on a selectable object P outside the selection: the
    // traversal leaves disturbed at 1 and P in the outside list. If S is simple, its entry is
    // stored with 1 and the action stays disturbed. If not, the entry gets 0, the action's
    // disturbed flag is cleared, and P is examined with dupl_complex at 1, so that P joins the
    // list marked deleted.
    if (dupl_get_type_of_action(simple, complex_in_selset, o)) {
        debug(" creact is simple corresponding duplicate ! \n");
        main->store_simple_act_exists(o, 0, 1);
    } else {
        debug(" creact is complex corresponding duplicate ! \n");
        dupl_complex = 1;
        main->store_simple_act_exists(o, 0, 0);
        main->set_disturbed(a, 0);
        const uint8_t refobj = dupl_under_refobj;
        // The outside objects are to be classified on their own account, not as objects reached
        // through a value's reference.
        dupl_under_refobj = 0;
        std::unique_ptr<dupl_list_old_new> outside = std::move(ctx->outside);
        examine_outside_objects(outside.get(), ctx);
        dupl_under_refobj = refobj;
    }
    ctx->outside.reset();
}

void dupl_examine_props(Zor_object* o, dupl_context* ctx)
{
    zor_node_rec* type = o->get_main_type();
    for (zor_node_rec* p = cdl_get_properties_of_object(type); p != nullptr; p = p->right) {
        if (p->typ != appl_ref_object_of_par)
            continue;
        debug(" dupl_examine_props: object property (%s / %s) of object %s (%x) \n", p->name != nullptr ? p->name : "",
              p->down != nullptr && p->down->name != nullptr ? p->down->name : "", type_name(o), address_of(o));
        Zor_object* content = nullptr;
        // Only the creation of the property's object is followed here, and it is listed without
        // asking whether it is selected.
        if (o->GET_PROPERTY(p, content) && content != nullptr)
            dupl_examine_creation(content, ctx);
    }
}

void dupl_examine_manipulators(Zor_object* o, dupl_context* ctx)
{
    dupl_list_old_new* main = dupl_main_list();
    if (o == nullptr || main == nullptr)
        return;
    // The manipulator list may not change while we walk it, but copy the
    // actions first: an examination below evaluates objects.
    std::vector<Zor_action*> manipulators;
    for (Zor_object_par* par : o->get_is_manip_by())
        manipulators.push_back(par != nullptr ? par->get_owner() : nullptr);
    int16_t position = 0;
    for (Zor_action* m : manipulators) {
        // Counted before the null check, so that a position matches the place in the object's
        // manipulator list: for A, null, B the entries get 1 and 3.
        ++position;
        if (m == nullptr || main->is_obj_and_act_in_list(o, m))
            continue;
        // One action may manipulate several objects. Each gets its own entry, but the parameters
        // are traversed only for the first; the question must come before cre_elt, which puts the
        // action in the list.
        const bool known = main->is_act_in_list(m);
        main->cre_elt(o, 3, position, m);
        if (!known)
            dupl_examine_action(o, position, m, ctx);
    }
}

void dupl_examine_action(Zor_object* o, int16_t index, Zor_action* m, dupl_context* ctx)
{
    dupl_list_old_new* main = dupl_main_list();
    ctx->outside.reset();
    // Both flags are put back by hand at the end, so that one manipulator's apply_tsf or
    // complexity does not colour the next one in the list.
    const uint8_t apply_tsf = dupl_under_apply_tsf;
    const uint8_t complex = dupl_complex;
    if (m->get_node() == &n_d2con_apply_tsf) {
        dupl_under_apply_tsf = 1;
        debug(" dupl_examine_action: --- in apply_tsf --- \n");
    }
    ctx->disturbed = 0;
    debug("\n traversing parameters for manipulator %x \n", address_of(m));
    debug(" -------------------------------------------\n");
    traverse_action_pars(m, ctx);
    main->set_disturbed(m, ctx->disturbed);
    if (ctx->disturbed == 0) {
        debug(" the manipulator action is NOT DISTURBED ! \n");
    } else {
        // No node has a simple action that could stand for a manipulator.
        debug(" the manipulator action is disturbed ! \n");
        debug(" manipulator is complex corresponding duplicate ! \n");
        dupl_complex = 1;
        main->store_simple_act_exists(o, index, 0);
        // The flag is cleared because the objects the manipulator depends on outside the selection
        // are now brought into the list themselves.
        main->set_disturbed(m, 0);
        std::unique_ptr<dupl_list_old_new> outside = std::move(ctx->outside);
        examine_outside_objects(outside.get(), ctx);
    }
    ctx->outside.reset();
    dupl_under_apply_tsf = apply_tsf;
    dupl_complex = complex;
}

// The order of the object tests decides the outcome. Below apply_tsf an object that does not
// evaluate is ignored before the selection is consulted, and a deleted or unselectable object is
// examined in place without disturbing the action. Only what passes all of these counts as
// outside.
void dupl_look_for_disturbed_pars(Zor_par* par, void* data)
{
    auto* ctx = static_cast<dupl_context*>(data);
    if (par == nullptr)
        return;
    const uint8_t par_deleted = dupl_par_deleted;
    debug(" par %x is ", address_of(par));
    if (par->is_objectpar()) {
        Zor_object* p = par->get_object();
        debug(par->is_anypar() ? "anypar (%x)" : "objectpar (%x)", address_of(p));
        if (p == nullptr) {
            // A parameter without an object is skipped.
        } else if (dupl_under_apply_tsf != 0 && (debug(" = under apply_tsf = "), !p->eval())) {
            debug(" = NOT EVALUATED ! = IGNORE THIS OBJECT ");
        } else if (dupl_is_in_selset(p)) {
            debug(" - par is in selset !");
        } else if (p->deleted_on() && ctx->deleted_pars_too != 0) {
            debug(" - par is deleted (deleted_pars_too = %d)", ctx->deleted_pars_too);
            dupl_par_deleted = 1;
            examine_from_outside(p, ctx);
        } else if (dupl_is_not_selectable(p)) {
            // Set from this object's own state, so that an unselectable object that still exists
            // is not marked deleted merely because a parameter further up was.
            dupl_par_deleted = p->deleted_on() ? 1 : 0;
            examine_from_outside(p, ctx);
        } else {
            debug(" - par is NOT in selset !");
            ctx->disturbed = 1;
            // Made on the first outside object only; an undisturbed action leaves it null. The
            // entries carry no action, since the later walk reads just the objects.
            if (ctx->outside == nullptr)
                ctx->outside = std::make_unique<dupl_list_old_new>(20);
            ctx->outside->cre_elt(p, 0, 0, nullptr);
        }
    } else if (par->is_valuepar()) {
        debug("valuepar");
        Zor_value* v = par->get_value();
        if (v != nullptr && dbm_node_has_attribute(v->get_node(), att_value_ref_object)) {
            debug(" --> dupl_look_for_disturbed_pars: case valuepar - value has object-refs ! ");
            Zor_action* current = ctx->current_action;
            // ctx->disturbed covers only the parameters traversed so far, so an outside object
            // that comes after this value does not count here. A null result makes the action not
            // redefinable.
            const bool redefinable = ctx->disturbed != 0 && current != nullptr && !current->has_effects() &&
                                     dupl_is_simple_object(current->select_result());
            if (redefinable) {
                debug(" --> dupl_look_for_disturbed_pars: case valuepar - disturbed, no effects, can be redefined ! ");
            } else {
                // References inside the value bring their objects into the main list, but the
                // disturbed flag and outside list of the action itself stay as they were.
                saved_context keep(ctx);
                v->FIND_OBJECT(&dupl_examine_value_ref, ctx);
            }
        }
    } else if (par->is_enumpar()) {
        debug("enumpar");
    } else if (par->is_starpar()) {
        debug("starpar");
    } else if (par->is_sequencepar()) {
        debug("sequencepar");
    } else {
        debug("invalid");
    }
    debug("\n");
    // Restored for the next parameter, which would otherwise have its objects marked deleted on
    // account of this one.
    dupl_par_deleted = par_deleted;
}
