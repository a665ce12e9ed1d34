// A small program for the question popups' graphical test: writes the
// installation, opens the V3 window and asks the two-way question (flag
// set), then the three-way one (choice 1), logging where the answers lie
// (centres in the top-level window) and what was answered.
//
// v3_popup_probe INSTALL_DIR SOURCES

#include "v3_formsx/v3_basic_popups.h"

#include "v3_probe_start.h"
#include "v3_rsc/v3_rsc_menu.h"
#include "v3_screen/v3_windows.h"
#include "v3_xwin/v3_xwin.h"

#include <cstdio>
#include <string>

namespace {

void log_centre(const Rsc_form_list& list, int form, int object)
{
    const Rsc_object* o = rsc_form_object(rsc_find_form(list, form), object);
    int32_t x = 0, y = 0;
    rsc_absolute_position(o, &x, &y);
    const V3_window& g = v3_windows().graphic;
    std::printf("centre %d.%d %d %d\n", form, object, g.x + x + o->width / 2, g.y + y + o->height / 2);
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 3)
        return 2;
    if (const int failed = v3_probe_start(argv[1], argv[2]))
        return failed;
    std::string name = "basic_rsc";
    Rsc_form_list list;
    int status = -1;
    rsc_read_files(&name, &list, &status);
    if (!bas_popup_init_forms(list) || !rsc_basic_bind_palette(list))
        return 5;
    xwin_draw_all_frames();
    for (int object : {2, 3})
        log_centre(list, 10, object);
    for (int object : {2, 3, 4})
        log_centre(list, 11, object);
    for (int object : {10, 65})
        log_centre(list, 6, object);

    std::uint8_t flag = 255;
    bas_popup_set_texts(3, &flag, "Ignored", 7, "a", 1, "b", 1);
    std::printf("code 3 flag %d\n", flag);
    std::printf("ready\n");
    bas_popup_set_texts(8, &flag, "Overwrite the file?", 19, "Overwrite", 9, "Keep", 4);
    std::printf("flag %d\n", flag);
    int choice = 1;
    const char* const answers[] = {"Left", "Middle", "Right"};
    const int lengths[] = {4, 6, 5};
    bas_popup_three_way_choice(9, &choice, "Which side?", 11, answers, lengths);
    std::printf("choice %d\n", choice);
    int colour = 0;
    const bool picked = rsc_basic_pick_colour("Colour", &colour);
    std::printf("colour %d %d\n", picked ? 1 : 0, colour);
    xwin_close_display();
    return 0;
}
