// The selection checks of the transforming actions: coordinate systems are
// refused under a mirroring, absolute graphical instances under any
// transformation, also inside groups and instances; each refusal is
// flashed and reported, and a refused entry leaves the star once.

#include "obj_fixture.h"

#include "d2con_core/s_core_interfaces.h"
#include "runtime/zor_scoped_interface.h"
#include "d2con_core/o_graphinst.h"
#include "d2con_core/o_vector.h"
#include "d2con_core/s_apply_tsf.h"
#include "d2con_core/s_globals.h"
#include "d2con_core/s_transform_selection.h"
#include "d2con_schema/d2con_nodes_objects.h"
#include "d2con_schema/d2con_nodes_actions_inrect.h"

#include "basic_core/o_group.h"
#include "basic_schema/basic_nodes_objects.h"

#include "dbm/dbm_models.h"
#include "dbm/zor_action.h"
#include "dbm/zor_basket.h"
#include "dbm/zor_group.h"
#include "dbm/zor_object.h"
#include "dbm/zor_par.h"
#include "runtime/mes.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Fills the star of a transforming action with objects and checks which of them the selection
// check refuses and how it says so. The message visualiser and the display stub both write into
// this one log, so the order of flashing and reporting can be compared too. The fixture installs
// both and clears the log before each test, and takes them out again afterwards. Objects enter the
// star through pick, and left reads back what the check has kept.
std::vector<std::string>& events()
{
    static std::vector<std::string> list;
    return list;
}

void record_message(Zor_application*, int number, int mes_class, const char*, const char* argument)
{
    // A null argument leaves the quotes out, while an empty one gives ''. The expected texts rely
    // on this difference, as with the unnamed group in "report 92 class 2 ''".
    events().push_back("report " + std::to_string(number) + " class " + std::to_string(mes_class) +
                       (argument != nullptr ? std::string(" '") + argument + "'" : std::string()));
}

class TransformSelection : public testing::Test {
protected:
    void SetUp() override
    {
        obj_register();
        basket_ = dbm_get_active_basket();
        // The display is handed a member of the fixture, so TearDown must uninstall it before the
        // fixture is gone. TearDown runs even if an ASSERT below fails.
        d2con_install_core_display(&flash_, "test");
        saved_ = mes_set_visualiser(record_message);
        events().clear();
        action_ = dbm_create_temporary_action(basket_, &n_d2con_apply_tsf);
        ASSERT_NE(action_, nullptr);
        star_ = dynamic_cast<Zor_star*>(action_->find_par(&n_d2con_apply_tsf_st));
        ASSERT_NE(star_, nullptr);
    }
    void TearDown() override
    {
        mes_set_visualiser(saved_);
        d2con_install_core_display(nullptr, "test");
    }

    // Gives ? for an unnamed object, unlike the message for the same object, which carries an
    // empty name.
    static std::string name_of(Zor_object* o) { return o->get_name() != nullptr ? o->get_name() : "?"; }
    // How a refused object is shown, as words.
    struct Flash : D2con_core_display_interface {
        void flash_highlight(Zor_object* o) override { events().push_back("highlight " + name_of(o)); }
        void flash_draw(Zor_object* o) override { events().push_back("draw " + name_of(o)); }
    } flash_;

