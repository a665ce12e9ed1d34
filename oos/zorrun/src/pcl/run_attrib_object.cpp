// Script attributes and methods of model objects ("Zor_object"), the value
// shortcut that shows an object's value attributes on the object, and the
// type "layer_type" of layers.

#include "run_attrib_object.h"

#include "dbm/cdl_schema.h"
#include "dbm/dbm_attrib.h"
#include "dbm/dbm_eval.h"
#include "dbm/dbm_marker.h"
#include "dbm/dbm_services.h"
#include "dbm/zor_action.h"
#include "dbm/zor_basket.h"
#include "dbm/zor_group.h"
#include "dbm/zor_id.h"
#include "dbm/dbm_ids.h"
#include "dbm/zor_node.h"
#include "dbm/zor_object.h"
#include "dbm/zor_par.h"
#include "dbm/zor_value.h"
#include "runtime/id_manager.h"
#include "runtime/mes_print.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

// Lets scripts read, and in a few cases change, model objects. The getters turn the cell into an
// object with object_of and write into the result cell; for a null object they leave that cell as
// it was. The tables further down tie script names to these functions, and two shortcuts let an
// object also answer with its value's attributes or with those of "layer_type". Getters that
// return groups initialise the group before storing into it, so an object without relations yields
// an empty group instead of no result. Yes/no attributes share put_boolean and the two test
// macros, while the invisible, suppressed and skip states go through node events.
void pcl_id_value(Zor_object* object, Kex_symbol_rec* result)
{
    const Zor_id* id = object != nullptr ? object->get_id() : nullptr;
    if (id == nullptr)
        return;
    kex_init_group_return(result);
    // One cell is reused for each number, so a value has to be stored in the group before the next
    // one is written into the cell.
    Kex_symbol_rec cell;
    run_attrib_expanded_number(id->owner_nr, &cell);
    kex_store_group_symbol(result, &cell);
    cell.set_integer(id->semantic_nr);
    kex_store_group_symbol(result, &cell);
    cell.set_integer(id->count);
    kex_store_group_symbol(result, &cell);
    // The references form a group inside the group, so the result has four members whatever the
    // count is. An id with two references gives {owner, semantic, 2, {first, second}}, and one
    // without references gives {owner, semantic, 0, {}}.
    Kex_symbol_rec references;
    kex_init_group_return(&references);
    for (uint16_t i = 0; i < id->count; ++i) {
        run_attrib_expanded_number(id->refs()[i].unique_nr, &cell);
        kex_store_group_symbol(&references, &cell);
    }
    kex_store_group_symbol(result, &references);
}


