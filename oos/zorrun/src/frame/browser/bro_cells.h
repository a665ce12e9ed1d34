#pragma once

// The cell list of one browser column, from which draw, decode and
// highlight of a column method are all answered.

#include "frame/zor_column_window.h"

#include <vector>

struct Bro_icon {
    int appl = 0;
    int index = 0;
    const char* name = nullptr;
};

struct Bro_cell {
    void* item = nullptr;  // what decode answers (null: the cell decodes to nothing)
    zor_column_type type = zor_column_type_node;
    Bro_icon icon;
    bool with = false;     // a second icon is drawn over it
    Bro_icon second;
    bool hatch = false;    // an optional parameter
    bool star_b = false;   // the closing marker of a repetition
};
using Bro_cells = std::vector<Bro_cell>;

Bro_icon bro_icon_of(const zor_node_rec* node);
// The icon of a marker node, or its name when the icon enumeration lacks it.
Bro_icon bro_marker_icon(const char* marker);

// The cells of the parameter columns (objects, actions and parameter
// chains), kept apart from the simple lists.
void bro_parameter_cells(Zor_column_window* window, bool with_props, Bro_cells& cells);
void bro_effect_pars_cells(Zor_column_window* window, Bro_cells& cells);

// The three routines over a cell list.
void bro_draw_cells(Zor_column_window* window, const Bro_cells& cells);
void* bro_decode_cells(const Bro_cells& cells, int pos, zor_column_type* type);
zor_boolean bro_high_cells(const Bro_cells& cells, void* item, int* high_position, int* high_index, int* high_appl,
                           const char** high_name, int* high_index_with, int* high_appl_with,
                           const char** high_name_with);
