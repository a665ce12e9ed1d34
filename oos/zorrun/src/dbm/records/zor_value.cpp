/*
 * Supplies the fallback bodies of the base classes for values, events, visualisation methods and
 * enum fields, and creates values and events from schema nodes. A fallback that stands for an
 * absent override reports its own name and then hands back false, null or a similar neutral
 * result. dbm_new_value and dbm_new_event look up the node's spec and call the make function kept
 * there. Memory comes from the sized allocator for values and from the event pool for events, and
 * each class frees through the same allocator it took from.
 */
#include "dbm/zor_value.h"

#include "records/dbm_pools.h"

#include "dbm/dbm_marker.h"
#include "dbm/dbm_value_copy.h"
#include "dbm/dbm_value_forms.h"
#include "services/dbm_messages.h"
#include "dbm/zor_node.h"
#include "kex/kex_symbol.h"

#include <algorithm>
#include <cstdio>
#include <new>
#include <string>
#include <vector>

zor_boolean dbm_writing_journal_value = false;

// Stands in front of the virtual READ_FROM_SYMBOL, so that a subclass sees neither a null value
// nor a number that is infinite or NaN. A null value is refused without a message even when report
// is set; with report false the result is the only sign of a refusal.
zor_boolean dbm_read_value_from_symbol(Zor_value* value, Kex_symbol_rec* cell, const Dbm_reason* reason,
                                       zor_boolean report)
{
    if (value == nullptr)
        return false;
    if (!kex_symbol_is_finite(cell)) {
        if (report)
            dbm_report(0, dbm_class_error, "A number that is not finite (infinite or not a number) is no value of %s",
                       dbm_node_name(value->get_node()));
        return false;
    }
    return value->READ_FROM_SYMBOL(cell, reason);
}

namespace {
// Callers carry on after the message, which is why each of them that has a result type still
// returns something.
void missing(const char* method)
{
    std::string text = std::string("The method ") + method + " is missing for this subclass of class Zor_value.";
    dbm_severe(text.c_str());
}
}  // namespace

Zor_value::~Zor_value() = default;

// Both operators pass the byte count on, because the sized allocator is told the size again when
// the record is freed.
void* Zor_value::operator new(std::size_t size) { return dbm_sized_new(size); }

void Zor_value::operator delete(void* record, std::size_t size) noexcept { dbm_sized_free(record, size); }

void Zor_value::COPY(const Zor_value*, int) { missing("COPY"); }
zor_boolean Zor_value::READ_FROM_SYMBOL(Kex_symbol_rec*, const Dbm_reason*)
{
    missing("READ_FROM_SYMBOL");
    return false;
}
void Zor_value::WRITE_TO_SYMBOL(Kex_symbol_rec*, const Dbm_reason*) { missing("WRITE_TO_SYMBOL"); }
zor_boolean Zor_value::READ_FROM_FILE(Zor_fil_model_input_class*)
{
    missing("READ_FROM_FILE");
    return false;
}
zor_boolean Zor_value::WRITE_TO_FILE(Zor_fil_model_output_class*)
{
    missing("WRITE_TO_FILE");
    return false;
}
// A node whose form a script program defines has that form by default.
void* Zor_value::COMBINABLE_FORM(void* form, void* ok_gadget, void* second_ok)
{
    if (dbm_node_has_attribute(get_node(), att_value_kex_defined_form))
        return dbm_value_forms().combinable_form(this, form, ok_gadget, second_ok);
    missing("COMBINABLE_FORM");
    return nullptr;
}
// The attribute is tested on the value's node, not on its class, so two values of one class can
// differ here. The report is reached only when neither an override nor a script supplies the form.
void Zor_value::FORM(void* form)
{
    if (dbm_node_has_attribute(get_node(), att_value_kex_defined_form)) {
        dbm_value_forms().form(this, form);
        return;
    }
    missing("FORM");
}
zor_boolean Zor_value::READ_WW(const void*, const void*)
{
    missing("READ_WW");
    return false;
}
void Zor_value::FIND_OBJECT(dbm_object_ref_fn, void*) { missing("FIND_OBJECT"); }
void Zor_value::FIND_ACTION(dbm_action_ref_fn, void*) { missing("FIND_ACTION"); }
// No message here, unlike its neighbours: a subclass that ignores node events need not override
// it.
zor_boolean Zor_value::handle_node_event(zor_node_rec*, void*) { return false; }
zor_node_rec* Zor_value::get_node() const
{
    dbm_severe("Value has no node!");
    return nullptr;
}
bool Zor_value::operator==(const Zor_value&) const
{
    dbm_severe("Value has operator == !");
    return false;
}

