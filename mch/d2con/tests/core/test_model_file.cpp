// A model with the module's points and lines through a model file: saved,
// read into a new model and saved again to the same bytes, with the
// constructions intact.

#include "model_file_fixture.h"
#include "model_files.h"
#include "obj_fixture.h"

#include "d2con_core/o_bitmap.h"
#include "d2con_core/o_circle.h"
#include "d2con_core/o_data_objects.h"
#include "d2con_core/o_line.h"
#include "d2con_core/o_point.h"
#include "d2con_core/s_bitmap_trace.h"
#include "d2con_core/s_active_transformation.h"
#include "d2con_core/s_create.h"
#include "d2con_core/s_globals.h"
#include "d2con_core/s_world_origin.h"

#include "basic_schema/basic_nodes_tree.h"
#include "dbm/dbm_models.h"
#include "dbm/zor_basket.h"
#include "dbm/zor_group.h"
#include "dbm/zor_keyed_record.h"
#include "dbm/zor_object.h"
#include "dbm/zor_action.h"
#include "dbm/zor_par.h"
#include "d23bs_core/s_create.h"
#include "d23bs_values/v_styletype_rec.h"
#include "d2con_schema/d2con_nodes_actions_circle.h"
#include "d2con_schema/d2con_nodes_actions_line.h"
#include "d2con_schema/d2con_nodes_enums.h"
#include "d23bs_schema/d23bs_nodes_objects.h"
#include "raster/zor_bitmap.h"
#include "file_io/fil_hooks.h"
#include "file_io/fil_userdefs.h"
#include "runtime/fut.h"
#include "d2con_schema/d2con_nodes_objects.h"
#include "d2con_schema/d2con_nodes_actions_bitmap.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

namespace {

// Runs points, lines, circles and bitmaps through a model file, then checks bitmap picking,
// parameter checks and tracing into lines and arcs. The round trips share one path: objects made
// in model_ are saved as a.mod, loaded into a second model and looked up by name or id, and where
// the bytes matter saved again as b.mod for comparison. The bitmap tests start from make_bitmap,
// which writes a GIF under path() and loads it through the ordinary create action. The tracing
// tests then call the vectorizer on the record and inspect what appeared in the basket or in the
// group they passed.
class D2conModelFile : public D2conSavedModel {};

}  // namespace

TEST_F(D2conModelFile, PointsAndLinesAreSavedReadAndSavedAgainToTheSameBytes)
{
    Zor_object* origin = d2con_get_world_origin(d2con_get_first_world());
    ASSERT_NE(origin, nullptr);
    // The points form a chain, so positions add up: p lies at (1, 2), q at (1 + 3, 2 + 4) = (4,
    // 6), and the line between them has the vector (3, 4) of length 5. The expectations after
    // loading use exactly these numbers.
    Zor_object* p = d2con_create_point_relative(origin, 1.0, 2.0, false);
    Zor_object* q = d2con_create_point_relative(p, 3.0, 4.0, false);
    ASSERT_NE(p, nullptr);
    ASSERT_NE(q, nullptr);
    p->set_name("p");
    q->set_name("q");
    Zor_object* line = d2con_create_line_pointpoint(p, q, nullptr, nullptr, nullptr, nullptr, "l");
    ASSERT_NE(line, nullptr);
    ASSERT_TRUE(save(model_->get_user_rec(), path("a.mod")));

    // The flag starts false, so the load has to report success itself. The original model stays
    // alive beside the loaded one, hence the lookups go through the loaded basket and not through
    // model_.
    bool ok = false;
    Zor_object* loaded = load(path("a.mod"), &ok);
    ASSERT_TRUE(ok);
    Zor_basket_rec* in = loaded->get_user_rec();
    auto* read_q = dynamic_cast<D2con_point*>(in->find_object_by_name("q"));
    auto* read_line = dynamic_cast<D2con_line*>(in->find_object_by_name("l"));
    ASSERT_NE(read_q, nullptr);
    ASSERT_NE(read_line, nullptr);
    EXPECT_EQ(read_q->record()->get_point(), GDGVector(4, 6, 0));
    EXPECT_DOUBLE_EQ(read_line->record()->s_vec.length(), 5.0);
    EXPECT_EQ(read_line->record()->constr_type, d2con_line_is_limited);
    // The loaded model's global objects are the file's, not a second set.
    EXPECT_EQ(in->find_object_by_name("first_world"),
              in->find_object_by_id(d2con_global_object_number(d2con_global::first_world)));

    // The second save starts from the loaded basket. Comparing bytes also catches what the lookups
    // above do not ask for, such as a changed order of objects or a field that was lost on
    // reading.
    ASSERT_TRUE(save(in, path("b.mod")));
    EXPECT_EQ(zor_test_file_bytes(path("b.mod")), zor_test_file_bytes(path("a.mod")));
}

