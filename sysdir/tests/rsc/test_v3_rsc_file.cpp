// The resource reader on small files built byte by byte: trees, kinds and
// their records, the image strip, names, and damaged files.

#include "rsc_bytes.h"

#include "v3_rsc/v3_rsc_file.h"

#include "v3_base/v3_startup_flags.h"

#include "runtime/mes_print.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Checks how resource bytes become forms. Most tests put a file together in memory from test
// objects, pass it through rsc_build_forms and look at the linked objects and their records;
// others damage the bytes, add names from a second file, or read real files from a temporary
// folder. The helper below drops the build's result, so a refused file shows up as an empty list.
// The tests that read from disk first store a program path for the whole process and must clear it
// again at the end. Where a message is expected, the capture has to exist before the call that
// prints it.
Rsc_form_list read(const std::vector<uint8_t>& bytes, Rsc_placement placement = {})
{
    Rsc_form_list list;
    rsc_build_forms(bytes, "test.rsc", &list, placement);
    return list;
}

// A box with a string, a button and a text child.
std::vector<Rsc_test_object> dialog_tree()
{
    // An object's position in the returned list is the number that head and next refer to: root 0,
    // label 1, button 2, field 3.
    Rsc_test_object root;
    root.head = 1;
    // As a signed byte 0xFD is -3: the size gives the thickness, the minus sign the outside.
    root.frame[1] = 0xFD; // thickness 3, outside
    // 0xB0 is 1011 0000 in binary: the top bit makes it not transparent, the next three bits hold
    // pattern 3.
    root.frame[3] = 0xB0; // pattern 3, not transparent
    // Pixels first, then character cells of 8 by 16: x is 0 + 2 * 8 = 16, y is 4 + 1 * 16 = 20.
    root.x = rsc_word(0, 2);
    root.y = rsc_word(4, 1);
    root.width = rsc_word(0, 30);
    root.height = rsc_word(1, 0); // 1 pixel: stored as 0
    Rsc_test_object label;
    label.next = 2;
    label.kind = 28;
    label.text = "Name";
    label.x = rsc_word(3, 1);
    Rsc_test_object button;
    button.next = 3;
    button.kind = 26;
    button.flags = 0x7;
    button.text = "OK";
    Rsc_test_object field;
    field.next = 0; // the last child names its parent
    field.kind = 29;
    field.flags = 0x8;
    field.text = "";
    field.templ = "____________";
    field.validation = "XXXXXXXXXXXX";
    return {root, label, button, field};
}

TEST(Rsc_file, builds_the_tree_with_its_records)
{
    Rsc_bytes file;
    file.build({dialog_tree(), {Rsc_test_object{}}});
    const Rsc_form_list list = read(file.bytes, {10, 20});
    ASSERT_EQ(list.forms.size(), 2u);
    Rsc_form* form = list.first();
    EXPECT_EQ(form->tag, 3);
    EXPECT_EQ(form->next, list.forms[1].get());
    Rsc_object* root = form->root;
    // The root's stored position is moved by (250, 100) less the placement given to the reader,
    // which makes (256, 100) here.
    EXPECT_EQ(root->x, 16 + 250 - 10);
    EXPECT_EQ(root->y, 4 + 16 + 100 - 20);
    EXPECT_EQ(root->width, 240);
    EXPECT_EQ(root->height, 0);
    const auto& frame = std::get<Rsc_frame>(root->data);
    EXPECT_EQ(frame.thickness, 3);
    EXPECT_FALSE(frame.inside);
    EXPECT_EQ(frame.pattern, 3);
    EXPECT_FALSE(frame.transparent);

    Rsc_object* label = rsc_form_object(form, 1);
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->parent, root);
    // A child's position stays relative to its parent: 3 pixels and one cell of 8, with no 250
    // added.
    EXPECT_EQ(label->x, 11);
    EXPECT_STREQ(std::get<Rsc_string>(label->data).text, "Name");
    EXPECT_EQ(std::get<Rsc_string>(label->data).length, 4);
    Rsc_object* button = rsc_form_object(form, 2);
    EXPECT_EQ(label->next, button);
    EXPECT_EQ(button->flags, 0x7);
    Rsc_object* field = rsc_form_object(form, 3);
    EXPECT_EQ(button->next, field);
    // In the file the last child points back to its parent; in memory that link becomes null.
    EXPECT_EQ(field->next, nullptr);
    // An empty text under twelve underscores becomes "20".
    const auto& text = std::get<Rsc_text>(field->data);
    EXPECT_STREQ(text.text, "20");
    // The two characters are also written over the start of the template, so text and template
    // agree.
    EXPECT_EQ(std::string(text.templ, 3), "20_");
    EXPECT_EQ(text.font, 3);
    EXPECT_EQ(text.frame.thickness, 2);
    EXPECT_FALSE(text.frame.inside);
    EXPECT_EQ(text.validation_length, 12);

    // A root without children is a form of one object.
    EXPECT_EQ(list.forms[1]->root->child, nullptr);
    // Forms are found by their position in the file, from 0; a number past the last gives null.
    EXPECT_EQ(rsc_find_form(list, 1), list.forms[1].get());
    EXPECT_EQ(rsc_find_form(list, 2), nullptr);
    EXPECT_EQ(rsc_form_object(nullptr, 0), nullptr);
}

