/*
 * Keeps the objects, values and enum fields stored as optionals of parameter nodes, and answers
 * which one applies for a node in a given model. Everything sits in one process-wide Store with a
 * table per level: system, user, master, model and running KEX program. The store functions fill
 * an entry and then set the level's attribute on the node; the level finders test that attribute
 * before they look in the table, so both must agree. dbm_optional_set_for_model joins the levels
 * in the order model, user, system, master and may copy a configuration or master object into the
 * model on the way. Objects and nodes are held as plain pointers, so an object that goes away has
 * to be reported through dbm_optionals_forget_object.
 */
#include "dbm/dbm_optional.h"

#include "dbm/cdl_schema.h"
#include "dbm/dbm_journal.h"
#include "services/dbm_messages.h"
#include "dbm/dbm_par_walk.h"
#include "dbm/zor_basket.h"
#include "dbm/zor_node.h"
#include "dbm/zor_object.h"
#include "dbm/zor_par.h"
#include "kex/kex_program.h"

#include <map>
#include <memory>
#include <utility>

// Both globals are reset together, when their model is forgotten or when everything is cleared.
Zor_basket_rec* dbm_optionals_model = nullptr;
zor_boolean dbm_optionals_model_exists = false;

namespace {

// What one level holds for one node. The three data are independent and may be set side by side; a
// look-up reads the one that fits the node's type. Only the value is owned here. An entry with all
// three null can exist, so finding an entry does not yet mean finding an optional.
struct Entry {
    Zor_object* object = nullptr;
    std::unique_ptr<Zor_value> value;
    zor_node_rec* field = nullptr;
    // Used at the model level: dbm_set_optional_off refuses to remove an entry that has it set.
    bool inherited = false;
};

struct Store {
    std::map<const zor_node_rec*, Entry> system, user, master;
    // Keyed by model and node, so the same node can have different optionals in two models, while
    // the other tables hold one entry per node.
    std::map<std::pair<const Zor_basket_rec*, const zor_node_rec*>, Entry> model;
    // The optionals of the running KEX program: they belong to its program
    // area and are forgotten once another program runs or none does.
    std::map<const zor_node_rec*, Entry> kex;
    // The area the kex table was filled for. It is compared and never dereferenced here, so it may
    // outlive the program.
    const Kex_program_area* kex_area = nullptr;
};

// The running program's optionals; none while no program runs.
std::map<const zor_node_rec*, Entry>* kex_table(Store& s)
{
    const Kex_program_area* area = kex_active() ? kex_get_active_program_area() : nullptr;
    // The table is emptied lazily, on the first access after a change. If program A stored an
    // optional and has ended, the next access sees a null area against A's, clears the entries
    // with their values and returns null.
    if (area != s.kex_area) {
        s.kex.clear();
        s.kex_area = area;
    }
    return area != nullptr ? &s.kex : nullptr;
}

// Built on first use, so code that runs during static initialisation elsewhere can already store
// optionals.
Store& store()
{
    static Store s;
    return s;
}

// The one place that turns a level number into a table. Returns null for an unknown level, for the
// model level without a model and for the KEX level without a running program, even when create is
// set. The entries are map nodes, so a returned pointer survives later insertions and ends only
// when its entry is erased or the table is cleared. The node's attributes are not consulted.
Entry* level_entry(int level, const zor_node_rec* node, Zor_basket_rec* model, bool create)
{
    Store& s = store();
    std::map<const zor_node_rec*, Entry>* table = nullptr;
    switch (level) {
    case dbm_optional_level_system: table = &s.system; break;
    case dbm_optional_level_user: table = &s.user; break;
    case dbm_optional_level_kex:
        table = kex_table(s);
        if (table == nullptr)
            return nullptr;
        break;
    case dbm_optional_level_model: {
        if (model == nullptr)
            return nullptr;
        // Keyed by what get_model() gives, not by the basket passed in: baskets that give the same
        // model share their optionals. An erase must build the same key.
        auto key = std::make_pair(static_cast<const Zor_basket_rec*>(model->get_model()), node);
        auto it = s.model.find(key);
        if (it != s.model.end())
            return &it->second;
        return create ? &s.model[key] : nullptr;
    }
    default:
        return nullptr;
    }
    auto it = table->find(node);
    if (it != table->end())
        return &it->second;
    return create ? &(*table)[node] : nullptr;
}

// The node attribute that announces an optional at the level. Zero stands for a level without one,
// and mark_level then leaves the node alone.
uint32_t level_attribute(int level)
{
    switch (level) {
    case dbm_optional_level_system: return att_par_system_cfg_optional;
    case dbm_optional_level_user: return att_par_user_cfg_optional;
    case dbm_optional_level_model: return att_par_model_optional;
    case dbm_optional_level_kex: return att_par_kex_optional;
    default: return 0;
    }
}

// Master entries are kept apart from level_entry: no level number leads to them, and they are read
// only for nodes with the master attribute.
Entry* master_entry(const zor_node_rec* node)
{
    auto it = store().master.find(node);
    return it != store().master.end() ? &it->second : nullptr;
}

// A configuration-level object lives in the configuration model; a model
// uses its own copy (same unique number), made on first use.
Zor_object* object_in_model(Zor_object* object, Zor_basket_rec* model, const char* not_found, const char* failed)
{
    if (object == nullptr) {
        dbm_severe(not_found);
        return nullptr;
    }
    if (model == nullptr)
        return object;
    // Looking by number first keeps repeated look-ups from making a second copy: the first call
    // copies, and later ones find that copy here.
    if (Zor_object* present = model->find_object_by_id(object->get_unique_nr(), true))
        return present;
    Zor_object* copy = object->copy_to_model(model, true);
    if (copy == nullptr)
        dbm_severe(failed);
    return copy;
}

// The two node types whose optional is an object; the others looked up here take a value or an
// enum field.
bool object_kind(const zor_node_rec* node)
{
    return node->typ == appl_ref_object_of_par || node->typ == appl_any_of_par;
}

// No optional stored at any level the model's look-up asks: every action a
// file holds asks for each of its parameters, and nearly always nothing is
// stored.
bool nothing_stored()
{
    const Store& s = store();
    return s.model.empty() && s.user.empty() && s.system.empty() && s.master.empty();
}

}  // namespace

