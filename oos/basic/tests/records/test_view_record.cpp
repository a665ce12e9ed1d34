// The view record: its defaults, copy, layer ring and type list, its bytes
// in both byte orders, a view saved with its model and read back, and its
// script form and attributes.

#include "rec_fixture.h"

#include "basic_core/o_view.h"
#include "basic_core/s_view_windows.h"
#include "basic_core/v_view_rec.h"
#include "basic_records/v_dreal.h"
#include "basic_records/v_sys_globals.h"
#include "basic_schema/basic_nodes_objects.h"
#include "basic_schema/basic_nodes_enums.h"
#include "basic_schema/basic_nodes_viewports.h"

#include "dbm/dbm_models.h"
#include "dbm/zor_basket.h"
#include "dbm/zor_object.h"
#include "file_io/fil_hooks.h"
#include "file_io/fil_input.h"
#include "file_io/fil_output.h"
#include "kex/kex_symbol.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {
// Gives each test a new active model and helpers to nest layers in it and to list a record's ring.
// The default viewport type and the active basket are global state that a new Basic_view_rec
// reads, so both are set before a test makes one.
class View_record : public testing::Test {
protected:
    void SetUp() override
    {
        rec_register();
        // Clears what an earlier test may have left; otherwise new records would start with that
        // viewport type instead of the 3D one.
        glob_system_globals().set_default_vptype(nullptr);
        model_ = dbm_new_model("views", "", false, false, nullptr, nullptr);
        // A default-constructed record takes its model from the active basket, so without this it
        // would not show model_.
        dbm_set_active_basket(model_->get_user_rec());
    }
    // Makes the layer in the basket of the given object, so passing another layer nests it. The
    // pick_through flag is what sets it apart from an ordinary user object, and it is set before
    // the rings are built.
    Zor_object* layer(Zor_object* in)
    {
        Zor_object* l = dbm_create_object(in->get_user_rec(), &n_basic_user);
        l->get_user_rec()->pick_through = true;
        l->set_evaluated_in_basket();
        return l;
    }
    // Lists the layers from the head onwards. The order is part of what the tests compare, so two
    // rings with the same layers in another order are unequal.
    static std::vector<Zor_object*> ring(const Basic_view_rec& v)
    {
        std::vector<Zor_object*> layers;
        basic_layer_ring_each(v.layer_spec, [&](layer_view_entry* e) { layers.push_back(e->layer); });
        return layers;
    }
    Zor_object* model_ = nullptr;
};
}  // namespace

TEST_F(View_record, ANewRecordShowsTheActiveModelInTheLastExplicitViewportTypeOrTheDefault)
{
    // The layer must exist before the record, because the constructor gathers the ring from the
    // model as it stands.
    Zor_object* l = layer(model_);
    Basic_view_rec v;
    EXPECT_EQ(v.model, model_);
    EXPECT_EQ(v.vp_type, &n_basic_x_3d_viewport);
    EXPECT_EQ(ring(v), (std::vector<Zor_object*>{model_, l}));
    ASSERT_NE(v.vis_meth_spec, nullptr);
    EXPECT_EQ(v.vis_meth_spec->type, &n_basic_user);
    EXPECT_EQ(v.add_data, nullptr);
    // An explicit default replaces the 3D fallback for records made from now on; the record v made
    // before keeps its type.
    glob_system_globals().set_default_vptype(&n_basic_x_2d_viewport);
    Basic_view_rec w;
    EXPECT_EQ(w.vp_type, &n_basic_x_2d_viewport);
    glob_system_globals().set_default_vptype(nullptr);
}