TEST(Rsc_file, cuts_strings_to_their_fields)
{
    std::vector<Rsc_test_object> tree = dialog_tree();
    // Longer than a string may be: 255 characters are kept. The field's text and template are cut
    // to 79 each. The checks read the cut strings up to their terminator, so the cut has to leave
    // one.
    tree[1].text = std::string(300, 'a');
    tree[3].text = std::string(100, 'b');
    tree[3].templ = std::string(90, '_');
    Rsc_bytes file;
    file.build({tree});
    const Rsc_form_list list = read(file.bytes);
    ASSERT_EQ(list.forms.size(), 1u);
    const auto& string = std::get<Rsc_string>(rsc_form_object(list.first(), 1)->data);
    EXPECT_EQ(std::string(string.text), std::string(255, 'a'));
    EXPECT_EQ(string.length, 255);
    const auto& text = std::get<Rsc_text>(rsc_form_object(list.first(), 3)->data);
    EXPECT_EQ(std::string(text.text), std::string(79, 'b'));
    EXPECT_EQ(text.text_length, 79);
    EXPECT_EQ(text.template_length, 79);
}

TEST(Rsc_file, places_images_in_rows_of_the_strip)
{
    Rsc_test_object root;
    root.head = 1;
    std::vector<Rsc_test_object> tree{root};
    for (uint16_t k = 1; k <= 3; ++k) {
        Rsc_test_object image;
        image.kind = 23;
        // Siblings are chained 1, 2, 3, and the last names the root.
        image.next = k == 3 ? 0 : static_cast<uint16_t>(k + 1);
        image.image_bytes = k == 1 ? 100 : 60; // 800 and 480 pixels
        image.image_lines = 40;
        tree.push_back(image);
    }
    Rsc_bytes file;
    file.build({tree});
    const Rsc_form_list list = read(file.bytes);
    ASSERT_EQ(list.forms.size(), 1u);
    // Image 1 fills a row with 800 pixels, as 480 more no longer fit. The next row starts at y =
    // 50, 10 pixels below the 40 lines of the first. Images 2 and 3 share it, ending at 480 + 480
    // = 960.
    const struct {
        int number, x, y;
    } expected[] = {{1, 0, 0}, {2, 0, 50}, {3, 480, 50}};
    for (const auto& e : expected) {
        Rsc_object* object = rsc_form_object(list.first(), e.number);
        const auto& image = std::get<Rsc_image>(object->data);
        EXPECT_EQ(image.x, e.x) << e.number;
        EXPECT_EQ(image.y, e.y) << e.number;
        EXPECT_EQ(object->height, 40);
    }
    // The width comes from the image data, 100 bytes of 8 pixels.
    EXPECT_EQ(rsc_form_object(list.first(), 1)->width, 800);
}

