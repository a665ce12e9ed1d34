/*
 * Gives drawables their colour, flags and reference to a world, and geometry its style and z
 * object, and compares, stores, reads back and checks them. Writers and readers must agree on the
 * order of the fields: a version number first, and the object reference, where there is one, last.
 * In repair mode check and write_to_file can fill in a missing world through d2con_current_world,
 * which asks the viewport first and then searches the active model. check also marks and renames
 * invalid objects, and counts the renames in one counter for the whole program.
 */
#include "d2con_values/s_drawable.h"

#include "d2con_values/s_hooks.h"
#include "d2con_values/v_d2con_value.h"
#include "s_record_io.h"

#include "d23bs_values/v_d23bs_value.h"
#include "d23bs_values/v_len_rec.h"
#include "dbm/dbm_defs.h"
#include "dbm/dbm_marker.h"
#include "dbm/zor_action.h"
#include "dbm/zor_basket.h"
#include "dbm/zor_node.h"
#include "dbm/zor_object.h"
#include "file_io/fil_input.h"
#include "file_io/fil_output.h"
#include "kex/kex_symbol.h"
#include "kex/kex_system_types.h"
#include "runtime/fut.h"
#include "runtime/mes_print.h"

#include <cstdio>
#include <cstring>
#include <string>

namespace {
// Counts renames for as long as the program runs; nothing here sets it back, and
// d2con_repair_count reads it.
int repair_counter = 0;

// Resolving and cleaning up are tested as separate bits of the mode, and neither has an effect
// unless fut_repair_model is on.
bool resolving()
{
    return fut_repair_model && (fut_repair_mode & fut_repair_resolve) != 0;
}

bool cleaning_up()
{
    return fut_repair_model && (fut_repair_mode & fut_repair_cleanup) != 0;
}

bool has_repair_prefix(const std::string& name)
{
    // A search from position 0 can match only at the start, so a prefix further along in the name
    // does not count.
    return name.rfind("Invalid_", 0) == 0 || name.rfind("Valid_to_Invalid_", 0) == 0;
}

const char* type_name_of(const Zor_object* object)
{
    const zor_node_rec* type = object->get_main_type();
    return type != nullptr && type->name != nullptr ? type->name : "";
}

std::string repair_name(const char* prefix, Zor_object* object, const std::string& former)
{
    // The unique number is shown as two 16-bit halves: 0x00020005 becomes _2_5. The longest text,
    // _65535_65535, fits the buffer.
    const uint32_t number = object->get_unique_nr();
    char numbers[32];
    std::snprintf(numbers, sizeof numbers, "_%d_%d", static_cast<int>(number >> 16),
                  static_cast<int>(number & 0xffffu));
    return std::string(prefix) + type_name_of(object) + numbers + "  Original: " + former;
}

// A missing model, owner or name gives an empty string, so the result can go straight into a
// message.
std::string model_name_of(Zor_object* object)
{
    Zor_basket_rec* model = object->get_model();
    Zor_object* owner = model != nullptr ? model->get_owner() : nullptr;
    const char* name = owner != nullptr ? owner->get_name() : nullptr;
    return name != nullptr ? name : "";
}

// Sets the deleted mark whatever the repair mode, but hands the object to the file repair only
// while cleaning up.
void mark_for_repair(Zor_object* object)
{
    object->set_deleted();
    if (cleaning_up())
        fil_repair_add_object(object);
}
}  // namespace

bool g2d_drawable::operator==(const g2d_drawable& other) const
{
    if (this == &other)
        return true;
    // Worlds count as the same when their geometry values are equal, even if they are different
    // objects; two without such a value match as well. The flags take no part in the comparison.
    const Zor_value* mine = d2con_object_value(world, d2con_node_index::world_geo);
    const Zor_value* theirs = d2con_object_value(other.world, d2con_node_index::world_geo);
    const bool same_world = mine == theirs || (mine != nullptr && theirs != nullptr && *mine == *theirs);
    return same_world && color == other.color;
}

// Passes the address of the member, so function can replace the reference itself. A missing world
// is not reported.
void g2d_drawable::find_object(dbm_object_ref_fn function, void* data)
{
    if (world != nullptr)
        function(&world, data);
}