TEST_F(View_record, ACopyTakesItsOwnListsKeepsItsWindowWhenTheSourceHasNoneAndNeverTakesTheView)
{
    Basic_view_rec a, b;
    // The address serves just as a value that is not null and can be recognised; nothing here
    // reads through it.
    auto* window = reinterpret_cast<Zor_viewport_window*>(&b);
    b.window = window;
    b.view = model_;
    // A value that differs from b's shows that the copy took place at all.
    a.dir[2] = 7;
    b.COPY(&a, 0);
    EXPECT_EQ(b.window, window);
    EXPECT_EQ(b.view, model_);
    EXPECT_EQ(b.dir[2], 7);
    // Different heads with equal contents: the ring was duplicated and not shared, so freeing one
    // record's list leaves the other's intact.
    EXPECT_NE(b.layer_spec, a.layer_spec);
    EXPECT_EQ(ring(b), ring(a));
    Rec_capture out;
    // The casts select the comparison of the base class, which reports an error and gives false.
    // The capture has to exist before this call to catch the text.
    EXPECT_FALSE(static_cast<const Zor_value&>(a) == static_cast<const Zor_value&>(b));
    EXPECT_NE(out.text.find("The == operator for Basic_view_rec was not properly overloaded!"), std::string::npos);
}

TEST_F(View_record, TheRingInsertsSubLayersAfterTheirParentAndRemovesTheHeadToItsSuccessor)
{
    Zor_object* parent = layer(model_);
    Zor_object* other = layer(model_);
    Zor_object* first = layer(parent);
    Zor_object* second = layer(parent);
    layer_view_entry* head = nullptr;
    // Each entry goes directly after its parent, so the newest sublayer comes first. The ring
    // grows as model; model, parent; model, other, parent; then first follows parent, and second
    // gets in between parent and first.
    basic_layer_ring_insert(&head, model_, 1, 1);
    basic_layer_ring_insert(&head, parent, 1, 1);
    basic_layer_ring_insert(&head, other, 1, 1);
    basic_layer_ring_insert(&head, first, 1, 0);
    basic_layer_ring_insert(&head, second, 0, 1);
    Basic_view_rec v;
    // The constructor already built a ring for the active model; it is freed before its pointer is
    // overwritten with the hand-made one.
    basic_layer_ring_free(&v.layer_spec);
    v.layer_spec = head;
    EXPECT_EQ(ring(v), (std::vector<Zor_object*>{model_, other, parent, second, first}));
    // Only layers leave; the head's successor becomes the head.
    basic_layer_ring_remove(&v.layer_spec, model_);
    // Asking to remove the model changed nothing: the five entries are still there.
    EXPECT_EQ(ring(v).size(), 5u);
    // Takes out parent together with second and first, which leaves two entries.
    basic_layer_ring_remove_with_sublayers(&v.layer_spec, parent);
    EXPECT_EQ(ring(v), (std::vector<Zor_object*>{model_, other}));
    // A refresh keeps the flags of the layers that stay.
    basic_layer_ring_find(v.layer_spec, other)->visible = 0;
    // The refresh brings back the three layers that are in the model but not in the ring. They are
    // new entries, so first is visible again, while other keeps the 0 set above.
    basic_layer_ring_refresh(&v.layer_spec, model_);
    EXPECT_EQ(ring(v), (std::vector<Zor_object*>{model_, parent, other, first, second}));
    EXPECT_EQ(basic_layer_ring_find(v.layer_spec, other)->visible, 0);
    EXPECT_EQ(basic_layer_ring_find(v.layer_spec, first)->visible, 1);
    layer_view_entry* single = nullptr;
    basic_layer_ring_insert(&single, other, 1, 1);
    // Removing the last entry must clear the head, or the caller would hold a pointer to a freed
    // entry.
    basic_layer_ring_remove(&single, other);
    EXPECT_EQ(single, nullptr);
}