// Writes records of 16 bytes: the tree number at 4, high byte first, the kind at 7 and up to 8
// characters of name from 8. A full name has no terminator. There must be at least one record,
// because the count is stored in the first one's leading bytes.
std::vector<uint8_t> names_file(const std::vector<std::pair<uint16_t, std::string>>& records, uint16_t count)
{
    std::vector<uint8_t> rsd(16 * records.size());
    for (std::size_t j = 0; j < records.size(); ++j) {
        uint8_t* r = &rsd[16 * j];
        r[4] = static_cast<uint8_t>(records[j].first >> 8);
        r[5] = static_cast<uint8_t>(records[j].first);
        r[7] = records[j].second.empty() ? 1 : 2; // kind 1: skipped
        for (std::size_t i = 0; i < records[j].second.size() && i < 8; ++i)
            r[8 + i] = static_cast<uint8_t>(records[j].second[i]);
    }
    rsd[0] = static_cast<uint8_t>(count >> 8);
    rsd[1] = static_cast<uint8_t>(count);
    return rsd;
}

// Records are matched to forms in step, starting at tree 0. The first case has a skipped record,
// which still counts towards the 4, and a name of 11 characters of which 8 are kept.
TEST(Rsc_file, names_forms_in_file_order)
{
    Rsc_bytes file;
    file.build({dialog_tree(), {Rsc_test_object{}}, {Rsc_test_object{}}});
    const struct {
        std::vector<std::pair<uint16_t, std::string>> records;
        uint16_t count;
        std::vector<std::string> names;
    } cases[] = {
        {{{0, ""}, {0, "FILESEL"}, {1, "LONGERNAMES"}, {2, "third"}}, 4, {"FILESEL", "LONGERNA", "third"}},
        // The first usable record names tree 1: the walk stops at once.
        {{{1, "one"}, {0, "zero"}}, 2, {"", "", ""}},
        // A count beyond the file ends with the file.
        {{{0, "zero"}, {1, "one"}}, 40, {"zero", "one", ""}},
    };
    for (const auto& c : cases) {
        // Names are written into the forms, so each case starts from a freshly read list.
        Rsc_form_list list = read(file.bytes);
        rsc_apply_names(names_file(c.records, c.count), &list);
        for (std::size_t i = 0; i < c.names.size(); ++i)
            EXPECT_EQ(list.forms[i]->name, c.names[i]) << i;
    }
}

TEST(Rsc_file, refuses_damaged_files_with_a_message)
{
    Rsc_bytes good;
    // The result holds the offset of each tree's root. The tree index is the last 4 bytes of the
    // file, a single entry for the single tree.
    const std::vector<std::size_t> roots = good.build({dialog_tree()});
    const std::size_t root = roots[0];
    const std::size_t index = good.bytes.size() - 4;
    struct Damage {
        const char* what;
        std::size_t at; // the word changed, or the size cut to
        int value;      // -1: cut the file there
    };
    // An object takes 24 bytes, so root + 24 * k is object k. Its next is at 0, its head at 2, and
    // the word at 14 belongs to the offset of its string or text record. Head 0 in object 2 makes
    // the root a child of its own child, a loop that must not be followed forever.
    const Damage damages[] = {
        {"header cut short", 20, -1},
        {"tree index outside the file", 18, 0xFFF0},
        {"tree count beyond the index", 22, 9},
        {"root outside the file", index + 2, 0xFFF0},
        {"object beyond the end", root, -1},
        {"child outside the tree", root + 2, 0x4000},
        {"a child that is its own sibling", root + 24, 1},
        {"a child that is its parent's child again", root + 24 * 2 + 2, 0},
        {"string outside the file", root + 24 + 14, 0xFFF0},
        {"text record outside the file", root + 24 * 3 + 14, 0xFFFE},
    };
    for (const Damage& d : damages) {
        Rsc_bytes file = good;
        // The header case cuts at 20 bytes. The object case keeps three of the four objects, so
        // the field and all that follows it are gone, the tree index included.
        if (d.value < 0)
            file.bytes.resize(d.at + 24 * (d.at == root ? 3 : 0));
        else
            file.put16(d.at, static_cast<uint16_t>(d.value));
        Mes_print_capture capture;
        Rsc_form_list list;
        EXPECT_FALSE(rsc_build_forms(file.bytes, "damaged.rsc", &list)) << d.what;
        // A refused file must leave no half-built forms behind.
        EXPECT_TRUE(list.forms.empty()) << d.what;
        EXPECT_EQ(capture.text(), "damaged resource file damaged.rsc\n") << d.what;
    }
}

