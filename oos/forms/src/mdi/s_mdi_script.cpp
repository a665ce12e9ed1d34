// The script face of the MDI windows: their object types, the handles that
// script values hold, the getters, setters and methods of the property
// tables, and a child standing in for a form.
#include "mdi/mdi_script.h"

#include "core/forms_script.h"
#include "forms/forms_classes.h"

#include <Xm/Xm.h>

#include "runtime/mes_print.h"
#include "runtime/zor_version.h"

#include <algorithm>
#include <unordered_map>

// The file's stamp in the source-version list.
static const Zor_version source_version(__FILE__, __DATE__, __TIME__);

namespace {

// Frees only the handle. The MDI object that it points to has its own lifetime and is not touched
// here.
void mdi_handle_destruct(void* element)
{
    delete static_cast<MDI_handle*>(element);
}

// Finds the MDI object behind a script value. The type must be exactly the one asked for. Null
// covers several cases alike: no value, a value that is no object, an object of another type, and
// a handle whose object has been deleted.
MDI_base* object_of(const Kex_symbol_rec* value, const Kex_object_type& type)
{
    if (value == nullptr)
        return nullptr;
    // References are followed first, so a variable that refers to an MDI value works like the
    // value itself.
    value = value->deref();
    if (value->type() != symbol_object || value->get_object_type() != &type)
        return nullptr;
    auto* handle = static_cast<MDI_handle*>(value->get_object_value());
    return handle != nullptr ? handle->object : nullptr;
}

// Like mdi_frame_of_value, but a failed lookup is also reported. Callers therefore just skip their
// work on null and need no message of their own.
Forms_MDIFrame* frame_of(Kex_symbol_rec* cell)
{
    Forms_MDIFrame* frame = mdi_frame_of_value(cell);
    if (frame == nullptr)
        for_report_no_widget("the MDI frame of this value");
    return frame;
}

Forms_MDIChild* child_of(Kex_symbol_rec* cell)
{
    Forms_MDIChild* child = mdi_child_of_value(cell);
    if (child == nullptr)
        for_report_no_widget("the MDI child of this value");
    return child;
}

// The lookup for methods, which get the object itself rather than a value cell. The cast to T is
// not checked at run time, so a method must name the class that belongs to the type it is declared
// for in forms_mdi_install.
template <class T>
T* of_method(Kex_object* object, const char* what)
{
    auto* handle = static_cast<MDI_handle*>(Kex_object::element(object));
    if (handle == nullptr || handle->object == nullptr) {
        for_report_no_widget(what);
        return nullptr;
    }
    return static_cast<T*>(handle->object);
}

// Client work widget -> the child that made forms on it.
std::unordered_map<Widget, Forms_MDIChild*>& work_owners()
{
    // The map is made on first use and never deleted, so a destroy callback that runs while the
    // program exits still finds it.
    static auto* map = new std::unordered_map<Widget, Forms_MDIChild*>;
    return *map;
}

// Runs when a form's widget is destroyed. Without it the entry would stay behind, and a later
// widget created at the same address would be taken for the work area of the old child.
void forget_work_owner(Widget w, XtPointer, XtPointer)
{
    work_owners().erase(w);
}

// The client data must have been registered as an MDI_base pointer, as mdi_delete_with_widget
// does, since it is cast back from an untyped pointer.
void delete_object(Widget, XtPointer client, XtPointer)
{
    delete static_cast<MDI_base*>(client);
}

} // namespace

// object_of compares the addresses of these two objects to tell frames from children, so there
// must be one instance of each in the program.
Kex_object_type att_forms_MDIFrame("FormsMDIFrame", mdi_handle_destruct);
Kex_object_type att_forms_MDIChild("FormsMDIChild", mdi_handle_destruct);

// The script value holds a small handle instead of the object's own address. When the object goes
// away, mdi_clear_self empties the handle, and lookups through it give null. The type passed must
// match the real class of the object, because the later casts rely on it.
void mdi_make_self(Kex_symbol_rec& self, Kex_object_type* type, MDI_base* object)
{
    auto* handle = new MDI_handle;
    handle->object = object;
    self.set_object(type, handle, true);
}

void mdi_clear_self(Kex_symbol_rec& self)
{
    // The value may not hold an object, for example when mdi_make_self was never called for it;
    // then there is no handle to empty.
    if (self.type() != symbol_object)
        return;
    // The handle is emptied but not freed, because script values may still refer to it.
    // mdi_handle_destruct frees it later.
    if (auto* handle = static_cast<MDI_handle*>(self.get_object_value()))
        handle->object = nullptr;
}

