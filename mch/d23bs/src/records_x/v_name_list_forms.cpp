// The parts that offer names in a list, the record's own name selected:
// the font's and the output format's (the names the output drivers know)
// and the attribute list's (the attributes of its object).

#include "s_part.h"
#include "s_record_forms_internal.h"

#include "d23bs_values/v_att_list.h"
#include "d23bs_values/v_font_rec.h"
#include "d23bs_values/v_format_rec.h"

#include "dbm/dbm_attrib.h"
#include "dbm/zor_object.h"

#include "grs/grs.h"
#include "grs/grs_drivers.h"
#include "grs/grs_font.h"

#include "dialog/dia_value.h"

#include <Xm/List.h>
#include <Xm/Xm.h>

#include <string>
#include <vector>

namespace {
void choose_cb(Widget, XtPointer client, XtPointer call)
{
    auto* text = static_cast<Basic_dynstring*>(static_cast<D23bs_form_part*>(client)->copy.get());
    char* chosen = nullptr;
    if (XmStringGetLtoR(static_cast<XmListCallbackStruct*>(call)->item, const_cast<char*>(XmFONTLIST_DEFAULT_TAG),
                        &chosen)) {
        text->data = chosen;
        XtFree(chosen);
    }
}

Widget name_list(Basic_dynstring* value, Widget parent, Widget confirm, const char* name,
                 const std::vector<std::string>& names, int visible, bool clear_default)
{
    if (names.empty())
        return nullptr;
    std::vector<XmString> items;
    for (const std::string& s : names)
        items.push_back(XmStringCreateLocalized(const_cast<char*>(s.c_str())));
    Arg args[9];
    Cardinal n = 0;
    XtSetArg(args[n], XmNitems, items.data()), ++n;
    XtSetArg(args[n], XmNitemCount, static_cast<int>(items.size())), ++n;
    XtSetArg(args[n], XmNvisibleItemCount, visible), ++n;
    XtSetArg(args[n], XmNselectionPolicy, XmSINGLE_SELECT), ++n;
    XtSetArg(args[n], XmNtraversalOn, False), ++n;
    XtSetArg(args[n], XmNlistSizePolicy, XmVARIABLE), ++n;
    XtSetArg(args[n], XmNnavigationType, XmNONE), ++n;
    XtSetArg(args[n], XmNhighlightOnEnter, False), ++n;
    Widget list = XmCreateScrolledList(parent, const_cast<char*>(name), args, n);
    for (XmString s : items)
        XmStringFree(s);
    D23bs_form_part* part = d23bs_form_part(value, list, confirm);
    if (part == nullptr) {
        XtDestroyWidget(XtParent(list));
        return nullptr;
    }
    const std::string own = value->data.content();
    for (std::size_t i = 0; i < names.size(); ++i)
        if (!own.empty() && names[i] == own)
            XmListSelectPos(list, static_cast<int>(i) + 1, False);
    XtAddCallback(list, XmNsingleSelectionCallback, choose_cb, part);
    XtManageChild(list);
    if (clear_default)
        dia_clear_default_button();
    XtManageChild(XtParent(list));
    return XtParent(list);
}
}  // namespace

// The fonts in the reverse order of the drivers' font list (its first,
// the newest, last).
Widget d23bs_font_form(D23bs_font_rec* value, Widget parent, Widget confirm)
{
    std::vector<std::string> names;
    for (grs_font_rec* f = grs_font_list_head(); f != nullptr; f = f->get_next())
        names.insert(names.begin(), f->get_name());
    return name_list(value, parent, confirm, "font", names, 10, true);
}

// The drivers offered as output formats, in the order of the driver list.
// The plot drivers join the list when a plot first needs them, which may
// come after this form: they are made here at the latest.
Widget d23bs_format_form(D23bs_format_rec* value, Widget parent, Widget confirm)
{
    grs_register_drivers();
    std::vector<std::string> names;
    for (grs_rec* d = grs_get_next_device(nullptr); d != nullptr; d = grs_get_next_device(d))
        if (d->is_plot_format())
            names.emplace_back(d->get_name());
    return name_list(value, parent, confirm, "format", names, 6, true);
}

// The module's parameters named "att" (of the commands that take a value
// from an object's attribute), in the schema's order. The record does not
// know which of them holds it, and an object that offers names of its own
// answers the one it knows: each is asked until one is answered.
const int32_t att_parameter_indexes[] = {833, 846, 860, 873};

// The object's user attributes in the order of its basket's list, then the
// names the object offers (a null-terminated array that the object keeps).
Widget d23bs_att_list_form(D23bs_att_list* value, Widget parent, Widget confirm)
{
    if (value->object == nullptr)
        return nullptr;
    std::vector<std::string> names;
    value->object->traverse_user_attribs(
        [](const Dbm_attrib_entry& entry, void* data) {
            static_cast<std::vector<std::string>*>(data)->emplace_back(entry.name.content());
        },
        &names);
    for (int32_t index : att_parameter_indexes) {
        zor_node_rec* node = d23bs_node_of_index(index);
        char** offered = nullptr;
        if (node == nullptr || !value->object->handle_node_event(node, static_cast<void*>(&offered)))
            continue;
        for (char** n = offered; n != nullptr && *n != nullptr; ++n)
            names.emplace_back(*n);
        break;
    }
    return name_list(value, parent, confirm, "att", names, 10, false);
}
