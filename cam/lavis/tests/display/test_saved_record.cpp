// The saved structure view record: a structure window's tree saved with
// its view in a model file and read back, waiting until a window restores
// it; records that cannot be what a file holds fail their read.

#include <gtest/gtest.h>

#include "structure_fixture.h"

#include "lavis_display/s_struct_feat.h"

#include "lavis_core/s_struct_info.h"
#include "lavis_core/v_save_lavis_rec.h"
#include "lavis_tree/xb_node.h"
#include "lavis_tree/xb_viewport.h"

#include "basic_core/v_view_rec.h"
#include "basic_schema/basic_nodes_enums.h"

#include "dbm/dbm_models.h"
#include "dbm/zor_basket.h"
#include "dbm/zor_object.h"
#include "file_io/fil_input.h"
#include "file_io/fil_output.h"
#include "kex/kex_symbol.h"
#include "runtime/mes_print.h"

#include <string>

namespace {

class SavedRecord : public StructureFixture {
protected:
    // Writes the model with all it holds at this moment, so tree and record have to be prepared
    // before the call.
    bool save(const char* file)
    {
        Zor_fil_model_output_class writer(&n_basic_zor_blob_type_enum_model, model_->get_user_rec(),
                                          model_->get_unique_nr(), file, 1, 0, Zor_fil_model_output_class::mode_file,
                                          1);
        writer.write_contents();
        return writer.finish();
    }
    // The model read back, and whether the read went well.
    Zor_object* load(const char* file, bool* ok)
    {
        Zor_object* loaded =
            dbm_new_model("loaded", file, false, false, nullptr, &n_basic_zor_blob_type_enum_model);
        Zor_fil_model_input_class reader(&n_basic_zor_blob_type_enum_model, loaded->get_user_rec(), file, false,
                                         Zor_fil_model_input_class::source_file, nullptr, true);
        *ok = reader.ok();
        // Checked once after opening and again after reading, as either can fail. The model is
        // returned in both cases, so that a test can still look at what a failed read left in it.
        if (*ok) {
            reader.read(true, false);
            *ok = reader.ok();
        }
        return loaded;
    }
    // Returns the first view in the model's basket, or null; the models saved here hold just the
    // one made in SetUp().
    static Basic_view* view_in(Zor_object* model)
    {
        for (Zor_object* o = model->get_user_rec()->first_object(); o != nullptr; o = Zor_basket_rec::next_object(o))
            if (auto* v = dynamic_cast<Basic_view*>(o))
                return v;
        return nullptr;
    }
    // A tree of A (with C below it) and B, the window's state turned and
    // moved; the record knows its view as a realized window tells it.
    void tree()
    {
        // C is created in A's basket and its element is placed below A's, so that objects and
        // elements have the same nesting.
        Zor_object* a = user("A");
        Zor_object* b = user("B");
        Zor_object* c = user("C", a->get_user_rec());
        Lavis_struct_feat f;
        xb_node_class* root = window_->tree()->get_root();
        xb_node_class* ea = f.create_element(window_.get(), root, a, nullptr);
        f.create_element(window_.get(), ea, c, nullptr);
        f.create_element(window_.get(), root, b, nullptr);
        window_->tree()->set_orientation(0);
        window_->tree()->set_fill(0);
        // Scale and offsets all differ, so values exchanged in writing or reading would be
        // noticed.
        window_->tree()->set_scale_and_offsets(0.5, 12, -7);
        lavis_saved_record_of_view(view_)->view = view_;
    }
};

std::string name(Zor_object* o) { return o != nullptr && o->get_name() != nullptr ? o->get_name() : "?"; }

TEST_F(SavedRecord, AWindowsTreeIsSavedWithItsViewAndRestoredByTheNextWindow)
{
    tree();
    ASSERT_TRUE(save("tree.mod"));
    bool ok = false;
    Zor_object* loaded = load("tree.mod", &ok);
    ASSERT_TRUE(ok);
    Basic_view* view = view_in(loaded);
    ASSERT_NE(view, nullptr);
    Lavis_save_lavis_rec* record = lavis_saved_record_of_view(view);
    ASSERT_NE(record, nullptr);
    // The record has been read, but no window has taken over its tree yet.
    EXPECT_EQ(record->waiting, 1);
    EXPECT_EQ(record->view, view);
    EXPECT_EQ(record->orientation, 0);
    EXPECT_EQ(record->fill, 0);
    EXPECT_DOUBLE_EQ(record->scale, 0.5);
    EXPECT_EQ(record->x_offset, 12);
    EXPECT_EQ(record->y_offset, -7);
    ASSERT_EQ(record->entry_count, 3);
    std::string pairs;
    for (const auto& e : record->entries) {
        pairs += name(e.parent) + ">" + name(e.object) + " ";
        // The references name the objects of the loaded model.
        EXPECT_EQ(e.object->get_model(), loaded->get_user_rec());
    }
    // An element at the top is stored with itself as parent, hence "A>A" and "B>B", while C names
    // A. The pairs are in pre-order, so a parent's pair comes before those of its children.
    EXPECT_EQ(pairs, "A>A A>C B>B ");
    ASSERT_NE(record->info, nullptr);
    // Waiting records compare unequal: their trees are not restored yet.
    Lavis_save_lavis_rec empty;
    EXPECT_FALSE(*record == empty);
    Shown_structure next(view, 400, 300);
    // Restoring turns a pair of an object with itself into an element below the root, shown as
    // "-/A", and uses up the entries, as the checks below show.
    next.restore_tree(record);
    EXPECT_EQ(tree_text(&next), "-/A A/C -/B ");
    EXPECT_EQ(next.tree()->get_orientation(), 0u);
    EXPECT_EQ(record->entry_count, 0);
    EXPECT_TRUE(record->entries.empty());
    // A waiting record equals no other, so the mark has to go before the comparison can succeed.
    record->waiting = 0;
    EXPECT_TRUE(*record == empty);
}

// Destroying the window clears the link in the view's record, so on saving there is no tree to be
// found, although the record still names its view. The record read back is therefore not waiting.
TEST_F(SavedRecord, ARecordOfAViewShownInNoStructureWindowKeepsNothing)
{
    Zor_object* a = user("A");
    Lavis_struct_feat f;
    f.create_element(window_.get(), window_->tree()->get_root(), a, nullptr);
    lavis_saved_record_of_view(view_)->view = view_;
    window_.reset();  // the view is shown nowhere now
    ASSERT_TRUE(save("shown_nowhere.mod"));
    bool ok = false;
    Lavis_save_lavis_rec* record = lavis_saved_record_of_view(view_in(load("shown_nowhere.mod", &ok)));
    ASSERT_TRUE(ok);
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->waiting, 0);
    EXPECT_EQ(record->entry_count, 0);
}