    Zor_object* named(zor_node_rec* type, const char* name)
    {
        Zor_object* o = dbm_create_object(basket_, type);
        if (name != nullptr)
            o->set_name(name, false);
        // Marked by hand, as no action creates the object here.
        o->set_flag(flag_valid, true);
        return o;
    }
    Zor_object* group(const char* name, std::initializer_list<Zor_object*> members)
    {
        auto* g = dynamic_cast<Basic_group*>(named(&n_basic_group, name));
        for (Zor_object* m : members)
            g->list()->store_object(m);
        return g;
    }
    // An instance is absolute unless it is given a creating action.
    Zor_object* instance(const char* name, bool absolute, std::initializer_list<Zor_object*> members)
    {
        auto* gi = dynamic_cast<D2con_graphinst*>(named(&n_d2con_graphinst, name));
        // ASSERT cannot be used in a function that returns a value, hence the EXPECT with an early
        // return.
        EXPECT_NE(gi, nullptr);
        if (gi == nullptr)
            return nullptr;
        if (!absolute)
            gi->set_is_created_by(action_);
        for (Zor_object* m : members)
            gi->record()->members.store_object(m, false);
        return gi;
    }
    D2con_vector* vector(uint8_t kind)
    {
        auto* v = dynamic_cast<D2con_vector*>(dbm_create_object(basket_, &n_d2con_vector));
        // The kind is a set of bits, so a mirroring can be combined with a translation.
        v->record()->set_kind(kind);
        return v;
    }
    void pick(std::initializer_list<Zor_object*> objects)
    {
        apply_tsf_star_ctx context;
        // One context serves all objects of a pick, and they go through the action's own storing
        // function, so the star is filled as the action itself would fill it.
        apply_tsf_star_ctx_init(context, action_, star_);
        for (Zor_object* o : objects)
            inrect_move2_store_pars_in_manip(o, &context);
    }
    std::vector<Zor_object*> left() const
    {
        // One pointer per entry in star order; an object entered twice appears twice.
        std::vector<Zor_object*> objects;
        for (Zor_par* e = star_->first(); e != nullptr; e = e->get_next())
            objects.push_back(e->get_object());
        return objects;
    }

    Zor_basket_rec* basket_ = nullptr;
    Zor_action* action_ = nullptr;
    Zor_star* star_ = nullptr;
    message_visualiser saved_ = nullptr;
};

}  // namespace

TEST_F(TransformSelection, ContainmentIsFoundThroughGroupsAndInstancesAtAnyDepth)
{
    Zor_object* world = named(&n_d2con_world, "w");
    Zor_object* point = named(&n_d2con_point, "p");
    Zor_object* inner_gi = instance("inner", false, {world});
    Zor_object* outer = group("outer", {point, inner_gi});
    Zor_object* plain = group("plain", {point});
    Zor_object* absolute = instance("abs", true, {point});
    // The absolute instance lies two levels down, inside a group inside an instance that has a
    // creating action and so is not absolute itself.
    Zor_object* deep = instance("deep", false, {group("mid", {absolute})});

    EXPECT_TRUE(d2con_group_holds_world(outer));
    EXPECT_TRUE(d2con_graphinst_holds_world(inner_gi));
    EXPECT_FALSE(d2con_group_holds_world(plain));
    EXPECT_FALSE(d2con_group_holds_absolute(outer));
    EXPECT_TRUE(d2con_graphinst_holds_absolute(deep));
    EXPECT_TRUE(d2con_group_holds_absolute(group("top", {deep})));
    // An absolute instance holds no absolute instance unless one is inside it.
    EXPECT_FALSE(d2con_graphinst_holds_absolute(absolute));

    // A group that holds itself is walked once.
    Zor_object* loop = group("loop", {point});
    dynamic_cast<Basic_group*>(loop)->list()->store_object(loop, false);
    // With no world inside, false can be given only after each member is dealt with, the group
    // itself included, so a walk without a guard against cycles would not end here.
    EXPECT_FALSE(d2con_group_holds_world(loop));
}

