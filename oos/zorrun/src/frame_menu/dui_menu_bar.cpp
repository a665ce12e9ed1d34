// The main window's menu bar: the script form on the main window and the
// applications' menu programs that fill it.
#include "frame_menu/dui_menu.h"

#include "frame/bro_popups.h"
#include "frame_popups/for_popups.h"
#include "frame/win_startup.h"

#include "forms/forms.h"
#include "forms/forms_classes.h"

#include "dbm/dbm_models.h"
#include "dbm/zor_application.h"
#include "dbm/zor_value.h"
#include "file_io/loc_blob.h"
#include "kex/kex_program.h"
#include "kex/kex_symbol.h"
#include "kex/kex_types.h"
#include "runtime/fut.h"
#include "runtime/zor_dynstring.h"

#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace {

Forms_Form* menu = nullptr;
Widget menu_bar = nullptr;

// The form goes with its main window.
void menu_form_destroyed(Widget, XtPointer, XtPointer)
{
    menu = nullptr;
    menu_bar = nullptr;
}

Kex_symbol_source kex_menu_source("kex_menu_source", dui_get_global);

// The menu programs live for the rest of the process, here as well as in
// the application array (an application may go before the process ends).
std::vector<Kex_program_area*>& menu_programs()
{
    static std::vector<Kex_program_area*> programs;
    return programs;
}

// Loads and runs one application's menu program when the installation has
// one; the area stays for the callbacks of its entries.
void run_menu_program(int index, Zor_application* application)
{
    const std::string name = std::string("#/") + application->get_name() + "/kex/menu_bar.kex";
    zor_node_rec* kex_type = dbm_blob_kind("kex");
    Zor_value* symbolic = nullptr;
    if (!loc_string_to_symb_name(&symbolic, name.c_str(), kex_type) || symbolic == nullptr)
        return;
    std::unique_ptr<Zor_value> owned(symbolic);
    Zor_dynstring path;
    if (!loc_exists_zor_blob(true, symbolic, 0, kex_type) ||
        !loc_preread_zor_blob(true, symbolic, 0, &path, kex_type, 1))
        return;
    loc_set_access(symbolic, kex_type, nullptr, 0);
    auto* area = new Kex_program_area(path.content());
    menu_programs().push_back(area);
    area->execute(fut_main_argc, fut_main_argv);
    glob_applic_array().set_menubar(index, area);
    loc_unset_access(symbolic, kex_type, 0);
    loc_postread_zor_blob(path.content(), symbolic, kex_type);
}

} // namespace

void dui_get_global(const char* name, Kex_symbol_rec* result)
{
    if (menu != nullptr && name != nullptr && std::strcmp(name, "menubar") == 0)
        *result = menu->own_value;
}

Widget dui_create_menu_bar(Widget main_window)
{
    dui_register_form_functions();
    forms_install();
    for_init(glob_app_shell != nullptr ? glob_app_shell : main_window, dui_show_form, dui_get_default_position,
             glob_app_context, false);
    if (menu != nullptr && XtParent(menu->widget) != main_window) {
        // Another main window gets a bar of its own; the old form stays
        // with its window.
        XtRemoveCallback(menu->widget, XtNdestroyCallback, menu_form_destroyed, nullptr);
        menu = nullptr;
        menu_bar = nullptr;
    }
    if (menu == nullptr) {
        menu = new Forms_Form(main_window);
        XtAddCallback(menu->widget, XtNdestroyCallback, menu_form_destroyed, nullptr);
        menu_bar = menu->get_menubar();
        Zor_applic_array& applications = glob_applic_array();
        for (int i = 0; i < applications.count(); ++i)
            if (Zor_application* application = applications[i])
                run_menu_program(i, application);
    }
    return menu_bar;
}

Forms_Form* dui_menu_form() { return menu; }
Widget dui_menu_bar_widget() { return menu_bar; }

Kex_program_area* dui_menu_program(int application_index)
{
    return static_cast<Kex_program_area*>(glob_applic_array().get_menubar(application_index));
}
