// The table "basic functions": the layer functions with which a journal
// replays moves and colours of layers, through the layer operations.

#include "v3_basickex/v3_basic_functions.h"
#include "s_v3_basickex_internal.h"

#include "v3_basic/v3_layers.h"

#include "v3_kex/v3_kex.h"

#include "v3_tables/v3_tables.h"
#include "v3_tables/v3_walks.h"

#include "v3_base/v3_language.h"
#include "v3_base/v3_startup_flags.h"
#include "v3_base/v3_versions.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <vector>

using v3_basickex::element_of;
using v3_basickex::report;
using v3_basickex::wrong_arguments;

namespace {
const V3_source_version version("s_v3_basic_functions", __DATE__, __TIME__);

v3_element* layer_of_cell(const v3_kex_symbol* cell)
{
    v3_element* e = element_of(cell);
    return v3_is_layer(e) && !v3_is_deleted(e) ? e : nullptr;
}

void move_sublayer_to_layer(v3_kex_symbol* function, v3_kex_symbol* arguments, int count, v3_kex_symbol*)
{
    v3_element* layer = count == 2 ? layer_of_cell(&arguments[0]) : nullptr;
    v3_element* target = count == 2 ? layer_of_cell(&arguments[1]) : nullptr;
    if (!layer || !target) {
        wrong_arguments(function, " a layer");
        return;
    }
    if (v3_layer_of(layer)->lock) {
        report(function, " a locked layer cannot be moved");
        return;
    }
    if (layer_move_sublayer(layer, target) != 0)
        report(function, v3_error_text(3));
}

void move_set_to_layer(v3_kex_symbol* function, v3_kex_symbol* arguments, int count, v3_kex_symbol*)
{
    const char* expected = " a group of elements and a not-locked layer";
    v3_element* target = count == 2 ? layer_of_cell(&arguments[1]) : nullptr;
    v3_kex_group_link* link = nullptr;
    if (!target || v3_layer_of(target)->lock || !v3_kex_get_group(&arguments[0], &link)) {
        wrong_arguments(function, expected);
        return;
    }
    // Every member is checked before anything moves.
    std::vector<v3_element*> moved;
    for (; link; link = link->next) {
        v3_element* e = element_of(link->element);
        if (!e || v3_is_deleted(e) || !e->model) {
            wrong_arguments(function, expected);
            return;
        }
        if (!v3_is_layer(e))
            moved.push_back(e);
    }
    layer_move_set(moved, target);
}

void color_layer(v3_kex_symbol*, v3_kex_symbol* arguments, int count, v3_kex_symbol*)
{
    v3_element* layer = count == 2 ? layer_of_cell(&arguments[0]) : nullptr;
    int32_t colour = 0;
    if (!layer || !v3_kex_get_integer(&arguments[1], &colour))
        return;
    layer_apply_colour_tree(layer, colour);
}

// They change the model: never callable in a restricted evaluation.
const v3_kex_func_rec basic_functions[] = {
    {"move_sublayer_to_layer", move_sublayer_to_layer, 0},
    {"move_set_to_layer", move_set_to_layer, 0},
    {"color_layer", color_layer, 0},
    {nullptr, nullptr, 0},
};

// The two halves of "glob functions", sorted by name.
std::vector<v3_kex_func_rec> glob_table()
{
    std::vector<v3_kex_func_rec> all;
    for (const v3_kex_func_rec* half : {v3_glob_element_functions, v3_glob_dialog_functions})
        for (const v3_kex_func_rec* f = half; f->name; ++f)
            all.push_back(*f);
    std::stable_sort(all.begin(), all.end(),
                     [](const v3_kex_func_rec& a, const v3_kex_func_rec& b) { return std::strcmp(a.name, b.name) < 0; });
    all.push_back({nullptr, nullptr, 0});
    return all;
}

} // namespace

void v3_basic_functions_register()
{
    v3_basic_script_hooks();
    v3_basic_queries_register();
    static const std::vector<v3_kex_func_rec> glob_functions = glob_table();
    static v3_kex_function_table glob("glob functions", glob_functions.data());
    static v3_kex_function_table table("basic functions", basic_functions);
    (void)table;
}
