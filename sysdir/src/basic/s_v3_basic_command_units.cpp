// The basic application's commands as its dispatch calls them: each
// adaptor decodes the values of the command element's parameters and
// calls the command.

#include "v3_basic/v3_basic_commands.h"
#include "v3_basic/v3_basic_units.h"

#include "v3_tables/v3_tables.h"

#include "v3_base/v3_dialog.h"
#include "v3_base/v3_versions.h"

#include <cstdint>
#include <cstring>
#include <string>

namespace {
const V3_source_version version("s_v3_basic_command_units", __DATE__, __TIME__);

// A text value of a fixed field: up to its first zero byte, never past it.
std::string text(const void* value, std::size_t field)
{
    if (!value)
        return {};
    const char* p = static_cast<const char*>(value);
    return std::string(p, strnlen(p, field));
}
constexpr std::size_t name_field = 32;
constexpr std::size_t file_field = 256;

int32_t integer(const void* value)
{
    int32_t n = 0;
    if (value)
        std::memcpy(&n, value, sizeof n);
    return n;
}

bool boolean(const void* value) { return value && *static_cast<const char*>(value) != 0; }

// A selection list value: its links in their order.
V3_selection selection(const void* value)
{
    V3_selection s;
    if (!value)
        return s;
    for (const v3_dependency_link* l = *static_cast<const v3_dependency_link* const*>(value); l; l = l->next)
        if (l->element)
            s.push_back(l->element);
    return s;
}

using Arguments = V3_basic_command_arguments;

void set_language(v3_element*, const Arguments& a, uint8_t* s) { cmd_set_language(text(a.first, name_field), s); }
void display_settings(v3_element*, const Arguments&, uint8_t* s)
{
    cmd_display_settings(v3_basic_display().colours, s);
}
void colour_selection(v3_element*, const Arguments& a, uint8_t* s)
{
    cmd_colour_selection(selection(a.second), integer(a.first), v3_basic_display().colours, s);
}
void save_model(v3_element*, const Arguments& a, uint8_t* s) { cmd_save_model(text(a.first, file_field), s); }
void open_model(v3_element*, const Arguments& a, uint8_t* s)
{
    cmd_open_model(boolean(a.first), text(a.second, file_field), s);
}
void open_or_insert(v3_element*, const Arguments& a, uint8_t* s)
{
    cmd_open_or_insert(integer(a.second), text(a.first, file_field), v3_basic_display().drawing, s);
}
void dissolve(v3_element*, const Arguments& a, uint8_t* s)
{
    if (!a.first) {
        *s = 0;
        return;
    }
    cmd_dissolve_user_element(static_cast<v3_element*>(a.first), s);
}
// Each choice in the parameter menu switches that parameter, until the
// user does something else.
void switch_parameters(v3_element*, const Arguments&, uint8_t* s)
{
    if (!cmd_has_user_parameters(s))
        return;
    for (int n = v3_dialog().choose_user_parameter(); n > 0 && *s != 0; n = v3_dialog().choose_user_parameter())
        cmd_switch_parameter(n, s);
}

} // namespace

V3_basic_display_state& v3_basic_display()
{
    static V3_basic_display_state state;
    return state;
}

void v3_basic_register_commands()
{
    struct Unit {
        int definition;
        V3_basic_command command;
    };
    for (const Unit& u : {Unit{120, set_language}, Unit{122, display_settings}, Unit{126, colour_selection},
                          Unit{134, save_model}, Unit{139, open_model}, Unit{142, open_or_insert},
                          Unit{144, dissolve}, Unit{150, switch_parameters}})
        v3_basic_set_command(u.definition, u.command);
}
