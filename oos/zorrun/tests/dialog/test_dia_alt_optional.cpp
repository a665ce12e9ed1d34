// An alternative whose optional the model supplies: while one of its
// branches is edited and the optional is of another branch's type, both
// nodes lose their optional attributes, and get them back afterwards.

#include "dia_edit_fixture.h"

#include "dialog/dia_alt_optional.h"
#include "dialog/dia_edit_objpar.h"

#include "dbm/dbm_optional.h"
#include "dbm/zor_node.h"

#include <memory>

namespace {

// Looks the parameter e of point_either up again at each call, so every check reads the attributes
// the shared node has at that moment.
zor_node_rec* alternative() { return geo().par(geo().a_point_either, "e"); }
// Walks the alternative's branches along their right links and compares names. A name that no
// branch has gives null, which the tests rule out for e_point with an assertion first.
zor_node_rec* branch(const char* name)
{
    for (zor_node_rec* b = cdl_get_pars_of_alt(alternative()); b != nullptr; b = b->right)
        if (std::strcmp(dbm_node_name(b), name) == 0)
            return b;
    return nullptr;
}
bool optional(const zor_node_rec* node) { return dbm_node_has_attribute(node, att_par_model_optional); }

// Notes, inside the editor's wait, whether the branch was optional.
class Looking_event : public Zor_event {
public:
    // The flag belongs to the test and must outlive the event, which writes through the pointer
    // when it runs.
    explicit Looking_event(bool* seen) : Zor_event(geo().e_ping), seen_(seen) {}
    void EXECUTE() override { *seen_ = optional(branch("e_point")) || optional(alternative()); }

private:
    bool* seen_;
};

class Alt_optional : public Edit_fixture {};

TEST_P(Alt_optional, OnlyAnOptionalOfAnotherBranchsTypeMakesTheBranchMandatory)
{
    ASSERT_NE(branch("e_point"), nullptr);
    struct Case {
        const char* optional_of; // the branch whose optional the model holds, none
        zor_node_rec* par_node;  // the parameter edited
        bool made;
    };
    zor_node_rec* offset_p = geo().par(geo().a_point_offset, "p");
    const Case cases[] = {
        {"e_number", branch("e_point"), true},
        {"e_point", branch("e_point"), false},   // the optional is of the edited type
        {nullptr, branch("e_point"), false},     // no optional
        {"e_number", offset_p, false},           // no alternative holds the node
    };
    // Each case gets a model of its own, so an optional set at model level for one case does not
    // count in the next.
    for (const Case& c : cases) {
        Zor_object* m = geo_new_model();
        Zor_basket_rec* basket = m->get_user_rec();
        if (c.optional_of != nullptr) {
            Zor_object* o = object_of(std::strcmp(c.optional_of, "e_point") == 0 ? geo().o_point : geo().o_number);
            dbm_set_optional_object(branch(c.optional_of), o, dbm_optional_level_model, basket);
        }
        Zor_action* action = dbm_create_temporary_action(basket, geo().a_point_either);
        ASSERT_NE(action, nullptr);
        std::unique_ptr<Zor_par> par(dbm_prepare_par(c.par_node, false, nullptr));
        // The whole attribute words are kept, taken after the optional is set, so the comparison
        // after the restore also catches a change to any other attribute.
        const uint32_t node_before = c.par_node->codeset;
        const uint32_t alt_before = alternative()->codeset;
        dia_alt_optional_rec saved;
        const zor_boolean made = dia_make_alt_mandatory(par.get(), action, &saved);
        EXPECT_EQ(made, c.made) << c.optional_of << " " << dbm_node_name(c.par_node);
        // A node made mandatory must have lost the attribute; one left alone must still show what
        // it had before, which for offset_p may be nothing.
        EXPECT_EQ(optional(c.par_node), !c.made && (node_before & att_par_model_optional) != 0);
        EXPECT_EQ(optional(alternative()), !c.made);
        dia_restore_alt_optional(made, &saved);
        EXPECT_EQ(c.par_node->codeset, node_before);
        EXPECT_EQ(alternative()->codeset, alt_before);
        dbm_free_action(action, true, true);
    }
    // Without its flag the restore touches nothing.
    dia_alt_optional_rec saved{branch("e_point"), alternative(), 0, 0};
    // The record names both nodes but holds zeros for their attributes. A restore that ignored the
    // flag would write these and clear the optional attribute checked next.
    dia_restore_alt_optional(false, &saved);
    EXPECT_TRUE(optional(branch("e_point")));
    EXPECT_TRUE(optional(alternative()));
}

TEST_P(Alt_optional, TheObjectEditorKeepsTheBranchMandatoryWhileItWaits)
{
    Zor_object* n = object_of(geo().o_number);
    // The model's optional is a number while the action below uses the point branch, the one
    // combination in the table above that makes the branch mandatory.
    dbm_set_optional_object(branch("e_number"), n, dbm_optional_level_model, dbm_get_active_basket());
    Zor_object* a = point(50, 50);
    Zor_action* action = dia_test_run_action(geo().a_point_either, {dia_test_object(a)});
    ASSERT_NE(action, nullptr);
    Zor_par* par = action->get_pars();
    ASSERT_EQ(par->get_node(), branch("e_point"));
    // Lets the looking event through while the editor waits. It is queued ahead of cancel_event,
    // so it runs before the wait ends.
    dia_add_input_mask(geo().e_ping);
    // Starts as true, so an event that never ran fails the test just as an attribute left in place
    // does.
    bool seen = true;
    eve_own_message(new Looking_event(&seen));
    post("cancel_event");
    zor_boolean ok = false;
    dia_edit_object_par(true, action->select_result(), action, nullptr, par, par->get_node(), nullptr, &ok);
    EXPECT_FALSE(seen) << "optional while the editor waited";
    EXPECT_TRUE(optional(branch("e_point")));
    EXPECT_TRUE(optional(alternative()));
}

INSTANTIATE_TEST_SUITE_P(Depths, Alt_optional, ::testing::Values(8, 24));

} // namespace