// Null when the node lacks the level's attribute, even if an entry exists. The object comes back
// as stored, without being copied into the model. The node must not be null, here and in the value
// and enum finders below.
Zor_object* dbm_find_optional_object(int level, zor_node_rec* node, Zor_basket_rec* model)
{
    if (!dbm_node_has_attribute(node, level_attribute(level)))
        return nullptr;
    Entry* e = level_entry(level, node, model, false);
    return e != nullptr ? e->object : nullptr;
}

// The entry keeps ownership of the value: the pointer ends when the optional is switched off, its
// model forgotten or the store cleared.
Zor_value* dbm_find_optional_value(int level, zor_node_rec* node, Zor_basket_rec* model)
{
    if (!dbm_node_has_attribute(node, level_attribute(level)))
        return nullptr;
    Entry* e = level_entry(level, node, model, false);
    return e != nullptr ? e->value.get() : nullptr;
}

zor_node_rec* dbm_find_optional_enum(int level, zor_node_rec* node, Zor_basket_rec* model)
{
    if (!dbm_node_has_attribute(node, level_attribute(level)))
        return nullptr;
    Entry* e = level_entry(level, node, model, false);
    return e != nullptr ? e->field : nullptr;
}

// Reads the entry without testing the node's attribute, unlike the finders above, and hands out
// all three data at once. A null node gives an empty result.
Dbm_optional_found dbm_stored_optional(int level, const zor_node_rec* node, Zor_basket_rec* model)
{
    Dbm_optional_found found;
    if (const Entry* e = node != nullptr ? level_entry(level, node, model, false) : nullptr) {
        found.object = e->object;
        found.value = e->value.get();
        found.field = e->field;
    }
    return found;
}

