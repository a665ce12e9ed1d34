// Layers seen from objects (the remembered active layer, moving families
// between layers, taking a family out of the evaluation), the table of
// objects of a load in progress, and the operations the modules call under
// names of their own.

#include "tst_fixture.h"

#include "dbm/dbm_attrib.h"
#include "dbm/dbm_hooks.h"
#include "dbm/dbm_load_table.h"
#include "dbm/dbm_number_index.h"
#include "dbm/dbm_marker.h"
#include "dbm/dbm_services.h"
#include "dbm/zor_group.h"

#include <algorithm>

namespace {

std::size_t count_of(const std::string& text, const std::string& part)
{
    std::size_t n = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
        ++n;
    return n;
}

bool evaluated(Zor_action* action)
{
    return action->get_flag(flag_evaluated);
}

}  // namespace

TEST_F(Dbm_test, ModelRemembersItsActiveLayerWhileItIsAnUnlockedLayerOfIt)
{
    Zor_object* l1 = tst_make_layer(basket(), "l1");
    Zor_object* l2 = tst_make_layer(basket(), "l2");
    EXPECT_EQ(model_->get_remembered_active_layer(), basket());

    dbm_show_active_layer(l1->get_user_rec());
    EXPECT_EQ(model_->get_remembered_active_layer(), l1->get_user_rec());
    EXPECT_EQ(model_->get_layer_to_activate(), l1->get_user_rec());
    dbm_show_active_layer(basket());
    EXPECT_EQ(model_->get_remembered_active_layer(), basket());

    // A locked layer is forgotten: unlocking it later does not bring it back.
    dbm_show_active_layer(l2->get_user_rec());
    l2->get_user_rec()->locked = true;
    EXPECT_EQ(model_->get_remembered_active_layer(), basket());
    l2->get_user_rec()->locked = false;
    EXPECT_EQ(model_->get_remembered_active_layer(), basket());

    // A layer that is gone is not answered.
    dbm_show_active_layer(l1->get_user_rec());
    dbm_set_active_basket(basket());
    dbm_free_object(l1, 0);
    EXPECT_EQ(model_->get_remembered_active_layer(), basket());
}

TEST_F(Dbm_test, MovingToALayerTakesTheInputsOfTheCreatorAlongAndJournalsEachMove)
{
    Zor_object* layer = tst_make_layer(basket(), "l");
    Zor_object* p = xy(0, 0);
    Zor_object* q = offset(p, 1);
    Zor_object* other = xy(5, 0);
    open_journal();
    ASSERT_TRUE(q->move_to_layer(layer->get_user_rec(), true, nullptr));
    EXPECT_EQ(q->get_basket(), layer->get_user_rec());
    EXPECT_EQ(p->get_basket(), layer->get_user_rec());
    EXPECT_EQ(other->get_basket(), basket());
    EXPECT_EQ(count_of(journal_text(), "move_object_to_layer ("), 2u);

    // Back again without journal, the family handed to the caller.
    Zor_group_rec family;
    ASSERT_TRUE(q->move_to_layer(basket(), false, &family));
    EXPECT_EQ(family.count(), 2);
    EXPECT_TRUE(family.is_object_present(p) && family.is_object_present(q));
    EXPECT_EQ(p->get_basket(), basket());
    EXPECT_EQ(count_of(journal_text(), "move_object_to_layer ("), 2u);
}

TEST_F(Dbm_test, MovingToALayerIsRefusedForUserDefinedPartsAndLockedLayers)
{
    Zor_object* layer = tst_make_layer(basket(), "l");
    Zor_object* p = xy(0, 0);
    Zor_object* q = offset(p, 1);
    // A member from a user-defined type anywhere in the family: nothing moves.
    p->set_flag(flag_inherited, true);
    EXPECT_FALSE(q->move_to_layer(layer->get_user_rec(), false, nullptr));
    EXPECT_EQ(q->get_basket(), basket());
    EXPECT_EQ(p->get_basket(), basket());
    p->set_flag(flag_inherited, false);

    // From a locked layer: each member stays where it is, with a warning.
    ASSERT_TRUE(q->move_to_layer(layer->get_user_rec(), false, nullptr));
    layer->get_user_rec()->locked = true;
    Mes_print_capture out;
    q->move_to_layer(basket(), false, nullptr);
    EXPECT_NE(out.text().find("An object in a locked layer cannot be moved to another layer"), std::string::npos);
    EXPECT_EQ(q->get_basket(), layer->get_user_rec());
    EXPECT_EQ(p->get_basket(), layer->get_user_rec());
}

