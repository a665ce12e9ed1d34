// The labels of the structure view. The further types of an object are the
// schema nodes of its record's entries other than its own type, in the
// order of the entries.

#include "d2con_core/s_struct_info.h"

#include "basic_core/o_user.h"
#include "basic_core/v_user_rec.h"
#include "basic_schema/basic_nodes_objects.h"
#include "lavis_core/s_display.h"

#include "dbm/cdl_schema.h"
#include "dbm/dbm_models.h"
#include "dbm/zor_basket.h"
#include "dbm/zor_node.h"
#include "dbm/zor_object.h"
#include "runtime/mif_buffer.h"

#include <cstring>
#include <vector>

namespace {

// Gives null for a null object and for one that is not a Basic_user, so callers test the record
// instead of the type.
Basic_user_rec* record_of(Zor_object* object)
{
    auto* user = dynamic_cast<Basic_user*>(object);
    return user != nullptr ? user->content() : nullptr;
}

// The result is never null, which lets the callers pass it straight to strcmp or a string.
const char* name_of(const zor_node_rec* node) { return node != nullptr && node->name != nullptr ? node->name : ""; }

// The nodes of the record's entries that differ from the object's type.
std::vector<const zor_node_rec*> further_types(Zor_object* object)
{
    std::vector<const zor_node_rec*> types;
    const Basic_user_rec* record = record_of(object);
    // A null object also ends here, before its main type is asked for below.
    if (record == nullptr)
        return types;
    // Types are compared by name, not by node address, so a different node with the same name
    // counts as the object's own type. Repeated entries are kept.
    const char* own = name_of(object->get_main_type());
    for (const Basic_user_rec::Node_entry* e = record->first_entry(); e != nullptr; e = e->next)
        if (std::strcmp(name_of(e->node), own) != 0)
            types.push_back(e->node);
    return types;
}

// The model of a user-defined object type's definition, when the type has one.
const Zor_basket_rec* definition_model(const zor_node_rec* type)
{
    // The node kind is tested first because the info read below is untyped and is cast to a user
    // definition.
    if (type == nullptr || !cdl_node_is_udot_node(type))
        return nullptr;
    const auto* definition =
        static_cast<const Zor_user_definition_rec*>(dbm_get_info_from_node(type, glob_udot_or_uda_info_id));
    return definition != nullptr ? definition->basket : nullptr;
}

// A null model, a null name and an empty name all count as having no file.
bool has_file(const Zor_basket_rec* model)
{
    const char* file = model != nullptr ? model->file_name.content() : nullptr;
    return file != nullptr && *file != '\0';
}

}  // namespace

// The reader passed here returns each fallback unchanged, so a new view starts with the built-in
// colours, such as bisque3 for row 0 and bisque1 for row 1.
D2con_struct_info::D2con_struct_info()
{
    const Colour_names names =
        colour_names([](const char*, const char*, const char* fallback) { return std::string(fallback); }, "");
    // Two fill colours serve any number of rows, since get_line_color maps each row after the
    // first to index 1.
    set_count(2);
    struct_info::set_row_fill_color(names.line[0].c_str(), 0);
    struct_info::set_row_fill_color(names.line[1].c_str(), 1);
    set_frame_color(names.node.c_str());
    set_active_frame_color(names.active_node.c_str());
    set_highlight_color(names.highlight.c_str());
    set_background_color(names.background.c_str());
    set_foreground_color(names.foreground.c_str());
    set_detail_frame_color(names.selection.c_str());
    set_row_text_color(names.text.c_str());
}

// Only the naming mode is carried over; the colours stay as they are.
void D2con_struct_info::copy_settings(const D2con_struct_info& other) { naming_mode = other.naming_mode; }

// Settings from another kind of struct_info are ignored and the current mode remains.
void D2con_struct_info::take_over(const struct_info& other)
{
    if (const auto* own = dynamic_cast<const D2con_struct_info*>(&other))
        copy_settings(*own);
}

zor_boolean D2con_struct_info::read_from_file(Zor_mif_buffer_class& input, int) { return read_from_file(input); }

// Rows outside the current mode's count give no text at all, which differs from an empty one: in
// mode 1, rows 0 and 1 have text and row 2 gives nullopt.
std::optional<std::string> D2con_struct_info::get_row_text(Zor_object* object, int32_t row) const
{
    if (object == nullptr || row < 0 || row >= get_line_count(object))
        return std::nullopt;
    return get_text(object, row);
}

uint32_t D2con_struct_info::get_row_fill_color(Zor_object* object, int32_t row) const
{
    uint32_t word = 0;
    const int line = get_line_color(object, row, &word);
    // A negative line means that the object brings its own colour in word. Only the low 24 bits
    // are used, so 0x12345678 is looked up as 0x345678.
    if (line < 0)
        return lavis_display().rgb_index(word & 0xffffffu);
    return struct_info::get_row_fill_color(object, line);
}

