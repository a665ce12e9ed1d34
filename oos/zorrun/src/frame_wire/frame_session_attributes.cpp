// The session's answers to attributes of the script object "program" whose
// sources lie in the widget layer and the MDI layer: the tooltips and the
// viewport frames' look.

#include "frame_wire/frame_session_attributes.h"

#include "frame_mdi/zor_mdi_shell_window.h"

#include "forms/forms_tooltip.h"
#include "kex/kex.h"
#include "pcl/pcl_hooks.h"

#include <cstring>

namespace {

// Puts one handler in front of the attribute interface that was installed before it. A get or set
// is matched by type and name; three names of "program" are dealt with here, and other requests go
// on to the handler kept in before. The values are read from and written to Forms_Tooltip and
// Zor_mdi_shell_window directly, with no copy held here.
bool is(const char* name, const char* wanted) { return std::strcmp(name, wanted) == 0; }

void store_integer(Kex_symbol_rec* group, int value)
{
    Kex_symbol_rec cell;
    kex_return_integer(&cell, value);
    kex_store_group_symbol(group, &cell);
}

class Session_attributes final : public Pcl_attribute_interface {
public:
    // The next handler in the chain; null ends it, and a request that nobody here knows is then
    // answered false.
    Pcl_attribute_interface* before = nullptr;

    zor_boolean get(const char* type, Kex_symbol_rec* object, const char* name, const char* suffix,
                    Kex_symbol_rec* result) override
    {
        if (is(type, "program") && is(name, "short_help_on")) {
            kex_return_boolean(result, Forms_Tooltip::get_enabled() ? 1 : 0);
            return true;
        }
        // The elements go out in the order in which set reads them, so a script can hand back the
        // group it got.
        if (is(type, "program") && is(name, "tooltips_properties")) {
            kex_init_group_return(result);
            Kex_symbol_rec on;
            kex_return_boolean(&on, Forms_Tooltip::get_enabled() ? 1 : 0);
            kex_store_group_symbol(result, &on);
            store_integer(result, Forms_Tooltip::get_delay());
            store_integer(result, Forms_Tooltip::get_second_delay());
            store_integer(result, Forms_Tooltip::get_min_delay());
            return true;
        }
        if (is(type, "program") && is(name, "look_and_feel")) {
            kex_return_string(result, Zor_mdi_shell_window::get_look_and_feel_name());
            return true;
        }
        return before != nullptr && before->get(type, object, name, suffix, result);
    }

    // The bindings checked the values' shapes.
    zor_boolean set(const char* type, Kex_symbol_rec* object, const char* name, const char* suffix,
                    Kex_symbol_rec* value) override
    {
        if (is(type, "program") && is(name, "short_help_on")) {
            bool on = false;
            // A value that is no boolean changes nothing, yet the answer is true, so the request
            // does not reach the handler behind.
            if (kex_read_boolean(value, &on))
                Forms_Tooltip::set_enabled(on);
            return true;
        }
        if (is(type, "program") && is(name, "tooltips_properties")) {
            // {on, start delay, second delay [, lower bound: read, not used]}
            element_pointer at = nullptr;
            // An empty group leaves all the settings as they are.
            if (!kex_group_get_first(value->deref(), &at))
                return true;
            bool on = false;
            kex_read_boolean(at, &on);
            Forms_Tooltip::set_enabled(on);
            int delay = 0;
            // kex_group_next moves on even if the element turns out to be no integer, so the
            // second delay is still taken from the third place. A group {on, 500} sets the start
            // delay and leaves the second one alone.
            if (kex_group_next(&at) && kex_read_integer(at, &delay))
                Forms_Tooltip::set_delay(delay);
            if (kex_group_next(&at) && kex_read_integer(at, &delay))
                Forms_Tooltip::set_second_delay(delay);
            return true;
        }
        if (is(type, "program") && is(name, "look_and_feel")) {
            if (const char* style = kex_get_string_readonly(value))
                Zor_mdi_shell_window::get_look_and_feel(style);
            return true;
        }
        return before != nullptr && before->set(type, object, name, suffix, value);
    }
};

// Static, because the installed pointer is used long after the installing call has returned.
Session_attributes session_attributes;

} // namespace

void frame_install_session_attributes()
{
    // A second installation could make the object its own predecessor, and an unknown name would
    // then call get without end.
    if (&pcl_attributes() == &session_attributes)
        return;
    Pcl_attribute_interface* previous = pcl_install_attributes(&session_attributes, "frame session");
    session_attributes.before = previous != &session_attributes ? previous : nullptr;
}
