// A Motif popup made from a popup node: the popup's routine (or the
// popup's creator) decides which entries are shown; each shown entry is a button named after the entry,
// in a menu named after the popup. An event entry posts its event, an
// action entry starts its action as a temporary action (the dialog runs
// it), a user entry gets its handler through the element callback.

#include "basic_popups/basic_popups.h"

#include "basic_records/v_node_reference.h"
#include "basic_schema/basic_nodes_events.h"

#include "dbm/cdl_schema.h"
#include "dbm/zor_node.h"
#include "dbm/zor_value.h"
#include "frame/bro_group_popups.h"
#include "frame/eve_messages.h"

#include <Xm/CascadeBG.h>
#include <Xm/PushBG.h>
#include <Xm/RowColumn.h>
#include <Xm/Xm.h>

namespace {

Widget make_menu(Widget parent, const char* name, bool popup)
{
    Arg args[1];
    Cardinal n = 0;
    Visual* visual = nullptr;
    if (Widget shell = get_app_shell(parent))
        XtVaGetValues(shell, XtNvisual, &visual, nullptr);
    if (visual != nullptr) {
        XtSetArg(args[n], XtNvisual, visual);
        ++n;
    }
    String menu_name = const_cast<char*>(name);
    return popup ? XmCreatePopupMenu(parent, menu_name, args, n) : XmCreatePulldownMenu(parent, menu_name, args, n);
}

void post_event_entry(Widget, XtPointer data, XtPointer)
{
    if (Zor_event* event = dbm_new_event(static_cast<zor_node_rec*>(data)))
        eve_own_message(event);
}

void post_action_entry(Widget, XtPointer data, XtPointer)
{
    Zor_event* event = dbm_new_event(&n_basic_temp_act_event);
    if (auto* reference = dynamic_cast<Basic_node_reference*>(event != nullptr ? event->get_value() : nullptr))
        reference->node = static_cast<zor_node_rec*>(data);
    if (event != nullptr)
        eve_own_message(event);
}

void run_routine(zor_node_rec* menu)
{
    if (const Zor_popup_menu_node_spec* spec = dbm_popup_menu_spec(menu); spec != nullptr && spec->sensitivity_routine)
        spec->sensitivity_routine();
}

XmString label_of(const zor_node_rec* entry)
{
    const char* prompt = dbm_node_get_prompt(entry);
    return XmStringCreateLocalized(const_cast<char*>(prompt != nullptr && prompt[0] != 0 ? prompt : entry->name));
}

// The shown entries of the popup as buttons of the menu.
void add_entries(zor_node_rec* menu, Widget into)
{
    for (zor_node_rec* e = cdl_get_entries_of_popup_menu(menu); e != nullptr; e = e->right) {
        const Zor_popup_element_node_spec* spec = dbm_popup_element_spec(e);
        if (spec == nullptr || !spec->sensitive)
            continue;
        XmString label = label_of(e);
        Widget button = XtVaCreateManagedWidget(e->name, xmPushButtonGadgetClass, into, XmNlabelString, label, nullptr);
        XmStringFree(label);
        switch (e->typ) {
        case appl_ref_event_of_popup_element:
            XtAddCallback(button, XmNactivateCallback, post_event_entry, e->down);
            break;
        case appl_ref_action_of_popup_element:
            XtAddCallback(button, XmNactivateCallback, post_action_entry, e->down);
            break;
        case appl_user_action_of_popup_element:
            if (spec->user_callback != nullptr)
                spec->user_callback(button);
            break;
        default:
            break;
        }
    }
}

} // namespace

Widget basic_popup_open(zor_node_rec* menu, Widget parent)
{
    run_routine(menu);
    return basic_popup_create(menu, parent);
}

Widget basic_popup_create(zor_node_rec* menu, Widget parent)
{
    if (menu == nullptr || menu->name == nullptr || parent == nullptr)
        return nullptr;
    Widget popup = make_menu(parent, menu->name, true);
    add_entries(menu, popup);
    return popup;
}

Widget basic_popup_open_into(zor_node_rec* menu, Widget parent, Widget popup)
{
    run_routine(menu);
    return basic_popup_fill(menu, parent, popup);
}

Widget basic_popup_fill(zor_node_rec* menu, Widget parent, Widget popup)
{
    if (menu == nullptr || menu->name == nullptr || popup == nullptr)
        return popup;
    Widget pulldown = make_menu(popup, menu->name, false);
    add_entries(menu, pulldown);
    XmString label = label_of(menu);
    XtVaCreateManagedWidget(menu->name, xmCascadeButtonGadgetClass, popup, XmNsubMenuId, pulldown, XmNlabelString,
                            label, nullptr);
    XmStringFree(label);
    (void)parent;
    return popup;
}
