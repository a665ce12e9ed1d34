#pragma once

// What the module asks of the annotation module above it: whether the
// running command adjusts a profile by its dimensions, whether an action
// shows an object's name (so that a renamed object's shown name follows
// it), the start of a plot (the annotation plotter forgets the lines it
// drew in the last one) and the update of the detail views of the active
// model. The annotation module installs its answers once at start-up; the
// base is a program without annotations: nothing adjusts, no action shows
// a name, and there is nothing to forget or update.

#include "runtime/zor_interfaces.h"

class Zor_action;
class Zor_object;

class D2con_annotation_hooks {
public:
    static constexpr const char* interface_name = "d2con annotation hooks";
    static constexpr Zor_interface_need need = Zor_interface_need::optional;
    virtual ~D2con_annotation_hooks() = default;

    // Whether the command that the dialog runs now is the annotation
    // module's profile adjustment.
    virtual bool is_adjust_profile() { return false; }
    // Whether the action shows the name of its element as a symbol.
    virtual bool shows_name(const Zor_action* /*action*/) { return false; }
    // A plot through a driver begins.
    virtual void plot_begins() {}
    // Every detail view of the active model is made again from what lies
    // inside its border now.
    virtual void update_details() {}
};

D2con_annotation_hooks& d2con_annotation_hooks();
// Null puts the base back; answers the one installed before.
D2con_annotation_hooks* d2con_install_annotation_hooks(D2con_annotation_hooks* hooks, const char* owner);

// After an object's name changed while the dialog edits: every result of
// an action that shows the object's name is evaluated and drawn again.
void d2con_names_follow(Zor_object* object);
