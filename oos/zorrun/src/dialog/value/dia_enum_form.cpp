// The forms of an enumeration parameter: on its own, the first toggle the
// user switches on answers (once); inside the combined form, the toggles
// only choose and the form's OK button answers with the chosen field.

#include "dialog/dia_par_forms.h"
#include "value/dia_value_internal.h"

#include "dialog/dia_create_hooks.h"
#include "dialog/dia_events.h"
#include "dialog/dia_state.h"
#include "dialog/dia_value.h"

#include "dbm/cdl_schema.h"
#include "dbm/zor_node.h"
#include "dbm/zor_value.h"
#include "forms/forms_classes.h"
#include "frame_popups/for_popups.h"
#include "frame/win_startup.h"

#include <Xm/RowColumn.h>
#include <Xm/ToggleBG.h>
#include <Xm/Xm.h>

#include <memory>
#include <string>

namespace {

// Accepts either the enumeration itself or a parameter node that refers to it, and gives the
// enumeration in both cases.
zor_node_rec* enum_of(zor_node_rec* node)
{
    if (node == nullptr)
        return nullptr;
    return node->typ == appl_enums_of_application ? node : node->down;
}

bool implicit(const zor_node_rec* field) { return dbm_node_has_attribute(field, att_enum_field_implicit); }

// Posts nothing for a null field, so OK without a chosen field sends no event.
void post_field(zor_node_rec* field)
{
    if (field != nullptr)
        dia_post_node_event("enum_event", field);
}

// The choice cell of a radio box inside the combined form and the toggles'
// records; freed with the radio box's parent.
struct Toggle_record {
    // Points at `chosen` of the Enum_choices that owns this record, so the toggles of one box
    // write to the same cell.
    zor_node_rec** cell;
    zor_node_rec* field;
};
struct Enum_choices {
    zor_node_rec* chosen = nullptr;
    // Xt keeps the plain address of each record as client data. Holding them by pointer leaves
    // these addresses valid when the vector grows.
    std::vector<std::unique_ptr<Toggle_record>> toggles;
};

// In a radio box, switching one toggle on switches another off, and both report it. Only the one
// coming on writes, so the order of the two reports does not matter.
void choose_cb(Widget, XtPointer client, XtPointer call)
{
    const auto* state = static_cast<XmToggleButtonCallbackStruct*>(call);
    const auto* record = static_cast<Toggle_record*>(client);
    if (state != nullptr && state->set)
        *record->cell = record->field;
}

// The toggle is returned unmanaged, so the caller can add its callback before it is shown. A field
// without a prompt is labelled with its name.
Widget make_toggle(Widget box, const Dia_enum_choice& choice, zor_boolean set)
{
    const char* prompt = dbm_node_get_prompt(choice.field);
    XmString label = XmStringCreateLocalized(const_cast<char*>(prompt != nullptr ? prompt : dbm_node_name(choice.field)));
    Widget toggle = XtVaCreateWidget(dbm_node_name(choice.field), xmToggleButtonGadgetClass, box, XmNlabelString,
                                     label, XmNset, set ? True : False, XmNsensitive,
                                     choice.sensitive ? True : False, nullptr);
    XmStringFree(label);
    return toggle;
}

Widget make_radio_box(Widget parent)
{
    Widget box = XmCreateRadioBox(parent, const_cast<char*>("rb"), nullptr, 0);
    XtManageChild(box);
    return box;
}

} // namespace

// Implicit fields are left out, or, if the setting asks for them, listed but insensitive. With
// fields A, B and C, where B is implicit, the result is A and C, or A, B (insensitive) and C.
std::vector<Dia_enum_choice> dia_enum_form_fields(zor_node_rec* par_node)
{
    std::vector<Dia_enum_choice> fields;
    const bool show_implicit = dia_get_show_implicit_enum_fields();
    for (zor_node_rec* f = cdl_get_enum_fields_of_enum(enum_of(par_node)); f != nullptr; f = f->right) {
        if (implicit(f) && !show_implicit)
            continue;
        fields.push_back({f, !implicit(f)});
    }
    return fields;
}

