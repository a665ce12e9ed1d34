// The title and column windows' contents that nested dialogs save, empty
// and give back, and the icons the dialogs show in the title windows.

#include "dialog/dia_windows.h"

#include "dialog/dia_create_hooks.h"
#include "dialog/dia_state.h"

#include "select/dia_sel_internal.h"

#include "dbm/zor_node.h"
#include "frame/bro_columns.h"

namespace {

// Indexed by window number minus one. The entries stay null until dia_set_title_windows runs, so
// code that walks the title windows has to skip null ones.
std::array<Zor_icon_window*, dia_title_window_count> titles = {};
// Stands in as button callback for a title window that has an event node but was given no sender
// of its own.
Zor_icon_window::button_callback_t title_sender = nullptr;

// A title window without contents shows nothing; the text is never freed.
const char empty_text[] = "";

void empty_title(Zor_icon_window* w) { w->set_contents(-1, 0, empty_text, nullptr, nullptr, nullptr, nullptr, false); }

void empty_column(Zor_column_window* w)
{
    w->set_contents(nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr);
}

// The columns whose items are model objects rather than schema nodes.
bool shows_an_object(const zor_column_method_rec& method)
{
    // The null test comes first because a column without a draw function would otherwise match a
    // method record whose draw function is null too. Comparing the draw function alone is enough
    // to tell the kinds apart here.
    return method.draw_funct != nullptr && (method.draw_funct == dui_obj_act_col_meth.draw_funct ||
                                            method.draw_funct == dui_effect_pars_col_meth.draw_funct);
}

// The number counts for titles and columns alike: with 2, title window 1 and column window 1 keep
// their contents and the higher numbers are emptied. Windows that do not exist are skipped.
void clear_from(int first)
{
    for (int n = first; n <= dia_title_window_count; ++n)
        if (Zor_icon_window* w = dia_title_window(n))
            empty_title(w);
    for (int n = first; n <= dia_column_values; ++n)
        if (Zor_column_window* w = dia_column_window(n))
            empty_column(w);
}

} // namespace

void dia_set_title_windows(Zor_icon_window* first, Zor_icon_window* second, Zor_icon_window* third,
                           Zor_icon_window* fourth, Zor_icon_window::button_callback_t sender)
{
    titles = {first, second, third, fourth};
    title_sender = sender;
}

Zor_icon_window* dia_title_window(int number)
{
    // Numbers start at 1, so window 1 is titles[0]. A number outside the range gives null, the
    // same answer as a window that was never set, and callers need just one test.
    return number >= 1 && number <= dia_title_window_count ? titles[static_cast<std::size_t>(number - 1)] : nullptr;
}

void dia_column_contents_rec::take_from(Zor_column_window* window)
{
    window->get_contents(&nodes, &method, &ev_node, &sender, &popup_widget, &popup, &highlights, true);
}

void dia_column_contents_rec::give_back(Zor_column_window* window)
{
    // Of the saved method record only the draw, highlight and decode functions are handed back.
    window->set_contents_keep_position(nodes, method.draw_funct, method.high_funct, method.decode_funct, ev_node,
                                       sender, popup_widget, popup, highlights, true);
}

// Copies what each existing window shows into the record. A window that is missing now keeps saved
// == false, and the restore then leaves that number alone even if a window has appeared there
// since.
void dia_save_window_contents(dia_window_contents_rec* record)
{
    if (record == nullptr)
        return;
    for (int n = 1; n <= dia_title_window_count; ++n) {
        dia_window_contents_rec::Title& t = record->titles[static_cast<std::size_t>(n - 1)];
        // Reset first, so that a record used a second time carries no saved mark over from the
        // earlier round.
        t = {};
        if (Zor_icon_window* w = dia_title_window(n)) {
            w->get_contents(&t.applic_index, &t.bitmap_index, &t.def_str, &t.event_node, &t.button_callback,
                            &t.callback_data, &t.user_callback, &t.highlighted);
            t.saved = true;
        }
    }
    // A fresh set for each save: the objects noted in it belong to this save and not to an earlier
    // use of the record.
    record->held = std::make_shared<Sel_held_objects>();
    for (int n = dia_column_groups; n <= dia_column_values; ++n) {
        dia_window_contents_rec::Column& c = record->columns[static_cast<std::size_t>(n - 1)];
        c = {};
        if (Zor_column_window* w = dia_column_window(n)) {
            c.take_from(w);
            c.saved = true;
            // An object may be deleted while the nested dialog runs. Noting it here is what lets
            // dia_restore_window_contents ask later whether the pointer may still be used. Columns
            // of schema nodes are not noted.
            if (shows_an_object(c.method))
                record->held->note_object(static_cast<Zor_object*>(c.nodes));
        }
    }
}

