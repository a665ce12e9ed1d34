#pragma once

// Test stand-ins of the basic module's events: the dialog events that carry
// an item (a node, an action or an object) as their first data word with the
// event data that makes and reads them, and the text window's text_event.

#include "geo_schema.h"

#include "dialog/dia_create_hooks.h"

#include "dbm/zor_value.h"
#include "frame/vp_hooks.h"

#include <string>

class Item_event : public Zor_event {
public:
    Item_event(zor_node_rec* node, void* item) : Zor_event(node), item(item) {}
    void* item;
};

class Item_event_data : public Dia_event_data_interface {
public:
    void* event_item(Zor_event* event) override
    {
        auto* e = dynamic_cast<Item_event*>(event);
        return e != nullptr ? e->item : nullptr;
    }
    Zor_event* make_event(zor_node_rec* event_node, void* item) override { return new Item_event(event_node, item); }
};

// A text_event carrying the text, as Return in the text window makes it.
inline Zor_event* dia_test_text_event(const std::string& text)
{
    Zor_event* event = dbm_new_event(geo().e_text);
    auto* value = new Geo_text;
    value->text = text;
    event->set_value(value);
    return event;
}

// Return in the text window: a text_event carrying the typed text.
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
