/*
 * Builds a model with annotation objects, the plain values they refer to and two kept commands,
 * and saves it before and after the filling. The text, number and coordinate helpers create in the
 * active basket, while make and command use the one they are given, so both must be the same
 * basket; v2c_write_seed_models sees to that before it calls v2c_fill_model. Objects with a record
 * of their own are made first, then filled, linked and closed, and the commands come last because
 * they refer to some of them.
 */
#include "v2c_models.h"
#include "model_files.h"

#include "v2uru_core/o_measure.h"
#include "v2uru_core/o_position_objects.h"
#include "v2uru_core/o_rawval.h"
#include "v2uru_core/o_weldfork.h"
#include "v2uru_core/v2uru_values.h"
#include "v2uru_schema/v2uru_nodes_objects.h"
#include "v2uru_schema/v2uru_nodes_actions_symbol.h"

#include "basic_schema/basic_nodes_enums.h"
#include "d23bs_core/s_create.h"
#include "d23bs_schema/d23bs_nodes_objects.h"
#include "d2con_core/s_create.h"
#include "d2con_core/s_globals.h"
#include "d2con_core/s_world_origin.h"

#include "dbm/dbm_models.h"
#include "dbm/zor_action.h"
#include "dbm/zor_basket.h"
#include "dbm/zor_object.h"

namespace {

// An absolute object, named and closed once its record is filled.
template <class T>
T* make(Zor_basket_rec* basket, zor_node_rec* type, const char* name)
{
    // The object is returned still open, so that its record and properties can be set before
    // v2c_fill_model closes it. A null result means that it could not be made or is not a T.
    auto* object = dynamic_cast<T*>(dbm_create_object(basket, type));
    if (object != nullptr)
        object->set_name(name);
    return object;
}

// A command kept in the model with the given parameters (values and
// objects), its result named. The symbol commands' own construction, which
// gives their result its text properties, is a later part of the module:
// closing and reading such a symbol notes its unset properties.
struct Given {
    // Exactly one of value and object is meant to be set for the parameter; command() takes the
    // value when both are.
    zor_node_rec* par;
    Zor_value* value;
    Zor_object* object;
};

bool command(Zor_basket_rec* basket, zor_node_rec* node, const char* name, std::initializer_list<Given> given)
{
    Zor_action* action = dbm_create_pseudo_interactive_action(basket, node);
    if (action == nullptr)
        return false;
    // The first parameter the action refuses ends the command, and the action is then left
    // unclosed.
    for (const Given& g : given)
        if (!(g.value != nullptr ? action->store_value_par(g.value, g.par) : action->store_object_par(g.object, g.par)))
            return false;
    // The outcome of closing is kept until the end, so that a result is still named when closing
    // reports false.
    const bool closed = action->close(true, true);
    Zor_object* result = action->select_result();
    if (result == nullptr)
        return false;
    result->set_name(name);
    return closed;
}

// Absolute values of the base value module in the active model, closed.
Zor_object* closed(Zor_object* object)
{
    // Null passes through here and in named(), so the two can be nested without a check in
    // between.
    if (object != nullptr)
        object->close(true, true);
    return object;
}

Zor_object* text(const char* t)
{
    Zor_object* o = dbm_create_object(dbm_get_active_basket(), &n_d23bs_string);
    d23bs_set_object_value(o, t);
    return closed(o);
}

Zor_object* number(zor_node_rec* type, double value)
{
    // The one helper serves lengths, angles and plain numbers; the node type passed in decides
    // which is made.
    Zor_object* o = dbm_create_object(dbm_get_active_basket(), type);
    d23bs_set_object_value(o, value);
    return closed(o);
}

Zor_object* named(Zor_object* object, const char* name)
{
    if (object != nullptr)
        object->set_name(name);
    return object;
}

Zor_object* coordinate(double x, double y)
{
    Zor_object* o = dbm_create_object(dbm_get_active_basket(), &n_d23bs_wcoord);
    d23bs_set_object_value(o, x, y, 0.0);
    return closed(o);
}

}  // namespace

