// Small functions of the table "d2 functions": the arrow kinds of all
// dimensions, what a 2D view shows, the grid and spline front ends, colours
// of objects, the nearest point, the degree popup, a text file in the text
// editor, the balloon front ends and the empty logo button.

#include "common/s_afi_common.h"
#include "table/s_afi_functions.h"
#include "v2uru_script/s_afi_display.h"

#include "v2uru_core/o_measure.h"
#include "v2uru_core/v2uru_glue.h"
#include "v2uru_schema/v2uru_nodes_objects.h"
#include "v2uru_schema/v2uru_nodes_values.h"
#include "v2uru_schema/v2uru_nodes_actions_symbol.h"
#include "v2uru_values/v_position_records.h"
#include "v2uru_values/v_text_values.h"

#include "basic_core/o_view.h"
#include "basic_core/v_view_rec.h"
#include "basic_records/v_boolean.h"
#include "basic_records/v_color.h"
#include "basic_schema/basic_nodes_objects.h"
#include "d23bs_values/v_styletype_rec.h"
#include "d2con_schema/d2con_nodes_objects.h"
#include "d2con_schema/d2con_nodes_actions_configure.h"
#include "d2con_schema/d2con_nodes_actions_inrect.h"
#include "d2con_schema/d2con_nodes_actions_spline.h"
#include "d2con_schema/d2con_nodes_actions_window.h"

#include "dbm/dbm_journal.h"
#include "dbm/dbm_optional.h"
#include "dbm/zor_basket.h"
#include "dbm/zor_object.h"
#include "dbm/zor_value.h"
#include "gdglib/gdg_io_kex.h"
#include "kex/kex_symbol.h"
#include "pcl/pcl.h"
#include "pcl/pcl_hooks.h"
#include "runtime/fut.h"

#include <limits>
#include <memory>
#include <string>
#include <vector>

