// The close button of a model's last window: the window of a master in
// definition mode ends the definition, without a question; for another
// model the user is asked whether to close it and whether to save it, and
// the dialog goes back to creating.

#include "install/s_frame_view.h"

#include "basic_core/o_user.h"
#include "basic_core/s_model_commands.h"
#include "basic_core/s_ud_frame.h"

#include "dbm/zor_object.h"
#include "frame/vp_hooks.h"
#include "frame/zor_viewport_window.h"

void Basic_frame_view::close_model_question(Zor_viewport_window* window)
{
    if (window == nullptr)
        return;
    auto* model = static_cast<Zor_object*>(window->get_user());
    if (basic_master_close_definition(model))
        return;
    if (!basic_close_model_of_last_window(model))
        return;
    Frame_event_args create;
    create.kind = Frame_event_kind::create;
    dwi_post_event(create);
}
