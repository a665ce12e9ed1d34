// The vis methods of object types for viewport types: which a type may use
// and its default, which one draws it, the entry of a view's list that
// applies to it, the default list of a viewport type, and the changes that
// a frozen visualisation dialog collects.

#include "rec_fixture.h"

#include "basic_records/s_vis_spec.h"
#include "basic_records/v_vis_meth_rec.h"
#include "basic_schema/basic_nodes_viewports.h"

#include "dbm/cdl_schema.h"
#include "dbm/dbm_defs.h"
#include "dbm/dbm_modes.h"
#include "dbm/zor_node.h"

#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <vector>

namespace {
// A small schema of object types, vis methods and viewport types, laid out
// as the schema's lists are: a node's `down` is its first list header, the
// headers chain through `down`, members through `right`.
class Schema {
public:
    // Makes a node with its links empty. The schema object owns it, so pointers to it hold as long
    // as that object lives.
    zor_node_rec* node(int16_t typ, const char* name, uint32_t codeset = 0)
    {
        zor_node_rec& n = nodes_.emplace_back();
        n.typ = typ;
        n.name = name;
        n.codeset = codeset;
        return &n;
    }
    // Hangs six empty list headers below the type, chained through `down`. The methods go to the
    // third, the superclasses to the fourth and the subclasses to the fifth.
    zor_node_rec* type(const char* name)
    {
        zor_node_rec* t = node(appl_objects_of_application, name);
        // Points at the link to fill next: first the type's own `down`, then that of the header
        // just made.
        zor_node_rec** head = &t->down;
        for (int i = 0; i < 6; ++i) {
            *head = node(-1, nullptr);
            head = &(*head)->down;
        }
        return t;
    }
    zor_node_rec* vptype(const char* name, uint32_t codeset) { return node(appl_viewporttypes_of_application, name, codeset); }
    // Adds a method to the type's third list. The method has a header of its own, and the viewport
    // types hang there through reference nodes, since one viewport type can be listed by several
    // methods and has just one `right` link.
    zor_node_rec* vis(zor_node_rec* type, const char* name, uint32_t codeset, std::vector<zor_node_rec*> vptypes)
    {
        zor_node_rec* m = node(appl_visualisation_methods_of_object, name, codeset);
        m->down = node(-1, nullptr);
        for (zor_node_rec* v : vptypes) {
            zor_node_rec* r = node(appl_ref_viewporttypes_of_vis_method, nullptr);
            r->down = v;
            append(m->down, r);
        }
        append(head(type, 3), m);
        return m;
    }
    // Links both ways: a reference to the base in the fourth list of the subclass, and one to the
    // subclass in the fifth list of the base. The order of the calls is the order of the
    // superclasses.
    void derive(zor_node_rec* sub, zor_node_rec* base)
    {
        zor_node_rec* up = node(appl_is_subclass_of_of_object, nullptr);
        up->down = base;
        append(head(sub, 4), up);
        zor_node_rec* down = node(appl_has_subclasses_of_object, nullptr);
        down->down = sub;
        append(head(base, 5), down);
    }

private:
    // Counts from 1: index 1 is the type's `down` itself, index 3 is two steps further. The type
    // must come from type(), or the headers are not there.
    static zor_node_rec* head(zor_node_rec* type, int index)
    {
        zor_node_rec* h = type->down;
        for (int i = 1; i < index; ++i)
            h = h->down;
        return h;
    }
    // Adds at the end, so members keep the order in which a test declares them. The expected
    // strings depend on that.
    static void append(zor_node_rec* head, zor_node_rec* member)
    {
        zor_node_rec** at = &head->right;
        while (*at != nullptr)
            at = &(*at)->right;
        *at = member;
    }
    // A deque, because adding at its end leaves earlier elements in place; a vector could move
    // them and break the stored pointers.
    std::deque<zor_node_rec> nodes_;
};

// Every name is followed by a space, the last one too, so the expected strings end in one.
std::string names(const std::vector<zor_node_rec*>& nodes)
{
    std::string s;
    for (const zor_node_rec* n : nodes)
        s += std::string(n->name) + " ";
    return s;
}

// Writes type/method pairs from the head on, with "hidden" for an entry without a method, for
// example "t1/hidden t2/t1 ".
std::string names(const obj_view_entry* list)
{
    std::string s;
    for (const obj_view_entry* e = list; e != nullptr; e = e->next)
        s += std::string(e->type->name) + "/" + (e->vis_method != nullptr ? e->vis_method->name : "hidden") + " ";
    return s;
}
}  // namespace

