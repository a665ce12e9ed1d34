// Filling parameters from script arguments: one filler per parameter kind,
// the parameter list walk and the properties of objects.
//
// Every filler answers an outcome: success, cancelled (the user cancelled or
// a check refused; nothing more is reported) or the node of the parameter
// that failed, from which the caller composes message 205.

#include "pcl_internal.h"

#include "dbm/cdl_schema.h"
#include "dbm/dbm_journal_off.h"
#include "dbm/dbm_journal_value_objects.h"
#include "dbm/dbm_optional.h"
#include "dbm/zor_action.h"
#include "dbm/zor_basket.h"
#include "dbm/zor_node.h"
#include "dbm/zor_object.h"
#include "dbm/zor_value.h"
#include "runtime/mes.h"

#include <cstring>
#include <string>

// Carries script argument cells into the parameters of an action or the properties of an object.
// pcl_fill_list walks nodes, parameters and cells side by side; pcl_fill_dispatch picks the filler
// by the node's type, and sequences, repetitions and alternatives call it again for their parts. A
// filler may exchange the parameter in its slot, so callers must go on from slot.par and not from
// the pointer they passed in. Success is the null outcome, which is why the loops run while the
// outcome is null. Journal, optionals and active basket are shared state that the code consults or
// switches for a while.
zor_node_rec pcl_cancel_marker;

// One flag for the whole program, handed out by reference. While it is on, pcl_fill_list passes
// over parameters with the skip attribute without trying a cell on them, and value reading is told
// to keep quiet. Whoever sets it must reset it, or later calls are affected.
bool& pcl_skip_mode()
{
    static bool skip = false;
    return skip;
}

Zor_basket_rec* pcl_active_model()
{
    // Without an active basket there is no model, and the optional lookup is given null.
    Zor_basket_rec* active = dbm_get_active_basket();
    return active != nullptr ? active->get_model() : nullptr;
}

// ---- top lists and exchanging parameters --------------------------------------------------

// The holder's hold of the list changes no list: what the fill changes in
// it does, and sync tells the owner of a new head.
Pcl_top_list::Pcl_top_list(Zor_action* action) : action_(action)
{
    const Dbm_loose_pars_scope loose;
    holder.set_list(action->get_pars());
}

// An object keeps its parameter list under its master action, so that is what is held here and
// what sync writes back.
Pcl_top_list::Pcl_top_list(Zor_object* object) : object_(object)
{
    const Dbm_loose_pars_scope loose;
    holder.set_list(object->get_master_action());
}

// The order matters: sync needs the holder's first parameter, which is gone after take_list.
// Taking the list out keeps the holder's end from touching parameters that belong to the action or
// object.
Pcl_top_list::~Pcl_top_list()
{
    sync();
    const Dbm_loose_pars_scope loose;
    holder.take_list();
    owned_holder_.reset();
}

// Writes the current head back to the owner. Without it, exchanging the first parameter would
// leave the owner pointing at a deleted one.
void Pcl_top_list::sync()
{
    if (action_ != nullptr)
        action_->set_pars(holder.first());
    else if (object_ != nullptr)
        object_->set_master_action(holder.first());
}

// Puts fresh in the place of the slot's parameter and deletes the old one. On false nothing has
// changed and fresh still belongs to the caller, who must free it; on true the container owns it.
// A slot without a container cannot be exchanged.
bool pcl_replace_par(Pcl_slot& slot, Zor_par* fresh)
{
    Zor_par* old = slot.par;
    if (slot.container == nullptr || old == nullptr || fresh == nullptr)
        return false;
    if (!Zor_sequence::replace_in(slot.container, old, fresh, false, false))
        return false;
    // Released before it is deleted, so that its relations are given up while the parameter still
    // exists.
    old->release();
    delete old;
    // The caller goes on from the slot, so it must name the new parameter and no longer the
    // deleted one.
    slot.par = fresh;
    // The old parameter may have been the head of the top list; sync passes the new head on.
    if (slot.top != nullptr)
        slot.top->sync();
    return true;
}

// ---- copies of chains ---------------------------------------------------------------------

Zor_par* pcl_copy_par_chain(Zor_par* first, Zor_action* action)
{
    // The copy lies in no action's list until one takes it (set_pars).
    const Dbm_loose_pars_scope loose;
    // Holds the growing chain, and copy_par needs it as the list the copy lies in. take_list at
    // the end hands the chain to the caller.
    Zor_sequence holder;
    Zor_par* last = nullptr;
    for (Zor_par* s = first; s != nullptr; s = s->get_next()) {
        zor_node_rec* node = s->get_node();
        // An alternative still undecided has no kind to prepare. A node for which no parameter can
        // be prepared takes the same way below.
        Zor_par* copy = s->kind() == typ_alt ? nullptr : dbm_prepare_par(node, false, action);
        if (copy == nullptr) {
            // An alternative not yet chosen is copied as such.
            auto* alt = new Zor_alt;
            alt->set_node(node);
            copy = alt;
        }
        // The first copy becomes the list's head; later ones are linked behind the last.
        if (last == nullptr)
            holder.set_list(copy);
        else
            last->set_next(copy);
        last = copy;
        if (s->kind() != typ_alt) {
            // copy_par gets the address of this pointer and may put another parameter in its
            // place, so the chain continues from the cell and not from copy.
            Zor_par* cell = copy;
            s->copy_par(&cell, nullptr, nullptr, &holder, nullptr, nullptr, false);
            last = cell;
        }
    }
    return holder.take_list();
}

