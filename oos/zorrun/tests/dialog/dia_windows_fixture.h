#pragma once

// The create fixture with four title windows and four column windows on
// the main window of the test X server, handed to the dialog as the main
// window hands its own; what a window shows is read back through its
// get_contents.

#include "dia_create_fixture.h"

#include "dialog/dia_windows.h"

#include "dbm/zor_value.h"
#include "frame/zor_column_window.h"
#include "frame/zor_icon_window.h"
#include "frame/zor_shell_window.h"

#include <array>
#include <functional>
#include <string>

// What one title window shows.
struct Title_view {
    int applic = -1;
    int bitmap = 0;
    std::string text;
    zor_node_rec* event_node = nullptr;
    Zor_icon_window::button_callback_t click = nullptr;
    Zor_window::user_callback_t popup = nullptr;
    zor_boolean highlighted = false;
    bool operator==(const Title_view&) const = default;
};
// What one column window shows: its items, how and the highlighted cells.
struct Column_view {
    void* nodes = nullptr;
    zor_fref_draw_column_routine draw = nullptr;
    zor_node_rec* event_node = nullptr;
    zor_fref_send_column_routine sender = nullptr;
    zor_fref_popup_column_routine popup = nullptr;
    std::string highlighted;
    bool operator==(const Column_view&) const = default;
};
struct Windows_view {
    std::array<Title_view, 4> titles;
    std::array<Column_view, 4> columns;
    bool operator==(const Windows_view&) const = default;
};

// The click routine the fixture hands over with the title windows.
void windows_test_click(Zor_icon_window*, void*);

class Dialog_windows : public Create_dialog {
protected:
    void SetUp() override;
    void TearDown() override;
    static Title_view title(int number);
    static Column_view column(int number);
    static Windows_view view();

    Zor_shell_window* area = nullptr;
};

// An active event (the ping node) whose EXECUTE runs the probe inside the
// dialog's wait, where the nested dialog stands.
class Probe_event : public Zor_event {
public:
    explicit Probe_event(std::function<void()> probe) : Zor_event(geo().e_ping), probe_(std::move(probe)) {}
    void EXECUTE() override { probe_(); }

private:
    std::function<void()> probe_;
};
