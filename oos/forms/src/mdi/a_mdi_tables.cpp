// The property tables of the MDI frame and child script types.
#include "mdi/mdi_script.h"
#include "runtime/zor_version.h"

// The file's stamp in the source-version list.
static const Zor_version source_version(__FILE__, __DATE__, __TIME__);

namespace {

// Shared by the four Show and Hide rows below.
constexpr method_par_info no_parameters[] = {{0, 0, nullptr}};

// A row is a name, a getter and a setter, and a null pointer stands for the direction that isn't
// offered. Position and size of a frame can therefore only be read through these rows, while
// Resize can only be set.
constexpr Forms_property frame[] = {
    {"Parent", get_mdiframe_Parent, nullptr},
    {"Left", get_mdiframe_Left, nullptr},
    {"Top", get_mdiframe_Top, nullptr},
    {"Width", get_mdiframe_Width, nullptr},
    {"Height", get_mdiframe_Height, nullptr},
    {"Scrolled", get_mdiframe_Scrolled, nullptr},
    {"Resize", nullptr, set_mdi_Resize},
};

constexpr Forms_method frame_methods[] = {
    {"Show", symbol_invalid, no_parameters, method_mdiframe_Show},
    {"Hide", symbol_invalid, no_parameters, method_mdiframe_Hide},
};

// Unlike the frame's, the geometry rows of a child have setters. Resize uses the same function as
// in the frame table, so that function has to cope with both kinds of object.
constexpr Forms_property child[] = {
    {"Parent", get_mdichild_Parent, nullptr},
    {"Left", get_mdichild_Left, set_mdichild_Left},
    {"Top", get_mdichild_Top, set_mdichild_Top},
    {"Width", get_mdichild_Width, set_mdichild_Width},
    {"Height", get_mdichild_Height, set_mdichild_Height},
    {"Caption", get_mdichild_Caption, set_mdichild_Caption},
    {"Minimized", get_mdichild_Minimized, set_mdichild_Minimized},
    {"Maximized", get_mdichild_Maximized, set_mdichild_Maximized},
    {"IconColor", get_mdichild_IconColor, set_mdichild_IconColor},
    {"Tooltip", get_mdichild_Tooltip, set_mdichild_Tooltip},
    {"Resize", nullptr, set_mdi_Resize},
};

constexpr Forms_method child_methods[] = {
    {"Show", symbol_invalid, no_parameters, method_mdichild_Show},
    {"Hide", symbol_invalid, no_parameters, method_mdichild_Hide},
};

} // namespace

// The extern declarations in mdi_script.h give these const objects external linkage; without that
// include they would be local to this file. Each span takes its length from its array, so a new
// row needs no count changed.
const std::span<const Forms_property> forms_mdiframe_properties = frame;
const std::span<const Forms_method> forms_mdiframe_methods = frame_methods;
const std::span<const Forms_property> forms_mdichild_properties = child;
const std::span<const Forms_method> forms_mdichild_methods = child_methods;
