// The frame's questions to the basic module: what the program stores when
// the window manager closes it (the window geometry, the file-name memory
// and the user's location table), the choice popup of the script
// functions, the module's views behind the frame's, and the language of
// the system settings.

#include "s_connect.h"

#include "basic_core/o_view.h"
#include "basic_core/s_view_commands.h"
#include "basic_records/v_loc_table.h"
#include "basic_records/v_sys_globals.h"

#include "frame/frame_hooks.h"
#include "frame/fsc_script.h"
#include "frame/win_startup.h"
#include "frame_popups/for_popups.h"
#include "runtime/fut.h"

namespace {

// The program's own answers (the save question and the shutdown) stay with
// the program that installed them first.
class Connect_program : public Frame_program_interface {
public:
    void save_changed_models_question() override
    {
        if (previous != nullptr)
            previous->save_changed_models_question();
    }
    void store_geometry() override
    {
        // Without a main window (batch) there is no geometry to keep.
        if (glob_app_shell != nullptr && Basic_sys_globals::get_store_geometry())
            glob_system_globals().store_geometry();
    }
    void write_filename_memory() override { user_loc_table().save(true); }
    void shutdown() override
    {
        if (previous != nullptr)
            previous->shutdown();
    }
    Frame_program_interface* previous = nullptr;
};

class Connect_script : public Frame_script_interface {
public:
    // The module's view objects are the frame's views.
    Zor_object* view_object(Basic_view* view) override { return view; }
    Basic_view* object_view(Zor_object* view) override { return basic_as_view(view); }
    // The first flag makes it modal, the second lays the buttons out in a row.
    int choice_popup(const char* text, int modal, int horizontal, int default_index, int) override
    {
        if (fut_batch || text == nullptr)
            return 0;
        return for_choice_popup(text, -1, -1, modal != 0, horizontal != 0, default_index);
    }
};

class Connect_settings : public Frame_settings_interface {
public:
    std::string language() override { return glob_system_globals().get_language().content(); }
};

} // namespace

void basic_connect_frame()
{
    static Connect_program program;
    static Connect_script script;
    static Connect_settings settings;
    Frame_program_interface* before = &frame_program();
    program.previous = before != &program ? before : nullptr;
    frame_install_program(&program, basic_connect_owner);
    frame_install_script(&script, basic_connect_owner);
    frame_install_settings(&settings, basic_connect_owner);
}