namespace {

// Callback for traverse_by_type. The data pointer must be a vector of object pointers; the objects
// are only listed there and not owned.
void collect(Zor_object* object, void* data) { static_cast<std::vector<Zor_object*>*>(data)->push_back(object); }

// Values go back through the database's own delete function, so a Value_ptr must not hold a value
// that lies on the stack or belongs to an object.
struct Value_deleter {
    void operator()(Zor_value* value) const { dbm_delete_value(value); }
};
using Value_ptr = std::unique_ptr<Zor_value, Value_deleter>;

// A value's script form in a cell.
Kex_symbol_rec script_form(Zor_value* value)
{
    // A null value gives the fresh cell, so a caller can pass on what a maker returned without
    // testing it first.
    Kex_symbol_rec cell;
    if (value != nullptr)
        value->WRITE_TO_SYMBOL(&cell, &dbm_read_write_for_kex);
    return cell;
}

// The colour word of a colour argument (a name, a number or {r, g, b}).
bool read_colour(Kex_symbol_rec& cell, uint32_t* word)
{
    Basic_color colour;
    // On failure the caller's word stays untouched, which is why the callers set it to 0 and look
    // at the return value.
    if (!dbm_read_value_from_symbol(&colour, &cell, &dbm_read_write_for_kex))
        return false;
    *word = colour.data;
    return true;
}

// Accepts null, so the colour functions can test the outcome of a failed argument check directly.
bool is_user_object(const Zor_object* object) { return object != nullptr && object->get_flag(flag_user_type); }

void colour_user(Zor_object* object, uint32_t word, const Kex_symbol_rec& colour)
{
    // The colour is set before the object is evaluated again, since the new drawing has to show
    // it. The journal then gets the caller's own colour cell and not the word read from it.
    pcl_basic().set_user_color(object, word);
    pcl_frame().reeval_object_if_drawable_and_not_deleted(object);
    // No action carries a user object's colour: the journal gives the
    // colour to the object again through the layer colour function.
    dbm_protocol_call("color_layer", object, colour.deref());
}

// The class of the 2D construction windows (a window's class test takes
// the class name, not the name of its viewport type "d2_viewport").
constexpr const char* construction_window_class = "D2con_d2_viewport";

// The view of the first 2D construction window to show in: the current one,
// else the first slot's.
Zor_object* construction_view()
{
    // The current viewport wins when it is a construction window. Otherwise slots 0 to 9 are tried
    // in turn: with slot 0 empty, slot 1 of another class and slot 2 a construction window, slot 2
    // is taken. Without any such window the result is null, which the caller has to bear.
    V2uru_afi_display_interface& display = v2uru_afi_display();
    void* window = display.current_viewport();
    if (window == nullptr || !display.is_a(window, construction_window_class)) {
        window = nullptr;
        for (int slot = 0; slot < 10 && window == nullptr; ++slot) {
            void* candidate = display.viewport_slot(slot);
            if (candidate != nullptr && display.is_a(candidate, construction_window_class))
                window = candidate;
        }
    }
    return window != nullptr ? display.view_of(window) : nullptr;
}

// A type's display method in the view's list: none hides it.
void set_method(Basic_view_rec* record, zor_node_rec* type, zor_node_rec* method)
{
    if (method != nullptr) {
        basic_vis_spec_set(record->vp_type, &record->vis_meth_spec, type, method);
        return;
    }
    // An existing entry of the type is emptied in place, so that the type has no second entry.
    // Where there is none, an entry with a null method is added, as the hiding has to be stated in
    // the list.
    if (obj_view_entry* entry = basic_vis_spec_find(record->vis_meth_spec, type))
        entry->vis_method = nullptr;
    else
        basic_vis_spec_append(&record->vis_meth_spec, type, nullptr);
}

// The balloon position argument: a balloon position as it is, a
// dimension position as its vector (the position then marked deleted), a
// group's vector or number; false for anything else.
bool read_balloon_position(const Kex_symbol_rec& cell, Kex_symbol_rec* out)
{
    // Tells an object from a group first. Whatever form was given, the caller gets either the
    // balloon position object itself or a vector list, so the action sees only these two.
    const Kex_symbol_rec* given = cell.deref();
    if (Zor_object* object = afi_object_of(*given)) {
        if (afi_is_of(object, n_v2uru_posball)) {
            *out = afi_object(object);
            return true;
        }
        // The cast gives null for a missing value or one of another class, and then the argument
        // is refused before anything is marked deleted.
        const auto* record = afi_is_of(object, n_v2uru_posmeas)
                                 ? dynamic_cast<const V2uru_posmeas_rec*>(object->GET_OBJVAL(&n_v2uru_posmeas_val))
                                 : nullptr;
        if (record == nullptr)
            return false;
        // A position that holds a single number becomes a vector along x: a value of 12.5 gives
        // (12.5, 0, 0).
        GDGVector at = record->is_value ? GDGVector(record->value, 0, 0) : record->vector;
        gdg_vector_to_kex_list(at, out);
        // Comes last, after the vector has been copied out of the record, because the record
        // belongs to this object.
        object->set_deleted();
        return true;
    }
    const std::vector<const Kex_symbol_rec*> parts = afi_elements(*given);
    if (parts.empty())
        return false;
    GDGVector at;
    // In a group of two or more the second element counts. It is tried as a vector first and then
    // as a number: {a, {3, 4, 0}} gives (3, 4, 0) and {a, 7} gives (7, 0, 0).
    if (parts.size() > 1 && gdg_vector_from_kex_list(at, parts[1])) {
        gdg_vector_to_kex_list(at, out);
        return true;
    }
    double v = 0.0;
    // A group of a single element is read as a number only, so {7} gives (7, 0, 0) too.
    if (!kex_read_real(parts[parts.size() > 1 ? 1 : 0], &v))
        return false;
    at = GDGVector(v, 0, 0);
    gdg_vector_to_kex_list(at, out);
    return true;
}

// The eleven cells of a balloon action from its eight old arguments.
void balloon(Kex_symbol_rec* self, Kex_symbol_rec* args, int count, Kex_symbol_rec* result, zor_node_rec* node,
             const char* text, bool copy)
{
    // The action's own eleven cells, which the function hides from
    // programs: its journal lines replay.
    if (count == 11) {
        afi_call_action(node, args, count, result);
        return;
    }
    Kex_symbol_rec position;
    if (count != 8) {
        afi_wrong_arguments(self, text);
        return;
    }
    // Stands after the test of the count, since reading a dimension position marks it deleted; a
    // call with a wrong number of arguments must not cost the user that object.
    if (!read_balloon_position(args[6], &position)) {
        afi_wrong_arguments(self, "posballoon");
        return;
    }
    Kex_symbol_rec empty;
    // The cell for the argument the old form cannot supply is an empty group and not an unset
    // cell.
    kex_init_group_return(&empty);
    Afi_cells cells;
    // The order of the pushes is the action's order of cells. The last old argument supplies the
    // text cells at the front, then come the display, four cells that differ between the two
    // actions, the part point and the position. Seven cells are pushed here, so the text
    // parameters must make up the other four of the eleven.
    afi_add_text_parameters(&cells, args[7]);
    cells.push_back(afi_copy(args[0]));
    if (copy) {
        // The copying form names the count before the position number, while the action wants them
        // the other way round, hence 2 before 1. The old fourth argument is not passed on.
        for (Kex_symbol_rec cell : {afi_copy(args[2]), afi_copy(args[1]), empty, afi_copy(args[4])})
            cells.push_back(cell);
    } else {
        // Here the old arguments already stand in the action's order. The old fifth argument is
        // not passed on, and the empty group closes the four.
        for (Kex_symbol_rec cell : {afi_copy(args[1]), afi_copy(args[2]), afi_copy(args[3]), empty})
            cells.push_back(cell);
    }
    cells.push_back(afi_copy(args[5]));
    cells.push_back(position);
    afi_call_action(node, cells, result);
}

}  // namespace