// Works in two passes: every parameter is released while the chain is still whole, and only then
// is the chain deleted.
void pcl_delete_par_chain(Zor_par* first)
{
    for (Zor_par* p = first; p != nullptr; p = p->get_next())
        p->release();
    Zor_par::delete_chain(first);
}

// ---- pre-, post-action and check ------------------------------------------------------------

Pcl_pre_action_texts*& Pcl_pre_action_texts::current()
{
    // Points at the innermost collector. The constructor saves the one before it and the
    // destructor puts it back, so collectors must end in the reverse order of their start.
    static Pcl_pre_action_texts* texts = nullptr;
    return texts;
}

Pcl_pre_action_texts::Pcl_pre_action_texts() : outer_(current()) { current() = this; }

Pcl_pre_action_texts::~Pcl_pre_action_texts() { current() = outer_; }

// Starts the second pass over the same arguments: each node's count returns to 0, so its texts are
// compared from the first one on.
void Pcl_pre_action_texts::again()
{
    again_ = true;
    for (auto& [node, said] : said_)
        said.turn = 0;
}

// Keeps a repeated pass from saying the same twice. The first pass records and writes each text;
// later the n-th text of a node is compared with its n-th recorded one. After "a", "b" a second
// pass with "a", "c" writes only "c". A collector must be current, since it is used without a
// test.
void Pcl_pre_action_texts::print(const zor_node_rec* node, const std::string& text)
{
    Pcl_pre_action_texts& texts = *current();
    Said& said = texts.said_[node];
    if (!texts.again_) {
        said.texts.push_back(text);
    } else {
        // The turn advances for a differing text too, so the following ones are still compared
        // with their own counterparts.
        const std::size_t turn = said.turn++;
        if (turn < said.texts.size() && said.texts[turn] == text)
            return;
    }
    mes_write(text.data(), text.size());
}

// Runs the pre-action of one parameter, with the action or the object as its owner. It goes
// through the text collector under the node, so that a second try of the same arguments need not
// repeat what the hook says.
void pcl_par_pre_action(Zor_par* par, zor_node_rec* node, zor_boolean for_action, Zor_action* action,
                        Zor_object* object)
{
    if (par == nullptr)
        return;
    Pcl_pre_action_texts::run(node, [&] {
        if (for_action)
            par->PRE_ACTION(action, &dbm_pre_or_post_for_kex);
        else
            par->PRE_ACTION(object, &dbm_pre_or_post_for_kex);
    });
}

void pcl_par_post_action(Zor_par* par, zor_node_rec*, zor_boolean for_action, Zor_action* action,
                         Zor_object* object)
{
    if (par == nullptr)
        return;
    if (for_action)
        par->POST_ACTION(action, &dbm_pre_or_post_for_kex);
    else
        par->POST_ACTION(object, &dbm_pre_or_post_for_kex);
}

// Asks whether stored content is acceptable. The parameter must already hold the content, since
// the check reads it from there; undoing a refused one is up to the caller.
void pcl_par_check(Zor_par* par, zor_boolean for_action, Zor_action* action, Zor_object* object,
                   zor_boolean* accepted)
{
    *accepted = true;
    // Parameters of an action check themselves, while a property is checked by the object it
    // belongs to.
    if (for_action) {
        par->CHECK_PAR(action, &dbm_check_for_kex, *accepted);
        return;
    }
    // A property without an object has nobody to refuse it and stays accepted.
    if (object == nullptr)
        return;
    zor_node_rec* node = par->get_node();
    switch (par->kind()) {
    case typ_value:
        object->CHECK_PROPERTY(node, par->get_value(), &dbm_check_for_kex, *accepted);
        break;
    case typ_enum:
        object->CHECK_PROPERTY(node, par->get_enum(), &dbm_check_for_kex, *accepted);
        break;
    case typ_object:
    case typ_any:
        object->CHECK_PROPERTY(node, par->get_object(), &dbm_check_for_kex, *accepted);
        break;
    // Sequences, repetitions and undecided alternatives get no property check of their own.
    default:
        break;
    }
}

