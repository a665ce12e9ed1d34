// The digits setting's part: the list of places (" " for no display of
// numbers, then 0 to 5 places) and the list of the trailing zeros.

#include "s_part.h"
#include "s_record_forms_internal.h"

#include "d23bs_values/s_number_format.h"
#include "d23bs_values/v_digits_rec.h"

#include <Xm/List.h>
#include <Xm/RowColumn.h>
#include <Xm/Xm.h>

#include <vector>

namespace {
const char* const places_items[] = {" ", "  0", "  0.1", "  0.12", "  0.123", "  0.1234", "  0.12345"};
const char* const zeros_items[] = {"  1.200", "  1.2"};

D23bs_digits_rec* working(XtPointer client)
{
    return static_cast<D23bs_digits_rec*>(static_cast<D23bs_form_part*>(client)->copy.get());
}

void places_cb(Widget, XtPointer client, XtPointer call)
{
    const int item = static_cast<XmListCallbackStruct*>(call)->item_position;
    working(client)->set_digits(static_cast<int8_t>(item == 1 ? d23bs_digits_off : item - 2));
}

void zeros_cb(Widget, XtPointer client, XtPointer call)
{
    working(client)->set_zeros(static_cast<XmListCallbackStruct*>(call)->item_position == 1 ? 1 : 0);
}

Widget make_list(Widget parent, const char* name, const char* const* items, int count, bool traversal)
{
    std::vector<XmString> strings;
    for (int i = 0; i < count; ++i)
        strings.push_back(XmStringCreateLocalized(const_cast<char*>(items[i])));
    Arg args[9];
    Cardinal n = 0;
    XtSetArg(args[n], XmNitems, strings.data()), ++n;
    XtSetArg(args[n], XmNitemCount, count), ++n;
    XtSetArg(args[n], XmNvisibleItemCount, count), ++n;
    XtSetArg(args[n], XmNselectionPolicy, XmSINGLE_SELECT), ++n;
    XtSetArg(args[n], XmNautomaticSelection, True), ++n;
    XtSetArg(args[n], XmNlistSizePolicy, XmRESIZE_IF_POSSIBLE), ++n;
    XtSetArg(args[n], XmNscrollBarDisplayPolicy, XmAS_NEEDED), ++n;
    XtSetArg(args[n], XmNtraversalOn, traversal ? True : False), ++n;
    Widget list = XmCreateList(parent, const_cast<char*>(name), args, n);
    for (XmString s : strings)
        XmStringFree(s);
    XtManageChild(list);
    return list;
}
}  // namespace

Widget d23bs_digits_form(D23bs_digits_rec* value, Widget parent, Widget confirm)
{
    Arg args[7];
    Cardinal n = 0;
    XtSetArg(args[n], XmNorientation, XmVERTICAL), ++n;
    XtSetArg(args[n], XmNpacking, XmPACK_TIGHT), ++n;
    XtSetArg(args[n], XmNborderWidth, 1), ++n;
    XtSetArg(args[n], XmNresizeWidth, True), ++n;
    XtSetArg(args[n], XmNresizeHeight, True), ++n;
    XtSetArg(args[n], XmNunitType, Xm100TH_FONT_UNITS), ++n;
    Widget box = XmCreateRowColumn(parent, const_cast<char*>("digits"), args, n);
    D23bs_form_part* part = d23bs_form_part(value, box, confirm);
    if (part == nullptr) {
        XtDestroyWidget(box);
        return nullptr;
    }
    Widget places = make_list(box, "digits1", places_items, 7, true);
    Widget zeros = make_list(box, "digits2", zeros_items, 2, false);
    // The copy's state, shown without running the callbacks; places that
    // the list has no item for (above 5) select none.
    const D23bs_digits_rec* copy = working(part);
    const int place_item = copy->get_digits() == d23bs_digits_off ? 1 : copy->get_digits() + 2;
    if (place_item >= 1 && place_item <= 7)
        XmListSelectPos(places, place_item, False);
    XmListSelectPos(zeros, copy->get_zeros() ? 1 : 2, False);
    XtAddCallback(places, XmNsingleSelectionCallback, places_cb, part);
    XtAddCallback(zeros, XmNsingleSelectionCallback, zeros_cb, part);
    XtManageChild(box);
    return box;
}