TEST_F(TransformSelection, WhatEachTransformationRefusesIsReportedAndTakenOut)
{
    struct Case {
        const char* what;
        // Without a vector the check assumes a mirroring: worlds are refused as with a mirror
        // vector, but groups and instances holding one get messages 94 and 95 instead of 92 and
        // 93. The kind is then not used.
        bool with_vector;
        uint8_t kind;
        std::vector<std::string> reports;
        std::vector<const char*> kept;
    };
    const Case cases[] = {
        {"translation", true, copy_rec::translation, {"report 99 class 2"}, {"p", "w", "g", "gi"}},
        {"mirror at a line", true, copy_rec::mirror_l, {"report 91 class 2", "report 92 class 2 'g'",
                                                         "report 93 class 2", "report 99 class 2"}, {"p"}},
        {"mirror at a point", true, copy_rec::mirror_p | copy_rec::translation,
         {"report 91 class 2", "report 92 class 2 'g'", "report 93 class 2", "report 99 class 2"}, {"p"}},
        {"the mirror actions", false, 0, {"report 91 class 2", "report 94 class 2 'g'", "report 95 class 2",
                                          "report 99 class 2"}, {"p"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // All cases share one fixture, so the entries kept by the previous case must go first.
        star_->set_list(nullptr);
        Zor_object* world = named(&n_d2con_world, "w");
        Zor_object* holder = instance("gi", false, {named(&n_d2con_world, "w2")});
        // One object for each outcome: a point that passes, a world, a group and an instance that
        // hold one, and an absolute instance. The group holds the very world that is picked, and
        // is refused on its own account.
        pick({named(&n_d2con_point, "p"), world, group("g", {world}), holder, instance("abs", true, {})});
        events().clear();
        d2con_check_transform_selection(c.with_vector ? vector(c.kind) : nullptr, star_);
        std::vector<std::string> reports;
        // Highlighting and redrawing are left out here; the next test compares them in full.
        for (const std::string& e : events())
            if (e.rfind("report", 0) == 0)
                reports.push_back(e);
        EXPECT_EQ(reports, c.reports);
        std::vector<std::string> kept;
        // Compared by name, because each case makes new objects.
        for (Zor_object* o : left())
            kept.push_back(name_of(o));
        EXPECT_EQ(kept, std::vector<std::string>(c.kept.begin(), c.kept.end()));
    }
}

TEST_F(TransformSelection, AnEntryFailingTwiceIsReportedTwiceAndRemovedOnce)
{
    Zor_object* both = group("both", {named(&n_d2con_world, "w"), instance("abs", true, {})});
    Zor_object* holder = instance("holder", false, {instance("abs2", true, {})});
    Zor_object* unnamed = group(nullptr, {named(&n_d2con_world, "w3")});
    pick({both, holder, unnamed});
    ASSERT_EQ(left().size(), 3u);
    d2con_check_transform_selection(vector(copy_rec::mirror_l), star_);
    // The order shows two passes over the star, first for worlds, then for absolute instances. The
    // group both turns up again in the second pass, so being refused in the first has not yet
    // hidden it. Message 100 stands for an absolute instance inside an entry, where 99 above
    // stands for a picked one.
    const std::vector<std::string> expected = {
        "highlight both",  "report 92 class 2 'both'", "draw both",
        "highlight ?",     "report 92 class 2 ''",     "draw ?",
        "highlight both",  "report 100 class 2",       "draw both",
        "highlight holder", "report 100 class 2",      "draw holder",
    };
    // The log was not cleared after the pick, so this also shows that picking neither flashes nor
    // reports these objects.
    EXPECT_EQ(events(), expected);
    EXPECT_TRUE(left().empty());
}

TEST_F(TransformSelection, TheCollectorKeepsEachObjectThatEvaluatesOnceInStarOrder)
{
    Zor_object* world = d2con_get_first_world();
    Zor_object* a = group("a", {});
    Zor_object* b = group("b", {});
    pick({a, world, b});
    // A second entry of an object already picked.
    Zor_par* again = dbm_prepare_par(&n_d2con_apply_tsf_st_set, false, action_);
    // The new parameter joins the star before its group is resolved there and given the object.
    star_->append_par(again);
    again->resolve_in_star(&n_d2con_apply_tsf_st_set_grp, star_, action_)->set_object(a);
    // The star itself accepts the duplicate; dropping it is left to the collector.
    ASSERT_EQ(left().size(), 4u);

    Zor_group_rec into;
    // The point already in the group must be gone afterwards: a count of 3 with a at index 0 shows
    // that the collector replaces the contents instead of adding to them. The second entry of a is
    // dropped and the first keeps its place.
    into.store_object(named(&n_d2con_point, "old"));
    d2con_star_collect_objects(star_, &into);
    ASSERT_EQ(into.count(), 3);
    EXPECT_EQ(into.at(0), a);
    EXPECT_EQ(into.at(1), world);
    EXPECT_EQ(into.at(2), b);
}