void d2_afi_drawing_point_or_slash_func(Kex_symbol_rec* self, Kex_symbol_rec* args, int count, Kex_symbol_rec*)
{
    const char* kind = count == 1 ? kex_get_string_readonly(args[0].deref()) : nullptr;
    // Zero stands for "no kind recognised", so a missing, wrong or unknown word ends in the same
    // error below.
    uint32_t arrow = 0;
    if (kind != nullptr && std::string(kind) == "point_arrow")
        arrow = control_rec::arrow_point;
    else if (kind != nullptr && std::string(kind) == "slash_arrow")
        arrow = control_rec::arrow_cross;
    if (arrow == 0) {
        afi_wrong_arguments(self, "point_slash");
        return;
    }
    // Only the model of the active basket is changed. Without a basket or a model the call ends
    // quietly, with no journal line.
    Zor_basket_rec* basket = dbm_get_active_basket();
    Zor_basket_rec* model = basket != nullptr ? basket->get_model() : nullptr;
    if (model == nullptr)
        return;
    std::vector<Zor_object*> measures;
    // The dimensions are listed first and changed afterwards, so the model is not altered while it
    // is being walked.
    model->traverse_by_type(&n_v2uru_measure, collect, &measures);
    bool changed = false;
    for (Zor_object* object : measures) {
        auto* measure = dynamic_cast<V2uru_measure*>(object);
        if (measure == nullptr)
            continue;
        Zor_key key;
        V2uru_measure_rec* record = measure->access_geo(key);
        // Only ends that already bear a point or a slash count, and only if they bear the other
        // one of the two. With "point_arrow", a dimension with a slash at one end and some other
        // arrow at the other gets a point for the slash and keeps the other arrow.
        bool changes = false;
        if (record != nullptr)
            for (uint8_t* field : {&record->control.first_arrow, &record->control.second_arrow})
                changes = changes || ((*field == control_rec::arrow_point || *field == control_rec::arrow_cross) &&
                                      *field != arrow);
        if (changes) {
            // The old graphics go while the record still describes them; the new ones are made
            // only after update_geo has given the record back.
            pcl_dialog().remove_object_graphics(measure);
            for (uint8_t* field : {&record->control.first_arrow, &record->control.second_arrow})
                if (*field == control_rec::arrow_point || *field == control_rec::arrow_cross)
                    *field = static_cast<uint8_t>(arrow);
        }
        // Closes the access opened by access_geo with the same key, and so runs for unchanged
        // dimensions as well.
        measure->update_geo(key, false);
        if (changes)
            pcl_frame().reeval_object_if_drawable_and_not_deleted(measure);
        changed = changed || changes;
    }
    // No action carries the arrows' change: the call is its own statement.
    if (changed)
        dbm_protocol_call("drawing_point_or_slash", nullptr, args[0].deref());
}

