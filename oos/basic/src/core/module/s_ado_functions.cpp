// How KEX programs define object types (define_kex_object) and what they
// read of them: "list_ados" of the script type "appl_type", and
// "related_KEX_file" and "delete_program_area" of "node_type".

#include "basic_core/o_ado.h"
#include "basic_core/s_display.h"
#include "basic_core/s_singletons.h"

#include "dbm/cdl_schema.h"
#include "dbm/zor_application.h"
#include "dbm/zor_node.h"
#include "file_io/loc_blob.h"
#include "kex/kex_symbol.h"
#include "kex/kex_system_types.h"
#include "kex/kex_types.h"
#include "basic_schema/basic_nodes_tree.h"
#include "basic_schema/basic_nodes_enums.h"

namespace {

// Both singletons stay unconstructed until basic_register_ado_scripting runs, and
// basic_define_kex_object takes their addresses for its node specs, so registration has to come
// before the first definition.
Static_instance<Basic_ado_val> ado_val;
Static_instance<Basic_ado_normal> ado_normal;

Zor_object* make_ado(Zor_basket_rec* basket, Zor_action* creator, uint32_t nr, Zor_id* id, zor_node_rec* node)
{
    return new Basic_ado(basket, creator, nr, id, node);
}

// Finds the position of the application whose root is n_basic by comparing addresses. If it is the
// third entry of the array, the result is 2; without a match it is -1. The nodes of a new type are
// linked with this index.
int16_t basic_index()
{
    Zor_applic_array& apps = glob_applic_array();
    for (int i = 0; i < apps.count(); ++i)
        if (apps[i]->get_root() == &n_basic)
            return int16_t(i);
    return -1;
}

// Makes a fresh node the head of an empty list owned by the given node. The returned head can
// itself own the next list, which is how basic_define_kex_object chains its sections.
zor_node_rec* header_below(zor_node_rec* owner)
{
    zor_node_rec* h = dbm_new_node();
    dbm_init_list_head(h, owner);
    return h;
}

// Follows the right links from the head of list 1, so the result is the head itself when nothing
// follows it, and null only when there is no head.
zor_node_rec* last_object_of_basic()
{
    zor_node_rec* last = cdl_list_head(&n_basic, 1);
    while (last != nullptr && last->right != nullptr)
        last = last->right;
    return last;
}

// define_kex_object (string: type name, node_type: value type, string: KEX file)
void define_kex_object(Kex_symbol_rec*, Kex_symbol_rec* args, int count, Kex_symbol_rec*)
{
    const char* name = nullptr;
    const char* file = nullptr;
    zor_node_rec* value_type = nullptr;
    // The count is tested first, so a call with fewer than three arguments never reads past the
    // end of args. A wrong count or an unreadable argument ends the call without defining
    // anything.
    if (count != 3 || !kex_read_string(&args[0], &name) || !kex_read_object(&args[1], &value_type, &kex_node_type) ||
        !kex_read_string(&args[2], &file))
        return;
    basic_define_kex_object(name, value_type, file);
}

const kex_func_rec ado_function_list[] = {
    {"define_kex_object", define_kex_object},
    {nullptr, nullptr},
};

void list_ados(Kex_symbol_rec* object, const char*, Kex_symbol_rec* result)
{
    zor_node_rec* application = nullptr;
    Kex_object_type* appl = Kex_object_type::find("appl_type");
    if (appl == nullptr || !kex_read_object(object, &application, appl) || application == nullptr ||
        application->typ != appl_application)
        return;
    // The group is opened before the loop, so an application without script-defined types still
    // yields an initialised group.
    kex_init_group_return(result);
    for (zor_node_rec* type : cdl_configuration_list(1))
        if (basic_ado_is_script_defined(type))
            kex_store_group_object(result, &kex_node_type, type);
}

void related_kex_file(Kex_symbol_rec* object, const char*, Kex_symbol_rec* result)
{
    zor_node_rec* type = nullptr;
    if (!kex_read_object(object, &type, &kex_node_type))
        return;
    Zor_dynstring path = basic_ado_related_file(type);
    // A type without a related file leaves the result untouched instead of returning an empty
    // string.
    if (!path.is_empty())
        kex_return_string(result, path);
}

void delete_program_area(Kex_object* object, Kex_symbol_rec*, Kex_symbol_rec*)
{
    basic_ado_delete_program(static_cast<zor_node_rec*>(Kex_object::element(object)));
}

}  // namespace

