// Attributes, forced relations, layers, names and the tables of baskets.

#include "tst_fixture.h"

#include "dbm/dbm_attrib.h"
#include "schema/nam_manage.h"
#include "dbm/zor_id.h"

#include <algorithm>
#include <chrono>

namespace {

// An object compared with itself answers false here, whatever is_in_family_of says, so a true
// answer means a dependence on another object.
bool in_family(Zor_object* member, Zor_object* of)
{
    return member != of && member->is_in_family_of(of);
}

}  // namespace

// The first argument is the object depended on, the second the one that becomes dependent. The
// relation is made, made again, tried in reverse and removed, and after each step the family test
// and the attributes carrying it are compared.
TEST_F(Dbm_test, ForcedRelationMakesAnObjectDependOnAnother)
{
    Zor_object* f = xy(1, 0);
    Zor_object* d = xy(2, 0);
    EXPECT_FALSE(in_family(d, f));
    EXPECT_TRUE(dbm_force_relation(f, d, true));
    EXPECT_TRUE(dbm_force_relation(f, d, true));  // again: still one pair
    EXPECT_TRUE(in_family(d, f));
    // Each side's attribute name ends in the number of the other side: d holds a name with f's
    // number, f one with d's. Either object can so be reached from its partner.
    std::string son = "$_dbm_son_attrib" + dbm_expanded_number_text(f->get_unique_nr());
    std::string father = "$_dbm_father_attrib" + dbm_expanded_number_text(d->get_unique_nr());
    EXPECT_EQ(d->find_user_attrib_by_name(son.c_str()), f);
    // Both sides hold the same text, stored with its quotes. Son and father differ only in the
    // attribute's name, not in its value.
    EXPECT_STREQ(d->get_user_attrib(son.c_str()), "\"$_dbm_father_attrib\"");
    EXPECT_STREQ(f->get_user_attrib(father.c_str()), "\"$_dbm_father_attrib\"");
    // One entry each after two identical calls: the repeated call succeeds without adding a second
    // pair.
    EXPECT_EQ(d->attribute_manager()->entries(d)->size(), 1u);
    EXPECT_EQ(f->get_relations().size(), 1u);

    // The other way round would make a loop: refused without a message.
    {
        Mes_print_capture out;
        EXPECT_FALSE(dbm_force_relation(d, f, false));
        EXPECT_EQ(out.text(), "");
    }

    EXPECT_TRUE(dbm_remove_relation(f, d));
    EXPECT_FALSE(in_family(d, f));
    // The pair was all that d held, so taking it away must clear the flag as well as the entry.
    EXPECT_FALSE(d->get_flag(flag_user_attrib));
    EXPECT_TRUE(f->get_relations().empty());
}

// No forced relation exists beforehand: b is an offset of a and c an offset of b, so c already
// depends on b through the actions that made them. Making b depend on c would close the circle.
// The last argument changes only whether a message is printed, the refusal is the same.
TEST_F(Dbm_test, LoopThroughTheCreatorIsReportedOnRequest)
{
    Zor_object* a = xy(1, 0);
    Zor_object* b = offset(a, 1);
    Zor_object* c = offset(b, 1);
    {
        Mes_print_capture out;
        EXPECT_FALSE(dbm_force_relation(c, b, false));
        EXPECT_EQ(out.text(), "");
    }
    Mes_print_capture out;
    EXPECT_FALSE(dbm_force_relation(c, b, true));
    EXPECT_NE(out.text().find("The selected object would make a loop"), std::string::npos);
}

