#include "basic_records/v_selection_rec.h"

#include "basic_records/s_value_display.h"
#include "basic_schema/basic_nodes_values.h"

#include "kex/kex_symbol.h"
#include "runtime/mif_buffer.h"
#include "runtime/zor_version.h"

#include <cstring>

namespace {
bool is_null_text(const Kex_symbol_rec* cell)
{
    const char* text = kex_get_string_readonly(cell);
    return text != nullptr && std::strcmp(text, "NULL") == 0;
}

// The window element of a position: a view's window, or none for "NULL".
// False for an object that is no view with a window.
bool read_window(const Kex_symbol_rec* cell, void** window)
{
    if (is_null_text(cell)) {
        *window = nullptr;
        return true;
    }
    Zor_object* view = nullptr;
    if (!basic_read_object(cell, &view))
        return false;
    *window = basic_value_display().window_of_view(view);
    return *window != nullptr;
}

bool is_window_element(const Kex_symbol_rec* cell)
{
    return cell->deref()->type() == symbol_object || is_null_text(cell);
}

void store_position(Kex_symbol_rec* group, const zor_viewport_coord& p)
{
    Zor_object* view = p.viewport != nullptr
                           ? basic_value_display().view_of_window(static_cast<Zor_viewport_window*>(p.viewport))
                           : nullptr;
    if (p.viewport != nullptr)
        basic_store_object(group, view);
    else
        basic_store_string(group, "NULL");
    basic_store_real(group, p.x);
    basic_store_real(group, p.y);
}

template <zor_viewport_coord Basic_selection_rec::*position>
void get_view(Kex_symbol_rec* object, const char*, Kex_symbol_rec* result)
{
    Basic_selection_rec* v = basic_value_of<Basic_selection_rec>(object);
    if (v == nullptr || (v->*position).viewport == nullptr)
        return;
    if (Zor_object* view =
            basic_value_display().view_of_window(static_cast<Zor_viewport_window*>((v->*position).viewport)))
        basic_return_object(result, view);
}

template <zor_viewport_coord Basic_selection_rec::*position>
zor_boolean set_view(Kex_symbol_rec* object, const char*, Kex_symbol_rec* value)
{
    Basic_selection_rec* v = basic_value_of<Basic_selection_rec>(object);
    Zor_object* view = nullptr;
    if (v != nullptr && basic_read_object(value, &view))
        if (Zor_viewport_window* window = basic_value_display().window_of_view(view))
            (v->*position).viewport = window;
    return true;
}

template <zor_viewport_coord Basic_selection_rec::*position, double zor_viewport_coord::*coordinate>
void get_coordinate(Kex_symbol_rec* object, const char*, Kex_symbol_rec* result)
{
    if (Basic_selection_rec* v = basic_value_of<Basic_selection_rec>(object))
        kex_return_real(result, (v->*position).*coordinate);
}

template <zor_viewport_coord Basic_selection_rec::*position, double zor_viewport_coord::*coordinate>
zor_boolean set_coordinate(Kex_symbol_rec* object, const char*, Kex_symbol_rec* value)
{
    double number = 0;
    if (Basic_selection_rec* v = basic_value_of<Basic_selection_rec>(object); v != nullptr && kex_read_real(value, &number))
        (v->*position).*coordinate = number;
    return true;
}

using S = Basic_selection_rec;
using C = zor_viewport_coord;
}  // namespace

BASIC_DEFINE_POOL(Basic_selection_rec, "selection_rec")

Basic_selection_rec::Basic_selection_rec() = default;
Basic_selection_rec::~Basic_selection_rec() = default;

Basic_selection_rec& Basic_selection_rec::operator=(const Basic_selection_rec&) = default;

BASIC_MEMBER_COPY(Basic_selection_rec)

