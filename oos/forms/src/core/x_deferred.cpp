// Destruction of unloaded forms. A form unloaded from inside one of its own
// callbacks must not lose its widgets there: Motif still works on the
// widget that called back once the procedure returns. Such a form is hidden
// and its script values are made invalid at once; its widgets go when the
// toolkit has left the callback (at the end of the modal wait, or from a
// timer).
#include "core/forms_internal.h"
#include "runtime/zor_version.h"

#include <X11/IntrinsicP.h>

#include <algorithm>
#include <vector>

// The file's stamp in the source-version list.
static const Zor_version source_version(__FILE__, __DATE__, __TIME__);

namespace {

int callback_depth = 0;
std::vector<Widget> pending;

void forget_pending(Widget w, XtPointer, XtPointer)
{
    pending.erase(std::remove(pending.begin(), pending.end(), w), pending.end());
}

void invalidate_values(Widget w)
{
    if (w == nullptr)
        return;
    if (Forms_Base* object = forms_object_of_widget(w)) {
        if (object->own_value.type() == symbol_object) {
            auto* handle = static_cast<Forms_handle*>(object->own_value.get_object_value());
            if (handle != nullptr)
                handle->object = nullptr;
        }
    }
    if (XtIsComposite(w)) {
        auto* composite = reinterpret_cast<CompositeWidget>(w);
        for (Cardinal i = 0; i < composite->composite.num_children; ++i)
            invalidate_values(composite->composite.children[i]);
    }
    // Gadgets and other objects have no pop-up children.
    if (!XtIsWidget(w))
        return;
    for (Cardinal i = 0; i < w->core.num_popups; ++i)
        invalidate_values(w->core.popup_list[i]);
}

// Without windows Motif no longer moves the keyboard focus while the
// widgets go: doing so it hands a made-up key event to the focus widget,
// whose translation reads outside the key map.
void destroy_now(Widget w)
{
    if (XtIsRealized(w))
        XtUnrealizeWidget(w);
    frm_destroy_widget(w);
}

void destroy_pending(XtPointer, XtIntervalId*)
{
    for_destroy_deferred_widgets();
}

} // namespace

Forms_callback_scope::Forms_callback_scope() { ++callback_depth; }
Forms_callback_scope::~Forms_callback_scope() { --callback_depth; }

bool for_in_widget_callback() { return callback_depth > 0; }

void for_destroy_when_safe(Widget w)
{
    if (w == nullptr)
        return;
    if (!for_in_widget_callback()) {
        destroy_now(w);
        return;
    }
    if (std::find(pending.begin(), pending.end(), w) != pending.end())
        return;
    invalidate_values(w);
    pending.push_back(w);
    XtAddCallback(w, XtNdestroyCallback, forget_pending, nullptr);
    XtAppAddTimeOut(XtWidgetToApplicationContext(w), 0, destroy_pending, nullptr);
}

void for_destroy_deferred_widgets()
{
    if (for_in_widget_callback())
        return;
    while (!pending.empty()) {
        Widget w = pending.back();
        pending.pop_back();
        XtRemoveCallback(w, XtNdestroyCallback, forget_pending, nullptr);
        destroy_now(w);
    }
}
