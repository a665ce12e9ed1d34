/*
 * Lets objects of script-defined types be drawn, highlighted, measured and picked by functions in
 * a script file. A static table maps each type node to its file name and, once loaded, its
 * program. A visualisation call evaluates the object, fetches the program (running the file on
 * first use), wraps its arguments in symbol cells and calls the script function by name. Without a
 * program the call draws nothing, or returns a far distance or false. The file name must therefore
 * be set for the type before its objects can show anything.
 */
#include "basic_core/o_ado.h"

#include "basic_core/s_display.h"
#include "basic_core/s_singletons.h"

#include "dbm/cdl_schema.h"
#include "dbm/zor_node.h"
#include "dbm/zor_value.h"
#include "file_io/loc_blob.h"
#include "kex/kex_program.h"
#include "kex/kex_symbol.h"
#include "kex/kex_system_types.h"
#include "pcl/pcl_hooks.h"
#include "basic_schema/basic_nodes_values.h"
#include "basic_schema/basic_nodes_enums.h"

#include <memory>
#include <string>
#include <unordered_map>

namespace {
// What a script-defined type keeps: its related file and its loaded
// program. The types live until the program ends, and so does this table
// (never destroyed: programs freed at exit could reach the interpreter
// after it is gone).
struct Type_data {
    std::unique_ptr<Zor_value> file_name;
    std::unique_ptr<Kex_program_area> area;
};
std::unordered_map<const zor_node_rec*, Type_data>& types()
{
    static auto* table = new std::unordered_map<const zor_node_rec*, Type_data>;
    return *table;
}

// Null means either that the type has no entry or that its entry has no file name;
// basic_ado_is_script_defined treats both alike.
Zor_value* related_file(const zor_node_rec* type)
{
    auto it = types().find(type);
    return it != types().end() ? it->second.file_name.get() : nullptr;
}

zor_node_rec* kex_kind()
{
    return &n_basic_zor_blob_type_enum_kex;
}

// The pick position as the value the script functions take: a selection
// value, which carries the viewport positions once its record has its
// fields (until then the script gets the value without them).
Zor_value* position_value(const zor_pick_coord&)
{
    return dbm_new_value(&n_basic_selection_rec);
}

// A null area tells the caller to give up: either the evaluation failed or the type has no
// program.
struct Call {
    Kex_program_area* area;
    Zor_object* object;
};

Call prepared(Zor_object* object)
{
    // Evaluation comes first, so an object that cannot be evaluated never causes its script to be
    // loaded.
    if (!object->eval())
        return {nullptr, object};
    return {basic_ado_program(object->get_main_type()), object};
}

void object_cell(Kex_symbol_rec& cell, Zor_object* object)
{
    kex_return_object(&cell, &kex_zor_object_type, object);
}

void viewport_cell(Kex_symbol_rec& cell, Zor_viewport_window* viewport)
{
    // If the interpreter does not know the type, the cell stays as constructed. The caller still
    // passes it, so the arguments after it keep their positions.
    if (Kex_object_type* type = Kex_object_type::find("Zor_viewport_window"))
        kex_return_object(&cell, type, viewport);
}

void reason_cell(Kex_symbol_rec& cell, void** data)
{
    // The data argument points to the reason pointer, so it is dereferenced once; a null data
    // gives the script a null reason object.
    if (Kex_object_type* type = Kex_object_type::find("zor_reason"))
        kex_return_object(&cell, type, data != nullptr ? *data : nullptr);
}

void value_cell(Kex_symbol_rec& cell, Zor_value* value)
{
    // The script type comes from the spec of the value's node. A null value, a node without a spec
    // or a spec without a type name leaves the cell unset.
    const Zor_value_node_spec* spec = dbm_value_spec(value != nullptr ? value->get_node() : nullptr);
    Kex_object_type* type = spec != nullptr && spec->kex_type_name != nullptr
                                ? Kex_object_type::find(spec->kex_type_name)
                                : nullptr;
    if (type != nullptr)
        kex_return_object(&cell, type, value);
}
}  // namespace

Basic_ado::Basic_ado(Zor_basket_rec* basket, Zor_action* creator, uint32_t unique_nr, Zor_id* id, zor_node_rec* type)
    : Basic_object(basket, type, creator, unique_nr, id, type)
{
    // The value is built from the node below the type's objvals node. A type without objvals keeps
    // a null value_, which GET_OBJVAL and access_val then return.
    zor_node_rec* val = cdl_get_objvals_of_object(type);
    value_ = val != nullptr ? dbm_new_value(val->down) : nullptr;
}

Basic_ado::~Basic_ado()
{
    delete value_;
}

Zor_value* Basic_ado::GET_OBJVAL(zor_node_rec*)
{
    return value_;
}

Zor_value* Basic_ado::access_val(objval_access_rec& access)
{
    access.key = cdl_get_objvals_of_object(get_main_type());
    return value_;
}

void Basic_ado::update_val(objval_access_rec& access, zor_boolean protocol)
{
    basic_update_objval(this, access, cdl_get_objvals_of_object(get_main_type()), protocol);
}

