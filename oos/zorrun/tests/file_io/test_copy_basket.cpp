// Copies of baskets made through the model file in memory.

#include "fio_fixture.h"

#include "file_io/fil_output.h"
#include "file_io/fil_userdefs.h"

#include "dbm/dbm_marker.h"
#include "dbm/dbm_models.h"
#include "dbm/dbm_services.h"

using Copy_by_file = Fio_test;

// The dump of basket() is taken before the copy and compared with both baskets afterwards, so one
// string shows that the copy is complete and that the source was left alone.
TEST_F(Copy_by_file, CopyReplacesTheTargetContentsAndKeepsTheNumbers)
{
    Zor_object* a = xy(1, 2);
    Zor_object* b = offset(a, 3);
    Zor_object* c = mid({a, b});
    shift(c, 10);
    b->set_name("b", true);
    const std::string before = fio_dump(basket());

    Zor_object* target = dbm_new_model("t", "", false, false, nullptr, nullptr);
    dbm_set_active_basket(target->get_user_rec());
    // The object helpers build in the active basket. The target is active just for this one
    // object, and basket() is active again before the copy.
    Zor_object* leftover = xy(7, 7);
    // The number is kept as a plain value because the copy replaces the target's contents, after
    // which the pointer must not be followed.
    const uint32_t leftover_nr = leftover->get_unique_nr();
    dbm_set_active_basket(basket());

    ASSERT_TRUE(target->get_user_rec()->copy_from(basket()));
    EXPECT_EQ(fio_dump(target->get_user_rec()), before);
    EXPECT_EQ(target->get_user_rec()->find_object_by_id(leftover_nr), nullptr);
    // Looking up b's number in the target must not lead back to the source object itself.
    EXPECT_NE(target->get_user_rec()->find_object_by_id(b->get_unique_nr()), b);
    // The source is unchanged, and a copy is no save of it.
    EXPECT_EQ(fio_dump(basket()), before);
    EXPECT_TRUE(basket()->file_name.is_empty());
}

TEST_F(Copy_by_file, MarkerMarksTheCopiesOfTheSourceObjectsOnly)
{
    Zor_object* a = xy(1, 2);
    Zor_object* b = offset(a, 3);
    Zor_object* target = dbm_new_model("t", "", false, false, nullptr, nullptr);
    dbm_set_active_basket(target->get_user_rec());
    Zor_object* own = xy(9, 9);
    dbm_set_active_basket(basket());

    int marker = dbm_alloc_marker();
    ASSERT_TRUE(dbm_copy_basket_by_file(target->get_user_rec(), basket(), true, false, true, marker));
    // Copies keep the unique numbers of their sources, so a source's number finds its copy in the
    // target.
    for (Zor_object* source : {a, b}) {
        Zor_object* copy = target->get_user_rec()->find_object_by_id(source->get_unique_nr());
        ASSERT_NE(copy, nullptr);
        EXPECT_TRUE(copy->has_marker(marker));
        EXPECT_FALSE(source->has_marker(marker));
    }
    // Without replacing, what the target held stays and is not marked.
    EXPECT_EQ(own->get_basket(), target->get_user_rec());
    EXPECT_FALSE(own->has_marker(marker));
    dbm_release_marker(marker);
}

TEST_F(Copy_by_file, CopyWorksWhileASaveIsInProgress)
{
    Zor_object* a = xy(1, 2);
    offset(a, 3);
    Zor_object* target = dbm_new_model("t", "", false, false, nullptr, nullptr);
    // The output object is open from here until finish(), so the copy below runs inside a save
    // that has begun but has not yet written its contents.
    Zor_fil_model_output_class save(fio().kind("model"), basket(), model_->get_unique_nr(), path("a.mod").c_str(), 1,
                                    0, Zor_fil_model_output_class::mode_file, 1);
    ASSERT_TRUE(save.ok());
    {
        // The capture ends with this block, so it holds the output of the copy and none of the
        // save's.
        Mes_print_capture out;
        EXPECT_TRUE(target->get_user_rec()->copy_from(basket()));
        EXPECT_EQ(out.text().find("recursive"), std::string::npos);
    }
    EXPECT_EQ(fio_dump(target->get_user_rec()), fio_dump(basket()));
    // The save goes on undisturbed and its file reads back.
    save.write_contents();
    ASSERT_TRUE(save.finish());
    bool ok = false;
    Zor_object* loaded = load(path("a.mod"), &ok);
    ASSERT_TRUE(ok);
    EXPECT_EQ(fio_dump(loaded->get_user_rec()), fio_dump(basket()));
}