TEST_F(View_record, AFreeRecordReadsBackAsTheOwnersEntryAndVersionZeroHasNoDataByte)
{
    Basic_view_rec v;
    // Without a model and with both lists freed, the record writes neither layers nor types, and
    // what the reader adds by itself can be seen.
    v.init(nullptr, &n_basic_x_2d_viewport, nullptr);
    basic_layer_ring_free(&v.layer_spec);
    basic_vis_spec_free(&v.vis_meth_spec);
    for (bool lsb : {false, true}) {
        // Names the byte order in a failure message, since both passes run the same checks.
        SCOPED_TRACE(lsb);
        const std::string bytes = rec_record(&v, lsb);
        Basic_view_rec back;
        ASSERT_TRUE(rec_read(&back, bytes, 2, lsb));
        EXPECT_EQ(back.vp_type, &n_basic_x_2d_viewport);
        EXPECT_EQ(back.left_top[1], 20);
        ASSERT_NE(back.layer_spec, nullptr);
        // The ring is circular: a single entry is its own successor. Code that walks it must stop
        // at the head and not at null.
        EXPECT_EQ(back.layer_spec->next, back.layer_spec);
        EXPECT_EQ(back.layer_spec->selectable, 1);
        EXPECT_EQ(back.layer_spec->visible, 1);
        EXPECT_EQ(back.vis_meth_spec, nullptr);
        // Version 0 has no additional-data byte.
        Basic_view_rec old;
        // Dropping the first byte, the marker for additional data, turns the version 2 bytes into
        // valid version 0 bytes.
        EXPECT_TRUE(rec_read(&old, bytes.substr(1), 0, lsb));
        // Version 3 is refused although the bytes are unchanged, so the version number alone
        // decides.
        EXPECT_FALSE(rec_read(&old, bytes, 3, lsb));
    }
}

// A view read into a layer (as an added file's are) shows the model the
// layer belongs to; its own entry stands for the layer read into.
TEST_F(View_record, AViewReadIntoALayerShowsTheLayersModel)
{
    // Two levels of nesting, so that the model has to be found beyond the direct parent.
    Zor_object* outer = layer(model_);
    Zor_object* inner = layer(outer);
    Basic_view_rec v;
    v.init(nullptr, &n_basic_x_2d_viewport, nullptr);
    basic_layer_ring_free(&v.layer_spec);
    const std::string bytes = rec_record(&v, false);
    for (Zor_object* into : {model_, outer, inner}) {
        Basic_view_rec back;
        // The last argument is the basket that the record is read into; it decides the single
        // entry of the ring.
        ASSERT_TRUE(rec_read(&back, bytes, 2, false, into->get_user_rec()));
        EXPECT_EQ(back.model, model_);
        EXPECT_EQ(ring(back), (std::vector<Zor_object*>{into}));
    }
}

TEST_F(View_record, AnAdditionalDataClassThisSchemaLacksFailsTheReadBeforeAnythingElseIsTaken)
{
    // The lists are freed to keep the bytes short, and the additional data comes first in them, so
    // the offsets below are fixed.
    Basic_view_rec v;
    v.init(nullptr, &n_basic_x_2d_viewport, nullptr);
    basic_layer_ring_free(&v.layer_spec);
    basic_vis_spec_free(&v.vis_meth_spec);
    auto* data = new Basic_dreal;
    data->data = 1.5;
    v.add_data = data;
    // The prefix checked below is 1 + 4 + 1 + 8 = 14 bytes, and 1.5 as a big-endian double is 3f
    // f8 followed by six zero bytes.
    const std::string bytes = rec_record(&v, false);
    // The marker, the class reference of "dreal", its version, its double.
    ASSERT_EQ(rec_hex(bytes.substr(0, 14)), "01 80 00 40 9b 00 3f f8 00 00 00 00 00 00");
    Basic_view_rec known;
    // The data has to be read even though it is then dropped; otherwise the fields after it, such
    // as right_bottom, would be taken from the wrong bytes.
    ASSERT_TRUE(rec_read(&known, bytes, 2, false));
    // The viewport type has no additional data: what was read goes.
    EXPECT_EQ(known.add_data, nullptr);
    EXPECT_EQ(known.right_bottom[0], 20);
    std::string unknown = bytes;
    // Bytes 1 to 4 hold the class reference; changing its last two makes it name a class that the
    // schema does not have.
    unknown[3] = '\x7f';
    unknown[4] = '\x7e';
    Basic_view_rec target;
    // A mark that a partial read would overwrite. The type is checked as well: the bytes name the
    // 2D viewport, so the 3D one shows that reading stopped before it.
    target.dir[0] = 5;
    EXPECT_FALSE(rec_read(&target, unknown, 2, false));
    EXPECT_EQ(target.dir[0], 5);
    EXPECT_EQ(target.vp_type, &n_basic_x_3d_viewport);
}