void dia_restore_window_contents(dia_window_contents_rec* record)
{
    if (record == nullptr)
        return;
    for (int n = 1; n <= dia_title_window_count; ++n) {
        const dia_window_contents_rec::Title& t = record->titles[static_cast<std::size_t>(n - 1)];
        if (Zor_icon_window* w = dia_title_window(n); w != nullptr && t.saved)
            w->set_contents(t.applic_index, t.bitmap_index, t.def_str, t.event_node, t.button_callback,
                            t.callback_data, t.user_callback, t.highlighted);
    }
    for (int n = dia_column_groups; n <= dia_column_values; ++n) {
        dia_window_contents_rec::Column& c = record->columns[static_cast<std::size_t>(n - 1)];
        Zor_column_window* w = dia_column_window(n);
        if (w == nullptr || !c.saved)
            continue;
        // A column whose object has died is emptied, since giving the old pointer back would make
        // the column draw a deleted object. The test on held comes before its use; a record
        // without that set gets its columns back unasked.
        if (shows_an_object(c.method) && record->held != nullptr &&
            !record->held->alive(static_cast<Zor_object*>(c.nodes)))
            empty_column(w);
        else
            c.give_back(w);
    }
}

void dia_clear_window_contents() { clear_from(1); }
void dia_clear_lower_window_contents() { clear_from(2); }

void dia_refresh_parameter_column()
{
    if (Zor_column_window* w = dia_column_window(dia_column_pars))
        w->redraw();
}

// Takes the event nodes from the windows as they are now, so it has to run before the windows are
// emptied or given other contents.
void dia_remove_title_events_from_mask(int first)
{
    for (int n = first; n <= dia_title_window_count; ++n)
        if (Zor_icon_window* w = dia_title_window(n))
            dia_remove_input_mask(w->get_ev_node());
}

void dia_remove_column_events_from_mask(int first)
{
    for (int n = first; n <= dia_column_values; ++n)
        if (Zor_column_window* w = dia_column_window(n))
            dia_remove_input_mask(w->get_ev_node());
}

void dia_remove_window_events_from_mask()
{
    dia_remove_title_events_from_mask(1);
    dia_remove_column_events_from_mask(1);
}

// A null icon node empties the window, whatever the other arguments are. Without an event node no
// button callback is set either, even if the caller passed a sender.
void dia_show_title_icon(int number, zor_node_rec* icon_node, zor_node_rec* event_node,
                         Zor_window::user_callback_t popup, Zor_icon_window::button_callback_t sender)
{
    Zor_icon_window* w = dia_title_window(number);
    if (w == nullptr)
        return;
    if (icon_node == nullptr) {
        empty_title(w);
        return;
    }
    // The sender given by the caller wins; the common one is filled in only when there is an event
    // node to send.
    if (sender == nullptr && event_node != nullptr)
        sender = title_sender;
    w->set_contents(icon_node->applic_index, icon_node->bitmap_index, icon_node->name, event_node,
                    event_node != nullptr ? sender : nullptr, nullptr, popup, false);
}

// Looks the marker up as an icon node and shows it through dia_show_title_icon; when there is
// none, the window is filled here with the same rule for the sender.
void dia_show_title_marker(int number, const char* marker, zor_node_rec* event_node)
{
    Zor_icon_window* w = dia_title_window(number);
    if (w == nullptr)
        return;
    if (zor_node_rec* node = bro_marker_node(marker)) {
        dia_show_title_icon(number, node, event_node, nullptr);
        return;
    }
    // Without the icon list the marker's name stands in the window.
    w->set_contents(0, 0, marker, event_node, event_node != nullptr ? title_sender : nullptr, nullptr, nullptr,
                    false);
}

void dia_clear_title_window(int number)
{
    if (Zor_icon_window* w = dia_title_window(number))
        empty_title(w);
}

// Uses title windows 2 to 4 and leaves window 1 as it is.
void dia_show_up_arrow()
{
    dia_show_title_marker(2, "arrow_up", dia_event_node("up_event"));
    dia_clear_title_window(3);
    dia_clear_title_window(4);
}

// Saves in the constructor and gives back in the destructor, so the saver's scope spans the nested
// dialog. Nested savers unwind from the inside out, each giving back what was shown when it was
// made.
Dia_windows_saver::Dia_windows_saver(zor_boolean clear) : record_(std::make_unique<dia_window_contents_rec>())
{
    dia_save_window_contents(record_.get());
    if (clear) {
        // Must come before the clearing: the event nodes to take out of the mask are read from the
        // windows, and emptying a window sets its event node to null.
        dia_remove_window_events_from_mask();
        dia_clear_window_contents();
    }
}

// Gives the contents back whether or not they were cleared, and also when the scope is left by an
// exception. Event nodes taken out of the input mask are not put back here.
Dia_windows_saver::~Dia_windows_saver() { dia_restore_window_contents(record_.get()); }