namespace {

// One filling step, bundled for the fillers. The slot is a reference, so an exchange made through
// it is seen by the caller. The cell is never null, because the dispatcher puts an empty one in
// its place.
struct Fill {
    Pcl_slot& slot;
    zor_node_rec* node;
    Zor_action* action;
    Zor_object* object;
    Kex_symbol_rec* arg;
    bool for_action;
    // Edit changes a list that already has content: an empty cell then leaves the content alone
    // instead of looking for an optional.
    bool edit;
    // Single concerns one parameter on its own: an empty cell is a failure, and the hooks run only
    // if it is an edit as well.
    bool single;

    // Read from the slot at each call, so after an alternative is resolved the post-action gets
    // the chosen parameter.
    Zor_par* par() const { return slot.par; }
    // Pre- and post-actions run when a list is filled or an edit is made.
    bool hooks_apply() const { return edit || !single; }
    void pre() const
    {
        if (hooks_apply() && dbm_node_has_attribute(node, att_par_pre_action))
            pcl_par_pre_action(par(), node, for_action, action, object);
    }
    void post() const
    {
        if (hooks_apply() && dbm_node_has_attribute(node, att_par_post_action))
            pcl_par_post_action(par(), node, for_action, action, object);
    }
    // The check of a stored content; false when refused.
    bool checked() const
    {
        if (!dbm_node_has_attribute(node, att_par_check))
            return true;
        zor_boolean accepted = true;
        pcl_par_check(par(), for_action, action, object, &accepted);
        return accepted;
    }
};

// The optional of a parameter node in the current model: the model's or a
// configured one, else the one a script switched on.
bool optional_of(zor_node_rec* node, Dbm_optional_found& found)
{
    Zor_basket_rec* model = pcl_active_model();
    if (dbm_optional_set_for_model(node, model, &found))
        return true;
    // The lookup fills one of three fields. Callers test the one of their own kind, so an optional
    // of another kind does not count.
    return pcl_script_optional(node, model, &found.object, &found.value, &found.field);
}

// Content taken from an optional does not count as given, and keeps that
// mark so that the journal leaves the argument empty; the parameter still
// holds the content, so the action closes with it.
void from_optional(Zor_par* par, pcl_outcome outcome)
{
    if (outcome == nullptr)
        par->set_from_optional(true);
    else
        par->set_given(false);
}

// "$": the dialog manager asks the user for the parameter.
pcl_outcome substitute(const Fill& f)
{
    Pcl_dialog_interface& dialog = pcl_dialog();
    // Without a dialog the step fails with its node, so the caller's message about the parameter
    // follows this one.
    if (!dialog.gui_ready()) {
        pcl_error(28, "Parameter substitution (\"$\") not possible - dialog manager is not active");
        return f.node;
    }
    // Exactly one owner is passed, the action or the object, as for_action says.
    if (!dialog.ask_parameter(f.par(), f.node, f.for_action ? f.action : nullptr, f.for_action ? nullptr : f.object))
        return pcl_outcome_cancelled();
    // The place where the user picked the object is stored with it when the dialog knows one.
    if (f.par()->is_objectpar() && f.par()->get_object() != nullptr) {
        zor_pick_coord coord;
        if (dialog.search_par_pick_pos(f.par(), &coord))
            pcl_store_pick_pos(f.par()->get_object(), coord);
    }
    return pcl_outcome_success();
}

// access_value gives the writable value and its key; update_value must follow with that key, or
// the parameter would not learn of the change.
void copy_value_into(Zor_par* par, const Zor_value* value)
{
    Zor_key key;
    if (Zor_value* target = par->access_value(key)) {
        target->COPY(value, 0);
        par->update_value(key);
    }
}

// A value handle of the value type's own class.
Zor_value* value_handle(Kex_symbol_rec* arg, const zor_node_rec* value_node)
{
    Zor_value* value = pcl_read_value(arg);
    return value != nullptr && value->get_node() == value_node ? value : nullptr;
}

// Tries a ready value of the right type first, then reads the cell into a new value; an empty cell
// falls back on the present content or an optional.
pcl_outcome value_content(const Fill& f)
{
    Zor_par* par = f.par();
    zor_node_rec* value_node = f.node->down;
    if (Zor_value* handle = value_handle(f.arg, value_node)) {
        copy_value_into(par, handle);
        // The value is already copied at this point, so a refusal takes back both marks; otherwise
        // the parameter would count as filled.
        if (!f.checked()) {
            par->set_value_set(false);
            par->set_given(false);
            return pcl_outcome_cancelled();
        }
        return pcl_outcome_success();
    }
    if (!pcl_is_empty(f.arg)) {
        Zor_value* read = dbm_new_value(value_node);
        if (read == nullptr)
            return f.node;
        // Starts from the present value, so parts that the reader does not set keep their content.
        if (par->get_value() != nullptr)
            read->COPY(par->get_value(), 0);
        pcl_outcome outcome = f.node;
        // The second try of a call's arguments says nothing new.
        if (dbm_read_value_from_symbol(read, f.arg, &dbm_read_write_for_kex, !pcl_skip_mode())) {
            // The parameter is touched only after a successful reading; a failed one leaves it as
            // it was.
            copy_value_into(par, read);
            outcome = pcl_outcome_success();
            if (!f.checked()) {
                par->set_value_set(false);
                par->set_given(false);
                outcome = pcl_outcome_cancelled();
            }
        }
        // The value read is only an intermediate copy owned here, and it is freed whether it was
        // used, refused or unreadable.
        delete read;
        return outcome;
    }
    // Tested before edit, so a single edit with an empty cell fails too.
    if (f.single)
        return f.node;
    if (f.edit)
        return pcl_outcome_success();
    pcl_outcome outcome = f.node;
    Dbm_optional_found found;
    if (optional_of(f.node, found) && found.value != nullptr) {
        copy_value_into(par, found.value);
        outcome = pcl_outcome_success();
    }
    from_optional(par, outcome);
    return outcome;
}

pcl_outcome fill_value(const Fill& f)
{
    f.pre();
    // A "$" goes to the user instead of the cell reading. The post-action below runs whatever the
    // outcome is.
    pcl_outcome outcome = pcl_is_dollar(f.arg) ? substitute(f) : value_content(f);
    f.post();
    return outcome;
}

// Finds the field by a string, by the name of a node, or by its number counted from 0. Null means
// that none fits.
zor_node_rec* enum_field(zor_node_rec* enumeration, Kex_symbol_rec* arg)
{
    const Kex_symbol_rec* cell = arg->deref();
    const char* name = nullptr;
    if (cell->type() == symbol_string)
        name = cell->get_string_value();
    else if (zor_node_rec* node = pcl_read_node(cell))
        name = node->name;
    // Once there is a name it decides alone; an unknown one is not tried as a number.
    if (name != nullptr) {
        for (zor_node_rec* f = cdl_get_enum_fields_of_enum(enumeration); f != nullptr; f = f->right)
            if (f->name != nullptr && std::strcmp(f->name, name) == 0)
                return f;
        return nullptr;
    }
    int32_t index = 0;
    if (kex_read_integer(cell, index)) {
        // The number is counted down along the chain: 2 becomes 1 and then 0, which gives the
        // third field. A negative number or one past the end finds nothing.
        for (zor_node_rec* f = cdl_get_enum_fields_of_enum(enumeration); f != nullptr; f = f->right, --index)
            if (index == 0)
                return f;
    }
    return nullptr;
}

pcl_outcome enum_content(const Fill& f)
{
    Zor_par* par = f.par();
    if (!pcl_is_empty(f.arg)) {
        zor_node_rec* field = enum_field(f.node->down, f.arg);
        if (field == nullptr)
            return f.node;
        // Kept for a refusal: the check needs the new field in place, and the former one is then
        // put back.
        zor_node_rec* former = par->get_enum();
        par->set_enum(field);
        if (!f.checked()) {
            par->set_enum(former);
            par->set_given(false);
            return pcl_outcome_cancelled();
        }
        return pcl_outcome_success();
    }
    if (f.single)
        return f.node;
    if (f.edit)
        return pcl_outcome_success();
    pcl_outcome outcome = f.node;
    Dbm_optional_found found;
    if (optional_of(f.node, found) && found.field != nullptr) {
        par->set_enum(found.field);
        outcome = pcl_outcome_success();
    }
    from_optional(par, outcome);
    return outcome;
}

pcl_outcome fill_enum(const Fill& f)
{
    f.pre();
    pcl_outcome outcome = pcl_is_dollar(f.arg) ? substitute(f) : enum_content(f);
    f.post();
    return outcome;
}

// Stores an object into an object parameter and checks it.
pcl_outcome store_object(const Fill& f, Zor_object* object)
{
    Zor_par* par = f.par();
    // An object the parameter does not take is a failure of the node, which lets an alternative
    // try its next candidate. A refused check is a cancellation and ends that search.
    if (!par->set_object(object))
        return f.node;
    if (!f.checked()) {
        par->unset();
        par->set_given(false);
        return pcl_outcome_cancelled();
    }
    return pcl_outcome_success();
}

int objval_count(const zor_node_rec* object_node)
{
    int n = 0;
    for (zor_node_rec* v = cdl_get_objvals_of_object(object_node); v != nullptr; v = v->right)
        ++n;
    return n;
}

// Accepts an existing object, or a plain value from which a free object is made; an empty cell is
// handled as for values. The any form has no type to test and tests the model instead.
pcl_outcome object_content(const Fill& f, bool any)
{
    Zor_par* par = f.par();
    zor_node_rec* type = f.node->down;
    if (Zor_object* object = pcl_read_object(f.arg)) {
        if (any) {
            // The model to compare with is that of the action, else of the object, else the active
            // one.
            Zor_basket_rec* own = f.action != nullptr ? f.action->get_basket()
                                  : f.object != nullptr ? f.object->get_basket() : dbm_get_active_basket();
            if (!dbm_same_top_model(object->get_basket(), own)) {
                pcl_error(215, "Specified object is located in an other model");
                return f.node;
            }
        } else if (type != nullptr && !object->is_of_type(type)) {
            return f.node;
        }
        return store_object(f, object);
    }
    if (!pcl_is_empty(f.arg)) {
        // A value creates a free object of a type with one object value.
        if (any || type == nullptr || objval_count(type) != 1)
            return f.node;
        Zor_object* fresh = dbm_prepare_object(dbm_get_active_basket(), type, 0, nullptr, false, false);
        if (fresh == nullptr)
            return f.node;
        Zor_value* value = fresh->GET_OBJVAL(cdl_get_objvals_of_object(type));
        if (value == nullptr || !dbm_read_value_from_symbol(value, f.arg, &dbm_read_write_for_kex)) {
            // The new object is not yet closed here, so it is simply freed when the cell does not
            // read.
            dbm_free_object(fresh, 0);
            return f.node;
        }
        if (!f.edit && dbm_value_objects_wait_for(f.action)) {
            // The action's statement makes it again from the value.
            {
                // The journal is off only inside this block; the object is noted for the action
                // after it is on again.
                const Dbm_journal_off off;
                pcl_close_and_draw_object(fresh, false);
            }
            dbm_note_value_object(f.action, fresh);
        } else {
            pcl_close_and_draw_object(fresh, false);
        }
        return store_object(f, fresh);
    }
    if (f.single)
        return f.node;
    if (f.edit)
        return pcl_outcome_success();
    pcl_outcome outcome = f.node;
    Dbm_optional_found found;
    // The optional counts only if the parameter really takes its object; otherwise the node fails
    // as without one.
    if (optional_of(f.node, found) && found.object != nullptr &&
        par->set_object(found.object))
        outcome = pcl_outcome_success();
    from_optional(par, outcome);
    return outcome;
}

pcl_outcome fill_object(const Fill& f, bool any)
{
    f.pre();
    pcl_outcome outcome = pcl_is_dollar(f.arg) ? substitute(f) : object_content(f, any);
    f.post();
    return outcome;
}

// Fills the members of a sequence from one group cell, pairing elements with member nodes in
// order. Anything but a group or "$" fails.
pcl_outcome fill_sequence(const Fill& f)
{
    f.pre();
    pcl_outcome outcome;
    const Kex_symbol_rec* cell = f.arg->deref();
    if (pcl_is_dollar(f.arg)) {
        outcome = substitute(f);
    } else if (cell->type() != symbol_group) {
        outcome = f.node;
    } else {
        // The members' list: the action's own when the sequence node is the
        // action's node, else the sequence's.
        bool own = f.action != nullptr && f.node == f.action->get_node();
        Zor_par* container = f.par();
        if (!own && f.par()->kind() == typ_seq) {
            auto* sequence = static_cast<Zor_sequence*>(f.par());
            // A sequence filled for the first time has no members yet; they are prepared here so
            // that the walk below has parameters to fill.
            if (sequence->first() == nullptr)
                dbm_prepare_par_list(sequence, cdl_get_pars_of_sequence(f.node), f.action, false);
        }
        zor_node_rec* node = own ? cdl_get_pars_of_action(f.node) : cdl_get_pars_of_sequence(f.node);
        Zor_par* par = own ? f.action->get_pars() : static_cast<Zor_par*>(container->get_content());
        element_pointer element = nullptr;
        bool more = kex_group_get_first(cell, &element);
        outcome = pcl_outcome_success();
        while (outcome == nullptr && node != nullptr && par != nullptr && more) {
            Pcl_slot slot{par, own ? nullptr : container, own ? f.slot.top : nullptr};
            outcome = pcl_fill_dispatch(slot, node, f.action, f.object, element, f.for_action, f.edit, false);
            node = node->right;
            // Taken from the slot, because filling an alternative may have deleted the parameter
            // the step began with.
            par = slot.par->get_next();
            more = kex_group_next(&element);
        }
        // Too few elements fail at the first member left over: three members and two elements give
        // the third node. Elements beyond the last member are not looked at.
        if (outcome == nullptr && node != nullptr)
            outcome = node;
    }
    if (dbm_node_has_attribute(f.node, att_par_post_action))
        pcl_par_post_action(f.par(), f.node, f.for_action, f.action, f.object);
    return outcome;
}

// Fills a repetition from a group, one new parameter per element. It succeeds or fails as a whole.
pcl_outcome fill_star(const Fill& f)
{
    f.pre();
    pcl_outcome outcome = pcl_outcome_success();
    const Kex_symbol_rec* cell = f.arg->deref();
    auto* star = f.par()->kind() == typ_star ? static_cast<Zor_star*>(f.par()) : nullptr;
    if (star == nullptr) {
        outcome = f.node;
    } else if (pcl_is_dollar(f.arg)) {
        outcome = substitute(f);
        if (outcome != nullptr)
            outcome = f.node;  // a cancelled repetition is a failure of its node
    } else if (cell->type() == symbol_group && kex_group_length(cell) > 0) {
        // The former elements are set aside, not deleted, so that a failure can bring them back.
        Zor_par* detached = star->first();
        star->set_list(nullptr);
        zor_node_rec* element_node = cdl_get_par_of_star(f.node);
        element_pointer element = nullptr;
        for (bool more = kex_group_get_first(cell, &element); more; more = kex_group_next(&element)) {
            Zor_par* fresh = dbm_prepare_par(element_node, false, f.action);
            if (fresh == nullptr) {
                outcome = f.node;
                break;
            }
            // Appended before it is filled, so that an alternative as element can be exchanged
            // inside the list.
            star->append_par(fresh);
            Pcl_slot slot{fresh, star, f.slot.top};
            outcome = pcl_fill_dispatch(slot, element_node, f.action, f.object, element, f.for_action, f.edit, false);
            if (outcome != nullptr)
                break;
        }
        // If the second of three new elements fails, the two made so far are deleted and the
        // former list returns. Only success deletes the former list.
        if (outcome != nullptr) {
            pcl_delete_par_chain(star->first());
            star->set_list(detached);
        } else {
            pcl_delete_par_chain(detached);
        }
    } else if (cell->type() == symbol_group) {
        // An empty group adds nothing, so it is accepted only when the repetition already starts
        // with a filled element.
        if (star->first() == nullptr || !star->first()->is_set())
            outcome = f.node;
    } else if (!f.edit) {
        outcome = f.node;
    }
    f.post();
    return outcome;
}

// Resolves an alternative by trying its candidates in the order of their definition; the first
// that takes the cell replaces the parameter in the slot. Where several would fit, that order
// decides.
pcl_outcome fill_alt(const Fill& f)
{
    if (f.hooks_apply() && dbm_node_has_attribute(f.node, att_par_pre_action))
        pcl_par_pre_action(f.par(), f.node, true, f.action, f.object);
    pcl_outcome outcome = f.node;
    // An alternative that a hook of an earlier parameter already resolved
    // and filled keeps that content when no argument is given for it.
    const bool resolved_by_hook = f.par() != nullptr && f.par()->get_node() != f.node && f.par()->is_set();
    if ((f.edit || resolved_by_hook) && !f.single && pcl_is_empty(f.arg)) {
        outcome = pcl_outcome_success();
    } else {
        for (zor_node_rec* candidate = cdl_get_pars_of_alt(f.node); candidate != nullptr;
             candidate = candidate->right) {
            // Nodes whose type lies outside the range of parameter kinds are passed over.
            if (candidate->typ < appl_ref_object_of_par || candidate->typ > appl_star_of_par)
                continue;
            Zor_par* fresh = dbm_prepare_par(candidate, false, f.action);
            if (fresh == nullptr)
                continue;
            // The trial parameter lies in no container, so a failed candidate leaves the real list
            // untouched.
            Pcl_slot loose{fresh, nullptr, nullptr};
            pcl_outcome tried = pcl_fill_dispatch(loose, candidate, f.action, f.object, f.arg, true, f.edit, f.single);
            // Once exchanged, the trial parameter belongs to the list and must not be freed here;
            // the loop is left before the release below.
            if (tried == nullptr && pcl_replace_par(f.slot, loose.par)) {
                outcome = tried;
                break;
            }
            loose.par->release();
            delete loose.par;
            // A cancellation means the user stopped or a check refused, not that the type was
            // wrong, so no further candidate is tried.
            if (tried == pcl_outcome_cancelled()) {
                outcome = tried;
                break;
            }
        }
    }
    if (f.hooks_apply() && dbm_node_has_attribute(f.node, att_par_post_action))
        pcl_par_post_action(f.par(), f.node, true, f.action, f.object);
    return outcome;
}

}  // namespace

