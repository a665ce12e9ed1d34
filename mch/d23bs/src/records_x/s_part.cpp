/*
 * Ties a working copy of a record to two widgets, the part's own and the dialog's confirm button.
 * Destroy callbacks count the holders down, and the last one deletes the part, so callers must not
 * delete it themselves. Each confirmation posts a fresh copy as an event on the program's queue.
 */
#include "s_part.h"

#include "basic_core/basic_glue.h"

#include "frame/eve_messages.h"

#include <Xm/TextF.h>
#include <Xm/Xm.h>

namespace {
void release(D23bs_form_part* part)
{
    if (--part->holders == 0)
        delete part;
}

void confirm_cb(Widget, XtPointer client, XtPointer);

void confirm_gone_cb(Widget, XtPointer client, XtPointer)
{
    auto* part = static_cast<D23bs_form_part*>(client);
    // Cleared so that part_gone_cb does not touch a button that has been destroyed.
    part->confirm = nullptr;
    release(part);
}

// A part that is gone posts nothing more when its dialog is confirmed.
void part_gone_cb(Widget, XtPointer client, XtPointer)
{
    auto* part = static_cast<D23bs_form_part*>(client);
    if (part->confirm != nullptr) {
        // With its callbacks removed, the button can no longer release its hold. The count is
        // therefore set to 1, and the release below deletes the part.
        XtRemoveCallback(part->confirm, XmNactivateCallback, confirm_cb, part);
        XtRemoveCallback(part->confirm, XmNdestroyCallback, confirm_gone_cb, part);
        part->confirm = nullptr;
        part->holders = 1;
    }
    release(part);
}

// The event carries its own copy: a second confirmation posts another.
void confirm_cb(Widget, XtPointer client, XtPointer)
{
    auto* part = static_cast<D23bs_form_part*>(client);
    if (part->copy == nullptr)
        return;
    Zor_value* posted = dbm_new_value(part->copy->get_node());
    Zor_event* event = posted != nullptr ? new_basic_value_event() : nullptr;
    if (event == nullptr) {
        delete posted;
        return;
    }
    posted->COPY(part->copy.get(), 0);
    event->set_value(posted);
    eve_own_message(event);
}
}  // namespace

D23bs_form_part* d23bs_form_part(Zor_value* value, Widget part_widget, Widget confirm)
{
    Zor_value* copy = value != nullptr ? dbm_new_value(value->get_node()) : nullptr;
    if (copy == nullptr)
        return nullptr;
    copy->COPY(value, 0);
    auto* part = new D23bs_form_part;
    part->copy.reset(copy);
    XtAddCallback(part_widget, XmNdestroyCallback, part_gone_cb, part);
    if (confirm != nullptr) {
        part->confirm = confirm;
        XtAddCallback(confirm, XmNactivateCallback, confirm_cb, part);
        XtAddCallback(confirm, XmNdestroyCallback, confirm_gone_cb, part);
    } else {
        // Without a button only the part's widget holds it.
        part->holders = 1;
    }
    return part;
}

std::string d23bs_field_text(Widget field)
{
    char* text = XmTextFieldGetString(field);
    std::string s = text != nullptr ? text : "";
    // The string from Motif belongs to the caller; XtFree accepts null.
    XtFree(text);
    return s;
}
