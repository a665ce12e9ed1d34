// Script getters and setters of the common properties.
#include "core/forms_script.h"
#include "runtime/zor_version.h"

#include <string>

// The file's stamp in the source-version list.
static const Zor_version source_version(__FILE__, __DATE__, __TIME__);

namespace {

// The live widget of an attribute's object, reporting a destroyed one.
Widget widget_of(Kex_symbol_rec* cell)
{
    Forms_Base* object = for_object(cell);
    return object != nullptr ? object->widget : nullptr;
}

bool read_int(Kex_symbol_rec* value, int& out)
{
    if (kex_read_integer(value->deref(), &out))
        return true;
    for_report_wrong_type();
    return false;
}

bool read_bool(Kex_symbol_rec* value, bool& out)
{
    if (kex_read_boolean(value->deref(), &out))
        return true;
    for_report_wrong_type();
    return false;
}

// A group of exactly three integers.
bool read_rgb(Kex_symbol_rec* value, int rgb[3])
{
    const Kex_symbol_rec* cell = value->deref();
    element_pointer at = nullptr;
    int count = 0;
    if (kex_init_group_read(cell) && kex_group_get_first(cell, &at)) {
        do {
            if (count == 3 || !kex_read_integer(at, &rgb[count])) {
                count = -1;
                break;
            }
            ++count;
        } while (kex_group_next(&at));
    }
    if (count == 3)
        return true;
    for_report_wrong_type();
    return false;
}

void return_rgb(Kex_symbol_rec* result, int red, int green, int blue)
{
    kex_init_group_return(result);
    const int parts[3] = {red, green, blue};
    for (int part : parts) {
        Kex_symbol_rec cell;
        cell.set_integer(part);
        kex_store_group_symbol(result, &cell);
    }
}

} // namespace

void get_common_Parent(Kex_symbol_rec* object, const char*, Kex_symbol_rec*)
{
    if (for_object(object) != nullptr)
        for_runtime_error("Not yet implemented!");
}

void get_common_ParentForm(Kex_symbol_rec* object, const char*, Kex_symbol_rec* result)
{
    Forms_Base* self = for_object(object);
    if (self != nullptr && self->parent_form != nullptr)
        *result = self->parent_form->own_value;
}