// The exact type test in object_of is what makes this cast valid. It returns null without a
// report; frame_of is the variant that reports.
Forms_MDIFrame* mdi_frame_of_value(const Kex_symbol_rec* value)
{
    return static_cast<Forms_MDIFrame*>(object_of(value, att_forms_MDIFrame));
}

Forms_MDIChild* mdi_child_of_value(const Kex_symbol_rec* value)
{
    return static_cast<Forms_MDIChild*>(object_of(value, att_forms_MDIChild));
}

// Ties the object's life to its widget: when the widget is destroyed, the object is deleted. Call
// it once the widget exists, since without a base nothing is registered. The object must then not
// be deleted elsewhere while the callback is still in place, or it would be deleted twice.
void mdi_delete_with_widget(MDI_base* object)
{
    if (object != nullptr && object->base() != nullptr)
        XtAddCallback(object->base(), XtNdestroyCallback, delete_object, object);
}

// Lets a child stand in where a form is expected. The flag must be false on entry and is set only
// when a form is returned; a call with it already set is refused with a warning.
Forms_Form* Forms_Form_from_MDIChild(const Kex_symbol_rec& value, bool& found)
{
    if (found) {
        mes_print("WARNING: wrong call of function Forms_Form_from_MDIChild.\n");
        return nullptr;
    }
    // A value that is not an MDI child gives null without a report and leaves the flag false, so
    // the caller can go on and try something else.
    Forms_MDIChild* child = mdi_child_of_value(&value);
    Forms_Form* form = child != nullptr ? child->workForm() : nullptr;
    if (form == nullptr)
        return nullptr;
    found = true;
    // emplace tells whether the widget is new to the map. The destroy callback is added only then,
    // so repeated calls for the same child do not pile up callbacks.
    if (work_owners().emplace(form->widget, child).second)
        XtAddCallback(form->widget, XtNdestroyCallback, forget_work_owner, nullptr);
    return form;
}

// The way back from a form to its child. The name is a quick first test; the map decides. A form
// that was never handed out by Forms_Form_from_MDIChild has no entry and gives null.
Forms_MDIChild* mdi_child_of_form(Forms_Form* form)
{
    if (form == nullptr || form->name != "MDI_child")
        return nullptr;
    auto found = work_owners().find(form->widget);
    return found == work_owners().end() ? nullptr : found->second;
}

// ---- Frame -----------------------------------------------------------------

void get_mdiframe_Parent(Kex_symbol_rec* object, const char*, Kex_symbol_rec* result)
{
    if (Forms_MDIFrame* frame = frame_of(object))
        *result = frame->_kexParent;
}

// Writes one getter for a frame's geometry. CALL fills two numbers and INDEX picks one of them.
// The call is qualified with MDI_base, so the widget's own values are read even if the frame class
// overrides the method. A frame without a widget reports 0, because the base method, which would
// give -1 and print an error, is not called.
#define MDI_FRAME_GEOMETRY(NAME, CALL, INDEX)                                               \
    void get_mdiframe_##NAME(Kex_symbol_rec* object, const char*, Kex_symbol_rec* result)   \
    {                                                                                       \
        if (Forms_MDIFrame* frame = frame_of(object)) {                                     \
            int v[2] = {0, 0};                                                              \
            if (frame->base() != nullptr)                                                   \
                frame->MDI_base::CALL(&v[0], &v[1]);                                        \
            kex_return_integer(result, v[INDEX]);                                           \
        }                                                                                   \
    }

// Top, for example, becomes get_mdiframe_Top, which calls get_position and returns element 1: for
// a frame at 10,30 the result is 30.
MDI_FRAME_GEOMETRY(Left, get_position, 0)
MDI_FRAME_GEOMETRY(Top, get_position, 1)
MDI_FRAME_GEOMETRY(Width, get_size, 0)
MDI_FRAME_GEOMETRY(Height, get_size, 1)
#undef MDI_FRAME_GEOMETRY

void get_mdiframe_Scrolled(Kex_symbol_rec* object, const char*, Kex_symbol_rec* result)
{
    if (Forms_MDIFrame* frame = frame_of(object))
        kex_return_boolean(result, frame->is_scrolled() != False);
}

zor_boolean set_mdi_Resize(Kex_symbol_rec*, const char*, Kex_symbol_rec* value)
{
    if (!kex_is_procedure(value->deref()))
        for_report_wrong_type();
    return true;
}

