// A user element turned into a layer of the model that holds it, and an
// element made a formal parameter of the model being defined.

#include "v3_basic_fixture.h"

#include "v3_basic/v3_basic_records.h"

#include "v3_tables/v3_params.h"
#include "v3_tables/v3_walks.h"

#include <vector>

namespace {

// Opens a fresh model for each test. The capture is a member, so it exists before SetUp runs and
// also takes the messages printed while the model is opened.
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
        // `model` is the model the element belongs to and `on` is where it is attached. The tests
        // here pass the same element for both, the top layer or an outer user element.
        v3_element* u = user_element(model, file);
        v3_element_attach(on, u, true, 0, false);
        return u;
    }
    // An element inside the user element's model.
    v3_element* inside(v3_element* u, const char* name)
    {
        // The table is made while u is the current model, and the former one is put back
        // afterwards. Without that, whatever the test makes next would be made with u still
        // current.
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
    // The ending is in capitals on purpose: the layer must still be called "bolt", with both the
    // directory and the ending gone.
    v3_element* u = user(top, "parts/bolt.TOP", top);
    v3_element* a = inside(u, "a");
    v3_element* b = inside(u, "b");
    v3_element* nut = user(u, "nut.top", u);
    v3_element* screw = user(u, "/lib/screw.top", u);
    v3_element* dropped = inside(u, "gone");
    dropped->display |= v3_display_deleted;
    v3_element* g = group(top, {u});
    EXPECT_EQ(a->number, 32);
    // Both counters are read before the call, because the expected numbers are worked out from
    // their old values.
    const int32_t n = v3_layer_of(top)->next_number;
    const int32_t inner_next = v3_layer_of(u)->next_number;

    v3_user_element_to_layer(u);
    // The element is converted in place. The pointer u stays valid and only its primitive,
    // definition and layer record change.
    EXPECT_EQ(u->primitive, v3_special().layer);
    EXPECT_EQ(u->definition, v3_special().layer_definition);
    EXPECT_STREQ(v3_layer_of(u)->name, "bolt");
    EXPECT_EQ(v3_layer_of(u)->state, v3_layer_selectable);
    // Inner numbers start at 32, so the counter rises by the inner counter less 31. An inner
    // counter of 37 would raise the model's counter by 6.
    EXPECT_EQ(v3_layer_of(top)->next_number, n + inner_next - 31);
    // The first inner element (32) takes the model's old counter.
    EXPECT_EQ(a->number, n);
    EXPECT_EQ(b->number, n + 1);
    for (v3_element* e : {a, b, nut, screw})
        EXPECT_EQ(e->model, top);
    // The lookup has to work with the new number, not only the number field of the element.
    EXPECT_EQ(v3_find_element_in_layer(n + 1, top), b);
    // Relative names of inner user elements take the directory.
    EXPECT_STREQ(v3_layer_of(nut)->name, "parts/nut.top");
    // An absolute path stays as it is. The relative nut.top needed "parts/" in front because u is
    // now named only "bolt" and no longer tells the directory.
    EXPECT_STREQ(v3_layer_of(screw)->name, "/lib/screw.top");
    // The group holds the inner elements that are not deleted instead.
    std::vector<v3_element*> members;
    // Parameter 52 of the group holds its members as a chain of slots below the parameter's own
    // slot.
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
    // The joined name would have 200 + 1 + 100 = 301 characters. The first 255 are kept, and the
    // text still ends inside its field.
    v3_element* inner = user(u, std::string(100, 'n').c_str(), u);
    u->display |= v3_display_deleted;
    v3_user_element_to_layer(u);
    // The deleted flag is cleared and the inactive state takes its place, so the layer stays in
    // the model but is not selectable.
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
    // The header node below the definition carries the number of formal parameters in count, and
    // its next2 chain holds their nodes.
    v3_rule_node* header = u->definition->sub2;
    const int16_t before = header->count;
    v3_make_user_parameter(t);
    // The second call must find the element already listed and leave count, node chain and slot
    // list as they are.
    v3_make_user_parameter(t);
    ASSERT_EQ(header->count, before + 1);
    v3_rule_node* node = header->next2;
    // A new parameter is appended, so its node is the last of the chain and its number equals the
    // new count.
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
    // The layer record and the element share one slot chain, so a change made through either
    // pointer is seen through both.
    EXPECT_EQ(u->parameters, r->user_parameters);
    // A visible primitive's element stays in the file as a formal parameter only.
    EXPECT_EQ(v3_is_deleted(t), v3_flag(t->primitive, v3_node_flags::sel));
}