// Builds the complete schema subtree of a new object type first and hooks the type into the
// module's object list near the end. Returns the type node, or null when a name is missing or the
// value type is not a values-of-application node.
zor_node_rec* basic_define_kex_object(const char* name, zor_node_rec* value_type, const char* kex_file)
{
    if (name == nullptr || kex_file == nullptr || value_type == nullptr || value_type->typ != appl_values_of_application)
        return nullptr;
    const int16_t index = basic_index();
    const uint32_t attributes = att_object_selectable | att_object_drawable |
                                (dbm_node_has_attribute(value_type, att_value_ref_object) ? att_object_special_values : 0);
    zor_node_rec* type = dbm_new_node();
    dbm_link_node(type, name, 0, attributes, nullptr, nullptr, appl_objects_of_application, 0, index, 0,
                  new Zor_object_node_spec(&make_ado));
    // Each header hangs below the one before it: lists[0] below the type, lists[1] below lists[0],
    // and so on to lists[5]. The value goes into lists[1] and the vis method into lists[2]; the
    // other lists stay empty here.
    zor_node_rec* lists[6];
    for (int i = 0; i < 6; ++i)
        lists[i] = header_below(i == 0 ? type : lists[i - 1]);
    dbm_link_node(dbm_new_node(), "val", 0, 0, lists[1], value_type, appl_objvals_of_object, 0, index, 0,
                  new Zor_objval_node_spec(static_cast<Zor_objval*>(ado_val.get())));
    zor_node_rec* normal = dbm_new_node();
    dbm_link_node(normal, "normal", 0, att_vis_method_direct | att_vis_method_indirect, lists[2], nullptr,
                  appl_visualisation_methods_of_object, 0, index, 0,
                  new Zor_vis_method_node_spec(static_cast<Zor_vis_method*>(ado_normal.get())));
    // Starts at the list header and moves on to each node just linked, so the references keep the
    // order of the configured viewport types.
    zor_node_rec* previous = header_below(normal);
    for (zor_node_rec* vptype : cdl_configuration_list(8))
        previous = dbm_link_node(dbm_new_node(), nullptr, 0, 0, previous, vptype,
                                 appl_ref_viewporttypes_of_vis_method, 0, index, 0, nullptr);
    // By now the type has its value, its vis method and its viewport references, but it is not yet
    // in the object list.
    basic_display().object_type_added(type);
    dbm_node_link_after(type, last_object_of_basic(), index);
    Zor_value* file_name = nullptr;
    // A file name that cannot be converted does not undo the definition: the type stays linked and
    // is returned without a related file.
    if (loc_string_to_symb_name(&file_name, kex_file, &n_basic_zor_blob_type_enum_kex) && file_name != nullptr)
        basic_ado_set_related_file(type, file_name);
    return type;
}

void basic_register_ado_scripting()
{
    static bool done = false;
    if (done)
        return;
    // Set before the work starts, so later calls return at once and the singletons are constructed
    // and queued for destruction once.
    done = true;
    ado_val.construct();
    singleton_destruction().push(ado_val);
    ado_normal.construct();
    singleton_destruction().push(ado_normal);
    static Kex_function_table table("ado_functions", ado_function_list);
    if (Kex_object_type* appl = Kex_object_type::find("appl_type"))
        static Kex_attrib_decl list("list_ados", appl, &list_ados);
    static Kex_attrib_decl file("related_KEX_file", &kex_node_type, &related_kex_file);
    static const method_par_info no_arguments[] = {{0, 0, nullptr}};
    static Kex_method_decl drop("delete_program_area", &kex_node_type, symbol_invalid, nullptr, no_arguments,
                                &delete_program_area);
}
