#pragma once

// What the record parts share: the working copy that the widgets change,
// held by the part's widget and by the confirm button, each of which may
// go first; and the posting of the confirmed copy.

#include "dbm/zor_value.h"

#include <X11/Intrinsic.h>

#include <memory>
#include <string>

struct D23bs_form_part {
    std::unique_ptr<Zor_value> copy;
    int holders = 2;
    // The confirm button while the part's widget lives.
    Widget confirm = nullptr;
};

// A working copy of the value (a record of the same node, copied from it)
// held by the part's widget and the confirm button; the confirm button
// posts a copy of it. False (nothing added) when no copy can be made.
D23bs_form_part* d23bs_form_part(Zor_value* value, Widget part_widget, Widget confirm);

// The text of a text field (empty for none).
std::string d23bs_field_text(Widget field);