TEST_F(Dbm_test, AttributeReferenceReachesTheAttributedObject)
{
    Zor_object* a = xy(1, 0);
    Zor_object* b = xy(2, 0);
    // Starts as the opposite of what is expected, so the check below shows that the call itself
    // wrote the answer.
    zor_boolean refused = true;
    b->set_user_attrib("anchor", a, refused, "x", dbm_attrib_string, false, true);
    EXPECT_FALSE(refused);
    EXPECT_TRUE(in_family(b, a));
    // A reference into the attributed object's own family is refused.
    Zor_object* c = offset(b, 1);
    b->set_user_attrib("loop", c, refused, "x", dbm_attrib_string, false, true);
    EXPECT_TRUE(refused);
    // A refused reference leaves no attribute behind, not even one with the text alone.
    EXPECT_EQ(b->get_user_attrib("loop"), nullptr);
    EXPECT_TRUE(b->delete_user_attrib("anchor"));
    EXPECT_FALSE(in_family(b, a));
    // Clear only because "anchor" was the last attribute; a trace of the refused "loop" would keep
    // the flag set.
    EXPECT_FALSE(b->get_flag(flag_user_attrib));
}

TEST_F(Dbm_test, TooltipsAndTheActiveLayerMark)
{
    Zor_object* a = xy(1, 0);
    a->set_tooltip("the \"best\" point");
    // The text is stored inside one outer pair of quotes and the inner ones are not escaped.
    // Reading it back takes off only the outer pair.
    EXPECT_STREQ(a->get_user_attrib("$_zor_tooltip_attrib"), "\"the \"best\" point\"");
    char* tip = a->get_tooltip(false);
    EXPECT_STREQ(tip, "the \"best\" point");
    // The caller owns the returned text and must release it as an array.
    delete[] tip;
    a->set_tooltip("");
    // An empty tooltip reads back as null, not as an empty string, so there is nothing to release.
    EXPECT_EQ(a->get_tooltip(false), nullptr);

    dbm_mark_active_layer();  // the active basket is a model: no mark
    EXPECT_FALSE(model_->get_flag(flag_user_attrib));
    Zor_object* layer = tst_make_layer(basket(), "top");
    dbm_set_active_basket(layer->get_user_rec());
    dbm_mark_active_layer();
    EXPECT_STREQ(layer->get_user_attrib("$$act_bas$$"), " ");
}

// Whether a model's objects hold attributes, asked of the model or of a
// layer in it, as the load asks before it looks for the active layer's mark.
TEST_F(Dbm_test, AModelKnowsWhetherItsObjectsHoldAttributes)
{
    Zor_object* layer = tst_make_layer(basket(), "inner");
    Zor_basket_rec* inner = layer->get_user_rec();
    EXPECT_FALSE(basket()->holds_user_attributes());
    EXPECT_FALSE(inner->holds_user_attributes());
    // New objects go into the active basket, so the point made next lies in the layer and not
    // directly in the model.
    dbm_set_active_basket(inner);
    Zor_object* a = xy(1, 0);
    ASSERT_EQ(a->get_basket(), inner);
    zor_boolean refused = true;
    a->set_user_attrib("note", nullptr, refused, "x", dbm_attrib_string, false, true);
    ASSERT_FALSE(refused);
    // The attribute sits in the layer, yet model and layer both answer yes: the answer holds for
    // the whole model, whichever basket is asked.
    EXPECT_TRUE(basket()->holds_user_attributes());
    EXPECT_TRUE(inner->holds_user_attributes());
    EXPECT_TRUE(a->delete_user_attrib("note"));
    EXPECT_FALSE(basket()->holds_user_attributes());
    // The model object's own attributes are kept with its objects'.
    model_->set_user_attrib("note", nullptr, refused, "x", dbm_attrib_string, false, true);
    EXPECT_TRUE(basket()->holds_user_attributes());
}