TEST_F(View_record, AViewSavedWithItsModelReadsBackWithItsLayersFlagsAndTypes)
{
    fil_set_build_date("100824");
    Zor_object* l = layer(model_);
    Zor_object* view = dbm_create_object(model_->get_user_rec(), &n_basic_view);
    ASSERT_NE(view, nullptr);
    view->set_evaluated_in_basket();
    // Views are saved as the named objects they are.
    view->set_name("View 1", false);
    auto* record = static_cast<Basic_view*>(view)->record();
    // One hidden layer and, on the next line, one type without a method: settings that differ from
    // the defaults, so a reader that just rebuilt the defaults would fail.
    basic_layer_ring_find(record->layer_spec, l)->visible = 0;
    record->vis_meth_spec->vis_method = nullptr;
    // A layer made after the view: the save takes it into the ring.
    Zor_object* later = layer(model_);
    {
        // The block ends the writer's life before the file is opened for reading, and finish()
        // must succeed first.
        Zor_fil_model_output_class writer(&n_basic_zor_blob_type_enum_model, model_->get_user_rec(),
                                          model_->get_unique_nr(), "views.mod", 1, 0,
                                          Zor_fil_model_output_class::mode_file, 1);
        writer.write_contents();
        ASSERT_TRUE(writer.finish());
    }
    // Saving also refreshes the ring of the record in memory, not just what goes to the file.
    EXPECT_EQ(ring(*record), (std::vector<Zor_object*>{model_, l, later}));
    // This makes the model object; its contents come from the reader in the next block.
    Zor_object* loaded = dbm_new_model("loaded", "views.mod", false, false, nullptr, &n_basic_zor_blob_type_enum_model);
    {
        Zor_fil_model_input_class reader(&n_basic_zor_blob_type_enum_model, loaded->get_user_rec(), "views.mod", false,
                                         Zor_fil_model_input_class::source_file, nullptr, true);
        ASSERT_TRUE(reader.ok());
        reader.read(true, false);
        ASSERT_TRUE(reader.ok());
    }
    Basic_view* read_view = nullptr;
    std::vector<Zor_object*> layers;
    // Goes through the top level of the loaded model. The layers are collected in the order they
    // are met, which is the order the ring is compared with, so layers[0] stands for l and
    // layers[1] for later.
    for (Zor_object* o = loaded->get_user_rec()->first_object(); o != nullptr; o = Zor_basket_rec::next_object(o)) {
        if (auto* v = dynamic_cast<Basic_view*>(o))
            read_view = v;
        else if (o->is_of_type(&n_basic_user))
            // The user records keep no layer flag in files yet: the layers
            // read back as user objects.
            layers.push_back(o);
    }
    ASSERT_NE(read_view, nullptr);
    ASSERT_EQ(layers.size(), 2u);
    // The pointers must lead into the loaded model: the record was written from model_ but shows
    // loaded.
    const Basic_view_rec& back = *read_view->record();
    EXPECT_EQ(back.model, loaded);
    EXPECT_EQ(ring(back), (std::vector<Zor_object*>{loaded, layers[0], layers[1]}));
    EXPECT_EQ(basic_layer_ring_find(back.layer_spec, layers[0])->visible, 0);
    EXPECT_EQ(basic_layer_ring_find(back.layer_spec, layers[1])->visible, 1);
    ASSERT_NE(back.vis_meth_spec, nullptr);
    EXPECT_EQ(back.vis_meth_spec->type, &n_basic_user);
    EXPECT_EQ(back.vis_meth_spec->vis_method, nullptr);
    EXPECT_EQ(back.vp_type, record->vp_type);
}

