/*
 * Builds value objects and actions for tests and reads results back as plain numbers or text. The
 * functions that create something call act_register first, so a test may begin with any of them.
 * Actions are created in the active basket, filled, then closed, and the outcome of the close is
 * left in act_last_close.
 */
#include "act_fixture.h"

#include "d23_register.h"

#include "d23bs_core/s_create.h"
#include "d23bs_schema/d23bs_nodes_objects.h"

#include "dbm/zor_application.h"
#include "dbm/dbm_models.h"
#include "dbm/zor_basket.h"
#include "dbm/zor_object.h"
#include "dbm/zor_par.h"

#include <gtest/gtest.h>

bool act_last_close = false;

void act_register()
{
    // The static's initialiser runs once a process, however often this is called. The modules come
    // before the model.
    static const bool made = [] {
        d23_register_modules();
        dbm_first_or_new_model();
        return true;
    }();
    (void)made;
}

namespace {

Zor_object* made(zor_node_rec* type, double value)
{
    act_register();
    return d23bs_create_number_object(type, nullptr, 0, value, false, true);
}

// An object of another type fails the test and gives null, so the caller must still check.
template <class Object>
typename Object::record_type* record_of(Zor_object* object)
{
    auto* typed = dynamic_cast<Object*>(object);
    EXPECT_NE(typed, nullptr);
    return typed != nullptr ? typed->record() : nullptr;
}

}  // namespace

Zor_object* act_angle(double radians) { return made(&n_d23bs_angle, radians); }
Zor_object* act_length(double millimetres) { return made(&n_d23bs_length, millimetres); }
Zor_object* act_number(double value) { return made(&n_d23bs_number, value); }

Zor_object* act_string(const char* text)
{
    act_register();
    // The order is create, set the value, then close.
    Zor_object* object = d23bs_new_object(&n_d23bs_string, nullptr, 0, false, true);
    d23bs_set_object_value(object, text);
    d23bs_close_object(object, false);
    return object;
}

Zor_action* act_make(zor_node_rec* node, std::initializer_list<std::pair<zor_node_rec*, Zor_object*>> pars)
{
    act_register();
    Zor_action* action = dbm_create_pseudo_interactive_action(dbm_get_active_basket(), node);
    EXPECT_NE(action, nullptr) << node->name;
    // Returns before any close, so act_last_close then still holds the result of an earlier
    // action.
    if (action == nullptr)
        return nullptr;
    // A parameter that is not accepted is reported, but the rest are still stored and the action
    // is still closed.
    for (const auto& [par, object] : pars)
        EXPECT_TRUE(action->store_object_par(object, par)) << node->name << " " << par->name;
    act_last_close = action->close(true, true);
    return action;
}

Zor_action* act_make_with(zor_node_rec* node, const std::function<void(Zor_action*)>& fill)
{
    act_register();
    Zor_action* action = dbm_create_pseudo_interactive_action(dbm_get_active_basket(), node);
    EXPECT_NE(action, nullptr) << node->name;
    if (action == nullptr)
        return nullptr;
    // The function gets the action while it is still open; parameters must be stored here, before
    // the close.
    fill(action);
    act_last_close = action->close(true, true);
    return action;
}

void act_append(Zor_action* action, zor_node_rec* star_node, Zor_object* object)
{
    auto* star = dynamic_cast<Zor_star*>(action->find_par(star_node));
    // ASSERT_NE returns from the function on failure, which works only because it returns void.
    ASSERT_NE(star, nullptr);
    Zor_par* element = star->prepare_star_element(action);
    ASSERT_NE(element, nullptr);
    EXPECT_TRUE(element->set_object(object));
    star->append_par(element);
}

double act_angle_of(Zor_object* object)
{
    auto* r = record_of<D23bs_angle>(object);
    // -99.0 stands for "no record" in all the number readers; the failed expectation has already
    // been noted by record_of.
    return r != nullptr ? r->get_value() : -99.0;
}
double act_length_of(Zor_object* object)
{
    auto* r = record_of<D23bs_length>(object);
    return r != nullptr ? r->get_value() : -99.0;
}
double act_number_of(Zor_object* object)
{
    auto* r = record_of<D23bs_number>(object);
    return r != nullptr ? r->data : -99.0;
}
double act_prop_of(Zor_object* object)
{
    auto* r = record_of<D23bs_prop>(object);
    return r != nullptr ? r->get_prop() : -99.0;
}
std::string act_text_of(Zor_object* object)
{
    auto* r = record_of<D23bs_blstring>(object);
    return r != nullptr ? r->data.content() : "<none>";
}
