// The rules a read follows beside the records themselves: when stored
// numbers are kept, the views remembered for a merge, and the fitting of the
// user-attribute tables after a read.

#include "fio_fixture.h"

#include "file_io/fil_hooks.h"
#include "file_io/fil_input.h"
#include "file_io/fil_output.h"

#include "dbm/dbm_attrib.h"
#include "dbm/dbm_hooks.h"
#include "dbm/dbm_models.h"

#include <set>
#include <string>
#include <vector>

namespace {

// Most tests here build a model in memory, save it to a file, read that file into a second model
// and compare the two. The rules under test depend on process-wide state (the dissolved object,
// the attribute resizing flag, the list of merged views), so a test that changes it has to hand it
// back for the next one.
class Reading_rules : public Fio_test {
protected:
    void TearDown() override
    {
        // An ASSERT that fails leaves the test body at once and skips any reset written further
        // down, so the globals are put back here, which runs either way.
        fil_set_dissolved_object(nullptr);
        dbm_attrib_table_resizing = true;
        Fio_test::TearDown();
    }

    // An instance of the user-defined object type, owning a basket.
    Zor_object* instance(const char* name)
    {
        Zor_object* o = dbm_create_object(basket(), fio().o_udo);
        o->set_name(name, true);
        o->close(true, true);
        return o;
    }