void d2_afi_drawing_drawconstruction_func(Kex_symbol_rec* self, Kex_symbol_rec* args, int count, Kex_symbol_rec*)
{
    const char* flags = count >= 1 && count <= 2 ? kex_get_string_readonly(args[0].deref()) : nullptr;
    Zor_object* view = nullptr;
    // The view is read within the condition, and only when there are two arguments. A second
    // argument that is no object is therefore an error, while a missing one leaves the view null.
    if (flags == nullptr || (count == 2 && (view = afi_object_of(args[1])) == nullptr)) {
        afi_wrong_arguments(self, "string (<view>)");
        return;
    }
    V2uru_afi_display_interface& display = v2uru_afi_display();
    // A view given by the caller has to be shown in a construction window. Another kind of object
    // or window ends the call without an error.
    if (view != nullptr) {
        auto* shown = afi_is_of(view, n_basic_view) ? dynamic_cast<Basic_view*>(view) : nullptr;
        void* window = shown != nullptr && shown->record() != nullptr ? shown->record()->window : nullptr;
        if (window == nullptr || !display.is_a(window, construction_window_class))
            return;
    } else {
        view = construction_view();
    }
    auto* shown = dynamic_cast<Basic_view*>(view);
    if (shown == nullptr)
        return;
    const std::string yes(flags);
    // A position past the end of the string counts as "not y", so a short string is valid. Only
    // the small letter switches on.
    auto on = [&](std::size_t i) { return yes.size() > i && yes[i] == 'y'; };
    struct Setting {
        zor_node_rec* type;
        zor_node_rec* shown;
        // The order of the rows is the order of the letters. Lines, symbols and planes have a
        // reduced display method for the hidden state; for the other types null hides them
        // altogether. With "yyn", points and lines are shown normally, dimensions, variables and
        // texts vanish, symbols lose their names and planes their filling.
        zor_node_rec* hidden;
    } settings[] = {
        {&n_d2con_point, &n_d2con_point_normal, nullptr},
        {&n_d2con_line, &n_d2con_line_normal, &n_d2con_line_endless_none},
        {&n_v2uru_measure, &n_v2uru_measure_normal, nullptr},
        {&n_d2con_variable, &n_d2con_variable_normal, nullptr},
        {&n_v2uru_text, &n_v2uru_text_normal, nullptr},
        {&n_v2uru_symbol, &n_v2uru_symbol_normal, &n_v2uru_symbol_no_symbol_name},
        {&n_d2con_plane, &n_d2con_plane_normal, &n_d2con_plane_no_fill},
    };
    // Joins get_info and update_info: the record is changed between the two, and update_info gets
    // the same access even if no record came back.
    objval_access_rec access;
    Basic_view_rec* record = shown->get_info(access);
    if (record != nullptr)
        for (std::size_t i = 0; i < std::size(settings); ++i)
            set_method(record, settings[i].type, on(i) ? settings[i].shown : settings[i].hidden);
    shown->update_info(access, false);
    // The filled marks follow the planes' switch.
    static Basic_boolean filled;
    // Index 6 is the planes' letter, so moving the planes' row in the table above means changing
    // this number as well.
    filled.data = on(6);
    dbm_set_optional_value(&n_d2con_set_image_text_onoff, &filled, dbm_optional_level_kex,
                           dbm_get_active_basket() != nullptr ? dbm_get_active_basket()->get_model() : nullptr);
}

void d2_afi_drawing_raster_func(Kex_symbol_rec* self, Kex_symbol_rec* args, int count, Kex_symbol_rec* result)
{
    // The first argument is required, the other three may be left out from the end.
    if (count < 1 || count > 4) {
        afi_wrong_arguments(self, "yn, snap, w, d");
        return;
    }
    V2uru_afi_display_interface& display = v2uru_afi_display();
    // The action wants a selection first, which the script does not give. It is made from the
    // number of the current viewport, with zeros for the rest, and freed by its pointer when the
    // function returns.
    Value_ptr selection(pcl_basic().make_selection_value(display.viewport_number(display.current_viewport()), 0, 0, 0, 0));
    Afi_cells cells{script_form(selection.get())};
    // The action gets five cells whatever the count: with two arguments given, the selection,
    // these two and two empty cells.
    for (int i = 0; i < 4; ++i)
        cells.push_back(i < count ? afi_copy(args[i]) : Kex_symbol_rec());
    afi_call_action(&n_d2con_viewport_grid, cells, result);
}