bool g2d_drawable::write_to_file(Zor_fil_model_output_class* output, bool always_full) const
{
    Zor_mif_buffer_class* out = d2con_out(output);
    if (out == nullptr)
        return false;
    const bool full = always_full || d2con_write_full_form();
    // The short form ends after this byte, which tells the reader whether flags and a world
    // follow.
    if (!out->put_int(0) || !out->put_int(static_cast<int32_t>(color)) || !out->put_char(full ? 1 : 0))
        return false;
    if (!full)
        return true;
    Zor_object* stored = world;
    if (stored == nullptr && resolving()) {
        // An element without world gets the current one while a model is
        // repaired, and keeps it.
        stored = d2con_current_world(d2con_hook_current_viewport());
        const_cast<g2d_drawable*>(this)->world = stored;
    }
    return out->put_int(static_cast<int32_t>(flags)) && d2con_put_optional_reference(out, stored);
}

bool g2d_drawable::read_from_file(Zor_fil_model_input_class* input, bool* full)
{
    Zor_mif_buffer_class* in = d2con_in(input);
    int32_t version = 0, stored_color = 0;
    bool stored_full = false;
    if (!d2con_get_int(in, &version) || !d2con_get_int(in, &stored_color) || !d2con_get_flag_byte(in, &stored_full))
        return false;
    int32_t stored_flags = 0;
    if (stored_full && (!d2con_get_int(in, &stored_flags) || !d2con_get_optional_reference(in, &world)))
        return false;
    // Colour and flags change only once every read has succeeded. After a short form, flags and
    // world keep the values they had.
    color = static_cast<uint32_t>(stored_color);
    if (stored_full)
        flags = static_cast<uint32_t>(stored_flags);
    *full = stored_full;
    return true;
}

void g2d_drawable::write_to_symbol(Kex_symbol_rec* group) const
{
    kex_store_group_object(group, &kex_zor_object_type, world);
}

bool g2d_drawable::read_from_symbol(D2con_group_items& items)
{
    // Read into a local first: the item must be a world object before it replaces world, and on
    // failure the old one stays.
    Zor_object* object = nullptr;
    if (!d2con_read_object(items.next(), &object) || !d2con_is_world_object(object))
        return false;
    world = object;
    return true;
}

bool g2d_drawable::check(bool success, Zor_object* object)
{
    // Taken before any repair, so an object that is given a world below is still reported as
    // invalid by this call.
    bool valid = world != nullptr;
    if (!fut_repair_model || object == nullptr)
        return valid;
    if (world == nullptr) {
        if (resolving())
            world = d2con_current_world(d2con_hook_current_viewport());
        mark_for_repair(object);
        // An object in a nested model takes the owner of that model with it.
        if (object->in_nested_model())
            if (Zor_object* owner = object->get_model()->get_owner())
                mark_for_repair(owner);
    }
    Zor_action* creator = object->get_is_created_by();
    const char* action_name =
        creator != nullptr && creator->get_node() != nullptr && creator->get_node()->name != nullptr
            ? creator->get_node()->name
            : "<absolute>";
    // Copied before set_name is called, so the new name can carry the old one and both prefix
    // tests below see the name as it was.
    const char* name = object->get_flag(flag_name) ? object->get_name() : nullptr;
    const std::string former = name != nullptr ? name : "";
    // A name that already has a prefix is kept, so repeated checks neither pile up prefixes nor
    // count the object again.
    if (!valid && !has_repair_prefix(former)) {
        const std::string renamed = repair_name("Invalid_", object, former);
        object->set_name(renamed.c_str());
        ++repair_counter;
        mes_printf(" There is an invalid D2_drawable object of type \"%s\" (\"%s\"), \t(#%d) \n    with name \"%s\" in "
                   "model \"%s\" .\n",
                   type_name_of(object), action_name, repair_counter, renamed.c_str(), model_name_of(object).c_str());
    }
    // With success passed in and a creator still flagged as under evaluation, the result turns
    // false even when a world is there.
    if (success && creator != nullptr && creator->get_flag(flag_under_evaluation)) {
        valid = false;
        if (!has_repair_prefix(former)) {
            const std::string renamed = repair_name("Valid_to_Invalid_", object, former);
            object->set_name(renamed.c_str());
            ++repair_counter;
            mes_printf(" There is an D2 object of type \"%s\" (\"%s\"), \t(#%d) \n    that goes from valid to invalid \n"
                       "    with name \"%s\" \n",
                       type_name_of(object), action_name, repair_counter, renamed.c_str());
        }
    }
    return valid;
}