// Does not test the attribute itself; dbm_optional_set_for_model does so before calling. With a
// model the result is that model's own object and the call may add it there; without one it is the
// stored configuration object.
Zor_object* dbm_user_cfg_optional_object_set(zor_node_rec* node, Zor_basket_rec* model)
{
    Entry* e = level_entry(dbm_optional_level_user, node, nullptr, false);
    if (e == nullptr || e->object == nullptr)
        return nullptr;
    return object_in_model(e->object, model, "dbm_user_cfg_optional_object_set : optional object not found !!!",
                           "dbm_user_cfg_optional_object_set : copy FAILED !!!");
}

Zor_object* dbm_system_cfg_optional_object_set(zor_node_rec* node, Zor_basket_rec* model)
{
    Entry* e = level_entry(dbm_optional_level_system, node, nullptr, false);
    if (e == nullptr || e->object == nullptr)
        return nullptr;
    return object_in_model(e->object, model, "dbm_system_cfg_optional_object_set : optional object not found !!!",
                           "dbm_system_cfg_optional_object_set : copy FAILED !!!");
}

// Goes through the full look-up, so a model's own optional comes before the user and system ones,
// and a master object can be the answer too. The value and enum counterparts below ask only the
// user level and then the system level.
Zor_object* dbm_system_optional_object(zor_node_rec* node, Zor_basket_rec* model)
{
    Dbm_optional_found found;
    return object_kind(node) && dbm_optional_set_for_model(node, model, &found) ? found.object : nullptr;
}

Zor_value* dbm_system_optional_value(zor_node_rec* node)
{
    if (Zor_value* v = dbm_find_optional_value(dbm_optional_level_user, node))
        return v;
    return dbm_find_optional_value(dbm_optional_level_system, node);
}

zor_node_rec* dbm_system_optional_enum(zor_node_rec* node)
{
    if (zor_node_rec* f = dbm_find_optional_enum(dbm_optional_level_user, node))
        return f;
    return dbm_find_optional_enum(dbm_optional_level_system, node);
}

// The field is written on failure too, as null, so a caller need not set it beforehand.
zor_boolean dbm_model_enum_optional(Zor_basket_rec* model, zor_node_rec* node, zor_node_rec** field)
{
    zor_node_rec* f = dbm_find_optional_enum(dbm_optional_level_model, node, model);
    if (field != nullptr)
        *field = f;
    return f != nullptr;
}