TEST_F(D2conModelFile, StyledLinesAndCirclesLetGoOfTheListsTheyWereReadWithAndSaveTheSameBytes)
{
    // The z level, the style and the limitation live in the record: a
    // loaded line or circle keeps no property list, and what a save builds
    // from the record is what the file held, styles and a midline too.
    Zor_object* origin = d2con_get_world_origin(d2con_get_first_world());
    ASSERT_NE(origin, nullptr);
    Zor_object* p = d2con_create_point_relative(origin, 1.0, 2.0, false);
    Zor_object* q = d2con_create_point_relative(p, 3.0, 4.0, false);
    ASSERT_NE(q, nullptr);
    // One style record serves both the midline and the circle. Its dash and its thickness of 0.7
    // are set explicitly so that the loaded circle can be checked for both.
    D23bs_styletype_rec dashed;
    dashed.set_style(D23bs_styletype_rec::style_dashed);
    dashed.set_thickness(0.7);
    struct Made {
        const char* name;
        Zor_object* object;
    };
    // The rows cover different ways to a limitation: no property at all, a midline with a style,
    // an endless line without one, and a circle with axes and a style. The objects are created
    // while the array is initialised, so the points and the style must exist before it.
    const Made made[] = {
        {"plain", d2con_create_line_pointpoint(p, q, nullptr, nullptr, nullptr, nullptr, nullptr)},
        {"mid", d2con_create_with_pars(&n_d2con_line_pointpoint, nullptr, 0,
                                       {{&n_d2con_line_end, &n_d2con_endless_is_midline},
                                        {&n_d2con_line_spec, &dashed},
                                        {&n_d2con_line_pointpoint_p1, q},
                                        {&n_d2con_line_pointpoint_p2, origin}},
                                       false, false, true)},
        {"endless", d2con_create_with_pars(&n_d2con_line_pointpoint, nullptr, 0,
                                           {{&n_d2con_line_end, &n_d2con_endless_not_limited},
                                            {&n_d2con_line_pointpoint_p1, origin},
                                            {&n_d2con_line_pointpoint_p2, p}},
                                           false, false, true)},
        {"ring", d2con_create_with_pars(&n_d2con_circle_centerradiu, nullptr, 0,
                                        {{&n_d2con_circle_spec, &dashed},
                                         {&n_d2con_circle_axes, &n_d2con_withaxes_with_axes},
                                         {&n_d2con_circle_centerradiu_p, p},
                                         {&n_d2con_circle_centerradiu_r, obj_length(2)}},
                                        false, false, true)},
    };
    // Names are set after creation because they are the link between the two models: the loaded
    // objects are different instances and are found again by these strings. A failed creation
    // stops here with its row's name.
    for (const Made& m : made) {
        ASSERT_NE(m.object, nullptr) << m.name;
        m.object->set_name(m.name);
    }
    ASSERT_TRUE(save(model_->get_user_rec(), path("a.mod")));

    bool ok = false;
    Zor_object* loaded = load(path("a.mod"), &ok);
    ASSERT_TRUE(ok);
    Zor_basket_rec* in = loaded->get_user_rec();
    for (const Made& m : made) {
        Zor_object* read = in->find_object_by_name(m.name);
        ASSERT_NE(read, nullptr) << m.name;
        EXPECT_EQ(read->get_master_action(), nullptr) << m.name;
    }
    // The limitation was given as a property node at creation and is read here from the record's
    // constr_type. The casts double as a check that the objects came back with their own class.
    auto* mid = dynamic_cast<D2con_line*>(in->find_object_by_name("mid"));
    ASSERT_NE(mid, nullptr);
    EXPECT_EQ(mid->record()->constr_type, d2con_line_is_midline);
    auto* endless = dynamic_cast<D2con_line*>(in->find_object_by_name("endless"));
    ASSERT_NE(endless, nullptr);
    EXPECT_EQ(endless->record()->constr_type, d2con_line_not_limited);
    auto* ring = dynamic_cast<D2con_circle*>(in->find_object_by_name("ring"));
    ASSERT_NE(ring, nullptr);
    EXPECT_EQ(ring->record()->style.get_style(), D23bs_styletype_rec::style_dashed);
    EXPECT_DOUBLE_EQ(ring->record()->style.get_thickness(), 0.7);

    ASSERT_TRUE(save(in, path("b.mod")));
    EXPECT_EQ(zor_test_file_bytes(path("b.mod")), zor_test_file_bytes(path("a.mod")));
}

