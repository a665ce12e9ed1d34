// Reading files that are not what they should be: other versions, short,
// truncated, damaged and hostile files, references that cannot be resolved.

#include "fio_fixture.h"
#include "fault_injection.h"

#include "model_file/fil_format.h"
#include "model_file/fil_read_internal.h"
#include "file_io/fil_input.h"
#include "file_io/fil_output.h"

#include "dbm/dbm_models.h"
#include "dbm/dbm_optional.h"
#include "runtime/fut.h"
#include "runtime/id_manager.h"
#include "runtime/mem.h"

#include <cstdlib>
#include <cstring>
#include <sys/stat.h>
#include <filesystem>
#include <regex>

#include "zor_test_paths.h"

namespace {

uint32_t word_at(const std::string& bytes, std::size_t at)
{
    return (uint32_t(uint8_t(bytes[at])) << 24) | (uint32_t(uint8_t(bytes[at + 1])) << 16) |
           (uint32_t(uint8_t(bytes[at + 2])) << 8) | uint8_t(bytes[at + 3]);
}

void put_word_at(std::string& bytes, std::size_t at, uint32_t w)
{
    for (int i = 0; i < 4; ++i)
        bytes[at + i] = static_cast<char>(w >> (24 - 8 * i));
}

// A model file put together by hand, for what the writer never writes.
struct File_builder {
    std::string bytes;
    void word(uint32_t w)
    {
        for (int i = 0; i < 4; ++i)
            bytes += static_cast<char>(w >> (24 - 8 * i));
    }
    void header_string(const std::string& text)
    {
        bytes += text;
        bytes.append(((text.size() + 4) & ~std::size_t(3)) - text.size(), '\0');
    }
    // Magic, length, application lines, build line and (optionally) the
    // version line.
    void header(const char* version)
    {
        bytes.assign(fil_magic, fil_magic_bytes);
        bytes += std::string(2, '\0');
        header_string("  0 basic_V2.10");
        header_string("  1 fio_V2.10");
        header_string(" -1 LINUX    100824");
        if (version != nullptr)
            header_string(std::string(fil_version_prefix) + version);
        const std::size_t length = bytes.size() - 16;
        bytes[14] = static_cast<char>(length >> 8);
        bytes[15] = static_cast<char>(length);
    }
    // A session record for the running session as file session 1.
    void session()
    {
        int32_t a = 0, b = 0, c = 0;
        glob_id_manager.current_session_words(&a, &b, &c);
        word(0x60000001u);
        word(static_cast<uint32_t>(a));
        word(static_cast<uint32_t>(b));
        word(static_cast<uint32_t>(c));
    }
};

class Reader : public Fio_test {
protected:
    // A small model with objects of every kind of record.
    void build()
    {
        Zor_object* a = xy(1, 2);
        Zor_object* b = offset(a, 3);
        mid({a, b});
        shift(b, 1);
        b->set_name("b", true);
    }
};

TEST_F(Reader, NewerVersionIsRefusedOutsideRepairMode)
{
    build();
    ASSERT_TRUE(save(basket(), path("a.mod")));
    std::string bytes = fio_read_bytes(path("a.mod"));
    const std::size_t digit = 16 + ((uint8_t(bytes[14]) << 8) | uint8_t(bytes[15])) - 24 + 19;
    ASSERT_EQ(bytes[digit], '8');
    bytes[digit] = '9';
    fio_write_bytes(path("nine.mod"), bytes);
    bool ok = true;
    {
        Mes_print_capture out;
        load(path("nine.mod"), &ok);
        EXPECT_NE(out.text().find("is newer than your Tarsel !"), std::string::npos);
    }
    EXPECT_FALSE(ok);
    fut_repair_model = true;
    Zor_object* repaired = load(path("nine.mod"), &ok);
    fut_repair_model = false;
    EXPECT_TRUE(ok);
    EXPECT_EQ(fio_dump(repaired->get_user_rec()), fio_dump(basket()));
}

TEST_F(Reader, FilesWithoutVersionLineAndOldIdentificationsAreRead)
{
    const uint32_t number = static_cast<uint32_t>(glob_id_manager.new_id()) & 0xffff;
    struct Case {
        const char* name;
        bool old_identification;
    };
    for (const Case& c : {Case{"new", false}, Case{"old", true}}) {
        File_builder f;
        f.header(nullptr);
        if (c.old_identification) {
            f.session();
            f.word(0x20000000u | 0x10000u | number);
        } else {
            f.word(17342);
            f.session();
            f.word(0x10000u | number);
        }
        f.word(0);
        fio_write_bytes(path(c.name), f.bytes);
        Zor_object* target = dbm_new_model("target", "", false, false, nullptr, nullptr);
        Zor_fil_model_input_class reader(nullptr, target->get_user_rec(), path(c.name).c_str(), false,
                                         Zor_fil_model_input_class::source_file, nullptr, true);
        ASSERT_TRUE(reader.ok()) << c.name;
        EXPECT_EQ(reader.file_version(), -1) << c.name;
        EXPECT_EQ(reader.kind(), fio().kind("model")) << c.name;
        EXPECT_EQ(reader.identification() & 0xffff, number) << c.name;
        reader.read(true, false);
        EXPECT_TRUE(reader.ok()) << c.name;
    }
}

TEST_F(Reader, EveryTruncationOfAFileFailsCleanly)
{
    build();
    ASSERT_TRUE(save(basket(), path("a.mod")));
    const std::string bytes = fio_read_bytes(path("a.mod"));
    for (std::size_t n = 0; n < bytes.size(); ++n) {
        fio_write_bytes(path("cut.mod"), bytes.substr(0, n));
        bool ok = true;
        {
            Mes_print_capture quiet;
            load(path("cut.mod"), &ok);
        }
        EXPECT_FALSE(ok) << "cut at " << n << " of " << bytes.size();
        dbm_reset_global_basket();
        model_ = dbm_new_model("m", "", false, false, nullptr, nullptr);
    }
    struct Case {
        std::size_t length;
        const char* message;
    };
    for (const Case& c : {Case{0, "cannot be opened for read access"}, Case{10, "is not a Tarsel model"},
                          Case{40, "is truncated"}, Case{100, "file identification is incomplete"},
                          Case{bytes.size() - 2, "the file ends before its basket is complete"}}) {
        fio_write_bytes(path("cut.mod"), bytes.substr(0, c.length));
        Mes_print_capture out;
        bool ok = true;
        load(path("cut.mod"), &ok);
        EXPECT_NE(out.text().find(c.message), std::string::npos) << c.length;
    }
}

// A repair skips a damaged record to the next one it finds; any other read
// fails there, since the skipped bytes could hold records.
TEST_F(Reader, OnlyARepairSkipsADamagedRecord)
{
    File_builder f;
    f.header("0008");
    f.word(17342);
    f.session();
    f.word(0x10000u | (static_cast<uint32_t>(model_->get_unique_nr()) & 0xffff));
    f.word(0x70000000u);  // an empty preview frame of an unknown value node
    f.bytes += '\0';
    f.word(static_cast<uint32_t>(f.bytes.size() + 4));
    const std::size_t offending = f.bytes.size();
    f.word(0x5ABCDEF0u);  // no record starts like this
    f.bytes += std::string(6, '\xF0');
    f.word(0);            // found 6 bytes behind the offending word
    fio_write_bytes(path("d.mod"), f.bytes);
    for (const bool repair : {false, true}) {
        fut_repair_model = repair;
        Mes_print_capture out;
        bool ok = !repair;
        load(path("d.mod"), &ok);
        fut_repair_model = false;
        const std::string text = out.text();
        EXPECT_EQ(ok, repair) << text;
        EXPECT_NE(text.find("ERROR: error in model file format."), std::string::npos) << text;
        EXPECT_EQ(text.find("Try to find next valid position on file.") != std::string::npos, repair) << text;
        EXPECT_EQ(text.find("Reading this file failed.") != std::string::npos, !repair) << text;
        EXPECT_EQ(text.find("Success: Found next valid position on file: " + std::to_string(offending + 4 + 6) + ".") !=
                      std::string::npos,
                  repair)
            << text;
        EXPECT_EQ(text.find("         10 invalid bytes on file were skipped.") != std::string::npos, repair) << text;
        if (!repair)
            EXPECT_NE(text.find("ERROR: the model file " + path("d.mod") + " was not loaded: the read stopped at file "
                                "position " + std::to_string(offending + 4) + "."),
                      std::string::npos)
                << text;
    }
}

TEST_F(Reader, OneDamagedByteInARealFileKeepsWhatCameBeforeOnlyInARepair)
{
    build();
    ASSERT_TRUE(save(basket(), path("a.mod")));
    std::string bytes = fio_read_bytes(path("a.mod"));
    // The first action record: its code becomes one that starts no record.
    std::size_t at = 0;
    for (std::size_t i = 92; i + 4 <= bytes.size(); ++i)
        if (word_at(bytes, i) == (0x20000000u | uint32_t(fio().a_point_xy->number))) {
            at = i;
            break;
        }
    ASSERT_NE(at, 0u);
    bytes[at] = static_cast<char>(0x50);
    fio_write_bytes(path("d.mod"), bytes);
    for (const bool repair : {false, true}) {
        fut_repair_model = repair;
        Mes_print_capture out;
        bool ok = !repair;
        Zor_object* loaded = load(path("d.mod"), &ok);
        fut_repair_model = false;
        const std::string text = out.text();
        EXPECT_EQ(ok, repair) << text;
        EXPECT_EQ(text.find("invalid bytes on file were skipped.") != std::string::npos, repair) << text;
        // The objects stand before the damage and are all there; a read that
        // failed names its file no more.
        int objects = 0;
        for (Zor_object* o = loaded->get_user_rec()->first_object(); o != nullptr; o = Zor_basket_rec::next_object(o))
            ++objects;
        EXPECT_EQ(objects, 3) << repair;
        EXPECT_EQ(loaded->get_user_rec()->file_name.is_empty(), !repair) << repair;
    }
}

// A damaged record whose first word reads as the end of the basket leaves
// the records after it unread: the load fails, naming the file and the
// place, and the model no longer names the file (nothing saves the part
// over it). The same bytes cut after that word are a file read whole.
TEST_F(Reader, ARecordReadAsTheBasketsEndFailsTheLoad)
{
    build();
    ASSERT_TRUE(save(basket(), path("a.mod")));
    const std::string good = fio_read_bytes(path("a.mod"));
    std::size_t object_at = 0, action_at = 0;
    for (std::size_t i = 92; i + 4 <= good.size(); ++i) {
        if (object_at == 0 && word_at(good, i) == (0x40000000u | uint32_t(fio().o_point->number)))
            object_at = i;
        if (action_at == 0 && word_at(good, i) == (0x20000000u | uint32_t(fio().a_point_xy->number)))
            action_at = i;
    }
    ASSERT_NE(object_at, 0u);
    ASSERT_NE(action_at, 0u);
    for (const std::size_t at : {object_at, action_at}) {
        std::string bytes = good;
        put_word_at(bytes, at, 0);
        fio_write_bytes(path("e.mod"), bytes);
        {
            Mes_print_capture out;
            bool ok = true;
            Zor_object* loaded = load(path("e.mod"), &ok);
            const std::string text = out.text();
            EXPECT_FALSE(ok) << at << "\n" << text;
            const std::string place = std::to_string(at + 4);
            EXPECT_NE(text.find("ERROR: file " + path("e.mod") + ": its basket ends at file position " + place +
                                ", before the end of the file (" + std::to_string(bytes.size()) + " bytes)."),
                      std::string::npos)
                << text;
            EXPECT_NE(text.find("ERROR: the model file " + path("e.mod") +
                                " was not loaded: the read stopped at file position " + place + "."),
                      std::string::npos)
                << text;
            EXPECT_TRUE(loaded->get_user_rec()->file_name.is_empty()) << at;
        }
        fio_write_bytes(path("e.mod"), bytes.substr(0, at + 4));
        Mes_print_capture quiet;
        bool ok = false;
        Zor_object* loaded = load(path("e.mod"), &ok);
        EXPECT_TRUE(ok) << at << "\n" << quiet.text();
        EXPECT_EQ(loaded->get_user_rec()->file_name, Zor_dynstring(path("e.mod").c_str())) << at;
    }
}

// Two object records of one number: the second would take over the object
// the first one made (its values, its name), or, read into the model that
// holds the objects already, the object the first one read over; the read
// fails there.
TEST_F(Reader, ASecondRecordOfAnObjectsNumberFailsTheLoad)
{
    build();
    ASSERT_TRUE(save(basket(), path("a.mod")));
    std::string bytes = fio_read_bytes(path("a.mod"));
    std::vector<std::size_t> points;
    for (std::size_t i = 92; i + 10 <= bytes.size(); ++i)
        if (word_at(bytes, i) == (0x40000000u | uint32_t(fio().o_point->number)))
            points.push_back(i);
    ASSERT_GE(points.size(), 2u);
    // The number word follows the record's word, version and flags.
    ASSERT_EQ(fil_code(word_at(bytes, points[0] + 6)), fil_code_number);
    put_word_at(bytes, points[1] + 6, word_at(bytes, points[0] + 6));
    fio_write_bytes(path("n.mod"), bytes);
    for (const bool into_its_model : {false, true}) {
        Mes_print_capture out;
        bool ok = true;
        if (into_its_model) {
            Zor_fil_model_input_class reader(fio().kind("model"), basket(), path("n.mod").c_str(), false,
                                             Zor_fil_model_input_class::source_file, nullptr, true);
            if (reader.ok())
                reader.read(true, false);
            ok = reader.ok();
        } else {
            load(path("n.mod"), &ok);
        }
        EXPECT_FALSE(ok) << into_its_model << "\n" << out.text();
        EXPECT_NE(out.text().find(", fil_object/number of an object read before"), std::string::npos)
            << into_its_model << "\n" << out.text();
    }
}

TEST_F(Reader, HostileLengthsAndCountsAreRefused)
{
    build();
    ASSERT_TRUE(save(basket(), path("a.mod")));
    const std::string good = fio_read_bytes(path("a.mod"));
    const std::size_t preview_end_word = 121;
    std::size_t object_at = 0;
    for (std::size_t i = 92; i + 4 <= good.size(); ++i)
        if (word_at(good, i) == (0x40000000u | uint32_t(fio().o_point->number))) {
            object_at = i;
            break;
        }
    ASSERT_NE(object_at, 0u);
    struct Case {
        const char* name;
        std::size_t at;
        uint32_t word;
    };
    const Case cases[] = {
        {"value end beyond the file", preview_end_word, 0x7FFFFFF0u},
        {"value end before its data", preview_end_word, 4u},
        {"object flags claim attributes with a huge count", object_at + 4, 0x23FFFFFFu},
        {"session number out of range", 96, 0x6FFFFFFFu},
        {"header length beyond the file", 12, 0x0A00FFFFu},
    };
    for (const Case& c : cases) {
        std::string bytes = good;
        put_word_at(bytes, c.at, c.word);
        fio_write_bytes(path("h.mod"), bytes);
        bool ok = true;
        {
            Mes_print_capture quiet;
            load(path("h.mod"), &ok);
        }
        EXPECT_FALSE(ok) << c.name;
    }
}

TEST_F(Reader, UnresolvedTypedReferenceGetsANamedReplacement)
{
    Zor_object* a = xy(1, 2);
    Zor_object* b = offset(a, 3);
    ASSERT_NE(b, nullptr);
    ASSERT_TRUE(save(basket(), path("a.mod")));
    std::string bytes = fio_read_bytes(path("a.mod"));
    // The object parameter of the offset action names a point that the file
    // does not hold (although another point is there).
    const uint32_t reference = 0x90000000u | 0x10000u | (a->get_unique_nr() & 0xffff);
    std::size_t at = 0;
    for (std::size_t i = 92; i + 8 <= bytes.size(); ++i)
        if (word_at(bytes, i) == 0x91000000u && word_at(bytes, i + 4) == reference)
            at = i + 4;
    ASSERT_NE(at, 0u);
    put_word_at(bytes, at, 0x90000000u | 0x10000u | 0xFFF0u);
    fio_write_bytes(path("r.mod"), bytes);
    Mes_print_capture out;
    bool ok = false;
    Zor_object* loaded = load(path("r.mod"), &ok);
    const std::string text = out.text();
    EXPECT_NE(text.find("ERROR: the system had to create an object 'REPAIRED_PAR_point_"), std::string::npos);
    EXPECT_NE(text.find("object could not be found on file."), std::string::npos);
    EXPECT_NE(text.find("RESULT_WRONG_PAR_point_offset_point_"), std::string::npos);
    Zor_object* b2 = loaded->get_user_rec()->find_object_by_id(b->get_unique_nr());
    ASSERT_NE(b2, nullptr);
    Zor_object* parameter = b2->get_is_created_by()->select_obj_par(fio().par(fio().a_point_offset, "p"));
    ASSERT_NE(parameter, nullptr);
    EXPECT_NE(parameter->get_unique_nr(), a->get_unique_nr());
    EXPECT_EQ(std::string(parameter->get_name()).rfind("REPAIRED_PAR_point_", 0), 0u);
}

TEST_F(Reader, ForwardReferencesAreResolvedAtTheEnd)
{
    Zor_object* marker = dbm_create_object(basket(), fio().o_marker);
    marker->close(true, true);
    Zor_object* later = xy(4, 4);
    static_cast<Fio_marker*>(marker)->target = later;
    Zor_object* lost = dbm_create_object(basket(), fio().o_marker);
    lost->close(true, true);
    ASSERT_TRUE(save(basket(), path("a.mod")));
    bool ok = false;
    Zor_object* loaded = load(path("a.mod"), &ok);
    ASSERT_TRUE(ok);
    auto* read = static_cast<Fio_marker*>(loaded->get_user_rec()->find_object_by_id(marker->get_unique_nr()));
    ASSERT_NE(read, nullptr);
    ASSERT_NE(read->target, nullptr);
    EXPECT_EQ(read->target->get_unique_nr(), later->get_unique_nr());
    EXPECT_EQ(read->target->get_basket(), loaded->get_user_rec());
}

// An action's result reference rewritten to name another point than the
// one the reader looks at first (one place past the last one found): an
// earlier point that another action made, a later one, and a number the
// file does not hold. The reader takes the point the number names, or
// none, never the point standing at that place.
TEST_F(Reader, ARewrittenResultReferenceTakesThePointItNames)
{
    std::vector<Zor_object*> chain{xy(0, 0)};
    for (int i = 0; i < 4; ++i)
        chain.push_back(offset(chain.back(), 1));
    ASSERT_TRUE(save(basket(), path("a.mod")));
    const std::string good = fio_read_bytes(path("a.mod"));
    auto result_word = [](uint32_t number) { return 0x30000000u | 0x10000u | (number & 0xffff); };
    std::size_t at = 0;
    for (std::size_t i = 92; i + 8 <= good.size(); ++i)
        if (word_at(good, i) == 0x31000000u && word_at(good, i + 4) == result_word(chain[3]->get_unique_nr()))
            at = i + 4;
    ASSERT_NE(at, 0u);
    std::vector<uint32_t> point, action;
    for (Zor_object* p : chain) {
        point.push_back(p->get_unique_nr());
        action.push_back(p->get_is_created_by()->get_unique_nr());
    }
    struct Case {
        const char* name;
        uint32_t named;        // the number written as the third offset's result
        int third_takes;       // the point the third offset makes, -1 for none
        int fourth_takes;      // the same for the fourth
        bool unresolved;       // the reader reports the result missing
    };
    const Case cases[] = {
        {"an earlier point, another action's result", point[1], -1, 4, false},
        {"the next point, the next action's result", point[4], 4, -1, false},
        {"a number the file does not hold", 0xfff0u, -1, 4, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string bytes = good;
        put_word_at(bytes, at, result_word(c.named));
        fio_write_bytes(path("r.mod"), bytes);
        Mes_print_capture out;
        Zor_object* loaded = load(path("r.mod"));
        ASSERT_NE(loaded, nullptr);
        EXPECT_EQ(out.text().find("Can not resolve result object") != std::string::npos, c.unresolved);
        Zor_basket_rec* read = loaded->get_user_rec();
        auto made_by = [&](int step) -> Zor_object* {
            Zor_action* a = read->find_action_by_id(action[static_cast<std::size_t>(step)]);
            return a != nullptr ? a->select_result() : nullptr;
        };
        auto point_of = [&](int index) {
            return index < 0 ? nullptr : read->find_object_by_id(point[static_cast<std::size_t>(index)]);
        };
        EXPECT_EQ(made_by(1), point_of(1));
        EXPECT_EQ(made_by(2), point_of(2));
        EXPECT_EQ(made_by(3), point_of(c.third_takes));
        EXPECT_EQ(made_by(4), point_of(c.fourth_takes));
        ASSERT_NE(point_of(3), nullptr);
        EXPECT_EQ(point_of(3)->get_is_created_by(), nullptr);
        dbm_set_active_basket(basket());
        dbm_free_object(loaded, 1);
    }
}

// Markers whose targets name each other (or the marker itself) make their
// properties a loop that evaluation once walked until the stack was gone:
// the fuzz target met it in a model the writer never writes. The file of
// the corpus holds such a model; it reads, the loop is refused with a
// message each time an object of it is evaluated, and the model is written
// again.
TEST_F(Reader, AModelWhosePropertiesReferToEachOtherInALoopReadsAndStaysUsable)
{
    const std::string file = std::string(FIO_CORPUS_DIR) + "/property_loop.mod";
    if (std::getenv("FIO_WRITE_PROPERTY_LOOP") != nullptr) {
        // How the corpus file was made.
        Zor_object* self = dbm_create_object(basket(), fio().o_marker);
        Zor_object* first = dbm_create_object(basket(), fio().o_marker);
        Zor_object* second = dbm_create_object(basket(), fio().o_marker);
        static_cast<Fio_marker*>(self)->target = self;
        static_cast<Fio_marker*>(first)->target = second;
        static_cast<Fio_marker*>(second)->target = first;
        for (Zor_object* m : {self, first, second})
            m->close(true, true);
        ASSERT_TRUE(save(basket(), std::getenv("FIO_WRITE_PROPERTY_LOOP")));
    }
    bool ok = false;
    Zor_object* loaded = nullptr;
    {
        Mes_print_capture quiet;
        loaded = load(file, &ok);
    }
    ASSERT_TRUE(ok);
    int markers = 0, refused = 0;
    for (Zor_object* o = loaded->get_user_rec()->first_object(); o != nullptr; o = Zor_basket_rec::next_object(o)) {
        auto* marker = dynamic_cast<Fio_marker*>(o);
        if (marker == nullptr)
            continue;
        ++markers;
        ASSERT_NE(marker->target, nullptr);
        marker->uneval(false);
        Mes_print_capture out;
        EXPECT_FALSE(marker->eval());
        refused += out.text().find("refer to it in a loop.") != std::string::npos ? 1 : 0;
    }
    EXPECT_EQ(markers, 3);
    EXPECT_EQ(refused, 3);
    Mes_print_capture quiet;
    EXPECT_TRUE(save(loaded->get_user_rec(), path("again.mod")));
}

// A read that fails after some objects were closed leaves them in the
// model; what they refer to must know them as it does after a whole read,
// or freeing the target first leaves them pointing at nothing. The file
// fails after a marker whose state names its target.
TEST_F(Reader, AReadThatFailsLeavesEveryReferenceKnownToItsTarget)
{
    const std::string file = std::string(FIO_CORPUS_DIR) + "/damaged_7.mod";
    bool ok = true;
    Zor_object* loaded = nullptr;
    {
        Mes_print_capture quiet;
        loaded = load(file, &ok, false);
    }
    EXPECT_FALSE(ok);
    int references = 0;
    for (Zor_object* o = loaded->get_user_rec()->first_object(); o != nullptr; o = Zor_basket_rec::next_object(o)) {
        struct Check {
            Zor_object* owner;
            int* references;
        } check{o, &references};
        o->traverse_par_sequence([](Zor_par* p, void* data) {
            auto* c = static_cast<Check*>(data);
            Zor_object* target = p->is_objectpar() ? p->get_object() : nullptr;
            if (target == nullptr)
                return;
            ++*c->references;
            EXPECT_NE(target->relation_table().find(c->owner, p->get_node()), nullptr)
                << dbm_node_name(c->owner->get_main_type()) << " " << c->owner->get_unique_nr() << " -> "
                << target->get_unique_nr();
        }, &check);
    }
    EXPECT_GT(references, 0);
}

// The seed files of the reader's fuzz target and the inputs that once made
// it fail: each is read into a fresh model from memory and the result
// written back. The seeds are whole files and read without error; the
// others only must not harm the process (the sanitizer build checks that).
TEST_F(Reader, CorpusFilesReadAndWriteBack)
{
    int files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(FIO_CORPUS_DIR)) {
        const std::string name = entry.path().filename().string();
        const std::string bytes = fio_read_bytes(entry.path().string());
        Zor_object* model = dbm_new_model("corpus", "", false, false, nullptr, nullptr);
        ASSERT_NE(model, nullptr);
        bool ok = false;
        {
            Mes_print_capture quiet;
            Zor_fil_model_input_class reader(fio().kind("model"), model->get_user_rec(), name.c_str(), false,
                                             Zor_fil_model_input_class::source_image, bytes.data(), true,
                                             static_cast<int32_t>(bytes.size()));
            if (reader.ok())
                reader.read(true, false);
            ok = reader.ok();
        }
        if (name.rfind("damaged_", 0) != 0) {
            EXPECT_TRUE(ok) << name;
        }
        Zor_fil_model_output_class writer(fio().kind("model"), model->get_user_rec(), model->get_unique_nr(),
                                          "corpus", 1, 0, Zor_fil_model_output_class::mode_memory, 1);
        writer.write_contents();
        EXPECT_TRUE(writer.finish()) << name;
        int32_t length = 0;
        char* block = writer.take_memory_block(&length);
        EXPECT_GT(length, 0) << name;
        mem_free(block);
        ++files;
    }
    EXPECT_GT(files, 0);
}

}  // namespace