TEST(Vis_methods, ATypeMayUseItsSuperclassesMethodsFirstNeverByGroupAndOnlyThoseThatFit)
{
    Schema s;
    zor_node_rec* vp = s.vptype("vp", att_viewporttype_direct);
    zor_node_rec* base = s.type("base");
    zor_node_rec* type = s.type("type");
    s.derive(type, base);
    s.vis(base, "m1", att_vis_method_direct, {vp});
    s.vis(base, "m2", att_vis_method_direct, {vp});
    // Differs from m3 in nothing but its name, so the name alone keeps it out of the result.
    s.vis(type, "by_group", att_vis_method_direct, {vp});
    // Left out because vp has just the direct bit.
    s.vis(type, "indirect_only", att_vis_method_indirect, {vp});
    s.vis(type, "m3", att_vis_method_direct, {vp});
    // The inherited methods come first, in the order of their declaration, then the type's own.
    EXPECT_EQ(names(basic_applicable_vis_methods(type, vp)), "m1 m2 m3 ");
    // The group nodes of the lists, the third to the fifth.
    EXPECT_EQ(cdl_get_vis_methods_group_of_object(type)->right, cdl_get_vis_methods_of_object(type));
    // A member of this list is a reference node; the superclass itself is one step further through
    // `down`.
    EXPECT_EQ(cdl_get_is_subclass_of_group_of_object(type)->right->down, base);
    EXPECT_EQ(cdl_get_has_subclasses_group_of_object(base)->right->down, type);
    // A viewport type is no object type and has no such lists, which gives null instead of a wrong
    // node.
    EXPECT_EQ(cdl_get_vis_methods_group_of_object(vp), nullptr);
    EXPECT_STREQ(basic_default_vis_method(type, vp)->name, "m1");
    // No method at all gives no default.
    EXPECT_EQ(basic_default_vis_method(s.type("bare"), vp), nullptr);
}

// With the framework's flag, a method must also list the viewport type;
// the default follows (the first method that is still offered).
TEST(Vis_methods, TheFlagOffersOnlyMethodsThatListTheViewportType)
{
    Schema s;
    zor_node_rec* two_d = s.vptype("two_d", att_viewporttype_direct);
    zor_node_rec* other = s.vptype("other", att_viewporttype_direct);
    zor_node_rec* base = s.type("base");
    zor_node_rec* type = s.type("type");
    s.derive(type, base);
    s.vis(base, "elsewhere", att_vis_method_direct, {other});
    s.vis(type, "listed", att_vis_method_direct, {two_d});
    s.vis(type, "unlisted", att_vis_method_direct, {});
    // Both rows use the same schema. Without the flag the inherited "elsewhere" comes first and is
    // the default; with it just "listed" remains and the default moves along.
    struct Case {
        bool restricted;
        const char* applicable;
        const char* fallback;
    } cases[] = {{false, "elsewhere listed unlisted ", "elsewhere"}, {true, "listed ", "listed"}};
    for (const Case& c : cases) {
        dbm_vis_methods_by_listed_vptypes = c.restricted;
        EXPECT_EQ(names(basic_applicable_vis_methods(type, two_d)), c.applicable) << c.restricted;
        EXPECT_STREQ(basic_default_vis_method(type, two_d)->name, c.fallback) << c.restricted;
    }
    // The flag is still on from the last row, and "elsewhere" is the one method that lists this
    // viewport type.
    EXPECT_EQ(names(basic_applicable_vis_methods(type, other)), "elsewhere ");
    // The flag is global, so it is switched off again for the tests that follow.
    dbm_vis_methods_by_listed_vptypes = false;
}