TEST_F(View_record, TheScriptFormReadsBackAndAnEmptyTypeListIsRefused)
{
    Basic_view_rec v;
    // With a model given, the ring and the type list are filled, unlike in the tests above that
    // pass null.
    v.init(model_, &n_basic_x_2d_viewport, nullptr);
    v.vis_meth_spec->vis_method = nullptr;
    Kex_symbol_rec cell;
    v.WRITE_TO_SYMBOL(&cell, &dbm_read_write_for_kex);
    // The script form is one group of eight elements.
    EXPECT_EQ(kex_group_length(&cell), 8);
    Basic_view_rec back;
    ASSERT_TRUE(back.READ_FROM_SYMBOL(&cell, &dbm_read_write_for_kex));
    EXPECT_EQ(back.vp_type, &n_basic_x_2d_viewport);
    EXPECT_EQ(back.left_bottom[0], -100);
    EXPECT_EQ(ring(back), ring(v));
    ASSERT_NE(back.vis_meth_spec, nullptr);
    EXPECT_EQ(back.vis_meth_spec->vis_method, nullptr);
    // Without a type list the record can still be written, but the same cell is then refused on
    // reading.
    basic_vis_spec_free(&v.vis_meth_spec);
    v.WRITE_TO_SYMBOL(&cell, &dbm_read_write_for_kex);
    EXPECT_FALSE(back.READ_FROM_SYMBOL(&cell, &dbm_read_write_for_kex));
}

TEST_F(View_record, TheAttributesGiveTheRecordAndAssignmentsChangeNothing)
{
    Basic_view_rec v;
    v.init(model_, &n_basic_x_2d_viewport, nullptr);
    v.vis_meth_spec->vis_method = nullptr;
    Kex_object_type* type = Kex_object_type::find("Basic_view_rec");
    ASSERT_NE(type, nullptr);
    Kex_symbol_rec object, result, value;
    kex_return_object(&object, type, &v);
    // Finds an attribute by name along the linked list and gives null for an unknown name. The
    // calls below use the result directly, so a misspelt name would crash the test.
    auto attribute = [&](const char* name) {
        for (Kex_attrib_decl* a = type->attribs; a != nullptr; a = a->nxt)
            if (std::string(a->name) == name)
                return a;
        // The cast gives this return the same type as the one in the loop, which a lambda with a
        // deduced return type needs.
        return static_cast<Kex_attrib_decl*>(nullptr);
    };
    attribute("left_top")->attribreturn(&object, "", &result);
    // The result is the address of the array in v itself, not of a copy.
    EXPECT_EQ(kex_get_object(&result), v.left_top);
    attribute("active")->attribreturn(&object, "", &result);
    EXPECT_FALSE(result.get_boolean_value());
    // Hidden types are left out of "vis_meth_spec".
    attribute("vis_meth_spec")->attribreturn(&object, "", &result);
    // The list starts with three types, and the first was hidden above, which leaves two.
    EXPECT_EQ(kex_group_length(&result), 2);
    value.set_real(2.5);
    Rec_capture out;
    // This refusal reports an error yet returns true, while the one for "model" returns false.
    // Both leave the record unchanged.
    EXPECT_TRUE(attribute("zoom_factor")->attribset(&object, "", &value));
    EXPECT_EQ(out.text, "ERROR: KEX-attribute Basic_view_rec.zoom_factor is read_only.\n");
    EXPECT_FALSE(attribute("model")->attribset(&object, "", &value));
    EXPECT_EQ(v.model, model_);
}