namespace {

void spline(Kex_symbol_rec* self, Kex_symbol_rec* args, int count, Kex_symbol_rec* result, zor_node_rec* node)
{
    // Four cells are already the action's own form and pass unchanged, which keeps a style that
    // was given explicitly.
    if (count == 4) {
        afi_call_action(node, args, count, result);
        return;
    }
    if (count != 3) {
        afi_wrong_arguments(self, "z, spec, d, pup");
        return;
    }
    // A default style goes in second place, between the first argument and the other two: (a, b,
    // c) becomes (a, style, b, c).
    D23bs_styletype_rec style;
    Afi_cells cells{afi_copy(args[0]), script_form(&style), afi_copy(args[1]), afi_copy(args[2])};
    afi_call_action(node, cells, result);
}

}  // namespace

void d2_afi_spline_nonper_urbs_func(Kex_symbol_rec* self, Kex_symbol_rec* args, int count, Kex_symbol_rec* result)
{
    spline(self, args, count, result, &n_d2con_spline_nonper_urbs);
}

void d2_afi_spline_periodic_urbs_func(Kex_symbol_rec* self, Kex_symbol_rec* args, int count, Kex_symbol_rec* result)
{
    spline(self, args, count, result, &n_d2con_spline_periodic_ur);
}

void d2_afi_color_layer_func(Kex_symbol_rec* self, Kex_symbol_rec* args, int count, Kex_symbol_rec*)
{
    // With a wrong count the arguments are not touched: the object stays null, is_user_object
    // refuses it and the colour is not read.
    Zor_object* object = count == 2 ? afi_object_of(args[0]) : nullptr;
    uint32_t word = 0;
    if (!is_user_object(object) || !read_colour(args[1], &word)) {
        afi_wrong_arguments(self, "layer and color (name, number or {r,g,b})");
        return;
    }
    colour_user(object, word, args[1]);
}

void d2_afi_color_func(Kex_symbol_rec* self, Kex_symbol_rec* args, int count, Kex_symbol_rec*)
{
    Zor_object* object = count == 2 ? afi_object_of(args[0]) : nullptr;
    uint32_t word = 0;
    if (object == nullptr || !read_colour(args[1], &word)) {
        afi_wrong_arguments(self, "object and color (name, number or {r,g,b})");
        return;
    }
    // Objects of a user type take the direct way, because the region command does not carry their
    // colour. Their journal line therefore reads "color_layer" although the script called this
    // function.
    if (is_user_object(object)) {
        colour_user(object, word, args[1]);
        return;
    }
    // The colour reaches the object's class through the region colour
    // command on it alone, which redraws it and is journalled: handed to
    // the object directly, the colour stayed unseen until the next redraw
    // and was lost when the journal was replayed.
    Afi_cells cells{afi_copy(args[1]), afi_group({afi_object(object)})};
    // The action needs a cell for its result, which is dropped, as this function gives none.
    Kex_symbol_rec done;
    afi_call_action(&n_d2con_inrect_color, cells, &done);
}

void d2_afi_search_point_func(Kex_symbol_rec*, Kex_symbol_rec* args, int count, Kex_symbol_rec* result)
{
    double x = 0.0, y = 0.0, r = 0.0;
    bool nearest = false;
    // Reads x, y, the radius and the flag in one condition. The first one that fails ends the
    // search without an error.
    if (count != 5 || !kex_init_group_read(args[0].deref()) || !kex_read_real(args[1].deref(), &x) ||
        !kex_read_real(args[2].deref(), &y) || !kex_read_real(args[3].deref(), &r) ||
        !kex_read_boolean(args[4].deref(), &nearest))
        return;
    const GDGVector searched(x, y, 0.0);
    // The catch value is compared with the distance itself.
    const double catch_value = r * r;
    Zor_object* hit = nullptr;
    double best = std::numeric_limits<double>::max();
    for (const Kex_symbol_rec* element : afi_elements(*args[0].deref())) {
        // An element that is no object ends the whole search without a result, even after an
        // earlier hit. An object without a point position is merely passed over.
        Zor_object* object = afi_object_of(*element);
        if (object == nullptr)
            return;
        GDGVector at;
        if (!afi_point_position(*element, &at))
            continue;
        const double d = gdg_point_distance(at, searched);
        // Both limits are strict: a point exactly on the catch limit is no hit, and of two points
        // equally near the earlier one in the group stays.
        if (d >= catch_value || d >= best)
            continue;
        hit = object;
        best = d;
        // Without the flag the order of the group decides, so the first point within the limit is
        // returned although a nearer one may follow.
        if (!nearest)
            break;
    }
    if (hit != nullptr)
        kex_return_object(result, 0, &kex_zor_object_type, hit);
}

