#pragma once

// What the selectors share when the user picks near the wanted solution:
// the selector's value opened under a key and closed again on every path,
// the inputs evaluated first, the picks of the input parameters, and the
// candidate that lies nearest to the picks.

#include "actions/common/a_action.h"

#include "d2con_core/s_pick_position.h"

#include "dbm/zor_par.h"

#include <functional>
#include <initializer_list>

// The selector's value under a key for as long as this lives; empty when
// the value is of another type.
template <class Value>
class D2con_selector_value {
public:
    explicit D2con_selector_value(Zor_par* par) : par_(par), value_(dynamic_cast<Value*>(par->access_value(key_))) {}
    ~D2con_selector_value() { par_->update_value(key_); }
    D2con_selector_value(const D2con_selector_value&) = delete;
    D2con_selector_value& operator=(const D2con_selector_value&) = delete;

    explicit operator bool() const { return value_ != nullptr; }
    Value* operator->() const { return value_; }
    Value& operator*() const { return *value_; }

private:
    Zor_par* par_;
    Zor_key key_;
    Value* value_;
};

// Every object is there and evaluates, in order, stopping at the first
// failure.
bool d2con_all_evaluate(std::initializer_list<Zor_object*> objects);

// The world of an element object's drawable part; none for another object.
Zor_object* d2con_element_world(Zor_object* element);

// The pick of the parameter (or of the first of an alternative's branches
// that has one) in the world of the element; false without a pick.
bool d2con_element_pick(Zor_action* action, std::initializer_list<zor_node_rec*> nodes, Zor_object* element,
                        GDGVector& at);

// The point lies left of the directed line from a to b; on the line counts
// when `on` is set.
bool d2con_left_of(const GDGVector& a, const GDGVector& b, const GDGVector& p, bool on);

// The foot of a point on the endless line (its start for a line without
// direction).
GDGVector d2con_foot_on_line(const GDGLine& line, const GDGVector& p);

// Offers the parameter's candidates through its own traversal and keeps the
// one whose score is smallest (strictly smaller replaces, so the first of
// equal ones stays; a negative score leaves a candidate out). The value
// takes the best; false, and the value unchanged, when none scored.
bool d2con_select_nearest(Zor_par* par, Zor_action* action, Zor_value& value,
                          const std::function<double(Zor_value&)>& score);

// The same, with each candidate scored on the action's result after its
// EXECUTE; the result shows the chosen candidate afterwards.
bool d2con_select_nearest_result(Zor_par* par, Zor_action* action, Zor_value& value,
                                 const std::function<double(Zor_object*)>& score);

// Runs the action's EXECUTE with its selector at a candidate (messages are
// off during a traversal); false when the construction failed.
bool d2con_execute_candidate(Zor_action* action);
