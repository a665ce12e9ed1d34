// The shared routines of the drawing module's script functions.

#include "common/s_afi_common.h"

#include "d23bs_core/s_compat_functions.h"
#include "d2con_schema/d2con_nodes_objects.h"
#include "d2con_values/v_point_rec.h"

#include "dbm/zor_object.h"
#include "kex/kex_system_types.h"
#include "kex/kex_types.h"
#include "pcl/pcl.h"

// Builds script cells from plain values, objects and groups, runs a node's action with such cells,
// and reads objects and positions back out of cells. On the way in, the node is wrapped in a cell
// of its own and passed with the argument array; on the way out, the result cell can be read as a
// model object. Cells that come from a caller are dereferenced before they are read or copied, so
// a reference cell counts as its target.
Kex_symbol_rec afi_text(const char* text)
{
    Kex_symbol_rec cell;
    cell.set_string(text);
    return cell;
}

Kex_symbol_rec afi_real(double value)
{
    Kex_symbol_rec cell;
    cell.set_real(value);
    return cell;
}

Kex_symbol_rec afi_integer(int32_t value)
{
    Kex_symbol_rec cell;
    cell.set_integer(value);
    return cell;
}

Kex_symbol_rec afi_boolean(bool value)
{
    Kex_symbol_rec cell;
    cell.set_boolean(value);
    return cell;
}

Kex_symbol_rec afi_object(Zor_object* object)
{
    Kex_symbol_rec cell;
    kex_return_object(&cell, 0, &kex_zor_object_type, object);
    return cell;
}

Kex_symbol_rec afi_copy(const Kex_symbol_rec& cell)
{
    // The reference is followed first, so the new cell gets the target's value and not a link to
    // the caller's cell.
    Kex_symbol_rec copy;
    copy = *cell.deref();
    return copy;
}

Kex_symbol_rec afi_group(std::initializer_list<Kex_symbol_rec> elements)
{
    Kex_symbol_rec group;
    kex_init_group_return(&group);
    for (const Kex_symbol_rec& element : elements)
        kex_store_group_symbol(&group, &element);
    return group;
}

Kex_symbol_rec afi_group(const std::vector<Kex_symbol_rec>& elements)
{
    Kex_symbol_rec group;
    kex_init_group_return(&group);
    for (const Kex_symbol_rec& element : elements)
        kex_store_group_symbol(&group, &element);
    return group;
}

// The pointers lead to the cells themselves, not to copies, so they must not be used once the
// group has changed or gone. An empty result stands for an empty group as well as for no group; a
// caller that needs the difference tests the cell first.
std::vector<const Kex_symbol_rec*> afi_elements(const Kex_symbol_rec& cell)
{
    std::vector<const Kex_symbol_rec*> elements;
    const Kex_symbol_rec* group = cell.deref();
    if (!kex_init_group_read(group))
        return elements;
    element_pointer at = nullptr;
    for (bool more = kex_group_get_first(group, &at); more; more = kex_group_next(&at))
        elements.push_back(at->deref());
    return elements;
}

// The order counts, because the cells are passed on as a positional array: these four follow
// whatever the list already holds.
void afi_add_text_parameters(Afi_cells* cells, const Kex_symbol_rec& height)
{
    cells->push_back(afi_text("Helvetica"));
    cells->push_back(afi_real(0.0));
    cells->push_back(afi_real(1.0));
    cells->push_back(afi_copy(height));
}

void afi_call_action(zor_node_rec* node, Kex_symbol_rec* args, int count, Kex_symbol_rec* result)
{
    // The caller's cells are read, never handed on: copies of their values.
    Afi_cells cells;
    // A negative count would turn into a huge size in the cast; it reserves nothing here, and the
    // loop below does not run either.
    cells.reserve(static_cast<std::size_t>(count > 0 ? count : 0));
    for (int i = 0; i < count; ++i)
        cells.push_back(afi_copy(args[i]));
    // The vector selects the other overload, so this is no recursion.
    afi_call_action(node, cells, result);
}

void afi_call_action(zor_node_rec* node, Afi_cells& cells, Kex_symbol_rec* result)
{
    Kex_symbol_rec node_cell;
    kex_return_object(&node_cell, 0, &kex_node_type, node);
    pcl_call_action_node(&node_cell, cells.data(), static_cast<int>(cells.size()), result, false);
}

void afi_call_object(zor_node_rec* node, Afi_cells& cells, Kex_symbol_rec* result)
{
    Kex_symbol_rec node_cell;
    kex_return_object(&node_cell, 0, &kex_node_type, node);
    pcl_call_object_node(&node_cell, cells.data(), static_cast<int>(cells.size()), result);
}

// The result cell starts fresh for this call, so a failed action, which leaves it as it was, reads
// back as no object.
Zor_object* afi_run_for_object(zor_node_rec* node, Afi_cells& cells)
{
    Kex_symbol_rec result;
    afi_call_action(node, cells, &result);
    return afi_object_of(result);
}

Zor_object* afi_object_of(const Kex_symbol_rec& cell)
{
    Zor_object* object = nullptr;
    return kex_read_object(cell.deref(), &object, &kex_zor_object_type) ? object : nullptr;
}

// The null test lets callers pass what afi_object_of returns without a check of their own.
bool afi_is_of(const Zor_object* object, const zor_node_rec& node)
{
    return object != nullptr && object->is_of_type(&node);
}

bool afi_point_position(const Kex_symbol_rec& cell, GDGVector* at)
{
    Zor_object* object = afi_object_of(cell);
    if (!afi_is_of(object, n_d2con_point))
        return false;
    // The cast also turns a missing value into null, so the position is written only from a real
    // point record; on false the caller's vector keeps its old content.
    const auto* point = dynamic_cast<const D2con_point_rec*>(object->GET_OBJVAL(&n_d2con_point_geo));
    if (point == nullptr)
        return false;
    *at = GDGVector(point->x, point->y, 0.0);
    return true;
}

// Gives an empty string, not null, when there is no name. The static cast checks nothing, so the
// cell must hold the entry of a script function.
const char* afi_called_name(Kex_symbol_rec* self)
{
    const auto* entry = self != nullptr ? static_cast<const kex_func_rec*>(kex_get_object(self->deref())) : nullptr;
    return entry != nullptr && entry->name != nullptr ? entry->name : "";
}

void afi_wrong_arguments(Kex_symbol_rec* self, const char* expected) { d23bs_compat_wrong_arguments(self, expected); }
