#pragma once

// Small dialogs of the frame: the three dialogs of deleting a layer that
// still holds objects, the palette of the 256 character codes and the
// centred title label of the view attributes dialog. Their users build each
// dialog once, keep it, and manage and unmanage it themselves.

#include "runtime/zor_interfaces.h"

#include <X11/Intrinsic.h>

// What the layer dialogs' buttons do in the layers above. The batch base
// posts the basic module's event of that name (its node's factory, then the
// own-message queue) and does nothing for the rest.
class Mot_layer_interface {
public:
    static constexpr const char* interface_name = "layer dialogs";
    static constexpr Zor_interface_need need = Zor_interface_need::display;
    virtual ~Mot_layer_interface() = default;
    // "layer_delete_event", "layer_move_event", "layer_info_event",
    // "layer_move_with_substruct".
    virtual void post_event(const char* event_node_name);
    // The dialog manager's cancel callback (its cancel event).
    virtual void cancel() {}
    // The layer-delete command's steps: hide the dependency dialog and show
    // the visible dependents with the removal notice; and back again.
    virtual void show_visible_dependencies() {}
    virtual void back_to_dependencies() {}
};
Mot_layer_interface& mot_layer();
Mot_layer_interface* mot_install_layer(Mot_layer_interface* layer, const char* owner);

// The dialogs, made on the application shell and returned unmanaged at the
// default position.
Widget mot_layer_loss_dialog();
Widget mot_layer_dependency_dialog();
Widget mot_visible_removal_dialog();
Widget mot_special_characters_dialog(Widget parent);
// The palette made last while it lives (its buttons lie in "row_col"), or null.
Widget mot_special_characters_panel();

// The text or text field into which a palette button inserts its character.
void mot_set_text_target(Widget widget);
void mot_set_text_field_target(Widget widget);
void mot_clear_target();
Widget mot_get_target();
// Losing-focus callback lists for the builders of text entries.
extern XtCallbackRec mot_text_losing_focus_callbacks[];
extern XtCallbackRec mot_text_field_losing_focus_callbacks[];

// A label centred over the reference's width (mot_title_text) and a
// separator below it, which is returned for the next attachment.
Widget mot_title_label(const char* reference, const char* text, Widget form);
