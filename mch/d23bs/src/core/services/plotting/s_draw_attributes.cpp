// The drawing attributes of model objects and the program's unit. The
// viewport is borrowed for the capture: its zoom becomes one pixel a world
// unit with the world origin on the driver's origin, so that the calls the
// driver receives are in world coordinates; both are put back before the
// attribute answers.

#include "d23bs_core/s_draw_attributes.h"

#include "d23bs_core/s_iterate.h"
#include "d23bs_core/s_plot_support.h"
#include "d23bs_core/s_plot_view.h"
#include "d23bs_schema/d23bs_nodes_values.h"
#include "d23bs_schema/d23bs_nodes_actions_configure.h"

#include "basic_core/s_display.h"
#include "basic_core/s_view_ui.h"
#include "basic_core/v_view_rec.h"
#include "basic_schema/basic_nodes_objects.h"
#include "dbm/dbm_optional.h"
#include "dbm/zor_basket.h"
#include "dbm/zor_node.h"
#include "dbm/zor_object.h"
#include "grs/grs.h"
#include "grs/grs_drivers.h"
#include "grs/grs_kex.h"
#include "kex/kex_program.h"
#include "kex/kex_symbol.h"
#include "kex/kex_system_types.h"
#include "kex/kex_types.h"

#include <cmath>
#include <cstdint>
#include <map>
#include <string>

