// The installed coordinate layer, drawing settings and value calls.

#include "v3_geo/g2d_seams.h"

#include "v3_tables/v3_binding.h"
#include "v3_tables/v3_params.h"

namespace {

// Keeps three shared settings behind setters and getters: a coordinate layer, a table of element
// value calls and a switch for construction lines. The value table starts as one that forwards to
// the runtime. Both pointers are kept as given, so what they point to has to outlive its use.
void runtime_value(v3_element* element, void** value, std::uint8_t* ok)
{
    v3_call_element_value(element, value, ok);
}

int runtime_definition(v3_element* element)
{
    return element->definition != nullptr ? element->definition->number : 0;
}

v3_element* runtime_parameter(v3_element* element, int number)
{
    return static_cast<v3_element*>(v3_get_par_element(element, number));
}

const g2d_element_values runtime_values{runtime_value, runtime_value, runtime_definition, runtime_parameter};

// Null until a layer is set, and setting null removes it again.
const g2d_coordinate_layer* coordinate_layer = nullptr;
const g2d_element_values* element_values = &runtime_values;
bool construction_lines = true;

} // namespace

void g2d_set_coordinate_layer(const g2d_coordinate_layer* layer)
{
    coordinate_layer = layer;
}

const g2d_coordinate_layer* g2d_coordinates()
{
    return coordinate_layer;
}

void g2d_set_construction_lines_shown(bool shown)
{
    construction_lines = shown;
}

bool g2d_construction_lines_shown()
{
    return construction_lines;
}

void g2d_set_element_values(const g2d_element_values* values)
{
    // Null brings back the runtime table, so g2d_values() never returns null.
    element_values = values != nullptr ? values : &runtime_values;
}

const g2d_element_values* g2d_values()
{
    return element_values;
}