// A content copied from another model keeps the other model's
// transformations in its globals: written, they name the model's own.
TEST_F(D2conModelFile, GlobalsNamingAnotherModelsTransformationAreWrittenWithTheirOwn)
{
    Zor_basket_rec* own = model_->get_user_rec();
    auto* globals = dynamic_cast<D2con_globals*>(globals_d2con_get_globals_object(nullptr));
    ASSERT_NE(globals, nullptr);
    // The getter answers for the active basket, so this must be fetched while the test's own model
    // is active. The same call after the switch below yields the other model's object.
    Zor_object* own_identity = globals_d2con_get_identity_transformation();
    Zor_object* other = dbm_new_model("o", "", true, false, nullptr, nullptr);
    ASSERT_NE(other, nullptr);
    dbm_set_active_basket(other->get_user_rec());
    Zor_object* foreign = globals_d2con_get_identity_transformation();
    // The own basket becomes active again before anything is changed or saved. The two assertions
    // that follow make sure the setup is real: a foreign transformation that belonged to the own
    // basket would let the test pass without testing anything.
    dbm_set_active_basket(own);
    ASSERT_NE(foreign, nullptr);
    ASSERT_NE(foreign->get_basket(), own);
    Zor_key key;
    // The write is bracketed by access_val and update_val with the same key. Both references are
    // pointed at the foreign object, so a correction that handles one field and forgets the other
    // is noticed.
    D2con_globals_rec* record = globals->access_val(key);
    record->active_tsf = foreign;
    record->second_ref = foreign;
    globals->update_val(key, false);

    ASSERT_TRUE(save(own, path("a.mod")));
    // Saving corrects the record in memory as well as the written copy: after the save the live
    // globals name the own identity transformation in both fields.
    EXPECT_EQ(globals->record()->active_tsf, own_identity);
    EXPECT_EQ(globals->record()->second_ref, own_identity);
    bool ok = false;
    Zor_object* loaded = load(path("a.mod"), &ok);
    ASSERT_TRUE(ok);
    Zor_basket_rec* in = loaded->get_user_rec();
    auto* read = dynamic_cast<D2con_globals*>(in->find_object_by_id(d2con_global_object_number(d2con_global::globals)));
    ASSERT_NE(read, nullptr);
    // The loaded reference must be the loaded model's own identity object, found by its fixed
    // number. Two null pointers would also compare equal, which is why the next check rules null
    // out.
    EXPECT_EQ(read->record()->active_tsf,
              in->find_object_by_id(d2con_global_object_number(d2con_global::identity_transformation)));
    EXPECT_NE(read->record()->active_tsf, nullptr);
}

namespace {
// A bitmap of a GIF file at the origin, 30 wide (3 x 2 pixels unless
// given).
Zor_object* make_bitmap(const std::string& file, Zor_bitmap* given = nullptr)
{
    // Palette indices, three to a row: 0 1 2 in the top row and 2 2 1 below. The rows differ and
    // neither reads the same backwards, so a flipped or mirrored image shows up in a comparison.
    const uint8_t pixels[] = {0, 1, 2, 2, 2, 1};
    Zor_bitmap image(3, 2, 8, 0, pixels);
    // Entry 1 becomes red and entry 2 blue. Distinct colours let a test see whether the palette
    // survived, apart from the indices.
    image.r[1] = 255;
    image.b[2] = 255;
    // A given image replaces the small default one entirely. When the file cannot be written the
    // result is null, which callers must check before they use the bitmap.
    if (!(given != nullptr ? *given : image).write_bitmap_file(file.c_str(), "gif", false))
        return nullptr;
    Zor_object* origin = d2con_get_world_origin(d2con_get_first_world());
    Zor_object* name = d23bs_create_object_with_string(&n_d23bs_string, nullptr, 0, file.c_str(), false, false, true);
    Zor_object* width = d23bs_create_number_object(&n_d23bs_length, nullptr, 0, 30.0, false, true);
    // Just the width is passed, and the height follows from the pixel proportions: 30 units over 3
    // pixels are 10 a pixel, so 2 rows give a height of 20. The file must already exist, since the
    // action reads it while it creates the object.
    return d2con_create_with_pars(&n_d2con_bitmap_load, nullptr, 0,
                                  {{&n_d2con_bitmap_z, d2con_get_zero_length()},
                                   {&n_d2con_bitmap_load_filename, name},
                                   {&n_d2con_bitmap_load_point, origin},
                                   {&n_d2con_bitmap_load_width, width}},
                                  false, false, true);
}
}  // namespace

