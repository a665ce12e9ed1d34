// The column windows, the events' data words and the ring of the last
// created actions, as the create dialogs use them.

#include "dialog/dia_create_hooks.h"

#include "dialog/dia_events.h"
#include "dialog/dia_select.h"
#include "dialog/dia_state.h"
#include "dialog/dia_windows.h"

#include "dbm/zor_node.h"
#include "dbm/zor_value.h"
#include "frame/bro_columns.h"
#include "frame/bro_popups.h"
#include "frame/bro_send.h"
#include "frame/eve_messages.h"
#include "frame_popups/for_popups.h"
#include "frame/zor_column_window.h"
#include "runtime/fut.h"
#include "runtime/mes.h"

#include <string>

namespace {

// Gives the create dialogs their access to the column windows, to pending and posted events, and
// to the recently created actions. Columns are reached by number and events by name, and a missing
// window or unknown name turns most helpers into a quiet no-op. The guards and the column saver
// take a copy when constructed and put it back when destroyed, so nested dialogs unwind in reverse
// order. The window table, the ring and the converter mode are state of the whole module.
std::array<Zor_column_window*, 4> columns = {};

struct Recent_cell {
    Recent_cell* next = nullptr;
    Recent_cell* previous = nullptr;
    zor_node_rec* node = nullptr;
};
// Five cells linked in a circle; `current` is the newest entry.
struct Recent_ring {
    // The links and current point into this array, so a copied ring would still refer to the cells
    // of the first.
    std::array<Recent_cell, dia_recent_action_count> cells;
    Recent_cell* current = nullptr;
    Recent_ring()
    {
        for (int i = 0; i < dia_recent_action_count; ++i) {
            cells[i].next = &cells[(i + 1) % dia_recent_action_count];
            // Adding the count before subtracting keeps the index from going negative: with five
            // cells, cell 0 gets (0 + 5 - 1) % 5 = 4 as its previous.
            cells[i].previous = &cells[(i + dia_recent_action_count - 1) % dia_recent_action_count];
        }
        current = &cells[0];
    }
};
Recent_ring ring;
zor_boolean converter_mode = false;

} // namespace

void dia_set_column_windows(Zor_column_window* groups, Zor_column_window* entries, Zor_column_window* pars,
                            Zor_column_window* values)
{
    columns = {groups, entries, pars, values};
}

Zor_column_window* dia_column_window(int number)
{
    // Numbers start at 1, the array at 0: 3 gives columns[2], the parameter column. Other numbers
    // give null, as does a column whose window has not been set, so callers test the result.
    return number >= 1 && number <= 4 ? columns[static_cast<std::size_t>(number - 1)] : nullptr;
}

void dia_clear_column(int number)
{
    if (Zor_column_window* w = dia_column_window(number))
        w->clear();
}

void dia_highlight_in_column(int number, void* item)
{
    if (Zor_column_window* w = dia_column_window(number))
        w->clear_highlight(item);
}

void dia_clear_column_highlight(int number)
{
    if (Zor_column_window* w = dia_column_window(number))
        w->clear_highlight(nullptr);
}

void dia_redraw_par_column()
{
    if (Zor_column_window* w = dia_column_window(dia_column_pars))
        w->redraw();
}

void dia_fill_par_column(void* node)
{
    Zor_column_window* w = dia_column_window(dia_column_pars);
    if (w == nullptr)
        return;
    w->set_contents(node, dui_parameter_col_meth.draw_funct, dui_parameter_col_meth.high_funct,
                    dui_parameter_col_meth.decode_funct, dia_event_node("prop_or_par_event"),
                    dui_send_prop_or_par_event, nullptr, dui_create_cre_par_popup, nullptr);
}

Dia_event_data_interface& dia_event_data() { return zor_interface_slot<Dia_event_data_interface>().get(); }
Dia_event_data_interface* dia_install_event_data(Dia_event_data_interface* data, const char* owner)
{
    return zor_interface_slot<Dia_event_data_interface>().install(data, owner);
}

zor_node_rec* dia_event_node(const char* name) { return search_event(name); }

void dia_add_mask(const char* name)
{
    if (zor_node_rec* node = search_event(name))
        dia_add_input_mask(node);
}

void dia_remove_mask(const char* name)
{
    if (zor_node_rec* node = search_event(name))
        dia_remove_input_mask(node);
}

// Only looks at the pending event and does not consume it; a caller that acts on it calls
// dia_accept_event afterwards.
Zor_event* dia_pending_event_named(const char* name)
{
    // Without a pending event the call below would have nothing to answer at once.
    if (!dia_has_event())
        return nullptr;
    Zor_event* event = dia_get_next_event(); // answers the pending one at once
    zor_node_rec* node = search_event(name);
    // An unknown name gives a null node, which must not be compared with the event's node.
    return event != nullptr && node != nullptr && event->get_node() == node ? event : nullptr;
}

// Null can mean that no such event is pending or that the event carries no item.
zor_node_rec* dia_pending_event_node(const char* name)
{
    Zor_event* event = dia_pending_event_named(name);
    return event != nullptr ? static_cast<zor_node_rec*>(dia_event_data().event_item(event)) : nullptr;
}