TEST_F(Dbm_test, TakingAFamilyOutOfTheEvaluationLeavesItsManipulatorsEvaluated)
{
    Zor_object* p = xy(0, 0);
    Zor_action* s = shift(p, 1);
    Zor_object* q = offset(p, 1);
    ASSERT_TRUE(q->eval());
    ASSERT_TRUE(evaluated(s) && evaluated(q->get_is_created_by()));

    p->special_uneval_family_no_manip(dbm_invalid_marker);
    EXPECT_FALSE(evaluated(q->get_is_created_by()));
    EXPECT_FALSE(evaluated(p->get_is_created_by()));
    EXPECT_TRUE(evaluated(s));
    // The full invalidation does take the manipulator along.
    ASSERT_TRUE(q->eval());
    p->uneval(true);
    EXPECT_FALSE(evaluated(s));

    // With the caller's marker, what an earlier call reached is left alone.
    ASSERT_TRUE(q->eval());
    int marker = dbm_alloc_marker();
    p->special_uneval_family_no_manip(marker);
    ASSERT_TRUE(q->eval());
    q->special_uneval_family_no_manip(marker);
    EXPECT_TRUE(evaluated(q->get_is_created_by()));
    dbm_release_marker(marker);
}

TEST_F(Dbm_test, TableOfALoadFindsRenumberedObjectsAndNestsWithItsPrevious)
{
    Zor_object* a = dbm_create_object(basket(), tst().o_point);
    Zor_object* b = dbm_create_object(basket(), tst().o_point);
    a->close(true, true);
    b->close(true, true);
    Zor_object* other_model = dbm_new_model("other", "", false, false, nullptr, nullptr);
    const uint32_t former = 0x7ffff0u;
    ASSERT_EQ(basket()->find_object_by_id(former), nullptr);

    Dbm_number_table* outer_previous = dbm_create_renumber_table();
    EXPECT_EQ(outer_previous, nullptr);
    Dbm_number_table* outer = dbm_load_object_table;
    outer->record(former, a);
    outer->record(b->get_unique_nr(), a);
    EXPECT_EQ(basket()->find_object_by_id(former), a);
    EXPECT_EQ(other_model->get_user_rec()->find_object_by_id(former), a);
    // The basket's own table comes first.
    EXPECT_EQ(basket()->find_object_by_id(b->get_unique_nr()), b);

    Dbm_number_table* inner_previous = dbm_create_renumber_table();
    EXPECT_EQ(inner_previous, outer);
    EXPECT_EQ(basket()->find_object_by_id(former), nullptr);
    dbm_delete_renumber_table(inner_previous);
    EXPECT_EQ(dbm_load_object_table, outer);
    EXPECT_EQ(basket()->find_object_by_id(former), a);

    // A freed object leaves the table.
    dbm_free_object(a, 0);
    EXPECT_EQ(basket()->find_object_by_id(former), nullptr);
    dbm_delete_renumber_table(outer_previous);
    EXPECT_EQ(dbm_load_object_table, nullptr);
}

// A reader that keeps what find(number) answered trusts it until the
// counter moves: it must move for every change that can alter an answer
// given before, and stays for an object entered under a fresh number.
TEST_F(Dbm_test, ObjectTablesCountEveryChangeOfAnAnswerByNumber)
{
    Zor_object* a = dbm_create_object(basket(), tst().o_point);
    a->close(true, true);
    const uint32_t number = a->get_unique_nr();
    ASSERT_EQ(basket()->find_object_by_id(number), a);

    uint64_t seen = Dbm_object_table::answer_changes;
    Zor_object* fresh = dbm_create_object(basket(), tst().o_point);
    fresh->close(true, true);
    EXPECT_EQ(Dbm_object_table::answer_changes, seen) << "a fresh number changes no answer";

    // Entered under a number already there: the newer object is found.
    Zor_object* twin = dbm_create_object(basket(), tst().o_point);
    twin->close(true, true);
    basket()->remove(twin);
    twin->set_unique_number(number);
    seen = Dbm_object_table::answer_changes;
    basket()->append(twin);
    EXPECT_GT(Dbm_object_table::answer_changes, seen);
    EXPECT_EQ(basket()->find_object_by_id(number), twin);

    seen = Dbm_object_table::answer_changes;
    dbm_free_object(twin, 0);
    EXPECT_GT(Dbm_object_table::answer_changes, seen);
    EXPECT_EQ(basket()->find_object_by_id(number), a);

    // A model freed takes its tables along.
    Zor_object* other_model = dbm_new_model("other", "", false, false, nullptr, nullptr);
    dbm_set_active_basket(basket());
    seen = Dbm_object_table::answer_changes;
    dbm_free_object(other_model, 1);
    EXPECT_GT(Dbm_object_table::answer_changes, seen);
}

