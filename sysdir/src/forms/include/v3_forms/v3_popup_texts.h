#pragma once

// The texts and answers of the basic application's popups without a
// display: path normalisation, the model structure listing, colour steps,
// the answers of the choice forms and the placing of the button-2 menu.

#include <cstdint>
#include <string>
#include <vector>

// A leading "\\" (a network name) is kept in all three.
std::string v3_path_set_separators(char separator, const std::string& path);
std::string v3_path_to_slashes(const std::string& path);
std::string v3_path_upper_drive(const std::string& path);
// Upper-cased drive letter and "/" separators.
std::string v3_path_normalize(const std::string& path);

// A node of the model structure: kind 0 sub-model, 1 instance.
struct V3_structure_node {
    std::string name;
    int depth = 0;
    int kind = 0;
    int count = 1;
    std::vector<V3_structure_node> instances;
    std::vector<V3_structure_node> submodels;
    // An instance of `name` under this node: counted when one of that name
    // is there, else put in front of the instances.
    V3_structure_node& add_instance(const std::string& name);
    V3_structure_node& add_submodel(const std::string& name);
};
// The lines of the listing, depth first; `root`, `submodel` and `instance`
// are the labels, `cut` cuts names to the list's width.
std::vector<std::string> v3_structure_lines(const V3_structure_node& root, const std::string& root_label,
                                            const std::string& submodel_label, const std::string& instance_label,
                                            bool cut);

// The colour editor's step buttons: channel 0 red, 1 green, 2 blue and the
// step byte; false for another object.
bool v3_colour_step_button(int object, int& channel, int& step);
// The step added as step x 256 to a 16-bit channel, wrapping.
std::uint16_t v3_colour_shift(std::uint16_t channel, int step);

// The answer of the two-way form (result 2 sets the flag, 3 clears it) and
// of the three-way form (results 2-4 give choices 1-3); other results
// leave the answer.
std::uint8_t v3_two_way_answer(int result, std::uint8_t flag);
int v3_three_way_answer(int result, int choice);

// The corner of the button-2 menu: 25 left of and above the pointer,
// inside the top-level window by 10.
void v3_popup_menu_position(int pointer_x, int pointer_y, int form_width, int form_height, int window_width,
                            int window_height, int& x, int& y);

// An object fitted to a text of n characters: (n + 2) characters wide
// around its old centre.
void v3_fit_width(int n, int char_width, int& x, int& width);

// A colour of the palette counts when it is 1-64 and not above the
// display's number of colours.
bool v3_palette_colour_valid(int object, int colours);