zor_boolean basic_ado_is_script_defined(const zor_node_rec* type)
{
    return type != nullptr && related_file(type) != nullptr;
}

Zor_dynstring basic_ado_related_file(const zor_node_rec* type)
{
    Zor_dynstring path;
    Zor_value* name = type != nullptr ? related_file(type) : nullptr;
    // The preread fills in the path and the postread ends that access, so both must get the same
    // name and kind. A failed preread gives an empty string and needs no postread.
    if (name == nullptr || !loc_preread_zor_blob(true, name, 0, &path, kex_kind(), 1))
        return Zor_dynstring();
    loc_postread_zor_blob(path.content(), name, kex_kind());
    return path;
}

Kex_program_area* basic_ado_program(zor_node_rec* type)
{
    auto it = types().find(type);
    if (it == types().end() || it->second.file_name == nullptr)
        return nullptr;
    Type_data& data = it->second;
    // The program is kept after its first run, so the file's top-level code is not run again for
    // each draw or pick.
    if (data.area != nullptr)
        return data.area.get();
    Zor_dynstring path;
    if (!loc_preread_zor_blob(true, data.file_name.get(), 0, &path, kex_kind(), 1))
        return nullptr;
    data.area = std::make_unique<Kex_program_area>(path.content());
    // The script sees its own path as its only argument.
    const char* argv[] = {path.content()};
    data.area->execute(1, argv);
    // The postread comes after the execution because the program is loaded and run from the path
    // that the preread supplied.
    loc_postread_zor_blob(path.content(), data.file_name.get(), kex_kind());
    return data.area.get();
}

void basic_ado_delete_program(zor_node_rec* type)
{
    auto it = types().find(type);
    // Only the program is freed. The file name stays, so the next basic_ado_program call reads and
    // runs the file again.
    if (it != types().end())
        it->second.area.reset();
}

void basic_ado_set_related_file(zor_node_rec* type, Zor_value* file_name)
{
    // The table takes ownership of the name and deletes the previous one. A loaded program stays
    // in the entry, so call basic_ado_delete_program as well when the new file is to take effect.
    // A null name makes the type no longer script-defined.
    types()[type].file_name.reset(file_name);
}

void Basic_ado_normal::DRAW_DIRECT(Zor_object* object, zor_boolean highlight, zor_boolean erase,
                                   Zor_viewport_window* viewport, void** data)
{
    Call c = prepared(object);
    if (c.area == nullptr)
        return;
    Kex_symbol_rec o, h, e, vp, r, result;
    object_cell(o, object);
    kex_return_boolean(&h, highlight);
    kex_return_boolean(&e, erase);
    viewport_cell(vp, viewport);
    reason_cell(r, data);
    // The trailing null ends the argument list, here and in the other script calls; the order of
    // the cells is the parameter order the script function must declare.
    c.area->call("draw_direct", &result, &o, &h, &e, &vp, &r, nullptr);
}

void Basic_ado_normal::HIGHLIGHT_DIRECT(Zor_object* object, zor_boolean erase, Zor_viewport_window* viewport,
                                        void** data)
{
    Call c = prepared(object);
    if (c.area == nullptr)
        return;
    Kex_symbol_rec o, e, vp, r, result;
    object_cell(o, object);
    kex_return_boolean(&e, erase);
    viewport_cell(vp, viewport);
    reason_cell(r, data);
    c.area->call("highlight_direct", &result, &o, &e, &vp, &r, nullptr);
}

double Basic_ado_normal::DISTANCE(Zor_object* object, const zor_pick_coord& at, double best, void** data)
{
    Call c = prepared(object);
    // 1e300 serves as "too far to be picked" for a missing program, a failed call and a result
    // that is not a real number.
    if (c.area == nullptr)
        return 1e300;
    Zor_value* position = position_value(at);
    Kex_symbol_rec o, p, b, r, result;
    object_cell(o, object);
    value_cell(p, position);
    kex_return_real(&b, best);
    reason_cell(r, data);
    const int status = c.area->call("distance", &result, &o, &p, &b, &r, nullptr);
    // The position belongs to this method and its cell refers to it, so it is deleted only after
    // the call has returned.
    delete position;
    return status == 0 && result.type() == symbol_real ? result.get_real_value() : 1e300;
}

zor_boolean Basic_ado_normal::IS_IN_RECTANGLE(Zor_object* object, const zor_pick_coord& first,
                                              const zor_pick_coord& second, void** data)
{
    Call c = prepared(object);
    if (c.area == nullptr)
        return false;
    Zor_value* one = position_value(first);
    Zor_value* two = position_value(second);
    Kex_symbol_rec o, p1, p2, r, result;
    object_cell(o, object);
    value_cell(p1, one);
    value_cell(p2, two);
    reason_cell(r, data);
    const int status = c.area->call("is_in_rectangle", &result, &o, &p1, &p2, &r, nullptr);
    delete one;
    delete two;
    // The object counts as inside only if the call succeeded and returned a boolean; a script that
    // returns the number 1 gives false.
    return status == 0 && result.type() == symbol_boolean && result.get_boolean_value();
}