TEST(Vis_methods, TheDrawingModeOfTheViewportTypeDecidesAndALaterSuperclassDefiningItsOwnWins)
{
    Schema s;
    zor_node_rec* both = s.vptype("both", att_viewporttype_direct | att_viewporttype_indirect);
    zor_node_rec* neither = s.vptype("neither", 0);
    zor_node_rec* direct = s.vptype("direct", att_viewporttype_direct);
    zor_node_rec* t = s.type("t");
    // Both methods list the viewport types they are tried with, so the drawing bits make the
    // difference. With both bits the indirect method is chosen, with no bits the plain one, and
    // with the direct bit neither fits.
    s.vis(t, "plain", 0, {both, neither, direct});
    s.vis(t, "indirect", att_vis_method_indirect, {both, direct});
    EXPECT_STREQ(basic_choose_vis_method(t, both)->name, "indirect");
    EXPECT_STREQ(basic_choose_vis_method(t, neither)->name, "plain");
    EXPECT_EQ(basic_choose_vis_method(t, direct), nullptr);
    // This asks just whether a method lists the viewport type, so it can be true where no method
    // can be chosen.
    EXPECT_TRUE(basic_type_has_vis_method_for(t, direct));
    // s1 inherits its method from r; s2, later, defines its own.
    zor_node_rec* r = s.type("r");
    zor_node_rec* s1 = s.type("s1");
    zor_node_rec* s2 = s.type("s2");
    zor_node_rec* leaf = s.type("leaf");
    // The leaf has s1 as its first superclass and s2 as its second. The method that s1 merely
    // inherits from r gives way to the one that s2 defines.
    s.derive(s1, r);
    s.derive(leaf, s1);
    s.derive(leaf, s2);
    s.vis(r, "from_r", att_vis_method_direct, {direct});
    s.vis(s2, "from_s2", att_vis_method_direct, {direct});
    // Receives the type that defines the chosen method, which need not be the type asked for: for
    // s1 it is r.
    const zor_node_rec* defining = nullptr;
    EXPECT_STREQ(basic_choose_vis_method(leaf, direct, &defining)->name, "from_s2");
    EXPECT_EQ(defining, s2);
    EXPECT_STREQ(basic_choose_vis_method(s1, direct, &defining)->name, "from_r");
    EXPECT_EQ(defining, r);
}

TEST(Vis_methods, TheEntryThatAppliesIsTheTypesOwnElseTheNearestAncestorsElseTheFirst)
{
    Schema s;
    zor_node_rec* vp = s.vptype("vp", att_viewporttype_direct);
    zor_node_rec* a = s.type("a");
    zor_node_rec* b = s.type("b");
    zor_node_rec* ab = s.type("ab");
    zor_node_rec* leaf = s.type("leaf");
    s.derive(ab, a);
    s.derive(leaf, ab);
    s.derive(leaf, b);
    s.vis(a, "ma", att_vis_method_direct, {vp});
    obj_view_entry* list = nullptr;
    // The list is b, a. Both are ancestors of leaf, a through ab and b directly, but neither
    // derives from the other, so position decides.
    basic_vis_spec_append(&list, b, nullptr);
    basic_vis_spec_append(&list, a, nullptr);
    // Two unrelated ancestors: the one nearer the head.
    EXPECT_EQ(basic_vis_spec_find_best(list, leaf)->type, b);
    basic_vis_spec_append(&list, ab, nullptr);
    // ab derives from a, not from b: b stays.
    EXPECT_EQ(basic_vis_spec_find_best(list, leaf)->type, b);
    // Takes out the head, b, and leaves a, ab. Now ab wins although it stands later, because it
    // derives from a.
    basic_vis_spec_remove(&list, list);
    EXPECT_EQ(basic_vis_spec_find_best(list, leaf)->type, ab);
    // An entry for the type itself beats those of its ancestors, even at the end of the list.
    basic_vis_spec_append(&list, leaf, nullptr);
    EXPECT_EQ(basic_vis_spec_find_best(list, leaf)->type, leaf);
    // Setting a type without a method for the viewport type changes nothing.
    const std::string before = names(list);
    basic_vis_spec_set(vp, &list, b, nullptr);
    EXPECT_EQ(names(list), before);
    // The leaf inherits a method for vp from a, so this change is taken. The type's own node
    // serves as a method that is easy to recognise.
    basic_vis_spec_set(vp, &list, leaf, leaf);
    EXPECT_EQ(basic_vis_spec_find(list, leaf)->vis_method, leaf);
    obj_view_entry* copy = basic_vis_spec_copy(list);
    EXPECT_EQ(names(copy), names(list));
    // The copy has its own entries, so each list is freed separately; freeing also sets the head
    // to null.
    basic_vis_spec_free(&copy);
    basic_vis_spec_free(&list);
    EXPECT_EQ(list, nullptr);
}

