// Model files: written and read back to the same bytes, their layout,
// damaged and crafted files, dropped elements and a save that fails.

#include "v3_fixture.h"

#include "v3_model/v3_model_file.h"

#include "v3_tables/v3_element_services.h"
#include "v3_tables/v3_params.h"
#include "v3_tables/v3_runtime_pools.h"
#include "v3_tables/v3_tables.h"
#include "v3_tables/v3_walks.h"

#include "runtime/fut.h"
#include "runtime/mes_print.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <sys/stat.h>
#include <vector>

namespace {

// Reads four bytes, highest first: 00 00 01 30 gives 304. The bytes are taken as unsigned so that
// values from 0x80 up are not sign-extended. The caller makes sure that at + 4 lies within the
// text.
uint32_t be_word(const std::string& bytes, std::size_t at)
{
    const auto* b = reinterpret_cast<const unsigned char*>(bytes.data() + at);
    return (uint32_t{b[0]} << 24) | (uint32_t{b[1]} << 16) | (uint32_t{b[2]} << 8) | b[3];
}

class V3_model_file : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(v3_fixture_start(scratch_.path()));
        // A fixed identification makes the written header independent of the machine and the day,
        // so tests can compare its bytes.
        fil_set_write_identification("LINUX     100824");
    }
    void TearDown() override
    {
        // The identification is process-wide and would otherwise reach the files of later tests.
        fil_set_write_identification("");
        v3_reset_tables();
        v3_free_runtime_pools();
    }
    std::string path(const char* name) const { return (scratch_.path() / name).string(); }

    // A model with a sub-layer, points in both, a line across them, a
    // group, a deleted point that a second line refers to, a name and an
    // attribute.
    void build_model()
    {
        // Makes six elements besides the sub-layer: three points, two lines and a group. Other
        // tests rely on that number.
        top_ = v3_fixture_top("model");
        v3_element* a = v3_fixture_point(top_, 1.25, -2);
        v3_element* sub = v3_fixture_layer(top_, "sub layer");
        sub->colour = 4;
        v3_element* b = v3_fixture_point(sub, 3, 4);
        v3_fixture_line(top_, a, b);
        v3_fixture_group(top_, {a, b});
        v3_element* gone = v3_fixture_point(top_, 9, 9);
        v3_fixture_line(top_, a, gone);
        // Marked only after the second line refers to it, so the file has to carry a deleted
        // element that is still needed.
        gone->display |= v3_display_deleted;
        a->name = v3_new_name("corner");
        v3_attribute* attribute = v3_new_attribute("note");
        // Quotes and a backslash show whether the text comes back unchanged.
        attribute->value = v3_copy_text("\"quoted\" \\ text");
        a->attributes = attribute;
    }
    // Reads the file into a fresh top layer.
    int read(const std::string& file)
    {
        // Replaces top_, so element pointers a test took from the earlier model do not belong to
        // the one read. The name is given without ".top"; 0 means the file was read.
        top_ = v3_fixture_top("model");
        return fil_read_all(top_, file.c_str(), 0);
    }

    V3_scratch scratch_;
    v3_element* top_ = nullptr;
};

TEST_F(V3_model_file, ReadAndWrittenAgainGivesTheSameBytes)
{
    build_model();
    ASSERT_TRUE(fil_write_all(top_, path("first").c_str()));
    const std::string first = v3_file_bytes(path("first.top"));
    ASSERT_FALSE(first.empty());
    // The temporary file must be gone once the save has succeeded.
    EXPECT_FALSE(std::filesystem::exists(path("first.tmp")));

    ASSERT_EQ(read(path("first")), 0);
    ASSERT_TRUE(fil_write_all(top_, path("second").c_str()));
    // Comparing two written files covers the whole content, including parts the checks below do
    // not look at.
    EXPECT_EQ(v3_file_bytes(path("second.top")), first);

    // What was read is what was written.
    std::vector<v3_element*> order;
    v3_for_each_in_dependency_order(top_, [&](v3_element* e) { order.push_back(e); });
    // Three points, two lines and a group; the sub-layer is not visited as an element of its own.
    ASSERT_EQ(order.size(), 6u);
    v3_element* corner = nullptr;
    v3_element* line = nullptr;
    int deleted = 0;
    for (v3_element* e : order) {
        if (e->name && std::strcmp(e->name->text, "corner") == 0)
            corner = e;
        // Keeps the first line met, expected to be the one between corner and the point in the
        // sub-layer.
        if (e->primitive == v3_type_node(0, 20) && !line)
            line = e;
        deleted += v3_is_deleted(e);
    }
    EXPECT_EQ(deleted, 1);
    ASSERT_NE(corner, nullptr);
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(v3_fixture_real(corner, 12), 1.25);
    EXPECT_EQ(v3_fixture_real(corner, 13), -2);
    ASSERT_NE(corner->attributes, nullptr);
    EXPECT_STREQ(corner->attributes->value, "\"quoted\" \\ text");
    EXPECT_EQ(v3_get_par_element(line, 22), corner);
    v3_element* far = static_cast<v3_element*>(v3_get_par_element(line, 23));
    ASSERT_NE(far, nullptr);
    // The x of 3 tells this point from the deleted one, whose x is 9.
    EXPECT_EQ(v3_fixture_real(far, 12), 3);
    ASSERT_NE(far->layer, nullptr);
    EXPECT_STREQ(v3_layer_of(far->layer)->name, "sub layer");
    EXPECT_EQ(far->layer->colour, 4);
}