    // Reads the file into a new model (marked under definition when asked)
    // with new numbers unless they are kept by a rule.
    Zor_object* merge(const std::string& file, bool under_definition = false)
    {
        Zor_object* target = dbm_new_model("target", "", false, false, nullptr, nullptr);
        // The mark has to be set before the read, as the choice between stored and new numbers
        // depends on it.
        target->get_user_rec()->under_definition = under_definition;
        Zor_fil_model_input_class reader(fio().kind("model"), target->get_user_rec(), file.c_str(), false,
                                         Zor_fil_model_input_class::source_file, nullptr, false);
        // EXPECT is used because ASSERT cannot return from a function that has a result. After a
        // failed read the caller therefore still gets the target, perhaps only partly filled.
        EXPECT_TRUE(reader.ok());
        reader.read(true, false);
        EXPECT_TRUE(reader.ok());
        return target;
    }
};

// Objects that are not points are skipped. Equal numbers collapse in the set, so a size of 2 also
// proves that two points have different numbers.
std::set<uint32_t> numbers_of_points(Zor_basket_rec* b)
{
    std::set<uint32_t> numbers;
    for (Zor_object* o = b->first_object(); o != nullptr; o = Zor_basket_rec::next_object(o))
        if (fio_point(o) != nullptr)
            numbers.insert(o->get_unique_nr());
    return numbers;
}

TEST_F(Reading_rules, StoredNumbersAreKeptWhereTheRulesSay)
{
    Zor_basket_rec* model = basket();
    Zor_basket_rec* layer = nested(model, "layer")->get_user_rec();
    dbm_set_active_basket(model);
    Zor_object* first = instance("first");
    Zor_object* second = instance("second");
    Zor_object* other_model = dbm_new_model("other", "", false, false, nullptr, nullptr);
    struct Case {
        const char* what;
        Zor_basket_rec* basket;
        Zor_object* dissolved;
        bool under_definition;
        bool kept;
    };
    // The under_definition column is applied to the enclosing model, not to the row's own basket.
    // The layer and instance rows thus show that the mark reaches nested baskets, and the last row
    // that it does not reach a separate model.
    const Case cases[] = {
        {"the root basket", dbm_global_basket(), nullptr, false, true},
        {"a model", model, nullptr, false, false},
        {"a layer", layer, nullptr, false, false},
        {"an instance", first->get_user_rec(), nullptr, false, false},
        {"the instance dissolved", first->get_user_rec(), first, false, false},
        {"another instance while one is dissolved", second->get_user_rec(), first, false, true},
        {"a layer while an instance is dissolved", layer, first, false, false},
        {"a model under definition", model, nullptr, true, true},
        {"a layer of a model under definition", layer, nullptr, true, true},
        {"an instance in a model under definition", second->get_user_rec(), nullptr, true, true},
        {"another model", other_model->get_user_rec(), nullptr, true, false},
    };
    for (const Case& c : cases) {
        // Both settings are written for each row, so none is left over from the row before.
        fil_set_dissolved_object(c.dissolved);
        model->under_definition = c.under_definition;
        EXPECT_EQ(bool(fil_keep_numbers_for(c.basket, false)), c.kept) << c.what;
        // An explicit request to keep the numbers wins over the whole table, even for the
        // dissolved instance itself.
        EXPECT_TRUE(fil_keep_numbers_for(c.basket, true)) << c.what;
    }
}

TEST_F(Reading_rules, ModelUnderDefinitionTakesTheStoredNumbers)
{
    xy(1, 2);
    xy(3, 4);
    const std::set<uint32_t> stored = numbers_of_points(basket());
    ASSERT_TRUE(save(basket(), path("a.mod")));

    Zor_object* merged = merge(path("a.mod"));
    // The size is checked first because the loop below would pass without testing anything if no
    // points had been read.
    EXPECT_EQ(numbers_of_points(merged->get_user_rec()).size(), 2u);
    for (uint32_t n : numbers_of_points(merged->get_user_rec()))
        EXPECT_EQ(stored.count(n), 0u);

    // The same file now gives the opposite result, although the source model still holds points
    // with these numbers.
    Zor_object* defined = merge(path("a.mod"), true);
    EXPECT_EQ(numbers_of_points(defined->get_user_rec()), stored);
}

TEST_F(Reading_rules, MergedViewsAreRemembered)
{
    // The module's views are not selectable: a view goes into the file by
    // its name.
    Zor_object* view = dbm_create_object(basket(), fio().o_view);
    view->set_name("plan", true);
    view->close(true, true);
    xy(1, 1);
    const uint32_t stored = view->get_unique_nr();
    ASSERT_TRUE(save(basket(), path("v.mod")));

    // Read with its own numbers: nothing to merge.
    bool ok = false;
    load(path("v.mod"), &ok, true);
    ASSERT_TRUE(ok);
    // This also proves the list starts empty, so the single entry expected below comes from the
    // merge.
    EXPECT_TRUE(fil_view_merge_list().empty());

    Zor_object* merged = merge(path("v.mod"));
    // ASSERT stops the test here on an empty list, where taking element 0 would be out of range.
    ASSERT_EQ(fil_view_merge_list().size(), 1u);
    const Fil_view_merge& entry = fil_view_merge_list()[0];
    EXPECT_EQ(entry.view->get_basket(), merged->get_user_rec());
    EXPECT_TRUE(entry.view->is_of_type(fio().o_view));
    EXPECT_EQ(entry.stored_number, stored);
    EXPECT_EQ(entry.number, entry.view->get_unique_nr());
    EXPECT_NE(entry.number, stored);

    // The list outlives the reader, which is gone once merge() returns, and is emptied by this
    // call. The entry above refers into the list and must not be used afterwards.
    fil_free_view_merge_list();
    EXPECT_TRUE(fil_view_merge_list().empty());
}

// A read leaves the attribute tables alone and fits those of the included
// nested models once at its end, unless an enclosing read is running.
TEST_F(Reading_rules, IncludedNestedModelsHaveTheirAttributeTablesFittedAfterARead)
{
    xy(1, 1);
    ASSERT_TRUE(save(basket(), path("a.mod")));
    struct Case {
        bool resizing_at_start;
        bool included;
        bool fitted;
    };
    // Starting with resizing off stands for an enclosing read. Only the first case, included and
    // with resizing on, expects a smaller table.
    for (const Case c : {Case{true, true, true}, Case{true, false, false}, Case{false, true, false}}) {
        Zor_object* target = dbm_new_model("target", "", false, false, nullptr, nullptr);
        Zor_object* inner = nested(target->get_user_rec(), "inner");
        inner->get_user_rec()->layer_included = c.included;
        // A table left large by many attributes that are gone again.
        dbm_set_active_basket(inner->get_user_rec());
        std::vector<Zor_object*> points;
        for (int i = 0; i < 2000; ++i)
            points.push_back(xy(i, 0));
        Zor_attribute_manager* attribs = inner->get_user_rec()->attribute_manager();
        // All 2000 attributes are set before the first is removed. Setting and removing them point
        // by point would hold one at a time, and the table would never grow.
        for (Zor_object* p : points)
            attribs->set(p, "a", nullptr, "t", dbm_attrib_string);
        for (Zor_object* p : points)
            attribs->remove(p, "a");
        const std::size_t large = attribs->bucket_count();
        ASSERT_GT(large, 1000u);

        // Set only after the table has been built, so that it grows under the same conditions in
        // each case.
        dbm_attrib_table_resizing = c.resizing_at_start;
        {
            Zor_fil_model_input_class reader(fio().kind("model"), target->get_user_rec(), path("a.mod").c_str(), false,
                                             Zor_fil_model_input_class::source_file, nullptr, true);
            ASSERT_TRUE(reader.ok());
            reader.read(true, false);
            ASSERT_TRUE(reader.ok());
        }
        // The read must leave the flag as it found it: off stays off, so an inner read does not
        // switch resizing on for the outer one.
        EXPECT_EQ(bool(dbm_attrib_table_resizing), c.resizing_at_start);
        // Only the direction is compared, since the exact size after fitting is the table's own
        // affair.
        EXPECT_EQ(attribs->bucket_count() < large, c.fitted)
            << c.resizing_at_start << ' ' << c.included << ' ' << attribs->bucket_count();
        dbm_attrib_table_resizing = true;
    }
}

// The display hears of a read: its updates are held back during it (or its
// view records reset when the caller asks), and a failed read asks for a
// full redisplay.
TEST_F(Reading_rules, DisplayIsToldAboutTheRead)
{
    xy(1, 1);
    ASSERT_TRUE(save(basket(), path("a.mod")));
    std::string bytes = fio_read_bytes(path("a.mod"));
    // Losing its last 6 bytes leaves a file that still opens, as the check on the reader before
    // the read requires, but whose read fails.
    fio_write_bytes(path("cut.mod"), bytes.substr(0, bytes.size() - 6));
    // Static because the member functions of a local class cannot use the automatic variables of
    // the function around it.
    static std::string calls;
    struct Holding_display : Dbm_display_interface {
        void suspend_redraw(zor_boolean on) override { calls += on ? "hold " : "resume "; }
    } display;
    dbm_install_display(&display, "test");
    struct Resetting_display : Fil_display_interface {
        zor_boolean reset_views(Zor_basket_rec*) override
        {
            calls += "reset ";
            return true;
        }
        void full_redisplay() override { calls += "redisplay "; }
    } file_display;
    fil_install_display(&file_display, "test");
    struct Case {
        const char* file;
        bool reset_views;
        const char* calls;
    };
    // Resetting the views replaces holding the updates, so the second case has no "hold". In the
    // third, the updates are resumed before the redisplay is asked for, even though the read
    // failed.
    for (const Case& c : {Case{"a.mod", false, "hold resume "}, Case{"a.mod", true, "reset "},
                          Case{"cut.mod", false, "hold resume redisplay "}}) {
        calls.clear();
        Zor_object* target = dbm_new_model("target", "", false, false, nullptr, nullptr);
        Mes_print_capture quiet;
        Zor_fil_model_input_class reader(fio().kind("model"), target->get_user_rec(), path(c.file).c_str(), false,
                                         Zor_fil_model_input_class::source_file, nullptr, true);
        ASSERT_TRUE(reader.ok());
        reader.read(true, c.reset_views);
        // The reader's state is not checked after the read, because the cut file is meant to fail.
        EXPECT_EQ(calls, c.calls) << c.file << ' ' << c.reset_views;
    }
    // Both displays are locals of this test, so they are uninstalled before they go out of scope.
    dbm_install_display(nullptr, nullptr);
    fil_install_display(nullptr, nullptr);
}

}  // namespace
