// The own properties, events and methods of each widget kind.
#include "core/forms_script.h"
#include "runtime/zor_version.h"

// The file's stamp in the source-version list.
static const Zor_version source_version(__FILE__, __DATE__, __TIME__);

namespace {

// Rows give the script name, the getter and the setter. The last four are events, with a null
// getter: a script can set a handler but not read it. Forms have their own geometry functions
// instead of the common ones used by option boxes and combos.
constexpr Forms_property form[] = {
    {"Left", get_form_Left, set_form_Left},
    {"Top", get_form_Top, set_form_Top},
    {"Width", get_form_Width, set_form_Width},
    {"Height", get_form_Height, set_form_Height},
    {"Caption", get_form_Caption, set_form_Caption},
    {"BorderStyle", get_form_BorderStyle, set_form_BorderStyle},
    {"Resize", nullptr, set_form_Resize},
    {"Load", nullptr, set_form_Load},
    {"Unload", nullptr, set_form_Unload},
    {"Paint", nullptr, set_form_Paint},
};

// One integer, then an all-zero entry that ends the list, since the method rows carry no parameter
// count.
constexpr method_par_info style_parameter[] = {{1, symbol_integer, nullptr}, {0, 0, nullptr}};
// Only the end entry, for methods called without arguments.
constexpr method_par_info no_parameters[] = {{0, 0, nullptr}};

// symbol_invalid stands in the result column, so no result type is named for these methods. Unload
// appears here as a method and in the property table as an event; the two are separate entries
// with separate functions.
constexpr Forms_method form_methods[] = {
    {"Show", symbol_invalid, style_parameter, method_form_Show},
    {"Hide", symbol_invalid, no_parameters, method_form_Hide},
    {"Unload", symbol_invalid, no_parameters, method_form_Unload},
};

// Nothing but events. The MouseDown setter is the raw one, which buttons, text boxes and list
// boxes use as well.
constexpr Forms_property frame[] = {
    {"MouseDown", nullptr, set_MouseDown_raw},
    {"Paint", nullptr, set_Paint_raw},
};

// The caption functions are shared with buttons, check boxes and option boxes, so a change to them
// affects all four kinds. MouseDown goes through the "selected" setter here, unlike in the other
// tables, and the two setters should not be swapped without checking both.
constexpr Forms_property label[] = {
    {"Caption", get_caption, set_caption},
    {"AutoSize", get_label_AutoSize, set_label_AutoSize},
    {"MouseDown", nullptr, set_MouseDown_selected},
};

// Click has a setter of its own here, set_activate_Click, while check boxes and option boxes go
// through set_toggle_Click.
constexpr Forms_property button[] = {
    {"Caption", get_caption, set_caption},
    {"Cancel", get_button_Cancel, set_button_Cancel},
    {"Default", get_button_Default, set_button_Default},
    {"Click", nullptr, set_activate_Click},
    {"MouseDown", nullptr, set_MouseDown_raw},
};

// Text is the single readable row; the other five are events. The three key events each have their
// own setter, so a script can handle any one of them without the others.
constexpr Forms_property textbox[] = {
    {"Text", get_textbox_Text, set_textbox_Text},
    {"LostFocus", nullptr, set_textbox_LostFocus},
    {"MouseDown", nullptr, set_MouseDown_raw},
    {"KeyUp", nullptr, set_textbox_KeyUp},
    {"KeyPress", nullptr, set_textbox_KeyPress},
    {"KeyDown", nullptr, set_textbox_KeyDown},
};

// Value and Click use the toggle functions, which option boxes share. Those functions therefore
// have to work for both kinds of widget.
constexpr Forms_property checkbox[] = {
    {"Caption", get_caption, set_caption},
    {"Value", get_toggle_Value, set_toggle_Value},
    {"Click", nullptr, set_toggle_Click},
};

// No SetFocus, Visible, colours or border style.
constexpr Forms_property optionbox[] = {
    {"Parent", get_common_Parent, nullptr},
    {"ParentForm", get_common_ParentForm, nullptr},
    {"Left", get_common_Left, set_common_Left},
    {"Top", get_common_Top, set_common_Top},
    {"Width", get_common_Width, set_common_Width},
    {"Height", get_common_Height, set_common_Height},
    {"Caption", get_caption, set_caption},
    {"Value", get_toggle_Value, set_toggle_Value},
    {"Enabled", get_common_Enabled, set_common_Enabled},
    {"Font", get_common_Font, set_common_Font},
    {"Tooltip", get_common_Tooltip, set_common_Tooltip},
    {"Click", nullptr, set_toggle_Click},
};

// One read-only row. C++ does not allow an array of length zero, so the table needs at least one
// entry for the span below to be built from it.
constexpr Forms_property tooltip[] = {
    {"dummy", get_tooltip_dummy, nullptr},
};

// The common properties, with geometry and visibility on the scrolled window.
constexpr Forms_property listbox[] = {
    {"Parent", get_common_Parent, nullptr},
    {"ParentForm", get_common_ParentForm, nullptr},
    {"Left", get_listbox_Left, set_listbox_Left},
    {"Top", get_listbox_Top, set_listbox_Top},
    {"Width", get_listbox_Width, set_listbox_Width},
    {"Height", get_listbox_Height, set_listbox_Height},
    {"Enabled", get_common_Enabled, set_common_Enabled},
    {"SetFocus", get_common_SetFocus, set_common_SetFocus},
    {"Visible", get_listbox_Visible, set_listbox_Visible},
    {"ForeColor", get_common_ForeColor, set_common_ForeColor},
    {"BackColor", get_common_BackColor, set_common_BackColor},
    {"BorderStyle", get_common_BorderStyle, set_common_BorderStyle},
    {"Tooltip", get_common_Tooltip, set_common_Tooltip},
    {"Font", get_common_Font, set_common_Font},
    {"MultiSelect", get_listbox_MultiSelect, set_listbox_MultiSelect},
    {"List", get_listbox_List, set_listbox_List},
    {"ListIndex", get_listbox_ListIndex, set_listbox_ListIndex},
    {"ListCount", get_listbox_ListCount, nullptr},
    {"ValueVS", get_listbox_ValueVS, set_listbox_ValueVS},
    {"ValueHS", get_listbox_ValueHS, set_listbox_ValueHS},
    {"Click", nullptr, set_listbox_Click},
    {"DblClick", nullptr, set_listbox_DblClick},
    {"MouseDown", nullptr, set_MouseDown_raw},
    {"MoveVS", nullptr, set_listbox_MoveVS},
    {"MoveHS", nullptr, set_listbox_MoveHS},
};

// Not a core widget: own geometry and focus, no colours, border, font or tooltip.
constexpr Forms_property combo[] = {
    {"Parent", get_common_Parent, nullptr},
    {"ParentForm", get_common_ParentForm, nullptr},
    {"Left", get_common_Left, set_common_Left},
    {"Top", get_common_Top, set_common_Top},
    {"Width", get_common_Width, set_combo_Width},
    {"Height", get_common_Height, set_combo_Height},
    {"Enabled", get_common_Enabled, set_common_Enabled},
    {"SetFocus", get_combo_SetFocus, set_combo_SetFocus},
    {"Visible", get_common_Visible, set_common_Visible},
    {"List", get_combo_List, set_combo_List},
    {"ListIndex", get_combo_ListIndex, set_combo_ListIndex},
    {"Click", nullptr, set_combo_Click},
};

// Horizontal has no setter, so a script can ask for the direction of a scroll bar but not change
// it, while a slider's can be changed. Change and Move are two separate events, each with its own
// setter.
constexpr Forms_property scrollbar[] = {
    {"Horizontal", get_scrollbar_Horizontal, nullptr},
    {"Min", get_scrollbar_Min, set_scrollbar_Min},
    {"Max", get_scrollbar_Max, set_scrollbar_Max},
    {"SmallChange", get_scrollbar_SmallChange, set_scrollbar_SmallChange},
    {"LargeChange", get_scrollbar_LargeChange, set_scrollbar_LargeChange},
    {"Value", get_scrollbar_Value, set_scrollbar_Value},
    {"Change", nullptr, set_scrollbar_Change},
    {"Move", nullptr, set_scrollbar_Move},
};

// Caption uses the slider's own functions and not the shared ones. There is a Change event but no
// Move, so a script written for a scroll bar does not carry over row for row.
constexpr Forms_property slider[] = {
    {"Horizontal", get_slider_Horizontal, set_slider_Horizontal},
    {"Min", get_slider_Min, set_slider_Min},
    {"Max", get_slider_Max, set_slider_Max},
    {"Value", get_slider_Value, set_slider_Value},
    {"DecimalPoints", get_slider_DecimalPoints, set_slider_DecimalPoints},
    {"Caption", get_slider_Caption, set_slider_Caption},
    {"Change", nullptr, set_slider_Change},
};

} // namespace

