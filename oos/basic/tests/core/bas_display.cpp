/*
 * Replaces the screen with records that a test can read back. Viewports are bare addresses in a
 * static array, and a dot's visualisation method answers picks from tables the test fills by
 * object name. Two logs are kept apart: calls on dots go to one process-wide log, while calls on
 * the display go to the log of that display object. A display takes effect on construction and is
 * withdrawn on destruction, and the dot type lives as long as its schema builder holds it.
 */
#include "bas_display.h"

#include "basic_core/basic_classes_base.h"

#include "dbm/zor_node.h"

namespace {
// Only the addresses matter; the values are never read. Ten cells set the valid viewport numbers
// to 0 to 9, which the search in viewport_number and the bit offset in show_type share.
int viewport_cells[10];

class Dot : public Basic_object {
public:
    Dot(Zor_basket_rec* basket, Zor_action* creator, uint32_t nr, Zor_id* id, zor_node_rec* type)
        : Basic_object(basket, type, creator, nr, id, type)
    {
    }
};

Zor_object* make_dot(Zor_basket_rec* basket, Zor_action* creator, uint32_t nr, Zor_id* id, zor_node_rec* node)
{
    return new Dot(basket, creator, nr, id, node);
}

// An unnamed object becomes "?", since a std::string must not be built from null.
std::string name_of(Zor_object* o)
{
    return o->get_name() != nullptr ? o->get_name() : "?";
}

class Dot_method : public Zor_vis_method {
public:
    void DRAW_DIRECT(Zor_object* o, zor_boolean h, zor_boolean e, Zor_viewport_window*, void**) override
    {
        // Highlight without erase on a dot named a gives "draw a h-".
        bas_dot_log().push_back("draw " + name_of(o) + " " + (h ? "h" : "-") + (e ? "e" : "-"));
    }
    void HIGHLIGHT_DIRECT(Zor_object* o, zor_boolean e, Zor_viewport_window*, void**) override
    {
        bas_dot_log().push_back("highlight " + name_of(o) + " " + (e ? "e" : "-"));
    }
    double DISTANCE(Zor_object* o, const zor_pick_coord&, double, void**) override
    {
        bas_dot_log().push_back("distance " + name_of(o));
        auto it = bas_dot_distance().find(name_of(o));
        // A dot without a set distance is practically infinitely far away. Reading it with
        // operator[] would instead insert 0, a perfect hit.
        return it != bas_dot_distance().end() ? it->second : 1e308;
    }
    zor_boolean IS_IN_RECTANGLE(Zor_object* o, const zor_pick_coord&, const zor_pick_coord&, void**) override
    {
        bas_dot_log().push_back("inside " + name_of(o));
        // Here operator[] is wanted: a name not yet set is inserted as false, so the dot counts as
        // outside.
        return bas_dot_inside()[name_of(o)];
    }
};
Dot_method dot_method;
}  // namespace

Zor_viewport_window* bas_viewport(int number)
{
    return reinterpret_cast<Zor_viewport_window*>(&viewport_cells[number]);
}

zor_pick_coord bas_pick(int viewport)
{
    zor_pick_coord at;
    at.pick_vpc.viewport = bas_viewport(viewport);
    return at;
}

Bas_display::Bas_display()
{
    basic_install_display(this, "tests");
}

Bas_display::~Bas_display()
{
    // Clears the installed pointer whichever display set it, so the lifetimes of two displays must
    // not overlap.
    basic_install_display(nullptr, nullptr);
}

int Bas_display::viewport_number(const Zor_viewport_window* vp)
{
    for (int i = 0; i < 10; ++i)
        if (vp == bas_viewport(i))
            return i;
    // Null and foreign addresses end here.
    return -1;
}

void Bas_display::select_highlight_colour(Zor_viewport_window*, zor_boolean erase)
{
    log.push_back(erase ? "colour erase" : "colour highlight");
}

// The result says whether the layer is listed, and shown whether it is visible: a listed but
// hidden layer returns true with shown false. For an unlisted layer shown is left untouched.
zor_boolean Bas_display::view_lists_layer(Zor_object*, Zor_object* layer, zor_boolean* shown)
{
    auto it = listed_layers.find(layer);
    if (it == listed_layers.end())
        return false;
    *shown = it->second;
    return true;
}

void Bas_display::remove_graphics(Zor_object* object)
{
    log.push_back("removed " + name_of(object));
}

void Bas_display::layer_left_views(Zor_object* layer)
{
    log.push_back("left views " + name_of(layer));
}

void Bas_display::view_changed(Zor_object*, Zor_value* old_record)
{
    log.push_back("changed");
    last_old_record = old_record;
}

Bas_dots::Bas_dots()
{
    type = builder.make(nullptr, "dot", appl_objects_of_application, att_object_drawable | att_object_selectable,
                        nullptr, builder.spec<Zor_object_node_spec>(&make_dot));
    builder.header(type, 6);
    method = builder.make(nullptr, "dot_full", appl_visualisation_methods_of_object, att_vis_method_direct, nullptr,
                          builder.spec<Zor_vis_method_node_spec>(static_cast<Zor_vis_method*>(&dot_method)));
    builder.append(type, 3, method);
    show_type(type, method, 0);
    show_type(type, method, 1);
}

Bas_dots::~Bas_dots()
{
    builder.clear();
}

Zor_object* Bas_dots::make(Zor_basket_rec* basket, const char* name)
{
    Zor_object* o = dbm_create_object(basket, type);
    o->set_name(name, false);
    o->close(false, true);
    return o;
}

void Bas_dots::show_type(zor_node_rec* type, zor_node_rec* method, int viewport)
{
    Zor_object_node_spec* spec = dbm_object_spec(type);
    spec->vis_methods[viewport] = method;
    // Each viewport owns two bits, ten apart: viewport 1 sets bits 1 and 11. Or-ing keeps earlier
    // viewports, so after 0 and 1 the added bits are 0xC03.
    spec->viewport_bits |= (1u << viewport) | (1u << (10 + viewport));
}

std::vector<std::string>& bas_dot_log()
{
    // Lives for the whole process, so entries of an earlier test remain until a caller clears
    // them.
    static std::vector<std::string> log;
    return log;
}

std::map<std::string, double>& bas_dot_distance()
{
    static std::map<std::string, double> d;
    return d;
}

std::map<std::string, bool>& bas_dot_inside()
{
    static std::map<std::string, bool> inside;
    return inside;
}