namespace {
// Carries the visitor and its data through the single void pointer that FIND_OBJECT offers. It
// lives on the stack of traverse_objects, so an override of FIND_OBJECT must not keep the pointer
// after it returns.
struct Object_visit {
    dbm_object_visit_fn function;
    void* data;
};
// Turns the address of a reference into the object itself and drops null references. A stop only
// silences the visitor: if FIND_OBJECT presents three references and the first visit asks for a
// stop, the other two still arrive here but go no further.
void visit_reference(Zor_object** reference, void* data)
{
    auto* v = static_cast<Object_visit*>(data);
    if (*reference != nullptr && !dbm_traverse_is_stopped())
        v->function(*reference, v->data);
}
}  // namespace

// The stop state outlives a traversal, so it is cleared first; otherwise a stop left by an earlier
// one would suppress each visit of this one.
void Zor_value::traverse_objects(dbm_object_visit_fn function, void* data)
{
    dbm_cancel_stop_traverse();
    Object_visit visit{function, data};
    FIND_OBJECT(visit_reference, &visit);
}

// A spec needs make_inst even when make_inst_of_node does the work, as its absence is refused
// first. When both are set, the variant that receives the node wins.
Zor_value* dbm_new_value(zor_node_rec* value_node)
{
    Zor_value_node_spec* spec = dbm_value_spec(value_node);
    if (spec == nullptr || spec->make_inst == nullptr) {
        dbm_severe("You're trying to allocate a value of unexisting type!");
        return nullptr;
    }
    if (spec->make_inst_of_node != nullptr)
        return spec->make_inst_of_node(value_node);
    return spec->make_inst();
}

void dbm_delete_value(Zor_value* value)
{
    delete value;
}

namespace {
// A handful of kinds: a list looked through once a type and a save.
std::vector<zor_fref_make_value_instance>& complete_copies()
{
    // Created at the first call and never destroyed, so kinds can be declared from static
    // initialisers in whatever order these run, and looked up while the program exits.
    static auto* kinds = new std::vector<zor_fref_make_value_instance>;
    return *kinds;
}
}  // namespace

// A kind is identified by its make function. Null and repeated declarations leave the list as it
// is.
void dbm_declare_complete_copy(zor_fref_make_value_instance make)
{
    std::vector<zor_fref_make_value_instance>& kinds = complete_copies();
    if (make != nullptr && std::find(kinds.begin(), kinds.end(), make) == kinds.end())
        kinds.push_back(make);
}

// A spec with make_inst_of_node is refused even if its make_inst was declared, since dbm_new_value
// would not build its values with the declared function.
bool dbm_copy_is_complete(const Zor_value_node_spec* spec)
{
    if (spec == nullptr || spec->make_inst == nullptr || spec->make_inst_of_node != nullptr)
        return false;
    const std::vector<zor_fref_make_value_instance>& kinds = complete_copies();
    return std::find(kinds.begin(), kinds.end(), spec->make_inst) != kinds.end();
}

Zor_event::Zor_event(zor_node_rec* node) : node_(node) {}

// The event owns its value; the node is merely referred to.
Zor_event::~Zor_event()
{
    delete value_;
}

void Zor_event::EXECUTE()
{
    dbm_fatal("The method EXECUTE is missing for this subclass of class event_class.");
}

int32_t Zor_event::number() const
{
    return node_ != nullptr ? node_->number : 0;
}