TEST_F(D2conModelFile, ABitmapIsSavedReadAndSavedAgainToTheSameBytes)
{
    auto* bitmap = dynamic_cast<D2con_bitmap*>(make_bitmap(path("photo.gif")));
    ASSERT_NE(bitmap, nullptr);
    EXPECT_STREQ(bitmap->get_name(), "photo.gif_1");
    const D2con_bitmap_rec* made = bitmap->record();
    ASSERT_EQ(made->width, 3);
    EXPECT_DOUBLE_EQ(made->hmm, 20.0);
    // Rows bottom up: the file's first row is the frame's top row.
    EXPECT_EQ(std::string(made->data, 6), std::string("\x02\x02\x01\x00\x01\x02", 6));
    ASSERT_TRUE(save(model_->get_user_rec(), path("a.mod")));
    // The GIF is removed between saving and loading, so the pixels compared below can come from
    // nowhere but the model file.
    ASSERT_EQ(std::remove(path("photo.gif").c_str()), 0) << "the model carries the image";

    bool ok = false;
    Zor_object* loaded = load(path("a.mod"), &ok);
    ASSERT_TRUE(ok);
    Zor_basket_rec* in = loaded->get_user_rec();
    auto* read = dynamic_cast<D2con_bitmap*>(in->find_object_by_name("photo.gif_1"));
    ASSERT_NE(read, nullptr);
    const D2con_bitmap_rec* r = read->record();
    // The record of the first model is still alive and serves as the reference. Building the
    // string from data_size checks the length together with the content: a size other than 6 would
    // make the strings differ.
    EXPECT_EQ(std::string(r->data, static_cast<std::size_t>(r->data_size)), std::string(made->data, 6));
    // The palette holds 16 bits a channel with the 8-bit value in the upper byte: 255 * 256 =
    // 65280 = 0xff00.
    EXPECT_EQ(r->colormap[1].red, 0xff00);
    EXPECT_TRUE(r->p2 == made->p2);
    // The options point back to the bitmap that owns them. After loading this must be the new
    // object, because a pointer carried over from the saving model would lead into another model.
    EXPECT_EQ(r->options.owner, read);
    ASSERT_TRUE(save(in, path("b.mod")));
    EXPECT_EQ(zor_test_file_bytes(path("b.mod")), zor_test_file_bytes(path("a.mod")));
}

TEST_F(D2conModelFile, ABitmapWithoutFileIsNamedBitmapAndIsPickedByItsFrameCentre)
{
    auto* bitmap = dynamic_cast<D2con_bitmap*>(make_bitmap(path("photo.gif")));
    ASSERT_NE(bitmap, nullptr);
    D2con_bitmap_rec* r = bitmap->record();
    // The bitmap is put back into the state of an unnamed object: no file name, the name flag
    // cleared and the first evaluation marked as running. Then set_object_name chooses a name
    // anew, and without a file name to build on it falls back to Bitmap_1.
    r->filename = "";
    bitmap->set_flag(flag_name, false);
    bitmap->set_flag(flag_first_eval, true);
    r->set_object_name(nullptr);
    EXPECT_STREQ(bitmap->get_name(), "Bitmap_1");
    bitmap->set_flag(flag_first_eval, false);

    // The frame runs from (0, 0) to (30, 20).
    EXPECT_NEAR(d2con_bitmap_distance(bitmap, 15, 10), 0.0, 1e-9);
    // The distance is taken to the centre (15, 10) and not to the nearest edge, so a corner of the
    // frame is not at distance 0 but at sqrt(225 + 100), about 18.03.
    EXPECT_NEAR(d2con_bitmap_distance(bitmap, 0, 0), std::hypot(15.0, 10.0), 1e-9);
    // Bit 0x10 hides the bitmap. The distance then becomes 1e300, larger than that of a real
    // candidate, even with the cursor exactly on the centre. The bit is cleared again for the
    // checks that follow.
    r->flags |= 0x10;
    EXPECT_EQ(d2con_bitmap_distance(bitmap, 15, 10), 1e300) << "a hidden bitmap is not picked";
    r->flags &= ~0x10u;

    // The window box of the origin and the opposite corner, also of a
    // frame of negative width.
    const D2con_to_window same = [](const GDGVector& p, Point* w) {
        *w = {p.x, p.y};
        return true;
    };
    EXPECT_TRUE(d2con_bitmap_in_rectangle(bitmap, same, {-1, -1}, {31, 21}));
    // The frame's far corner lies at x = 30, so a rectangle ending at 29 cuts it off. Overlapping
    // is not enough; both corners have to be inside.
    EXPECT_FALSE(d2con_bitmap_in_rectangle(bitmap, same, {-1, -1}, {29, 21}));
    // With a negative width the frame runs from x = 0 to x = -30. The rectangle's corners are
    // given with x descending from 1 to -31 as well, so neither the frame nor the rectangle may be
    // assumed to be sorted. The call to apply_options is needed after each change of wmm to bring
    // the derived geometry in line.
    r->wmm = -30;
    r->apply_options();
    EXPECT_TRUE(d2con_bitmap_in_rectangle(bitmap, same, {1, -1}, {-31, 21}));
    r->wmm = 30;
    r->apply_options();

    EXPECT_TRUE(bitmap->IS_PROPERTY_SET(&n_d2con_bitmap_options));
    EXPECT_TRUE(bitmap->IS_PROPERTY_SET(&n_d2con_bitmap_z));
    EXPECT_TRUE(bitmap->handle_node_event(&n_d2con_plane, nullptr));
    D2con_bitmap_opt options;
    options.mirror_x = true;
    // The property is set through the object and read back through the record, which shows that
    // both sides work on the same options.
    bitmap->SET_PROPERTY(&n_d2con_bitmap_options, &options);
    EXPECT_TRUE(r->options.mirror_x);
}

