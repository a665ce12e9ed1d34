// Script properties and events of picture boxes.
#include "core/forms_script.h"
#include "forms/forms_shapes.h"
#include "widgets/s_shapes.h"
#include "runtime/zor_version.h"

#include <Xm/Xm.h>

// The file's stamp in the source-version list.
static const Zor_version source_version(__FILE__, __DATE__, __TIME__);

namespace {

// Null means the cell gave no picture box; each accessor tests for it before using the widget.
Forms_PictureBox* self_of(Kex_symbol_rec* cell)
{
    return for_object_of_type<Forms_PictureBox>(cell, att_forms_PictureBox, "the widget of this value");
}

// Shared by the five event setters, which differ only in the event they name. The widget is
// checked first and the value second, so without a picture box a wrong value is not reported here.
zor_boolean bind(Kex_symbol_rec* object, Kex_symbol_rec* value, Forms_box_event event)
{
    Forms_PictureBox* self = self_of(object);
    if (self == nullptr)
        return true;
    if (!kex_is_procedure(value)) {
        for_report_wrong_type();
        return true;
    }
    // The procedure is passed on from the resolved cell, and the answer of for_bind_box_event
    // becomes the setter's own.
    return for_bind_box_event(self, *value->deref(), event);
}

} // namespace

void get_picture_Picture(Kex_symbol_rec* object, const char*, Kex_symbol_rec* result)
{
    if (Forms_PictureBox* self = self_of(object))
        self->get_Picture(result);
}

zor_boolean set_picture_Picture(Kex_symbol_rec* object, const char*, Kex_symbol_rec* value)
{
    Forms_PictureBox* self = self_of(object);
    if (self == nullptr)
        return true;
    const Kex_symbol_rec* cell = value->deref();
    // Only the kind of the value is checked here; its contents are left to set_Picture. The result
    // of that call is returned, so this setter does not answer true on every path as
    // set_picture_AutoSize does.
    if (!kex_init_group_read(cell)) {
        for_report_wrong_type();
        return true;
    }
    // The raster images have reported what they could not read.
    return self->set_Picture(cell);
}

void get_picture_AutoSize(Kex_symbol_rec* object, const char*, Kex_symbol_rec* result)
{
    if (Forms_PictureBox* self = self_of(object)) {
        // Xt writes the resource through this pointer in the resource's own size, so the variable
        // must be an Xt Boolean and not a C++ bool.
        Boolean recompute = False;
        // The state is kept nowhere else: the property is read from the widget's XmNrecomputeSize
        // each time.
        XtVaGetValues(self->widget, XmNrecomputeSize, &recompute, nullptr);
        kex_return_boolean(result, recompute);
    }
}

zor_boolean set_picture_AutoSize(Kex_symbol_rec* object, const char*, Kex_symbol_rec* value)
{
    Forms_PictureBox* self = self_of(object);
    bool v = false;
    if (self == nullptr)
        return true;
    if (!kex_read_boolean(value->deref(), &v)) {
        for_report_wrong_type();
        return true;
    }
    // With this resource on, a Motif label resizes itself to fit its contents; with it off, the
    // size stays as set. The null pointer ends the argument list and must stay last.
    XtVaSetValues(self->widget, XmNrecomputeSize, v ? True : False, nullptr);
    return true;
}

// The five setters below keep the common setter signature so that each can stand for one property;
// the property name they receive is not used.
zor_boolean set_picture_Click(Kex_symbol_rec* o, const char*, Kex_symbol_rec* v)
{
    return bind(o, v, Forms_box_event::click);
}
zor_boolean set_picture_DoubleClick(Kex_symbol_rec* o, const char*, Kex_symbol_rec* v)
{
    return bind(o, v, Forms_box_event::double_click);
}
zor_boolean set_picture_MouseDown(Kex_symbol_rec* o, const char*, Kex_symbol_rec* v)
{
    return bind(o, v, Forms_box_event::mouse_down);
}
zor_boolean set_picture_MouseUp(Kex_symbol_rec* o, const char*, Kex_symbol_rec* v)
{
    return bind(o, v, Forms_box_event::mouse_up);
}
zor_boolean set_picture_MouseMove(Kex_symbol_rec* o, const char*, Kex_symbol_rec* v)
{
    return bind(o, v, Forms_box_event::mouse_move);
}
