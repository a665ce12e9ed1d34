/*
 * Ties script values, widget objects and X widgets together. A script value holds a handle, the
 * handle points to the object, and the object knows its widget; a map leads from the widget back
 * to the object once delete_with_widget has entered it. Handles may outlive their object, so the
 * object clears the handle's pointer when it goes, and lookups from a value check for that null.
 */
#include "core/forms_internal.h"

#include "runtime/mem.h"
#include "runtime/mes_print.h"

#include <X11/IntrinsicP.h>

#include <unordered_map>

namespace {

// Widget -> object, so the layer can find the object behind a widget
// (parents, roles) without trusting client data of dead widgets.
std::unordered_map<Widget, Forms_Base*>& objects_by_widget()
{
    // Allocated once and not freed, so destructors that run at program exit can still use the map.
    static auto* map = new std::unordered_map<Widget, Forms_Base*>;
    return *map;
}

void object_destroyed(Widget w, XtPointer client, XtPointer call)
{
    frm_object_destroyed(w, client, call);
}

} // namespace

// Deletes the handle alone; the object it points to lives on.
void forms_handle_destruct(void* element)
{
    delete static_cast<Forms_handle*>(element);
}

void* Forms_Base::operator new(std::size_t size)
{
    return mem_alloc(size);
}

void Forms_Base::operator delete(void* block) noexcept
{
    mem_free(block);
}

Forms_Base::Forms_Base()
{
    set_own_type(&att_forms_Base);
}

// The copy shares the widget but gets a handle of its own, and the map entry stays with the object
// that was registered.
Forms_Base::Forms_Base(const Forms_Base& other) : widget(other.widget), parent_form(other.parent_form)
{
    set_own_type(&att_forms_Base);
}

Forms_Base::~Forms_Base()
{
    if (own_value.type() == symbol_object) {
        auto* handle = static_cast<Forms_handle*>(own_value.get_object_value());
        if (handle != nullptr)
            handle->object = nullptr;
    }
    if (widget != nullptr) {
        auto& map = objects_by_widget();
        auto found = map.find(widget);
        // A copy may share this widget, so the entry is removed only if it points to this very
        // object.
        if (found != map.end() && found->second == this)
            map.erase(found);
    }
}

void Forms_Base::set_own_type(Kex_object_type* type)
{
    // The former handle is cut off first: values that still hold it then yield no object.
    if (own_value.type() == symbol_object) {
        auto* old = static_cast<Forms_handle*>(own_value.get_object_value());
        if (old != nullptr)
            old->object = nullptr;
    }
    auto* handle = new Forms_handle;
    handle->object = this;
    own_value.set_object(type, handle, true);
}

void Forms_Base::delete_with_widget()
{
    if (widget == nullptr)
        return;
    objects_by_widget()[widget] = this;
    XtAddCallback(widget, XtNdestroyCallback, object_destroyed, this);
}

Forms_Base* Forms_Base::from_value(const Kex_symbol_rec* cell, Kex_object_type** type)
{
    if (cell == nullptr)
        return nullptr;
    cell = cell->deref();
    if (cell->type() != symbol_object || !forms_is_widget_type(cell->get_object_type()))
        return nullptr;
    auto* handle = static_cast<Forms_handle*>(cell->get_object_value());
    if (handle == nullptr || handle->object == nullptr)
        return nullptr;
    if (type != nullptr)
        *type = cell->get_object_type();
    return handle->object;
}

Forms_Base* forms_object_of_widget(Widget w)
{
    auto& map = objects_by_widget();
    auto found = map.find(w);
    return found == map.end() ? nullptr : found->second;
}

Forms_Core::Forms_Core(Forms_Base* parent)
{
    Kex_object_type* type = nullptr;
    if (parent == nullptr || from_value(&parent->own_value, &type) == nullptr) {
        mes_print("ERROR: Forms_Core::Forms_Core - unable to find type of the specified widget.\n");
        return;
    }
    // A form is the parent form of its direct children; anything deeper inherits its parent's, so
    // a button in a frame in a form gets the form too.
    parent_form = type == &att_forms_Form ? static_cast<Forms_Form*>(parent) : parent->parent_form;
}

Forms_Base* for_object(Kex_symbol_rec* cell)
{
    Forms_Base* object = Forms_Base::from_value(cell);
    if (object == nullptr)
        for_report_no_widget("the widget of this value");
    return object;
}

bool for_widget_from_form(const Kex_symbol_rec& value, Widget* widget, bool)
{
    *widget = nullptr;
    const Kex_symbol_rec* cell = value.deref();
    if (cell->type() != symbol_object)
        return false;
    Kex_object_type* type = cell->get_object_type();
    // A window value holds the widget itself and not a handle, so it is answered here and not
    // through from_value.
    if (type == &kex_window_type) {
        *widget = static_cast<Widget>(cell->get_object_value());
        return *widget != nullptr;
    }
    // Lines, shapes and tooltips own no widget of their own.
    if (!forms_is_widget_type(type)) {
        mes_printf("ERROR: for_widget_from_form - unexpected type '%s'.\n",
                   type != nullptr && type->name != nullptr ? type->name : "NULL");
        return false;
    }
    Forms_Base* object = Forms_Base::from_value(cell);
    if (object == nullptr)
        return false;
    *widget = object->widget;
    return *widget != nullptr;
}
