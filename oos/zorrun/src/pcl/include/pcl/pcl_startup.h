#pragma once

// Program start-up from the command line.

#include <string>

// The start-up of a program that runs scripts on the model (the engine, the
// test runner). One call, before the first model or program:
//
//   1. the program's arguments become fut_main_argv / fut_main_argc (at most
//      fut_max_args of them), then fut_init() finds the installation
//      directory ("#") and the working directory; everything that expands a
//      file name needs them;
//   2. the type locator's init registers the script table of the location
//      table ("loc_standard_functions"), then that of the file history
//      ("history_standard_functions"); before it, programs cannot call them;
//   3. fil_connect_object_system() gives the object system its file side
//      (configurations, user definitions, access programs, history) and the
//      locator and the history their access to the model-file reader and
//      writer (identification of model files, the buffer at work);
//   4. pcl_link_units() registers the bindings' own tables.
//
// The order matters: a table registered later is missing for programs that
// already run, and the file side must be connected before a model is read.
// Repeated calls are harmless.

void pcl_start(int argc, char** argv);

// The interfaces to the layers above that are installed now, one line each:
// "interface <name> <owner>", in the order they were installed.
std::string pcl_interface_list();
