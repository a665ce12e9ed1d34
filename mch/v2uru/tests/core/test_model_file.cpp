// Models holding the drawing module's objects and records through model
// files: saved, read into a new model and saved again to the same bytes,
// with every record as it was; a model that names the model clip by the
// number it had in the 2D module's schema reads with the drawing module's
// node; damaged files are refused or read with a message, never a crash.
// The cases write the models (whole, cut and changed) as the seeds of the
// model fuzz target when V2URU_MODEL_SEED_DIR names a folder.

#include "v2c_fixture.h"
#include "v2c_models.h"
#include "model_edits.h"
#include "model_files.h"

#include "v2uru_core/o_measure.h"
#include "v2uru_core/o_position_objects.h"
#include "v2uru_core/o_rawval.h"
#include "v2uru_core/o_weldfork.h"
#include "v2uru_schema/v2uru_nodes_objects.h"
#include "v2uru_schema/v2uru_nodes_actions_output.h"

#include "basic_schema/basic_nodes_enums.h"
#include "d23bs_core/s_create.h"
#include "d23bs_values/v_font_rec.h"
#include "d23bs_schema/d23bs_nodes_objects.h"
#include "d2con_core/s_globals.h"
#include "v2uru_core/v2uru_values.h"

#include "dbm/dbm_models.h"
#include "dbm/nod_manage.h"
#include "dbm/zor_action.h"
#include "dbm/zor_basket.h"
#include "dbm/zor_object.h"
#include "file_io/fil_hooks.h"

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "zor_test_paths.h"

namespace fs = std::filesystem;

