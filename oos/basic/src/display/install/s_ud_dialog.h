#pragma once

// The display side of the making of user definitions: the pick runs in the
// dialog's browse, the checks' questions in the module's choice popup, and
// the objects a question is about are highlighted by the display strategy.

#include "basic_core/s_ud_dialog.h"

class Basic_display_ud_dialog : public Basic_ud_dialog_interface {
public:
    Zor_event* browse_for(zor_node_rec* expected) override;
    int choice(int number, const char* text, const char* argument) override;
    void highlight(Zor_object* object, zor_boolean on) override;
};