// Chooses the filler by the type of the node, not by the kind of the parameter, which may already
// be a resolved alternative. A node type without a filler is reported as failed.
pcl_outcome pcl_fill_dispatch(Pcl_slot& slot, zor_node_rec* node, Zor_action* action, Zor_object* object,
                              Kex_symbol_rec* arg, bool for_action, bool edit, bool single)
{
    // Stands in for a missing argument and lives as long as the call, which is as long as the step
    // refers to it.
    Kex_symbol_rec none;
    Fill f{slot, node, action, object, arg != nullptr ? arg : &none, for_action, edit, single};
    switch (node->typ) {
    case appl_ref_object_of_par: return fill_object(f, false);
    case appl_any_of_par: return fill_object(f, true);
    case appl_ref_value_of_par: return fill_value(f);
    case appl_ref_enum_of_par: return fill_enum(f);
    case appl_sequence_of_par: return fill_sequence(f);
    case appl_star_of_par: return fill_star(f);
    case appl_alt_of_par: return fill_alt(f);
    default: return node;
    }
}

// ---- parameter lists ----------------------------------------------------------------------

namespace {
void skip_parameter(Zor_par* par, bool for_action, Zor_action* action, Zor_object* object)
{
    if (for_action)
        par->SKIP(action);
    else
        par->SKIP(object);
}
}  // namespace

