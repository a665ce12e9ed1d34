// Reading in repair mode: the repair list and its clean-up, the names given
// to what could not be repaired, the id repair that skips the definition
// table, and aborting every open reader of a load.

#include "fio_fixture.h"
#include "stop_answer.h"

#include "model_file/fil_fixups.h"
#include "model_file/fil_format.h"
#include "file_io/fil_input.h"
#include "model_file/fil_repair.h"
#include "file_io/fil_ud_table.h"

#include "dbm/dbm_models.h"
#include "runtime/fut.h"
#include "runtime/zor_stop.h"

#include "basic_records/v_ud_fil_tab.h"

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace {

// Puts the process-wide repair switches back however a test ends.
class Repair : public Fio_test {
protected:
    void TearDown() override
    {
        fut_repair_model = false;
        fut_repair_mode = 0;
        id_repair = false;
        fil_repair_list().clear();
        fil_end_load();
        Fio_test::TearDown();
    }

    static std::string number_text(const Zor_action* a)
    {
        char text[32];
        std::snprintf(text, sizeof text, "%d_%d", static_cast<int>(a->get_unique_nr() >> 16),
                      static_cast<int>(a->get_unique_nr() & 0xffff));
        return text;
    }
};

// The walk at the end of a load takes the just-loaded mark off every object
// of a model of the global basket; with the clean-up on, before the clean-up
// runs. Either way the model reads back as it was saved.
TEST_F(Repair, ALoadLeavesNoObjectMarkedJustLoadedWithOrWithoutTheCleanup)
{
    Zor_object* last = xy(1, 2);
    for (int i = 0; i < 20; ++i)
        last = offset(last, i);
    shift(last, 4);
    const std::string before = fio_dump(basket());
    ASSERT_TRUE(save(basket(), path("marks.mod")));
    for (const int mode : {0, fut_repair_cleanup}) {
        SCOPED_TRACE(mode);
        fut_repair_model = mode != 0;
        fut_repair_mode = mode;
        bool ok = false;
        Zor_object* loaded = load(path("marks.mod"), &ok);
        ASSERT_TRUE(ok);
        int objects = 0, marked = 0;
        for (Zor_object* o = loaded->get_user_rec()->first_object(); o != nullptr; o = Zor_basket_rec::next_object(o)) {
            ++objects;
            marked += o->get_flag(flag_just_loaded) ? 1 : 0;
        }
        EXPECT_EQ(objects, 21);
        EXPECT_EQ(marked, 0);
        EXPECT_EQ(fio_dump(loaded->get_user_rec()), before);
        dbm_set_active_basket(basket());
    }
}

// "-repair_model cleanup": an action whose object parameter cannot be
// resolved gets its result named for the user, goes on the repair list once,
// and the clean-up deletes it with everything built on it.
TEST_F(Repair, UnresolvedParameterIsNamedListedAndCleanedUp)
{
    Zor_object* a = xy(1, 2);
    Zor_object* b = offset(a, 3);
    Zor_object* c = offset(b, 1);
    Zor_object* other = offset(a, 5);
    ASSERT_NE(c, nullptr);
    ASSERT_NE(other, nullptr);
    b->set_name("b", true);
    Zor_action* broken = b->get_is_created_by();
    zor_node_rec* p = fio().par(fio().a_point_offset, "p");
    fut_repair_model = true;
    fut_repair_mode = fut_repair_cleanup;
    fil_repair_list().clear();
    const std::string name = "Obj_par_missing_" + number_text(broken);
    {
        Mes_print_capture out;
        fil_report_unresolved_par(nullptr, p, broken);
        const std::string text = out.text();
        EXPECT_NE(text.find("Can not resolve object parameter"), std::string::npos);
        EXPECT_NE(text.find("res_name: \"" + name + "  Original: b\""), std::string::npos) << text;
    }
    EXPECT_EQ(std::string(b->get_name()), name + "  Original: b");
    // A second report keeps the name and the single entry.
    {
        Mes_print_capture out;
        fil_report_unresolved_par(nullptr, p, broken);
    }
    EXPECT_EQ(std::string(b->get_name()), name + "  Original: b");
    ASSERT_EQ(fil_repair_list().size(), 1u);
    EXPECT_EQ(fil_repair_list()[0].kind, 2);
    EXPECT_EQ(fil_repair_list()[0].element, broken);

    fil_repair_cleanup();
    EXPECT_TRUE(fil_repair_list().empty());
    EXPECT_TRUE(b->deleted_on());
    EXPECT_TRUE(c->deleted_on());
    EXPECT_FALSE(a->deleted_on());
    EXPECT_FALSE(other->deleted_on());
    // The next save leaves the broken part out.
    ASSERT_TRUE(save(basket(), path("a.mod")));
    fut_repair_model = false;
    bool ok = false;
    Zor_object* loaded = load(path("a.mod"), &ok);
    ASSERT_TRUE(ok);
    EXPECT_EQ(loaded->get_user_rec()->find_object_by_id(b->get_unique_nr()), nullptr);
    EXPECT_EQ(loaded->get_user_rec()->find_object_by_id(c->get_unique_nr()), nullptr);
    EXPECT_NE(loaded->get_user_rec()->find_object_by_id(other->get_unique_nr()), nullptr);
}

// Repair mode without the clean-up names the result but lists nothing;
// outside repair mode nothing is renamed.
TEST_F(Repair, OnlyTheCleanupModeListsAndOnlyRepairModeRenames)
{
    Zor_object* b = offset(xy(1, 2), 3);
    Zor_action* broken = b->get_is_created_by();
    zor_node_rec* p = fio().par(fio().a_point_offset, "p");
    {
        Mes_print_capture out;
        fil_report_unresolved_par(nullptr, p, broken);
    }
    EXPECT_EQ(b->get_name(), nullptr);
    fut_repair_model = true;
    fut_repair_mode = fut_repair_resolve;
    {
        Mes_print_capture out;
        fil_report_unresolved_par(nullptr, p, broken);
    }
    EXPECT_EQ(std::string(b->get_name()), "Obj_par_missing_" + number_text(broken));
    EXPECT_TRUE(fil_repair_list().empty());
}

// An action with missing effects: its result, or else its last effect, is
// named so that the user can find it.
TEST_F(Repair, MissingEffectsNameTheResultOrTheLastEffect)
{
    Zor_object* b = offset(xy(1, 2), 3);
    Zor_action* action = b->get_is_created_by();
    const std::string name = "Obj_act_missing_effects_" + number_text(action);
    Zor_object* effect = xy(7, 7);
    effect->set_name("e", true);
    {
        Mes_print_capture out;
        fil_repair_missing_effects(action, b, effect);
        const std::string text = out.text();
        EXPECT_NE(text.find("with missing effects"), std::string::npos);
        EXPECT_NE(text.find("has a result of type"), std::string::npos);
    }
    EXPECT_EQ(std::string(b->get_name()), name);
    EXPECT_EQ(std::string(effect->get_name()), "e");
    {
        Mes_print_capture out;
        fil_repair_missing_effects(action, nullptr, effect);
        EXPECT_NE(out.text().find("has an effect of type"), std::string::npos);
    }
    EXPECT_EQ(std::string(effect->get_name()), name + "  Original: e");
}

// "-repair_id": the user-definition table of a file is taken as it is; no
// definition is loaded (and no failure to load one stops the read).
TEST_F(Repair, IdRepairSkipsTheDefinitionTableCheck)
{
    const uint32_t missing = fil_marked | 0x7123u;
    Fil_ud_file_table entries;
    entries.store(missing, fio().kind("udot"), "/nowhere/missing.udo");
    const std::unique_ptr<Zor_value> table(basic_ud_table_to_value(entries));
    fil_global_ud_table().clear();
    {
        Mes_print_capture out;
        EXPECT_FALSE(fil_check_user_definition_table(table.get()));
    }
    EXPECT_NE(fil_global_ud_table().find(missing), nullptr);
    fil_global_ud_table().clear();
    id_repair = true;
    {
        Mes_print_capture out;
        EXPECT_TRUE(fil_check_user_definition_table(table.get()));
        EXPECT_EQ(out.text().find("missing.udo"), std::string::npos);
    }
    EXPECT_EQ(fil_global_ud_table().find(missing), nullptr);
}

// Aborting a load clears every reader that is open in it; a reader made
// before the load began, or after it ended, is not touched.
TEST_F(Repair, AbortingALoadStopsEveryOpenReader)
{
    xy(1, 2);
    ASSERT_TRUE(save(basket(), path("a.mod")));
    auto reader = [&](Zor_object* model) {
        return std::make_unique<Zor_fil_model_input_class>(fio().kind("model"), model->get_user_rec(),
                                                           path("a.mod").c_str(), false,
                                                           Zor_fil_model_input_class::source_file, nullptr, true);
    };
    Zor_object* first = dbm_new_model("first", path("a.mod").c_str(), false, false, nullptr, fio().kind("model"));
    Zor_object* second = dbm_new_model("second", path("a.mod").c_str(), false, false, nullptr, fio().kind("model"));

    // No load running: aborting does nothing.
    auto outside = reader(first);
    ASSERT_TRUE(outside->ok());
    fil_abort_all_inputs();
    EXPECT_TRUE(outside->ok());
    EXPECT_FALSE(fil_load_aborted());
    outside.reset();

    fil_begin_load();
    auto one = reader(first);
    auto two = reader(second);
    ASSERT_TRUE(one->ok());
    ASSERT_TRUE(two->ok());
    fil_abort_all_inputs();
    EXPECT_TRUE(fil_load_aborted());
    EXPECT_FALSE(one->ok());
    EXPECT_FALSE(two->ok());
    // A cleared reader reads nothing.
    one->read(true, false);
    EXPECT_FALSE(one->ok());
    EXPECT_EQ(first->get_user_rec()->first_object(), nullptr);
    one.reset();
    two.reset();
    fil_end_load();
    EXPECT_FALSE(fil_load_aborted());

    // The next load starts clean.
    fil_begin_load();
    auto three = reader(first);
    ASSERT_TRUE(three->ok());
    three->read(true, false);
    EXPECT_TRUE(three->ok());
    EXPECT_NE(first->get_user_rec()->first_object(), nullptr);
}

}  // namespace