namespace {

constexpr double smallest_zoom = 1e-100;
constexpr int viewport_count = 10;

bool is_view(const Zor_object* object) { return object != nullptr && object->is_of_type(&n_basic_view); }

bool has_own_line_style(Zor_object* object)
{
    bool own = false;
    return object->handle_node_event(&n_d23bs_styletype_rec, &own) != 0 && own;
}

// A 2D viewport of the basic module or of a module above it; the 3D
// viewport derives from the 2D one but is none.
bool is_2d_viewport(Zor_viewport_window* viewport)
{
    Basic_view_ui_interface& ui = basic_view_ui();
    return ui.is_2d(viewport) && !ui.is_3d(viewport);
}

// Pixels a world unit along x.
double zoom_of(Zor_viewport_window* viewport)
{
    Basic_view_ui_interface& ui = basic_view_ui();
    const double origin[3] = {0.0, 0.0, 0.0};
    const double unit[3] = {1.0, 0.0, 0.0};
    double x0 = 0.0, y0 = 0.0, x1 = 0.0, y1 = 0.0;
    ui.world_to_viewport(viewport, origin, &x0, &y0);
    ui.world_to_viewport(viewport, unit, &x1, &y1);
    return std::hypot(x1 - x0, y1 - y0);
}

// The view shifted so that world and driver coordinates coincide, for the
// time of a capture; a zoom too small to invert leaves the view alone.
class Capture_view {
public:
    explicit Capture_view(Zor_viewport_window* viewport) : viewport_(viewport)
    {
        zoom_ = zoom_of(viewport);
        changed_ = std::fabs(zoom_) > smallest_zoom && is_2d_viewport(viewport);
        if (!changed_)
            return;
        Basic_view_ui_interface& ui = basic_view_ui();
        ui.zoom(viewport, 1.0 / zoom_);
        const double origin[3] = {0.0, 0.0, 0.0};
        ui.world_to_viewport(viewport, origin, &px_, &py_);
        ui.pan(viewport, -px_, py_);
    }
    ~Capture_view()
    {
        if (!changed_)
            return;
        Basic_view_ui_interface& ui = basic_view_ui();
        ui.pan(viewport_, px_, -py_);
        ui.zoom(viewport_, zoom_);
    }
    Capture_view(const Capture_view&) = delete;
    Capture_view& operator=(const Capture_view&) = delete;

private:
    Zor_viewport_window* viewport_;
    double zoom_ = 1.0;
    double px_ = 0.0, py_ = 0.0;
    bool changed_ = false;
};

// The driver that was current is selected again by its name.
class Driver_kept {
public:
    Driver_kept() : previous_(grs_set_device()) {}
    ~Driver_kept()
    {
        if (previous_ != nullptr)
            grs_set_device(previous_->get_name());
    }
    Driver_kept(const Driver_kept&) = delete;
    Driver_kept& operator=(const Driver_kept&) = delete;

private:
    grs_rec* previous_;
};

void draw_object(Zor_object* object, Zor_viewport_window* viewport)
{
    basic_draw_direct(object, false, false, viewport, nullptr);
}

// The display flags a capture changes in a viewport's own output record:
// descriptions, hidden elements, the object's own line style, and the
// flag every capture clears.
constexpr uint16_t flag_cleared = 1;
constexpr uint16_t flag_descriptions = 2;
constexpr uint16_t flag_hidden = 8;
constexpr uint16_t flag_own_style = 256;

// The record of the driver put in the viewport's place for the capture;
// without one (a viewport that draws through the current driver) the
// flags are left alone.
class Capture_output {
public:
    Capture_output(Zor_viewport_window* viewport, grs_rec* driver)
        : viewport_(viewport), own_(d23bs_plot_view().begin_output(viewport, driver))
    {
    }
    ~Capture_output()
    {
        if (own_)
            d23bs_plot_view().end_output(viewport_);
    }
    Capture_output(const Capture_output&) = delete;
    Capture_output& operator=(const Capture_output&) = delete;
    void change(uint16_t set, uint16_t clear) const
    {
        if (own_)
            d23bs_plot_view().change_output_flags(viewport_, set, clear);
    }

private:
    Zor_viewport_window* viewport_;
    bool own_;
};

void draw(Zor_viewport_window* viewport, Zor_object* object, D23bs_capture_mode mode, const Capture_output& output)
{
    // The drawing in the object's own line style, between its flag's set
    // and clear.
    const auto draw_styled = [&] {
        output.change(flag_own_style, 0);
        draw_object(object, viewport);
        output.change(0, flag_own_style);
    };
    switch (mode) {
    case D23bs_capture_mode::view:
    case D23bs_capture_mode::view_described:
    case D23bs_capture_mode::view_hidden: {
        uint16_t set = 0;
        if (mode != D23bs_capture_mode::view)
            set |= flag_descriptions;
        if (mode == D23bs_capture_mode::view_hidden)
            set |= flag_hidden;
        output.change(set, flag_own_style | flag_cleared);
        basic_view_ui().redraw(viewport);
        return;
    }
    case D23bs_capture_mode::object:
        // The plain drawing first, the object's own style after it.
        output.change(0, flag_cleared | flag_own_style);
        draw_object(object, viewport);
        if (has_own_line_style(object))
            draw_styled();
        return;
    case D23bs_capture_mode::object_described:
    case D23bs_capture_mode::object_hidden:
        // With descriptions the styled drawing comes first.
        output.change(mode == D23bs_capture_mode::object_hidden ? flag_descriptions | flag_hidden : flag_descriptions,
                      flag_cleared);
        if (has_own_line_style(object))
            draw_styled();
        draw_object(object, viewport);
        return;
    }
}

Zor_object* object_of(Kex_symbol_rec* self)
{
    Zor_object* object = nullptr;
    return kex_read_object(self, &object, &kex_zor_object_type) ? object : nullptr;
}

template <D23bs_capture_mode view_mode, D23bs_capture_mode object_mode>
void read_drawing(Kex_symbol_rec* self, Kex_symbol_rec* result)
{
    Zor_object* object = object_of(self);
    if (object == nullptr) {
        kex_init_group_return(result);
        return;
    }
    if (is_view(object))
        d23bs_capture_drawing(result, d23bs_viewport_of_view(object), object, view_mode);
    else
        d23bs_capture_drawing(result, d23bs_viewport_showing(object), object, object_mode);
}

void get_drawinfo(Kex_symbol_rec* self, const char*, Kex_symbol_rec* result)
{
    read_drawing<D23bs_capture_mode::view, D23bs_capture_mode::object>(self, result);
}

void get_drawdesc(Kex_symbol_rec* self, const char*, Kex_symbol_rec* result)
{
    read_drawing<D23bs_capture_mode::view_described, D23bs_capture_mode::object_described>(self, result);
}

void get_drawhide(Kex_symbol_rec* self, const char*, Kex_symbol_rec* result)
{
    d23bs_plot_before();
    read_drawing<D23bs_capture_mode::view_hidden, D23bs_capture_mode::object_hidden>(self, result);
    d23bs_plot_after();
}

// The script driver's text option is off while the drawing is captured
// and on afterwards, whatever it was before.
// The script driver, registered on first use.
grs_rec* select_kex_driver()
{
    grs_register_drivers();
    return grs_set_device("kex");
}

void set_kex_text_option(uint8_t on)
{
    Driver_kept kept;
    if (grs_rec* kex = select_kex_driver())
        kex->set_text_as_calls(on);
}

void get_drawinfodis(Kex_symbol_rec* self, const char*, Kex_symbol_rec* result)
{
    set_kex_text_option(0);
    read_drawing<D23bs_capture_mode::view, D23bs_capture_mode::object>(self, result);
    set_kex_text_option(1);
}

void get_terminals(Kex_symbol_rec* self, const char*, Kex_symbol_rec* result)
{
    Zor_object* object = object_of(self);
    kex_init_group_return(result);
    if (object == nullptr)
        return;
    for (Zor_object* found : d23bs_influencing_objects(object))
        kex_store_group_object(result, &kex_zor_object_type, found);
}

void get_unit(Kex_symbol_rec*, const char*, Kex_symbol_rec* result)
{
    kex_return_static_string(result, d23bs_current_unit_name());
}

// Declared in this order; none has a setter, so a program cannot write them.
Kex_attrib_decl draw_attributes[] = {
    {"drawinfo", &kex_zor_object_type, get_drawinfo},   {"drawinfodis", &kex_zor_object_type, get_drawinfodis},
    {"drawdesc", &kex_zor_object_type, get_drawdesc},   {"drawhide", &kex_zor_object_type, get_drawhide},
    {"terminals", &kex_zor_object_type, get_terminals}, {"unit", &kex_program_type, get_unit},
};

}  // namespace