// A given field is returned unchecked, even an implicit one that the form does not list; then no
// toggle starts switched on. Without one, the first explicit field is taken, or nullptr if there
// is none.
zor_node_rec* dia_enum_form_current(zor_node_rec* par_node, zor_node_rec* current_field)
{
    if (current_field != nullptr)
        return current_field;
    for (zor_node_rec* f = cdl_get_enum_fields_of_enum(enum_of(par_node)); f != nullptr; f = f->right)
        if (!implicit(f))
            return f;
    return nullptr;
}

void dia_enum_toggle_cb(Widget widget, XtPointer field, XtPointer call)
{
    const auto* state = static_cast<XmToggleButtonCallbackStruct*>(call);
    // The toggle that goes off reports as well and must not answer.
    if (state == nullptr || !state->set)
        return;
    post_field(static_cast<zor_node_rec*>(field));
    // A toggle answers once, however often it is switched afterwards.
    XtRemoveCallback(widget, XmNvalueChangedCallback, dia_enum_toggle_cb, field);
}

// Receives the address of the cell and not a field, so it posts what is chosen at the moment of
// the press.
void dia_enum_ok_cb(Widget, XtPointer choice_cell, XtPointer)
{
    post_field(*static_cast<zor_node_rec**>(choice_cell));
}

// Deleting the choices frees the toggle records with them.
void dia_free_enum_choices_cb(Widget, XtPointer choices, XtPointer)
{
    delete static_cast<Enum_choices*>(choices);
}

// The stand-alone form: each toggle posts its field directly, with no OK button in between.
// Returns nullptr also when no prompt can be found for the title. The current field is switched on
// before the callback is added, so showing it posts nothing.
Widget dia_create_enum_par_form(zor_node_rec* par_node, zor_node_rec* current_field, Zor_par* par,
                                zor_boolean is_par, Zor_action* action, Zor_object* object)
{
    if (par_node == nullptr || glob_main_widget == nullptr || !for_is_initialised())
        return nullptr;
    std::string title;
    if (!dia_prompt_of(par_node, par, is_par, action, object, nullptr, false, &title))
        return nullptr;
    Widget form = for_create_form(glob_main_widget, title.c_str(), true);
    if (form == nullptr)
        return nullptr;
    dia_set_current_form(form);
    for_set_close_action(form, dia_cancel_form_cb, nullptr);
    Widget box = make_radio_box(form);
    zor_node_rec* current = dia_enum_form_current(par_node, current_field);
    for (const Dia_enum_choice& choice : dia_enum_form_fields(par_node)) {
        Widget toggle = make_toggle(box, choice, choice.field == current);
        XtAddCallback(toggle, XmNvalueChangedCallback, dia_enum_toggle_cb, choice.field);
        XtManageChild(toggle);
    }
    int32_t* position = dia_node_form_position(par_node);
    dia_position_form(form, position != nullptr ? position[0] : -1, position != nullptr ? position[1] : -1);
    XtManageChild(form);
    dia_store_form_position(form, par_node);
    add_shell(form);
    return form;
}

// Here the toggles only write to a cell and `ok_button` posts it. The cell starts with the field
// whose toggle is on, so OK without any click answers with the current field. If the current field
// is implicit and not shown, the cell stays null and OK posts nothing until a toggle is chosen.
Widget dia_create_enum_radio_box(Widget parent, Widget ok_button, zor_node_rec* par_node, zor_node_rec* current_field)
{
    if (parent == nullptr)
        return nullptr;
    auto* choices = new Enum_choices;
    Widget box = make_radio_box(parent);
    zor_node_rec* current = dia_enum_form_current(par_node, current_field);
    for (const Dia_enum_choice& choice : dia_enum_form_fields(par_node)) {
        const bool set = choice.field == current;
        if (set)
            choices->chosen = choice.field;
        Widget toggle = make_toggle(box, choice, set);
        // The record must exist before the callback is added, as its address is the client data.
        choices->toggles.push_back(std::make_unique<Toggle_record>(Toggle_record{&choices->chosen, choice.field}));
        XtAddCallback(toggle, XmNvalueChangedCallback, choose_cb, choices->toggles.back().get());
        XtManageChild(toggle);
    }
    if (ok_button != nullptr)
        XtAddCallback(ok_button, XmNactivateCallback, dia_enum_ok_cb, &choices->chosen);
    // The choices belong to this callback from here on. They have to live as long as the toggles,
    // which are destroyed together with the parent.
    XtAddCallback(parent, XtNdestroyCallback, dia_free_enum_choices_cb, choices);
    return box;
}
