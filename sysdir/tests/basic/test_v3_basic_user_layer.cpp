// A user element turned into a layer of the model that holds it, and an
// element made a formal parameter of the model being defined.

#include "v3_basic_fixture.h"

#include "v3_basic/v3_basic_records.h"

#include "v3_tables/v3_params.h"
#include "v3_tables/v3_walks.h"

#include <cstring>
#include <new>
#include <vector>

namespace {

class V3_user_to_layer : public V3_basic_model {
protected:
    void SetUp() override
    {
        V3_basic_model::SetUp();
        name_ = path("explode");
        v3_open_model(name_);
    }
    // A user element with its own model record, attached to `on`.
    v3_element* user(v3_element* on, const char* file, v3_element* model)
    {
        v3_element* saved = v3_current_model;
        v3_current_model = model;
        v3_element* u = nullptr;
        v3_new_element(&u, v3_special().user, v3_special().user_definition, false, nullptr);
        auto* r = new (u->value) v3_layer_record;
        std::snprintf(r->name, sizeof r->name, "%s", file);
        for (int16_t& a : r->application_map)
            a = -1;
        v3_element_attach(on, u, true, 0, false);
        v3_current_model = saved;
        return u;
    }
    // An element inside the user element's model.
    v3_element* inside(v3_element* u, const char* name)
    {
        v3_element* saved = v3_current_model;
        v3_current_model = u;
        v3_element* t = table(u, "inner.tab", name);
        v3_current_model = saved;
        return t;
    }
    std::string name_;
    Mes_print_capture capture_;
};

TEST_F(V3_user_to_layer, ItsElementsJoinTheModelRenumberedAndItsGroupsTakeThem)
{
    v3_element* top = v3_top_layer;
    v3_element* u = user(top, "parts/bolt.TOP", top);
    v3_element* a = inside(u, "a");
    v3_element* b = inside(u, "b");
    v3_element* nut = user(u, "nut.top", u);
    v3_element* screw = user(u, "/lib/screw.top", u);
    v3_element* dropped = inside(u, "gone");
    dropped->display |= v3_display_deleted;
    v3_element* g = group(top, {u});
    EXPECT_EQ(a->number, 32);
    const int32_t n = v3_layer_of(top)->next_number;
    const int32_t inner_next = v3_layer_of(u)->next_number;

    v3_user_element_to_layer(u);
    EXPECT_EQ(u->primitive, v3_special().layer);
    EXPECT_EQ(u->definition, v3_special().layer_definition);
    EXPECT_STREQ(v3_layer_of(u)->name, "bolt");
    EXPECT_EQ(v3_layer_of(u)->state, v3_layer_selectable);
    EXPECT_EQ(v3_layer_of(top)->next_number, n + inner_next - 31);
    // The first inner element (32) takes the model's old counter.
    EXPECT_EQ(a->number, n);
    EXPECT_EQ(b->number, n + 1);
    for (v3_element* e : {a, b, nut, screw})
        EXPECT_EQ(e->model, top);
    EXPECT_EQ(v3_find_element_in_layer(n + 1, top), b);
    // Relative names of inner user elements take the directory.
    EXPECT_STREQ(v3_layer_of(nut)->name, "parts/nut.top");
    EXPECT_STREQ(v3_layer_of(screw)->name, "/lib/screw.top");
    // The group holds the inner elements that are not deleted instead.
    std::vector<v3_element*> members;
    for (v3_value_slot* s = v3_get_par_slot(g, 52)->sub(); s; s = s->next)
        members.push_back(s->element());
    EXPECT_EQ(std::count(members.begin(), members.end(), u), 0);
    for (v3_element* e : {a, b})
        EXPECT_EQ(std::count(members.begin(), members.end(), e), 1) << e->number;
    EXPECT_EQ(std::count(members.begin(), members.end(), dropped), 0);
}

TEST_F(V3_user_to_layer, ADeletedUserElementBecomesAnInactiveLayerAndLongNamesStayInTheirField)
{
    const std::string directory(200, 'd');
    v3_element* u = user(v3_top_layer, (directory + "/bolt.top").c_str(), v3_top_layer);
    v3_element* inner = user(u, std::string(100, 'n').c_str(), u);
    u->display |= v3_display_deleted;
    v3_user_element_to_layer(u);
    EXPECT_FALSE(v3_is_deleted(u));
    EXPECT_EQ(v3_layer_of(u)->state, v3_layer_inactive);
    const std::string cut = v3_layer_of(inner)->name;
    EXPECT_EQ(cut.size(), 255u);
    EXPECT_EQ(cut, (directory + "/" + std::string(100, 'n')).substr(0, 255));
    // Anything but a user element is left alone.
    v3_element* t = table(v3_top_layer, "t.tab", "t");
    v3_user_element_to_layer(t);
    EXPECT_EQ(t->primitive, v3_special().table);
}

TEST_F(V3_user_to_layer, AFormalParameterIsAddedOnceWithItsNode)
{
    v3_element* u = user(v3_top_layer, "part.top", v3_top_layer);
    v3_element* t = inside(u, "size");
    v3_rule_node* header = u->definition->sub2;
    const int16_t before = header->count;
    v3_make_user_parameter(t);
    v3_make_user_parameter(t);
    ASSERT_EQ(header->count, before + 1);
    v3_rule_node* node = header->next2;
    while (node && node->next2)
        node = node->next2;
    ASSERT_NE(node, nullptr);
    EXPECT_STREQ(node->text, "userpar");
    EXPECT_EQ(node->kind, v3_kind_primitive_ref);
    EXPECT_EQ(node->number, before + 1);
    EXPECT_EQ(node->sub2, t->primitive);
    EXPECT_EQ(node->application_ref, t->primitive->application);
    EXPECT_FALSE(v3_flag(node, v3_node_flags::imp));
    // One slot naming the element, the model's parameter list as well.
    v3_layer_record* r = v3_layer_of(u);
    ASSERT_NE(r->user_parameters, nullptr);
    EXPECT_EQ(r->user_parameters->element(), t);
    EXPECT_EQ(r->user_parameters->next, nullptr);
    EXPECT_EQ(u->parameters, r->user_parameters);
    // A visible primitive's element stays in the file as a formal parameter only.
    EXPECT_EQ(v3_is_deleted(t), v3_flag(t->primitive, v3_node_flags::sel));
}

} // namespace