// Objects and actions are found by number through their places in the
// order of entry: after the tables grew, after removals from the middle
// that close the order up (every place after them moves), and of two
// objects under one number the newer, across such a close-up too.
TEST_F(Dbm_test, ElementsAreFoundByNumberAcrossGrowthRemovalsAndCloseUps)
{
    Zor_object* first = dbm_create_object(basket(), tst().o_point);
    first->close(true, true);
    const uint32_t shared = first->get_unique_nr();
    Zor_object* twin = dbm_create_object(basket(), tst().o_point);
    twin->close(true, true);
    basket()->remove(twin);
    twin->set_unique_number(shared);
    basket()->append(twin);

    std::vector<Zor_object*> points;
    for (int i = 0; i < 300; ++i)
        points.push_back(xy(i, 0));
    std::vector<std::pair<uint32_t, uint32_t>> gone;  // object and action numbers
    std::vector<Zor_object*> kept;
    for (std::size_t i = 0; i < points.size(); ++i) {
        Zor_object* p = points[i];
        if (i < 20 || i >= 260 || i % 10 == 0) {
            kept.push_back(p);
            continue;
        }
        Zor_action* creator = p->get_is_created_by();
        ASSERT_NE(creator, nullptr);
        gone.emplace_back(p->get_unique_nr(), creator->get_unique_nr());
        dbm_free_object(p, 0);
        dbm_free_action(creator, false, false);
    }
    // Made after the close-ups, at the places behind them.
    for (int i = 0; i < 40; ++i)
        kept.push_back(xy(i, 1));

    for (Zor_object* p : kept) {
        EXPECT_EQ(basket()->find_object_by_id(p->get_unique_nr()), p);
        Zor_action* creator = p->get_is_created_by();
        EXPECT_EQ(basket()->find_action_by_id(creator->get_unique_nr()), creator);
    }
    for (const auto& [object, action] : gone) {
        EXPECT_EQ(basket()->find_object_by_id(object), nullptr);
        EXPECT_EQ(basket()->find_action_by_id(action), nullptr);
    }
    EXPECT_EQ(basket()->find_object_by_id(shared), twin);
    dbm_free_object(twin, 0);
    EXPECT_EQ(basket()->find_object_by_id(shared), first);
}

