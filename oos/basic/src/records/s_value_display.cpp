#include "basic_records/s_value_display.h"

#include "dbm/zor_action.h"
#include "runtime/zor_interfaces.h"

uint32_t Basic_value_display_interface::color_word(int red, int green, int blue)
{
    return (static_cast<uint32_t>(red & 0xff) << 16) | (static_cast<uint32_t>(green & 0xff) << 8) |
           static_cast<uint32_t>(blue & 0xff);
}

zor_boolean Basic_value_display_interface::close_action(Zor_action* action, zor_boolean)
{
    return action != nullptr && action->close(false, true);
}

void Basic_value_display_interface::apply_frame_settings(const Basic_frame_settings& s,
                                                         const Basic_frame_settings_read& read)
{
    Basic_frame_settings& f = frame_settings_;
    if (read.user_ruler_group && s.user_ruler_group != nullptr)
        f.user_ruler_group = s.user_ruler_group;
    if (read.look_and_feel)
        f.look_and_feel = s.look_and_feel;
    if (read.scrolled_work_area)
        f.scrolled_work_area = s.scrolled_work_area;
    if (read.tooltips) {
        f.tooltips_on = s.tooltips_on;
        f.tooltip_delay_1 = s.tooltip_delay_1;
        f.tooltip_delay_2 = s.tooltip_delay_2;
    }
    if (read.icons && read.startup) {
        f.icon_width = s.icon_width;
        f.icon_height = s.icon_height;
        f.icons_rounded = s.icons_rounded;
        f.icons_without_highlight = s.icons_without_highlight;
        f.icons_frameless = s.icons_frameless;
        f.icons_black_and_white = s.icons_black_and_white;
    }
    if (read.menu_on_the_left)
        f.menu_on_the_left = s.menu_on_the_left;
    if (read.dialog_nodes) {
        f.current_menu = s.current_menu;
        f.current_object_group = s.current_object_group;
    }
}

Basic_value_display_interface& basic_value_display()
{
    return zor_interface_slot<Basic_value_display_interface>().get();
}

Basic_value_display_interface* basic_install_value_display(Basic_value_display_interface* display, const char* owner)
{
    return zor_interface_slot<Basic_value_display_interface>().install(display, owner);
}
