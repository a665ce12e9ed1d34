// The property tables of lines, shapes and picture boxes.
#include "widgets/s_shapes.h"
#include "runtime/zor_version.h"

// The file's stamp in the source-version list.
static const Zor_version source_version(__FILE__, __DATE__, __TIME__);

namespace {

// Lines and shapes are no core widgets: no common properties.
constexpr Forms_property line[] = {
    {"Parent", get_common_Parent, nullptr},
    {"ParentForm", get_common_ParentForm, nullptr},
    {"X1", get_line_X1, set_line_X1},
    {"Y1", get_line_Y1, set_line_Y1},
    {"X2", get_line_X2, set_line_X2},
    {"Y2", get_line_Y2, set_line_Y2},
    {"DrawMode", get_line_DrawMode, set_line_DrawMode},
    {"Visible", get_line_Visible, set_line_Visible},
    {"BorderColor", get_line_BorderColor, set_line_BorderColor},
};

constexpr Forms_property shape[] = {
    {"Parent", get_common_Parent, nullptr},
    {"ParentForm", get_common_ParentForm, nullptr},
    {"Left", get_shape_Left, set_shape_Left},
    {"Top", get_shape_Top, set_shape_Top},
    {"Width", get_shape_Width, set_shape_Width},
    {"Height", get_shape_Height, set_shape_Height},
    {"DrawMode", get_shape_DrawMode, set_shape_DrawMode},
    {"Visible", get_shape_Visible, set_shape_Visible},
    {"BorderColor", get_shape_BorderColor, set_shape_BorderColor},
    {"Shape", get_shape_Shape, set_shape_Shape},
};

// After the common properties.
constexpr Forms_property picturebox[] = {
    {"Picture", get_picture_Picture, set_picture_Picture},
    {"AutoSize", get_picture_AutoSize, set_picture_AutoSize},
    {"Click", nullptr, set_picture_Click},
    {"DoubleClick", nullptr, set_picture_DoubleClick},
    {"MouseDown", nullptr, set_picture_MouseDown},
    {"MouseUp", nullptr, set_picture_MouseUp},
    {"MouseMove", nullptr, set_picture_MouseMove},
};

} // namespace

const std::span<const Forms_property> forms_line_properties = line;
const std::span<const Forms_property> forms_shape_properties = shape;
const std::span<const Forms_property> forms_picturebox_properties = picturebox;