// Finds the optional that applies to the node and fills the part of found that fits the node's
// type. The first level with a result wins: a value stored for both the model and the user gives
// the model's. The result is emptied first, so nothing from an earlier call survives a false
// return. An object look-up can change the model, because configuration and master objects are
// copied into it on first use. The early way out leaves alternatives alone, since their own nodes
// carry the attributes that decide.
zor_boolean dbm_optional_set_for_model(zor_node_rec* node, Zor_basket_rec* model, Dbm_optional_found* found)
{
    Dbm_optional_found local;
    Dbm_optional_found& out = found != nullptr ? *found : local;
    out = Dbm_optional_found{};
    if (node == nullptr)
        return false;
    // A node of the master level goes on: its missing entry is reported.
    if (node->typ != appl_alt_of_par && nothing_stored() && !dbm_node_has_attribute(node, att_par_master_optional))
        return false;
    switch (node->typ) {
    case appl_ref_object_of_par:
    case appl_any_of_par: {
        // The model's own object is taken as stored; only the user, system and master ones go
        // through a copy into the model. The attribute tests below are needed because the two set
        // functions do not make them.
        Zor_object* object = dbm_find_optional_object(dbm_optional_level_model, node, model);
        if (object == nullptr && dbm_node_has_attribute(node, att_par_user_cfg_optional))
            object = dbm_user_cfg_optional_object_set(node, model);
        if (object == nullptr && dbm_node_has_attribute(node, att_par_system_cfg_optional))
            object = dbm_system_cfg_optional_object_set(node, model);
        if (object == nullptr && dbm_node_has_attribute(node, att_par_master_optional)) {
            Entry* master = master_entry(node);
            // A node with the master attribute promises an entry, so a missing one is reported as
            // severe and not treated as merely unset.
            if (master == nullptr || master->object == nullptr) {
                dbm_severe("dbm_optional_set_for_model : optional object not found in master !!!");
                return false;
            }
            object = model != nullptr ? model->find_object_by_id(master->object->get_unique_nr(), true) : master->object;
            // Reached only with a model: without one the object is the master's, already known to
            // be non-null. The copy is looked up again by its number, so that it counts only if
            // the model really holds it.
            if (object == nullptr) {
                master->object->copy_to_model(model, true);
                object = model->find_object_by_id(master->object->get_unique_nr(), true);
                if (object == nullptr) {
                    dbm_severe("dbm_optional_set_for_model : copy FAILED !!!");
                    return false;
                }
            }
        }
        if (object == nullptr)
            return false;
        // The active basket may hold an object of the same number as the one found in another
        // basket; the caller then gets the active basket's. If it holds none, the object found
        // stays the answer.
        Zor_basket_rec* active = dbm_get_active_basket();
        if (active != nullptr && object->get_basket() != active)
            if (Zor_object* local_copy = active->find_object_by_id(object->get_unique_nr(), false))
                object = local_copy;
        out.object = object;
        return true;
    }
    case appl_ref_value_of_par: {
        Zor_value* value = dbm_find_optional_value(dbm_optional_level_model, node, model);
        // The user and system finders test their attributes themselves, so no test is needed here
        // as it was for objects.
        if (value == nullptr)
            value = dbm_find_optional_value(dbm_optional_level_user, node);
        if (value == nullptr)
            value = dbm_find_optional_value(dbm_optional_level_system, node);
        if (value == nullptr && dbm_node_has_attribute(node, att_par_master_optional)) {
            Entry* master = master_entry(node);
            if (master == nullptr || !master->value) {
                dbm_severe("dbm_optional_set_for_model : optional value not found in master !!!");
                return false;
            }
            value = master->value.get();
        }
        out.value = value;
        return value != nullptr;
    }
    case appl_ref_enum_of_par: {
        zor_node_rec* field = dbm_find_optional_enum(dbm_optional_level_model, node, model);
        if (field == nullptr)
            field = dbm_find_optional_enum(dbm_optional_level_user, node);
        if (field == nullptr)
            field = dbm_find_optional_enum(dbm_optional_level_system, node);
        if (field == nullptr && dbm_node_has_attribute(node, att_par_master_optional)) {
            Entry* master = master_entry(node);
            if (master == nullptr || master->field == nullptr) {
                dbm_severe("dbm_optional_set_for_model : optional enum not found in master !!!");
                return false;
            }
            field = master->field;
        }
        out.field = field;
        return field != nullptr;
    }
    // The first alternative with an optional wins, whatever its level: a system value on the first
    // alternative comes before a model value on the second. Alternatives of other types, a nested
    // alt among them, are passed over. Each inner call empties the result before it searches, so a
    // failed alternative leaves nothing behind.
    case appl_alt_of_par:
        for (zor_node_rec* alt = cdl_get_pars_of_alt(node); alt != nullptr; alt = alt->right)
            if ((object_kind(alt) || alt->typ == appl_ref_value_of_par || alt->typ == appl_ref_enum_of_par) &&
                dbm_optional_set_for_model(alt, model, &out))
                return true;
        return false;
    default:
        return false;
    }
}

bool dbm_optionals_none_stored()
{
    return nothing_stored();
}

// A cheap test by which a caller can skip the look-up. True means that dbm_optional_set_for_model
// would find nothing for any model; false only means that it has to be asked. Alternatives and
// master nodes give false because their look-up can succeed or report an error, and so does a null
// node.
bool dbm_optional_never_found(const zor_node_rec* node)
{
    constexpr uint32_t levels = att_par_model_optional | att_par_user_cfg_optional | att_par_system_cfg_optional;
    if (node == nullptr || node->typ == appl_alt_of_par || dbm_node_has_attribute(node, att_par_master_optional))
        return false;
    // One common bit is enough to make a look-up necessary: a node with just the user attribute
    // gives false as soon as anything is stored, even if that belongs to another node.
    return nothing_stored() || (node->codeset & levels) == 0;
}