void d2_afi_popup_degree_func(Kex_symbol_rec* self, Kex_symbol_rec* args, int count, Kex_symbol_rec* result)
{
    if (fut_batch) {
        pcl_function_error(self, "popup_degree : command can not be used in batch");
        return;
    }
    // Starts at 0 and is handed to the popup as it was read, with no test that it lies between 1
    // and 4.
    int degree = 0;
    if (count != 1 || !kex_read_integer(args[0].deref(), &degree)) {
        afi_wrong_arguments(self, "popup_degree : Integer ");
        return;
    }
    const int answer = pcl_frame().choice_popup(
        "Specify Spline Degree [1st Degree][2nd Degree][3rd Degree][4th Degree]", 1, 0, degree, 4);
    // Answers 1, 3 and 4 pass, and everything else becomes 2. So a popup left without a valid
    // choice still yields a usable degree.
    kex_return_integer(result, answer == 1 || answer == 3 || answer == 4 ? answer : 2);
}

void d2_afi_read_textblock_func(Kex_symbol_rec* self, Kex_symbol_rec* args, int count, Kex_symbol_rec*)
{
    if (fut_batch) {
        kex_command_error(("Function  " + std::string(afi_called_name(self)) + "  cannot be called in batch mode").c_str(),
                          224);
        return;
    }
    // The name is read only after the batch test, so a batch run reports the batch error even if
    // its argument is wrong as well.
    const char* name = count == 1 ? kex_get_string_readonly(args[0].deref()) : nullptr;
    if (name == nullptr) {
        afi_wrong_arguments(self, "filename");
        return;
    }
    // The value's form would wait for an answer that no editor can give.
    if (!V2uru_textfile::has_editor()) {
        kex_command_error(("Function  " + std::string(afi_called_name(self)) +
                           "  cannot be called: the text editor is not available")
                              .c_str(),
                          224);
        return;
    }
    // Has to outlive the copying of its data below, so it is a named local and not a temporary.
    const Zor_fut_loaded_file file(name);
    Value_ptr value(new_v2uru_textfile());
    auto* text = dynamic_cast<V2uru_textfile*>(value.get());
    if (text == nullptr)
        return;
    // A file without data leaves the new value's text as it was made, and the editor is opened all
    // the same.
    if (file.get_data() != nullptr)
        text->text = file.get_data();
    pcl_dialog().select_simple_value(&n_v2uru_textfile, text, nullptr, false);
}

void d2_afi_symbol_balcopy_func(Kex_symbol_rec* self, Kex_symbol_rec* args, int count, Kex_symbol_rec* result)
{
    // The text is used only for the error message, but its order is also the meaning of the
    // arguments that the copying branch of balloon relies on. The last argument selects that
    // branch.
    balloon(self, args, count, result, &n_v2uru_symbol_balcopy,
            "display, numberof, pos_number, si, from, part_point, posballoon, scale", true);
}

void d2_afi_symbol_balloon_func(Kex_symbol_rec* self, Kex_symbol_rec* args, int count, Kex_symbol_rec* result)
{
    // Differs from the copying function in the action, the names in the message and the branch
    // that orders the four middle cells.
    balloon(self, args, count, result, &n_v2uru_symbol_balloon,
            "display, pos_number, id_number, numberof, si, part_point, posballoon, scale", false);
}

void d2_afi_logo_button_func(Kex_symbol_rec*, Kex_symbol_rec*, int, Kex_symbol_rec*) {}