// The parameters of a user element against its definition, slot by slot.
TEST_F(V3_user_to_layer, UserParametersAreCheckedSlotBySlot)
{
    v3_element* t = table(v3_top_layer, "t.tab", "t");
    v3_element* old_row = nullptr;
    // The two table instances differ in their definition, 65 against 151. The sequence rule below
    // accepts the first and refuses the second.
    v3_new_element(&old_row, v3_special().table_instance, v3_type_node(0, 65), false, nullptr);
    v3_element* new_row = nullptr;
    v3_new_element(&new_row, v3_special().table_instance, v3_type_node(0, 151), false, nullptr);
    int16_t word = 3;

    // Rules: a table reference, a typed value, and a sequence over a
    // table-instance reference.
    v3_rule_node ref, value, sequence, sequence_header, instance_ref;
    ref.kind = v3_kind_primitive_ref;
    ref.sub2 = v3_special().table;
    value.kind = v3_kind_typed_value;
    sequence.kind = v3_kind_sequence;
    // A sequence does not point at its rule directly: sub2 leads to a header node, and the rule is
    // the header's next2.
    sequence.sub2 = &sequence_header;
    sequence_header.next2 = &instance_ref;
    instance_ref.kind = v3_kind_primitive_ref;
    instance_ref.sub2 = v3_special().table_instance;
    auto element_slot = [](v3_element* e) { return v3_value_slot{nullptr, 4, 0, v3_slot_element, e}; };
    v3_value_slot s_table = element_slot(t);
    // A slot has a single next pointer, so the same table needs a second slot to stand twice in
    // one chain.
    v3_value_slot s_table_again = element_slot(t);
    v3_value_slot s_group = element_slot(group(v3_top_layer, {}));
    v3_value_slot s_value{nullptr, 2, 0, v3_slot_value, &word};
    v3_value_slot s_empty{nullptr, 2, 0, v3_slot_value, nullptr};
    v3_value_slot s_old = element_slot(old_row);
    v3_value_slot s_new = element_slot(new_row);

    // Code 1 is a slot of the wrong sort, with its position counted from 1, and code 2 a different
    // number of slots. An empty slot fails with code 0, so the code alone does not tell success
    // from failure.
    struct Case {
        const char* what;
        std::vector<v3_rule_node*> rules;
        std::vector<v3_value_slot*> slots;
        bool passes;
        int code;
        int position;
    };
    // Where the count and a type are both wrong, the count decides: a table slot against a value
    // rule, followed by one slot too many, gives 2 and not 1.
    const Case cases[] = {
        {"matching", {&ref, &value}, {&s_table, &s_value}, true, 0, 2},
        {"an element of another primitive", {&ref, &value}, {&s_group, &s_value}, false, 1, 1},
        {"an element for a value", {&ref, &value}, {&s_table, &s_table_again}, false, 1, 2},
        {"a slot more", {&ref}, {&s_table, &s_value}, false, 2, 1},
        {"a slot fewer", {&ref, &value}, {&s_table}, false, 2, 1},
        {"wrong and a slot more", {&value}, {&s_table, &s_value}, false, 2, 1},
        {"an empty slot", {&ref, &value}, {&s_table, &s_empty}, false, 0, 2},
        {"an old table instance in a sequence", {&sequence}, {&s_old}, true, 0, 1},
        {"a new table instance in a sequence", {&sequence}, {&s_new}, false, 1, 1},
    };
    for (const Case& c : cases) {
        // Rules and slots are shared by the cases, so both chains are linked anew each time and
        // closed with null. Otherwise s_table would still lead to s_value from an earlier case,
        // and "a slot fewer" would see two slots.
        for (std::size_t k = 0; k < c.rules.size(); ++k)
            c.rules[k]->next2 = k + 1 < c.rules.size() ? c.rules[k + 1] : nullptr;
        for (std::size_t k = 0; k < c.slots.size(); ++k)
            c.slots[k]->next = k + 1 < c.slots.size() ? c.slots[k + 1] : nullptr;
        int code = -1;
        int position = -1;
        EXPECT_EQ(v3_check_user_parameters(c.rules[0], c.slots[0], &code, &position), c.passes) << c.what;
        EXPECT_EQ(code, c.code) << c.what;
        // The position is compared only for a wrong slot. For the other codes the value in the
        // table is not tested.
        if (c.code == 1) {
            EXPECT_EQ(position, c.position) << c.what;
        }
    }
}