// For a master node the attribute alone is the answer: nothing is copied and a missing entry is
// not reported. For other nodes this is the full look-up, so even a plain question can copy a
// configuration object into the model.
zor_boolean dbm_optional_set_for_model(zor_node_rec* node, Zor_basket_rec* model)
{
    if (node != nullptr && node->typ != appl_alt_of_par && dbm_node_has_attribute(node, att_par_master_optional))
        return true;
    return dbm_optional_set_for_model(node, model, nullptr);
}

zor_boolean dbm_optional_is_set_for_model(zor_node_rec* node, Zor_basket_rec* model)
{
    return dbm_optional_set_for_model(node, model);
}

zor_boolean dbm_optional_available(zor_node_rec* node, Zor_basket_rec* model)
{
    return dbm_optional_set_for_model(node, model);
}

// ---- storing ----------------------------------------------------------------------------

namespace {
// A node names the levels it holds an optional at, and the look-ups read
// only those: a store marks its level (a parameter the user made optional
// from the popup, or a script's set_optional_on, on a node whose schema
// names no level). The mark stays when the optional is switched off: the
// look-up then finds no entry.
void mark_level(zor_node_rec* node, int level)
{
    if (uint32_t bit = level_attribute(level))
        dbm_node_set_attribute(node, bit, true);
}

// The stores answer whether the optional is in place afterwards.
bool store_value(zor_node_rec* node, const Zor_value* value, int level, Zor_basket_rec* model)
{
    if (node == nullptr || value == nullptr)
        return false;
    Entry* e = level_entry(level, node, model, true);
    if (e == nullptr)
        return false;
    // A value already there is filled again, not replaced, so pointers handed out by earlier
    // look-ups stay valid and see the new contents.
    if (!e->value)
        e->value.reset(dbm_new_value(value->get_node()));
    if (!e->value)
        return false;
    e->value->COPY(value, 0);
    // Marked last, so that a store which failed above does not announce an optional on the node.
    mark_level(node, level);
    return true;
}

// Keeps the caller's pointer without owning the object. A null object is accepted and makes an
// entry that the look-ups treat as unset.
bool store_object(zor_node_rec* node, Zor_object* object, int level, Zor_basket_rec* model)
{
    Entry* e = node != nullptr ? level_entry(level, node, model, true) : nullptr;
    if (e == nullptr)
        return false;
    e->object = object;
    mark_level(node, level);
    return true;
}

bool store_enum(zor_node_rec* node, zor_node_rec* field, int level, Zor_basket_rec* model)
{
    Entry* e = node != nullptr ? level_entry(level, node, model, true) : nullptr;
    if (e == nullptr)
        return false;
    e->field = field;
    mark_level(node, level);
    return true;
}
}  // namespace

void dbm_set_optional_value(zor_node_rec* node, const Zor_value* value, int level, Zor_basket_rec* model)
{
    store_value(node, value, level, model);
}

void dbm_set_optional_object(zor_node_rec* node, Zor_object* object, int level, Zor_basket_rec* model)
{
    store_object(node, object, level, model);
}

void dbm_add_optional_value(zor_node_rec* node, const Zor_value* value, int level, Zor_basket_rec* model)
{
    dbm_set_optional_value(node, value, level, model);
}

void dbm_add_optional_object(zor_node_rec* node, Zor_object* object, int level, Zor_basket_rec* model)
{
    dbm_set_optional_object(node, object, level, model);
}

void dbm_add_optional_enum(zor_node_rec* node, zor_node_rec* field, int level, Zor_basket_rec* model)
{
    store_enum(node, field, level, model);
}

void dbm_set_optional_enum(zor_node_rec* node, zor_node_rec* field, int level, Zor_basket_rec* model)
{
    store_enum(node, field, level, model);
}

// Changes an entry that exists and does nothing without one, so the optional has to be stored
// before it is flagged.
void dbm_set_optional_inherited(zor_node_rec* node, Zor_basket_rec* model, zor_boolean inherited)
{
    if (Entry* e = level_entry(dbm_optional_level_model, node, model, false))
        e->inherited = inherited;
}