// The tables above are private to this file and these spans are the way to reach them. Each takes
// its length from its array, so adding a row is enough to publish a new property. The header's
// extern declarations must be seen first, because a const at namespace scope is otherwise local to
// the file.
const std::span<const Forms_property> forms_form_properties = form;
// The form is the one kind with a method table here; the other spans hold properties and events.
const std::span<const Forms_method> forms_form_methods = form_methods;
const std::span<const Forms_property> forms_frame_properties = frame;
const std::span<const Forms_property> forms_label_properties = label;
const std::span<const Forms_property> forms_button_properties = button;
const std::span<const Forms_property> forms_textbox_properties = textbox;
const std::span<const Forms_property> forms_checkbox_properties = checkbox;
// The option box, list box and combo tables carry their own Parent, geometry and Enabled rows. A
// row added to a common set elsewhere does not appear in these three by itself.
const std::span<const Forms_property> forms_optionbox_properties = optionbox;
const std::span<const Forms_property> forms_tooltip_properties = tooltip;
const std::span<const Forms_property> forms_listbox_properties = listbox;
const std::span<const Forms_property> forms_combo_properties = combo;
const std::span<const Forms_property> forms_scrollbar_properties = scrollbar;
// A new widget kind needs the same two steps as this one: an array in the unnamed namespace and a
// span here that is declared in the header.
const std::span<const Forms_property> forms_slider_properties = slider;