// Fills a list of parameters from the cells between *cursor and end. The cursor moves only on
// success, so after a failure the caller still has the position it began with. Basket and
// registered arguments are put back at the end, so the function must not be left in between.
pcl_outcome pcl_fill_list(zor_node_rec* first_node, Zor_par* first_par, Zor_par* container, Pcl_top_list* top,
                          Zor_action* action, Zor_object* object, Kex_symbol_rec** cursor, Kex_symbol_rec* end,
                          bool for_action, bool edit)
{
    // The elements of another model are filled with their model active.
    Zor_basket_rec* own = action != nullptr ? action->get_basket() : object != nullptr ? object->get_basket() : nullptr;
    Zor_basket_rec* active = dbm_get_active_basket();
    // Baskets of the same top model need no switch, nor does a list without an owner.
    bool switched = own != nullptr && active != nullptr && !dbm_same_top_model(own, active);
    Zor_basket_rec* saved = switched ? dbm_set_active_basket(own) : nullptr;

    Kex_symbol_rec* position = *cursor;
    const void* key = action != nullptr ? static_cast<const void*>(action) : static_cast<const void*>(object);
    // Registered under the action, or the object if there is none; the removal at the end must use
    // the same key.
    pcl_put_action_arguments(&position, end, key);

    // Suppression concerns the object that receives the properties: the given one or the result of
    // the action.
    Zor_object* target = object != nullptr ? object : action != nullptr ? action->select_result() : nullptr;
    auto suppressed = [&](zor_node_rec* node) {
        return target != nullptr && pcl_suppresses_non_effect_property(target->get_is_created_by(), target, node);
    };

    pcl_outcome outcome = pcl_outcome_success();
    zor_node_rec* node = first_node;
    Zor_par* par = first_par;
    // Also ends when the cells run out; what is left of the nodes is judged after the loop.
    while (outcome == nullptr && node != nullptr && par != nullptr && position < end) {
        bool skipped_in_skip_mode = pcl_skip_mode() && dbm_node_has_attribute(node, att_par_skip);
        if (suppressed(node) || skipped_in_skip_mode) {
            // A skipped parameter takes what its SKIP gives it, or the
            // action could never be closed.
            if (skipped_in_skip_mode)
                skip_parameter(par, for_action, action, object);
            node = node->right;
            par = par->get_next();
            continue;
        }
        Pcl_slot slot{par, container, top};
        outcome = pcl_fill_dispatch(slot, node, action, object, position, for_action, edit, false);
        bool skipped = false;
        // A parameter that may be skipped does not use up a cell it cannot take. With nodes A,
        // skippable, and B and one cell fitting only B, A fails and is skipped, and B gets the
        // same cell. A cancellation is not treated this way.
        if (pcl_is_failure(outcome) && !edit && dbm_node_has_attribute(node, att_par_skip)) {
            // An alternative chosen as another node gets a parameter of this one.
            if (slot.par->get_node() != node) {
                Zor_par* fresh = dbm_prepare_par(node, false, action);
                // A parameter that could not be put into the list is still owned here.
                if (fresh != nullptr && !pcl_replace_par(slot, fresh))
                    delete fresh;
            }
            skip_parameter(slot.par, for_action, action, object);
            outcome = pcl_outcome_success();
            skipped = true;
        }
        // A "$" in the last cell is not used up and serves all remaining parameters: with two
        // cells and four nodes, the second to fourth are all asked for. The cursor then stays on
        // it, so a following list can go on with it.
        bool last_dollar = pcl_is_dollar(position) && position + 1 == end;
        node = node->right;
        par = slot.par->get_next();
        if (!skipped && !last_dollar)
            ++position;
    }
    // When the cells are used up, one skippable parameter may still be missing. In an edit its
    // hooks are run here, since no filler was called for it.
    if (outcome == nullptr && position == end && node != nullptr && par != nullptr &&
        dbm_node_has_attribute(node, att_par_skip)) {
        if (edit && dbm_node_has_attribute(node, att_par_pre_action))
            pcl_par_pre_action(par, node, for_action, action, object);
        skip_parameter(par, for_action, action, object);
        if (edit && dbm_node_has_attribute(node, att_par_post_action))
            pcl_par_post_action(par, node, for_action, action, object);
        node = node->right;
        par = par->get_next();
    }
    // Properties that the creating action suppresses take no argument.
    while (outcome == nullptr && node != nullptr && suppressed(node))
        node = node->right;
    // A node still open now had no cell, and it becomes the failure that is reported.
    if (outcome == nullptr && node != nullptr)
        outcome = node;
    if (outcome == nullptr)
        *cursor = position;
    pcl_remove_action_arguments(key);
    if (switched)
        dbm_set_active_basket(saved);
    return outcome;
}