namespace {

using namespace object_attr;

// The test is a plain function pointer, so callers can pass only lambdas without captures. It is
// not called for a null object, which means a test may use its argument unchecked.
void put_boolean(Kex_symbol_rec* cell, Kex_symbol_rec* result, bool (*test)(Zor_object*))
{
    if (Zor_object* o = object_of(cell))
        kex_return_boolean(result, test(o));
}

// ---- identity and type ----------------------------------------------------------------------

void o_name(Kex_symbol_rec* cell, const char*, Kex_symbol_rec* result)
{
    Zor_object* o = object_of(cell);
    // The flag and the pointer must both be present; an object with neither or only one of them
    // gives no result, not an empty string.
    if (o != nullptr && o->get_flag(flag_name) && o->get_name() != nullptr)
        kex_return_string(result, o->get_name());
}

void o_active_layer(Kex_symbol_rec* cell, const char*, Kex_symbol_rec* result)
{
    Zor_object* o = object_of(cell);
    if (o == nullptr)
        return;
    // A model is recognised by two conditions together: it has a user record, and it lies in the
    // global basket. A user object inside a model has the record but another basket, so it ends in
    // the error.
    if (user_record(o) == nullptr || o->get_basket() != dbm_global_basket()) {
        kex_command_error("ERROR: KEX-attribute Zor_object.active_layer - specified Zor_object must be a model.\n", 999);
        return;
    }
    // Without an active layer the object's own record takes its place. The answer is the object
    // that owns the chosen basket, so the owner has to be checked as well before it is returned.
    Zor_basket_rec* basket = pcl_basic().model_active_layer(o);
    if (basket == nullptr)
        basket = o->get_user_rec();
    if (basket == nullptr || basket->get_owner() == nullptr) {
        kex_command_error("ERROR: KEX-attribute Zor_object.active_layer - failed to get active layer.\n", 999);
        return;
    }
    put_object(result, basket->get_owner());
}

void o_tooltip(Kex_symbol_rec* cell, const char*, Kex_symbol_rec* result)
{
    Zor_object* o = object_of(cell);
    if (o == nullptr)
        return;
    char* text = o->get_tooltip(false);
    if (text != nullptr && *text != 0)
        kex_return_string(result, text);
    // The text is a heap array that belongs to this function. The release stands outside the
    // condition because an empty text must be freed too, and delete[] on null does nothing.
    delete[] text;
}

zor_boolean o_tooltip_set(Kex_symbol_rec* cell, const char*, Kex_symbol_rec* value)
{
    Zor_object* o = object_of(cell);
    const char* text = kex_get_string_readonly(value);
    // A value that yields no string is refused before set_tooltip is called, so the previous
    // tooltip stays.
    if (o == nullptr || text == nullptr)
        return false;
    o->set_tooltip(text);
    return true;
}

void o_type(Kex_symbol_rec* cell, const char*, Kex_symbol_rec* result)
{
    // The main type is first mapped through pcl_type_node, whereas o_actual_type returns it
    // unmapped. The two attributes can therefore name different nodes for the same object;
    // o_prim_type gives the name of the mapped one.
    if (Zor_object* o = object_of(cell))
        put_node(result, pcl_type_node(o->get_main_type()));
}

void o_actual_type(Kex_symbol_rec* cell, const char*, Kex_symbol_rec* result)
{
    if (Zor_object* o = object_of(cell))
        put_node(result, o->get_main_type());
}

void o_prim_type(Kex_symbol_rec* cell, const char*, Kex_symbol_rec* result)
{
    if (Zor_object* o = object_of(cell))
        kex_return_string(result, dbm_node_name(pcl_type_node(o->get_main_type())));
}

void o_session_number(Kex_symbol_rec* cell, const char*, Kex_symbol_rec* result)
{
    // The unsigned number is returned as a signed integer, so numbers from 0x80000000 upwards
    // appear negative in scripts.
    if (Zor_object* o = object_of(cell))
        kex_return_integer(result, int32_t(o->get_unique_nr()));
}

// Bits 16 to 27 of an object number select the session, and the id manager supplies the three
// words for it. If the session is not found, the words become zero, so callers can go on without
// testing for failure. For 0x00120034 the session index is 0x012.
void session_words(uint32_t number, int32_t words[3])
{
    if (!glob_id_manager.get_session_words(int((number >> 16) & 0xfff), &words[0], &words[1], &words[2]))
        words[0] = words[1] = words[2] = 0;
}

void o_number(Kex_symbol_rec* cell, const char*, Kex_symbol_rec* result)
{
    Zor_object* o = object_of(cell);
    if (o == nullptr)
        return;
    int32_t words[3];
    session_words(o->get_unique_nr(), words);
    // The text has 3 * 8 + 4 = 28 hexadecimal digits plus the terminating zero, which fits into 40
    // characters. Session words 1, 2, 3 and the object number 0x00120034 give
    // "0000000100000002000000030034": the session index itself does not appear, only its words and
    // the low 16 bits.
    char text[40];
    std::snprintf(text, sizeof text, "%8.8X%8.8X%8.8X%4.4X", uint32_t(words[0]), uint32_t(words[1]),
                  uint32_t(words[2]), o->get_unique_nr() & 0xffff);
    kex_return_string(result, text);
}

void o_session_value(Kex_symbol_rec* cell, const char*, Kex_symbol_rec* result)
{
    Zor_object* o = object_of(cell);
    if (o == nullptr)
        return;
    int32_t words[3];
    session_words(o->get_unique_nr(), words);
    kex_init_group_return(result);
    Kex_symbol_rec part;
    for (int32_t w : words) {
        part.set_integer(w);
        kex_store_group_symbol(result, &part);
    }
}

void o_session_offset(Kex_symbol_rec* cell, const char*, Kex_symbol_rec* result)
{
    // These low 16 bits are the same part that o_number prints as its last four digits. Together
    // with o_session_value they carry the same information as that text.
    if (Zor_object* o = object_of(cell))
        kex_return_integer(result, int32_t(o->get_unique_nr() & 0xffff));
}

void o_id_value(Kex_symbol_rec* cell, const char*, Kex_symbol_rec* result)
{
    pcl_id_value(object_of(cell), result);
}

void o_absolute(Kex_symbol_rec* c, const char*, Kex_symbol_rec* r)
{
    // An object counts as absolute when no action created it. For such an object o_created_by and
    // o_defnode give no result, while o_def_type answers with the word "absolute".
    put_boolean(c, r, [](Zor_object* o) { return o->get_is_created_by() == nullptr; });
}

void o_created_by(Kex_symbol_rec* cell, const char*, Kex_symbol_rec* result)
{
    Zor_object* o = object_of(cell);
    if (o != nullptr && o->get_is_created_by() != nullptr)
        kex_return_object(result, &kex_zor_action_type, o->get_is_created_by());
}

void o_defnode(Kex_symbol_rec* cell, const char*, Kex_symbol_rec* result)
{
    Zor_object* o = object_of(cell);
    if (o != nullptr && o->get_is_created_by() != nullptr)
        put_node(result, o->get_is_created_by()->get_node());
}

void o_def_type(Kex_symbol_rec* cell, const char*, Kex_symbol_rec* result)
{
    Zor_object* o = object_of(cell);
    if (o == nullptr)
        return;
    Zor_action* creator = o->get_is_created_by();
    if (creator == nullptr) {
        kex_return_static_string(result, "absolute");
        return;
    }
    std::string action = dbm_node_name(creator->get_node());
    // The underscore belongs to the prefix, so that only a whole leading word is removed. With the
    // type "point", an action "point_on_curve" becomes "on_curve", while "pointset_fit" stays as
    // it is because "points" differs from "point_".
    std::string type = std::string(dbm_node_name(o->get_main_type())) + "_";
    // An action name shorter than the prefix is harmless here: compare takes only the characters
    // that exist and reports a difference, so the full name is returned.
    if (action.compare(0, type.size(), type) == 0)
        action.erase(0, type.size());
    kex_return_string(result, action.c_str());
}

// ---- relations ----------------------------------------------------------------------------------

void o_is_par_of(Kex_symbol_rec* cell, const char*, Kex_symbol_rec* result)
{
    Zor_object* o = object_of(cell);
    if (o == nullptr)
        return;
    kex_init_group_return(result);
    // The list holds parameters, not actions. An action that uses the object in two parameters is
    // therefore stored twice, since this loop does not filter repeats.
    for (Zor_object_par* p : o->get_used_by_list())
        if (p->get_owner() != nullptr)
            kex_store_group_object(result, &kex_zor_action_type, p->get_owner());
}

// Appends to a group that the caller has already initialised. This lets o_sons add the related
// objects behind those it has stored before, while o_is_prop_of starts with an empty group.
void related_objects(Zor_object* o, Kex_symbol_rec* result)
{
    // The callback has no captures, so the result cell travels through the void pointer and is
    // cast back inside. The cast and the last argument must keep naming the same type.
    o->traverse_relation_table([](Zor_object* related, void* d) {
        kex_store_group_object(static_cast<Kex_symbol_rec*>(d), &kex_zor_object_type, related);
    }, result);
}

void o_is_prop_of(Kex_symbol_rec* cell, const char*, Kex_symbol_rec* result)
{
    Zor_object* o = object_of(cell);
    if (o == nullptr)
        return;
    kex_init_group_return(result);
    related_objects(o, result);
}

void o_is_attrib_of(Kex_symbol_rec* cell, const char*, Kex_symbol_rec* result)
{
    Zor_object* o = object_of(cell);
    if (o == nullptr)
        return;
    kex_init_group_return(result);
    for (Zor_action* a : o->get_is_attrib_of())
        kex_store_group_object(result, &kex_zor_action_type, a);
}

// The members of the group that the node event "sel_show_son_event" fills,
// when the object or its value handles it.
bool son_event_group(Zor_object* o, Zor_group_rec& group)
{
    zor_node_rec* node = run_attrib_basic_node("sel_show_son_event");
    if (node == nullptr)
        return false;
    // The object is asked first, and its value only when the object does not handle the event. A
    // false return tells the caller that neither did, which differs from an event that was handled
    // but left the group empty.
    if (o->handle_node_event(node, &group))
        return true;
    zor_node_rec* objval = main_objval(o);
    Zor_value* value = objval != nullptr ? o->GET_OBJVAL(objval) : nullptr;
    return value != nullptr && value->handle_node_event(node, &group);
}

void o_sons(Kex_symbol_rec* cell, const char*, Kex_symbol_rec* result)
{
    Zor_object* o = object_of(cell);
    if (o == nullptr)
        return;
    // Sons are collected from three sources in this order: results of actions that use the object,
    // related objects, and members delivered by the node event. An object found in more than one
    // source is stored again, as no step here compares with earlier entries.
    kex_init_group_return(result);
    // An action contributes only its select_result. One that has no such result is passed over
    // here, although o_is_par_of still lists the action itself.
    for (Zor_object_par* p : o->get_used_by_list())
        if (p->get_owner() != nullptr && p->get_owner()->select_result() != nullptr)
            kex_store_group_object(result, &kex_zor_object_type, p->get_owner()->select_result());
    related_objects(o, result);
    Zor_group_rec group;
    if (son_event_group(o, group))
        for (int i = 0; i < group.count(); ++i)
            kex_store_group_object(result, &kex_zor_object_type, group.at(i));
}

// Visitor for traverse_family. The data pointer must be the result cell, with its group already
// initialised, because the cast cannot check it.
void store_visit(Zor_object* object, void* data)
{
    kex_store_group_object(static_cast<Kex_symbol_rec*>(data), &kex_zor_object_type, object);
}

void o_allsons(Kex_symbol_rec* cell, const char*, Kex_symbol_rec* result)
{
    Zor_object* o = object_of(cell);
    if (o == nullptr)
        return;
    kex_init_group_return(result);
    Zor_group_rec group;
    // A handled event replaces the object's own family walk; it does not add to it. Even an empty
    // group from the event ends the method, and the result is then empty. In o_sons, by contrast,
    // the event members are added to the other sons.
    if (son_event_group(o, group)) {
        for (int i = 0; i < group.count(); ++i) {
            kex_store_group_object(result, &kex_zor_object_type, group.at(i));
            // Each member is stored first and its family after it. Members are walked one by one
            // into the same result, so a descendant shared by two members can appear under both.
            group.at(i)->traverse_family(true, false, false, store_visit, result);
        }
        return;
    }
    o->traverse_family(true, false, false, store_visit, result);
}

void o_manip_by(Kex_symbol_rec* cell, const char*, Kex_symbol_rec* result)
{
    Zor_object* o = object_of(cell);
    if (o == nullptr)
        return;
    kex_init_group_return(result);
    // As in o_is_par_of, the entries are parameters and the result holds their owning actions;
    // entries without an owner are left out.
    for (Zor_object_par* p : o->get_is_manip_by())
        if (p->get_owner() != nullptr)
            kex_store_group_object(result, &kex_zor_action_type, p->get_owner());
}

// ---- state ---------------------------------------------------------------------------------------

#define OBJECT_TEST(fn, test)                                                       \
    void fn(Kex_symbol_rec* c, const char*, Kex_symbol_rec* r)                      \
    {                                                                               \
        put_boolean(c, r, [](Zor_object* o) { return bool(test); });                \
    }

// The macro builds a getter around an expression that must call the object "o"; bool() turns flag
// values into a plain truth value. A hidden effect reads as not valid even when its valid flag is
// set, so scripts that need to tell the two cases apart must also read "hidden".
OBJECT_TEST(o_valid, o->get_flag(flag_valid) && !o->get_flag(flag_hidden_effect))
OBJECT_TEST(o_evaluated, o->get_flag(flag_evaluated))
OBJECT_TEST(o_just_loaded, o->get_flag(flag_just_loaded))
OBJECT_TEST(o_first_eval_on, o->get_flag(flag_first_eval))
OBJECT_TEST(o_deleted, o->deleted_on())
OBJECT_TEST(o_is_temporary, o->get_flag(flag_temporary))
OBJECT_TEST(o_is_programmed, o->get_flag(flag_programmed))
OBJECT_TEST(o_is_application_programmed, o->get_flag(flag_programmed) && dbm_is_marked_session(o->get_unique_nr()))
OBJECT_TEST(o_is_result, o->is_result())
OBJECT_TEST(o_is_effect, o->is_effect())
OBJECT_TEST(o_hidden, o->get_flag(flag_hidden_effect))
OBJECT_TEST(o_inherited, o->get_flag(flag_inherited))
OBJECT_TEST(o_del_by_close_def, o->get_flag(flag_del_by_close_def))

zor_boolean o_del_by_close_def_set(Kex_symbol_rec* cell, const char*, Kex_symbol_rec* value)
{
    Zor_object* o = object_of(cell);
    bool on = false;
    if (o != nullptr && kex_read_boolean(value, &on))
        o->set_flag(flag_del_by_close_def, on);
    return true;
}

// ---- containers ------------------------------------------------------------------------------------

void o_layer(Kex_symbol_rec* cell, const char*, Kex_symbol_rec* result)
{
    Zor_object* o = object_of(cell);
    if (o == nullptr)
        return;
    // An object in the global basket answers with itself, as does one whose basket is missing or
    // has no owner. The attribute thus gives an object in every case where the cell holds one.
    Zor_basket_rec* basket = o->get_basket();
    if (basket == dbm_global_basket() || basket == nullptr || basket->get_owner() == nullptr)
        put_object(result, o);
    else
        put_object(result, basket->get_owner());
}

void o_corresponding_master_obj(Kex_symbol_rec* cell, const char*, Kex_symbol_rec* result)
{
    Zor_object* o = object_of(cell);
    if (o == nullptr)
        return;
    Zor_object* master = dbm_get_master_object(o);
    // The failure is written as a message and flushed at once, without kex_command_error. The
    // result cell stays unset.
    if (master == nullptr) {
        mes_printf("ERROR: KEX-attribute Zor_object.corresponding_master_obj not found.\n");
        mes_flush();
        return;
    }
    put_object(result, master);
}

void o_user(Kex_symbol_rec* cell, const char*, Kex_symbol_rec* result)
{
    Zor_object* o = object_of(cell);
    if (o == nullptr)
        return;
    // An object in the global basket is its own user object. For others the model's owner is
    // returned, and put_object drops a null, so an object without a model gives no result.
    if (o->get_basket() == dbm_global_basket()) {
        put_object(result, o);
        return;
    }
    Zor_basket_rec* model = o->get_model();
    put_object(result, model != nullptr ? model->get_owner() : nullptr);
}

// The expression must call the record "record". Objects that are not user objects have none, and
// for them the attribute gives no result instead of false, unlike the flag tests above.
#define RECORD_TEST(fn, test)                                                       \
    void fn(Kex_symbol_rec* c, const char*, Kex_symbol_rec* r)                      \
    {                                                                               \
        if (Zor_basket_rec* record = user_record(object_of(c)))                     \
            kex_return_boolean(r, bool(test));                                      \
    }

RECORD_TEST(o_extended, record->extended)
RECORD_TEST(o_is_layer, record->pick_through)
RECORD_TEST(o_object_only, record->object_only)
RECORD_TEST(o_pick_through, record->pick_through)
RECORD_TEST(o_read_only, record->read_only)

void o_open_userinstance(Kex_symbol_rec* cell, const char*, Kex_symbol_rec* result)
{
    Zor_object* o = object_of(cell);
    // user_record returns null for a null object, so inside this branch the object can be used
    // without a check. Both conditions must hold: the record is extended, and the node number of
    // the main type carries the runtime mark.
    if (Zor_basket_rec* record = user_record(o))
        kex_return_boolean(result, record->extended && (o->get_main_type()->number & dbm_runtime_node_mark) != 0);
}

// Here the third argument of the event call is 1 and the answer is read from its return value.
// node_event_setter passes 0 instead and puts the new state into the fourth argument. Mixing up
// the two would turn a read into a write.
void node_event_getter(Kex_symbol_rec* cell, Kex_symbol_rec* result, const char* name)
{
    if (Zor_object* o = object_of(cell))
        kex_return_boolean(result, run_attrib_node_event(name, o, 1, 0) != 0);
}

zor_boolean node_event_setter(Kex_symbol_rec* cell, Kex_symbol_rec* value, const char* name)
{
    Zor_object* o = object_of(cell);
    bool on = false;
    // A value that cannot be read as a boolean is refused before the event is sent, so the
    // object's state is not touched.
    if (o == nullptr || !kex_read_boolean(value, &on))
        return false;
    run_attrib_node_event(name, o, 0, on ? 1 : 0);
    return true;
}

void o_invisible(Kex_symbol_rec* cell, const char* suffix, Kex_symbol_rec* result)
{
    Zor_object* o = object_of(cell);
    if (o == nullptr)
        return;
    Kex_symbol_rec hidden;
    // User objects may provide the attribute themselves. Only a provided true decides; a provided
    // false, or none at all, falls through to the node event. For example, provided false with an
    // event answer of 1 still gives true. The cell "hidden" is read only after it has been filled,
    // so the order of the conditions matters.
    if (o->get_flag(flag_user_type) && run_attrib_provided("Zor_object", cell, "invisible", suffix, &hidden) &&
        hidden.get_boolean_value()) {
        kex_return_boolean(result, true);
        return;
    }
    node_event_getter(cell, result, "invisible");
}
zor_boolean o_invisible_set(Kex_symbol_rec* c, const char*, Kex_symbol_rec* v) { return node_event_setter(c, v, "invisible"); }
void o_suppressed(Kex_symbol_rec* c, const char*, Kex_symbol_rec* r) { node_event_getter(c, r, "suppressed"); }
zor_boolean o_suppressed_set(Kex_symbol_rec* c, const char*, Kex_symbol_rec* v) { return node_event_setter(c, v, "suppressed"); }
void o_skip(Kex_symbol_rec* c, const char*, Kex_symbol_rec* r) { node_event_getter(c, r, "skip"); }
zor_boolean o_skip_set(Kex_symbol_rec* c, const char*, Kex_symbol_rec* v) { return node_event_setter(c, v, "skip"); }

// ---- methods -------------------------------------------------------------------------------------------

void m_uneval(Kex_object* object, Kex_symbol_rec* args, Kex_symbol_rec*)
{
    // The argument is read without a check of its own, because the method table declares exactly
    // one boolean argument for "uneval".
    if (auto* o = static_cast<Zor_object*>(object->element()))
        o->uneval(args[0].get_boolean_value());
}

void m_eval(Kex_object* object, Kex_symbol_rec*, Kex_symbol_rec*)
{
    if (auto* o = static_cast<Zor_object*>(object->element()))
        o->eval();
}

// An object argument: a "Zor_object", also through a shortcut (an action
// identifier stands for its object).
Zor_object* object_argument(Kex_symbol_rec* arg)
{
    Zor_object* object = nullptr;
    // Failure is folded into a null pointer, so callers need just one test for a wrong type and
    // for a missing object.
    return kex_read_object(arg, &object, &kex_zor_object_type) ? object : nullptr;
}

void m_make_dependent_on(Kex_object* object, Kex_symbol_rec* args, Kex_symbol_rec* result)
{
    auto* receiver = static_cast<Zor_object*>(object->element());
    Zor_object* other = object_argument(&args[0]);
    if (receiver == nullptr || other == nullptr) {
        kex_command_error("ERROR: KEX method 'Zor_object.make_dependent_on()':\nparameter must be a Zor_object.", 999);
        return;
    }
    // The argument comes first and the receiver second: a.make_dependent_on(b) calls
    // dbm_force_relation(b, a, true). m_make_independent_from keeps the same order, and swapping
    // it in either one would reverse the dependency.
    kex_return_boolean(result, dbm_force_relation(other, receiver, true));
}

void m_make_independent_from(Kex_object* object, Kex_symbol_rec* args, Kex_symbol_rec* result)
{
    auto* receiver = static_cast<Zor_object*>(object->element());
    Zor_object* other = object_argument(&args[0]);
    if (receiver == nullptr || other == nullptr) {
        kex_command_error("ERROR: KEX method 'Zor_object.make_independent_from()':\nparameter must be a Zor_object.", 999);
        return;
    }
    kex_return_boolean(result, dbm_remove_relation(other, receiver));
}

void m_will_make_loop(Kex_object* object, Kex_symbol_rec* args, Kex_symbol_rec* result)
{
    auto* receiver = static_cast<Zor_object*>(object->element());
    // The cell is dereferenced because its type is compared directly below. Without this, a cell
    // that refers to another one would be judged by the reference and not by the object behind it.
    const Kex_symbol_rec* cell = args[0].deref();
    Zor_object* tested_object = nullptr;
    Zor_action* tested_action = nullptr;
    bool ok = receiver != nullptr && cell->type() == symbol_object && cell->get_object_value() != nullptr;
    // Actions are kept out of this branch on purpose: object_argument would accept one through its
    // shortcut and return only its object. The branch below keeps the action itself, so one
    // without a result object can still be tested.
    if (ok && cell->get_object_type() != &kex_zor_action_type && (tested_object = object_argument(&args[0])) != nullptr) {
        tested_action = tested_object->get_is_created_by();
    } else if (ok && cell->get_object_type() == &kex_zor_action_type) {
        tested_action = static_cast<Zor_action*>(cell->get_object_value());
        // The action's result stands for it in the family test, and the first effect takes over
        // when there is no result. With neither, the object stays null and only the parameter test
        // further down can report a loop.
        tested_object = tested_action->select_result();
        if (tested_object == nullptr && tested_action->has_effects())
            tested_object = tested_action->get_effects().front();
    } else {
        kex_command_error("ERROR: KEX method 'Zor_object.will_make_loop()':\nparameter must be a Zor_object or Zor_action.",
                          999);
        return;
    }
    // The answer starts as false and each test can only raise it. The parameter test is skipped
    // while the action is in its first execution or when there is no action, as for an absolute
    // object.
    bool loop = false;
    // The action would take the receiver as a parameter.
    if (tested_action != nullptr && !tested_action->first_exec_on())
        loop = !dbm_par_allowed_for_action(tested_action, receiver, nullptr);
    // The family test runs only when the parameter test found no loop. For a.will_make_loop(b) it
    // asks whether a belongs to the family of b, that is, whether b would come to depend on
    // something that already stems from it.
    if (!loop && tested_object != nullptr && !tested_object->first_eval_on())
        loop = receiver->is_in_family_of(tested_object);
    kex_return_boolean(result, loop);
}

const method_par_info boolean_argument[] = {{1, symbol_boolean, nullptr}, {0, 0, nullptr}};
// The table asks only for some object and names no object type. The methods check the type
// themselves, which is what lets will_make_loop take an action as well as a model object.
const method_par_info object_argument_info[] = {{1, symbol_object, nullptr}, {0, 0, nullptr}};

// ---- shortcuts --------------------------------------------------------------------------------------------

// The object's value shows its attributes on the object; the object is
// evaluated first unless it is still in its first evaluation.
void value_shortcut(Kex_symbol_rec* cell, Kex_symbol_rec* out)
{
    Zor_object* o = object_of(cell);
    // If the evaluation fails, the output cell stays unset and the shortcut offers no value.
    // During the first evaluation eval() is not called, so code that reads the object's value from
    // within that evaluation does not start it again.
    if (o == nullptr || (!o->first_eval_on() && !o->eval()))
        return;
    // The value stays the object's: the cell only refers to it.
    if (Zor_value* v = main_value(o))
        out->set_object(pcl_value_kex_type(v->get_node()), v);
}

// A cell of this type carries the same Zor_object pointer as the original cell. That is why
// object_of, user_record and o_name work unchanged for the layer attributes.
Kex_object_type layer_type("layer_type");

void layer_shortcut(Kex_symbol_rec* cell, Kex_symbol_rec* out)
{
    Zor_object* o = object_of(cell);
    // For objects that are not layers the output is left unset, so the names declared for
    // "layer_type" do not apply to them.
    if (o != nullptr && o->is_layer())
        out->set_object(&layer_type, o);
}

// The type of the object's value, without evaluating the object.
Kex_object_type* value_type_of(Kex_symbol_rec* cell)
{
    // Must stay free of evaluation, as it only tells the type; value_shortcut is the place where
    // the object is evaluated.
    Zor_object* o = object_of(cell);
    return o != nullptr ? main_value_kex_type(o) : nullptr;
}

// The type told stays while no object forgets its value kind.
Kex_shortcut object_value_shortcut(&kex_zor_object_type, value_shortcut, nullptr, value_type_of,
                                   &dbm_value_kind_serial);

// Each row gives the script name, the type and the getter, and a fourth entry where a setter
// exists. Names ending in "*" stand for a family of attributes, whose getters are handed the
// remaining part as the suffix. "actual_type" and "primnode" share one getter, so a change there
// alters both.
Kex_attrib_decl object_declarations[] = {
    {"name", &kex_zor_object_type, o_name},
    {"active_layer", &kex_zor_object_type, o_active_layer},
    {"tooltip", &kex_zor_object_type, o_tooltip, o_tooltip_set},
    {"type", &kex_zor_object_type, o_type},
    {"actual_type", &kex_zor_object_type, o_actual_type},
    {"primnode", &kex_zor_object_type, o_actual_type},
    {"prim_type", &kex_zor_object_type, o_prim_type},
    {"session_number", &kex_zor_object_type, o_session_number},
    {"number", &kex_zor_object_type, o_number},
    {"session_value", &kex_zor_object_type, o_session_value},
    {"session_offset", &kex_zor_object_type, o_session_offset},
    {"id_value", &kex_zor_object_type, o_id_value},
    {"absolute", &kex_zor_object_type, o_absolute},
    {"created_by", &kex_zor_object_type, o_created_by},
    {"defnode", &kex_zor_object_type, o_defnode},
    {"def_type", &kex_zor_object_type, o_def_type},
    {"is_par_of", &kex_zor_object_type, o_is_par_of},
    {"is_prop_of", &kex_zor_object_type, o_is_prop_of},
    {"is_attrib_of", &kex_zor_object_type, o_is_attrib_of},
    {"sons", &kex_zor_object_type, o_sons},
    {"allsons", &kex_zor_object_type, o_allsons},
    {"manip_by", &kex_zor_object_type, o_manip_by},
    {"valid", &kex_zor_object_type, o_valid},
    {"evaluated", &kex_zor_object_type, o_evaluated},
    {"just_loaded", &kex_zor_object_type, o_just_loaded},
    {"first_eval_on", &kex_zor_object_type, o_first_eval_on},
    {"deleted", &kex_zor_object_type, o_deleted},
    {"is_temporary", &kex_zor_object_type, o_is_temporary},
    {"is_programmed", &kex_zor_object_type, o_is_programmed},
    {"is_application_programmed", &kex_zor_object_type, o_is_application_programmed},
    {"is_result", &kex_zor_object_type, o_is_result},
    {"is_effect", &kex_zor_object_type, o_is_effect},
    {"hidden", &kex_zor_object_type, o_hidden},
    {"inherited", &kex_zor_object_type, o_inherited},
    {"del_by_close_def", &kex_zor_object_type, o_del_by_close_def, o_del_by_close_def_set},
    {"allpars", &kex_zor_object_type, o_allpars},
    {"list_property", &kex_zor_object_type, o_list_property},
    {"list_parameter", &kex_zor_object_type, o_list_parameter},
    {"list_parnode", &kex_zor_object_type, o_list_parnode},
    {"par_*", &kex_zor_object_type, o_par_get, o_par_set},
    {"has_changed_*", &kex_zor_object_type, o_has_changed},
    {"layer", &kex_zor_object_type, o_layer},
    {"corresponding_master_obj", &kex_zor_object_type, o_corresponding_master_obj},
    {"user", &kex_zor_object_type, o_user},
    {"extended", &kex_zor_object_type, o_extended},
    {"invisible", &kex_zor_object_type, o_invisible, o_invisible_set},
    {"suppressed", &kex_zor_object_type, o_suppressed, o_suppressed_set},
    {"skip", &kex_zor_object_type, o_skip, o_skip_set},
    {"is_layer", &kex_zor_object_type, o_is_layer},
    {"object_only", &kex_zor_object_type, o_object_only},
    {"open_userinstance", &kex_zor_object_type, o_open_userinstance},
    {"pick_through", &kex_zor_object_type, o_pick_through},
    {"read_only", &kex_zor_object_type, o_read_only},
    {"attribs_user", &kex_zor_object_type, o_attribs_user},
    {"attribs_ref_user", &kex_zor_object_type, o_attribs_ref_user},
    {"user_*", &kex_zor_object_type, o_user_attribute},
    {"exp_user_*", &kex_zor_object_type, o_exp_user},
    {"ref_user_*", &kex_zor_object_type, o_ref_user},
    {"attribs_symbol", &kex_zor_object_type, o_attribs_symbol},
    {"symbol_*", &kex_zor_object_type, o_symbol},
    {"ref_symbol_*", &kex_zor_object_type, o_ref_symbol},
    {"attrib_*", &kex_zor_object_type, o_attrib},
    {"value", &kex_zor_object_type, o_value, o_value_set},
    {"zor_value", &kex_zor_object_type, o_zor_value},
    {"filename", &kex_zor_object_type, o_filename},
    {"master_node", &kex_zor_object_type, o_master_node},
    {"required_udx_nodes", &kex_zor_object_type, o_required_udx_nodes},
    {"symbolic_name", &kex_zor_object_type, o_symbolic_name},
};

// The third entry is the result type. It is symbol_invalid for "uneval" and "eval", whose
// functions write no result; a method that starts to return something needs this entry changed
// too.
Kex_method_decl object_methods[] = {
    {"uneval", &kex_zor_object_type, symbol_invalid, nullptr, boolean_argument, m_uneval},
    {"eval", &kex_zor_object_type, symbol_invalid, nullptr, nullptr, m_eval},
    {"make_dependent_on", &kex_zor_object_type, symbol_boolean, nullptr, object_argument_info, m_make_dependent_on},
    {"make_independent_from", &kex_zor_object_type, symbol_boolean, nullptr, object_argument_info,
     m_make_independent_from},
    {"will_make_loop", &kex_zor_object_type, symbol_boolean, nullptr, object_argument_info, m_will_make_loop},
};

// ---- "layer_type" -------------------------------------------------------------------------------------------

Kex_shortcut object_layer_shortcut(&kex_zor_object_type, layer_shortcut, &layer_type);

void l_layername(Kex_symbol_rec* c, const char* s, Kex_symbol_rec* r) { o_name(c, s, r); }

void l_status(Kex_symbol_rec* cell, const char* suffix, Kex_symbol_rec* result)
{
    Zor_object* layer = object_of(cell);
    if (layer == nullptr)
        return;
    // The null test is needed because two null pointers would compare equal: a layer without a
    // record would otherwise count as active whenever no basket is active.
    if (layer->get_user_rec() != nullptr && layer->get_user_rec() == dbm_get_active_basket()) {
        kex_return_static_string(result, "active");
        return;
    }
    Pcl_frame_interface& frame = pcl_frame();
    // s and v count the viewports where the layer can be picked or is shown, the two "clear"
    // counters those where it is not. Each viewport that answers raises one counter of each pair,
    // so both pairs have the same sum.
    int s = 0, s_clear = 0, v = 0, v_clear = 0;
    for (int nr = 0; nr < pcl_viewport_count; ++nr) {
        Zor_object* view = frame.view_of_viewport(nr);
        zor_boolean pick = false;
        zor_boolean show = false;
        // A viewport without a view, or whose view gives no flags for the layer, is left out of
        // the counts and so cannot influence the status.
        if (view == nullptr || !frame.view_layer_flags(view, layer, &pick, &show))
            continue;
        (pick ? s : s_clear) += 1;
        (show ? v : v_clear) += 1;
    }
    (void)suffix;
    // With no counted viewport the layer is inactive. Pickable in two of two gives "selectable",
    // in one of two "visible". Not pickable anywhere gives "inactive" if it is shown nowhere, but
    // "visible" if at least one viewport shows it. The active layer never gets here, as it is
    // answered above.
    if (s + s_clear == 0)
        kex_return_static_string(result, "inactive");
    else if (s > 0 && s_clear == 0)
        kex_return_static_string(result, "selectable");
    else if (s == 0 && s_clear > 0 && v == 0 && v_clear > 0)
        kex_return_static_string(result, "inactive");
    else
        kex_return_static_string(result, "visible");
}

RECORD_TEST(l_locked, record->locked)
RECORD_TEST(l_external, record->external)

void l_loaded(Kex_symbol_rec* cell, const char*, Kex_symbol_rec* result)
{
    Zor_object* o = object_of(cell);
    Zor_basket_rec* record = user_record(o);
    if (record == nullptr)
        return;
    const char* file = record->file_name.content();
    bool empty = file == nullptr || *file == 0;
    // Only one combination reads as not loaded: outside the global basket, external, and without a
    // file name. An external layer with a file name gives true, and so does an internal one
    // without a name.
    kex_return_boolean(result, !(o->get_basket() != dbm_global_basket() && record->external && empty));
}

void l_make_internal(Kex_object* object, Kex_symbol_rec*, Kex_symbol_rec*)
{
    auto* layer = static_cast<Zor_object*>(object->element());
    Zor_basket_rec* record = user_record(layer);
    if (record == nullptr)
        return;
    // Both fields change together. Once external is false, l_loaded answers true for the layer
    // even though its file name is now empty.
    record->external = false;
    record->file_name = "";
}

Kex_attrib_decl layer_declarations[] = {
    {"layername", &layer_type, l_layername},
    {"status", &layer_type, l_status},
    {"locked", &layer_type, l_locked},
    {"external", &layer_type, l_external},
    {"loaded", &layer_type, l_loaded},
};

Kex_method_decl layer_methods[] = {
    {"make_internal", &layer_type, symbol_invalid, nullptr, nullptr, l_make_internal},
};

}  // namespace

// The body is empty because only the reference counts: calling this function from another unit
// makes the linker take this unit out of a static library. The shortcuts and tables above are not
// used by name anywhere in this unit, so without such a reference they could be left out of the
// program.
void run_attrib_object_link_unit() {}
