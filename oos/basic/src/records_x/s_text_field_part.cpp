#include "s_text_field_part.h"

#include "s_value_events.h"

#include "dbm/dbm_defs.h"
#include "dbm/zor_value.h"
#include "frame_popups/mot_dialogs.h"
#include "kex/kex_program.h"
#include "kex/kex_symbol.h"
#include "kex/kex_textline.h"
#include "runtime/mem.h"

#include <Xm/TextF.h>
#include <Xm/Xm.h>

#include <cstring>
#include <utility>

namespace {

// The confirm button and the field may go at different times: each holds
// the part, and the button's callback finds the field only while it lives.
struct Field_part {
    Widget field = nullptr;
    Basic_text_value_maker make;
    int holders = 2;
};

void release(Field_part* part)
{
    if (--part->holders == 0)
        delete part;
}

void confirm_cb(Widget, XtPointer client, XtPointer)
{
    auto* part = static_cast<Field_part*>(client);
    if (part->field == nullptr)
        return;
    char* text = XmTextFieldGetString(part->field);
    Zor_value* value = part->make(text != nullptr ? text : "");
    XtFree(text);
    if (value != nullptr)
        basic_post_value(value);
}

void field_gone_cb(Widget, XtPointer client, XtPointer)
{
    auto* part = static_cast<Field_part*>(client);
    part->field = nullptr;
    release(part);
}

void confirm_gone_cb(Widget, XtPointer client, XtPointer) { release(static_cast<Field_part*>(client)); }

}  // namespace

Widget basic_text_field_part(Widget parent, Widget confirm, const char* name, const std::string& text,
                             int max_length, Basic_text_value_maker make)
{
    Arg args[4];
    Cardinal n = 0;
    XtSetArg(args[n], XmNvalue, const_cast<char*>(text.c_str())), ++n;
    XtSetArg(args[n], XmNcolumns, 32), ++n;
    XtSetArg(args[n], XmNlosingFocusCallback, mot_text_field_losing_focus_callbacks), ++n;
    if (max_length > 0)
        XtSetArg(args[n], XmNmaxLength, max_length), ++n;
    Widget field = XtCreateManagedWidget(name, xmTextFieldWidgetClass, parent, args, n);
    if (confirm != nullptr) {
        auto* part = new Field_part{field, std::move(make)};
        XtAddCallback(confirm, XmNactivateCallback, confirm_cb, part);
        XtAddCallback(confirm, XmNdestroyCallback, confirm_gone_cb, part);
        XtAddCallback(field, XmNdestroyCallback, field_gone_cb, part);
    }
    return field;
}

bool basic_read_value_from_expression(Zor_value* value, const char* text, const char* pool_name)
{
    // The expression's text lives in a pool of its own for the evaluation.
    mem_pool_class pool(pool_name, 256);
    const std::size_t length = std::strlen(text);
    auto* expression = static_cast<char*>(pool.mem_new(length + 1));
    std::memcpy(expression, text, length + 1);
    Kex_symbol_rec cell;
    Kex_program_area area;
    // A word that is no expression gives no value; the caller says what then.
    if (area.kex_evaluate_expression(expression, &cell, 0, 0, 0) != 0)
        return false;
    return dbm_read_value_from_symbol(value, &cell, &dbm_read_write_for_dialog, false);
}