TEST_F(SavedRecord, AnEmptyTreeIsSavedWithoutPairs)
{
    lavis_saved_record_of_view(view_)->view = view_;
    ASSERT_TRUE(save("empty.mod"));
    bool ok = false;
    Lavis_save_lavis_rec* record = lavis_saved_record_of_view(view_in(load("empty.mod", &ok)));
    ASSERT_TRUE(ok);
    // Here the window still exists, so its empty tree counts as a saved one: the record waits,
    // with no pairs. That sets it apart from a view shown in no window.
    EXPECT_EQ(record->waiting, 1);
    EXPECT_EQ(record->entry_count, 0);
}

// A structure information whose data cannot be read back.
class Unreadable_info : public struct_info {
public:
    zor_boolean read_from_file(Zor_mif_buffer_class&, int) override { return false; }
};
struct_info* unreadable_info() { return new Unreadable_info; }

// The damage is made on the reading side: the file is written with the usual structure
// information, and only the factory used while loading supplies one that refuses its data.
TEST_F(SavedRecord, ADamagedRecordFailsItsReadWithAMessage)
{
    tree();
    ASSERT_TRUE(save("damaged.mod"));
    Mes_print_capture captured;
    const lavis_struct_info_factory before = lavis_set_struct_info_factory(unreadable_info);
    bool ok = true;
    Lavis_save_lavis_rec* record = lavis_saved_record_of_view(view_in(load("damaged.mod", &ok)));
    // The usual factory is back before the second load, so that one can fail only because of its
    // scale.
    lavis_set_struct_info_factory(before);
    EXPECT_NE(captured.text().find("The saved structure view record is damaged: its structure information cannot be read"),
              std::string::npos)
        << captured.text();
    // Nothing of it waits to be restored.
    if (record != nullptr) {
        // The record may be missing altogether after a failed read; if there is one, it must not
        // be waiting.
        EXPECT_EQ(record->waiting, 0);
    }
    // A scale of nothing cannot be what a window had.
    window_->tree()->set_scale_and_offsets(0, 1, 1);
    ASSERT_TRUE(save("no_scale.mod"));
    // A capture of its own, begun after the first load, so the earlier message cannot be mistaken
    // for this one.
    Mes_print_capture again;
    record = lavis_saved_record_of_view(view_in(load("no_scale.mod", &ok)));
    EXPECT_NE(again.text().find("its scale is not a positive number"), std::string::npos) << again.text();
    if (record != nullptr) {
        EXPECT_EQ(record->waiting, 0);
    }
}

TEST_F(SavedRecord, ScriptsSeeTheRecordAsAnEmptyGroupAndCopiesAreEmpty)
{
    tree();
    Lavis_save_lavis_rec* record = lavis_saved_record_of_view(view_);
    Kex_symbol_rec cell;
    record->WRITE_TO_SYMBOL(&cell, nullptr);
    EXPECT_EQ(kex_group_length(&cell), 0);
    // An empty group is accepted, as it is what the record itself writes; the group with one
    // integer below is refused.
    EXPECT_TRUE(record->READ_FROM_SYMBOL(&cell, nullptr));
    Kex_symbol_rec one;
    kex_init_group_return(&one);
    Kex_symbol_rec element;
    element.set_integer(3);
    kex_store_group_symbol(&one, &element);
    EXPECT_FALSE(record->READ_FROM_SYMBOL(&one, nullptr));
    // The record is filled by hand, since copying an empty one would not show that COPY() leaves
    // the contents behind.
    record->waiting = 1;
    record->entries.push_back({});
    record->entry_count = 1;
    Lavis_save_lavis_rec copy;
    // Set beforehand so that the check below proves that COPY() resets the mark and does not
    // merely leave it alone.
    copy.waiting = 1;
    copy.COPY(record, 0);
    EXPECT_EQ(copy.waiting, 0);
    EXPECT_EQ(copy.entry_count, 0);
    EXPECT_EQ(copy.view, nullptr);
    zor_boolean answer = false;
    zor_node_rec request{};
    request.name = const_cast<char*>("layer_spec");
    // The return value says that the request was handled, and the answer itself comes back through
    // the second argument.
    EXPECT_TRUE(record->handle_node_event(&request, &answer));
    EXPECT_TRUE(answer);
    // Takes out the entry made by hand, which names no objects, so that nothing is left waiting
    // when the fixture is torn down.
    record->free_entries();
    record->waiting = 0;
}

}  // namespace
