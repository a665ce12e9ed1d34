// Sliders: a Motif scale that shows its title and value.
#include "core/forms_internal.h"
#include "runtime/zor_version.h"

#include <Xm/Scale.h>

#include <cassert>

// The file's stamp in the source-version list.
static const Zor_version source_version(__FILE__, __DATE__, __TIME__);

namespace {

// The caller owns the result and must release it with XmStringFree. Null text gives an empty
// string.
XmString compound(const char* text)
{
    return XmStringCreateLtoR(const_cast<char*>(text != nullptr ? text : ""),
                              const_cast<char*>(XmSTRING_DEFAULT_CHARSET));
}

} // namespace

// Without a parent form that has a widget, the constructor stops before it creates the scale, sets
// the type or calls delete_with_widget.
Forms_Slider::Forms_Slider(Forms_Base* parent, const Settings& s)
    : Forms_Core(parent)
{
    if (parent_form == nullptr || parent_form->widget == nullptr)
        return;
    Widget container = parent_form->widget;
    XmString title = compound(s.caption);
    XmFontList font = nullptr;
    if (s.font != nullptr && *s.font != '\0')
        font = for_load_font(s.font, XtDisplay(container));
    Arg args[20];
    Cardinal n = 0;
    // The counter is raised outside XtSetArg because the macro uses its first argument twice.
    XtSetArg(args[n], XtNx, static_cast<Position>(s.left)); ++n;
    XtSetArg(args[n], XtNy, static_cast<Position>(s.top)); ++n;
    // A size of -1 leaves the resource out, so Motif picks its own default.
    if (s.width != -1) {
        XtSetArg(args[n], XmNscaleWidth, static_cast<Dimension>(s.width)); ++n;
    }
    if (s.height != -1) {
        XtSetArg(args[n], XmNscaleHeight, static_cast<Dimension>(s.height)); ++n;
    }
    if (font != nullptr) {
        XtSetArg(args[n], XmNfontList, font); ++n;
    }
    XtSetArg(args[n], XmNorientation, s.horizontal ? XmHORIZONTAL : XmVERTICAL); ++n;
    XtSetArg(args[n], XmNtitleString, title); ++n;
    XtSetArg(args[n], XmNmaximum, s.maximum); ++n;
    XtSetArg(args[n], XmNminimum, s.minimum); ++n;
    // The scale works with whole numbers and only shows the point: value 25 with one decimal place
    // appears as 2.5.
    XtSetArg(args[n], XmNdecimalPoints, s.decimal_points); ++n;
    XtSetArg(args[n], XmNvalue, s.value); ++n;
    XtSetArg(args[n], XmNshowValue, True); ++n;
    XtSetArg(args[n], XmNprocessingDirection, s.horizontal ? XmMAX_ON_RIGHT : XmMAX_ON_TOP); ++n;
    XtSetArg(args[n], XmNhighlightOnEnter, False); ++n;
    XtSetArg(args[n], XmNhighlightThickness, 0); ++n;
    // With each optional entry present, 15 of the 20 slots are filled. Enlarge the array before
    // adding more than a few.
    assert(n < 20);
    widget = XtCreateManagedWidget("Forms_Slider", xmScaleWidgetClass, container, args, n);
    // The scale keeps its own copy of the title, so ours can go, but not before the widget is
    // created.
    XmStringFree(title);
    if (s.has_back) {
        // The trough belongs to the scale's scroll bar, its second child.
        WidgetList children = nullptr;
        Cardinal count = 0;
        XtVaGetValues(widget, XmNchildren, &children, XmNnumChildren, &count, nullptr);
        // The count is checked first, so a scale without a second child simply keeps its trough
        // colour.
        if (count >= 2)
            for_core_set_color(children[1], XmNtroughColor, s.back[0], s.back[1], s.back[2]);
    }
    set_own_type(&att_forms_Slider);
    delete_with_widget();
}

// Motif hands out a copy of the title and XmStringUnparse allocates the text, so both are freed
// here once the result holds the characters. A missing title gives an empty string.
std::string Forms_Slider::get_Caption() const
{
    XmString title = nullptr;
    XtVaGetValues(widget, XmNtitleString, &title, nullptr);
    if (title == nullptr)
        return {};
    auto* text = static_cast<char*>(
        XmStringUnparse(title, nullptr, XmCHARSET_TEXT, XmCHARSET_TEXT, nullptr, 0, XmOUTPUT_ALL));
    std::string result = text != nullptr ? text : "";
    XtFree(text);
    XmStringFree(title);
    return result;
}

void Forms_Slider::set_Caption(const char* text)
{
    // The widget copies the string when the value is set, so the temporary is freed right after.
    XmString title = compound(text);
    XtVaSetValues(widget, XmNtitleString, title, nullptr);
    XmStringFree(title);
}