// ---- properties of objects ------------------------------------------------------------------

zor_boolean pcl_node_has_properties(const zor_node_rec* object_node)
{
    if (object_node == nullptr)
        return false;
    if (cdl_get_properties_of_object(object_node) != nullptr)
        return true;
    // A type without properties of its own may inherit some, so the base types are searched
    // through all levels.
    for (zor_node_rec* base = cdl_get_is_subclass_of_of_object(object_node); base != nullptr; base = base->right)
        if (pcl_node_has_properties(base->down))
            return true;
    return false;
}

// Fills the properties of a type with those of its base types first, so the script gives inherited
// ones before the type's own. The shared cursor carries the position from one level to the next.
pcl_outcome pcl_fill_properties(Zor_object* object, zor_node_rec* object_node, Kex_symbol_rec** cursor,
                                Kex_symbol_rec* end, zor_boolean edit, Zor_action* action)
{
    for (zor_node_rec* base = cdl_get_is_subclass_of_of_object(object_node); base != nullptr; base = base->right)
        if (pcl_node_has_properties(base->down))
            pcl_fill_properties(object, base->down, cursor, end, edit, action);
    zor_node_rec* first_property = cdl_get_properties_of_object(object_node);
    if (first_property == nullptr)
        return pcl_outcome_success();
    // The list is built only when the object has none; the top list below needs it to exist.
    if (object->get_master_action() == nullptr)
        object->build_par_sequence(nullptr, true);
    Pcl_top_list top(object);
    Zor_par* start = top.holder.first();
    // The object's one list also holds inherited properties, so the type's own range is found by
    // its first node.
    while (start != nullptr && start->get_node() != first_property)
        start = start->get_next();
    if (start == nullptr)
        return first_property;
    // The parameter before `start`: the filled range is found again after
    // an alternative exchanged its first parameter.
    Zor_par* before = nullptr;
    for (Zor_par* p = top.holder.first(); p != start; p = p->get_next())
        before = p;
    pcl_outcome outcome =
        pcl_fill_list(first_property, start, &top.holder, &top, action, object, cursor, end, false, edit);
    if (outcome == nullptr) {
        // The parameter start may have been exchanged and deleted during the fill, so the range is
        // entered again through its predecessor or the head.
        Zor_par* p = before != nullptr ? before->get_next() : top.holder.first();
        // The walk is bounded by this type's nodes, so parameters of other levels are not copied
        // again.
        for (zor_node_rec* n = first_property; n != nullptr && p != nullptr; n = n->right, p = p->get_next())
            pcl_copy_set_par_to_property(p, object);
    }
    return outcome;
}

