// The start-up order of a program that runs scripts on the model.

#include "pcl/pcl_startup.h"

#include "pcl/pcl.h"

#include "file_io/fil_userdefs.h"
#include "file_io/his_history.h"
#include "file_io/loc_type_locator.h"
#include "runtime/fut.h"
#include "runtime/zor_interfaces.h"

void pcl_start(int argc, char** argv)
{
    // The argument table keeps the pointers: main's argv outlives the run.
    fut_main_argc = 0;
    for (int i = 0; i < argc && i < fut_max_args && argv != nullptr; ++i)
        fut_main_argv[fut_main_argc++] = argv[i];
    fut_main_argv[fut_main_argc] = nullptr;
    fut_init();
    glob_type_locator().init();
    // The user's file-name memory and recent-file list, before anything adds to them.
    glob_type_locator().load();
    his_register_functions();
    fil_connect_object_system();
    pcl_link_units();
}

std::string pcl_interface_list()
{
    std::string list;
    for (const Zor_installed_interface& entry : zor_installed_interfaces())
        list += "interface " + entry.name + " " + entry.owner + "\n";
    return list;
}