TEST_F(V3_user_to_layer, RegisteredUserElementsAreFoundByTheirFileName)
{
    v3_element* a = user(v3_top_layer, "a.top", v3_top_layer);
    v3_element* b = user(v3_top_layer, "b.top", v3_top_layer);
    v3_register_user_element(a);
    v3_register_user_element(b);
    v3_rule_node* definition = nullptr;
    v3_element* found = nullptr;
    v3_find_user_element("a.top", &definition, &found);
    EXPECT_EQ(found, a);
    EXPECT_EQ(definition, a->definition);
    EXPECT_NE(a->definition->user_link, nullptr);
    // Both results still hold the answer for a.top, so this also shows that a failed search sets
    // them to null.
    v3_find_user_element("c.top", &definition, &found);
    EXPECT_EQ(found, nullptr);
    EXPECT_EQ(definition, nullptr);
    // A new template empties the registry.
    v3_init_element_template();
    // b.top was registered and not searched for before, so only the emptied registry explains the
    // miss.
    v3_find_user_element("b.top", &definition, &found);
    EXPECT_EQ(found, nullptr);
}

TEST_F(V3_user_to_layer, AUserElementThatDoesNotFitItsDefinitionIsNotAttached)
{
    v3_element* t = table(v3_top_layer, "t.tab", "t");
    // A definition taking one table.
    v3_rule_node definition = *v3_special().user_definition;
    v3_rule_node header, ref;
    // The copied definition gets its own parameter list, which leaves the shared user definition
    // unchanged for other elements.
    definition.sub2 = &header;
    header.next2 = &ref;
    ref.kind = v3_kind_primitive_ref;
    ref.sub2 = v3_special().table;
    auto make = [&](const char* file, v3_value_slot* parameters) {
        v3_element* u = user_element(v3_top_layer, file);
        u->definition = &definition;
        u->parameters = parameters;
        return u;
    };
    v3_value_slot group_slot{nullptr, 4, 0, v3_slot_element, group(v3_top_layer, {})};
    v3_value_slot empty_slot{nullptr, 4, 0, v3_slot_element, nullptr};
    v3_value_slot table_slot{nullptr, 4, 0, v3_slot_element, t};
    struct Case {
        const char* file;
        v3_value_slot* parameters;
        const char* message;
    };
    const Case cases[] = {
        {"wrong.top", &group_slot, "Incompatible userelement wrong.top\n"},
        {"more.top", nullptr, "Incompatible userelement more.top\n"},
        {"open.top", &empty_slot, nullptr},
    };
    for (const Case& c : cases) {
        v3_element* u = make(c.file, c.parameters);
        Mes_print_capture capture;
        // Each refused element asks for number 40. The number must stay free, since the fitting
        // element takes it at the end.
        EXPECT_FALSE(v3_attach_user_element(v3_top_layer, u, 40)) << c.file;
        // For the empty slot no message text is tested, only the refusal, the state bit and the
        // unused number.
        if (c.message) {
            EXPECT_NE(capture.text().find(c.message), std::string::npos) << capture.text();
        }
        EXPECT_TRUE(u->state & v3_state_incompatible) << c.file;
        EXPECT_EQ(v3_find_element_in_layer(40, v3_top_layer), nullptr) << c.file;
        // Parameters and definition point at locals of this test, while the element can outlive
        // the test body. Both are put back before those locals go.
        u->parameters = nullptr;
        u->definition = v3_special().user_definition;
    }
    // One that fits is attached with its number.
    v3_element* fits = make("fits.top", &table_slot);
    EXPECT_TRUE(v3_attach_user_element(v3_top_layer, fits, 40));
    EXPECT_EQ(v3_find_element_in_layer(40, v3_top_layer), fits);
    EXPECT_FALSE(fits->state & v3_state_incompatible);
    fits->parameters = nullptr;
    fits->definition = v3_special().user_definition;
}

} // namespace
