#pragma once

// What the session demos share: where a column window shows a node, the
// commands every demo answers ("where_cell", "dump", "stop") in front of
// the dialog manager's translation, and their own options with what the
// options do once the demo is ready.

#include "dialog/dia_create_hooks.h"
#include "dbm/dbm_journal.h"
#include "dbm/zor_node.h"
#include "dbm/zor_value.h"
#include "dialog/dia_events.h"
#include "dialog/dia_state.h"
#include "kex/kex_program.h"
#include "frame/eve_messages.h"
#include "frame/frame_hooks.h"
#include "kex/kex_symbol.h"
#include "runtime/mes_print.h"
#include "frame/zor_column_window.h"

#include <X11/Intrinsic.h>

#include <cstring>
#include <memory>
#include <sstream>
#include <string>

namespace session_demo {

// The cell's centre on the screen, when a column window shows the node.
inline bool cell_of(const std::string& name, Position* x, Position* y)
{
    // Reading the cells is no click on a repetition's closing marker.
    struct Keep_star_click {
        zor_boolean was = click_on_star_b;
        ~Keep_star_click() { click_on_star_b = was; }
    } keep;
    for (int column = dia_column_groups; column <= dia_column_values; ++column) {
        Zor_column_window* window = dia_column_window(column);
        if (window == nullptr || window->get_widget() == nullptr)
            continue;
        for (int pos = 1; window->is_filled_cell(pos); ++pos) {
            zor_column_type type = zor_column_type_invalid;
            auto* node = static_cast<zor_node_rec*>(window->get_cell_object(pos, &type));
            if (type != zor_column_type_node || node == nullptr || node->name == nullptr || name != node->name)
                continue;
            int cx = 0, cy = 0;
            window->cell_position(pos, &cx, &cy);
            const Col_grid& grid = window->get_grid();
            XtTranslateCoords(window->get_widget(), static_cast<Position>(cx + grid.cell_width / 2),
                              static_cast<Position>(cy + grid.cell_height / 2), x, y);
            return true;
        }
    }
    return false;
}

// The commands that arrive as texts from other clients: "where_cell <node
// name>" -> "cell <root x> <root y>" or "cell none", "dump" -> the model
// between "=== dump ===" and "=== dump end ===", "stop" -> "stopping" (the
// stop event ends the main loop), and the demo's own; the rest goes on to
// the dialog manager's translation.
class Commands : public Frame_dialog_interface {
public:
    Frame_dialog_interface* inner = nullptr;

    zor_boolean translate_message(const char* text, Zor_event** slot, zor_boolean restricted) override
    {
        std::istringstream in(text != nullptr ? text : "");
        std::string command;
        in >> command;
        if (command == "where_cell") {
            std::string name;
            in >> name;
            Position x = 0, y = 0;
            if (cell_of(name, &x, &y))
                mes_printf("cell %d %d\n", x, y);
            else
                mes_print("cell none\n");
        } else if (command == "dump") {
            mes_printf("=== dump ===\n%s=== dump end ===\n", dump().c_str());
        } else if (command == "stop") {
            eve_own_message(dbm_new_event(dia_event_node("stop_event")));
            mes_print("stopping\n");
        } else if (!answer(command, in)) {
            return inner != nullptr ? inner->translate_message(text, slot, restricted) : false;
        }
        mes_flush();
        return true;
    }
    zor_boolean focus_to_shell_allowed() override { return inner != nullptr && inner->focus_to_shell_allowed(); }

protected:
    virtual std::string dump() = 0;
    // The demo's own commands: true when the command was one of them.
    virtual bool answer(const std::string& command, std::istringstream& in) = 0;
};

// "-log_event", "-protocol <journal>" (opened once the demo is ready, so
// that the journal holds the session), "-kex <expression>" (evaluated, and
// journalled, then), "-replay <journal>" (no display: the journal is run).
struct Options {
    bool log_events = false;
    const char* expression = nullptr;
    const char* session_journal = nullptr;
    const char* replay = nullptr;

    // Takes the option at argv[i] (and its argument) when it is one of these.
    bool take(int& i, int argc, char** argv)
    {
        if (std::strcmp(argv[i], "-log_event") == 0)
            return log_events = true;
        const char** slot = nullptr;
        if (std::strcmp(argv[i], "-kex") == 0)
            slot = &expression;
        else if (std::strcmp(argv[i], "-replay") == 0)
            slot = &replay;
        else if (std::strcmp(argv[i], "-protocol") == 0)
            slot = &session_journal;
        if (slot == nullptr || i + 1 >= argc)
            return false;
        *slot = argv[++i];
        return true;
    }
    // The journal opened, the expression evaluated, the events logged when
    // asked; 0, or 4 (no journal) or 5 (the expression failed).
    int ready() const
    {
        int failure = 0;
        if (session_journal != nullptr && !dbm_open_protocol_file(session_journal))
            failure = 4;
        if (expression != nullptr) {
            // A form the expression shows keeps the area for its handlers.
            auto area = std::make_unique<Kex_program_area>();
            Kex_symbol_rec result;
            if (area->kex_evaluate_expression(expression, &result) != 0)
                failure = 5;
            kex_end_program_area(std::move(area));
        }
        dia_set_log_event(log_events);
        return failure;
    }
};

} // namespace session_demo