namespace {

class V2uru_model_file : public V2c_model {
protected:
    void SetUp() override
    {
        V2c_model::SetUp();
        fil_set_build_date("100824");
        const char* tmp = std::getenv("TMPDIR");
        std::string dir = std::string(tmp != nullptr ? tmp : "/tmp") + "/v2mfXXXXXX";
        ASSERT_NE(::mkdtemp(dir.data()), nullptr);
        dir_ = dir;
    }
    void TearDown() override { fs::remove_all(dir_); }
    std::string path(const char* name) const { return (dir_ / name).string(); }
    static bool save(Zor_basket_rec* in, const std::string& file)
    {
        return zor_test_save_model(&n_basic_zor_blob_type_enum_model, in, file);
    }
    static Zor_object* load(const std::string& file, bool* ok)
    {
        return zor_test_load_model(&n_basic_zor_blob_type_enum_model, file, true, ok);
    }
    // A distance dimension of 40 at the height y, not closed yet.
    V2uru_measure* free_measure(const char* name, double y)
    {
        auto* m = dynamic_cast<V2uru_measure*>(dbm_create_object(basket(), &n_v2uru_measure));
        m->set_name(name);
        Zor_key key;
        V2uru_measure_rec* r = m->access_geo(key);
        r->kind = r->control.kind = measure_kind::plc1plc2;
        r->world = d2con_get_first_world();
        r->p1.set(0, y, 0);
        r->p2.set(40, y, 0);
        r->norm = 40;
        r->line_dist = 10;
        m->update_geo(key, false);
        return m;
    }
    // The model read from the file, null when the read failed; what the
    // read printed goes into `printed`.
    static Zor_basket_rec* read_model(const std::string& file, std::string& printed)
    {
        bool ok = false;
        Zor_object* loaded = nullptr;
        printed = v2c_printed([&] { loaded = load(file, &ok); });
        return ok && loaded != nullptr ? loaded->get_user_rec() : nullptr;
    }
    fs::path dir_;
};

template <class T>
T* named(Zor_basket_rec* basket, const char* name)
{
    return dynamic_cast<T*>(basket->find_object_by_name(name));
}

void write_bytes(const std::string& file, const std::string& bytes)
{
    std::ofstream(file, std::ios::binary) << bytes;
}

TEST_F(V2uru_model_file, EveryObjectAndRecordIsSavedReadAndSavedAgainToTheSameBytes)
{
    bool filled = false;
    bool ok = false;
    Zor_object* loaded = nullptr;
    const std::string out = v2c_printed([&] {
        filled = v2c_fill_model(basket()) && save(basket(), path("a.mod"));
        loaded = load(path("a.mod"), &ok);
    });
    ASSERT_TRUE(filled) << out;
    ASSERT_TRUE(ok) << out;
    EXPECT_EQ(out.find("resolve"), std::string::npos) << out;
    Zor_basket_rec* in = loaded->get_user_rec();

    const auto* post = named<V2uru_posttext>(in, "post");
    ASSERT_NE(post, nullptr);
    EXPECT_EQ(post->record()->kind, 1);
    EXPECT_EQ(std::string(post->record()->text2.content()), "+0.2");
    const auto* position = named<V2uru_posmeas>(in, "position");
    ASSERT_NE(position, nullptr);
    EXPECT_DOUBLE_EQ(position->record()->value, 12.5);
    const auto* balloon = named<V2uru_posball>(in, "balloon_place");
    ASSERT_NE(balloon, nullptr);
    EXPECT_EQ(balloon->record()->vector, GDGVector(3, 4, 0));
    const auto* raw = named<V2uru_rawval>(in, "raw");
    ASSERT_NE(raw, nullptr);
    EXPECT_EQ(std::string(raw->record()->text1.content()), "Ra 3.2");
    const auto* fork = named<V2uru_weldfork>(in, "fork");
    ASSERT_NE(fork, nullptr);
    EXPECT_EQ(fork->record()->w_fork, fork_rec::kind_fork);
    EXPECT_EQ(fork->record()->line_count(), 2);
    const auto* measure = named<V2uru_measure>(in, "measure");
    ASSERT_NE(measure, nullptr);
    EXPECT_TRUE(measure->get_flag(flag_write_value));
    EXPECT_EQ(measure->record()->kind, measure_kind::plc1plc2);
    EXPECT_DOUBLE_EQ(measure->record()->norm, 40);
    EXPECT_EQ(measure->record()->control.digits, 3);
    EXPECT_EQ(std::string(measure->record()->get_font()), "Times-Roman");
    // Its references are the loaded model's objects.
    EXPECT_EQ(measure->record()->post, post);
    ASSERT_NE(measure->record()->h, nullptr);
    EXPECT_EQ(measure->record()->h->get_basket(), in);
    for (const char* name : {"item", "taper", "italic_angle", "hframe_prop"})
        EXPECT_NE(in->find_object_by_name(name), nullptr) << name;

    (void)v2c_printed([&] { ASSERT_TRUE(save(in, path("b.mod"))); });
    EXPECT_EQ(zor_test_file_bytes(path("b.mod")), zor_test_file_bytes(path("a.mod")));
}

// The writer fills one property list for every dimension of a save: a
// dimension without a pre-text or comment, written after one that has them,
// is read back without them, and each keeps its own control settings.
TEST_F(V2uru_model_file, EachDimensionIsSavedWithItsOwnPropertiesAlone)
{
    const auto make_measure = [&](const char* name, double y) { return free_measure(name, y); };
    const auto string_object = [&](const char* text, const char* name) {
        Zor_object* o = dbm_create_object(basket(), &n_d23bs_string);
        d23bs_set_object_value(o, text);
        o->set_name(name);
        o->close(true, true);
        return o;
    };
    bool saved = false;
    const std::string out = v2c_printed([&] {
        V2uru_measure* full = make_measure("full", 0);
        full->set_object_property(string_object("R", "pre"), &n_v2uru_measure_pre);
        full->set_object_property(string_object("(2x)", "comment"), &n_v2uru_measure_comment);
        V2uru_control_rec control;
        control.digits = 3;
        full->SET_PROPERTY(&n_v2uru_measure_control, &control);
        full->close(true, true);
        V2uru_measure* bare = make_measure("bare", 20);
        bare->close(true, true);
        V2uru_measure* again = make_measure("again", 40);
        again->set_object_property(basket()->find_object_by_name("pre"), &n_v2uru_measure_pre);
        again->close(true, true);
        saved = save(basket(), path("a.mod"));
    });
    ASSERT_TRUE(saved) << out;
    bool ok = false;
    Zor_object* loaded = nullptr;
    const std::string read = v2c_printed([&] { loaded = load(path("a.mod"), &ok); });
    ASSERT_TRUE(ok) << read;
    Zor_basket_rec* in = loaded->get_user_rec();
    const auto* full = named<V2uru_measure>(in, "full");
    const auto* bare = named<V2uru_measure>(in, "bare");
    const auto* again = named<V2uru_measure>(in, "again");
    ASSERT_TRUE(full != nullptr && bare != nullptr && again != nullptr) << read;
    Zor_object* pre = in->find_object_by_name("pre");
    Zor_object* comment = in->find_object_by_name("comment");
    ASSERT_TRUE(pre != nullptr && comment != nullptr);
    EXPECT_EQ(full->record()->pre, pre);
    EXPECT_EQ(full->record()->comment, comment);
    EXPECT_EQ(full->record()->control.digits, 3);
    EXPECT_EQ(bare->record()->pre, nullptr);
    EXPECT_EQ(bare->record()->comment, nullptr);
    EXPECT_NE(bare->record()->control.digits, 3);
    EXPECT_EQ(again->record()->pre, pre);
    EXPECT_EQ(again->record()->comment, nullptr);
    (void)v2c_printed([&] { ASSERT_TRUE(save(in, path("b.mod"))); });
    EXPECT_EQ(zor_test_file_bytes(path("b.mod")), zor_test_file_bytes(path("a.mod")));
}

// Dimensions of different fonts, set as the commands set them: each is
// read back with its own, a change of one after the load leaves the
// others, and the model is written again to the same bytes.
TEST_F(V2uru_model_file, EachDimensionKeepsItsOwnFontThroughSaveLoadAndAChange)
{
    struct Font {
        const char* name;
        std::string given;
        std::string kept;
    };
    const Font fonts[] = {
        {"times", "Times-Roman", "Times-Roman"},
        {"long", std::string(40, 'W'), std::string(31, 'W')},
        {"empty", "", ""},
        {"times_again", "Times-Roman", "Times-Roman"},
        {"spaced", "Helvetica Narrow \xb0", "Helvetica Narrow \xb0"},
    };
    bool saved = false;
    const std::string out = v2c_printed([&] {
        double y = 0;
        for (const Font& f : fonts) {
            auto* m = dynamic_cast<V2uru_measure*>(dbm_create_object(basket(), &n_v2uru_measure));
            m->set_name(f.name);
            Zor_key key;
            V2uru_measure_rec* r = m->access_geo(key);
            r->kind = r->control.kind = measure_kind::plc1plc2;
            r->world = d2con_get_first_world();
            r->p1.set(0, y, 0);
            r->p2.set(40, y, 0);
            r->norm = 40;
            m->update_geo(key, false);
            D23bs_font_rec font;
            font.data = f.given.c_str();
            m->SET_PROPERTY(&n_v2uru_measure_font, &font);
            m->close(true, true);
            y += 20;
        }
        saved = save(basket(), path("a.mod"));
    });
    ASSERT_TRUE(saved) << out;
    bool ok = false;
    Zor_object* loaded = nullptr;
    const std::string read = v2c_printed([&] { loaded = load(path("a.mod"), &ok); });
    ASSERT_TRUE(ok) << read;
    Zor_basket_rec* in = loaded->get_user_rec();
    for (const Font& f : fonts) {
        const auto* m = named<V2uru_measure>(in, f.name);
        ASSERT_NE(m, nullptr) << f.name;
        EXPECT_EQ(std::string(m->record()->get_font()), f.kept) << f.name;
    }
    (void)v2c_printed([&] { ASSERT_TRUE(save(in, path("b.mod"))); });
    EXPECT_EQ(zor_test_file_bytes(path("b.mod")), zor_test_file_bytes(path("a.mod")));

    auto* changed = named<V2uru_measure>(in, "times");
    D23bs_font_rec courier;
    courier.data = "Courier";
    changed->SET_PROPERTY(&n_v2uru_measure_font, &courier);
    D23bs_font_rec back;
    ASSERT_TRUE(changed->GET_PROPERTY(&n_v2uru_measure_font, &back));
    EXPECT_STREQ(back.data.content(), "Courier");
    (void)v2c_printed([&] { ASSERT_TRUE(save(in, path("c.mod"))); });
    Zor_object* again = nullptr;
    const std::string reread = v2c_printed([&] { again = load(path("c.mod"), &ok); });
    ASSERT_TRUE(ok) << reread;
    EXPECT_STREQ(named<V2uru_measure>(again->get_user_rec(), "times")->record()->get_font(), "Courier");
    EXPECT_STREQ(named<V2uru_measure>(again->get_user_rec(), "times_again")->record()->get_font(), "Times-Roman");
}

// Dimensions share the objects their properties name, every other one
// without a comment (in the file's order, whichever way round, one without
// follows one with): each reads them into the list the reader keeps for its
// type, and one with every property takes them and keeps no list; every
// object knows each dimension that names it, a dimension without a comment
// reads none, and the model saves to the same bytes again.
TEST_F(V2uru_model_file, DimensionsSharingTheirPropertyObjectsEachTakeTheirOwn)
{
    struct Shared {
        zor_node_rec* property;
        zor_node_rec* type;
        const char* name;
    };
    const Shared shared[] = {{&n_v2uru_measure_pre, &n_d23bs_string, "shared_pre"},
                             {&n_v2uru_measure_h, &n_d23bs_length, "shared_height"},
                             {&n_v2uru_measure_italic, &n_d23bs_angle, "shared_italic"},
                             {&n_v2uru_measure_mode, &n_d23bs_prop, "shared_mode"},
                             {&n_v2uru_measure_post, &n_v2uru_posttext, "shared_post"},
                             {&n_v2uru_measure_comment, &n_d23bs_string, "shared_comment"}};
    const char* const names[] = {"with_0", "without_1", "with_2", "without_3"};
    const auto with_comment = [](const char* name) { return std::string(name).rfind("with_", 0) == 0; };
    bool saved = false;
    const std::string out = v2c_printed([&] {
        std::vector<V2uru_measure*> made;
        for (const char* name : names)
            made.push_back(free_measure(name, 0));
        for (const Shared& s : shared) {
            Zor_object* o = dbm_create_object(basket(), s.type);
            if (s.type == &n_d23bs_string)
                d23bs_set_object_value(o, "R");
            else if (s.type != &n_v2uru_posttext)
                d23bs_set_object_value(o, 2.5);
            o->set_name(s.name);
            o->close(true, true);
            for (V2uru_measure* m : made)
                if (s.property != &n_v2uru_measure_comment || with_comment(m->get_name()))
                    m->set_object_property(o, s.property);
        }
        for (V2uru_measure* m : made)
            m->close(true, true);
        saved = save(basket(), path("a.mod"));
    });
    ASSERT_TRUE(saved) << out;
    std::string read;
    Zor_basket_rec* in = read_model(path("a.mod"), read);
    ASSERT_NE(in, nullptr) << read;
    for (const char* name : names) {
        auto* m = named<V2uru_measure>(in, name);
        ASSERT_NE(m, nullptr) << name;
        const bool with = with_comment(name);
        EXPECT_EQ(read.find(name) == std::string::npos, with) << read;
        if (with)
            EXPECT_EQ(m->get_master_action(), nullptr) << name;
        for (const Shared& s : shared) {
            Zor_object* o = in->find_object_by_name(s.name);
            ASSERT_NE(o, nullptr) << s.name;
            const bool names_it = with || s.property != &n_v2uru_measure_comment;
            Zor_object* held = nullptr;
            EXPECT_TRUE(m->GET_PROPERTY(s.property, held)) << name << " " << s.name;
            EXPECT_EQ(held, names_it ? o : nullptr) << name << " " << s.name;
            EXPECT_EQ(o->relation_table().find(m, s.property) != nullptr, names_it) << name << " " << s.name;
        }
    }
    (void)v2c_printed([&] { ASSERT_TRUE(save(in, path("b.mod"))); });
    EXPECT_EQ(zor_test_file_bytes(path("b.mod")), zor_test_file_bytes(path("a.mod")));
}

// A dimension read from a file answers for its properties from its record
// and keeps no list of them: the objects it refers to must know it all the
// same, and forget it when it goes.
TEST_F(V2uru_model_file, ADimensionReadKeepsNoPropertyListAndItsReferencesKnowItUntilItGoes)
{
    bool filled = false;
    bool ok = false;
    Zor_object* loaded = nullptr;
    const std::string out = v2c_printed([&] {
        filled = v2c_fill_model(basket()) && save(basket(), path("a.mod"));
        loaded = load(path("a.mod"), &ok);
    });
    ASSERT_TRUE(filled) << out;
    ASSERT_TRUE(ok) << out;
    Zor_basket_rec* in = loaded->get_user_rec();
    auto* measure = named<V2uru_measure>(in, "measure");
    ASSERT_NE(measure, nullptr);
    EXPECT_EQ(measure->get_master_action(), nullptr);
    Zor_object* post = measure->record()->post;
    Zor_object* height = measure->record()->h;
    ASSERT_NE(post, nullptr);
    ASSERT_NE(height, nullptr);
    EXPECT_NE(post->relation_table().find(measure, &n_v2uru_measure_post), nullptr);
    EXPECT_NE(height->relation_table().find(measure, &n_v2uru_measure_h), nullptr);

    // Another post-text: the old one forgets the dimension, the new one knows it.
    Zor_object* other = nullptr;
    (void)v2c_printed([&] {
        other = dbm_create_object(in, &n_v2uru_posttext);
        other->close(true, true);
        measure->set_object_property(other, &n_v2uru_measure_post);
    });
    EXPECT_EQ(measure->record()->post, other);
    EXPECT_EQ(post->relation_table().find(measure, &n_v2uru_measure_post), nullptr);
    EXPECT_NE(other->relation_table().find(measure, &n_v2uru_measure_post), nullptr);

    (void)v2c_printed([&] { dbm_free_object(measure, 1); });
    EXPECT_EQ(other->relation_table().find(measure, &n_v2uru_measure_post), nullptr);
    EXPECT_EQ(height->relation_table().find(measure, &n_v2uru_measure_h), nullptr);
}

// A dimension whose text height names an object of another type: the
// property is refused as its parameter would refuse it (reported) and
// saved as none; the model (its record still naming the object) reads
// back and saves again to the same bytes.
TEST_F(V2uru_model_file, ADimensionPropertyOfAnotherTypeIsSavedAsNone)
{
    Zor_object* text = dbm_create_object(basket(), &n_d23bs_string);
    d23bs_set_object_value(text, "not a length");
    text->set_name("odd");
    (void)v2c_printed([&] { text->close(true, true); });
    auto* m = dynamic_cast<V2uru_measure*>(dbm_create_object(basket(), &n_v2uru_measure));
    ASSERT_NE(m, nullptr);
    m->set_name("dim");
    Zor_key key;
    V2uru_measure_rec* r = m->access_geo(key);
    r->kind = r->control.kind = measure_kind::plc1plc2;
    r->world = d2con_get_first_world();
    r->p2.set(40, 0, 0);
    r->norm = 40;
    r->h = text;
    m->update_geo(key, false);
    (void)v2c_printed([&] { m->close(true, true); });
    bool saved = false;
    const std::string out = v2c_printed([&] { saved = save(basket(), path("a.mod")); });
    ASSERT_TRUE(saved) << out;
    EXPECT_NE(out.find("ERROR: Zor_object_par::set_object - mismatch: object:string"), std::string::npos) << out;
    Zor_object* h = nullptr;
    ASSERT_TRUE(m->GET_PROPERTY(&n_v2uru_measure_h, h));
    EXPECT_EQ(h, text);

    bool ok = false;
    Zor_object* loaded = nullptr;
    const std::string read = v2c_printed([&] { loaded = load(path("a.mod"), &ok); });
    ASSERT_TRUE(ok) << read;
    Zor_basket_rec* in = loaded->get_user_rec();
    auto* dim = named<V2uru_measure>(in, "dim");
    ASSERT_NE(dim, nullptr) << read;
    const std::string again = v2c_printed([&] { ASSERT_TRUE(save(in, path("b.mod"))); });
    EXPECT_NE(again.find("ERROR: Zor_object_par::set_object - mismatch: object:string"), std::string::npos) << again;
    EXPECT_EQ(zor_test_file_bytes(path("b.mod")), zor_test_file_bytes(path("a.mod")));
}

TEST_F(V2uru_model_file, TheModelClipsFormerNumberNamesTheDrawingModulesNode)
{
    constexpr int32_t former = (2522 << 14) + 3155;
    EXPECT_EQ(nod_find_node(former), &n_v2uru_model_clip);
    for (int32_t i = 1; i <= 4; ++i)
        EXPECT_NE(nod_find_node(former + i), nullptr) << i;
    EXPECT_EQ(nod_find_node(former + 2), &n_v2uru_model_clip_model);
    EXPECT_EQ(nod_find_node(former + 4), &n_v2uru_model_clip_view);
    // A number some node has is never a former one.
    EXPECT_EQ(nod_find_node(n_v2uru_model_clip.number), &n_v2uru_model_clip);
    EXPECT_EQ(nod_find_node((2522 << 14) + 3160), nullptr);
}

// Each cut of the file is refused; each changed byte gives a refusal with
// a message or the whole model (its objects and actions, and those a
// repair of a broken reference adds), never a part of it read without a
// word, nor a fault (the sanitizer build runs this case too). The name
// count of a default object's record set to a word that reads as the
// basket's end is one such change, a name count past its text another.
TEST_F(V2uru_model_file, ADamagedModelIsRefusedOrReadWithoutAFault)
{
    bool saved = false;
    (void)v2c_printed([&] { saved = v2c_fill_model(basket()) && save(basket(), path("whole.mod")); });
    ASSERT_TRUE(saved);
    const std::string whole = zor_test_file_bytes(path("whole.mod"));
    ASSERT_GT(whole.size(), 200u);
    std::string printed;
    const Zor_basket_rec* read_whole = read_model(path("whole.mod"), printed);
    ASSERT_NE(read_whole, nullptr) << printed;
    const uint32_t objects = read_whole->object_count();
    const uint32_t actions = read_whole->action_count();
    const char* seeds = std::getenv("V2URU_MODEL_SEED_DIR");
    int refused = 0;
    for (int k = 1; k <= 12; ++k) {
        const std::string cut = whole.substr(0, whole.size() * std::size_t(k) / 13);
        write_bytes(path("cut.mod"), cut);
        bool ok = true;
        const std::string out = v2c_printed([&] { (void)load(path("cut.mod"), &ok); });
        EXPECT_FALSE(ok) << "a file cut at " << cut.size() << " of " << whole.size() << " bytes was read";
        refused += !ok;
        if (seeds != nullptr)
            write_bytes(std::string(seeds) + "/cut_" + std::to_string(k) + ".mod", cut);
    }
    EXPECT_EQ(refused, 12);
    std::vector<std::pair<std::string, std::string>> changes;
    for (int k = 1; k <= 24; ++k) {
        std::string changed = whole;
        const std::size_t at = 40 + (changed.size() - 41) * std::size_t(k) / 25;
        changed[at] = static_cast<char>(changed[at] ^ 0x5a);
        changes.emplace_back("changed_" + std::to_string(k), changed);
    }
    const std::size_t name = whole.find(std::string("empty_string\0", 13));
    ASSERT_NE(name, std::string::npos);
    ASSERT_EQ(whole.substr(name - 4, 4), std::string("\xb0\0\0\x0c", 4));
    changes.emplace_back("name_count", std::string(whole).replace(name - 4, 4, std::string("\0\0\0\x80", 4)));
    // The name count of another one set past its text: the reader would
    // skip into the records behind it.
    const std::size_t world = whole.find(std::string("first_world\0", 12));
    ASSERT_NE(world, std::string::npos);
    ASSERT_EQ(whole[world - 1], '\x0b');
    changes.emplace_back("name_count_past_its_text", std::string(whole).replace(world - 1, 1, "\xea"));
    for (const auto& [label, changed] : changes) {
        write_bytes(path("changed.mod"), changed);
        const Zor_basket_rec* in = read_model(path("changed.mod"), printed);
        if (in == nullptr)
            EXPECT_NE(printed.find("ERROR"), std::string::npos) << label << " was refused without a word";
        else
            EXPECT_TRUE(in->object_count() >= objects && in->action_count() >= actions)
                << label << ": " << in->object_count() << " of " << objects << " objects and " << in->action_count()
                << " of " << actions << " actions were read\n"
                << printed;
        if (seeds != nullptr)
            write_bytes(std::string(seeds) + "/" + label + ".mod", changed);
    }
    // The name count again as edits of the whole model, for the fuzz
    // target, which holds such an input to the whole model's counts.
    if (seeds != nullptr)
        write_bytes(std::string(seeds) + "/edits_name_count.mod",
                    zor_model_edits_input(whole, {{static_cast<uint32_t>(name - 4), 0xb0},
                                                  {static_cast<uint32_t>(name - 1), 0x8c}}));
}

// The damaged models the model fuzz target found (damaged/): each is
// refused with a message, or read and freed without a fault. Freeing
// followed a relation the file left naming the model itself into the
// model while it was going (one such model was read in part, one is read
// whole); they are the target's seeds too.
TEST_F(V2uru_model_file, ADamagedModelTheFuzzTargetFoundIsRefusedOrReadAndFreed)
{
    const char* seeds = std::getenv("V2URU_MODEL_SEED_DIR");
    int models = 0;
    for (const auto& entry : fs::directory_iterator(V2URU_DAMAGED_DIR)) {
        const std::string name = entry.path().filename().string();
        bool ok = false;
        Zor_object* loaded = nullptr;
        const std::string printed = v2c_printed([&] { loaded = load(entry.path().string(), &ok); });
        if (!ok)
            EXPECT_NE(printed.find("ERROR"), std::string::npos) << name << " was refused without a word";
        (void)v2c_printed([&] { dbm_free_object(loaded, 1); });
        if (seeds != nullptr)
            fs::copy_file(entry.path(), fs::path(seeds) / ("damaged_" + name), fs::copy_options::overwrite_existing);
        ++models;
    }
    EXPECT_GT(models, 0);
}

TEST(V2uru_model_seeds, TheSeedModelsAreWrittenAndReadBack)
{
    v2c_register();
    const char* seeds = std::getenv("V2URU_MODEL_SEED_DIR");
    const char* tmp = std::getenv("TMPDIR");
    std::string dir = seeds != nullptr ? seeds : std::string(tmp != nullptr ? tmp : "/tmp") + "/v2sdXXXXXX";
    if (seeds == nullptr) {
        ASSERT_NE(::mkdtemp(dir.data()), nullptr);
    }
    std::vector<std::string> written;
    (void)v2c_printed([&] { written = v2c_write_seed_models(dir); });
    ASSERT_EQ(written.size(), 2u);
    for (const std::string& file : written) {
        bool ok = false;
        (void)v2c_printed([&] { (void)zor_test_load_model(&n_basic_zor_blob_type_enum_model, file, true, &ok); });
        EXPECT_TRUE(ok) << file;
    }
    if (seeds == nullptr)
        fs::remove_all(dir);
}

}  // namespace