namespace {
// A display side that holds one pending definition for every view and
// keeps the definitions a read hands on.
class Pending_windows : public Basic_view_window_interface {
public:
    // Installing returns the interface that was active before, and the destructor puts it back.
    // Nested instances must therefore end in reverse order, which scopes ensure.
    Pending_windows() : previous_(basic_install_view_windows(this, "tests")) {}
    ~Pending_windows() override { basic_install_view_windows(previous_, "tests"); }
    zor_boolean has_pending_definitions() override { return true; }
    zor_boolean pending_definition(Zor_object*, Basic_window_definition* d) override
    {
        *d = pending;
        return true;
    }
    // Keeps the definitions in the order of the reads, so a test can tell them apart by index.
    void add_read_definition(Zor_object*, const Basic_window_definition& d) override { read.push_back(d); }
    Basic_window_definition pending;
    std::vector<Basic_window_definition> read;

private:
    // Being declared last, it is initialised last, so pending and read already exist when the
    // object is installed.
    Basic_view_window_interface* previous_;
};
}  // namespace

TEST_F(View_record, AWindowDefinitionIsItsWordAndFourSinglesAndItsMovableBitCountsFromVersionTwo)
{
    Pending_windows windows;
    windows.pending.x = 0.5f;
    windows.pending.relative_x = true;
    windows.pending.movable = true;
    Basic_view_rec v;
    v.init(nullptr, &n_basic_x_2d_viewport, nullptr);
    // The 21 bytes checked are the marker 00, the four-byte flag word and four singles of four
    // bytes: 1 + 4 + 16. The first single is 0.5, which is 3f 00 00 00.
    const std::string bytes = rec_record(&v, false);
    EXPECT_EQ(rec_hex(bytes.substr(0, 21)), "00 10 00 00 11 3f 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00");
    Basic_view_rec back;
    ASSERT_TRUE(rec_read(&back, bytes, 2, false));
    // The same bytes read as version 1: the movable bit is set in the word but ignored, while
    // relative_x still counts.
    ASSERT_TRUE(rec_read(&back, bytes, 1, false));
    ASSERT_EQ(windows.read.size(), 2u);
    EXPECT_TRUE(windows.read[0].movable);
    EXPECT_FALSE(windows.read[1].movable);
    EXPECT_TRUE(windows.read[1].relative_x);
    EXPECT_FALSE(windows.read[1].relative_y);
    EXPECT_EQ(windows.read[1].x, 0.5f);
}

// While a collector lives, a view read with a window definition is kept by
// it and opens no window; without one the definition goes to the display.
TEST_F(View_record, AViewReadWhileACollectorLivesIsKeptByItInsteadOfWaitingForAWindow)
{
    Pending_windows windows;
    Basic_view_rec v;
    v.init(nullptr, &n_basic_x_2d_viewport, nullptr);
    const std::string bytes = rec_record(&v, false);
    // A view as the reader makes it: its record knows it from the start.
    auto* view = dynamic_cast<Basic_view*>(dbm_create_object(model_->get_user_rec(), &n_basic_view));
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->record()->view, view);
    {
        // With two collectors alive, the one made last takes the view and the outer one stays
        // empty.
        const Basic_read_view_collector outer;
        const Basic_read_view_collector inner;
        ASSERT_TRUE(rec_read(view->record(), bytes, 2, false));
        EXPECT_TRUE(windows.read.empty());
        EXPECT_EQ(inner.views(), (std::vector<Zor_object*>{view}));
        EXPECT_TRUE(outer.views().empty());
    }
    // Both collectors have ended, so the same read now hands its definition to the display side.
    ASSERT_TRUE(rec_read(view->record(), bytes, 2, false));
    EXPECT_EQ(windows.read.size(), 1u);
}