// Removes the model's entry as a whole: object, value and field together. False comes only for a
// null node or an inherited optional; switching off what was never set succeeds and is journalled
// as well. from_kex chooses the text of the journalled statement, not the level.
zor_boolean dbm_set_optional_off(zor_node_rec* node, Zor_basket_rec* model, zor_boolean from_kex)
{
    if (node == nullptr)
        return false;
    Entry* e = level_entry(dbm_optional_level_model, node, model, false);
    if (e != nullptr && e->inherited) {
        dbm_report(71, dbm_class_warning,
                   "This optional can not be set off in the calling environment\nsince the optional is inherited from a UDOT or UDA definition.\nEdit the definition when the optional has to be set off");
        return false;
    }
    // An entry was found, so the model is not null here: level_entry gives none for the model
    // level without a model.
    if (e != nullptr)
        store().model.erase(std::make_pair(static_cast<const Zor_basket_rec*>(model->get_model()),
                                           static_cast<const zor_node_rec*>(node)));
    if (dbm_protocol_on()) {
        dbm_protocol_text("set_optional_off (");
        dbm_protocol_node(node);
        if (from_kex)
            dbm_protocol_text(", \"kex\")\n");
        else if (model != nullptr)
            dbm_protocol_text(", \"model\")\n");
        else
            dbm_protocol_text(")\n");
        dbm_protocol_end_statement();
    }
    return true;
}

namespace {
enum class Datum { object, value, field };

// Clears one datum and leaves the others in the entry. If a model entry holds a value and a field,
// switching the value off keeps it for the field, and switching the field off then erases it.
// Erasing the last empty entries matters because nothing_stored looks at whether the tables are
// empty, not at what their entries hold.
void datum_off(int level, zor_node_rec* node, Zor_basket_rec* model, Datum datum)
{
    Entry* e = node != nullptr ? level_entry(level, node, model, false) : nullptr;
    if (e == nullptr)
        return;
    switch (datum) {
    case Datum::object: e->object = nullptr; break;
    case Datum::value: e->value.reset(); break;
    case Datum::field: e->field = nullptr; break;
    }
    if (e->object != nullptr || e->value != nullptr || e->field != nullptr)
        return;
    Store& s = store();
    if (level == dbm_optional_level_model)
        s.model.erase(std::make_pair(static_cast<const Zor_basket_rec*>(model->get_model()),
                                     static_cast<const zor_node_rec*>(node)));
    else
        s.user.erase(node);
}
}  // namespace

void dbm_set_model_optional_object_off(zor_node_rec* node, Zor_basket_rec* model)
{
    datum_off(dbm_optional_level_model, node, model, Datum::object);
}
void dbm_set_model_optional_value_off(zor_node_rec* node, Zor_basket_rec* model)
{
    datum_off(dbm_optional_level_model, node, model, Datum::value);
}
void dbm_set_model_optional_enum_off(zor_node_rec* node, Zor_basket_rec* model)
{
    datum_off(dbm_optional_level_model, node, model, Datum::field);
}
void dbm_set_user_cfg_optional_object_off(zor_node_rec* node)
{
    datum_off(dbm_optional_level_user, node, nullptr, Datum::object);
}
void dbm_set_user_cfg_optional_value_off(zor_node_rec* node)
{
    datum_off(dbm_optional_level_user, node, nullptr, Datum::value);
}
void dbm_set_user_cfg_optional_enum_off(zor_node_rec* node)
{
    datum_off(dbm_optional_level_user, node, nullptr, Datum::field);
}
void dbm_set_system_cfg_optional_enum_off(zor_node_rec* node)
{
    datum_off(dbm_optional_level_system, node, nullptr, Datum::field);
}