TEST_F(V3_model_file, HeaderAndIdentification)
{
    build_model();
    ASSERT_TRUE(fil_write_all(top_, path("m").c_str()));
    const std::string bytes = v3_file_bytes(path("m.top"));
    // The magic padded to 16, one line per application, the identification.
    ASSERT_GE(bytes.size(), 64u);
    // The length is given because the literal holds zero bytes, at which the plain constructor
    // would stop: 13 characters and 3 zeros.
    EXPECT_EQ(bytes.substr(0, 16), std::string("01 VEK model\n\0\0\0", 16));
    // Built from a pointer, the text ends at the first zero, so the padding up to 32 is left out
    // of the comparison.
    EXPECT_EQ(std::string(bytes.data() + 16), "  0 basic_2.1");
    EXPECT_EQ(std::string(bytes.data() + 32), " -1 LINUX     100824");
    // The identification line starts at 32 and has 20 characters; with its ending zero, padded to
    // 24 bytes, it reaches 56.
    EXPECT_EQ(be_word(bytes, 56), 0u); // not closed
    // The top four bits of a word are its tag.
    EXPECT_EQ(be_word(bytes, 60) >> 28, 12u);
    // The deleted element has tag 5.
    int tags[16] = {};
    // Looks at each word without following the records, so data words are counted too; the check
    // therefore asks for at least one tag 5, not an exact number.
    for (std::size_t at = 60; at + 4 <= bytes.size(); at += 4)
        ++tags[be_word(bytes, at) >> 28];
    EXPECT_GE(tags[5], 1);
    ASSERT_EQ(read(path("m")), 0);
    EXPECT_EQ(fil_read_identification(), "LINUX     100824");
}

TEST_F(V3_model_file, TheEmptyModel)
{
    top_ = v3_fixture_top("model");
    ASSERT_TRUE(fil_write_all(top_, path("empty").c_str()));
    const std::string bytes = v3_file_bytes(path("empty.top"));
    ASSERT_EQ(read(path("empty")), 0);
    std::vector<v3_element*> order;
    v3_for_each_in_dependency_order(top_, [&](v3_element* e) { order.push_back(e); });
    EXPECT_TRUE(order.empty());
    ASSERT_TRUE(fil_write_all(top_, path("again").c_str()));
    EXPECT_EQ(v3_file_bytes(path("again.top")), bytes);
}

TEST_F(V3_model_file, EveryTruncationIsNotAModelFile)
{
    build_model();
    ASSERT_TRUE(fil_write_all(top_, path("whole").c_str()));
    const std::string whole = v3_file_bytes(path("whole.top"));
    // Cuts at each length up to 80, which covers the header, and then at every seventh byte. As 7
    // is odd, the later cuts fall at all four positions within a word.
    for (std::size_t n = 0; n < whole.size(); n += (n < 80 ? 1 : 7)) {
        SCOPED_TRACE(n);
        ASSERT_TRUE(fut_write_file(path("cut.top").c_str(), whole.data(), static_cast<int32_t>(n)));
        Mes_print_capture capture;
        EXPECT_EQ(read(path("cut")), 1);
        // For a file of no bytes only the result is checked, not the message.
        if (n > 0)
            EXPECT_NE(capture.text().find("file " + path("cut.top") + " is not a valid model file\n"),
                      std::string::npos);
        // The container fell back to an empty model.
        int count = 0;
        v3_traverse(top_, v3_tables().all_types, nullptr, 2, 0, true, [&](v3_element*) { ++count; });
        EXPECT_EQ(count, 0);
    }
}