// Must read just what write_to_file puts out, a single integer. The number is not checked; a mode
// other than 1 or 2 shows one row.
zor_boolean D2con_struct_info::read_from_file(Zor_mif_buffer_class& input)
{
    naming_mode = input.get_int();
    return true;
}

void D2con_struct_info::write_to_file(Zor_mif_buffer_class& output) const { (void)output.put_int(naming_mode); }

int D2con_struct_info::get_line_count(Zor_object* object) const
{
    switch (naming_mode) {
    case 1:
        return 2;
    // The first two rows are the name and the own type, so an object with three further types has
    // five rows.
    case 2:
        return 2 + static_cast<int>(further_types(object).size());
    default:
        return 1;
    }
}

std::string D2con_struct_info::get_text(Zor_object* object, int line) const
{
    if (object == nullptr)
        return {};
    const Basic_user_rec* record = record_of(object);
    const zor_node_rec* type = object->get_main_type();
    const bool layer = object->is_layer();
    if (line == 0) {
        const char* own = object->get_name();
        const std::string name = own != nullptr && *own != '\0' ? own : "Default_name";
        // The order decides when several states hold: a locked external object shows as [name],
        // not {name}.
        if (record != nullptr && record->locked)
            return "[" + name + "]";
        if (record != nullptr && record->external)
            return "{" + name + "}";
        if (!layer && has_file(definition_model(type)))
            return "{" + name + "}";
        return name;
    }
    if (line == 1) {
        // Only a layer of the plain basic user type is called "layer"; a layer of another type
        // shows that type's name.
        std::string text = layer && type == &n_basic_user ? "layer" : name_of(type);
        // A layer takes the read-only mark from its own record, which must also be external. Other
        // objects take it from the model that defines their type.
        if (layer && record != nullptr && record->external && record->read_only)
            text += " (r)";
        else if (!layer) {
            const Zor_basket_rec* model = definition_model(type);
            if (has_file(model) && model->read_only)
                text += " (r)";
        }
        return text;
    }
    const std::vector<const zor_node_rec*> types = further_types(object);
    const auto k = static_cast<std::size_t>(line - 2);
    return line >= 2 && k < types.size() ? name_of(types[k]) : "";
}

// Shows an object only when the owner of its basket's model lies in the global basket, that is,
// one level below it. A missing basket, model or owner means not shown.
zor_boolean D2con_struct_info::is_shown(Zor_object* object) const
{
    if (object == nullptr || !object->is_of_type(&n_basic_user))
        return false;
    Zor_basket_rec* basket = object->get_basket();
    Zor_basket_rec* model = basket != nullptr ? basket->get_model() : nullptr;
    Zor_object* owner = model != nullptr ? model->get_owner() : nullptr;
    return owner != nullptr && owner->get_basket() == dbm_global_basket();
}

int D2con_struct_info::get_line_color(Zor_object* object, int line, uint32_t* colour) const
{
    const Basic_user_rec* record = line == 0 ? record_of(object) : nullptr;
    if (record != nullptr && record->colour != Basic_user_rec::undefined_colour) {
        if (colour != nullptr)
            *colour = record->colour;
        return -1;
    }
    return line == 0 ? 0 : 1;
}

D2con_struct_info::Colour_names D2con_struct_info::colour_names(const Resource_reader& resource, const char* scheme)
{
    Colour_names names;
    const auto icon = [&](const char* name, const char* cls, const char* fallback) {
        return resource(name, cls, fallback);
    };
    names.line[0] = icon("ima_icon.background", "Ima_icon.Ima_icon_background", "bisque3");
    names.line[1] = icon("ima_icon.topShadowColor", "Ima_icon.Ima_icon_topShadowColor", "bisque1");
    names.node = icon("ima_icon.bottomShadowColor", "Ima_icon.Ima_icon_bottomShadowColor", "bisque4");
    names.selection = icon("ima_icon.armColor", "Ima_icon.Ima_icon_armColor", "bisque1");
    names.background = resource("background", "Background", "cornsilk3");
    names.foreground = icon("ima_icon.foreground", "Ima_icon.Ima_icon_foreground", "black");
    names.text = names.foreground;
    // The scheme affects only the active node and highlight colours, which are not read from the
    // resources. A null scheme counts as an ordinary one.
    const bool screendump = scheme != nullptr && std::strcmp(scheme, "screendump") == 0;
    names.active_node = screendump ? "grey80" : "red";
    names.highlight = screendump ? "black" : "red";
    return names;
}

// The caller receives a newly allocated object and has to release it.
D2con_struct_info* new_d2con_struct_info() { return new D2con_struct_info(); }

struct_info* d2con_struct_info_factory() { return new_d2con_struct_info(); }