void method_mdiframe_Show(Kex_object* object, Kex_symbol_rec*, Kex_symbol_rec*)
{
    of_method<Forms_MDIFrame>(object, "the MDI frame of this value");
}

void method_mdiframe_Hide(Kex_object* object, Kex_symbol_rec*, Kex_symbol_rec*)
{
    of_method<Forms_MDIFrame>(object, "the MDI frame of this value");
}

// ---- Child -----------------------------------------------------------------

void get_mdichild_Parent(Kex_symbol_rec* object, const char*, Kex_symbol_rec* result)
{
    // The child keeps the frame's script value from its construction, so the frame itself need not
    // be looked up here.
    if (Forms_MDIChild* child = child_of(object))
        *result = child->_kexFrameValue;
}

// Writes the getter and setter of one whole-number property. The getter leaves the result
// untouched when the child is gone. The setter returns true even for a missing child or a value of
// the wrong type, as both have already been reported; the child is changed only when the number
// could be read.
#define MDI_CHILD_INT(NAME)                                                                  \
    void get_mdichild_##NAME(Kex_symbol_rec* object, const char*, Kex_symbol_rec* result)    \
    {                                                                                        \
        if (Forms_MDIChild* child = child_of(object))                                        \
            kex_return_integer(result, child->get_##NAME());                                 \
    }                                                                                        \
    zor_boolean set_mdichild_##NAME(Kex_symbol_rec* object, const char*, Kex_symbol_rec* value) \
    {                                                                                        \
        Forms_MDIChild* child = child_of(object);                                            \
        int v = 0;                                                                           \
        if (child == nullptr)                                                                \
            return true;                                                                     \
        if (!kex_read_integer(value->deref(), &v))                                           \
            for_report_wrong_type();                                                         \
        else                                                                                 \
            child->set_##NAME(v);                                                            \
        return true;                                                                         \
    }

// The name is pasted into both the script functions and the member calls: Left gives
// get_mdichild_Left and set_mdichild_Left, which call get_Left and set_Left. Renaming a member
// means changing the name here too.
MDI_CHILD_INT(Left)
MDI_CHILD_INT(Top)
MDI_CHILD_INT(Width)
MDI_CHILD_INT(Height)
#undef MDI_CHILD_INT

#define MDI_CHILD_BOOL(NAME)                                                                 \
    void get_mdichild_##NAME(Kex_symbol_rec* object, const char*, Kex_symbol_rec* result)    \
    {                                                                                        \
        if (Forms_MDIChild* child = child_of(object))                                        \
            kex_return_boolean(result, child->get_##NAME());                                 \
    }                                                                                        \
    zor_boolean set_mdichild_##NAME(Kex_symbol_rec* object, const char*, Kex_symbol_rec* value) \
    {                                                                                        \
        Forms_MDIChild* child = child_of(object);                                            \
        bool v = false;                                                                      \
        if (child == nullptr)                                                                \
            return true;                                                                     \
        if (!kex_read_boolean(value->deref(), &v))                                           \
            for_report_wrong_type();                                                         \
        else                                                                                 \
            child->set_##NAME(v);                                                            \
        return true;                                                                         \
    }

MDI_CHILD_BOOL(Minimized)
MDI_CHILD_BOOL(Maximized)
#undef MDI_CHILD_BOOL

#define MDI_CHILD_STRING(NAME)                                                               \
    void get_mdichild_##NAME(Kex_symbol_rec* object, const char*, Kex_symbol_rec* result)    \
    {                                                                                        \
        if (Forms_MDIChild* child = child_of(object))                                        \
            kex_return_string(result, child->get_##NAME().c_str());                          \
    }                                                                                        \
    zor_boolean set_mdichild_##NAME(Kex_symbol_rec* object, const char*, Kex_symbol_rec* value) \
    {                                                                                        \
        Forms_MDIChild* child = child_of(object);                                            \
        const char* text = nullptr;                                                          \
        if (child == nullptr)                                                                \
            return true;                                                                     \
        if (!kex_read_string(value->deref(), &text)) {                                       \
            for_report_wrong_type();                                                         \
            return true;                                                                     \
        }                                                                                    \
        return child->set_##NAME(text);                                                      \
    }

MDI_CHILD_STRING(Caption)
MDI_CHILD_STRING(Tooltip)
#undef MDI_CHILD_STRING

void get_mdichild_IconColor(Kex_symbol_rec* object, const char*, Kex_symbol_rec* result)
{
    Forms_MDIChild* child = child_of(object);
    if (child == nullptr || child->base() == nullptr)
        return;
    XColor colour;
    colour.pixel = child->getIconColor();
    // The icon colour is kept as a pixel value, which has a meaning only together with a colormap.
    // The query uses the same colormap that the setter allocates from.
    XQueryColor(XtDisplay(child->base()), mdi_gx().colormap, &colour);
    kex_init_group_return(result);
    for (unsigned short part : {colour.red, colour.green, colour.blue}) {
        Kex_symbol_rec cell;
        // X gives 16 bits for each part and scripts see 8, so the high byte is taken. A part that
        // the setter made from 128 is 32896, and shifting it by 8 gives 128 again.
        cell.set_integer(part >> 8);
        kex_store_group_symbol(result, &cell);
    }
}

// Expects a group of exactly three integers for red, green and blue. A value that is no group is
// reported as a wrong type and answered with true; a group of the wrong shape, or a failed
// allocation, gives false and leaves the icon as it was.
zor_boolean set_mdichild_IconColor(Kex_symbol_rec* object, const char*, Kex_symbol_rec* value)
{
    Forms_MDIChild* child = child_of(object);
    if (child == nullptr)
        return true;
    const Kex_symbol_rec* group = value->deref();
    if (!kex_init_group_read(group)) {
        for_report_wrong_type();
        return true;
    }
    int rgb[3] = {0, 0, 0};
    int count = 0;
    element_pointer at = nullptr;
    // An empty group skips the loop and leaves the count at 0, which the test below rejects.
    if (kex_group_get_first(group, &at)) {
        do {
            // The count is tested before the read, so a fourth element is never written past the
            // end of the array. With 10, 20, 30, 40 the count reaches 3, the fourth element turns
            // it into -1, and the group is rejected.
            if (count == 3 || !kex_read_integer(at, &rgb[count])) {
                count = -1;
                break;
            }
            ++count;
        } while (kex_group_next(&at));
    }
    // A group that is no colour changes nothing.
    if (count != 3 || child->base() == nullptr)
        return false;
    XColor colour;
    // Each part is held to 0..255 and then spread over 16 bits. The factor 257 maps both ends
    // exactly: 0 stays 0 and 255 becomes 65535. A value of 300 is first cut to 255.
    colour.red = static_cast<unsigned short>(std::clamp(rgb[0], 0, 255) * 257);
    colour.green = static_cast<unsigned short>(std::clamp(rgb[1], 0, 255) * 257);
    colour.blue = static_cast<unsigned short>(std::clamp(rgb[2], 0, 255) * 257);
    colour.flags = DoRed | DoGreen | DoBlue;
    // On success the X server's pixel for the nearest colour it can provide is in the structure,
    // and this is what the icon needs. Zero means that no cell could be had.
    if (!XAllocColor(XtDisplay(child->base()), mdi_gx().colormap, &colour))
        return false;
    child->setIconColor(colour.pixel);
    return true;
}

void method_mdichild_Show(Kex_object* object, Kex_symbol_rec*, Kex_symbol_rec*)
{
    if (auto* child = of_method<Forms_MDIChild>(object, "the MDI child of this value"))
        child->Show();
}

void method_mdichild_Hide(Kex_object* object, Kex_symbol_rec*, Kex_symbol_rec*)
{
    if (auto* child = of_method<Forms_MDIChild>(object, "the MDI child of this value"))
        child->Hide();
}

// Declares the properties and methods of both types to the script system. The static flag makes
// later calls return at once, so nothing is declared twice.
void forms_mdi_install()
{
    static bool installed = false;
    if (installed)
        return;
    installed = true;
    // The tables drive the declarations: a new property needs a row with its name, getter and
    // setter, and no change here. The type in each loop must fit its table, because the functions
    // look their object up by that type.
    for (const Forms_property& p : forms_mdiframe_properties)
        new Kex_attrib_decl(p.name, &att_forms_MDIFrame, p.get, p.set);
    for (const Forms_method& m : forms_mdiframe_methods)
        new Kex_method_decl(m.name, &att_forms_MDIFrame, m.result_type, nullptr, m.parameters, m.function);
    for (const Forms_property& p : forms_mdichild_properties)
        new Kex_attrib_decl(p.name, &att_forms_MDIChild, p.get, p.set);
    for (const Forms_method& m : forms_mdichild_methods)
        new Kex_method_decl(m.name, &att_forms_MDIChild, m.result_type, nullptr, m.parameters, m.function);
}
