#pragma once

// The shell list's record and its modality test.

#include <X11/Intrinsic.h>

// A record of the widget layer's shell list: the form widget inside a shell.
struct shell_rec {
    Widget widget = nullptr;
    // Whether the widget's dialog style makes it modal (application, full
    // application or system modal); false without a widget.
    bool is_modal() const;
};
