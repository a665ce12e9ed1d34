// The script types of the widget layer and their registration.
#include "core/forms_script.h"
#include "widgets/x_menu.h"
#include "widgets/s_shapes.h"
#include "forms/forms_shapes.h"
#include "widgets/s_bitmap.h"
#include "widgets/x_bitmap.h"
#include "forms/forms_mdi.h"
#include "runtime/zor_version.h"

// The file's stamp in the source-version list.
static const Zor_version source_version(__FILE__, __DATE__, __TIME__);

// Every value of these types holds a handle (forms_base.h); the last copy frees it.
Kex_object_type att_forms_Base("FormsBase", forms_handle_destruct);
Kex_object_type att_forms_Core("FormsCore", forms_handle_destruct);
Kex_object_type att_forms_Form("FormsForm", forms_handle_destruct);
Kex_object_type att_forms_Frame("FormsFrame", forms_handle_destruct);
Kex_object_type att_forms_Label("FormsLabel", forms_handle_destruct);
Kex_object_type att_forms_CommandButton("FormsCommandButton", forms_handle_destruct);
Kex_object_type att_forms_TextBox("FormsTextBox", forms_handle_destruct);
Kex_object_type att_forms_CheckBox("FormsCheckBox", forms_handle_destruct);
Kex_object_type att_forms_OptionBox("FormsOptionBox", forms_handle_destruct);
Kex_object_type att_forms_Tooltip("FormsTooltip", forms_handle_destruct);
Kex_object_type att_forms_ListBox("FormsListBox", forms_handle_destruct);
Kex_object_type att_forms_ComboBox("FormsComboBox", forms_handle_destruct);
Kex_object_type att_forms_ScrollBar("FormsScrollBar", forms_handle_destruct);
Kex_object_type att_forms_Slider("FormsSlider", forms_handle_destruct);
Kex_object_type att_forms_Line("FormsLine", forms_handle_destruct);
Kex_object_type att_forms_Shape("FormsShape", forms_handle_destruct);
Kex_object_type att_forms_PictureBox("FormsPictureBox", forms_handle_destruct);

namespace {

const Kex_object_type* const widget_types[] = {
    &att_forms_Base,     &att_forms_Core,          &att_forms_Form,    &att_forms_Frame,
    &att_forms_Label,    &att_forms_CommandButton, &att_forms_TextBox, &att_forms_CheckBox,
    &att_forms_OptionBox,
    &att_forms_Menu,
    &att_forms_ListBox,  &att_forms_ComboBox,
    &att_forms_ScrollBar, &att_forms_Slider,
    &att_forms_Line, &att_forms_Shape, &att_forms_PictureBox,
    &att_forms_Bitmap,
};

void declare(Kex_object_type* type, std::span<const Forms_property> table)
{
    // Declarations live as long as the process, linked into the interpreter's lists.
    for (const Forms_property& p : table)
        new Kex_attrib_decl(p.name, type, p.get, p.set);
}

void declare(Kex_object_type* type, std::span<const Forms_method> table)
{
    for (const Forms_method& m : table)
        new Kex_method_decl(m.name, type, m.result_type, nullptr, m.parameters, m.function);
}

} // namespace

bool forms_is_widget_type(const Kex_object_type* type)
{
    for (const Kex_object_type* t : widget_types)
        if (t == type)
            return true;
    return false;
}

void forms_install()
{
    static bool installed = false;
    if (installed)
        return;
    installed = true;
    declare(&att_forms_Core, forms_common_properties);
    declare(&att_forms_Form, forms_form_properties);
    declare(&att_forms_Form, forms_form_methods);
    for (Kex_object_type* type : {&att_forms_Frame, &att_forms_Label, &att_forms_CommandButton, &att_forms_TextBox,
                                  &att_forms_CheckBox})
        declare(type, forms_common_properties);
    declare(&att_forms_Frame, forms_frame_properties);
    declare(&att_forms_Label, forms_label_properties);
    declare(&att_forms_CommandButton, forms_button_properties);
    declare(&att_forms_TextBox, forms_textbox_properties);
    declare(&att_forms_CheckBox, forms_checkbox_properties);
    declare(&att_forms_OptionBox, forms_optionbox_properties);
    declare(&att_forms_Tooltip, forms_tooltip_properties);
    declare(&att_forms_Menu, forms_menu_properties);
    declare(&att_forms_ListBox, forms_listbox_properties);
    declare(&att_forms_ComboBox, forms_combo_properties);
    for (Kex_object_type* type : {&att_forms_ScrollBar, &att_forms_Slider})
        declare(type, forms_common_properties);
    declare(&att_forms_ScrollBar, forms_scrollbar_properties);
    declare(&att_forms_Slider, forms_slider_properties);
    declare(&att_forms_Line, forms_line_properties);
    declare(&att_forms_Shape, forms_shape_properties);
    declare(&att_forms_PictureBox, forms_common_properties);
    declare(&att_forms_PictureBox, forms_picturebox_properties);
    declare(&att_forms_Bitmap, forms_bitmap_properties);
    declare(&att_forms_Bitmap, forms_bitmap_methods);
    forms_install_image_functions();
    forms_mdi_install();
    static Kex_function_table table("forms functions", forms_functions);
}
