#pragma once

// The script side of the widget classes: the getters, setters and methods
// that the property tables name.
#include "core/forms_internal.h"

#include <span>
#include <string>
#include <vector>

struct Forms_property {
    const char* name;
    Kex_attrib_getter get;
    Kex_attrib_setter set;
};

struct Forms_method {
    const char* name;
    int result_type;
    const method_par_info* parameters;
    Kex_method_function function;
};

// The tables (tables/).
extern const std::span<const Forms_property> forms_common_properties;
extern const std::span<const Forms_property> forms_form_properties;
extern const std::span<const Forms_method> forms_form_methods;
extern const std::span<const Forms_property> forms_frame_properties;
extern const std::span<const Forms_property> forms_label_properties;
extern const std::span<const Forms_property> forms_button_properties;
extern const std::span<const Forms_property> forms_textbox_properties;
extern const std::span<const Forms_property> forms_checkbox_properties;
extern const std::span<const Forms_property> forms_optionbox_properties;
extern const std::span<const Forms_property> forms_tooltip_properties;
extern const kex_func_rec forms_functions[];

// Common properties of the core widgets.
void get_common_Parent(Kex_symbol_rec*, const char*, Kex_symbol_rec*);
void get_common_ParentForm(Kex_symbol_rec*, const char*, Kex_symbol_rec*);
void get_common_Left(Kex_symbol_rec*, const char*, Kex_symbol_rec*);
zor_boolean set_common_Left(Kex_symbol_rec*, const char*, Kex_symbol_rec*);
void get_common_Top(Kex_symbol_rec*, const char*, Kex_symbol_rec*);
zor_boolean set_common_Top(Kex_symbol_rec*, const char*, Kex_symbol_rec*);
void get_common_Width(Kex_symbol_rec*, const char*, Kex_symbol_rec*);
zor_boolean set_common_Width(Kex_symbol_rec*, const char*, Kex_symbol_rec*);
void get_common_Height(Kex_symbol_rec*, const char*, Kex_symbol_rec*);
zor_boolean set_common_Height(Kex_symbol_rec*, const char*, Kex_symbol_rec*);
void get_common_Enabled(Kex_symbol_rec*, const char*, Kex_symbol_rec*);
zor_boolean set_common_Enabled(Kex_symbol_rec*, const char*, Kex_symbol_rec*);
void get_common_SetFocus(Kex_symbol_rec*, const char*, Kex_symbol_rec*);
zor_boolean set_common_SetFocus(Kex_symbol_rec*, const char*, Kex_symbol_rec*);
void get_common_Visible(Kex_symbol_rec*, const char*, Kex_symbol_rec*);
zor_boolean set_common_Visible(Kex_symbol_rec*, const char*, Kex_symbol_rec*);
void get_common_ForeColor(Kex_symbol_rec*, const char*, Kex_symbol_rec*);
zor_boolean set_common_ForeColor(Kex_symbol_rec*, const char*, Kex_symbol_rec*);
void get_common_BackColor(Kex_symbol_rec*, const char*, Kex_symbol_rec*);
zor_boolean set_common_BackColor(Kex_symbol_rec*, const char*, Kex_symbol_rec*);
void get_common_BorderStyle(Kex_symbol_rec*, const char*, Kex_symbol_rec*);
zor_boolean set_common_BorderStyle(Kex_symbol_rec*, const char*, Kex_symbol_rec*);
void get_common_Tooltip(Kex_symbol_rec*, const char*, Kex_symbol_rec*);
zor_boolean set_common_Tooltip(Kex_symbol_rec*, const char*, Kex_symbol_rec*);
void get_common_Font(Kex_symbol_rec*, const char*, Kex_symbol_rec*);
zor_boolean set_common_Font(Kex_symbol_rec*, const char*, Kex_symbol_rec*);

// Form.
void get_form_Left(Kex_symbol_rec*, const char*, Kex_symbol_rec*);
zor_boolean set_form_Left(Kex_symbol_rec*, const char*, Kex_symbol_rec*);
void get_form_Top(Kex_symbol_rec*, const char*, Kex_symbol_rec*);
zor_boolean set_form_Top(Kex_symbol_rec*, const char*, Kex_symbol_rec*);
void get_form_Width(Kex_symbol_rec*, const char*, Kex_symbol_rec*);
zor_boolean set_form_Width(Kex_symbol_rec*, const char*, Kex_symbol_rec*);
void get_form_Height(Kex_symbol_rec*, const char*, Kex_symbol_rec*);
zor_boolean set_form_Height(Kex_symbol_rec*, const char*, Kex_symbol_rec*);
void get_form_Caption(Kex_symbol_rec*, const char*, Kex_symbol_rec*);
zor_boolean set_form_Caption(Kex_symbol_rec*, const char*, Kex_symbol_rec*);
void get_form_BorderStyle(Kex_symbol_rec*, const char*, Kex_symbol_rec*);
zor_boolean set_form_BorderStyle(Kex_symbol_rec*, const char*, Kex_symbol_rec*);
zor_boolean set_form_Resize(Kex_symbol_rec*, const char*, Kex_symbol_rec*);
zor_boolean set_form_Load(Kex_symbol_rec*, const char*, Kex_symbol_rec*);
zor_boolean set_form_Unload(Kex_symbol_rec*, const char*, Kex_symbol_rec*);
zor_boolean set_form_Paint(Kex_symbol_rec*, const char*, Kex_symbol_rec*);
void method_form_Show(Kex_object*, Kex_symbol_rec*, Kex_symbol_rec*);
void method_form_Hide(Kex_object*, Kex_symbol_rec*, Kex_symbol_rec*);
void method_form_Unload(Kex_object*, Kex_symbol_rec*, Kex_symbol_rec*);