TEST_F(D2conModelFile, ADialogReadsTheNamedFileAtOnceAndAScriptWhenTheActionRuns)
{
    auto* bitmap = dynamic_cast<D2con_bitmap*>(make_bitmap(path("photo.gif")));
    ASSERT_NE(bitmap, nullptr);
    Zor_action* action = bitmap->get_is_created_by();
    ASSERT_NE(action, nullptr);
    Zor_par* filename = action->find_par(&n_d2con_bitmap_load_filename);
    ASSERT_NE(filename, nullptr);
    D2con_bitmap_rec* r = bitmap->record();
    // Creating the bitmap has already read the file, so the mark is cleared first. What it says
    // afterwards is the doing of the single check called in between.
    r->file_read = false;
    zor_boolean ok = false;
    filename->CHECK_PAR(action, &dbm_check_for_kex, ok);
    EXPECT_TRUE(ok);
    EXPECT_FALSE(r->file_read) << "a script's name is not read by the check";
    // Reset so that the dialog check has to grant its approval itself and cannot inherit the one
    // given to the script.
    ok = false;
    filename->CHECK_PAR(action, &dbm_check_for_dialog, ok);
    EXPECT_TRUE(ok);
    EXPECT_TRUE(r->file_read);
    // The dialog's pre-action clears the mark again. Without that, the check after the file's
    // removal would start with an image noted as read.
    filename->PRE_ACTION(action, &dbm_pre_or_post_for_dialog);
    EXPECT_FALSE(r->file_read);
    ASSERT_EQ(std::remove(path("photo.gif").c_str()), 0);
    // Starts as true this time, because the refusal is the result under test and must be written
    // by the check.
    ok = true;
    filename->CHECK_PAR(action, &dbm_check_for_dialog, ok);
    EXPECT_FALSE(ok) << "a file that is gone is refused";
}

TEST_F(D2conModelFile, ATracedRingGivesArcsAroundItsCentre)
{
    // White, with a black ring of radius 12 pixels around (20, 20).
    std::vector<uint8_t> pixels(40 * 40, 0);
    // Half-degree steps: the circle is about 2 * pi * 12 = 75 pixels long and gets 720 samples,
    // roughly ten a pixel. Rounding therefore leaves no gaps, and repeated hits merely set the
    // same pixel again.
    for (int i = 0; i < 720; ++i) {
        const double a = i * M_PI / 360;
        const int x = static_cast<int>(std::lround(20 + 12 * std::cos(a)));
        const int y = static_cast<int>(std::lround(20 + 12 * std::sin(a)));
        pixels[static_cast<std::size_t>(y * 40 + x)] = 1;
    }
    Zor_bitmap image(40, 40, 8, 0, pixels.data());
    // Index 0, which fills the background, is made white. The drawn index 1 keeps the colour the
    // constructor gave it.
    image.r[0] = image.g[0] = image.b[0] = 255;
    auto* bitmap = dynamic_cast<D2con_bitmap*>(make_bitmap(path("ring.gif"), &image));
    ASSERT_NE(bitmap, nullptr);
    std::string printed;
    bool traced = false;
    // The vectorizer reports through printed text and a return value. The wrapper returns the
    // text, while the lambda passes the result out through the captured flag, so a failed
    // expectation can show both.
    printed = obj_printed([&] { traced = d2con_bitmap_vectorize(*bitmap->record()); });
    ASSERT_TRUE(traced) << printed;
    std::vector<D2con_circle*> circles;
    Zor_basket_rec* basket = model_->get_user_rec();
    // The trace has no group to report to here, so the results are collected by walking the whole
    // basket. Objects flagged as deleted are still in that chain and have to be skipped.
    for (Zor_object* o = basket->first_object(); o != nullptr; o = Zor_basket_rec::next_object(o))
        if (auto* c = dynamic_cast<D2con_circle*>(o); c != nullptr && !o->get_flag(flag_deleted))
            circles.push_back(c);
    ASSERT_FALSE(circles.empty()) << printed;
    // Three quarters of a unit a pixel: radius 9 around (15, 15) from the
    // image's lower left corner, give or take a pixel.
    for (D2con_circle* c : circles) {
        EXPECT_NEAR(c->record()->radius, 9, 0.75) << printed;
        EXPECT_EQ(c->record()->world, bitmap->record()->world);
    }
}