// Takes ownership and deletes the value held before. Setting the same pointer again must not
// delete it, hence the comparison; null empties the event.
void Zor_event::set_value(Zor_value* value)
{
    if (value != value_)
        delete value_;
    value_ = value;
}

void* Zor_event::operator new(std::size_t size)
{
    return dbm_pool_new(Dbm_pool::event, size);
}

void Zor_event::operator delete(void* record, std::size_t size) noexcept
{
    dbm_pool_free(Dbm_pool::event, record, size);
}

Zor_event* dbm_new_event(zor_node_rec* event_node)
{
    Zor_event_node_spec* spec = dbm_event_spec(event_node);
    if (spec == nullptr || spec->make_inst == nullptr) {
        dbm_severe("You're trying to allocate a event of unexisting type!");
        return nullptr;
    }
    return spec->make_inst();
}

Zor_objval::~Zor_objval() = default;
Zor_enum::~Zor_enum() = default;
Zor_vis_method::~Zor_vis_method() = default;
Zor_enum_field::~Zor_enum_field() = default;
Zor_menu::~Zor_menu() = default;
Zor_actiongroup::~Zor_actiongroup() = default;
Zor_popup_menu::~Zor_popup_menu() = default;
Zor_popup_element::~Zor_popup_element() = default;

void Zor_objval::STATE_CHANGE(int, Zor_value*, Zor_object*)
{
    dbm_severe("The method STATE_CHANGE is missing for this subclass of class Zor_objval.");
}

namespace {
void missing_vis_method(const char* operation)
{
    // The longest name passed below, PICK_COMPLEX_IN_RECTANGLE, gives a text of 90 characters, and
    // a longer one would be cut by snprintf.
    char text[128];
    std::snprintf(text, sizeof text, "The method %s is missing for this subclass of class Zor_vis_method.",
                  operation);
    dbm_severe(text);
}
}  // namespace

void Zor_vis_method::DRAW_DIRECT(Zor_object*, zor_boolean, zor_boolean, Zor_viewport_window*, void**)
{
    missing_vis_method("DRAW_DIRECT");
}
void Zor_vis_method::HIGHLIGHT_DIRECT(Zor_object*, zor_boolean, Zor_viewport_window*, void**)
{
    missing_vis_method("HIGHLIGHT_DIRECT");
}
double Zor_vis_method::DISTANCE(Zor_object*, const zor_pick_coord&, double, void**)
{
    missing_vis_method("DISTANCE");
    // Close to the largest double, so the object ranks behind one at any ordinary distance.
    return 1e308;
}
zor_boolean Zor_vis_method::IS_IN_RECTANGLE(Zor_object*, const zor_pick_coord&, const zor_pick_coord&, void**)
{
    missing_vis_method("IS_IN_RECTANGLE");
    return false;
}
void Zor_vis_method::PICK_COMPLEX(const zor_pick_coord&, Zor_group_rec*, Zor_object*, void**)
{
    missing_vis_method("PICK_COMPLEX");
}
void Zor_vis_method::PICK_COMPLEX_IN_RECTANGLE(const zor_pick_coord&, const zor_pick_coord&, Zor_group_rec*,
                                               Zor_object*, void**)
{
    missing_vis_method("PICK_COMPLEX_IN_RECTANGLE");
}
zor_boolean Zor_vis_method::STORE_INDIRECT(Zor_object*, Zor_viewport_window*, void**)
{
    missing_vis_method("STORE_INDIRECT");
    return false;
}
zor_boolean Zor_vis_method::REMOVE_INDIRECT(Zor_object*, Zor_viewport_window*, void**)
{
    missing_vis_method("REMOVE_INDIRECT");
    return false;
}
zor_boolean Zor_vis_method::MODIFY_INDIRECT(Zor_object*, Zor_viewport_window*, void**)
{
    missing_vis_method("MODIFY_INDIRECT");
    return false;
}

Zor_value* Zor_enum_field::CONVERT(Zor_value*)
{
    dbm_severe("The method CONVERT is missing for this subclass of class Zor_enum_field.");
    return nullptr;
}