int d2con_repair_count()
{
    return repair_counter;
}

g2d_geometry::g2d_geometry(const g2d_geometry& other) : style(other.style), z_object(other.z_object) {}

g2d_geometry& g2d_geometry::operator=(const g2d_geometry&) = default;

void g2d_geometry::find_object(dbm_object_ref_fn function, void* data)
{
    if (z_object != nullptr)
        function(&z_object, data);
}

bool g2d_geometry::eval_z_object()
{
    return z_object != nullptr && z_object->eval();
}

bool g2d_geometry::write_to_file(Zor_fil_model_output_class* output) const
{
    Zor_mif_buffer_class* out = d2con_out(output);
    if (out == nullptr || !out->put_int(1))
        return false;
    const zor_node_rec* style_node = style.get_node();
    // Only the low byte of the style version is stored, so 258 would be read back as 2. Without a
    // style node it is 0.
    if (!out->put_char(static_cast<char>(style_node != nullptr ? style_node->version_nr & 0xff : 0)))
        return false;
    if (!const_cast<D23bs_styletype_rec&>(style).WRITE_TO_FILE(output))
        return false;
    return d2con_put_optional_reference(out, z_object);
}

bool g2d_geometry::read_from_file(Zor_fil_model_input_class* input)
{
    Zor_mif_buffer_class* in = d2con_in(input);
    int32_t version = 0;
    uint8_t style_version = 0;
    if (!d2con_get_int(in, &version) || !d2con_get_byte(in, &style_version))
        return false;
    // The style reads into a copy: a damaged style leaves the part alone.
    D23bs_styletype_rec read;
    if (!fil_read_inner_value(input, &read, style_version))
        return false;
    // Version 0 and below hold the reference in the plain form; the writer above stores 1 and the
    // optional form. The reference goes straight into z_object, while the style waits until this
    // read has succeeded too.
    if (!(version <= 0 ? d2con_get_plain_reference(in, &z_object) : d2con_get_optional_reference(in, &z_object)))
        return false;
    style = read;
    return true;
}

bool g2d_construction::write_to_file(Zor_fil_model_output_class* output) const
{
    Zor_mif_buffer_class* out = d2con_out(output);
    return out != nullptr && out->put_int(0);
}

bool g2d_construction::read_from_file(Zor_fil_model_input_class* input)
{
    int32_t version = 0;
    return d2con_get_int(d2con_in(input), &version);  // any number is taken
}

namespace {
struct World_search {
    Zor_viewport_window* viewport = nullptr;
    Zor_object* found = nullptr;
};

// Passes over worlds without a creating action, keeps the first other one as a fallback and lets a
// visible one replace it. With A hidden and B visible, found goes from A to B and the walk is told
// to stop.
void visit_world(Zor_object* world, void* data)
{
    auto* search = static_cast<World_search*>(data);
    if (world->get_is_created_by() == nullptr)
        return;
    if (search->found == nullptr)
        search->found = world;
    if (d2con_hook_visible_in_viewport(world, search->viewport)) {
        search->found = world;
        dbm_stop_traverse();
    }
}
}  // namespace

// The order of choice is the viewport's own world, a world visible in it, the first created world
// met in the active model, and last what the first_world hook gives. Only a world found by the
// search is evaluated here.
Zor_object* d2con_current_world(Zor_viewport_window* viewport)
{
    if (viewport != nullptr)
        if (Zor_object* own = d2con_hook_viewport_own_world(viewport))
            return own;
    World_search search;
    search.viewport = viewport;
    zor_node_rec* world_node = d2con_node_of_index(d2con_node_index::world);
    if (Zor_basket_rec* model = dbm_get_active_basket(); model != nullptr && world_node != nullptr)
        model->traverse_by_type(world_node, visit_world, &search);
    if (search.found != nullptr) {
        search.found->eval();
        return search.found;
    }
    return d2con_hook_first_world();
}

g2d_drawable* d2con_object_query_drawable(Zor_object* object)
{
    zor_node_rec* request = d2con_node_of_index(d2con_node_index::get_drawable);
    // The address of this pointer travels with the event, so the object answers by writing through
    // it; without an answer the null set here is returned.
    g2d_drawable* drawable = nullptr;
    if (object != nullptr && request != nullptr)
        object->handle_node_event(request, &drawable);
    return drawable;
}