// Widget kinds.
void get_caption(Kex_symbol_rec*, const char*, Kex_symbol_rec*);
zor_boolean set_caption(Kex_symbol_rec*, const char*, Kex_symbol_rec*);
void get_label_AutoSize(Kex_symbol_rec*, const char*, Kex_symbol_rec*);
zor_boolean set_label_AutoSize(Kex_symbol_rec*, const char*, Kex_symbol_rec*);
zor_boolean set_MouseDown_raw(Kex_symbol_rec*, const char*, Kex_symbol_rec*);
zor_boolean set_MouseDown_selected(Kex_symbol_rec*, const char*, Kex_symbol_rec*);
zor_boolean set_Paint_raw(Kex_symbol_rec*, const char*, Kex_symbol_rec*);
void get_button_Cancel(Kex_symbol_rec*, const char*, Kex_symbol_rec*);
zor_boolean set_button_Cancel(Kex_symbol_rec*, const char*, Kex_symbol_rec*);
void get_button_Default(Kex_symbol_rec*, const char*, Kex_symbol_rec*);
zor_boolean set_button_Default(Kex_symbol_rec*, const char*, Kex_symbol_rec*);
zor_boolean set_activate_Click(Kex_symbol_rec*, const char*, Kex_symbol_rec*);
void get_textbox_Text(Kex_symbol_rec*, const char*, Kex_symbol_rec*);
zor_boolean set_textbox_Text(Kex_symbol_rec*, const char*, Kex_symbol_rec*);
zor_boolean set_textbox_LostFocus(Kex_symbol_rec*, const char*, Kex_symbol_rec*);
zor_boolean set_textbox_KeyUp(Kex_symbol_rec*, const char*, Kex_symbol_rec*);
zor_boolean set_textbox_KeyPress(Kex_symbol_rec*, const char*, Kex_symbol_rec*);
zor_boolean set_textbox_KeyDown(Kex_symbol_rec*, const char*, Kex_symbol_rec*);
void get_toggle_Value(Kex_symbol_rec*, const char*, Kex_symbol_rec*);
zor_boolean set_toggle_Value(Kex_symbol_rec*, const char*, Kex_symbol_rec*);
zor_boolean set_toggle_Click(Kex_symbol_rec*, const char*, Kex_symbol_rec*);
void get_tooltip_dummy(Kex_symbol_rec*, const char*, Kex_symbol_rec*);