Zor_viewport_window* d23bs_viewport_of_view(Zor_object* view)
{
    if (!is_view(view))
        return nullptr;
    auto* record = dynamic_cast<Basic_view_rec*>(view->GET_OBJVAL(&n_basic_view_info));
    if (record == nullptr || record->window == nullptr || !is_2d_viewport(record->window))
        return nullptr;
    return record->window;
}

Zor_viewport_window* d23bs_viewport_showing(Zor_object* object)
{
    if (object == nullptr)
        return nullptr;
    Basic_view_ui_interface& ui = basic_view_ui();
    Basic_display_interface& display = basic_display();
    if (Zor_viewport_window* current = ui.current_viewport()) {
        const int n = display.viewport_number(current);
        if (n >= 0 && basic_is_present(object, n))
            return current;
    }
    for (int n = 0; n < viewport_count; ++n)
        if (Zor_viewport_window* viewport = ui.viewport_of_number(n))
            if (basic_is_present(object, n))
                return viewport;
    return nullptr;
}

void d23bs_capture_drawing(Kex_symbol_rec* result, Zor_viewport_window* viewport, Zor_object* object,
                           D23bs_capture_mode mode)
{
    if (viewport == nullptr) {
        kex_init_group_return(result);
        return;
    }
    const Capture_view shifted(viewport);
    const Driver_kept kept;
    auto* kex = dynamic_cast<grs_kex_rec*>(select_kex_driver());
    if (kex == nullptr)
        return;
    const Capture_output output(viewport, kex);
    if (!kex->open("DRAWINFO", 0.0, 0.0, nullptr, 1.0, 0, 0, ""))
        return;
    kex->set_output(result);
    draw(viewport, object, mode, output);
    kex->close();
    kex->set_output(nullptr);
}

namespace {

// The unit each model was switched to, by the model's unique number.
std::map<uint32_t, zor_node_rec*>& switched_units()
{
    static std::map<uint32_t, zor_node_rec*> units;
    return units;
}

Zor_basket_rec* active_model()
{
    Zor_basket_rec* active = dbm_get_active_basket();
    return active != nullptr ? active->get_model() : nullptr;
}

}  // namespace

void d23bs_note_unit_switch(zor_node_rec* unit)
{
    if (Zor_basket_rec* model = active_model(); model != nullptr && unit != nullptr)
        switched_units()[model->get_unique_nr()] = unit;
}

const char* d23bs_current_unit_name()
{
    zor_node_rec* field = nullptr;
    if (kex_user_kex_active())
        field = dbm_find_optional_enum(dbm_optional_level_kex, &n_d23bs_switch_units_unit);
    if (field == nullptr) {
        Zor_basket_rec* active = dbm_get_active_basket();
        Zor_basket_rec* model = active != nullptr ? active->get_model() : nullptr;
        Dbm_optional_found found;
        if (model != nullptr && dbm_optional_set_for_model(&n_d23bs_switch_units_unit, model, &found))
            field = found.field;
        if (field == nullptr && model != nullptr) {
            const auto noted = switched_units().find(model->get_unique_nr());
            if (noted != switched_units().end())
                field = noted->second;
        }
    }
    return field != nullptr && field->name != nullptr ? field->name : "mm";
}

void d23bs_declare_draw_attributes() {}
