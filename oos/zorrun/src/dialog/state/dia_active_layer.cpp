/*
 * Makes a basket the active layer and shows the result in the main title, the layer line and its
 * tooltip; it also writes the status line. A layer change goes to the object system first, then to
 * the title, and ends in dia_show_active_layer, with dia_layer_text building both texts. The
 * windows come from dia_set_status_windows, and the functions that draw do nothing before the GUI
 * is ready. A message shown in the status line is remembered, so that later calls can tell by
 * comparing texts whether it is still displayed.
 */
#include "dialog/dia_layer.h"
#include "dialog/dia_state.h"

#include "dbm/zor_basket.h"
#include "dbm/zor_object.h"
#include "frame/win_startup.h"
#include "frame/zor_status_window.h"
#include "runtime/mes.h"

#include <cstdlib>

namespace {

Zor_status_window* status_line = nullptr;
Zor_status_window* layer_line = nullptr;
// Kept here because dia_active_layer_tooltip returns a reference to it; the next
// dia_show_active_layer changes the text behind that reference.
std::string layer_tooltip;
std::string status_message; // as the status line shows it

std::string read_only_mark() { return std::string(" [") + mes_translate_message(nullptr, 136, MES_LABEL, "Read_only") + "]"; }

} // namespace

void dia_set_status_windows(Zor_status_window* status, Zor_status_window* layer)
{
    status_line = status;
    layer_line = layer;
}

zor_boolean dia_same_model_as_active(Zor_basket_rec* basket)
{
    Zor_basket_rec* active = dbm_get_active_basket();
    // Without a basket or an active basket the answer is false, so two nulls do not count as the
    // same model.
    return basket != nullptr && active != nullptr && basket->get_model() == active->get_model();
}

std::string dia_layer_text(Zor_basket_rec* basket, zor_boolean as_model)
{
    Zor_object* owner = basket != nullptr ? basket->get_owner() : nullptr;
    const char* name = owner != nullptr ? owner->get_name() : nullptr;
    std::string text = name != nullptr ? name : "";
    // A layer shows its read-only mark only when it keeps its content in a
    // file of its own: every other layer is written with its model, and a
    // new one starts read-only.
    Zor_basket_rec* record = owner != nullptr ? owner->get_user_rec() : nullptr;
    // With as_model set, read_only alone is enough for the mark. A read-only record "L1" whose
    // external is false thus gives "L1" as a layer, but "L1" followed by the mark as a model.
    if (record != nullptr && record->read_only && (as_model || record->external))
        text += read_only_mark();
    return text;
}

const std::string& dia_active_layer_tooltip() { return layer_tooltip; }

int dia_show_active_layer(Zor_basket_rec* basket)
{
    if (!dia_is_gui_ready())
        return 0;
    const std::string text = dia_layer_text(basket, false);
    // The tooltip is built even when no layer window is set. For a layer L1 the untranslated
    // result is: Currently active layer: "L1".
    layer_tooltip = std::string(mes_translate_message(nullptr, 404, MES_LABEL, "Currently active layer")) + ": \"" +
                    text + "\"";
    if (layer_line != nullptr)
        layer_line->set_text(text.c_str(), true);
    return 1;
}

// A result of 0 does not prove that the layer stayed as it was: a null basket changes nothing, but
// before the GUI is ready the basket is already active when dia_show_active_layer returns 0.
int dia_set_active_layer(Zor_basket_rec* basket)
{
    if (basket == nullptr)
        return 0;
    dbm_set_active_basket(basket);
    dbm_remember_active_layer(basket);
    Zor_basket_rec* model = basket->get_model();
    Zor_object* model_owner = model != nullptr ? model->get_owner() : nullptr;
    // The title names the model, not the layer, and keeps its former text when the model has no
    // owner or no name.
    if (dia_is_gui_ready() && model_owner != nullptr && model_owner->get_name() != nullptr)
        win_set_main_title(dia_layer_text(model, true).c_str());
    return dia_show_active_layer(basket);
}

// Each replaced character becomes one space, so the length stays the same. Only the first line
// feed survives: "a\r\nb\nc" becomes "a ", a line feed and "b c".
std::string dia_one_line_prompt(const std::string& text)
{
    std::string out = text;
    bool first_line_feed = true;
    for (char& c : out) {
        if (c == '\r') {
            c = ' ';
        } else if (c == '\n') {
            if (!first_line_feed)
                c = ' ';
            first_line_feed = false;
        }
    }
    return out;
}

// Leaves status_message alone; a prompt written over a remembered message is noticed later because
// the label no longer equals it.
void dia_show_prompt(const char* text, zor_boolean one_line)
{
    if (!dia_is_gui_ready() || text == nullptr || status_line == nullptr)
        return;
    if (!one_line || *text == '\0') {
        status_line->set_text(text, true);
        return;
    }
    status_line->set_text(dia_one_line_prompt(text).c_str(), true);
}

void dia_show_status_percent(int percent)
{
    if (dia_is_gui_ready() && status_line != nullptr)
        status_line->show_progress(percent);
}

void dia_clear_status_line()
{
    if (dia_is_gui_ready() && status_line != nullptr)
        status_line->clear_label();
}

// The callers below release the returned text with std::free, so it must be neither kept after
// that nor released with delete.
char* dia_get_status_label_text()
{
    return dia_is_gui_ready() && status_line != nullptr ? status_line->get_label_text() : nullptr;
}

void dia_show_message_in_status(const char* text)
{
    if (!dia_is_gui_ready() || text == nullptr || status_line == nullptr)
        return;
    // Remembers the converted text, not the argument, since the label is later compared with
    // exactly what was set here.
    status_message = dia_one_line_prompt(text);
    status_line->set_text(status_message.c_str(), true);
}

zor_boolean dia_status_message_stands()
{
    if (status_message.empty())
        return false;
    char* label = dia_get_status_label_text();
    if (label == nullptr)
        return false;
    const bool stands = status_message == label;
    std::free(label);
    return stands;
}

void dia_clear_status_message()
{
    if (status_message.empty())
        return;
    // The copy is needed because the message is forgotten before the label is read; it is then
    // forgotten even when there is no label to compare.
    const std::string shown = status_message;
    status_message.clear();
    char* label = dia_get_status_label_text();
    if (label == nullptr)
        return;
    const bool unchanged = shown == label;
    std::free(label);
    // Clears only a label that still holds the message, so a prompt shown since then stays.
    if (unchanged)
        dia_clear_status_line();
}
