// The desktop's menus: merged levels and external entries, paging, and
// the rows a rule tree takes in a menu column.

#include "v3_screen/v3_desktop.h"
#include "v3_screen/v3_field.h"
#include "v3_screen/v3_input.h"

#include "v3_tables/v3_element.h"
#include "v3_tables/v3_rule_node.h"

#include "runtime/mes_print.h"

#include <gtest/gtest.h>

#include <cstring>
#include <deque>
#include <initializer_list>
#include <string>

namespace {

// Nodes made by hand: lists through next2, children under a header.
struct Nodes {
    // A deque leaves its elements in place when it grows at the end, so the pointers handed out by
    // make() stay valid as more nodes are added. They end with this object.
    std::deque<v3_rule_node> store;
    v3_rule_node* make(const char* name, std::uint16_t kind = v3_kind_typed_value)
    {
        v3_rule_node& n = store.emplace_back();
        // A name longer than the array is cut, and the array's last byte is not written.
        std::strncpy(n.text, name, sizeof n.text - 1);
        n.kind = kind;
        return &n;
    }
    // Links the nodes in the order given and returns the first, or null for an empty list. The
    // last node's own next2 is left as it was, so a node linked earlier brings its old tail along.
    v3_rule_node* list(std::initializer_list<v3_rule_node*> nodes)
    {
        v3_rule_node* prev = nullptr;
        for (v3_rule_node* n : nodes) {
            if (prev)
                prev->next2 = n;
            prev = n;
        }
        return nodes.size() ? *nodes.begin() : nullptr;
    }
    v3_rule_node* with_children(v3_rule_node* parent, std::initializer_list<v3_rule_node*> children)
    {
        // The parent's sub2 points to a header node and the children start at that header's next2,
        // which is why v3_first_child(def) yields "own" and not "header".
        parent->sub2 = make("header", v3_kind_sequence);
        parent->sub2->next2 = list(children);
        return parent;
    }
};

std::string names(const v3_rule_node* n)
{
    std::string out;
    for (; n; n = n->next2)
        out += std::string(out.empty() ? "" : " ") + n->text;
    return out;
}

TEST(V3Desktop, LevelsMergeAndExternalsResolve)
{
    Nodes nodes;
    V3_desktop& d = v3_desktop();
    // The desktop is one object shared by the tests, so it is replaced as a whole to keep menus
    // built elsewhere out of the result.
    d = V3_desktop{};
    // Application 2 defines "cmd" with a child; application 1 extends it
    // with an external entry of the same name, and names one that does
    // not exist.
    v3_rule_node* ext = nodes.with_children(nodes.make("cmd"), {nodes.make("extra")});
    v3_set_flag(ext, v3_node_flags::ext);
    // Application numbers count from 1: reference 2 means loaded[1], where the defining "cmd" is
    // put below.
    ext->application_ref = 2;
    v3_rule_node* lost = nodes.with_children(nodes.make("nothing"), {nodes.make("x")});
    v3_set_flag(lost, v3_node_flags::ext);
    lost->application_ref = 2;
    v3_rule_node* def = nodes.with_children(nodes.make("cmd"), {nodes.make("own")});
    d.loaded.resize(2);
    d.loaded[0].level[0] = nodes.list({nodes.make("a1"), ext, lost});
    d.loaded[1].level[0] = nodes.list({def, nodes.make("b2")});
    d.loaded[0].level[1] = nodes.make("a1-2");
    d.base.level[0] = nodes.make("base1");
    d.base.level[1] = nodes.make("base2");

    Mes_print_capture out;
    desktop_build_menus();
    // A level is joined from application 1, application 2 and then the base. The resolved external
    // "cmd" is taken out and its child goes behind the definition's own child, while the
    // unresolved "nothing" keeps its place and costs one message.
    EXPECT_EQ(names(d.level[0]), "a1 nothing cmd b2 base1") << "the resolved entry left the level";
    EXPECT_EQ(names(d.level[1]), "a1-2 base2");
    EXPECT_EQ(names(v3_first_child(def)), "own extra");
    EXPECT_EQ(out.text(), "couldn''t resolve external\n");

    d = V3_desktop{};
    d.base.level[0] = nodes.make("only");
    desktop_build_menus();
    EXPECT_EQ(names(d.level[0]), "only") << "without applications, the base's levels";
}

TEST(V3Desktop, Paging)
{
    v3_init_window_table(1280, 1024); // column 1 of height 948: 9 units a page
    Nodes nodes;
    std::vector<v3_rule_node*> all;
    for (int i = 0; i < 12; ++i)
        all.push_back(nodes.make(std::to_string(i).c_str()));
    v3_rule_node* head = all[0];
    for (int i = 0; i + 1 < 12; ++i)
        all[static_cast<std::size_t>(i)]->next2 = all[static_cast<std::size_t>(i) + 1];

    bool end = true;
    // Nodes 0 to 8 fill the nine units, so the next page starts at node 9.
    EXPECT_EQ(desktop_next_page(head, end), all[9]);
    EXPECT_FALSE(end);
    // From node 9 just three nodes are left, less than a page, so the start comes back unchanged
    // and end is set.
    EXPECT_EQ(desktop_next_page(all[9], end), all[9]);
    EXPECT_TRUE(end) << "the list ran out";
    EXPECT_EQ(desktop_previous_page(all[9], head), head);
    EXPECT_EQ(desktop_previous_page(head, head), head) << "the first page";

    // A hidden node counts twice.
    v3_set_flag(all[1], 69, 0);
    // Node 1 now takes two units, so nodes 0 to 7 already make 1 + 2 + 6 = 9 and the next page
    // starts one node earlier.
    EXPECT_EQ(desktop_next_page(head, end), all[8]);

    V3_window_table& t = v3_windows();
    bool up = false;
    // The key is read from the shared current event, so it has to be set before each call; the
    // window passed in decides whether Up or Down counts as a page key there.
    v3_current_event().key = v3_key::up;
    EXPECT_TRUE(desktop_is_page_key(t.text, up));
    EXPECT_TRUE(up);
    v3_current_event().key = v3_key::down;
    EXPECT_FALSE(desktop_is_page_key(t.text, up)) << "Down in the text window";
    EXPECT_TRUE(desktop_is_page_key(t.column[3], up));
    EXPECT_FALSE(up);

    v3_current_event().y = 68 + 149;
    EXPECT_EQ(desktop_column4_row(), 2);
}

TEST(V3Desktop, RuleRows)
{
    v3_init_window_table(1280, 1024);
    Nodes nodes;
    // seq(p1, alt(a1, a2), rep(r1), hidden p3, p4)
    v3_rule_node* p1 = nodes.make("p1", v3_kind_primitive_ref);
    v3_rule_node* a1 = nodes.make("a1");
    v3_rule_node* a2 = nodes.make("a2", v3_kind_enumeration);
    v3_rule_node* alt = nodes.with_children(nodes.make("alt", v3_kind_alternative), {a1, a2});
    v3_rule_node* r1 = nodes.make("r1");
    v3_rule_node* rep = nodes.with_children(nodes.make("rep", v3_kind_repetition), {r1});
    v3_rule_node* p3 = nodes.make("p3");
    v3_set_flag(p3, 69, 0);
    v3_rule_node* p4 = nodes.make("p4");
    // A definition inside the sequence takes no row, just like the hidden p3: p4 follows directly
    // on the closing row of rep.
    v3_rule_node* other = nodes.make("def", v3_kind_definition);
    v3_rule_node* seq = nodes.with_children(nodes.make("seq", v3_kind_sequence), {p1, alt, rep, p3, other, p4});

    V3_rule_rows& rows = v3_rule_rows();
    rows.top = 68;
    rows.expanded = nullptr;
    // Rows: p1, alt, rep, r1, rep, p4.
    EXPECT_EQ(desktop_rule_row_of(seq, p1, true), 1);
    EXPECT_EQ(desktop_rule_row_of(seq, alt, true), 2);
    EXPECT_EQ(desktop_rule_row_of(seq, rep, true), 3);
    EXPECT_EQ(desktop_rule_row_of(seq, r1, true), 4);
    EXPECT_EQ(desktop_rule_row_of(seq, rep, false), 5);
    EXPECT_EQ(desktop_rule_row_of(seq, p4, true), 6);
    EXPECT_EQ(desktop_rule_row_of(seq, a1, true), 0xFFFF) << "inside a closed alternative";
    EXPECT_EQ(desktop_rule_row_of(seq, p3, true), 0xFFFF) << "hidden";

    // Expanded: p1, alt, a1, a2, alt, rep, r1, rep, p4.
    rows.expanded = alt;
    // Cleared first, so that the true checked below can come just from the two lookups in between.
    v3_windows().column[2].force_redraw = false;
    EXPECT_EQ(desktop_rule_row_of(seq, a2, true), 4);
    EXPECT_EQ(desktop_rule_row_of(seq, p4, true), 9);
    EXPECT_TRUE(v3_windows().column[2].force_redraw);

    struct Case {
        int y;
        const v3_rule_node* node;
    };
    // Rows are 50 pixels high from rows.top, 68. For y = 268, (268 - 68) / 50 = 4 rows lie above,
    // so it falls on the fifth, the closing row of alt. The pairs 117/118 and 467/468 sit on both
    // sides of a row edge, and 518 is just past the ninth and last row.
    for (const Case c : {Case{68, p1}, Case{117, p1}, Case{118, alt}, Case{168, a1}, Case{268, alt},
                         Case{418, rep}, Case{467, rep}, Case{468, p4}, Case{517, p4}, Case{518, nullptr}}) {
        v3_current_event().y = c.y;
        EXPECT_EQ(desktop_find_rule_row(seq), c.node) << c.y;
    }
}

TEST(V3Desktop, EventsMessagesAndTests)
{
    v3_init_window_table(1280, 1024);
    V3_window& c = v3_windows().column[1];
    c.highlighted_row = 2;
    // The pick is turned into a pointer event one pixel inside the row: row 2 starts 50 below the
    // window's top, hence y + 51. Later code can then treat it like a press of the mouse.
    desktop_pick_highlighted_row(c);
    V3_current_event& e = v3_current_event();
    EXPECT_EQ(e.y, c.y + 51);
    EXPECT_EQ(e.x, c.x + 1);
    EXPECT_EQ(e.window_class, c.window_class);
    EXPECT_FALSE(e.consumed);
    desktop_drop_popup_pick();
    EXPECT_EQ(e.window_class, c.window_class) << "not a popup: kept";
    // The class two bits above popup1 still counts as a popup, so this time the event is consumed.
    e.window_class = v3_wc::popup1 << 2;
    desktop_drop_popup_pick();
    EXPECT_EQ(e.window_class, v3_wc::nothing);
    EXPECT_TRUE(e.consumed);

    desktop_set_message("done");
    EXPECT_TRUE(desktop_message_pending());
    EXPECT_EQ(desktop_message(), "done");
    desktop_clear_message();
    EXPECT_FALSE(desktop_message_pending());

    Nodes nodes;
    v3_rule_node* flagged = nodes.make("v");
    v3_set_flag(flagged, 66, 5);
    v3_rule_node* plain = nodes.make("w");
    v3_rule_node* rep = nodes.with_children(nodes.make("rep", v3_kind_repetition), {flagged});
    v3_rule_node* list = nodes.list({plain, rep});
    EXPECT_FALSE(desktop_rule_values_plain(list)) << "below a repetition";
    // The list above linked plain to rep. Without this cut the walk would go on to the flagged
    // node below rep and the answer would still be false.
    plain->next2 = nullptr;
    EXPECT_TRUE(desktop_rule_values_plain(plain));
    v3_rule_node* def = nodes.with_children(nodes.make("d", v3_kind_definition), {flagged});
    EXPECT_TRUE(desktop_rule_values_plain(def)) << "only sequences, alternatives and repetitions are looked into";
    // Linking again restores plain before rep. The search follows next2 forwards, so starting at
    // rep it does not find plain.
    EXPECT_TRUE(desktop_list_contains(nodes.list({plain, rep}), rep));
    EXPECT_FALSE(desktop_list_contains(rep, plain));
}

} // namespace