// ---- the failure message ----------------------------------------------------------------------

namespace {
std::string translated(int number, const char* text, const char* argument = nullptr)
{
    // Without a translation the text is used as it stands, with its placeholder unfilled.
    const char* t = mes_translate_message(nullptr, number, MES_ERROR, text, argument);
    return t != nullptr ? std::string(t) : std::string(text);
}

// For the list of choices the name of the referred type is preferred; a node without one is shown
// by its own name.
const char* referred_name(const zor_node_rec* node)
{
    const zor_node_rec* down = node->down;
    if (down != nullptr && down->name != nullptr)
        return down->name;
    return dbm_node_name(node);
}
}  // namespace

// Composes the message for a failed parameter; success and cancellation say nothing. An
// alternative lists all its candidates, as in "owner Parameter with name  p should be one of the
// following types : A B".
void pcl_report_parameter_failure(zor_node_rec* owner, zor_node_rec* failed)
{
    if (!pcl_is_failure(failed))
        return;
    std::string text = dbm_node_name(owner);
    zor_node_rec* down = failed->down;
    if (failed->typ == appl_alt_of_par) {
        text += " " + translated(30, "Parameter with name  %s", dbm_node_name(failed));
        text += " " + translated(225, "should be one of the following types :");
        for (zor_node_rec* c = cdl_get_pars_of_alt(failed); c != nullptr; c = c->right)
            text += std::string(" ") + referred_name(c);
    } else if (down != nullptr && down->name != nullptr &&
               (down->typ == appl_values_of_application || down->typ == appl_enums_of_application ||
                down->typ == appl_objects_of_application)) {
        text += " " + translated(30, "Parameter with name  %s", dbm_node_name(failed));
        text += " " + translated(31, "of type  %s  expected", down->name);
    } else {
        text += std::string(" : ") + dbm_node_name(failed) + " ";
    }
    // The composed text goes in as an argument, not as the format, so a percent sign in a name
    // does no harm.
    pcl_error_arg(205, MES_ERROR, "Invalid parameter type : %s", text.c_str());
}
