// The fourteen properties of every core widget.
#include "core/forms_script.h"
#include "runtime/zor_version.h"

// The file's stamp in the source-version list.
static const Zor_version source_version(__FILE__, __DATE__, __TIME__);

namespace {

constexpr Forms_property common[] = {
    {"Parent", get_common_Parent, nullptr},
    {"ParentForm", get_common_ParentForm, nullptr},
    {"Left", get_common_Left, set_common_Left},
    {"Top", get_common_Top, set_common_Top},
    {"Width", get_common_Width, set_common_Width},
    {"Height", get_common_Height, set_common_Height},
    {"Enabled", get_common_Enabled, set_common_Enabled},
    {"SetFocus", get_common_SetFocus, set_common_SetFocus},
    {"Visible", get_common_Visible, set_common_Visible},
    {"ForeColor", get_common_ForeColor, set_common_ForeColor},
    {"BackColor", get_common_BackColor, set_common_BackColor},
    {"BorderStyle", get_common_BorderStyle, set_common_BorderStyle},
    {"Tooltip", get_common_Tooltip, set_common_Tooltip},
    {"Font", get_common_Font, set_common_Font},
};

} // namespace

const std::span<const Forms_property> forms_common_properties = common;