TEST(Rsc_file, refuses_a_tree_deeper_than_any_form)
{
    std::vector<Rsc_test_object> tree;
    // Object k is the only child of object k - 1: its head leads one level down, its next back to
    // the parent, and 0xFFFF ends the chain at object 199. Each link is in range and none forms a
    // loop, so depth alone is the reason to refuse the tree.
    for (uint16_t k = 0; k < 200; ++k) {
        Rsc_test_object o;
        o.head = k + 1 < 200 ? static_cast<uint16_t>(k + 1) : 0xFFFF;
        o.next = k == 0 ? 0xFFFF : static_cast<uint16_t>(k - 1);
        tree.push_back(o);
    }
    Rsc_bytes file;
    file.build({tree});
    Mes_print_capture capture;
    EXPECT_TRUE(read(file.bytes).forms.empty());
}

TEST(Rsc_file, reads_the_file_pair_from_the_installation)
{
    // The process number in the name keeps test runs at the same time out of each other's folder.
    const std::filesystem::path dir = std::filesystem::path(std::getenv("TMPDIR") ? std::getenv("TMPDIR") : "/tmp") /
                                      ("v3rsc-" + std::to_string(getpid()));
    std::filesystem::create_directories(dir / "v3x");
    Rsc_bytes file;
    file.build({dialog_tree()});
    // The stream is a temporary, closed at the end of this statement, so the bytes are in the file
    // before the reader opens it.
    std::ofstream(dir / "v3x" / "basic_rsc.rsc", std::ios::binary)
        .write(reinterpret_cast<const char*>(file.bytes.data()), static_cast<std::streamsize>(file.bytes.size()));
    const std::vector<uint8_t> rsd = names_file({{0, "FILESEL"}}, 1);
    std::ofstream(dir / "v3x" / "basic_rsc.rsd", std::ios::binary)
        .write(reinterpret_cast<const char*>(rsd.data()), static_cast<std::streamsize>(rsd.size()));

    // "#" is the directory of the program as it was started.
    const std::string program = (dir / "portex_exe").string();
    const char* args[] = {program.c_str()};
    v3_store_arguments(1, args);
    // The name goes in short and comes back as the full path without extension, so it has to be
    // set again before another read.
    std::string name = "basic_rsc";
    Rsc_form_list list;
    int status = -1;
    rsc_read_files(&name, &list, &status);
    EXPECT_EQ(status, rsc_status_ok);
    EXPECT_EQ(std::filesystem::path(name), dir / "v3x" / "basic_rsc");
    ASSERT_EQ(list.forms.size(), 1u);
    EXPECT_EQ(list.first()->name, "FILESEL");

    // Without the names the forms stay nameless; without the trees there
    // are no forms.
    std::filesystem::remove(dir / "v3x" / "basic_rsc.rsd");
    name = "basic_rsc";
    rsc_read_files(&name, &list, &status);
    // The status reports the missing names even though the form was read: a status other than ok
    // does not mean an empty list.
    EXPECT_EQ(status, rsc_status_open);
    ASSERT_EQ(list.forms.size(), 1u);
    EXPECT_EQ(list.first()->name, "");
    name = "icon_rsc";
    Mes_print_capture capture;
    rsc_read_files(&name, &list, &status);
    EXPECT_EQ(status, rsc_status_open);
    EXPECT_TRUE(list.forms.empty());
    EXPECT_EQ(capture.text(), "error in make_buffer from " + (dir / "v3x" / "icon_rsc.rsc").string() + "\n");
    // The stored arguments outlive this test, while the strings they were made from do not.
    v3_store_arguments(0, nullptr);
    std::filesystem::remove_all(dir);
}

