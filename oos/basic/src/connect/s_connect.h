#pragma once

// One install function per lower library whose interfaces the basic module
// answers (each in the file s_connect_<library>.cpp).

inline constexpr const char* basic_connect_owner = "basic";

void basic_connect_dbm();
void basic_connect_file_io();
void basic_connect_pcl();
void basic_connect_raster();
void basic_connect_frame();
void basic_connect_dialog();
void basic_connect_frame_main();
void basic_connect_frame_menu();
void basic_connect_dialog_run();
void basic_connect_image();
void basic_connect_records();
void basic_connect_basic_core();
void basic_connect_popups();
// The save's comment question, over the display side of the file layer
// installed before it (the history viewer).
void basic_connect_save_comment();
// The option commands' side of the main window (s_connect_options.cpp).
void basic_connect_options();

// What the main window shows of its rulers and where its status window
// lies; its layout reads them. They start as the frame lays out a window
// without settings.
struct Basic_connect_main_window {
    bool ruler = true;
    bool ruler2 = false;
    bool status_at_bottom = false;
};
Basic_connect_main_window& basic_connect_main_window();