TEST_F(D2conModelFile, ATracedRectangleBecomesFourLinesThatShareTheirCorners)
{
    // White, with a black outline of 30 x 20 pixels.
    std::vector<uint8_t> pixels(40 * 30, 0);
    // The index is row * 40 + column. Rows 5 and 24 and columns 5 and 34 are filled, which makes
    // an outline one pixel thick and 30 by 20 pixels in size, with a white margin around it.
    for (int x = 5; x <= 34; ++x)
        pixels[static_cast<std::size_t>(5 * 40 + x)] = pixels[static_cast<std::size_t>(24 * 40 + x)] = 1;
    for (int y = 5; y <= 24; ++y)
        pixels[static_cast<std::size_t>(y * 40 + 5)] = pixels[static_cast<std::size_t>(y * 40 + 34)] = 1;
    Zor_bitmap image(40, 30, 8, 0, pixels.data());
    image.r[0] = image.g[0] = image.b[0] = 255;
    auto* bitmap = dynamic_cast<D2con_bitmap*>(make_bitmap(path("frame.gif"), &image));
    ASSERT_NE(bitmap, nullptr);
    Zor_basket_rec* basket = model_->get_user_rec();
    const uint32_t before = basket->object_count();
    std::string printed;
    bool traced = false;
    printed = obj_printed([&] { traced = d2con_bitmap_vectorize(*bitmap->record()); });
    ASSERT_TRUE(traced) << printed;
    // The tolerance is the size of a pixel times the factor: 30 units over 40 pixels are 0.75, and
    // 0.75 * 1.5 = 1.125.
    EXPECT_NE(printed.find("tol:1.125000   tol_factor:1.500000"), std::string::npos) << printed;

    std::vector<D2con_line*> lines;
    for (Zor_object* o = basket->first_object(); o != nullptr; o = Zor_basket_rec::next_object(o))
        if (auto* l = dynamic_cast<D2con_line*>(o); l != nullptr && !o->get_flag(flag_deleted))
            lines.push_back(l);
    EXPECT_GT(basket->object_count(), before);
    ASSERT_FALSE(lines.empty()) << printed;
    // One unit a pixel and three quarters: the outline spans about 22 x 15.
    double longest = 0;
    for (D2con_line* l : lines)
        longest = std::max(longest, l->record()->s_vec.length());
    // From column 5 to column 34 there are 29 steps between pixel centres, or 21.75 units. The
    // margin of 1.5 is two pixels, for an outline that follows the outer or inner edge of the
    // black line.
    EXPECT_NEAR(longest, 29 * 0.75, 1.5);
    // Each line after the first starts where the one before it ends.
    int shared = 0;
    // Neighbours are compared by the identity of their end point objects, not by coordinates.
    // Either direction counts, since a line may be stored reversed. Four lines give three
    // neighbouring pairs; the corner between the last and the first is not looked at, hence 3 and
    // not 4.
    for (std::size_t i = 1; i < lines.size(); ++i) {
        Zor_object *s1, *e1, *s2, *e2;
        if (d2con_traced_end_points(lines[i - 1], &s1, &e1) && d2con_traced_end_points(lines[i], &s2, &e2) &&
            (e1 == s2 || s1 == e2))
            ++shared;
    }
    EXPECT_EQ(lines.size(), 4u) << printed;
    EXPECT_EQ(shared, 3) << printed;

    // "tracetol" of 3 doubles the default factor.
    ::setenv("tracetol", "3", 1);
    // The variable is read anew at each trace, so setting it after the first run still takes
    // effect: 0.75 * 3 = 2.25. The counts above are taken before this second trace, which may add
    // objects to the same basket.
    printed = obj_printed([&] { traced = d2con_bitmap_vectorize(*bitmap->record()); });
    ::unsetenv("tracetol");
    EXPECT_NE(printed.find("tol:2.250000   tol_factor:3.000000"), std::string::npos) << printed;
}

