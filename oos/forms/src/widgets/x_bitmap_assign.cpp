// Assignment, comparison and the debug listing of bitmap widgets.
#include "widgets/x_bitmap.h"

#include "forms/forms_xservices.h"
#include "runtime/mes_print.h"
#include "runtime/zor_version.h"

#include <cstdint>

// The file's stamp in the source-version list.
static const Zor_version source_version(__FILE__, __DATE__, __TIME__);

namespace {

// Two Parent values name the same object (or both name none).
bool same_parent(const Kex_symbol_rec& a, const Kex_symbol_rec& b)
{
    const Kex_symbol_rec* x = a.deref();
    const Kex_symbol_rec* y = b.deref();
    return x->get_object_type() == y->get_object_type() && x->get_object_value() == y->get_object_value();
}

unsigned long address(const void* p) { return static_cast<unsigned long>(reinterpret_cast<std::uintptr_t>(p)); }

} // namespace

Forms_Bitmap& Forms_Bitmap::operator=(const Forms_Bitmap& other)
{
    if (this == &other)
        return *this;
    // What this widget registered on its parent goes first: the records
    // are registered exactly while a widget is set.
    if (widget != nullptr) {
        method_RemoveCallbacks();
        remove_drawing_handlers();
    }
    forget_widget();
    parent_form = nullptr;
    Zor_bitmap::reset();
    Zor_bitmap::copy(other);
    parent_form = other.parent_form;
    x = other.x;
    y = other.y;
    transparent = other.transparent;
    Parent = other.Parent;
    visible = false;
    if (other.widget != nullptr) {
        attach(other.widget);
        if (!click_callbacks.empty() || !double_click_callbacks.empty() || !move_callbacks.empty())
            AddCallbacks();
        // Visible again through its handlers, so that exposures repaint it.
        if (other.visible)
            set_Visible(true);
    }
    visible = other.visible;
    return *this;
}

bool Forms_Bitmap::operator==(const Forms_Bitmap& other) const
{
    if (this == &other)
        return true;
    return Zor_bitmap::operator==(other) && widget == other.widget && parent_form == other.parent_form &&
           x == other.x && y == other.y && visible == other.visible && transparent == other.transparent &&
           same_parent(Parent, other.Parent);
}

bool Forms_Bitmap::operator==(const Zor_bitmap& image) const
{
    return static_cast<const Zor_bitmap*>(this) == &image || Zor_bitmap::operator==(image);
}

void Forms_Bitmap::print_for_debug(const char* label) const
{
    mes_printf("%s: this:%lx   w:%d h:%d   x:%d y:%d   widget:%lx Parent:%lx   valid:%d   nr_colors:%d\n",
               label != nullptr ? label : "Forms_Bitmap", address(this), w, h, x, y, address(widget),
               address(&Parent), valid() ? 1 : 0, get_number_of_colors());
    if (widget != nullptr)
        for_print_widget(widget, "this->Forms_Base::widget");
    Parent.print_for_debug("Parent");
}
