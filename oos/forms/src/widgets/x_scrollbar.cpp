// Stand-alone scroll bars: a number between a minimum and a largest value,
// with arrow and trough steps.
#include "core/forms_internal.h"
#include "runtime/zor_version.h"

#include <Xm/ScrollBar.h>

// The file's stamp in the source-version list.
static const Zor_version source_version(__FILE__, __DATE__, __TIME__);

namespace {

// Only for resources of type int: Xt writes as many bytes as the resource has, so a narrower one,
// such as the orientation, needs a variable of its own type.
int int_resource(Widget w, const char* resource)
{
    int value = 0;
    XtVaGetValues(w, resource, &value, nullptr);
    return value;
}

// The procedure gets (bar, held button, x, y) with the pointer position in
// the bar's window; button 3 wins over button 2, which wins over button 1.
void frm_scroll_move_callback(Widget w, XtPointer client, XtPointer)
{
    auto* binding = static_cast<Forms_EventBinding*>(client);
    if (binding->area == nullptr || !kex_procedure_program_alive(&binding->procedure))
        return;
    int x = 0;
    int y = 0;
    unsigned int state = 0;
    // An unrealized bar has no window to ask about, and the query would be an X error; position
    // and button are then reported as 0.
    if (XtIsRealized(w)) {
        Window root = 0;
        Window child = 0;
        int root_x = 0;
        int root_y = 0;
        XQueryPointer(XtDisplay(w), XtWindow(w), &root, &child, &root_x, &root_y, &x, &y, &state);
    }
    // Buttons 1, 2 and 3 are reported as 1, 4 and 2. The codes are not added up: with 1 and 3 held
    // the result is 2.
    const int button = (state & Button3Mask) != 0   ? 2
                       : (state & Button2Mask) != 0 ? 4
                       : (state & Button1Mask) != 0 ? 1
                                                    : 0;
    binding->args[0].set_integer(button);
    binding->args[1].set_integer(x);
    binding->args[2].set_integer(y);
    Kex_symbol_rec result;
    // The count of 4 includes the bar itself, which comes first. The values live in the binding
    // and are overwritten at each call.
    Kex_symbol_rec* args[4] = {&binding->self, &binding->args[0], &binding->args[1], &binding->args[2]};
    Forms_callback_scope scope;
    binding->area->call_with(&binding->procedure, &result, 4, args);
}

} // namespace

Forms_ScrollBar::Forms_ScrollBar(Forms_Form* form, int left, int top, int width, int height, const char*,
                                 bool horizontal)
    : Forms_Core(form)
{
    Arg args[5];
    Cardinal n = 0;
    XtSetArg(args[n], XtNx, left); ++n;
    XtSetArg(args[n], XtNy, top); ++n;
    // Xt does not accept a widget of zero width or height, so sizes below 1 become 1.
    XtSetArg(args[n], XtNwidth, width > 0 ? width : 1); ++n;
    XtSetArg(args[n], XtNheight, height > 0 ? height : 1); ++n;
    // Not the largest value a program sees: get_Max takes the slider size off this number.
    XtSetArg(args[n], XmNmaximum, 110); ++n;
    widget = XtCreateManagedWidget("sb", xmScrollBarWidgetClass, form->widget, args, n);
    XtVaSetValues(widget, XmNorientation, horizontal ? XmHORIZONTAL : XmVERTICAL, nullptr);
    set_own_type(&att_forms_ScrollBar);
    delete_with_widget();
}

bool Forms_ScrollBar::get_Horizontal() const
{
    unsigned char orientation = 0;
    XtVaGetValues(widget, XmNorientation, &orientation, nullptr);
    return orientation == XmHORIZONTAL;
}

int Forms_ScrollBar::get_Min() const
{
    return int_resource(widget, XmNminimum);
}

// A value already at or above the new minimum is left alone. With value 3, a new minimum of 5
// moves the value to 5 first.
void Forms_ScrollBar::set_Min(int value)
{
    // The value moves up first so that the bar never holds a value below its minimum.
    if (int_resource(widget, XmNvalue) < value)
        XtVaSetValues(widget, XmNvalue, value, nullptr);
    XtVaSetValues(widget, XmNminimum, value, nullptr);
}

// Motif's maximum includes the slider's length, so the value can reach only maximum less slider
// size: 60 with a slider of 10 gives 50.
int Forms_ScrollBar::get_Max() const
{
    return int_resource(widget, XmNmaximum) - int_resource(widget, XmNsliderSize);
}

void Forms_ScrollBar::set_Max(int value)
{
    // Adds what get_Max takes off, so that the number set is read back while the slider size stays
    // the same.
    XtVaSetValues(widget, XmNmaximum, value + int_resource(widget, XmNsliderSize), nullptr);
}

// One binding serves all seven callbacks and is handed to a single destroy callback, so it must
// not be released through any of the others. Binding again adds a second procedure beside the
// first.
void Forms_ScrollBar::bind_Move(const Kex_symbol_rec& procedure)
{
    auto* binding = new Forms_EventBinding;
    binding->procedure = procedure;
    binding->self = own_value;
    // The area is settled now, not when the bar moves: the form's program if there is a form, else
    // the one active during binding.
    binding->area = parent_form != nullptr ? parent_form->area : kex_get_active_program_area();
    for (const char* callback : {XmNincrementCallback, XmNdecrementCallback, XmNpageIncrementCallback,
                                 XmNpageDecrementCallback, XmNtoTopCallback, XmNtoBottomCallback, XmNdragCallback})
        XtAddCallback(widget, callback, frm_scroll_move_callback, binding);
    XtAddCallback(widget, XtNdestroyCallback, frm_binding_destroyed, binding);
}
