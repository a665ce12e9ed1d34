// Editing the properties of an object: the property chosen in the
// parameter column is asked and set on the object, the held value goes
// into the property list while hold is on, and an event of another dialog
// ends the editing, pending.

#include "dia_create_fixture.h"
#include "dia_test_actions.h"

#include "dialog/dia_edit.h"
#include "dialog/dia_edit_par.h"

#include "dbm/cdl_schema.h"
#include "dbm/dbm_hold.h"
#include "dbm/zor_object.h"
#include "dbm/zor_par.h"

namespace {

class Edit_properties : public Create_dialog {
protected:
    void SetUp() override
    {
        Create_dialog::SetUp();
        if (IsSkipped())
            return;
        dia_reset_state(dia_edit_mode);
        marker = static_cast<Geo_marker*>(dbm_create_object(basket(), geo().o_marker));
        marker->tag = fast();
    }
    void TearDown() override
    {
        if (dbm_hold_is_on())
            dbm_hold_release();
        Create_dialog::TearDown();
    }
    static zor_node_rec* fast() { return cdl_get_enum_fields_of_enum(geo().en_mode); }
    static zor_node_rec* slow() { return fast()->right; }
    static zor_node_rec* tag_node() { return cdl_get_properties_of_object(geo().o_marker)->right; }
    static zor_node_rec* listed_tag(Zor_object* o)
    {
        for (Zor_par* p = o->get_master_action(); p != nullptr; p = p->get_next())
            if (p->get_node() == tag_node())
                return p->get_enum();
        return nullptr;
    }

    // The edit dialog calls it with the column's choice pending.
    void choose(zor_node_rec* property)
    {
        dia_add_mask("prop_or_par_event");
        post_item("prop_or_par_event", property);
        dia_get_next_event();
        dia_remove_input_mask(event("prop_or_par_event"));
    }

    Geo_marker* marker = nullptr;
};

TEST_F(Edit_properties, TheChosenPropertyIsAskedAndSetAndTheNextEventIsTheCallers)
{
    dia_prepare_property_sequence(marker, geo().o_marker);
    dia_add_mask("create_event");
    choose(tag_node());
    post_item("enum_event", slow());
    post("create_event");
    dia_edit_properties(marker, geo().o_marker);
    EXPECT_EQ(marker->tag, slow());
    ASSERT_TRUE(dia_has_event());
    EXPECT_EQ(dia_poll_event()->get_node(), event("create_event"));
    EXPECT_EQ(dia_get_mode(), dia_edit_mode);
}

TEST_F(Edit_properties, APropertyOfNoneOfTheTypesLeavesTheEventPendingAndChangesNothing)
{
    dia_prepare_property_sequence(marker, geo().o_marker);
    choose(geo().par(geo().a_point_xy, "x"));
    dia_edit_properties(marker, geo().o_marker);
    EXPECT_EQ(marker->tag, fast());
    ASSERT_TRUE(dia_has_event());
    EXPECT_EQ(dia_get_next_event()->get_node(), event("prop_or_par_event"));
}

TEST_F(Edit_properties, WithHoldOnTheListShowsTheHeldPropertyNotTheObjects)
{
    dbm_hold_on();
    dbm_hold_set_enum_property(marker, tag_node(), slow());
    dia_prepare_property_sequence(marker, geo().o_marker);
    EXPECT_EQ(listed_tag(marker), slow());
    EXPECT_EQ(marker->tag, fast()) << "set only at the release";
}

// Object properties as well as values: what the list holds goes into the
// held store, and only the release sets it on the object.
TEST_F(Edit_properties, WithHoldOnAnObjectPropertyWrittenFromTheListIsHeldUntilTheRelease)
{
    Zor_object* point = dia_test_free_point(1, 2);
    zor_node_rec* target = cdl_get_properties_of_object(geo().o_marker);
    dbm_hold_on();
    dia_prepare_property_sequence(marker, geo().o_marker);
    Zor_par* listed = marker->get_master_action();
    ASSERT_NE(listed, nullptr);
    ASSERT_EQ(listed->get_node(), target);
    ASSERT_TRUE(listed->set_object(point));
    dia_write_property_list(marker);
    EXPECT_EQ(marker->target, nullptr);
    Zor_object* held = nullptr;
    EXPECT_TRUE(dbm_hold_find_object_property(marker, target, &held));
    EXPECT_EQ(held, point);
    dbm_hold_release();
    EXPECT_EQ(marker->target, point);
}

} // namespace
