// The close button of a model's last window: the window of a master in
// definition mode ends the definition, without a question. For other
// models the window stays (there is no question to close them yet).

#include "install/s_frame_view.h"

#include "basic_core/o_user.h"
#include "basic_core/s_ud_frame.h"

#include "dbm/zor_object.h"
#include "frame/zor_viewport_window.h"

void Basic_frame_view::close_model_question(Zor_viewport_window* window)
{
    if (window != nullptr)
        basic_master_close_definition(static_cast<Zor_object*>(window->get_user()));
}
