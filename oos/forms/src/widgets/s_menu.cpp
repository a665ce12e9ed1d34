// Script side of menus: properties, events and the forms functions that
// make them.
#include "widgets/x_menu.h"
#include "runtime/zor_version.h"

#include <Xm/Xm.h>

// The file's stamp in the source-version list.
static const Zor_version source_version(__FILE__, __DATE__, __TIME__);

// The address of this object is the identity of the menu type: live_of_type compares pointers, so
// there must be just one instance.
Kex_object_type att_forms_Menu("FormsMenu", forms_handle_destruct);

namespace {

// These texts go into the report on invalid parameters, so they have to change together with the
// argument checks in the functions below.
constexpr const char* expect_menu = "widget Parent, string Caption, boolean Checked";
constexpr const char* expect_popup = "widget Parent";
constexpr const char* expect_popup_menu = "widget Menu";

Forms_Menu* menu_of(Kex_symbol_rec* cell)
{
    return for_object_of_type<Forms_Menu>(cell, att_forms_Menu, "the widget of this value");
}

// Yields null, without a report of its own, for a value of another type, so FormMenu can try one
// argument both as a form and as a menu. The type must match by address exactly, which is what
// makes the static_cast valid.
template <class T>
T* live_of_type(const Kex_symbol_rec& cell, const Kex_object_type& wanted)
{
    Kex_object_type* type = nullptr;
    Forms_Base* object = Forms_Base::from_value(&cell, &type);
    return object != nullptr && type == &wanted ? static_cast<T*>(object) : nullptr;
}

void get_menu_Checked(Kex_symbol_rec* object, const char*, Kex_symbol_rec* result)
{
    if (Forms_Menu* self = menu_of(object))
        kex_return_boolean(result, self->get_Checked());
}

zor_boolean set_menu_Checked(Kex_symbol_rec* object, const char*, Kex_symbol_rec* value)
{
    Forms_Menu* self = menu_of(object);
    bool v = false;
    if (self == nullptr)
        return true;
    // A failed read leaves the check state alone; v is used only after a successful one.
    if (!kex_read_boolean(value->deref(), &v))
        for_report_wrong_type();
    else
        self->set_Checked(v);
    return true;
}

void get_menu_Shortcut(Kex_symbol_rec* object, const char*, Kex_symbol_rec* result)
{
    if (Forms_Menu* self = menu_of(object))
        kex_return_string(result, self->get_Shortcut().c_str());
}

zor_boolean set_menu_Shortcut(Kex_symbol_rec* object, const char*, Kex_symbol_rec* value)
{
    Forms_Menu* self = menu_of(object);
    const char* text = nullptr;
    if (self == nullptr)
        return true;
    if (!kex_read_string(value->deref(), &text))
        for_report_wrong_type();
    else
        self->set_Shortcut(text);
    return true;
}

// Menus run their procedures in the program that bound them, whichever
// program made the form.
zor_boolean set_menu_Click(Kex_symbol_rec* object, const char*, Kex_symbol_rec* value)
{
    Forms_Menu* self = menu_of(object);
    if (self == nullptr)
        return true;
    if (!kex_is_procedure(value)) {
        for_report_wrong_type();
        return true;
    }
    // The menu itself names the callback its widget fires, since not every kind of menu has one.
    // The test comes before the allocation, so the early return leaves no binding behind.
    const char* callback = self->click_callback();
    if (callback == nullptr)
        return true; // popups and separators have nothing that fires
    // Allocated on the heap because Xt keeps only the pointer as client data and the callback runs
    // long after this function has returned.
    auto* binding = new Forms_EventBinding;
    binding->procedure = *value->deref();
    binding->self = self->own_value;
    binding->area = kex_get_active_program_area();
    // Without an active program the area of the form is used. A menu with no parent form keeps a
    // null area.
    if (binding->area == nullptr && self->parent_form != nullptr)
        binding->area = self->parent_form->area;
    // Xt appends to a callback list, so assigning Click a second time adds another procedure
    // beside the first instead of replacing it.
    XtAddCallback(self->widget, callback, frm_call_procedure_callback, binding);
    // The same pointer is given to the destroy callback, which ties the end of the binding to the
    // end of the widget.
    XtAddCallback(self->widget, XtNdestroyCallback, frm_binding_destroyed, binding);
    return true;
}

// Each row holds a name, a getter and a setter. A null setter marks a property that can only be
// read, such as Parent, and a null getter one that can only be set, such as Click.
constexpr Forms_property menu[] = {
    {"Parent", get_common_Parent, nullptr},
    {"ParentForm", get_common_ParentForm, nullptr},
    {"Caption", get_caption, set_caption},
    {"Checked", get_menu_Checked, set_menu_Checked},
    {"Enabled", get_common_Enabled, set_common_Enabled},
    {"Visible", get_common_Visible, set_common_Visible},
    {"Shortcut", get_menu_Shortcut, set_menu_Shortcut},
    {"Click", nullptr, set_menu_Click},
};

} // namespace

