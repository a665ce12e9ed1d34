// The structure windows as the module's model side reaches them, and the
// messages of its commands.

#include "lavis_core/s_display.h"

#include "lavis_core/s_application.h"

#include "dbm/dbm.h"
#include "runtime/mes.h"

namespace {

constexpr Zor_interface_declaration declarations[] = {zor_declaration<Lavis_display_interface>()};

struct Message_text {
    Lavis_message message;
    const char* application;  // none: the system's catalogue
    const char* text;
};

// Rows are found by their message value, not by position, so their order is free. A message
// without a row here would be dropped silently, as the loop in lavis_report just ends.
constexpr Message_text texts[] = {
    {Lavis_message::not_a_structure_window, "lavis", "This kind of operation is only allowed on structure windows"},
    {Lavis_message::own_detail, "lavis", "A window cannot be its own detail"},
    {Lavis_message::cyclic_detail, "lavis", "Cyclic structure details are not possible"},
    {Lavis_message::direction_in_overview, "lavis", "Please set direction in the overview window"},
    {Lavis_message::no_element, "lavis", "No structure element selected"},
    {Lavis_message::closed_layer, "lavis", "Cannot move to a closed layer (UDO)"},
    {Lavis_message::box_too_small, "basic", "This box is too small"},
    {Lavis_message::into_own_sublayer, "basic", "A layer can not be moved to one of its sublayers"},
    {Lavis_message::into_other_model, "basic", "A layer can not be moved from one model to another"},
    {Lavis_message::locked_layer, nullptr, "An object or a set of objects cannot be moved to a locked layer"},
};

}  // namespace

std::span<const Zor_interface_declaration> lavis_core_interfaces() { return declarations; }

// The slot is asked at each call, so code that calls this anew works with the display side
// installed at that moment.
Lavis_display_interface& lavis_display() { return zor_interface_slot<Lavis_display_interface>().get(); }

Lavis_display_interface* lavis_install_display(Lavis_display_interface* display, const char* owner)
{
    return zor_interface_slot<Lavis_display_interface>().install(display, owner);
}

// Reached when the installed interface does not override it; the picks are not looked at, and the
// false ok travels back through the command's EXECUTE.
void Lavis_display_interface::view_command(Lavis_view_command, const Basic_selection_rec*,
                                           const Basic_selection_rec*, zor_boolean& ok)
{
    lavis_report(Lavis_message::not_a_structure_window);
    ok = false;
}

void lavis_report(Lavis_message message)
{
    for (const Message_text& t : texts)
        if (t.message == message) {
            // The system's messages go out with a null application; the others need their
            // application found by name.
            Zor_application* application = t.application != nullptr ? dbm_find_application(t.application) : nullptr;
            // The enumerator's value is the message number in the catalogue: into_own_sublayer
            // goes out as number 62 of "basic". Renumbering the enumeration would report other
            // messages.
            mes_report_error(application, static_cast<int>(message), MES_WARNING, t.text);
            return;
        }
}