bool v2c_fill_model(Zor_basket_rec* basket)
{
    // The objects a dimension refers to, named as the model's settings are.
    Zor_object* height = named(number(&n_d23bs_length, 3.5), "height");
    Zor_object* italic = named(number(&n_d23bs_angle, 0.0), "italic");
    Zor_object* mode = named(number(&n_d23bs_prop, 1.0), "mode");
    Zor_object* pre = named(text("R"), "pre");
    Zor_object* comment = named(text("(2x)"), "comment");
    auto* post = make<V2uru_posttext>(basket, &n_v2uru_posttext, "post");
    auto* position = make<V2uru_posmeas>(basket, &n_v2uru_posmeas, "position");
    auto* balloon = make<V2uru_posball>(basket, &n_v2uru_posball, "balloon_place");
    auto* raw = make<V2uru_rawval>(basket, &n_v2uru_rawval, "raw");
    auto* fork = make<V2uru_weldfork>(basket, &n_v2uru_weldfork, "fork");
    auto* measure = make<V2uru_measure>(basket, &n_v2uru_measure, "measure");
    // Checked before the first record is opened, since the code below uses all six pointers
    // without asking again.
    if (!post || !position || !balloon || !raw || !fork || !measure)
        return false;
    // One key serves all the records in turn, so each access is finished by its update before the
    // next one begins.
    Zor_key key;
    V2uru_posttext_rec* p = post->access_val(key);
    p->kind = 1;
    p->text1 = "-0.1";
    p->text2 = "+0.2";
    post->update_val(key, false);
    position->access_val(key)->set_value(12.5);
    position->update_val(key, false);
    balloon->access_val(key)->vector.set(3, 4, 0);
    balloon->update_val(key, false);
    V2uru_rawval_rec* r = raw->access_data(key);
    r->text1 = "Ra 3.2";
    r->text2 = "Rz 16";
    raw->update_data(key, false);
    V2uru_fork_rec* f = fork->access_val(key);
    f->w_fork = fork_rec::kind_fork;
    fork_line_appender lines(f->lines);
    // The lines are appended in reading order, and two of them make the record hold a list rather
    // than a single entry.
    lines.append()->text = "first line";
    lines.append()->text = "second line";
    fork->update_val(key, false);
    V2uru_measure_rec* m = measure->access_geo(key);
    m->kind = measure_kind::plc1plc2;
    m->world = d2con_get_first_world();
    m->p1.set(0, 0, 0);
    m->p2.set(40, 0, 0);
    // Set by hand to match the points: from (0, 0) to (40, 0) the distance is 40.
    m->norm = 40;
    m->line_dist = 10;
    m->set_font("Times-Roman");
    measure->update_geo(key, false);
    measure->set_object_property(post, &n_v2uru_measure_post);
    measure->set_object_property(height, &n_v2uru_measure_h);

    // Every property of the dimension is given.
    V2uru_control_rec measure_control;
    // Three digits here and one in the cone command below, so the two control records can be told
    // apart in a file.
    measure_control.digits = 3;
    measure->SET_PROPERTY(&n_v2uru_measure_control, &measure_control);
    measure->set_object_property(pre, &n_v2uru_measure_pre);
    measure->set_object_property(comment, &n_v2uru_measure_comment);
    measure->set_object_property(italic, &n_v2uru_measure_italic);
    measure->set_object_property(mode, &n_v2uru_measure_mode);

    // Closing waits until the records and properties are complete, and the dimension comes last,
    // after the post text it refers to. The list's type is spelled out because the pointers are of
    // different classes and no common type would be deduced.
    for (Zor_object* o : std::initializer_list<Zor_object*>{post, position, balloon, raw, fork, measure})
        o->close(true, true);

    // The small records as the values of commands the model keeps.
    Zor_object* origin = d2con_get_world_origin(d2con_get_first_world());
    // The three points give two lines from the same start: the axis to (10, 0) along x, and the
    // ascent to (10, 10), rising at 45 degrees.
    Zor_object* a = d2con_create_point_relative(origin, 0, 0, false);
    Zor_object* b = d2con_create_point_relative(origin, 10, 0, false);
    Zor_object* c = d2con_create_point_relative(origin, 10, 10, false);
    Zor_object* axis = d2con_create_line_pointpoint(a, b, nullptr, nullptr, nullptr, nullptr, nullptr);
    Zor_object* ascent = d2con_create_line_pointpoint(a, c, nullptr, nullptr, nullptr, nullptr, nullptr);
    if (!a || !b || !c || !axis || !ascent)
        return false;
    V2uru_balloondisp_rec display;
    display.set_id(true);
    V2uru_balloonattrib_rec attributes;
    V2uru_control_rec control;
    control.digits = 1;
    // The small records are local variables passed by address, and they live until both commands
    // have returned. The cone command is only tried when the balloon command succeeded, and it
    // reuses the post text closed above.
    return command(basket, &n_v2uru_symbol_balloon, "item",
                   {{&n_v2uru_symbol_balloon_display, &display, nullptr},
                    {&n_v2uru_symbol_balloon_pos_number, nullptr, named(text("1"), "position_number")},
                    {&n_v2uru_symbol_balloon_id_number, nullptr, named(text("A-17"), "id_number")},
                    {&n_v2uru_symbol_balloon_numberof, nullptr, named(text("2"), "number_of")},
                    {&n_v2uru_symbol_balloon_si, &attributes, nullptr},
                    {&n_v2uru_symbol_balloon_part_point, nullptr, c},
                    {&n_v2uru_symbol_balloon_posballoon, nullptr, balloon}}) &&
           command(basket, &n_v2uru_symbol_cone, "taper",
                   {{&n_v2uru_symbol_cone_control, &control, nullptr},
                    {&n_v2uru_symbol_cone_pre, nullptr, named(text(""), "taper_pre")},
                    {&n_v2uru_symbol_cone_post, nullptr, post},
                    {&n_v2uru_symbol_cone_comment, nullptr, named(text(""), "taper_comment")},
                    {&n_v2uru_symbol_cone_dm, nullptr, named(coordinate(5, 5), "taper_dm")},
                    {&n_v2uru_symbol_cone_sym, nullptr, axis},
                    {&n_v2uru_symbol_cone_ascent, nullptr, ascent},
                    {&n_v2uru_symbol_cone_start, nullptr, named(coordinate(1, 1), "taper_start")}});
}

std::vector<std::string> v2c_write_seed_models(const std::string& directory)
{
    std::vector<std::string> written;
    Zor_object* model = dbm_new_model("seed", "", true, false, nullptr, nullptr);
    if (model == nullptr)
        return written;
    // The caller's active basket is remembered here and put back at the end, also when saving or
    // filling fails, as there is no return in between.
    Zor_basket_rec* previous = dbm_get_active_basket();
    dbm_set_active_basket(model->get_user_rec());
    const std::string empty = directory + "/globals_only.mod";
    // Saved before v2c_fill_model runs, so the file holds just what a new model brings along.
    if (zor_test_save_model(&n_basic_zor_blob_type_enum_model, model->get_user_rec(), empty))
        written.push_back(empty);
    const std::string full = directory + "/every_record.mod";
    // A path is listed only once its file has been saved, so a caller can tell from fewer than two
    // entries that something failed.
    if (v2c_fill_model(model->get_user_rec()) &&
        zor_test_save_model(&n_basic_zor_blob_type_enum_model, model->get_user_rec(), full))
        written.push_back(full);
    dbm_set_active_basket(previous);
    return written;
}
