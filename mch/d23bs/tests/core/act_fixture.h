#pragma once

// The value actions in this process: the modules "basic" and "d23bs"
// registered, a model to build in, value objects made by the module's
// creation services and actions filled and closed as a script would.

#include "d23bs_core/o_angle.h"
#include "d23bs_core/o_blstring.h"
#include "d23bs_core/o_length.h"
#include "d23bs_core/o_number.h"
#include "d23bs_core/o_prop.h"

#include "d23bs_core/s_core_interfaces.h"

#include "dbm/zor_action.h"
#include "dbm/zor_value.h"

#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <utility>
#include <vector>

// While it lives, the events the module posts to the dialog's queue are
// kept here, in order.
struct Posted_events : D23bs_dialog_interface {
    Posted_events() : previous(d23bs_install_dialog(this, "test")) {}
    ~Posted_events() override { d23bs_install_dialog(previous, "test"); }
    Posted_events(const Posted_events&) = delete;
    Posted_events& operator=(const Posted_events&) = delete;
    void post_event(Zor_event* event) override { events.emplace_back(event); }
    std::vector<std::unique_ptr<Zor_event>> events;
    D23bs_dialog_interface* previous;
};

// Registers both modules and makes the active model (once a process).
void act_register();

Zor_object* act_angle(double radians);
Zor_object* act_length(double millimetres);
Zor_object* act_number(double value);
Zor_object* act_string(const char* text);

// An action of the node with its object parameters, closed; the action is
// kept (its result follows its inputs).
Zor_action* act_make(zor_node_rec* node, std::initializer_list<std::pair<zor_node_rec*, Zor_object*>> pars);

// An action of the node filled by the function (value, enumeration and
// repetition parameters), then closed.
Zor_action* act_make_with(zor_node_rec* node, const std::function<void(Zor_action*)>& fill);
// Whether the last close of act_make or act_make_with succeeded.
extern bool act_last_close;
// Appends an element holding the object to the repetition of the node.
void act_append(Zor_action* action, zor_node_rec* star_node, Zor_object* object);

double act_angle_of(Zor_object* object);
double act_length_of(Zor_object* object);
double act_number_of(Zor_object* object);
double act_prop_of(Zor_object* object);
std::string act_text_of(Zor_object* object);