// Stores the parameter's current content as the model's optional and journals the statement if
// that worked. Kinds without a store report a message and leave stored false, so they never reach
// the journal.
void dbm_set_optional_on(zor_node_rec* node, Zor_par* par, Zor_basket_rec* model)
{
    if (node == nullptr || par == nullptr)
        return;
    // An optional of an alt belongs to the alternative the parameter was made from, because the
    // look-up searches the alternatives and not the alt node. The journal below still names the
    // node as passed in.
    zor_node_rec* target = node;
    if (node->typ == appl_alt_of_par)
        for (zor_node_rec* alt = cdl_get_pars_of_alt(node); alt != nullptr; alt = alt->right)
            if (alt == par->get_node())
                target = alt;
    bool stored = false;
    switch (dbm_par_kind(par)) {
    case Dbm_par_kind::value:
        stored = store_value(target, par->get_value(), dbm_optional_level_model, model);
        break;
    case Dbm_par_kind::enumeration:
        stored = store_enum(target, par->get_enum(), dbm_optional_level_model, model);
        break;
    case Dbm_par_kind::object:
    case Dbm_par_kind::any:
        stored = store_object(target, par->get_object(), dbm_optional_level_model, model);
        break;
    case Dbm_par_kind::star:
        dbm_severe("Set optional star not yet implemented !");
        break;
    case Dbm_par_kind::sequence:
        dbm_severe("Set optional sequence not yet implemented !");
        break;
    case Dbm_par_kind::alt:
        dbm_report(16, dbm_class_error, "An 'alt' parameter may not exist anymore at this stage");
        break;
    case Dbm_par_kind::none:
        dbm_severe("Set optional not yet implemented for this kind of parameter !");
        break;
    }
    // Journalled only once the optional is in place: a refused one would
    // replay as a statement that sets nothing.
    if (!stored || !dbm_protocol_on())
        return;
    dbm_protocol_references(par, nullptr);
    dbm_protocol_text("set_optional_on (");
    dbm_protocol_node(node);
    dbm_protocol_text(", ");
    Dbm_protocol_par_context context;
    context.optionals_empty = false;
    dbm_protocol_par(par, &context);
    dbm_protocol_text(")\n");
    dbm_protocol_end_statement();
}

// ---- master optionals --------------------------------------------------------------------

void dbm_set_master_optional_object(zor_node_rec* node, Zor_object* object)
{
    // The master setters do not mark the node as the other stores do: the entry is found only if
    // the node has the master attribute already. Any master entry also ends the nothing_stored
    // shortcut for all nodes.
    store().master[node].object = object;
}

void dbm_set_master_optional_value(zor_node_rec* node, Zor_value* value)
{
    Entry& e = store().master[node];
    // The old value is freed before the new one is made, so pointers to it end here. A null
    // argument leaves the entry without a value.
    e.value.reset();
    if (value != nullptr) {
        e.value.reset(dbm_new_value(value->get_node()));
        if (e.value)
            e.value->COPY(value, 0);
    }
}

void dbm_set_master_optional_enum(zor_node_rec* node, zor_node_rec* field)
{
    store().master[node].field = field;
}

// ---- forgetting ---------------------------------------------------------------------------

void dbm_optionals_forget_object(Zor_object* object)
{
    Store& s = store();
    // Only the pointer is cleared and the entry stays, since it may also hold a value or a field.
    for (auto* table : {&s.system, &s.user, &s.master})
        for (auto& [node, e] : *table)
            if (e.object == object)
                e.object = nullptr;
    for (auto& [key, e] : s.model)
        if (e.object == object)
            e.object = nullptr;
    // An object with a basket of its own takes the optionals stored for that basket along.
    if (Zor_basket_rec* record = object->get_user_rec())
        dbm_optionals_forget_model(record);
}

// Compares the basket itself with the stored keys, which are get_model() results: a basket that is
// not its own model matches no entry.
void dbm_optionals_forget_model(Zor_basket_rec* model)
{
    Store& s = store();
    for (auto it = s.model.begin(); it != s.model.end();)
        it = it->first.first == model ? s.model.erase(it) : std::next(it);
    if (dbm_optionals_model == model) {
        dbm_optionals_model = nullptr;
        dbm_optionals_model_exists = false;
    }
}

// Drops all levels, the KEX one included, and frees their values, so pointers from earlier
// look-ups must not be used afterwards. The level attributes stay on the nodes, and look-ups
// through them then find no entry.
void dbm_optionals_clear()
{
    store() = Store{};
    dbm_optionals_model = nullptr;
    dbm_optionals_model_exists = false;
}