TEST_F(V3_model_file, CraftedWordsAreRefused)
{
    build_model();
    ASSERT_TRUE(fil_write_all(top_, path("good").c_str()));
    const std::string good = v3_file_bytes(path("good.top"));
    // Every word in turn replaced by large or tagged values.
    for (uint32_t value : {0xffffffffu, 0x7fffffffu, 0x0fffffffu, 0xf0000001u, 0x40000020u}) {
        for (std::size_t at = 52; at + 4 <= good.size(); at += 4) {
            std::string bytes = good;
            for (int k = 0; k < 4; ++k)
                bytes[at + static_cast<std::size_t>(k)] = static_cast<char>(value >> (24 - 8 * k));
            ASSERT_TRUE(fut_write_file(path("crafted.top").c_str(), bytes.data(), static_cast<int32_t>(bytes.size())));
            Mes_print_capture capture;
            const int result = read(path("crafted"));
            // Either result is accepted, since a changed word may still be a possible value, such
            // as part of a coordinate. What counts is that the read returns.
            EXPECT_TRUE(result == 0 || result == 1) << at;
        }
    }
}

TEST_F(V3_model_file, ALayerNameLongerThanItsFieldIsCut)
{
    top_ = v3_fixture_top("model");
    // With its ending zero this fills 256 bytes, the length checked below.
    const std::string full(255, 'N');
    v3_fixture_layer(top_, full.c_str());
    ASSERT_TRUE(fil_write_all(top_, path("long").c_str()));
    std::string bytes = v3_file_bytes(path("long.top"));
    // The name's length word and padded text, made 300 characters long.
    const std::size_t at = bytes.find(full);
    ASSERT_NE(at, std::string::npos);
    ASSERT_EQ(be_word(bytes, at - 4), 256u);
    // Room for the length word and the text: 300 characters and a zero make 301, padded to the
    // next multiple of four, 304.
    std::string longer(4 + 304, '\0');
    longer[2] = 1; // 304 = 0x130
    longer[3] = 0x30;
    std::fill(longer.begin() + 4, longer.begin() + 4 + 300, 'N');
    // Length word and text are exchanged together. What follows moves by 48 bytes and stays on a
    // word boundary.
    bytes.replace(at - 4, 4 + 256, longer);
    ASSERT_TRUE(fut_write_file(path("longer.top").c_str(), bytes.data(), static_cast<int32_t>(bytes.size())));
    Mes_print_capture capture;
    // The overlong name must be cut and the model still read, not refused.
    ASSERT_EQ(read(path("longer")), 0) << capture.text();
    int layers = 0;
    v3_traverse(top_, nullptr, v3_special().layer, 2, 0, false, [&](v3_element* l) {
        ++layers;
        EXPECT_EQ(std::string(v3_layer_of(l)->name), full);
    });
    EXPECT_EQ(layers, 1);
}

TEST_F(V3_model_file, AMissingFileStartsAnEmptyModel)
{
    Mes_print_capture capture;
    EXPECT_EQ(read(path("absent")), 1);
    // A name starting with an asterisk also gives 1, and the text after it becomes the name of the
    // top layer.
    EXPECT_EQ(read("*named"), 1);
    EXPECT_STREQ(v3_layer_of(top_)->name, "named");
}

