// List boxes: a Motif scrolled list; position and size belong to its
// scrolled window.
#include "core/forms_internal.h"
#include "runtime/zor_version.h"

#include <Xm/LabelG.h>
#include <Xm/List.h>
#include <Xm/ScrollBar.h>
#include <Xm/ScrolledW.h>

#include <algorithm>

// The file's stamp in the source-version list.
static const Zor_version source_version(__FILE__, __DATE__, __TIME__);

namespace {

struct Policy_name {
    unsigned char policy;
    const char* name;
};
constexpr Policy_name policy_names[] = {
    {XmSINGLE_SELECT, "None"},
    {XmMULTIPLE_SELECT, "Simple"},
    {XmEXTENDED_SELECT, "Extend"},
};

int line_height(Widget parent)
{
    Widget probe = XtVaCreateWidget("H", xmLabelGadgetClass, parent, XmNalignment, XmALIGNMENT_BEGINNING, nullptr);
    Dimension height = 0;
    XtVaGetValues(probe, XtNheight, &height, nullptr);
    frm_destroy_widget(probe);
    return height;
}

Widget make_list(Widget parent, int left, int top, int width, int height)
{
    Arg args[2];
    XtSetArg(args[0], XmNlistSizePolicy, XmCONSTANT);
    // The scrolled window's auto-drag makes its scroll bars drop sites that
    // reach past them, for scrolling while something is dragged over the
    // list; no list takes drops. Motif keeps records of such drop sites after
    // their form has gone, and a later widget at the same address is taken
    // for them: its deferred update of a freed shell crashed.
    XtSetArg(args[1], XmNautoDragModel, XmAUTO_DRAG_DISABLED);
    Widget list = XmCreateScrolledList(parent, const_cast<char*>("list"), args, 2);
    const auto w = static_cast<Dimension>(std::max(width, 1));
    const auto h = static_cast<Dimension>(std::max(height, 1));
    XtVaSetValues(XtParent(list), XtNx, static_cast<Position>(left), XtNy, static_cast<Position>(top), XtNheight, h,
                  XtNwidth, w, nullptr);
    const int line = line_height(parent);
    // Motif refuses a visible item count below one.
    const int visible = line > 0 ? std::max(height / line, 1) : 1;
    XtVaSetValues(list, XmNvisibleItemCount, visible, XmNselectionPolicy, XmSINGLE_SELECT, XmNlistMarginHeight, 3,
                  XmNlistMarginWidth, 4, XmNlistSpacing, 4, XtNheight, h, XtNwidth, w, nullptr);
    XtManageChild(list);
    return list;
}

} // namespace

Forms_ListBox::Forms_ListBox(Forms_Frame* frame, int left, int top, int width, int height)
    : Forms_Core(frame->parent_form)
{
    widget = make_list(frame->widget, left, top, width, height);
    set_own_type(&att_forms_ListBox);
    delete_with_widget();
}

Forms_ListBox::Forms_ListBox(Forms_Form* form, int left, int top, int width, int height, const char*)
    : Forms_Core(form)
{
    widget = make_list(form->widget, left, top, width, height);
    set_own_type(&att_forms_ListBox);
    delete_with_widget();
}

std::string Forms_ListBox::get_MultiSelect() const
{
    unsigned char policy = XmBROWSE_SELECT;
    XtVaGetValues(widget, XmNselectionPolicy, &policy, nullptr);
    for (const Policy_name& p : policy_names)
        if (p.policy == policy)
            return p.name;
    return "";
}

void Forms_ListBox::set_MultiSelect(const char* name)
{
    // Names other than the three (also in another case) change nothing.
    for (const Policy_name& p : policy_names)
        if (std::string_view(name) == p.name)
            XtVaSetValues(widget, XmNselectionPolicy, p.policy, nullptr);
}

