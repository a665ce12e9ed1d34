// The tooltip settings (on or off, the two delays), the plug-in list and
// the suspension marker of the tooltip manager.
#include "forms/forms_tooltip.h"

#include "frame/col_engine.h"
#include "runtime/zor_version.h"

#include <cstdlib>

// The file's stamp in the source-version list.
static const Zor_version source_version(__FILE__, __DATE__, __TIME__);

namespace {

struct Settings {
    bool enabled = true;
    int delay = 800;
    int second_delay = 2000;
    bool resize_active = false;
    Forms_Tooltip* plug_ins = nullptr;
};

Settings& settings()
{
    static Settings s;
    return s;
}

int clamped_delay(int milliseconds)
{
    // The absolute value first: -3000 is taken as 3000.
    const long value = std::labs(static_cast<long>(milliseconds));
    if (value < Forms_Tooltip::get_min_delay())
        return Forms_Tooltip::get_min_delay();
    if (value > Forms_Tooltip::get_max_delay())
        return Forms_Tooltip::get_max_delay();
    return static_cast<int>(value);
}

} // namespace

bool Forms_Tooltip::get_enabled() { return settings().enabled; }
void Forms_Tooltip::set_enabled(bool on) { settings().enabled = on; }
int Forms_Tooltip::get_delay() { return settings().delay; }
int Forms_Tooltip::get_second_delay() { return settings().second_delay; }
void Forms_Tooltip::set_delay(int milliseconds) { settings().delay = clamped_delay(milliseconds); }
void Forms_Tooltip::set_second_delay(int milliseconds) { settings().second_delay = clamped_delay(milliseconds); }
void Forms_Tooltip::set_resize_active(bool on) { settings().resize_active = on; }
bool Forms_Tooltip::get_resize_active() { return settings().resize_active; }
// The program's one switch of the interactive program's behaviour.
void Forms_Tooltip::set_engine_timing(bool on) { zor_program_behaviour().engine = on; }
bool Forms_Tooltip::get_engine_timing() { return zor_program_behaviour().engine; }
int Forms_Tooltip::get_count() { return table().get_count(); }
Forms_Tooltip* Forms_Tooltip::first_plug_in() { return settings().plug_ins; }

void Forms_Tooltip::add_plug_in(Forms_Tooltip* plug_in)
{
    if (plug_in == nullptr)
        return;
    plug_in->next = nullptr;
    Forms_Tooltip** link = &settings().plug_ins;
    while (*link != nullptr)
        link = &(*link)->next;
    *link = plug_in;
}