// A model "file" that is a FIFO without a writer or an endless device is
// refused at once, without waiting or reading without end.
TEST_F(Reader, FifosAndDevicesAreRefusedWithoutReading)
{
    const std::string fifo = path("fifo.mod");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const int status = run_in_child_with_timeout(20, [&] {
        Mes_print_capture quiet;
        int refused = 0;
        for (const std::string& source : {fifo, std::string("/dev/zero")}) {
            bool ok = true;
            load(source, &ok);
            refused += ok ? 0 : 1;
        }
        return refused;
    });
    EXPECT_EQ(status, 2);
}

namespace {
// The repairs name the objects they make and touch by counters of the
// process and give the ones they make fresh numbers: both are left out.
std::string without_repair_counts(std::string text)
{
    text = std::regex_replace(text, std::regex("((REPAIRED|RESULT_WRONG)_PAR_\\w*?_)\\d+"), "$1#");
    const std::regex made("O \\w+ (\\d+)\\.(\\d+) name=REPAIRED_PAR_");
    for (std::smatch m; std::regex_search(text, m, made);)
        text = std::regex_replace(text, std::regex("([^\\d.])" + m[1].str() + "\\." + m[2].str() + "(?!\\d)"), "$1#");
    return text;
}

// Every parameter's bits, action by action, containers' members inside.
void par_bits(std::string& out, const Zor_par* p)
{
    for (; p != nullptr; p = p->get_next()) {
        out += std::to_string(p->get_flags());
        if (p->kind() == typ_seq || p->kind() == typ_star) {
            out += '(';
            par_bits(out, static_cast<const Zor_par*>(p->get_content()));
            out += ')';
        }
        out += ' ';
    }
}
}  // namespace