std::vector<std::string> Forms_ListBox::get_List() const
{
    XmStringTable items = nullptr;
    int count = 0;
    XtVaGetValues(widget, XmNitems, &items, XmNitemCount, &count, nullptr);
    std::vector<std::string> texts;
    for (int i = 0; i < count && items != nullptr; ++i) {
        char* text = nullptr;
        if (XmStringGetLtoR(items[i], const_cast<char*>(XmSTRING_DEFAULT_CHARSET), &text) && text != nullptr) {
            texts.emplace_back(text);
            XtFree(text);
        } else {
            texts.emplace_back();
        }
    }
    return texts;
}

void Forms_ListBox::set_List(const std::vector<std::string>& texts)
{
    XmListDeleteAllItems(widget);
    for (const std::string& text : texts) {
        XmString item = XmStringCreate(const_cast<char*>(text.c_str()), const_cast<char*>(XmSTRING_DEFAULT_CHARSET));
        XmListAddItemUnselected(widget, item, 0);
        XmStringFree(item);
    }
}

int Forms_ListBox::get_ListCount() const
{
    int count = 0;
    XtVaGetValues(widget, XmNitemCount, &count, nullptr);
    return count;
}

std::vector<int> Forms_ListBox::get_ListIndex() const
{
    int* positions = nullptr;
    int count = 0;
    std::vector<int> selected;
    if (XmListGetSelectedPos(widget, &positions, &count) && positions != nullptr) {
        selected.assign(positions, positions + count);
        XtFree(reinterpret_cast<char*>(positions));
    }
    return selected;
}

void Forms_ListBox::set_ListIndex(const std::vector<int>& positions)
{
    unsigned char policy = XmSINGLE_SELECT;
    XtVaGetValues(widget, XmNselectionPolicy, &policy, nullptr);
    // Extended selection would let each selection replace the last one.
    if (policy == XmEXTENDED_SELECT)
        XtVaSetValues(widget, XmNselectionPolicy, XmMULTIPLE_SELECT, nullptr);
    XmListDeselectAllItems(widget);
    const int count = get_ListCount();
    for (int position : positions) {
        // 0 is the last item; other positions outside the list are ignored.
        if (position < 0 || position > count || count == 0)
            continue;
        XmListSelectPos(widget, position, False);
    }
    if (policy == XmEXTENDED_SELECT)
        XtVaSetValues(widget, XmNselectionPolicy, XmEXTENDED_SELECT, nullptr);
}

Widget Forms_ListBox::scroll_bar(bool vertical) const
{
    Widget bar = nullptr;
    XtVaGetValues(XtParent(widget), vertical ? XmNverticalScrollBar : XmNhorizontalScrollBar, &bar, nullptr);
    return bar;
}

int Forms_ListBox::get_ValueVS() const
{
    if (Widget bar = scroll_bar(true)) {
        int value = 0;
        XtVaGetValues(bar, XmNvalue, &value, nullptr);
        return value + 1;
    }
    int top = 1;
    XtVaGetValues(widget, XmNtopItemPosition, &top, nullptr);
    return top;
}

void Forms_ListBox::set_ValueVS(int position)
{
    const int count = get_ListCount();
    if (position >= 0 && position <= count && count > 0)
        XmListSetPos(widget, position);
}

int Forms_ListBox::get_ValueHS() const
{
    int value = 0;
    if (Widget bar = scroll_bar(false))
        XtVaGetValues(bar, XmNvalue, &value, nullptr);
    return value + 1;
}

void Forms_ListBox::set_ValueHS(int value)
{
    // Taken with the offset that reading adds: what was read can be written back.
    Widget bar = scroll_bar(false);
    if (bar == nullptr || !XtIsManaged(bar))
        return;
    int minimum = 0, maximum = 0, slider = 0;
    XtVaGetValues(bar, XmNminimum, &minimum, XmNmaximum, &maximum, XmNsliderSize, &slider, nullptr);
    XmListSetHorizPos(widget, std::clamp(value - 1, minimum, std::max(minimum, maximum - slider)));
}
