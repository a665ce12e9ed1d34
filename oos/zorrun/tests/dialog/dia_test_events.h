#pragma once

// The basic module's events as the tests post them: an event carrying an
// item (a node, an action or an object) made by the module's event data,
// the text window's text_event, and an active event of geo's own.

#include "geo_schema.h"

#include "dialog/dia_create_hooks.h"

#include "dbm/zor_value.h"
#include "frame/vp_hooks.h"
#include "kex/kex_symbol.h"

#include <string>

// An event of the node carrying the item where the module's event keeps it.
inline Zor_event* dia_test_item_event(zor_node_rec* node, void* item)
{
    return dia_event_data().make_event(node, item);
}

// A text_event carrying the text, as Return in the text window makes it:
// the module's line takes the text (cut to what it holds).
inline Zor_event* dia_test_text_event(const std::string& text)
{
    Zor_event* event = dbm_new_event(geo().e_text);
    if (Zor_value* line = event->get_value()) {
        Kex_symbol_rec cell;
        cell.set_string(text.c_str());
        line->READ_FROM_SYMBOL(&cell, &dbm_read_write_for_dialog);
    }
    return event;
}

// Return in the text window: a text_event carrying the typed text. A
// double of the module's display side, which the tests leave out (it
// brings the module's viewports and drawing strategy along).
class Text_events : public Frame_events_interface {
public:
    Zor_event* make_event(const Frame_event_args& args) override
    {
        return args.kind == Frame_event_kind::text ? dia_test_text_event(args.text) : nullptr;
    }
};

// An active event that closes the model inside a dialog's wait, as a script
// run by a menu entry may (its node, ping, must be in the input mask).
class Model_closing_event : public Zor_event {
public:
    explicit Model_closing_event(Zor_object* model) : Zor_event(geo().e_ping), model_(model) {}
    void EXECUTE() override { dbm_free_object(model_, 1); }

private:
    Zor_object* model_;
};
