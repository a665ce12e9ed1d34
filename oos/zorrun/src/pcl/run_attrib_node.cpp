// Script attributes of schema nodes ("node_type"): identity and names, the
// tree around a node, look-ups of sub-nodes by name, attributes, form
// positions, and the extension types "def_type", "enum_type" and
// "appl_type".

#include "pcl/cfg_dbm.h"
#include "cfg_dbm_tables.h"
#include "pcl/run_attrib.h"

#include "dbm/cdl_schema.h"
#include "dbm/dbm_models.h"
#include "dbm/dbm_eval.h"
#include "dbm/dbm_journal.h"
#include "dbm/dbm_marker.h"
#include "dbm/dbm_services.h"
#include "dbm/zor_application.h"
#include "dbm/zor_basket.h"
#include "dbm/zor_node.h"
#include "runtime/id_manager.h"

#include <cstring>
#include <string>
#include <vector>

namespace {

// Reads the cell through deref() first, so a cell that refers to another one gives the node of its
// target. The cast is unchecked and relies on the cell's type: "node_type", "def_type",
// "enum_type" and "appl_type" cells set up here carry a plain zor_node_rec. The result can be
// null, which callers test before they read a field.
zor_node_rec* node_of(Kex_symbol_rec* cell)
{
    return static_cast<zor_node_rec*>(cell->deref()->get_object_value());
}

// A null node leaves the result as it was. Look-ups can therefore pass on their miss directly, and
// the script gets no value instead of a null node.
void put_node(Kex_symbol_rec* result, zor_node_rec* node)
{
    if (node != nullptr)
        kex_return_object(result, &kex_node_type, node);
}

// A node with number 0 never matches, even when its name is equal. The null test has to come
// before strcmp, since nodes may have no name.
bool named(const zor_node_rec* node, const char* name)
{
    return node->name != nullptr && node->number != 0 && std::strcmp(node->name, name) == 0;
}

// Walks the siblings through "right" and never goes down a level. With duplicate names the first
// in chain order wins, and a null start is simply an empty chain.
zor_node_rec* in_chain(zor_node_rec* first, const char* name)
{
    for (zor_node_rec* n = first; n != nullptr; n = n->right)
        if (named(n, name))
            return n;
    return nullptr;
}

// ---- look-ups by suffix ------------------------------------------------------------------------

struct Node_search {
    // Borrowed from the caller's suffix, so the search record must not outlive the n_node call
    // that builds it.
    const char* name;
    zor_node_rec* found = nullptr;
};

// Callback for dbm_traverse_nodes; data must point to a Node_search.
void find_node_by_name(zor_node_rec* node, void* data)
{
    auto* search = static_cast<Node_search*>(data);
    // The test on "found" keeps the first match, even if the callback should run again after the
    // stop was requested.
    if (search->found == nullptr && named(node, search->name)) {
        search->found = node;
        dbm_stop_traverse();
    }
}

// Unlike the chain look-ups, this searches a whole tree to any depth. Traversal order decides
// between equal names.
void n_node(Kex_symbol_rec* cell, const char* suffix, Kex_symbol_rec* result)
{
    zor_node_rec* node = node_of(cell);
    if (node == nullptr)
        return;
    Node_search search{suffix};
    // Nodes without a number are walked through but never match. The
    // configuration's root stands for every application's tree.
    if (node == glob_application_description()) {
        Zor_applic_array& applications = glob_applic_array();
        // The callback's stop request concerns the running traversal, so the loop tests "found"
        // itself. Without that test the next application's tree would be walked although the
        // answer is known. Empty slots in the array are skipped.
        for (int i = 0; i < applications.count() && search.found == nullptr; ++i)
            if (applications[i] != nullptr)
                dbm_traverse_nodes(applications[i]->get_root(), false, true, false, true, find_node_by_name, &search);
    } else {
        dbm_traverse_nodes(node, true, true, false, true, find_node_by_name, &search);
    }
    put_node(result, search.found);
}

// A category list of the configuration root; "zor_dummy_node" gives its
// first node.
void category(Kex_symbol_rec* cell, const char* suffix, Kex_symbol_rec* result, int index)
{
    // The lists belong to the configuration as a whole, so any node but its root gets no result.
    zor_node_rec* node = node_of(cell);
    if (node == nullptr || node != glob_application_description())
        return;
    std::vector<zor_node_rec*> list = cdl_configuration_list(index);
    if (std::strcmp(suffix, "zor_dummy_node") == 0) {
        // The first node is returned without a look at its name or number, so this also reaches a
        // node that named() would refuse.
        if (!list.empty())
            put_node(result, list.front());
        return;
    }
    for (zor_node_rec* n : list)
        if (named(n, suffix)) {
            put_node(result, n);
            return;
        }
}

// Stamps out one getter per category, because the declaration table takes a plain function and has
// no place for the list index.
#define CATEGORY(fn, index)                                                   \
    void fn(Kex_symbol_rec* c, const char* s, Kex_symbol_rec* r)              \
    {                                                                         \
        category(c, s, r, index);                                             \
    }
// The indices are those of cdl_configuration_list. p_list and p_list_parttype use the same numbers
// literally: 1 objects, 2 values, 3 enumerations, 4 actions, 6 menus. A change of numbering has to
// be made in all these places.
CATEGORY(n_o, 1)
CATEGORY(n_a, 4)
CATEGORY(n_ag, 5)
CATEGORY(n_m, 6)
CATEGORY(n_og, 7)
CATEGORY(n_v, 2)
CATEGORY(n_en, 3)
CATEGORY(n_vp, 8)
CATEGORY(n_ev, 9)
CATEGORY(n_pm, 10)

void n_ef(Kex_symbol_rec* cell, const char* suffix, Kex_symbol_rec* result)
{
    zor_node_rec* node = node_of(cell);
    if (node != nullptr && node->typ == appl_enums_of_application)
        put_node(result, in_chain(cdl_get_enum_fields_of_enum(node), suffix));
}

// Gives the head of the chain for the kinds that have parameters or properties. Other kinds give
// null, which in_chain and the loops over the chain treat as empty. n_list_par relies on this for
// sequence, star and alternative nodes, n_p for all five kinds.
zor_node_rec* parameter_chain(const zor_node_rec* node)
{
    switch (node->typ) {
    case appl_objects_of_application: return cdl_get_properties_of_object(node);
    case appl_actions_of_application: return cdl_get_pars_of_action(node);
    case appl_sequence_of_par: return cdl_get_pars_of_sequence(node);
    case appl_star_of_par: return cdl_get_par_of_star(node);
    case appl_alt_of_par: return cdl_get_pars_of_alt(node);
    default: return nullptr;
    }
}

void n_p(Kex_symbol_rec* cell, const char* suffix, Kex_symbol_rec* result)
{
    if (zor_node_rec* node = node_of(cell))
        put_node(result, in_chain(parameter_chain(node), suffix));
}

void n_vm(Kex_symbol_rec* cell, const char* suffix, Kex_symbol_rec* result)
{
    zor_node_rec* node = node_of(cell);
    if (node != nullptr && node->typ == appl_objects_of_application)
        put_node(result, in_chain(cdl_get_visualisation_methods_of_object(node), suffix));
}

// ---- names ----------------------------------------------------------------------------------------

bool user_node(const zor_node_rec* node)
{
    // The mark is a bit within the node number itself. It decides whether a node may be renamed,
    // takes a "frame_user_help" value and has an expanded number.
    return (node->number & dbm_runtime_node_mark) != 0;
}

void n_name(Kex_symbol_rec* cell, const char*, Kex_symbol_rec* result)
{
    zor_node_rec* node = node_of(cell);
    if (node != nullptr && node->name != nullptr)
        kex_return_string(result, node->name);
}

zor_boolean n_name_set(Kex_symbol_rec* cell, const char*, Kex_symbol_rec* value)
{
    zor_node_rec* node = node_of(cell);
    // A node without a name is refused like a system node, so this setter can replace a name but
    // never give a first one.
    if (node == nullptr || node->name == nullptr || !user_node(node)) {
        pcl_error(204, "Can't modify name of system defined 'node_type'");
        return false;
    }
    const char* name = kex_get_string_readonly(value);
    if (name == nullptr) {
        pcl_error(203, "Assignment to name : 'string' expected");
        return false;
    }
    // The journal renames it too, under the name it had: a replay would
    // otherwise go on with the old name.
    const std::string path = dbm_protocol_on() ? dbm_node_path(node) : std::string();
    // The path has to be built before this call, since it contains the old name. For a node at
    // path P the journal gets "P.name = " followed by the quoted new name.
    dbm_rename_node(node, name);
    // An empty path covers both cases without an entry: the journal is off, or dbm_node_path
    // returned nothing.
    if (!path.empty()) {
        dbm_protocol_text((path + ".name = ").c_str());
        dbm_protocol_quoted(name);
        dbm_protocol_text("\n");
        dbm_protocol_end_statement();
    }
    return true;
}

// ---- attributes provided by the layers above (icons, help, definitions) ------------------

#define PROVIDED(fn, attribute)                                                               \
    void fn(Kex_symbol_rec* c, const char* s, Kex_symbol_rec* r)                              \
    {                                                                                         \
        run_attrib_provided("node_type", c, attribute, s, r);                                 \
    }
// The attribute name is passed as a fixed string, so providers are found by that text and it has
// to match theirs. The getters drop the return value: if nobody provides the attribute, no default
// is put in its place, unlike in n_kex_par.
PROVIDED(n_asciiicon, "asciiicon")
PROVIDED(n_icon, "icon")
PROVIDED(n_hatchicon, "hatchicon")
PROVIDED(n_inverseicon, "inverseicon")
PROVIDED(n_hexicon, "hexicon")
PROVIDED(n_monochromeicon, "monochromeicon")
PROVIDED(n_udx_rec, "udx_rec")
PROVIDED(n_symbolic_name, "symbolic_name")
PROVIDED(n_required_udx_nodes, "required_udx_nodes")
PROVIDED(n_obj_in_master, "obj_in_master")
PROVIDED(n_frame_user_help, "frame_user_help")
PROVIDED(n_list_fields, "list_fields")

zor_boolean n_frame_user_help_set(Kex_symbol_rec* cell, const char* suffix, Kex_symbol_rec* value)
{
    zor_node_rec* node = node_of(cell);
    // Only a group of exactly two elements on a runtime node is handed on. Other values and system
    // nodes are passed over without an error, and the assignment still counts as accepted.
    if (node != nullptr && user_node(node) && kex_group_length(value->deref()) == 2)
        run_attrib_provide_set("node_type", cell, "frame_user_help", suffix, value);
    return true;
}

// ---- user definitions ------------------------------------------------------------------------------

Zor_basket_rec* definition_basket(zor_node_rec* node)
{
    // The kind is tested before the info record is fetched, because the cast below holds only for
    // user-defined nodes. Null stands for three cases alike: wrong kind, no record, or a record
    // without a basket.
    if (node == nullptr || (!cdl_node_is_udot_node(node) && !cdl_node_is_uda_node(node)))
        return nullptr;
    auto* record = static_cast<Zor_user_definition_rec*>(dbm_get_info_from_node(node, glob_udot_or_uda_info_id));
    return record != nullptr ? record->basket : nullptr;
}

void n_master(Kex_symbol_rec* cell, const char*, Kex_symbol_rec* result)
{
    Zor_basket_rec* basket = definition_basket(node_of(cell));
    if (basket != nullptr && basket->get_owner() != nullptr)
        kex_return_object(result, &kex_zor_object_type, basket->get_owner());
}

void n_internal(Kex_symbol_rec* cell, const char*, Kex_symbol_rec* result)
{
    // A basket is internal exactly when its file name is empty; no separate flag exists.
    // n_make_internal just clears the name, after which "internal" gives true and "file" gives no
    // result.
    if (Zor_basket_rec* basket = definition_basket(node_of(cell)))
        kex_return_boolean(result, basket->file_name.is_empty());
}

void n_make_internal(Kex_object* object, Kex_symbol_rec*, Kex_symbol_rec*)
{
    if (Zor_basket_rec* basket = definition_basket(static_cast<zor_node_rec*>(object->element())))
        basket->file_name = "";
}

void n_file(Kex_symbol_rec* cell, const char*, Kex_symbol_rec* result)
{
    Zor_basket_rec* basket = definition_basket(node_of(cell));
    if (basket != nullptr && !basket->file_name.is_empty())
        kex_return_string(result, basket->file_name);
}

void n_kex_par(Kex_symbol_rec* cell, const char* suffix, Kex_symbol_rec* result)
{
    zor_node_rec* node = node_of(cell);
    if (node == nullptr)
        return;
    // Star and alternative nodes are answered here and never reach a provider.
    if (node->typ == appl_star_of_par || node->typ == appl_alt_of_par) {
        kex_return_boolean(result, true);
        return;
    }
    // Depends on the order of the kind constants: everything from appl_ref_object_of_par to
    // appl_ref_enum_of_par counts as a reference parameter. A constant inserted between them would
    // be included too. If no provider answers, the result is false; kinds outside the range get no
    // result.
    if (node->typ >= appl_ref_object_of_par && node->typ <= appl_ref_enum_of_par)
        if (!run_attrib_provided("node_type", cell, "kex_par", suffix, result))
            kex_return_boolean(result, false);
}

// ---- the tree -----------------------------------------------------------------------------------------

void n_bitmap(Kex_symbol_rec* cell, const char*, Kex_symbol_rec* result)
{
    if (zor_node_rec* node = node_of(cell))
        kex_return_integer(result, node->bitmap_index);
}

// For a reference node "down" is the node referred to, not a child, as n_ref_to shows. A script
// that walks down through one leaves the subtree it started in.
void n_down(Kex_symbol_rec* cell, const char*, Kex_symbol_rec* result)
{
    if (zor_node_rec* node = node_of(cell))
        put_node(result, node->down);
}

void n_right(Kex_symbol_rec* cell, const char*, Kex_symbol_rec* result)
{
    if (zor_node_rec* node = node_of(cell))
        put_node(result, node->right);
}

// Ignores the cell, which is why the same function can serve both "node_type" and "appl_type".
void n_list_appl(Kex_symbol_rec*, const char*, Kex_symbol_rec* result)
{
    kex_init_group_return(result);
    Zor_applic_array& applications = glob_applic_array();
    for (int i = 0; i < applications.count(); ++i)
        if (applications[i] != nullptr)
            kex_store_group_object(result, &kex_node_type, applications[i]->get_root());
}

void n_list_par(Kex_symbol_rec* cell, const char*, Kex_symbol_rec* result)
{
    zor_node_rec* node = node_of(cell);
    if (node == nullptr)
        return;
    // The group is opened before the kind is known, so a node of an unsuitable kind gives an empty
    // group and only a null node gives no result. Objects fall under this too, although "p_*" does
    // find their properties.
    kex_init_group_return(result);
    if (node->typ == appl_actions_of_application) {
        // The properties of the result object come before the action's own parameters, and scripts
        // see that order. With two properties and three parameters the group has five nodes, the
        // properties at the front. An action without a referenced result gives its parameters
        // alone.
        zor_node_rec* result_ref = cdl_get_ref_result_of_action(node);
        if (result_ref != nullptr && result_ref->down != nullptr)
            for (zor_node_rec* p = cdl_get_properties_of_object(result_ref->down); p != nullptr; p = p->right)
                kex_store_group_object(result, &kex_node_type, p);
        for (zor_node_rec* p = cdl_get_pars_of_action(node); p != nullptr; p = p->right)
            kex_store_group_object(result, &kex_node_type, p);
        return;
    }
    if (node->typ == appl_sequence_of_par || node->typ == appl_star_of_par || node->typ == appl_alt_of_par)
        for (zor_node_rec* p = parameter_chain(node); p != nullptr; p = p->right)
            kex_store_group_object(result, &kex_node_type, p);
}

void n_value_symbol(Kex_symbol_rec* cell, const char*, Kex_symbol_rec* result)
{
    zor_node_rec* node = node_of(cell);
    // Abstract object values are left out, as is one with nothing below it; both give no result.
    if (node == nullptr || node->typ != appl_objvals_of_object || dbm_node_has_attribute(node, att_objval_abstract))
        return;
    if (node->down != nullptr)
        kex_return_object(result, &kex_meta_object_type, pcl_value_kex_type(node->down));
}

void n_ref_to(Kex_symbol_rec* cell, const char*, Kex_symbol_rec* result)
{
    zor_node_rec* node = node_of(cell);
    if (node != nullptr && dbm_node_is_reference(node))
        put_node(result, node->down);
}

// An enumeration without fields gives an empty group, any other kind no result. Fields are not
// filtered by number here, so a name listed by "values" need not be found by "ef_*", which skips
// fields numbered 0.
void enum_values(zor_node_rec* node, Kex_symbol_rec* result)
{
    if (node == nullptr || node->typ != appl_enums_of_application)
        return;
    kex_init_group_return(result);
    Kex_symbol_rec name;
    for (zor_node_rec* f = cdl_get_enum_fields_of_enum(node); f != nullptr; f = f->right) {
        name.set_string(dbm_node_name(f));
        kex_store_group_symbol(result, &name);
    }
}

void n_values(Kex_symbol_rec* cell, const char*, Kex_symbol_rec* result)
{
    enum_values(node_of(cell), result);
}

void n_number(Kex_symbol_rec* cell, const char*, Kex_symbol_rec* result)
{
    if (zor_node_rec* node = node_of(cell))
        kex_return_integer(result, node->number);
}

void n_prompt(Kex_symbol_rec* cell, const char*, Kex_symbol_rec* result)
{
    zor_node_rec* node = node_of(cell);
    if (node == nullptr)
        return;
    const char* prompt = dbm_node_get_prompt(node);
    // Falls back from the prompt to the node's name and then to an empty string, so a node that
    // exists gives a string in every case.
    kex_return_string(result, prompt != nullptr ? prompt : (node->name != nullptr ? node->name : ""));
}

void n_expanded_number(Kex_symbol_rec* cell, const char*, Kex_symbol_rec* result)
{
    zor_node_rec* node = node_of(cell);
    if (node == nullptr || !user_node(node))
        return;
    // The number is split into four parts, returned as a group of four integers in the order in
    // which expand_node_number fills them. System nodes get no result.
    int32_t parts[4] = {0, 0, 0, 0};
    glob_id_manager.expand_node_number(node->number, &parts[0], &parts[1], &parts[2], &parts[3]);
    kex_init_group_return(result);
    Kex_symbol_rec part;
    for (int32_t p : parts) {
        part.set_integer(p);
        kex_store_group_symbol(result, &part);
    }
}

void n_user_defined(Kex_symbol_rec* cell, const char*, Kex_symbol_rec* result)
{
    if (zor_node_rec* node = node_of(cell))
        kex_return_boolean(result, user_node(node));
}

void n_applic_name(Kex_symbol_rec* cell, const char*, Kex_symbol_rec* result)
{
    zor_node_rec* node = node_of(cell);
    Zor_application* application = node != nullptr ? glob_applic_array()[node->applic_index] : nullptr;
    if (application != nullptr)
        kex_return_string(result, application->get_name());
}

// ---- attribute bits ---------------------------------------------------------------------------------

bool bit(const zor_node_rec* node, int n)
{
    // Tests a single bit of the codeset: n = 4 tests the mask 0x10. The constant is unsigned so
    // that bit 31 can be tested as well; n must stay between 0 and 31.
    return (node->codeset & (1u << n)) != 0;
}

// The three-letter codes of attributes, asked after the long names.
bool attribute_code(const zor_node_rec* node, const char* code, bool* answer)
{
    // The same bit means different things for different kinds, so nearly every entry tests the
    // kind first. With kind 1 and codeset 0x2, "sel" and "imp" are true through bit 1, "ter" is
    // true because bit 15 is clear, and "tzo" is false because it needs kind 2. The table is
    // rebuilt on each call, as its values depend on the node.
    int kind = node->typ;
    bool parameter = cfg_is_parameter_kind(kind);
    struct Code {
        const char* code;
        bool value;
    } codes[] = {
        {"eso", parameter && !bit(node, 9)},
        {"pop", (kind == 2 || kind == 22) && (bit(node, 0) || bit(node, 8) || bit(node, 11))},
        {"cur", parameter && bit(node, 4)},
        {"ext", false},
        {"enu", false},
        {"epp", false},
        {"spt", false},
        {"acd", kind == 3 && (bit(node, 10) || bit(node, 11))},
        {"act", parameter && (bit(node, 7) || bit(node, 8))},
        {"ioa", true},
        {"ite", true},
        {"tty", kind == 2 || kind == 22},
        {"dfa", parameter && bit(node, 25)},
        {"opt", parameter && (bit(node, 27) || bit(node, 26) || bit(node, 11) || bit(node, 24) || bit(node, 25))},
        {"dra", parameter && bit(node, 3)},
        {"wzo", kind == 2 && bit(node, 2)},
        {"tzo", kind == 2 && bit(node, 1)},
        {"ter", kind == 1 && !bit(node, 15)},
        {"sho", (kind == 1 || kind == 2) && bit(node, 5)},
        {"sor", parameter && bit(node, 2)},
        {"sel", kind == 1 && bit(node, 1)},
        {"imp", ((kind >= 1 && kind <= 5) || parameter || kind == 21 || kind == 26 || kind == 45) && bit(node, 1)},
        {"nac", kind == 3 && bit(node, 12)},
        {"nna", kind == 3 && bit(node, 16)},
    };
    // Codes with a constant value, such as "ext" or "ioa", are in the table so that they count as
    // known: the script gets a boolean where an unlisted code leads to error 200.
    for (const Code& c : codes)
        if (std::strcmp(c.code, code) == 0) {
            *answer = c.value;
            return true;
        }
    // An unknown code leaves *answer untouched; the caller has to go by the return value.
    return false;
}

void n_att(Kex_symbol_rec* cell, const char* suffix, Kex_symbol_rec* result)
{
    zor_node_rec* node = node_of(cell);
    if (node == nullptr)
        return;
    // The long names take precedence: a suffix that node_att_get accepts never reaches the code
    // table. Error 200 is raised only when both have refused it.
    if (node_att_get(node, suffix, result))
        return;
    bool answer = false;
    if (attribute_code(node, suffix, &answer)) {
        kex_return_boolean(result, answer);
        return;
    }
    pcl_error(200, "Invalid attribute 'att_*' for 'node_type'");
}

zor_boolean n_att_set(Kex_symbol_rec* cell, const char* suffix, Kex_symbol_rec* value)
{
    // The three-letter codes are not consulted for writing. Several of them combine more than one
    // bit or are constant, so they could not be mapped back to the codeset.
    return node_att_set(node_of(cell), suffix, value);
}

// ---- form positions -----------------------------------------------------------------------------

int32_t* form_position(zor_node_rec* node, bool y)
{
    // Returns a pointer into the node's own record, which lets form_get and form_set share the
    // choice of field. Null means that the node has no position.
    if (node == nullptr || node->special == nullptr)
        return nullptr;
    // Generic because the record types are unrelated: the lambda is instantiated for each of them
    // and needs only the two position members.
    auto pick = [y](auto* spec) { return y ? &spec->form_y_pos : &spec->form_x_pos; };
    // "special" carries no type of its own; the kind alone tells which record it points to. Each
    // case must cast to the record that belongs to its kind, or the wrong memory would be read and
    // written.
    switch (node->typ) {
    case 1: return pick(static_cast<Zor_object_node_spec*>(node->special));
    case 2: return pick(static_cast<Zor_value_node_spec*>(node->special));
    case 3: return pick(static_cast<Zor_action_node_spec*>(node->special));
    case 6: return pick(static_cast<Zor_objval_node_spec*>(node->special));
    case 8:
    case 11:
    case 12:
    case 13: return pick(static_cast<Zor_par_node_spec*>(node->special));
    case 22: return pick(static_cast<Zor_enum_node_spec*>(node->special));
    default: return nullptr;
    }
}

void form_get(Kex_symbol_rec* cell, Kex_symbol_rec* result, bool y)
{
    if (int32_t* position = form_position(node_of(cell), y))
        kex_return_integer(result, *position);
}

zor_boolean form_set(Kex_symbol_rec* cell, Kex_symbol_rec* value, bool y)
{
    int32_t position = 0;
    // The value is checked before the node, so a wrong value on an unsuitable node reports error
    // 198, not 199. Nothing is written until both checks have passed.
    if (!kex_read_integer(value, position)) {
        pcl_error(198, "forms position : 'integer' expected");
        return false;
    }
    int32_t* target = form_position(node_of(cell), y);
    if (target == nullptr) {
        pcl_error(199, "forms position : invalid 'node_type'");
        return false;
    }
    *target = position;
    return true;
}

void n_form_x(Kex_symbol_rec* c, const char*, Kex_symbol_rec* r) { form_get(c, r, false); }
void n_form_y(Kex_symbol_rec* c, const char*, Kex_symbol_rec* r) { form_get(c, r, true); }
zor_boolean n_form_x_set(Kex_symbol_rec* c, const char*, Kex_symbol_rec* v) { return form_set(c, v, false); }
zor_boolean n_form_y_set(Kex_symbol_rec* c, const char*, Kex_symbol_rec* v) { return form_set(c, v, true); }

// A "*" stands for the rest of the name, which the getter receives as its suffix: "ef_red" calls
// n_ef with "red". Entries without a fourth member have no setter, so "content" reads the same
// name as "name" but can't be assigned. "sub" and "next" are second names for "down" and "right".
Kex_attrib_decl node_declarations[] = {
    {"node_*", &kex_node_type, n_node},
    {"o_*", &kex_node_type, n_o},
    {"a_*", &kex_node_type, n_a},
    {"ag_*", &kex_node_type, n_ag},
    {"m_*", &kex_node_type, n_m},
    {"og_*", &kex_node_type, n_og},
    {"v_*", &kex_node_type, n_v},
    {"en_*", &kex_node_type, n_en},
    {"ef_*", &kex_node_type, n_ef},
    {"p_*", &kex_node_type, n_p},
    {"vp_*", &kex_node_type, n_vp},
    {"vm_*", &kex_node_type, n_vm},
    {"ev_*", &kex_node_type, n_ev},
    {"pm_*", &kex_node_type, n_pm},
    {"name", &kex_node_type, n_name, n_name_set},
    {"content", &kex_node_type, n_name},
    {"asciiicon", &kex_node_type, n_asciiicon},
    {"master", &kex_node_type, n_master},
    {"udx_rec", &kex_node_type, n_udx_rec},
    {"internal", &kex_node_type, n_internal},
    {"symbolic_name", &kex_node_type, n_symbolic_name},
    {"file", &kex_node_type, n_file},
    {"required_udx_nodes", &kex_node_type, n_required_udx_nodes},
    {"obj_in_master", &kex_node_type, n_obj_in_master},
    {"kex_par", &kex_node_type, n_kex_par},
    {"frame_user_help", &kex_node_type, n_frame_user_help, n_frame_user_help_set},
    {"icon", &kex_node_type, n_icon},
    {"hatchicon", &kex_node_type, n_hatchicon},
    {"inverseicon", &kex_node_type, n_inverseicon},
    {"hexicon", &kex_node_type, n_hexicon},
    {"monochromeicon", &kex_node_type, n_monochromeicon},
    {"bitmap", &kex_node_type, n_bitmap},
    {"down", &kex_node_type, n_down},
    {"sub", &kex_node_type, n_down},
    {"right", &kex_node_type, n_right},
    {"next", &kex_node_type, n_right},
    {"list_appl", &kex_node_type, n_list_appl},
    {"list_par", &kex_node_type, n_list_par},
    {"list_fields", &kex_node_type, n_list_fields},
    {"value_symbol", &kex_node_type, n_value_symbol},
    {"ref_to", &kex_node_type, n_ref_to},
    {"values", &kex_node_type, n_values},
    {"number", &kex_node_type, n_number},
    {"prompt", &kex_node_type, n_prompt},
    {"expanded_number", &kex_node_type, n_expanded_number},
    {"user_defined", &kex_node_type, n_user_defined},
    {"applic_name", &kex_node_type, n_applic_name},
    {"att_*", &kex_node_type, n_att, n_att_set},
    {"form_x_pos", &kex_node_type, n_form_x, n_form_x_set},
    {"form_y_pos", &kex_node_type, n_form_y, n_form_y_set},
};

Kex_method_decl node_methods[] = {
    {"make_internal", &kex_node_type, symbol_invalid, nullptr, nullptr, n_make_internal},
};

// ---- "def_type": actions with a referenced result ------------------------------------------------

Kex_object_type def_type("def_type");

// The new cell carries the same node under another type, so node_of and n_p work on it unchanged.
// If the action has no referenced result, "out" is left alone and the shortcut doesn't apply.
void def_shortcut(Kex_symbol_rec* cell, Kex_symbol_rec* out)
{
    zor_node_rec* node = node_of(cell);
    if (node != nullptr && node->typ == appl_actions_of_application && cdl_get_ref_result_of_action(node) != nullptr)
        out->set_object(&def_type, node);
}

Kex_shortcut node_def_shortcut(&kex_node_type, def_shortcut);

// The node is known to be an action here, so "par_*" always takes the action branch of
// parameter_chain.
Kex_attrib_decl def_declarations[] = {
    {"par_*", &def_type, n_p},
};

// ---- "enum_type" ----------------------------------------------------------------------------------------

Kex_object_type enum_type("enum_type");

void enum_shortcut(Kex_symbol_rec* cell, Kex_symbol_rec* out)
{
    zor_node_rec* node = node_of(cell);
    if (node != nullptr && node->typ == appl_enums_of_application)
        out->set_object(&enum_type, node);
}

Kex_shortcut node_enum_shortcut(&kex_node_type, enum_shortcut, &enum_type);

// The icon of the enumeration field named by the suffix.
void field_icon(Kex_symbol_rec* cell, const char* suffix, Kex_symbol_rec* result, const char* form)
{
    // The kind isn't tested again, since enum_shortcut gives this type to enumeration nodes only.
    zor_node_rec* node = node_of(cell);
    zor_node_rec* field = node != nullptr ? in_chain(cdl_get_enum_fields_of_enum(node), suffix) : nullptr;
    if (field == nullptr)
        return;
    // Providers are registered for "node_type" and expect the node itself in the cell, so the
    // field gets a temporary cell of that type. The suffix is used up by the look-up:
    // "hexicon_red" finds the field "red" and then asks for its "hexicon" with an empty suffix.
    Kex_symbol_rec field_cell;
    field_cell.set_object(&kex_node_type, field);
    run_attrib_provided("node_type", &field_cell, form, "", result);
}

#define FIELD_ICON(fn, form)                                                   \
    void fn(Kex_symbol_rec* c, const char* s, Kex_symbol_rec* r)               \
    {                                                                          \
        field_icon(c, s, r, form);                                             \
    }
FIELD_ICON(e_icon, "icon")
FIELD_ICON(e_asciiicon, "asciiicon")
FIELD_ICON(e_inverseicon, "inverseicon")
FIELD_ICON(e_hexicon, "hexicon")
FIELD_ICON(e_monochromeicon, "monochromeicon")

Kex_attrib_decl enum_declarations[] = {
    {"values", &enum_type, n_values},
    {"icon_*", &enum_type, e_icon},
    {"asciiicon_*", &enum_type, e_asciiicon},
    {"inverseicon_*", &enum_type, e_inverseicon},
    {"hexicon_*", &enum_type, e_hexicon},
    {"monochromeicon_*", &enum_type, e_monochromeicon},
};

// ---- "appl_type": the configuration root ------------------------------------------------------------

Kex_object_type appl_type("appl_type");

// The root is recognised by its address, not by its kind.
void appl_shortcut(Kex_symbol_rec* cell, Kex_symbol_rec* out)
{
    zor_node_rec* node = node_of(cell);
    if (node != nullptr && node == glob_application_description())
        out->set_object(&appl_type, node);
}

Kex_shortcut node_appl_shortcut(&kex_node_type, appl_shortcut, &appl_type);

// Compares addresses along one sibling chain. References nested below a parameter, as in a
// sequence or alternative, are not followed.
bool refers_to(zor_node_rec* first, zor_node_rec* node)
{
    for (zor_node_rec* p = first; p != nullptr; p = p->right)
        if (p->down == node)
            return true;
    return false;
}

void p_list_parttype(Kex_symbol_rec*, const char*, Kex_symbol_rec* result)
{
    kex_init_group_return(result);
    std::vector<zor_node_rec*> actions = cdl_configuration_list(4);
    std::vector<zor_node_rec*> objects = cdl_configuration_list(1);
    // Walks the values on the outside and collects a flag, so a value used by several actions or
    // objects is stored once, in the order of list 2. Once the flag is set, the "||" skips further
    // searches. If nothing is used the group is empty.
    for (zor_node_rec* value : cdl_configuration_list(2)) {
        bool used = false;
        for (zor_node_rec* a : actions)
            used = used || refers_to(cdl_get_pars_of_action(a), value);
        for (zor_node_rec* o : objects)
            used = used || refers_to(cdl_get_properties_of_object(o), value);
        if (used)
            kex_store_group_object(result, &kex_node_type, value);
    }
}

void p_list(Kex_symbol_rec* cell, const char* suffix, Kex_symbol_rec* result)
{
    zor_node_rec* node = node_of(cell);
    if (node == nullptr || node->typ != appl_application)
        return;
    // The category indices start at 1, which leaves 0 free to mean "not a plain list". So "ttype"
    // gives 2 and copies that list, while "com" gives 0 and goes on to the menus.
    int index = std::strcmp(suffix, "prim") == 0 ? 1 : std::strcmp(suffix, "ttype") == 0 ? 2
              : std::strcmp(suffix, "enum") == 0 ? 3 : 0;
    if (index != 0) {
        std::vector<zor_node_rec*> list = cdl_configuration_list(index);
        // Leaving before the group is opened makes an empty category give no result instead of an
        // empty group.
        if (list.empty())
            return;
        kex_init_group_return(result);
        for (zor_node_rec* n : list)
            kex_store_group_object(result, &kex_node_type, n);
        return;
    }
    if (std::strcmp(suffix, "com") != 0)
        return;
    std::vector<zor_node_rec*> menus = cdl_configuration_list(6);
    if (menus.empty())
        return;
    kex_init_group_return(result);
    for (zor_node_rec* menu : menus) {
        // Only menus marked temporary contribute. If there are menus but none is marked, the
        // result is an empty group, in contrast to the case without menus above. A command that
        // two entries refer to is stored twice.
        if (!dbm_node_has_attribute(menu, att_menu_temporary))
            continue;
        for (zor_node_rec* e = cdl_list_first(menu, 1); e != nullptr; e = e->right)
            if (e->down != nullptr)
                kex_store_group_object(result, &kex_node_type, e->down);
    }
}

// The two full names need their own entries because p_list doesn't know the suffixes "parttype"
// and "appl" and would return nothing for them.
Kex_attrib_decl appl_declarations[] = {
    {"list_parttype", &appl_type, p_list_parttype},
    {"list_appl", &appl_type, n_list_appl},
    {"list_*", &appl_type, p_list},
};

}  // namespace

// The only function here with external linkage, as the rest sits in the unnamed namespace. A
// linker takes a member out of a static library only when it needs one of its symbols, so a
// reference to this empty function brings in the tables and shortcuts above.
void run_attrib_node_link_unit() {}