TEST_F(Dbm_test, MovingObjectsBetweenLayersOfOneModel)
{
    Zor_object* layer = tst_make_layer(basket(), "top");
    Zor_object* a = xy(1, 0);
    Zor_object* b = xy(2, 0);
    zor_boolean refused = false;
    a->set_name("alpha");
    a->set_user_attrib("ref", b, refused, "t", dbm_attrib_string, false, true);
    auto* p = tst_point(a);
    // Drops the signals from the set-up, so that the list below holds those of the move alone.
    p->signals.clear();

    a->set_basket(basket());  // where it is: nothing
    EXPECT_TRUE(p->signals.empty());

    a->set_basket(layer->get_user_rec());
    EXPECT_EQ(a->get_basket(), layer->get_user_rec());
    EXPECT_STREQ(a->get_name(), "alpha");
    EXPECT_EQ(a->find_user_attrib_by_name("ref"), b);
    EXPECT_EQ(layer->get_user_rec()->find_object_by_id(a->get_unique_nr()), a);
    // Lookup by number covers one basket only: after the move the layer finds the object and the
    // model does not. Lookup by name, further down, goes from the model into its layers.
    EXPECT_EQ(basket()->find_object_by_id(a->get_unique_nr()), nullptr);
    // The creating action moves along with its object, so the two never lie in different baskets.
    EXPECT_EQ(a->get_is_created_by()->get_basket(), layer->get_user_rec());
    EXPECT_EQ(p->signals.all(), (std::vector<int>{layer_change_pre_signal, layer_change_post_signal}));
    EXPECT_EQ(basket()->find_object_by_name("alpha"), a);  // layers are searched too

    Zor_object* other = dbm_new_model("other", "", false, false, nullptr, nullptr);
    Mes_print_capture out;
    a->set_basket(other->get_user_rec());
    EXPECT_NE(out.text().find("An object cannot be moved from one model to another"), std::string::npos);
    // The refused move changes nothing: the object stays in the layer it was in.
    EXPECT_EQ(a->get_basket(), layer->get_user_rec());
}

TEST_F(Dbm_test, NamesAreFoundByNameAndType)
{
    Zor_object* a = xy(1, 0);
    Zor_object* m = dbm_create_object(basket(), tst().o_marker);
    static_cast<Tst_marker*>(m)->target = a;
    m->close(true, true);
    a->set_name("twin");
    m->set_name("twin");
    Zor_name_manage_cache* cache = basket()->name_cache();
    // Two objects share the name, and the type asked for decides which one is found.
    EXPECT_EQ(cache->find_of_type(tst().o_point, "twin"), a);
    EXPECT_EQ(cache->find_of_type(tst().o_marker, "twin"), m);
    EXPECT_EQ(cache->find_of_type(tst().o_entity, "twin"), nullptr);  // exactly the type
    a->set_name(nullptr);
    EXPECT_FALSE(a->get_flag(flag_name));
    // Without a type the marker is found, as the point has given up its name.
    EXPECT_EQ(cache->find("twin"), m);
    EXPECT_EQ(dbm_global_basket()->find_object_by_name("m"), model_);

    // The name hashes of the cache: bytes as signed values.
    EXPECT_EQ(nam_name_hash("", 101), 0u);
    EXPECT_EQ(nam_name_hash("ab", 101), 98u);
    // The byte 0xe9 is -23 as a signed value, 4294967273 as an unsigned 32-bit one, and modulo 100
    // that leaves 73. Taken as unsigned 233 it would give 33.
    EXPECT_EQ(nam_name_hash("\xe9", 100), 73u);
}

// A name that thousands of objects of the model share, looked for in a
// layer that holds none of them: each was asked for as the n-th in turn,
// every ask walking them all again, hours for a few thousand.
TEST_F(Dbm_test, ANameManyObjectsShareIsLookedForInOneWalk)
{
    Zor_object* layer = tst_make_layer(basket(), "empty");
    for (int i = 0; i < 3000; ++i)
        xy(i, 0)->set_name("same");
    Zor_object* inside = xy(0, 1);
    inside->set_name("same");
    inside->set_basket(layer->get_user_rec());
    Zor_object* elsewhere = tst_make_layer(basket(), "other");
    // The clock starts once the objects exist, so only the two lookups are timed.
    const auto started = std::chrono::steady_clock::now();
    EXPECT_EQ(layer->get_user_rec()->find_object_by_name("same"), inside);
    // The costly case: the model has 3001 objects of this name, and each must be ruled out because
    // none lies in this layer.
    EXPECT_EQ(elsewhere->get_user_rec()->find_object_by_name("same"), nullptr);
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(5));
    EXPECT_EQ(basket()->name_cache()->find_nth_of_type(tst().o_point, "same", 3002), nullptr);
    // Counting starts at one and includes layers: 3000 points in the model and one moved into a
    // layer make 3001, so the 3002nd is null.
    EXPECT_NE(basket()->name_cache()->find_nth_of_type(tst().o_point, "same", 3001), nullptr);
}