zor_boolean Basic_selection_rec::read_position(element_pointer* at, zor_viewport_coord* position)
{
    if (*at == nullptr)
        return false;
    bool window_given = false;
    if (is_window_element(*at)) {
        if (!read_window(*at, &position->viewport) || !kex_group_next(at))
            return false;
        window_given = true;
    } else {
        position->viewport = basic_value_display().current_viewport();
        if (position->viewport == nullptr)
            return false;
    }
    if (!kex_read_real(*at, &position->x) || !kex_group_next(at) || !kex_read_real(*at, &position->y))
        return false;
    if (!window_given && !kex_last_element(*at)) {
        element_pointer next = *at;
        kex_group_next(&next);
        if (is_window_element(next)) {
            if (!read_window(next, &position->viewport))
                return false;
            *at = next;
        }
    }
    return true;
}

zor_boolean Basic_selection_rec::READ_FROM_SYMBOL(Kex_symbol_rec* cell, const Dbm_reason*)
{
    element_pointer at = nullptr;
    if (!kex_group_get_first(cell->deref(), &at) || !read_position(&at, &press))
        return false;
    if (kex_last_element(at)) {
        release = press;
        return true;
    }
    kex_group_next(&at);
    return read_position(&at, &release) && kex_last_element(at);
}

void Basic_selection_rec::WRITE_TO_SYMBOL(Kex_symbol_rec* cell, const Dbm_reason*)
{
    kex_init_group_return(cell);
    store_position(cell, press);
    store_position(cell, release);
}

zor_boolean Basic_selection_rec::READ_FROM_FILE(Zor_fil_model_input_class* input)
{
    Zor_mif_buffer_class* in = basic_in(input);
    const int version = basic_record_version(input);
    if (in == nullptr || version > 1 || in->would_pass_end(16))
        return false;
    double* coordinates[] = {&press.x, &press.y, &release.x, &release.y};
    for (double* c : coordinates)
        *c = version == 0 ? static_cast<double>(in->get_int()) : in->get_float();
    press.viewport = release.viewport = nullptr;
    return !in->read_error();
}

zor_boolean Basic_selection_rec::WRITE_TO_FILE(Zor_fil_model_output_class* output)
{
    Zor_mif_buffer_class* out = basic_out(output);
    return out != nullptr && out->put_float(press.x) && out->put_float(press.y) && out->put_float(release.x) &&
           out->put_float(release.y);
}

zor_boolean Basic_selection_rec::READ_WW(const void* first, const void* second)
{
    if (first == nullptr || second == nullptr)
        return false;
    press = *static_cast<const zor_viewport_coord*>(first);
    release = *static_cast<const zor_viewport_coord*>(second);
    return true;
}

void Basic_selection_rec::FIND_OBJECT(dbm_object_ref_fn function, void* data)
{
    for (const zor_viewport_coord* p : {&press, &release})
        if (p->viewport != nullptr)
            if (Zor_object* view = basic_value_display().view_of_window(static_cast<Zor_viewport_window*>(p->viewport)))
                function(&view, data);
}

BASIC_NODE_OF(Basic_selection_rec, n_basic_selection_rec)
BASIC_STUB_COMPARISON(Basic_selection_rec)

void Basic_selection_rec::register_class()
{
    basic_record_pool<Basic_selection_rec>("selection_rec");
    basic_register_script_type("Basic_selection_rec",
                               {{"view_press", get_view<&S::press>, set_view<&S::press>},
                                {"x_press", get_coordinate<&S::press, &C::x>, set_coordinate<&S::press, &C::x>},
                                {"y_press", get_coordinate<&S::press, &C::y>, set_coordinate<&S::press, &C::y>},
                                {"view_release", get_view<&S::release>, set_view<&S::release>},
                                {"x_release", get_coordinate<&S::release, &C::x>, set_coordinate<&S::release, &C::x>},
                                {"y_release", get_coordinate<&S::release, &C::y>, set_coordinate<&S::release, &C::y>}});
    static const Zor_version stamp("oos/basic/src/v_selection_rec", __DATE__, __TIME__);
}