TEST(Rsc_file, refuses_a_fifo_or_a_folder_without_waiting)
{
    const std::filesystem::path dir = std::filesystem::path(std::getenv("TMPDIR") ? std::getenv("TMPDIR") : "/tmp") /
                                      ("v3rsc-kinds-" + std::to_string(getpid()));
    std::filesystem::create_directories(dir / "v3x" / "folder_rsc.rsc");
    // Nobody writes to this FIFO. An ordinary open for reading would wait for a writer and hang
    // the test.
    ASSERT_EQ(mkfifo((dir / "v3x" / "fifo_rsc.rsc").c_str(), 0600), 0);
    const std::string program = (dir / "portex_exe").string();
    const char* args[] = {program.c_str()};
    v3_store_arguments(1, args);
    for (const char* kind : {"fifo_rsc", "folder_rsc"}) {
        std::string name = kind;
        Rsc_form_list list;
        int status = -1;
        Mes_print_capture capture;
        rsc_read_files(&name, &list, &status);
        // Both entries exist, so the failure counts as one of reading, not of opening.
        EXPECT_EQ(status, rsc_status_read) << kind;
        EXPECT_TRUE(list.forms.empty()) << kind;
        EXPECT_EQ(capture.text(), "error in make_buffer from " + (dir / "v3x" / kind).string() + ".rsc\n");
    }
    v3_store_arguments(0, nullptr);
    std::filesystem::remove_all(dir);
}

TEST(Rsc_file, patterns_have_their_bits)
{
    // Pattern 0: every fourth pixel of every fourth row.
    const uint8_t* p0 = rsc_pattern_bits(0);
    ASSERT_NE(p0, nullptr);
    EXPECT_EQ(p0[0], 0x11);
    EXPECT_EQ(p0[1], 0x11);
    EXPECT_EQ(p0[2], 0x00);
    EXPECT_EQ(p0[8], 0x11);
    // Pattern 2: row 1 has 4, 8 and 12.
    EXPECT_EQ(rsc_pattern_bits(2)[2], 0x10);
    EXPECT_EQ(rsc_pattern_bits(2)[3], 0x11);
    // Pattern 4's odd rows start at x = 2.
    EXPECT_EQ(rsc_pattern_bits(4)[2], 0x54);
    const uint8_t* p5 = rsc_pattern_bits(5);
    EXPECT_TRUE(std::all_of(p5, p5 + 32, [](uint8_t b) { return b == 0; }));
    // Shadows use pattern 6: it has a bitmap of its own, half the pixels set.
    const uint8_t* p6 = rsc_pattern_bits(6);
    ASSERT_NE(p6, nullptr);
    int set = 0;
    for (int i = 0; i < 32; ++i)
        set += __builtin_popcount(p6[i]);
    // Half of the 16 * 16 = 256 pixels.
    EXPECT_EQ(set, 128);
    // Pattern 7 has no bitmap, so a caller must check for null before reading the bits.
    EXPECT_EQ(rsc_pattern_bits(7), nullptr);
}

} // namespace

namespace {

// The fuzz target's seeds: the fixtures above, each read back.
TEST(Rsc_seeds, fixtures_read_back)
{
    // Without the variable the fixtures are only read back; with it they are also written to that
    // folder, which must already exist.
    const char* dir = std::getenv("V3_RSC_SEED_DIR");
    std::vector<std::pair<std::string, std::vector<uint8_t>>> seeds;
    Rsc_bytes dialog;
    dialog.build({dialog_tree(), {Rsc_test_object{}}});
    seeds.emplace_back("dialog.rsc", dialog.bytes);
    Rsc_test_object root, menu;
    root.head = 1;
    menu.next = 0;
    menu.flags = 0x800;
    // 4 + 12 * 8 = 100 pixels wide, and below 1 + 8 * 16 = 129 high.
    menu.width = rsc_word(4, 12);
    menu.height = rsc_word(1, 8);
    Rsc_bytes menus;
    menus.build({{root, menu}});
    seeds.emplace_back("menu.rsc", menus.bytes);
    for (const auto& [name, bytes] : seeds) {
        Rsc_form_list list;
        EXPECT_TRUE(rsc_build_forms(bytes, name, &list)) << name;
        if (dir)
            std::ofstream(std::filesystem::path(dir) / name, std::ios::binary)
                .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
}

} // namespace