TEST_F(D2conModelFile, TheRoundedCornersOfATracedSquareAreArcsOnTheEndsOfItsSides)
{
    // A black square of 60 pixels, its corners rounded with 15 pixels.
    constexpr int side = 80;
    std::vector<uint8_t> pixels(side * side, 0);
    for (int y = 10; y < 70; ++y)
        for (int x = 10; x < 70; ++x) {
            // Clamping the pixel's centre to the inner square from 25 to 55 gives the nearest
            // point of that square, and the pixel is black within 15 of it. Pixel (10, 40) is 14.5
            // away and black; pixel (10, 10) is about 20.5 away and stays white, which rounds the
            // corner.
            const double cx = std::clamp(x + 0.5, 25.0, 55.0), cy = std::clamp(y + 0.5, 25.0, 55.0);
            if (std::hypot(x + 0.5 - cx, y + 0.5 - cy) <= 15)
                pixels[static_cast<std::size_t>(y * side + x)] = 1;
        }
    Zor_bitmap image(side, side, 8, 0, pixels.data());
    image.r[0] = image.g[0] = image.b[0] = 255;
    // The bitmap is 30 units wide whatever its pixels, so with 80 of them one pixel is 0.375 units
    // and a corner radius of 15 pixels becomes 5.625.
    auto* bitmap = dynamic_cast<D2con_bitmap*>(make_bitmap(path("rounded.gif"), &image));
    ASSERT_NE(bitmap, nullptr);
    Zor_group_rec made;
    bool traced = false;
    const std::string printed = obj_printed([&] { traced = d2con_bitmap_vectorize(*bitmap->record(), &made); });
    ASSERT_TRUE(traced) << printed;

    // Each piece with its end points and where its geometry ends.
    struct Piece {
        Zor_object *start = nullptr, *end = nullptr;
        GDGVector from, to;
        bool arc = false;
    };
    std::vector<Piece> pieces;
    // The group keeps the pieces in the order of the outline, and the checks below rely on that
    // when they compare neighbours.
    for (int i = 0; i < made.count(); ++i) {
        Piece p;
        ASSERT_TRUE(d2con_traced_end_points(made.at(i), &p.start, &p.end)) << i << "\n" << printed;
        if (const auto* c = dynamic_cast<D2con_circle*>(made.at(i))) {
            p.arc = true;
            // Three quarters of a pixel a unit: a radius of 15 pixels
            // within two.
            EXPECT_NEAR(c->record()->radius, 15 * 0.375, 2 * 0.375) << i;
            EXPECT_TRUE(c->record()->is_arc()) << i;
            p.from = c->record()->start_point();
            p.to = c->record()->end_point();
        } else {
            const auto* l = dynamic_cast<D2con_line*>(made.at(i));
            ASSERT_NE(l, nullptr) << i;
            p.from = l->record()->start_point();
            p.to = l->record()->end_point();
        }
        pieces.push_back(p);
    }
    // Four sides and four corners. The loops below use the index modulo the size, so the last
    // piece is compared with the first as well and the outline is checked as a closed ring.
    ASSERT_EQ(pieces.size(), 8u) << printed;
    // Sides and corners take turns.
    for (std::size_t i = 0; i < pieces.size(); ++i)
        EXPECT_NE(pieces[i].arc, pieces[(i + 1) % pieces.size()].arc) << i;
    // The outline closes: every end point is the end of exactly two
    // pieces, one after the other, and each piece ends where its points
    // stand.
    const auto at = [](Zor_object* point) { return zor_record_of<D2con_point>(point)->get_point(); };
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        const Piece& p = pieces[i];
        const Piece& next = pieces[(i + 1) % pieces.size()];
        // Pieces may run in either direction along the outline, so all four pairings of start and
        // end count as joined.
        const bool joined = p.start == next.start || p.start == next.end || p.end == next.start || p.end == next.end;
        EXPECT_TRUE(joined) << "piece " << i << " and the next share an end point";
        int uses = 0;
        for (const Piece& q : pieces)
            uses += (q.start == p.start ? 1 : 0) + (q.end == p.start ? 1 : 0);
        EXPECT_EQ(uses, 2) << i;
        const auto gap = [](const GDGVector& a, const GDGVector& b) { return GDGVectorLength(GDGVectorSub(a, b)); };
        // The geometry may be stored the other way round than its end points. For both assignments
        // the worse of the two gaps is taken, then the better assignment wins; a piece passes when
        // both its ends lie on their points in the same assignment.
        const double apart = std::min(std::max(gap(p.from, at(p.start)), gap(p.to, at(p.end))),
                                      std::max(gap(p.from, at(p.end)), gap(p.to, at(p.start))));
        EXPECT_LT(apart, 1e-9) << i;
    }
}

TEST_F(D2conModelFile, TracingAnImageWithoutEdgesMakesNothingAndAnswersFalse)
{
    std::vector<uint8_t> pixels(10 * 10, 0);
    Zor_bitmap image(10, 10, 8, 0, pixels.data());
    auto* bitmap = dynamic_cast<D2con_bitmap*>(make_bitmap(path("blank.gif"), &image));
    ASSERT_NE(bitmap, nullptr);
    const uint32_t before = model_->get_user_rec()->object_count();
    // Starts as true, so that the vectorizer's own answer turns it false. Together with the object
    // count this shows that a refused trace leaves no half-made points behind.
    bool traced = true;
    const std::string printed = obj_printed([&] { traced = d2con_bitmap_vectorize(*bitmap->record()); });
    EXPECT_FALSE(traced) << printed;
    EXPECT_EQ(model_->get_user_rec()->object_count(), before);
}