// A load is an interruptible operation: a stop in the middle ends the read
// early, and a load that nobody stops reads everything.
TEST_F(Repair, AStopOfTheUserEndsAModelLoadEarly)
{
    for (int i = 0; i < 20; ++i)
        xy(i, 2 * i);
    ASSERT_TRUE(save(basket(), path("many.mod")));
    auto count_read = [&](int polls, std::vector<std::string>* calls) {
        Test_stop_after stop(polls);
        zor_install_stop(&stop, "test");
        Zor_object* model =
            dbm_new_model("stopped", path("many.mod").c_str(), false, false, nullptr, fio().kind("model"));
        Zor_fil_model_input_class input(fio().kind("model"), model->get_user_rec(), path("many.mod").c_str(), false,
                                        Zor_fil_model_input_class::source_file, nullptr, true);
        input.read(true, false);
        int objects = 0;
        for (Zor_object* o = model->get_user_rec()->first_object(); o != nullptr; o = Zor_basket_rec::next_object(o))
            ++objects;
        zor_install_stop(nullptr, nullptr);
        *calls = stop.calls;
        return objects;
    };
    std::vector<std::string> calls;
    const int all = count_read(1000000, &calls);
    EXPECT_GE(all, 20);
    EXPECT_EQ(calls, (std::vector<std::string>{"begin stop_load_event", "end stop_load_event"}));
    EXPECT_LT(count_read(5, &calls), all);
    EXPECT_EQ(calls, (std::vector<std::string>{"begin stop_load_event", "end stop_load_event"}));
}