TEST(Vis_methods, TheDefaultListOfTheModulesViewportTypesHoldsItsDrawnTypes)
{
    // Registers the module's types, which the default lists are made from.
    rec_register();
    for (zor_node_rec* vp : {&n_basic_x_2d_viewport, &n_basic_x_3d_viewport}) {
        obj_view_entry* list = basic_vis_spec_default(vp);
        EXPECT_EQ(names(list), "user/full group/full view/dummy ") << vp->name;
        // The list from basic_vis_spec_default belongs to the caller.
        basic_vis_spec_free(&list);
    }
}

TEST(Vis_methods, FrozenChangesCancelReplaceAndDropEachOther)
{
    // The two addresses just tell the views apart and are never read as objects.
    int views[2];
    auto* v1 = reinterpret_cast<Zor_object*>(&views[0]);
    auto* v2 = reinterpret_cast<Zor_object*>(&views[1]);
    zor_node_rec t{}, m1{}, m2{};
    using K = Basic_vis_change_kind;
    std::vector<Basic_vis_pending> pending;
    // Hide, then unhide in the same view: nothing pending.
    basic_vis_collect_change(pending, {v1, false, &t, nullptr, K::hide_or_unhide});
    basic_vis_collect_change(pending, {v1, true, &t, nullptr, K::hide_or_unhide});
    EXPECT_TRUE(pending.empty());
    // Two method choices: one with the second method.
    basic_vis_collect_change(pending, {v1, true, &t, &m1, K::choose_method});
    basic_vis_collect_change(pending, {v1, true, &t, &m2, K::choose_method});
    ASSERT_EQ(pending.size(), 1u);
    EXPECT_EQ(pending[0].method, &m2);
    // A change of another view stays; a delete drops the view's choice.
    basic_vis_collect_change(pending, {v2, false, &t, nullptr, K::hide_or_unhide});
    // The delete makes the earlier method choice of v1 pointless and removes it, then goes to the
    // end. That leaves the hide of v2 first and the delete of v1 second.
    basic_vis_collect_change(pending, {v1, false, &t, nullptr, K::insert_or_delete});
    ASSERT_EQ(pending.size(), 2u);
    EXPECT_EQ(pending[0].view, v2);
    EXPECT_EQ(pending[1].kind, K::insert_or_delete);
    // A delete also drops the hide of that view.
    basic_vis_collect_change(pending, {v2, false, &t, nullptr, K::insert_or_delete});
    ASSERT_EQ(pending.size(), 2u);
    EXPECT_EQ(pending[0].view, v1);
    EXPECT_EQ(pending[1].view, v2);
    EXPECT_EQ(pending[1].kind, K::insert_or_delete);
}

TEST(Vis_methods, TheRecordCopiesItsListInOrderAndHasNoFileOrScriptForm)
{
    rec_register();
    Basic_vis_meth_rec a;
    zor_node_rec t1{}, t2{};
    t1.name = "t1";
    t2.name = "t2";
    basic_vis_spec_append(&a.list, &t1, nullptr);
    // One entry without a method and one with, so the copy is checked for both as well as for the
    // order.
    basic_vis_spec_append(&a.list, &t2, &t1);
    a.vptype = &n_basic_x_2d_viewport;
    a.value_input = 0;
    Basic_vis_meth_rec b;
    b.COPY(&a, 0);
    EXPECT_EQ(names(b.list), "t1/hidden t2/t1 ");
    // The entries are duplicated, so each record can free its own list.
    EXPECT_NE(b.list, a.list);
    EXPECT_EQ(b.vptype, &n_basic_x_2d_viewport);
    EXPECT_EQ(b.value_input, 0);
    Rec_capture out;
    EXPECT_FALSE(static_cast<const Zor_value&>(a) == static_cast<const Zor_value&>(b));
    // There is no file form: reading fails and reports it, even for an empty input.
    EXPECT_FALSE(rec_read(&b, "", 0, false));
    EXPECT_NE(out.text.find("The == operator for Basic_vis_meth_rec was not properly overloaded!"), std::string::npos);
    EXPECT_NE(out.text.find("Basic_vis_meth_rec read_from_file method not yet implemented"), std::string::npos);
}