TEST_F(V3_model_file, ElementsOfAnUnknownApplicationAreCountedAndReported)
{
    build_model();
    ASSERT_TRUE(fil_write_all(top_, path("known").c_str()));
    std::string bytes = v3_file_bytes(path("known.top"));
    // The line's primitive code names application 3, which is not loaded.
    const std::size_t header = 52;
    bool changed = false;
    // The bound is 12 because the codes are read from the third word of a record.
    for (std::size_t at = header; at + 12 <= bytes.size(); at += 4) {
        if (be_word(bytes, at) >> 28 != 4)
            continue;
        // The primitive's code is in the upper half and the definition's in the lower: 20 and 21
        // for a line.
        const uint32_t codes = be_word(bytes, at + 8);
        if ((codes >> 16) == 20) {
            // A code is the application's number times 2000 plus the node's number, so the line
            // becomes 6020 and its definition 6021.
            const uint32_t moved = ((3u * 2000u + 20u) << 16) | ((3u * 2000u + 21u) & 0xffffu);
            for (int k = 0; k < 4; ++k)
                bytes[at + 8 + static_cast<std::size_t>(k)] = static_cast<char>(moved >> (24 - 8 * k));
            changed = true;
            // Stops at the first match, so one of the two lines stays known to the reader.
            break;
        }
    }
    ASSERT_TRUE(changed);
    ASSERT_TRUE(fut_write_file(path("unknown.top").c_str(), bytes.data(), static_cast<int32_t>(bytes.size())));
    Mes_print_capture capture;
    // An unknown element is dropped without failing the read.
    ASSERT_EQ(read(path("unknown")), 0);
    ASSERT_EQ(fil_dropped_elements().size(), 1u);
    EXPECT_EQ(fil_dropped_elements()[0].count, 1);
    EXPECT_NE(capture.text().find("1 element(s) of "), std::string::npos);
    int lines = 0;
    v3_traverse(top_, v3_tables().all_types, nullptr, 2, 0, true,
                [&](v3_element* e) { lines += e->primitive == v3_type_node(0, 20); });
    EXPECT_EQ(lines, 1); // the other line stays
}

TEST_F(V3_model_file, AFailedSaveKeepsTheModelsFile)
{
    build_model();
    ASSERT_TRUE(fil_write_all(top_, path("kept").c_str()));
    const std::string before = v3_file_bytes(path("kept.top"));
    // The temporary name is taken by a directory: the save goes to the
    // per-user directory and the model's own file stays as it was.
    std::filesystem::create_directory(path("kept.tmp"));
    Mes_print_capture capture;
    // The added point makes the model differ from its file, so a write to kept.top would show in
    // the comparison.
    v3_fixture_point(top_, 7, 7);
    fil_write_all(top_, path("kept").c_str());
    EXPECT_EQ(v3_file_bytes(path("kept.top")), before);
    EXPECT_TRUE(std::filesystem::is_directory(path("kept.tmp")));
    // No message may claim that the model's own file was written.
    EXPECT_EQ(capture.text().find("writing on file " + path("kept.top")), std::string::npos);
}

} // namespace

namespace {

// The seeds of the reader's fuzz target, into $V3_MODEL_SEED_DIR: the
// empty model, the model of every record kind, and a model naming an
// application the reader does not have. Each reads back.
class V3_model_seeds : public V3_model_file {};

TEST_F(V3_model_seeds, FixtureModelsReadBack)
{
    const char* dir = std::getenv("V3_MODEL_SEED_DIR");
    // Without the variable the files go to the scratch directory, and the test still checks that
    // they read back.
    const std::filesystem::path folder = dir ? std::filesystem::path(dir) : scratch_.path();
    top_ = v3_fixture_top("model");
    ASSERT_TRUE(fil_write_all(top_, (folder / "empty").c_str()));
    build_model();
    ASSERT_TRUE(fil_write_all(top_, (folder / "layers").c_str()));
    std::string bytes = v3_file_bytes((folder / "layers.top").string());
    // The application line names a newer version.
    const std::size_t at = bytes.find("basic_2.1");
    ASSERT_NE(at, std::string::npos);
    // Index 8 is the last character, so "basic_2.1" becomes "basic_2.9" at the same length and the
    // layout of the file is kept.
    bytes[at + 8] = '9';
    ASSERT_TRUE(fut_write_file((folder / "newer.top").c_str(), bytes.data(), static_cast<int32_t>(bytes.size())));
    // "newer" has to come last, because the list of dropped elements checked afterwards is that of
    // the latest read.
    for (const char* name : {"empty", "layers", "newer"}) {
        Mes_print_capture capture;
        EXPECT_EQ(read((folder / name).string()), 0) << name;
    }
    // The newer application's elements are dropped, counted and named.
    ASSERT_EQ(fil_dropped_elements().size(), 1u);
    EXPECT_EQ(fil_dropped_elements()[0].application, "basic_2.9");
    // The same six elements that build_model makes.
    EXPECT_EQ(fil_dropped_elements()[0].count, 6);
}

} // namespace