#define FORMS_INT_PROPERTY(NAME)                                                          \
    void get_common_##NAME(Kex_symbol_rec* object, const char*, Kex_symbol_rec* result)  \
    {                                                                                     \
        if (Widget w = widget_of(object))                                                 \
            kex_return_integer(result, for_core_get_##NAME(w));                           \
    }                                                                                     \
    zor_boolean set_common_##NAME(Kex_symbol_rec* object, const char*, Kex_symbol_rec* value) \
    {                                                                                     \
        int v = 0;                                                                        \
        Widget w = widget_of(object);                                                     \
        if (w != nullptr && read_int(value, v))                                           \
            for_core_set_##NAME(w, v);                                                    \
        return true;                                                                      \
    }

FORMS_INT_PROPERTY(Left)
FORMS_INT_PROPERTY(Top)
FORMS_INT_PROPERTY(Width)
FORMS_INT_PROPERTY(Height)
#undef FORMS_INT_PROPERTY

#define FORMS_BOOL_PROPERTY(NAME)                                                         \
    void get_common_##NAME(Kex_symbol_rec* object, const char*, Kex_symbol_rec* result)  \
    {                                                                                     \
        if (Widget w = widget_of(object))                                                 \
            kex_return_boolean(result, for_core_get_##NAME(w));                           \
    }                                                                                     \
    zor_boolean set_common_##NAME(Kex_symbol_rec* object, const char*, Kex_symbol_rec* value) \
    {                                                                                     \
        bool v = false;                                                                   \
        Widget w = widget_of(object);                                                     \
        if (w != nullptr && read_bool(value, v))                                          \
            for_core_set_##NAME(w, v);                                                    \
        return true;                                                                      \
    }

FORMS_BOOL_PROPERTY(Enabled)
FORMS_BOOL_PROPERTY(Visible)
#undef FORMS_BOOL_PROPERTY

void get_common_SetFocus(Kex_symbol_rec* object, const char*, Kex_symbol_rec* result)
{
    if (widget_of(object) == nullptr)
        return;
    for_runtime_error("Not yet implemented");
    kex_return_boolean(result, false);
}

zor_boolean set_common_SetFocus(Kex_symbol_rec* object, const char*, Kex_symbol_rec* value)
{
    bool v = false;
    Widget w = widget_of(object);
    if (w != nullptr && read_bool(value, v))
        for_core_set_SetFocus(w, v);
    return true;
}

static void get_colour(Kex_symbol_rec* object, const char* resource, Kex_symbol_rec* result)
{
    Widget w = widget_of(object);
    int r = 0, g = 0, b = 0;
    if (w != nullptr && for_core_get_color(w, resource, r, g, b))
        return_rgb(result, r, g, b);
}

static void set_colour(Kex_symbol_rec* object, const char* resource, Kex_symbol_rec* value)
{
    Widget w = widget_of(object);
    int rgb[3] = {0, 0, 0};
    if (w != nullptr && read_rgb(value, rgb))
        for_core_set_color(w, resource, rgb[0], rgb[1], rgb[2]);
}

void get_common_ForeColor(Kex_symbol_rec* object, const char*, Kex_symbol_rec* result)
{
    get_colour(object, XtNforeground, result);
}

zor_boolean set_common_ForeColor(Kex_symbol_rec* object, const char*, Kex_symbol_rec* value)
{
    set_colour(object, XtNforeground, value);
    return true;
}

void get_common_BackColor(Kex_symbol_rec* object, const char*, Kex_symbol_rec* result)
{
    get_colour(object, XtNbackground, result);
}

zor_boolean set_common_BackColor(Kex_symbol_rec* object, const char*, Kex_symbol_rec* value)
{
    set_colour(object, XtNbackground, value);
    return true;
}

void get_common_BorderStyle(Kex_symbol_rec* object, const char*, Kex_symbol_rec* result)
{
    if (Forms_Base* self = for_object(object))
        kex_return_integer(result, self->border_style);
}

zor_boolean set_common_BorderStyle(Kex_symbol_rec* object, const char*, Kex_symbol_rec* value)
{
    Forms_Base* self = for_object(object);
    int v = 0;
    if (self != nullptr && self->widget != nullptr && read_int(value, v)) {
        self->border_style = v;
        for_core_set_BorderStyle(self->widget, v);
    }
    return true;
}

void get_common_Tooltip(Kex_symbol_rec* object, const char*, Kex_symbol_rec* result)
{
    if (Widget w = widget_of(object)) {
        const char* text = Forms_Tooltip::find(w);
        kex_return_string(result, text != nullptr ? text : "");
    }
}

zor_boolean set_common_Tooltip(Kex_symbol_rec* object, const char*, Kex_symbol_rec* value)
{
    Widget w = widget_of(object);
    const char* text = nullptr;
    if (w == nullptr)
        return true;
    if (!kex_read_string(value->deref(), &text)) {
        for_report_wrong_type();
        return true;
    }
    if (*text == '\0')
        Forms_Tooltip::remove(w);
    else
        Forms_Tooltip::add(w, text);
    return true;
}

void get_common_Font(Kex_symbol_rec* object, const char*, Kex_symbol_rec* result)
{
    if (Widget w = widget_of(object)) {
        char* name = for_get_fontname(w);
        kex_return_string(result, name != nullptr ? name : "");
        XtFree(name);
    }
}

zor_boolean set_common_Font(Kex_symbol_rec* object, const char*, Kex_symbol_rec* value)
{
    Widget w = widget_of(object);
    const char* text = nullptr;
    if (w == nullptr)
        return true;
    if (!kex_read_string(value->deref(), &text)) {
        for_report_wrong_type();
        return true;
    }
    for_set_font(text, w);
    return true;
}

void get_tooltip_dummy(Kex_symbol_rec*, const char*, Kex_symbol_rec* result)
{
    kex_return_string(result, "");
}