// Made in the order of their numbers, objects and actions are found by
// their numbers alone: after removals from the middle and from the end
// (whose place the next one takes), and never for a number between them or
// beyond them. An object entered again under a lower number makes the
// chains; a close-up of an order whose numbers rise again goes back.
TEST_F(Dbm_test, ElementsMadeInTheOrderOfTheirNumbersAreFoundWithOrWithoutChains)
{
    const Dbm_number_index<Zor_object>& numbers = basket()->object_table().numbers;
    std::vector<Zor_object*> points;
    for (int i = 0; i < 200; ++i)
        points.push_back(xy(i, 0));
    ASSERT_EQ(numbers.buckets(), 0u) << "made in the order of their numbers";
    std::vector<uint32_t> gone_objects, gone_actions;
    // The place a look-up in the order leaves behind an object: one past
    // the object's place, whatever place it started from.
    const auto place_after = [&](uint32_t number) {
        uint32_t place = 0;
        basket()->find_object_in_order(number, place);
        return place;
    };
    std::vector<std::pair<uint32_t, uint32_t>> gone_places;  // number, place after it
    const auto drop = [&](std::size_t i) {
        Zor_action* creator = points[i]->get_is_created_by();
        gone_places.emplace_back(points[i]->get_unique_nr(), place_after(points[i]->get_unique_nr()));
        gone_objects.push_back(points[i]->get_unique_nr());
        gone_actions.push_back(creator->get_unique_nr());
        dbm_free_object(points[i], 0);
        dbm_free_action(creator, false, false);
        points[i] = nullptr;
    };
    // Looked for from a guessed place, a number answers as looked for
    // anywhere: at its place, beside it, past the order's end, at another
    // number's place; the place then stands behind the answer, or stays.
    const auto check_in_order = [&](uint32_t number, uint32_t after, std::initializer_list<uint32_t> starts) {
        Zor_object* expected = basket()->find_object_by_id(number, true);
        for (uint32_t start : starts) {
            uint32_t place = start;
            EXPECT_EQ(basket()->find_object_in_order(number, place), expected) << number << " from " << start;
            EXPECT_EQ(place, expected != nullptr ? after : start) << number << " from " << start;
        }
    };
    const auto check = [&](const char* step) {
        SCOPED_TRACE(step);
        uint32_t end = 0;
        for (Zor_object* p : points)
            if (p != nullptr)
                end = std::max(end, place_after(p->get_unique_nr()));
        for (Zor_object* p : points) {
            if (p == nullptr)
                continue;
            const uint32_t after = place_after(p->get_unique_nr());
            ASSERT_GT(after, 0u);
            check_in_order(p->get_unique_nr(), after,
                           {0u, after - 2, after - 1, after, end, end + 1, UINT32_MAX});
        }
        // A number gone from the order, from the hole it left (or what
        // took its place) and beside it.
        for (const auto& [number, after] : gone_places)
            check_in_order(number, after, {after - 1, after, end, UINT32_MAX});
        uint32_t highest = 0;
        for (Zor_object* p : points) {
            if (p == nullptr)
                continue;
            Zor_action* creator = p->get_is_created_by();
            EXPECT_EQ(basket()->find_object_by_id(p->get_unique_nr()), p);
            EXPECT_EQ(basket()->find_action_by_id(creator->get_unique_nr()), creator);
            highest = std::max({highest, p->get_unique_nr(), creator->get_unique_nr()});
        }
        for (uint32_t n : gone_objects)
            EXPECT_EQ(basket()->find_object_by_id(n), nullptr) << n;
        for (uint32_t n : gone_actions)
            EXPECT_EQ(basket()->find_action_by_id(n), nullptr) << n;
        EXPECT_EQ(basket()->find_object_by_id(highest + 1), nullptr);
        EXPECT_EQ(basket()->find_action_by_id(highest + 1), nullptr);
        EXPECT_EQ(basket()->find_object_by_id(1), nullptr);
    };
    drop(50);
    drop(199);
    drop(198);
    points.push_back(xy(0, 1));
    EXPECT_EQ(numbers.buckets(), 0u);
    check("numbers alone");

    Zor_object* moved = points[10];
    basket()->remove(moved);
    moved->set_unique_number(gone_objects.front());
    gone_objects.erase(gone_objects.begin());
    const uint32_t old_after = gone_places.front().second;
    gone_places.erase(gone_places.begin());
    basket()->append(moved);
    EXPECT_NE(numbers.buckets(), 0u);
    // Its number from where that number stood before.
    check_in_order(moved->get_unique_nr(), place_after(moved->get_unique_nr()), {old_after - 1, old_after});
    check("chains");

    // The order closes up once it holds more holes than elements.
    dbm_free_object(moved, 0);
    points[10] = nullptr;
    for (std::size_t i = 20; i < 180; ++i)
        if (points[i] != nullptr)
            drop(i);
    EXPECT_EQ(numbers.buckets(), 0u) << "closed up, the numbers rise again";
    check("closed up");

    // A basket with nothing in its order answers none from any place.
    Zor_basket_rec* empty = tst_make_layer(basket(), "empty")->get_user_rec();
    const uint32_t some = points[0]->get_unique_nr();
    for (uint32_t start : {0u, 1u, UINT32_MAX}) {
        uint32_t place = start;
        EXPECT_EQ(empty->find_object_in_order(some, place), nullptr);
        EXPECT_EQ(place, start);
    }
}

TEST_F(Dbm_test, StartupModelIsTheFirstModelMade)
{
    EXPECT_EQ(dbm_get_startup_model(), basket());
    dbm_new_model("second", "", false, false, nullptr, nullptr);
    EXPECT_EQ(dbm_get_startup_model(), basket());
    EXPECT_EQ(dbm_main_model(), basket());
}

