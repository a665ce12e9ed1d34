// The tooltip text echoed in the status line.
#include "forms/forms_status_line.h"
#include "runtime/zor_version.h"

// The file's stamp in the source-version list.
static const Zor_version source_version(__FILE__, __DATE__, __TIME__);

Forms_status_line_interface& for_status_line() { return zor_interface_slot<Forms_status_line_interface>().get(); }

Forms_status_line_interface* for_install_status_line(Forms_status_line_interface* line, const char* owner)
{
    return zor_interface_slot<Forms_status_line_interface>().install(line, owner);
}

namespace {

// Whether the status line shows a text the tooltips put there.
bool echoed = false;

} // namespace

void for_echo_tooltip_text(const std::string& text)
{
    std::string shown;
    if (for_status_line().get_text(&shown) && shown == text)
        return;
    for_status_line().show_text(text.c_str());
    echoed = true;
}

void for_clear_tooltip_echo()
{
    if (!echoed)
        return;
    echoed = false;
    for_status_line().clear();
}