TEST_F(D2conModelFile, TheRecordTracesIntoTheGroupAndRefusesWhatItCannotTraceLeavingAllAsItWas)
{
    // White, with a black bar of 20 x 6 pixels.
    std::vector<uint8_t> pixels(30 * 20, 0);
    for (int y = 7; y < 13; ++y)
        for (int x = 5; x < 25; ++x)
            pixels[static_cast<std::size_t>(y * 30 + x)] = 1;
    Zor_bitmap image(30, 20, 8, 0, pixels.data());
    image.r[0] = image.g[0] = image.b[0] = 255;
    auto* bitmap = dynamic_cast<D2con_bitmap*>(make_bitmap(path("bar.gif"), &image));
    ASSERT_NE(bitmap, nullptr);
    D2con_bitmap_rec* r = bitmap->record();
    Zor_basket_rec* basket = model_->get_user_rec();
    // A copy of the bytes, not a pointer, because a successful trace changes the record's image
    // and a refused one must leave it alone.
    const std::vector<char> shown(r->data, r->data + r->data_size);

    struct Case {
        const char* what;
        std::function<void()> spoil, mend;
        bool with_group;
        const char* message;
    };
    // The originals are kept outside the table because the lambdas capture by reference and
    // restore from these values. They have to be read before the first case spoils the record.
    Zor_object* world = r->world;
    const int width = r->width, height = r->height;
    const std::vector<Case> cases = {
        {"no world", [&] { r->world = nullptr; }, [&] { r->world = world; }, true,
         "ERROR: D2con_bitmap_rec::vectorize - the bitmap has no world to trace into."},
        {"no pixels", [&] { r->width = r->height = 0; }, [&] { r->width = width, r->height = height; }, true,
         "ERROR: D2con_bitmap_rec::vectorize - Zor_bitmap::vectorize has failed."},
        {"no group", [] {}, [] {}, false, "ERROR: wrong call of function D2con_bitmap_rec::vectorize."},
    };
    for (const Case& c : cases) {
        const uint32_t before = basket->object_count();
        Zor_group_rec made;
        bool traced = true;
        c.spoil();
        const std::string printed = obj_printed([&] { traced = r->vectorize(c.with_group ? &made : nullptr); });
        // Mended before the expectations, so that they look at a whole record and the next case
        // starts from an intact one, even when an expectation fails.
        c.mend();
        EXPECT_FALSE(traced) << c.what;
        EXPECT_NE(printed.find(c.message), std::string::npos) << c.what << "\n" << printed;
        EXPECT_EQ(basket->object_count(), before) << c.what;
        EXPECT_TRUE(made.is_empty()) << c.what;
        EXPECT_EQ(std::vector<char>(r->data, r->data + r->data_size), shown) << c.what << ": the image changed";
    }

    // Traced while another model is active: the objects join the bitmap's
    // model, the group holds each object shown, and the traced outline is
    // the image now.
    Zor_object* other = dbm_new_model("other", "", true, false, nullptr, nullptr);
    ASSERT_NE(other, nullptr);
    // From here the active model is not the bitmap's. Objects created in the active basket by
    // mistake would raise the other model's count, and the check after the trace compares it with
    // the number taken here.
    dbm_set_active_basket(other->get_user_rec());
    const uint32_t in_other = other->get_user_rec()->object_count();
    Zor_group_rec made;
    bool traced = false;
    const std::string printed = obj_printed([&] { traced = r->vectorize(&made); });
    ASSERT_TRUE(traced) << printed;
    EXPECT_EQ(dbm_get_active_basket(), other->get_user_rec());
    EXPECT_EQ(other->get_user_rec()->object_count(), in_other);
    std::size_t lines = 0;
    for (Zor_object* o = basket->first_object(); o != nullptr; o = Zor_basket_rec::next_object(o))
        if (dynamic_cast<D2con_line*>(o) != nullptr && !o->get_flag(flag_deleted)) {
            ++lines;
            EXPECT_TRUE(made.is_object_present(o)) << o->get_name();
        }
    // Each live line was found in the group above. With equal counts the group holds nothing
    // besides these lines, so the end points created along the way are not reported in it.
    EXPECT_EQ(static_cast<std::size_t>(made.count()), lines);
    EXPECT_EQ(lines, 4u) << printed;
    EXPECT_NE(std::vector<char>(r->data, r->data + r->data_size), shown);
}