TEST_F(Dbm_test, UserAttributesCopiedIntoAnotherModelReferToTheCounterparts)
{
    Zor_object* p = xy(0, 0);
    Zor_object* r = xy(1, 0);
    zor_boolean refused = false;
    p->set_user_attrib("ref", r, refused, "t", dbm_attrib_string, false, true);
    ASSERT_FALSE(refused);

    Zor_object* b_model = dbm_new_model("b", "", false, false, nullptr, nullptr);
    Zor_basket_rec* b = b_model->get_user_rec();
    Zor_object* r_in_b = r->copy_to_model(b, false);
    ASSERT_NE(r_in_b, nullptr);
    Zor_object* target = dbm_create_object(b, tst().o_point);
    target->close(true, true);
    Zor_object::copy_user_attribs(p, target, b);
    EXPECT_EQ(target->find_user_attrib_by_name("ref"), r_in_b);
    EXPECT_STREQ(target->get_user_attrib("ref"), "t");

    // Within one model the reference stays.
    Zor_object* same = xy(2, 0);
    Zor_object::copy_user_attribs(p, same, basket());
    EXPECT_EQ(same->find_user_attrib_by_name("ref"), r);
}

TEST_F(Dbm_test, ObjectOfAnActionByNumberIsMadeOnceAndAWrongNodeIsRefused)
{
    Zor_action* owner = xy(0, 0)->get_is_created_by();
    Zor_object* first = dbm_new_object(owner, nullptr, tst().o_point, 3, 0, nullptr);
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(first->programmed_on());
    first->close(true, true);
    EXPECT_EQ(dbm_new_object(owner, nullptr, tst().o_point, 3, 0, nullptr), first);
    Zor_object* second = dbm_new_object(owner, nullptr, tst().o_point, 4, 0, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_NE(second, first);
    second->close(true, true);

    Mes_print_capture out;
    EXPECT_EQ(dbm_new_object(owner, nullptr, tst().a_point_xy, 5, 0, nullptr), nullptr);
    EXPECT_NE(out.text().find("Cannot allocate an object with this descriptor!"), std::string::npos);
}

TEST_F(Dbm_test, ParameterFoundByVisitingIsTheOneOfTheNode)
{
    Zor_object* p = xy(0, 0);
    Zor_action* offset_action = offset(p, 1)->get_is_created_by();
    Zor_action* mid_action = mid({p, xy(2, 0)})->get_is_created_by();
    struct Case {
        Zor_action* action;
        zor_node_rec* node;
    } cases[] = {
        {offset_action, tst().par(tst().a_point_offset, "d")},
        {offset_action, tst().par(tst().a_point_offset, "p")},
        {mid_action, tst().par(tst().a_point_mid, "pts")},
    };
    for (const Case& c : cases) {
        Zor_par* found = dbm_find_par_by_visit(c.action, c.node);
        ASSERT_NE(found, nullptr) << c.node->name;
        EXPECT_EQ(found->get_node(), c.node);
        EXPECT_EQ(found, c.action->find_par(c.node));
    }
    EXPECT_EQ(dbm_find_par_by_visit(offset_action, tst().par(tst().a_point_mid, "pts")), nullptr);
}

TEST_F(Dbm_test, ExchangingAStarElementMovesItsRegistrationOnRequest)
{
    Zor_object* a = xy(0, 0);
    Zor_object* b = xy(2, 0);
    Zor_object* c = xy(4, 0);
    Zor_action* action = mid({a, b})->get_is_created_by();
    auto* star = static_cast<Zor_star*>(action->get_pars());
    Zor_par* old_element = star->first();
    Zor_par* new_element = star->prepare_star_element(action);
    new_element->set_object(c);
    auto users = [](Zor_object* o) { return o->get_used_by_list().size(); };
    const std::size_t a_users = users(a);

    ASSERT_TRUE(Zor_par::exchange_par(star, old_element, new_element,
                                      dbm_exchange_move_registration | dbm_exchange_destroy_old));
    EXPECT_EQ(star->first(), new_element);
    EXPECT_EQ(users(a), a_users - 1);
    EXPECT_EQ(users(c), 1u);
    // A parameter that is not in the holder's tree is not exchanged.
    Zor_par* stray = star->prepare_star_element(action);
    EXPECT_FALSE(Zor_par::exchange_par(star, stray, stray, 0));
    delete stray;
}

TEST_F(Dbm_test, CopyByFileNeedsTheModelFileLayerAndLeavesTheTargetAloneWithout)
{
    ASSERT_FALSE(dbm_files().connected());
    Zor_object* kept = xy(0, 0);
    Zor_object* other = dbm_new_model("src", "", false, false, nullptr, nullptr);
    EXPECT_TRUE(dbm_copy_basket_by_file(basket(), basket(), true, false, true, dbm_invalid_marker));
    EXPECT_FALSE(dbm_copy_basket_by_file(basket(), other->get_user_rec(), true, false, true, dbm_invalid_marker));
    EXPECT_FALSE(basket()->copy_from(other->get_user_rec()));
    EXPECT_EQ(kept->get_basket(), basket());
    EXPECT_EQ(basket()->find_object_by_id(kept->get_unique_nr()), kept);
}

namespace {

// Records what the basic module was asked to do, for one test.
class Definition_hook_log {
public:
    Definition_hook_log()
    {
        log().clear();
        saved_ = dbm_install_basic(&basic_, "test");
    }
    ~Definition_hook_log() { dbm_install_basic(saved_, "test"); }
    Definition_hook_log(const Definition_hook_log&) = delete;
    Definition_hook_log& operator=(const Definition_hook_log&) = delete;

    static std::vector<std::string>& log()
    {
        static std::vector<std::string> entries;
        return entries;
    }

private:
    struct Logging_basic : Dbm_basic_interface {
        void save_layer_file(Zor_object* layer) override { log().push_back(std::string("save ") + layer->get_name()); }
        void save_definition_file(zor_node_rec* node) override { log().push_back(std::string("save ") + node->name); }
        void run_layer_action(Zor_object* layer, zor_boolean flag) override
        {
            log().push_back(std::string("layer ") + layer->get_name() + (flag ? " true" : " false"));
        }
        void remove_location_entry(uint32_t number) override { log().push_back("forget " + std::to_string(number)); }
    } basic_;
    Dbm_basic_interface* saved_ = nullptr;
};

}  // namespace

TEST_F(Dbm_test, ExternalLayerMadeInternalIsLoadedOrSavedFirstAndLosesItsFile)
{
    struct Case {
        const char* file;
        bool read_only;
        const char* first_step;  // none: only the location entry goes
    } cases[] = {
        {"", false, "layer l true"},
        {"/d/l.lay", false, "save l"},
        {"/d/l.lay", true, nullptr},
    };
    for (const Case& c : cases) {
        Zor_object* layer = tst_make_layer(basket(), "l");
        Zor_basket_rec* record = layer->get_user_rec();
        record->external = true;
        record->file_name = c.file;
        record->read_only = c.read_only;
        Definition_hook_log hooks;
        layer->make_layer_internal();
        std::vector<std::string> expected;
        if (c.first_step != nullptr)
            expected.push_back(c.first_step);
        expected.push_back("forget " + std::to_string(layer->get_unique_nr()));
        EXPECT_EQ(Definition_hook_log::log(), expected) << c.file;
        EXPECT_FALSE(record->external);
        EXPECT_TRUE(record->read_only && record->changed);
        EXPECT_TRUE(record->file_name.is_empty());
    }
    // A layer that is not external stays as it is.
    Zor_object* plain = tst_make_layer(basket(), "p");
    plain->get_user_rec()->file_name = "/d/p.lay";
    Definition_hook_log hooks;
    plain->make_layer_internal();
    EXPECT_TRUE(Definition_hook_log::log().empty());
    EXPECT_STREQ(plain->get_user_rec()->file_name.content(), "/d/p.lay");
}

TEST_F(Dbm_test, DefinitionMadeInternalIsSavedOnlyWithChangesAndLosesItsFile)
{
    zor_node_rec* node = tst().o_marker;
    Zor_object* definition_model = dbm_new_model("def", "", false, false, nullptr, nullptr);
    Zor_user_definition_rec record;
    record.basket = definition_model->get_user_rec();
    dbm_add_info_to_node(node, glob_udot_or_uda_info_id, &record);
    const std::string forget = "forget " + std::to_string(static_cast<uint32_t>(node->number));
    for (const bool changed : {true, false}) {
        record.basket->file_name = "/d/def.udo";
        record.basket->changed = changed;
        Definition_hook_log hooks;
        dbm_make_definition_internal(node);
        std::vector<std::string> expected;
        if (changed)
            expected.push_back(std::string("save ") + node->name);
        expected.push_back(forget);
        EXPECT_EQ(Definition_hook_log::log(), expected);
        EXPECT_TRUE(record.basket->file_name.is_empty());
        EXPECT_TRUE(record.basket->changed);
    }
    // Without a file there is nothing to do.
    {
        Definition_hook_log hooks;
        dbm_make_definition_internal(node);
        EXPECT_TRUE(Definition_hook_log::log().empty());
    }
    dbm_remove_info_from_node(node, glob_udot_or_uda_info_id);
}
