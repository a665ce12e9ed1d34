// Script properties, events and methods of forms.
#include "core/forms_script.h"
#include "runtime/zor_version.h"

#include <Xm/Xm.h>

// The file's stamp in the source-version list.
static const Zor_version source_version(__FILE__, __DATE__, __TIME__);

namespace {

Forms_Form* form_of(Kex_symbol_rec* cell)
{
    return for_object_of_type<Forms_Form>(cell, att_forms_Form, "the form of this value");
}

Forms_Form* form_of(Kex_object* object)
{
    auto* handle = static_cast<Forms_handle*>(Kex_object::element(object));
    if (handle == nullptr || handle->object == nullptr) {
        for_report_no_widget("the form of this value");
        return nullptr;
    }
    return static_cast<Forms_Form*>(handle->object);
}

bool read_int(Kex_symbol_rec* value, int& out)
{
    if (kex_read_integer(value->deref(), &out))
        return true;
    for_report_wrong_type();
    return false;
}

} // namespace

#define FORMS_FORM_INT(NAME)                                                               \
    void get_form_##NAME(Kex_symbol_rec* object, const char*, Kex_symbol_rec* result)     \
    {                                                                                      \
        if (Forms_Form* form = form_of(object))                                            \
            kex_return_integer(result, form->get_##NAME());                                \
    }                                                                                      \
    zor_boolean set_form_##NAME(Kex_symbol_rec* object, const char*, Kex_symbol_rec* value) \
    {                                                                                      \
        int v = 0;                                                                         \
        Forms_Form* form = form_of(object);                                                \
        if (form != nullptr && read_int(value, v))                                         \
            form->set_##NAME(v);                                                           \
        return true;                                                                       \
    }

FORMS_FORM_INT(Left)
FORMS_FORM_INT(Top)
FORMS_FORM_INT(Width)
FORMS_FORM_INT(Height)
FORMS_FORM_INT(BorderStyle)
#undef FORMS_FORM_INT

void get_form_Caption(Kex_symbol_rec* object, const char*, Kex_symbol_rec* result)
{
    if (Forms_Form* form = form_of(object))
        kex_return_string(result, form->get_Caption().c_str());
}

zor_boolean set_form_Caption(Kex_symbol_rec* object, const char*, Kex_symbol_rec* value)
{
    Forms_Form* form = form_of(object);
    const char* text = nullptr;
    if (form == nullptr)
        return true;
    if (!kex_read_string(value->deref(), &text))
        for_report_wrong_type();
    else
        form->set_Caption(text);
    return true;
}

zor_boolean set_form_Resize(Kex_symbol_rec* object, const char*, Kex_symbol_rec* value)
{
    Forms_Form* form = form_of(object);
    if (form != nullptr)
        forms_bind_event(object, value, Forms_event_kind::structure, nullptr, XtParent(form->widget));
    return true;
}

zor_boolean set_form_Load(Kex_symbol_rec* object, const char*, Kex_symbol_rec* value)
{
    Forms_Form* form = form_of(object);
    if (form != nullptr)
        forms_bind_event(object, value, Forms_event_kind::callback, XmNmapCallback, for_get_shell_child(form->widget));
    return true;
}

zor_boolean set_form_Unload(Kex_symbol_rec* object, const char*, Kex_symbol_rec* value)
{
    Forms_Form* form = form_of(object);
    if (form != nullptr)
        forms_bind_event(object, value, Forms_event_kind::callback, XmNunmapCallback,
                         for_get_shell_child(form->widget));
    return true;
}

zor_boolean set_form_Paint(Kex_symbol_rec* object, const char*, Kex_symbol_rec* value)
{
    if (form_of(object) != nullptr)
        forms_bind_event(object, value, Forms_event_kind::expose);
    return true;
}

void method_form_Show(Kex_object* object, Kex_symbol_rec* args, Kex_symbol_rec*)
{
    Forms_Form* form = form_of(object);
    if (form == nullptr)
        return;
    int style = 0;
    kex_read_integer(args[0].deref(), &style);
    if (!form->Show(style))
        for_runtime_error("illegal value for parameter style in method Show");
}

void method_form_Hide(Kex_object* object, Kex_symbol_rec*, Kex_symbol_rec*)
{
    if (Forms_Form* form = form_of(object))
        form->Hide();
}

void method_form_Unload(Kex_object* object, Kex_symbol_rec*, Kex_symbol_rec*)
{
    if (Forms_Form* form = form_of(object))
        form->Unload();
}