// True means that the queue has taken the event and owns it. On false nothing was posted, and an
// event already made has been deleted here.
zor_boolean dia_post_node_event(const char* name, void* item)
{
    zor_node_rec* node = search_event(name);
    Zor_event* event = node != nullptr ? dia_event_data().make_event(node, item) : nullptr;
    // An event that carries nothing needs no data of the module.
    if (event == nullptr && node != nullptr && item == nullptr)
        event = dbm_new_event(node);
    if (event == nullptr)
        return false;
    // Before the receiver exists the queue does not take the event.
    const int before = eve_pending_own_messages();
    eve_own_message(event);
    // The growing count is the only sign of acceptance: 2 before and 3 after means taken. The
    // count must therefore be read before the event is handed over.
    if (eve_pending_own_messages() > before)
        return true;
    delete event;
    return false;
}

// Newest first, with null for cells not yet used. After noting A and then B in a fresh ring, the
// answer begins B, A, null.
std::array<zor_node_rec*, dia_recent_action_count> dia_recent_actions()
{
    std::array<zor_node_rec*, dia_recent_action_count> out = {};
    const Recent_cell* cell = ring.current;
    for (int i = 0; i < dia_recent_action_count; ++i, cell = cell->previous)
        out[static_cast<std::size_t>(i)] = cell->node;
    return out;
}

void dia_note_recent_action(zor_node_rec* action_node)
{
    if (converter_mode)
        return;
    // Moves on before writing, so the new entry lands on the oldest cell and current stays the
    // newest. An action noted twice takes two cells.
    ring.current = ring.current->next;
    ring.current->node = action_node;
}

void dia_clear_recent_actions()
{
    // The position of current can stay as it is, since any cell of an empty ring will do as a
    // start.
    for (Recent_cell& cell : ring.cells)
        cell.node = nullptr;
}

void dia_set_converter_mode(zor_boolean on) { converter_mode = on; }
zor_boolean dia_get_converter_mode() { return converter_mode; }

// Copies the whole dialog state and the input mask, so whatever a dialog changes in either is
// undone when its guard goes. Results have to leave by another way, such as a return value.
Dia_state_guard::Dia_state_guard()
    : state_(std::make_unique<dia_state_rec>(dia_state())), mask_(std::make_unique<zor_event_mask>())
{
    dia_get_input_mask(mask_.get());
}

Dia_state_guard::~Dia_state_guard()
{
    dia_set_input_mask(mask_.get());
    dia_state() = *state_;
}

Dia_mask_guard::Dia_mask_guard() : mask_(std::make_unique<zor_event_mask>()) { dia_get_input_mask(mask_.get()); }
Dia_mask_guard::~Dia_mask_guard() { dia_set_input_mask(mask_.get()); }

int Dia_create_host_interface::question(int number, const char* text)
{
    if (!fut_batch && for_is_initialised()) {
        const char* translated = mes_translate_message(nullptr, number, MES_QUESTION, text);
        // The ring buffer may wrap while the popup runs the event loop.
        const std::string copied = translated != nullptr ? translated : text;
        // Not modal: a click outside the box answers -1 and stays for the
        // dialog (a parameter picked, or the command left). No default
        // button: the texts asked have one button, or Yes and No without one.
        return for_choice_popup(copied.c_str(), -1, -1, false, true, -1);
    }
    // With no popup to ask, the question is only reported and answered with 1, so callers should
    // word their questions so that 1 is acceptable unattended.
    mes_report_error(nullptr, number, MES_QUESTION, text);
    return 1;
}

Dia_create_host_interface& dia_create_host() { return zor_interface_slot<Dia_create_host_interface>().get(); }
Dia_create_host_interface* dia_install_create_host(Dia_create_host_interface* host, const char* owner)
{
    return zor_interface_slot<Dia_create_host_interface>().install(host, owner);
}

struct Dia_columns_saver::Saved : dia_column_contents_rec {
    int number = 0;
};

Dia_columns_saver::Dia_columns_saver(std::initializer_list<int> numbers, zor_boolean clear)
{
    for (int number : numbers) {
        Zor_column_window* w = dia_column_window(number);
        if (w == nullptr)
            continue;
        auto s = std::make_unique<Saved>();
        s->number = number;
        // The contents are taken before the clear below, which would lose them, and they also
        // supply the event node whose mask is removed.
        s->take_from(w);
        if (clear) {
            if (s->ev_node != nullptr)
                dia_remove_input_mask(s->ev_node);
            w->clear();
        }
        saved_.push_back(std::move(s));
    }
}

Dia_columns_saver::~Dia_columns_saver()
{
    for (auto& s : saved_)
        if (Zor_column_window* w = dia_column_window(s->number))
            s->give_back(w);
}

void* Dia_columns_saver::saved_nodes(int number) const
{
    for (const auto& s : saved_)
        if (s->number == number)
            return s->nodes;
    // The column was not among the numbers given, or had no window at the time.
    return nullptr;
}

// Restores the select mode on every way out of the scope, early returns included.
Dia_select_mode_guard::Dia_select_mode_guard() : mode_(dia_sel_get_select_mode()) {}
Dia_select_mode_guard::~Dia_select_mode_guard() { dia_sel_put_select_mode(mode_); }
