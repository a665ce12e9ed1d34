// The one call of the start-up: every lower library's interface for the
// basic module gets the module's answer, and the module's own libraries
// declare what they expect a display program to install.

#include "basic_connect/basic_connect.h"

#include "s_connect.h"

#include "basic_core/s_display.h"
#include "basic_image/v_image_filename.h"
#include "basic_image_x/bim_ximage.h"
#include "basic_records/s_value_display.h"

#include <array>

std::span<const std::span<const Zor_interface_declaration>> basic_connect_interface_lists()
{
    static const std::array<std::span<const Zor_interface_declaration>, 4> lists = {
        basic_core_interfaces(), basic_records_interfaces(), basic_image_interfaces(), basic_image_x_interfaces()};
    return lists;
}

void basic_connect_install()
{
    static bool installed = false;
    if (installed)
        return;
    installed = true;
    basic_connect_dbm();
    basic_connect_file_io();
    basic_connect_pcl();
    basic_connect_raster();
    basic_connect_frame();
    basic_connect_dialog();
    basic_connect_frame_main();
    basic_connect_frame_menu();
    basic_connect_dialog_run();
    basic_connect_image();
    basic_connect_records();
    basic_connect_basic_core();
    basic_connect_popups();
    basic_connect_options();
    for (std::span<const Zor_interface_declaration> declarations : basic_connect_interface_lists())
        zor_declare_interfaces(declarations);
}