namespace {

TEST(V3Desktop, ElementServices)
{
    v3_element model, other_model, e, a, b, c;
    a.model = b.model = &model;
    c.model = &other_model;
    e.model = &model;
    // The links are chained from the newest back: lc leads to la, and later lb to lc. With lb in
    // front, a and b both belong to e's own model, which makes two uses there; c belongs to
    // another model and does not count.
    v3_dependency_link la{nullptr, &a}, lc{&la, &c};
    e.dependants = &lc;
    EXPECT_TRUE(desktop_used_at_most_once(&e)) << "one use in its model, one in another";
    v3_dependency_link lb{&lc, &b};
    e.dependants = &lb;
    EXPECT_FALSE(desktop_used_at_most_once(&e));

    v3_value_slot s2, s1;
    s1.next = &s2;
    e.parameters = &s1;
    EXPECT_EQ(desktop_next_parameter_entry(nullptr, &e), &s1);
    EXPECT_EQ(desktop_next_parameter_entry(&s1, &e), &s2);
    EXPECT_EQ(desktop_next_parameter_entry(&s2, &e), &s1) << "after the last: the first again";

    double from = 2.5, to = 0;
    // The value pointers refer to local doubles, and the size passed is the number of bytes copied
    // from the first element's block to the second's.
    a.value = &from;
    b.value = &to;
    desktop_copy_value_block(&a, &b, sizeof(double));
    EXPECT_EQ(to, 2.5);

    // The counter is shared state, so it is reset before the count of 2 can be expected.
    v3_element_counter() = {};
    EXPECT_EQ(desktop_count_element(&a), &a);
    desktop_count_element(&b);
    EXPECT_EQ(v3_element_counter().count, 2);
    EXPECT_EQ(v3_element_counter().last, &b);
}

TEST(V3Desktop, ParameterIcons)
{
    Nodes nodes;
    v3_rule_node* p1 = nodes.make("p1");
    v3_rule_node* s1 = nodes.make("s1");
    v3_rule_node* s2 = nodes.make("s2");
    v3_rule_node* seq = nodes.with_children(nodes.make("seq", v3_kind_sequence), {s1, s2});
    v3_rule_node* rule = nodes.with_children(nodes.make("def", v3_kind_definition), {p1, seq});
    std::uint8_t icon[288] = {};
    // Positions count from 1 along the rule's children, so 2 is seq, not s1. Since that node is a
    // sequence, the icon also goes to its second child. The nodes store the pointer itself, so the
    // icon array must outlive their use.
    desktop_set_parameter_icon(rule, icon, 2);
    EXPECT_EQ(seq->icon, icon);
    EXPECT_EQ(s2->icon, icon) << "a sequence's second node";
    EXPECT_EQ(s1->icon, nullptr);
    EXPECT_EQ(p1->icon, nullptr);
    desktop_set_parameter_icon(rule, icon, 3);
    desktop_set_parameter_icon(rule, icon, 0);
    EXPECT_EQ(p1->icon, nullptr) << "beyond the list or before it: nothing";

    v3_rule_node type2;
    type2.icon_number = 120;
    desktop_number_system_icons(&type2);
    // Numbering starts one after the given icon number, 120 + 1, and the last entry is 166.
    EXPECT_EQ(desktop_system_icons()[0], 121);
    EXPECT_EQ(desktop_system_icons()[v3_system_icon_count - 1], 166);
}

} // namespace