// List box and combo box.
extern const std::span<const Forms_property> forms_listbox_properties;
extern const std::span<const Forms_property> forms_combo_properties;
// A group of strings up to its first other element; false (reported) for no group.
bool for_read_string_group(Kex_symbol_rec* value, std::vector<std::string>& texts);
void for_return_string_group(Kex_symbol_rec* result, const std::vector<std::string>& texts);
void get_listbox_Left(Kex_symbol_rec*, const char*, Kex_symbol_rec*);
zor_boolean set_listbox_Left(Kex_symbol_rec*, const char*, Kex_symbol_rec*);
void get_listbox_Top(Kex_symbol_rec*, const char*, Kex_symbol_rec*);
zor_boolean set_listbox_Top(Kex_symbol_rec*, const char*, Kex_symbol_rec*);
void get_listbox_Width(Kex_symbol_rec*, const char*, Kex_symbol_rec*);
zor_boolean set_listbox_Width(Kex_symbol_rec*, const char*, Kex_symbol_rec*);
void get_listbox_Height(Kex_symbol_rec*, const char*, Kex_symbol_rec*);
zor_boolean set_listbox_Height(Kex_symbol_rec*, const char*, Kex_symbol_rec*);
void get_listbox_Visible(Kex_symbol_rec*, const char*, Kex_symbol_rec*);
zor_boolean set_listbox_Visible(Kex_symbol_rec*, const char*, Kex_symbol_rec*);
void get_listbox_MultiSelect(Kex_symbol_rec*, const char*, Kex_symbol_rec*);
zor_boolean set_listbox_MultiSelect(Kex_symbol_rec*, const char*, Kex_symbol_rec*);
void get_listbox_List(Kex_symbol_rec*, const char*, Kex_symbol_rec*);
zor_boolean set_listbox_List(Kex_symbol_rec*, const char*, Kex_symbol_rec*);
void get_listbox_ListIndex(Kex_symbol_rec*, const char*, Kex_symbol_rec*);
zor_boolean set_listbox_ListIndex(Kex_symbol_rec*, const char*, Kex_symbol_rec*);
void get_listbox_ListCount(Kex_symbol_rec*, const char*, Kex_symbol_rec*);
void get_listbox_ValueVS(Kex_symbol_rec*, const char*, Kex_symbol_rec*);
zor_boolean set_listbox_ValueVS(Kex_symbol_rec*, const char*, Kex_symbol_rec*);
void get_listbox_ValueHS(Kex_symbol_rec*, const char*, Kex_symbol_rec*);
zor_boolean set_listbox_ValueHS(Kex_symbol_rec*, const char*, Kex_symbol_rec*);
zor_boolean set_listbox_Click(Kex_symbol_rec*, const char*, Kex_symbol_rec*);
zor_boolean set_listbox_DblClick(Kex_symbol_rec*, const char*, Kex_symbol_rec*);
zor_boolean set_listbox_MoveVS(Kex_symbol_rec*, const char*, Kex_symbol_rec*);
zor_boolean set_listbox_MoveHS(Kex_symbol_rec*, const char*, Kex_symbol_rec*);
zor_boolean set_combo_Width(Kex_symbol_rec*, const char*, Kex_symbol_rec*);
zor_boolean set_combo_Height(Kex_symbol_rec*, const char*, Kex_symbol_rec*);
void get_combo_SetFocus(Kex_symbol_rec*, const char*, Kex_symbol_rec*);
zor_boolean set_combo_SetFocus(Kex_symbol_rec*, const char*, Kex_symbol_rec*);
void get_combo_List(Kex_symbol_rec*, const char*, Kex_symbol_rec*);
zor_boolean set_combo_List(Kex_symbol_rec*, const char*, Kex_symbol_rec*);
void get_combo_ListIndex(Kex_symbol_rec*, const char*, Kex_symbol_rec*);
zor_boolean set_combo_ListIndex(Kex_symbol_rec*, const char*, Kex_symbol_rec*);
zor_boolean set_combo_Click(Kex_symbol_rec*, const char*, Kex_symbol_rec*);
// Scroll bars and sliders.
extern const std::span<const Forms_property> forms_scrollbar_properties;
extern const std::span<const Forms_property> forms_slider_properties;
void get_scrollbar_Horizontal(Kex_symbol_rec*, const char*, Kex_symbol_rec*);
void get_scrollbar_Min(Kex_symbol_rec*, const char*, Kex_symbol_rec*);
zor_boolean set_scrollbar_Min(Kex_symbol_rec*, const char*, Kex_symbol_rec*);
void get_scrollbar_Max(Kex_symbol_rec*, const char*, Kex_symbol_rec*);
zor_boolean set_scrollbar_Max(Kex_symbol_rec*, const char*, Kex_symbol_rec*);
void get_scrollbar_SmallChange(Kex_symbol_rec*, const char*, Kex_symbol_rec*);
zor_boolean set_scrollbar_SmallChange(Kex_symbol_rec*, const char*, Kex_symbol_rec*);
void get_scrollbar_LargeChange(Kex_symbol_rec*, const char*, Kex_symbol_rec*);
zor_boolean set_scrollbar_LargeChange(Kex_symbol_rec*, const char*, Kex_symbol_rec*);
void get_scrollbar_Value(Kex_symbol_rec*, const char*, Kex_symbol_rec*);
zor_boolean set_scrollbar_Value(Kex_symbol_rec*, const char*, Kex_symbol_rec*);
zor_boolean set_scrollbar_Change(Kex_symbol_rec*, const char*, Kex_symbol_rec*);
zor_boolean set_scrollbar_Move(Kex_symbol_rec*, const char*, Kex_symbol_rec*);
void get_slider_Horizontal(Kex_symbol_rec*, const char*, Kex_symbol_rec*);
zor_boolean set_slider_Horizontal(Kex_symbol_rec*, const char*, Kex_symbol_rec*);
void get_slider_Min(Kex_symbol_rec*, const char*, Kex_symbol_rec*);
zor_boolean set_slider_Min(Kex_symbol_rec*, const char*, Kex_symbol_rec*);
void get_slider_Max(Kex_symbol_rec*, const char*, Kex_symbol_rec*);
zor_boolean set_slider_Max(Kex_symbol_rec*, const char*, Kex_symbol_rec*);
void get_slider_Value(Kex_symbol_rec*, const char*, Kex_symbol_rec*);
zor_boolean set_slider_Value(Kex_symbol_rec*, const char*, Kex_symbol_rec*);
void get_slider_DecimalPoints(Kex_symbol_rec*, const char*, Kex_symbol_rec*);
zor_boolean set_slider_DecimalPoints(Kex_symbol_rec*, const char*, Kex_symbol_rec*);
void get_slider_Caption(Kex_symbol_rec*, const char*, Kex_symbol_rec*);
zor_boolean set_slider_Caption(Kex_symbol_rec*, const char*, Kex_symbol_rec*);
zor_boolean set_slider_Change(Kex_symbol_rec*, const char*, Kex_symbol_rec*);