TEST_F(Dbm_test, PropertyRelationMakesTheReferringObjectDependent)
{
    Zor_object* a = xy(1, 0);
    Zor_object* m = dbm_create_object(basket(), tst().o_marker);
    // The member is written directly, without the property call used below; once the marker is
    // closed, the entry stands in a's table.
    static_cast<Tst_marker*>(m)->target = a;
    m->close(true, true);
    ASSERT_NE(a->relation_table().find(m, tst().p_target), nullptr);
    EXPECT_TRUE(in_family(m, a));
    Zor_object* b = xy(2, 0);
    m->set_object_property(b, tst().p_target);
    // Setting the property to b also takes the old entry out of a's table, otherwise the marker
    // would still depend on a.
    EXPECT_EQ(a->relation_table().count(), 0u);
    EXPECT_TRUE(in_family(m, b));
    EXPECT_FALSE(in_family(m, a));
}

TEST_F(Dbm_test, BasketTablesByNumberAndId)
{
    // Not closed, so the points enter the tables only through the explicit appends below.
    Zor_object* a = dbm_create_object(basket(), tst().o_point);
    Zor_object* twin = dbm_create_object(basket(), tst().o_point);
    twin->set_unique_number(a->get_unique_nr());
    uint32_t before = basket()->object_table().count;
    uint32_t ids = basket()->object_table().id_count;
    basket()->append(a);
    {
        Mes_print_capture out;
        basket()->append(twin);  // debug check off: both kept, the newer first
        EXPECT_EQ(out.text(), "");
    }
    EXPECT_EQ(basket()->object_table().count, before + 2);
    EXPECT_EQ(basket()->object_table().id_count, ids);  // neither has an id
    // With two objects under one number, the lookup answers the one appended last.
    EXPECT_EQ(basket()->find_object_by_id(a->get_unique_nr()), twin);

    // A global switch, put back below so that later tests run without the check.
    dbm_table_debug_check = true;
    Zor_object* third = dbm_create_object(basket(), tst().o_point);
    third->set_unique_number(a->get_unique_nr());
    Zor_action* n1 = dbm_create_pseudo_interactive_action(basket(), tst().a_note);
    n1->find_par(tst().par(tst().a_note, "m"))->set_enum(tst().ef_fast);
    ASSERT_TRUE(n1->close(false, true));
    Zor_action* n2 = dbm_create_pseudo_interactive_action(basket(), tst().a_note);
    n2->set_unique_number(n1->get_unique_nr());
    {
        Mes_print_capture out;
        basket()->append(third);
        basket()->append(n2);
        std::string text = out.text();
        EXPECT_NE(text.find("Trying to insert an already existing object (by unique_nr) in the hashtable !"),
                  std::string::npos);
        EXPECT_NE(text.find("Trying to insert an already existing action (by unique_nr) in the hashtable !"),
                  std::string::npos);
    }
    dbm_table_debug_check = false;
    EXPECT_TRUE(third->get_flag(flag_in_basket));   // an object goes in anyway
    EXPECT_FALSE(n2->get_flag(flag_in_basket));     // an action does not
    EXPECT_EQ(basket()->find_action_by_id(n1->get_unique_nr()), n1);
    // The action was refused by the basket, so the test still has to free it.
    dbm_free_action(n2, true, true);

    Zor_relation_table table;
    EXPECT_EQ(table.size(), 0u);  // no slots until the first entry
    table.store(a, tst().p_target);
    EXPECT_EQ(table.count(), 1u);
    EXPECT_TRUE(table.remove(a, tst().p_target));
    // Removing the last entry is not what is relied on to give back the slots; size counts slots,
    // count counts entries, and freeing brings size back to zero.
    table.free_buckets();
    EXPECT_EQ(table.size(), 0u);
}
