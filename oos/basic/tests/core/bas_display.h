#pragma once

// A display side for the objects' tests: viewports are numbers, drawing is
// recorded, and a drawable test type "dot" draws itself through a recording
// visualisation method whose distances and rectangle answers the test sets.

#include "basic_core/s_display.h"

#include "schema_builder.h"

#include "dbm/zor_object.h"
#include "dbm/zor_value.h"
#include "pcl/pcl_hooks.h"

#include <map>
#include <string>
#include <vector>

// The fake viewport windows: addresses that the display maps to numbers.
Zor_viewport_window* bas_viewport(int number);
zor_pick_coord bas_pick(int viewport);

class Bas_display : public Basic_display_interface {
public:
    Bas_display();
    ~Bas_display() override;

    int viewport_number(const Zor_viewport_window* vp) override;
    zor_boolean drawing_on() override { return true; }
    zor_boolean monochrome(const Zor_viewport_window*) override { return mono; }
    void select_highlight_colour(Zor_viewport_window*, zor_boolean erase) override;
    Zor_object* shown_view(const Zor_viewport_window*) override { return view; }
    zor_boolean view_lists_layer(Zor_object*, Zor_object* layer, zor_boolean* shown) override;
    void remove_graphics(Zor_object* object) override;
    void layer_left_views(Zor_object* layer) override;
    void view_changed(Zor_object* view, Zor_value* old_record) override;

    bool mono = false;
    Zor_object* view = nullptr;
    std::map<Zor_object*, bool> listed_layers;  // layer -> shown
    std::vector<std::string> log;               // "colour erase", "removed", "left views", "changed"
    Zor_value* last_old_record = nullptr;
};

// The drawable test type "dot", drawn directly in viewport 0 and 1; each
// operation on a dot is logged as "<op> <name> <highlight><erase>".
struct Bas_dots {
    Bas_dots();
    ~Bas_dots();
    Zor_object* make(Zor_basket_rec* basket, const char* name);
    // Gives the type a method in viewport n, visible and direct there.
    static void show_type(zor_node_rec* type, zor_node_rec* method, int viewport);

    Schema_builder builder;
    zor_node_rec* type = nullptr;
    zor_node_rec* method = nullptr;
};

std::vector<std::string>& bas_dot_log();
std::map<std::string, double>& bas_dot_distance();
std::map<std::string, bool>& bas_dot_inside();
