#pragma once

// The module "basic" with its value records registered once per test
// program, the printed text of a piece of code, and the record of a value
// in memory in either byte order.

#include "dbm/dbm_defs.h"
#include "runtime/mes_print.h"

#include <string>

// Registers the module, links the schemas and connects the file layer (once).
void rec_register();
// rec_register, then empty scratch configuration directories "system" and
// "user" in the working directory as the process's, their folder
// "zor_config" and the configuration file "engine".
void rec_scratch_configuration();

// Collects what is printed while it lives.
class Rec_capture : public Mes_print_sink {
public:
    Rec_capture();
    ~Rec_capture() override;
    void write(const char* data, std::size_t size) override { text += std::string(data, size); }
    std::string text;

private:
    Mes_print_sink* previous_;
};

// The bytes WRITE_TO_FILE gives in memory, most significant byte first or
// (lsb_first) least significant first; `written` what WRITE_TO_FILE answered.
std::string rec_record(Zor_value* value, bool lsb_first, bool* written = nullptr);
// READ_FROM_FILE of the bytes as a record of the version, the only one of a
// file (as rec_record writes it); true when the value took it and used
// every byte; with `reading`, read as into that basket.
bool rec_read(Zor_value* value, const std::string& bytes, int version, bool lsb_first,
              Zor_basket_rec* reading = nullptr);
// "0a ff ..." of bytes, and the bytes of such a text.
std::string rec_hex(const std::string& bytes);
std::string rec_bytes(const std::string& hex);
// The bytes of a file, and a file of text in the scratch directory.
std::string rec_file(const std::string& path);
std::string rec_write(const std::string& name, const std::string& text);

#include <vector>

// The runner in a process of its own, in the working directory, its
// standard output and error collected, HOME the working directory.
struct Rec_run {
    int exit_code = -1;
    std::string output;
};
Rec_run rec_run_program(const std::vector<std::string>& arguments);

#include "basic_records/s_value_display.h"

#include <map>

// A display side for the tests: one main window, a current viewport and
// views by window, colours from a small table; installed while it lives.
class Rec_display : public Basic_value_display_interface {
public:
    Rec_display();
    ~Rec_display() override;
    void* main_window() override { return main; }
    Zor_viewport_window* current_viewport() override { return current; }
    Zor_object* view_of_window(Zor_viewport_window* window) override;
    Zor_viewport_window* window_of_view(Zor_object* view) override;
    int color_count() override { return 16; }
    zor_boolean color_by_number(int number, uint32_t* word) override;
    zor_node_rec* running_action_node() override { return action; }
    int choice(Zor_application*, int number, int, const char* text, const char*) override;
    // Icons in script cells as the text "icon <application> <bitmap>".
    zor_boolean write_icon(Kex_symbol_rec* group, int16_t applic_index, int16_t bitmap_index) override;
    zor_boolean read_icon(const Kex_symbol_rec* cell, int16_t* applic_index, int16_t* bitmap_index) override;

    void* main = nullptr;
    Zor_viewport_window* current = nullptr;
    std::map<Zor_object*, Zor_viewport_window*> views;
    zor_node_rec* action = nullptr;
    // The answers to questions, by message number (-1 when none is given).
    std::map<int, int> answers;
    std::vector<std::string> asked;

private:
    Basic_value_display_interface* previous_;
};
