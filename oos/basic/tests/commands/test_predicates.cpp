// The traversal predicates of the model and layer commands on one small
// model: a scalar, a layer with a scalar, a locked layer, an external layer.

#include "cmd_fixture.h"

#include "basic_core/o_user.h"
#include "basic_core/s_model_predicates.h"
#include "basic_schema/basic_nodes_objects.h"

#include "dbm/dbm_marker.h"
#include "dbm/dbm_models.h"
#include "dbm/zor_basket.h"
#include "dbm/zor_object.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

// Checks what the traversal predicates find and which layers are addable, on a small model that
// each test builds anew. Small_model makes its objects through scalar and user, and first runs one
// traversal over a basket. The object a predicate needs goes in through a Basic_traverse_search,
// and the match comes back through the same record. The active basket is state outside the model,
// so a test that sets it has to reset it.
struct Small_model {
    Zor_object* model;
    Zor_basket_rec* basket;
    Zor_object* top;
    Basic_user* layer;
    Zor_object* inside;
    Basic_user* locked;
    Small_model()
    {
        cmd_register();
        model = dbm_new_model("small", "", false, false, nullptr, dbm_blob_kind("model"));
        basket = model->get_user_rec();
        top = scalar(basket, "top");
        layer = user(basket, "layer");
        inside = scalar(layer->content(), "inside");
        locked = user(basket, "locked");
        locked->content()->locked = true;
    }
    ~Small_model() { dbm_free_object(model, 1); }
    static Zor_object* scalar(Zor_basket_rec* in, const char* name)
    {
        Zor_object* s = dbm_create_object(in, &n_basic_scalar);
        s->set_name(name, false);
        s->close(false, true);
        return s;
    }
    static Basic_user* user(Zor_basket_rec* in, const char* name)
    {
        auto* u = static_cast<Basic_user*>(dbm_create_object(in, &n_basic_user));
        u->content()->pick_through = true;
        u->set_name(name, false);
        u->close(false, true);
        return u;
    }
    // The first object of a traversal into layers that the predicate matches.
    const char* first(dbm_object_visit_fn predicate, Zor_object* given, Zor_basket_rec* in = nullptr)
    {
        Basic_traverse_search search;
        search.given = given;
        (in != nullptr ? in : basket)->traverse_by_type(nullptr, nullptr, true, false, false, false, predicate, &search);
        // A predicate that has found its object stops the traversal. The stop is cancelled here so
        // that the next call, as in the loop over the cases, does not begin with it still set.
        dbm_cancel_stop_traverse();
        return search.found != nullptr ? search.found->get_name() : "none";
    }
};

}  // namespace

TEST(ModelPredicates, EachFindsTheFirstObjectItMatchesAndStops)
{
    Small_model m;
    // The active layer case compares with this basket and therefore expects "layer". The basket
    // belongs to m, so it is unset at the end of the test, before the destructor of m frees the
    // model.
    dbm_set_active_basket(m.layer->content());
    struct Case {
        const char* predicate;
        dbm_object_visit_fn function;
        Zor_object* given;
        const char* found;
    };
    const Case cases[] = {
        {"stop at object", basic_stop_at_object, m.inside, "inside"},
        {"locked layer", basic_find_locked_layer, nullptr, "locked"},
        {"outside the layer", basic_find_object_outside_layer, m.layer, "top"},
        {"active layer", basic_find_active_layer, nullptr, "layer"},
        {"first non-layer", basic_count_first_non_layer, nullptr, "top"},
        {"layer of a user-defined type", basic_find_layer_of_type, nullptr, "none"},
    };
    for (const Case& c : cases)
        EXPECT_STREQ(m.first(c.function, c.given), c.found) << c.predicate;
    // Inside the layer everything lies in the layer.
    EXPECT_STREQ(m.first(basic_find_object_outside_layer, m.layer, m.layer->content()), "none");
    // The traversal now starts in the content of "layer", which holds the one scalar. That scalar
    // does not lie in "locked", so it is the match.
    EXPECT_STREQ(m.first(basic_find_object_outside_layer, m.locked, m.layer->content()), "inside");
    dbm_set_active_basket(nullptr);
}

TEST(ModelPredicates, ALayerWithAnExternalLayerInsideIsNotAddable)
{
    Small_model m;
    EXPECT_TRUE(basic_layer_is_addable(m.layer));
    // The new layer goes inside m.layer, which was addable a line before. Marking it external
    // changes the answer for both: for the outer one because of what it holds, for this one
    // because of itself.
    Basic_user* outer = Small_model::user(m.layer->content(), "outer");
    outer->content()->external = true;
    EXPECT_FALSE(basic_layer_is_addable(m.layer));
    EXPECT_FALSE(basic_layer_is_addable(outer));
}
