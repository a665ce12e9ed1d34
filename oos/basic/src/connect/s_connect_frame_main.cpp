// The main window's questions to the basic module: the resource lines of
// the chosen colour scheme (the system settings), and the function keys
// that the menu programs bind.

#include "s_connect.h"

#include "basic_records/v_sys_globals.h"

#include "frame_main/dui_function_keys.h"
#include "frame_main/dui_layout.h"

#include <string>
#include <vector>

namespace {

class Connect_main_settings : public Frame_main_settings_interface {
public:
    // The rulers and the status window's place start as the frame's: the
    // settings' own defaults (no ruler, status window at the bottom) would
    // take the icon bar from a program started without a configuration,
    // and nothing reads one at start-up yet. The option commands change
    // them.
    zor_boolean ruler_on() override { return basic_connect_main_window().ruler; }
    zor_boolean ruler2_on() override { return basic_connect_main_window().ruler2; }
    zor_boolean status_win_at_bottom() override { return basic_connect_main_window().status_at_bottom; }
    // The lines stay here until the next call: the toolkit reads them while
    // the application shell is made. The font lines are left out: the font
    // pool loads the scheme's font with its own fallback, where the
    // toolkit would warn on every start about a font the server lacks.
    const char* const* give_fallbacks() override
    {
        lines_.clear();
        for (std::string& line : glob_system_globals().options.give_fallbacks())
            if (line.find("fontList:") == std::string::npos)
                lines_.push_back(std::move(line));
        if (lines_.empty())
            return nullptr;
        pointers_.clear();
        for (const std::string& line : lines_)
            pointers_.push_back(line.c_str());
        pointers_.push_back(nullptr);
        return pointers_.data();
    }

private:
    std::vector<std::string> lines_;
    std::vector<const char*> pointers_;
};

class Connect_function_keys : public Frame_function_keys_interface {
public:
    void add_hard_coded_fun_keys(const char* key, const char* modifier, const char* action_name,
                                 Widget) override
    {
        if (key == nullptr || modifier == nullptr || action_name == nullptr)
            return;
        // The widget layer gives no public way from an entry to its menu
        // object: a key bound to a procedure is called without the menu.
        glob_system_globals().add_hard_coded_fun_keys(key, modifier, action_name, nullptr);
    }
};

} // namespace

void basic_connect_frame_main()
{
    static Connect_main_settings settings;
    static Connect_function_keys keys;
    frame_install_main_settings(&settings, basic_connect_owner);
    frame_install_function_keys(&keys, basic_connect_owner);
}