// A view of the table above, which has static storage. Its length comes from the array, so a new
// row needs no count to be updated.
const std::span<const Forms_property> forms_menu_properties = menu;

void FormMenu(Kex_symbol_rec*, Kex_symbol_rec* args, int argc, Kex_symbol_rec* result)
{
    // The count is tested before args[0] is touched. At most one of form and parent is non-null,
    // because the two wanted types differ.
    Forms_Form* form = argc >= 2 ? live_of_type<Forms_Form>(args[0], att_forms_Form) : nullptr;
    Forms_Menu* parent = argc >= 2 ? live_of_type<Forms_Menu>(args[0], att_forms_Menu) : nullptr;
    const char* caption = nullptr;
    bool checked = false;
    // The order matters: the count is checked before the caption and the optional flag are read
    // from their arguments. A form whose widget is null is refused as well, as the new bar entry
    // needs one to attach to.
    if (argc < 2 || argc > 3 || (form == nullptr && parent == nullptr) ||
        !kex_read_string(args[1].deref(), &caption) || (argc == 3 && !kex_read_boolean(args[2].deref(), &checked)) ||
        (form != nullptr && form->widget == nullptr)) {
        for_report_invalid_parameters(expect_menu);
        return;
    }
    // A bar entry has no check state: a third argument is read and not used.
    if (form != nullptr) {
        *result = (new Forms_Menu(form, caption))->own_value;
        return;
    }
    // What counts is whether a third argument was given, not its value. An item made with false
    // therefore still gets true here, and set_Checked(false) then gives it its starting state.
    auto* item = new Forms_Menu(parent, caption, argc == 3);
    if (argc == 3)
        item->set_Checked(checked);
    *result = item->own_value;
}

void FormPopup(Kex_symbol_rec*, Kex_symbol_rec* args, int argc, Kex_symbol_rec* result)
{
    Kex_object_type* type = nullptr;
    Forms_Base* owner = argc == 1 ? Forms_Base::from_value(&args[0], &type) : nullptr;
    // If the argument count is wrong or no type was found, type is still null and matches none of
    // the four, so accepted is false.
    const bool accepted = type == &att_forms_Frame || type == &att_forms_Label || type == &att_forms_TextBox ||
                          type == &att_forms_CommandButton;
    // Covers a value that is no live object, a widget kind that takes no popup, and an owner whose
    // widget is null, all with the same report.
    if (owner == nullptr || !accepted || owner->widget == nullptr) {
        for_report_invalid_parameters(expect_popup);
        return;
    }
    *result = (new Forms_Menu(owner))->own_value;
}

void FormPopupMenu(Kex_symbol_rec*, Kex_symbol_rec* args, int argc, Kex_symbol_rec* result)
{
    Forms_Menu* menu = argc == 1 ? live_of_type<Forms_Menu>(args[0], att_forms_Menu) : nullptr;
    if (menu == nullptr) {
        for_report_invalid_parameters(expect_popup_menu);
        return;
    }
    // The script gets the answer of show_popup itself, so a false result is not the same as a
    // wrong argument, which is reported above.
    kex_return_boolean(result, menu->show_popup());
}