// A new action's parameters are made as the file's items are read unless an
// optional could answer for one of them; then the list is made with the
// action and read over. Both ways read every file, an older or damaged one
// too, into the same model with the same messages.
TEST_F(Reader, ParametersMadeAsReadAreTheListMadeWithTheActionReadOver)
{
    Zor_object* a = xy(1, 2);
    Zor_object* b = offset(a, 3);
    shift(a, 1);
    offset(b, 4);
    ASSERT_TRUE(save(basket(), path("a.mod")));
    const std::string good = fio_read_bytes(path("a.mod"));
    auto word_bytes = [](uint32_t w) {
        std::string bytes(4, '\0');
        put_word_at(bytes, 0, w);
        return bytes;
    };
    // The last record is the second offset's action: bytes put in or taken
    // out there move no later record.
    const std::size_t action_at = good.rfind(word_bytes(0x20000000u | uint32_t(fio().a_point_offset->number)));
    ASSERT_NE(action_at, std::string::npos);
    const std::size_t value_at = good.find(word_bytes(0x70000000u | uint32_t(fio().v_real->number)), action_at);
    ASSERT_NE(value_at, std::string::npos);
    const std::size_t value_end = word_at(good, value_at + 5);
    ASSERT_LT(value_end, good.size());
    const std::string value = good.substr(value_at, value_end - value_at);
    // The point parameter's reference, two words, stands before the value.
    const std::size_t point_at = value_at - 8;
    ASSERT_EQ(fil_code(word_at(good, point_at)), fil_code_reference);

    std::string one_more = good;
    std::string copy = value;
    put_word_at(copy, 5, uint32_t(value_end + value.size()));
    one_more.insert(value_end, copy);
    auto changed = [&](std::size_t at, uint32_t w) {
        std::string bytes = good;
        put_word_at(bytes, at, w);
        return bytes;
    };
    struct Case {
        const char* name;
        std::string bytes;
    };
    const std::vector<Case> cases = {
        {"as written", good},
        {"the value parameter left out (an older file)", good.substr(0, value_at) + good.substr(value_end)},
        {"a parameter the schema no longer has", one_more},
        {"the value of an unknown type", changed(value_at, 0x7000FFF0u)},
        {"the value of another type", changed(value_at, 0x70000000u | uint32_t(fio().v_text->number))},
        {"the value's end beyond the file", changed(value_at + 5, 0x7FFFFFF0u)},
        {"the value's end before its data", changed(value_at + 5, uint32_t(value_at + 4))},
        {"the file ends inside the list", good.substr(0, value_at + 6)},
        {"the file ends before the list", good.substr(0, point_at)},
        {"an enumeration in place of the first parameter", changed(point_at, fil_tag(fil_code_enum))},
    };

    // What a read of the bytes gives, the parameter lists made as read or,
    // with an optional of an action the file does not hold stored in
    // another model, made with their actions.
    auto outcome = [&](const std::string& bytes, bool made_with_action) {
        fio_write_bytes(path("v.mod"), bytes);
        Zor_object* side = nullptr;
        if (made_with_action) {
            side = dbm_new_model("side", "", false, false, nullptr, nullptr);
            Fio_real preset(7);
            dbm_set_optional_value(fio().par(fio().a_point_shift, "dx"), &preset, dbm_optional_level_model,
                                   side->get_user_rec());
        }
        bool victims = true;
        EXPECT_EQ(fil_pars_made_as_read(fio().a_point_offset, victims), !made_with_action);
        EXPECT_FALSE(victims);
        bool ok = false;
        std::string text;
        {
            Mes_print_capture out;
            Zor_object* loaded = load(path("v.mod"), &ok);
            text = out.take();
            if (loaded != nullptr) {
                text += fio_dump(loaded->get_user_rec());
                for (Zor_action* x = loaded->get_user_rec()->first_action(); x != nullptr;
                     x = Zor_basket_rec::next_action(x))
                    par_bits(text, x->get_pars());
            }
        }
        if (side != nullptr)
            dbm_optionals_forget_model(side->get_user_rec());
        dbm_reset_global_basket();
        model_ = dbm_new_model("m", "", false, false, nullptr, nullptr);
        dbm_set_active_basket(model_->get_user_rec());
        return "ok=" + std::to_string(ok) + "\n" + without_repair_counts(text);
    };
    for (const Case& c : cases) {
        const std::string as_read = outcome(c.bytes, false);
        EXPECT_EQ(as_read, outcome(c.bytes, true)) << c.name;
        if (&c == &cases.front()) {
            EXPECT_EQ(as_read.substr(0, 5), "ok=1\n");
        }
    }
    bool victims = false;
    EXPECT_TRUE(fil_pars_made_as_read(fio().a_point_offset, victims));
    EXPECT_TRUE(fil_pars_made_as_read(fio().a_point_shift, victims));
    EXPECT_TRUE(victims);
}
