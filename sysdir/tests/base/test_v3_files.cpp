// The V3 file utilities, directory listings and access letters, the
// resource-tree helpers and the shell runner.

#include "v3_base/v3_files.h"
#include "v3_base/v3_ldir.h"
#include "v3_base/v3_memory.h"
#include "v3_base/v3_rsc.h"
#include "v3_base/v3_shell.h"
#include "v3_base/v3_startup_flags.h"

#include "runtime/mes_print.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

// Gives each test an empty directory of its own under TMPDIR or /tmp. The process id keeps
// parallel runs apart; tests within one process share the name, so the removal at the end keeps
// files from reaching the next test.
class V3_files : public testing::Test {
protected:
    void SetUp() override
    {
        const char* tmp = std::getenv("TMPDIR");
        root_ = fs::path(tmp ? tmp : "/tmp") / ("v3files-" + std::to_string(getpid()));
        fs::create_directories(root_);
    }
    void TearDown() override
    {
        // The stored arguments outlive a test, so they are reset here; otherwise the expansion of
        // "#" in a later test would depend on an earlier one.
        v3_store_arguments(0, nullptr);
        fs::remove_all(root_);
    }
    fs::path root_;
};

TEST_F(V3_files, NamesExpand)
{
    // HOME is set to a known value so that the result for "~" does not depend on who runs the
    // test.
    setenv("HOME", "/home/u", 1);
    static const char* const installed[] = {"/opt/sys/bin/prog"};
    v3_store_arguments(1, installed);
    EXPECT_EQ(v3_fut_expand_name("~/x"), "/home/u/x");
    EXPECT_EQ(v3_fut_expand_name("+x"), "x");
    // "#" stands for the directory of the program in the stored arguments: /opt/sys/bin/prog gives
    // /opt/sys/bin/.
    EXPECT_EQ(v3_fut_expand_name("#lib/help"), "/opt/sys/bin/lib/help");
    EXPECT_EQ(v3_fut_expand_name("plain"), "plain");
    static const char* const bare[] = {"prog"};
    v3_store_arguments(1, bare);
    // A program name without a directory leaves nothing to put in place of "#", so the rest
    // becomes a relative path.
    EXPECT_EQ(v3_fut_expand_name("#lib/help"), "lib/help");
    // Started through a shell: the first argument names the program.
    static const char* const shell[] = {"/bin/sh", "/opt/other/prog"};
    v3_store_arguments(2, shell);
    EXPECT_EQ(v3_fut_expand_name("#x"), "/opt/other/x");
}

TEST_F(V3_files, DirectoryAndBaseName)
{
    struct Case {
        const char* name;
        const char* directory;
        const char* base;
    };
    // One trailing slash is dropped before the split, and backslashes come back as slashes. A name
    // directly under the root, such as "/usr", counts wholly as a directory and has an empty base.
    const Case cases[] = {
        {"/usr/lib/", "/usr", "lib"}, {"file", ".", "file"}, {"/usr", "/usr", ""},
        {"a\\b\\c", "a/b", "c"},      {".", ".", ""},        {"/", "/", ""},
    };
    for (const Case& c : cases) {
        char directory[256];
        char base[256];
        ASSERT_TRUE(v3_fut_get_dirname_basename(c.name, directory, base)) << c.name;
        EXPECT_STREQ(directory, c.directory) << c.name;
        EXPECT_STREQ(base, c.base) << c.name;
    }
    // The capture collects the messages of both failures, so the comparison below also checks
    // their order and exact wording.
    Mes_print_capture capture;
    char directory[256];
    char base[256];
    EXPECT_FALSE(v3_fut_get_dirname_basename("", directory, base));
    EXPECT_FALSE(v3_fut_get_dirname_basename("x", nullptr, base));
    EXPECT_EQ(capture.text(), "ERROR: v3_fut_get_dirname_basename(): input name has length null\n"
                              "ERROR: fut_get_dirname_basename(): memory for parameters must be allocated from outside\n");
}

TEST_F(V3_files, NormalisedDirectories)
{
    fs::create_directories(root_ / "a" / "b");
    char out[256];
    // The ".." is resolved against real directories, which is why a/b is created first, while
    // f.top itself does not exist.
    ASSERT_TRUE(v3_fut_normalize_dirname((root_ / "a" / "b" / ".." / "b" / "f.top").c_str(), out, false));
    // The expected path goes through canonical because the temporary directory may itself be
    // reached through a symbolic link.
    EXPECT_EQ(std::string(out), fs::canonical(root_ / "a" / "b").string() + "/f.top");
    // With true as the last argument the whole name is a directory: x/y need not exist and comes
    // back without its final slash.
    ASSERT_TRUE(v3_fut_normalize_dirname("x/y/", out, true));
    EXPECT_STREQ(out, "x/y");
    char extension[256];
    // Only the part after the last dot counts, and the leading dot of a hidden name starts no
    // extension.
    v3_fut_get_extension("model.v1.top", extension);
    EXPECT_STREQ(extension, "top");
    v3_fut_get_extension(".hidden", extension);
    EXPECT_STREQ(extension, "");
}

TEST_F(V3_files, LoadedFilesAreTerminated)
{
    const fs::path empty = root_ / "empty";
    ASSERT_TRUE(fut_write_file(empty.c_str(), "", 0));
    v3_loaded_file file;
    const char* text = nullptr;
    ASSERT_TRUE(file.load(empty.c_str(), &text));
    // An empty file must give an empty string and not null, because null is what a failed load
    // leaves in the pointer, as the last check shows.
    ASSERT_NE(text, nullptr);
    EXPECT_STREQ(text, "");
    ASSERT_TRUE(fut_write_file((root_ / "abc").c_str(), "abc", 3));
    ASSERT_TRUE(file.load((root_ / "abc").c_str(), &text));
    EXPECT_STREQ(text, "abc");
    EXPECT_FALSE(file.load((root_ / "absent").c_str(), &text));
    EXPECT_EQ(text, nullptr);
}

TEST_F(V3_files, ListingsAreSortedAndFiltered)
{
    // The files are created out of order, and one does not match the pattern, so both sorting and
    // filtering are put to the test.
    for (const char* name : {"b.top", "a.top", "c.txt", "ab.top"})
        ASSERT_TRUE(fut_write_file((root_ / name).c_str(), "", 0));
    V3_listing listing;
    ASSERT_EQ(ldir_list(&listing, root_.c_str(), "*.top"), 0);
    std::string names;
    // A lambda cannot name itself, so it is passed to itself as the first argument. Visiting left,
    // node, right reads the tree in sorted order; "a.top" comes before "ab.top" because a dot
    // sorts before letters.
    auto in_order = [&](auto&& self, const V3_listing_entry* e) -> void {
        if (!e)
            return;
        self(self, e->left);
        names += std::string(e->name) + " ";
        self(self, e->right);
    };
    in_order(in_order, listing.root);
    EXPECT_EQ(names, "a.top ab.top b.top ");
    // Freed before the same listing is used again for the failing calls.
    ldir_free_listing(&listing);
    // A directory that cannot be opened gives -1, while a name that is too long gives -2 below.
    EXPECT_EQ(ldir_list(&listing, (root_ / "absent").c_str(), "*"), -1);
    // Too long once the home directory stands for "~".
    Mes_print_capture capture;
    EXPECT_EQ(ldir_list(&listing, ("~/" + std::string(300, 'd')).c_str(), "*"), -2);
}

TEST_F(V3_files, AccessLetters)
{
    const fs::path file = root_ / "f";
    ASSERT_TRUE(fut_write_file(file.c_str(), "data", 4));
    // For an existing file 'w' answers 'e' while 'o' is granted. Neither question may truncate the
    // file, hence the size check after them.
    EXPECT_EQ(ldir_check_access(file.c_str(), 'w'), 'e');
    EXPECT_EQ(ldir_check_access(file.c_str(), 'o'), 'y');
    EXPECT_EQ(ldir_check_access(file.c_str(), 'r'), 'y');
    EXPECT_EQ(fs::file_size(file), 4u);
    const fs::path fresh = root_ / "new";
    EXPECT_EQ(ldir_check_access(fresh.c_str(), 'w'), 'y');
    // Asking whether a new file can be written must not leave one behind.
    EXPECT_FALSE(fs::exists(fresh));
    EXPECT_EQ(ldir_check_access(fresh.c_str(), 'r'), 'n');
    // The parent here is a regular file and not a directory, which has its own answer, 'd'.
    EXPECT_EQ(ldir_check_access((file / "below").c_str(), 'r'), 'd');
    // Permission bits do not stop root, so the refusals can be seen only by another user.
    if (geteuid() != 0) {
        chmod(file.c_str(), 0200);
        EXPECT_EQ(ldir_check_access(file.c_str(), 'r'), 'r');
        chmod(file.c_str(), 0400);
        EXPECT_EQ(ldir_check_access(file.c_str(), 'o'), 'w');
    }
    // Mode 0 asks only whether the file exists, so the permissions set above make no difference.
    EXPECT_EQ(ldir_access(file.c_str(), 0), 0);
    EXPECT_EQ(ldir_access(fresh.c_str(), 0), -1);
}

TEST(V3_shell, ExitCodesAndKilledCommands)
{
    EXPECT_EQ(v3_run_shell_command("exit 3"), 3);
    EXPECT_EQ(v3_run_shell_command("true"), 0);
    // "$$" is the shell's own process id, so the shell dies by a signal and has no exit code to
    // return.
    EXPECT_EQ(v3_run_shell_command("kill -9 $$"), -1);
}

TEST(V3_rsc, FindingSelectingAndPlacing)
{
    // root -> a (children a1 with number 7, a2) -> b (number 7 too)
    v3_rsc_node root, a, a1, a2, b;
    root.number = 1;
    a.number = 2;
    a1.number = 7;
    a2.number = 8;
    b.number = 7;
    root.child = &a;
    a.parent = &root;
    a.child = &a1;
    a.next = &b;
    a1.parent = a2.parent = &a;
    a1.next = &a2;
    b.parent = &root;
    // Both a1 and b have number 7; a's children are searched before its sibling b, so a1 is found.
    EXPECT_EQ(rsc_find_node(7, &root), &a1);
    EXPECT_EQ(rsc_find_node(9, &root), nullptr);
    // 0xffff means that no child is selected; a node without children gives it too, and so does
    // null.
    EXPECT_EQ(rsc_selected_child(&a1), 0xffff);
    a2.flags = v3_rsc_radio;
    a2.selection = 1;
    // The answer is the number of the selected child, here 8, and not its place among the
    // children.
    EXPECT_EQ(rsc_selected_child(&a), 8);
    EXPECT_EQ(rsc_selected_child(nullptr), 0xffff);

    // This is a reference to the shared state, so the font sizes set here are the ones
    // rsc_place_text works with.
    V3_rsc_state& state = v3_rsc_state();
    state.char_width = 8;
    state.font_top = 10;
    state.font_bottom = 2;
    state.origin_x = state.origin_y = 0;
    v3_rsc_text_box box{0, 0, 40, 20};
    rsc_place_text(&box, 10);
    // Ten characters of 8 pixels need 80 and the box has 40, so x stops at 1 instead of going
    // negative.
    EXPECT_EQ(box.x, 1);
    EXPECT_EQ(box.y, (20 - 10 - 2) / 2 + 10);
    v3_rsc_text_box wide{0, 0, 100, 20};
    rsc_place_text(&wide, 5);
    // Five characters take 40 of 100 pixels, so half of the remaining 60 lies to the left.
    EXPECT_EQ(wide.x, 30);

    a.x = 5;
    a.y = 6;
    a1.x = 1;
    a1.y = 2;
    int32_t x = 0, y = 0;
    // The origin adds up the positions along the parents: 5 + 1 and 6 + 2, with the root at zero.
    rsc_node_origin(&a1, &x, &y);
    EXPECT_EQ(x, 6);
    EXPECT_EQ(y, 8);
    // The far edge belongs to the rectangle: 10 is inside and 11 is not.
    EXPECT_TRUE(rsc_point_in_rect(0, 0, 10, 10, 10, 10));
    EXPECT_FALSE(rsc_point_in_rect(0, 0, 10, 10, 11, 10));
}

TEST(V3_rsc, BigEndianBytesAndRecords)
{
    EXPECT_EQ(rsc_be16(0x12, 0xff), 0x12ff);
    // Two records of four bytes; the reader takes a byte offset, so the second starts at 4. Its
    // 250 is read as a signed byte, -6, and comes back as 6 with the negative mark. In the last
    // byte 0x70 gives bits 7 with the flag set, and 0x80 gives bits 0 with it clear.
    const uint8_t record[] = {200, 3, 0, 0x70, 0, 250, 0, 0x80};
    const v3_rsc_record first = rsc_read_record(record, 0);
    EXPECT_EQ(first.first, 200);
    EXPECT_EQ(first.second, 3);
    EXPECT_FALSE(first.negative);
    EXPECT_EQ(first.bits, 7);
    EXPECT_TRUE(first.flag);
    const v3_rsc_record second = rsc_read_record(record, 4);
    EXPECT_EQ(second.second, 6);
    EXPECT_TRUE(second.negative);
    EXPECT_EQ(second.bits, 0);
    EXPECT_FALSE(second.flag);
}

TEST(V3_rsc, TheHeaderSetsTheReaderAndScaledNumbers)
{
    uint8_t header[36] = {};
    header[2] = 0x01, header[3] = 0x02;   // first field
    header[18] = 0x03, header[19] = 0x04; // third field
    header[22] = 0x00, header[23] = 0x09; // second field: the count of records
    header[34] = 0xab, header[35] = 0xcd; // the answer
    EXPECT_EQ(rsc_read_header(header), 0xabcd);
    const V3_rsc_state& state = v3_rsc_state();
    EXPECT_EQ(state.header_fields[0], 0x0102);
    EXPECT_EQ(state.header_fields[1], 9);
    EXPECT_EQ(state.header_fields[2], 0x0304);
    // The second header field is kept twice, once among the fields and once as the count of
    // records.
    EXPECT_EQ(state.record_count, 9);

    // ((byte 0 + divisor * byte 1) * factor) / divisor, kept to 16 bits.
    const uint8_t bytes[] = {0, 7, 3, 200, 255};
    struct Case {
        int32_t position, divisor, factor;
        uint16_t expected;
    };
    // Multiplying first matters: 37 * 10 / 10 stays 37, where dividing first would give 30. In the
    // last case 65480 * 512 / 256 is 130960, which less 65536 leaves 65424.
    const Case cases[] = {
        {1, 10, 1, 3},        // (7 + 30) / 10
        {1, 10, 10, 37},      // the factor before the division
        {2, 4, 3, 602},       // (3 + 800) * 3 / 4
        {3, 256, 256, 65480}, // 200 + 256 * 255 fills 16 bits
        {3, 256, 512, 65424}, // and wraps past them
    };
    for (const Case& c : cases)
        EXPECT_EQ(rsc_scaled(bytes, c.position, c.divisor, c.factor), c.expected) << c.position << " " << c.factor;
}

// These two are empty because the test compares only their addresses and never calls them.
void first_callback(v3_rsc_node*) {}
void second_callback(v3_rsc_node*) {}

TEST(V3_rsc, CallbacksReachEveryEntryOfAMenuOrAList)
{
    // A menu of two columns (entries m1, m2 and m3), a list (l1, l2), a button.
    v3_rsc_node m1, m2, m3, menu, l1, l2, list, button;
    // Each column holds the next column and its own first entry, so the second must exist before
    // the first can point to it.
    v3_rsc_column second{nullptr, &m3};
    v3_rsc_column first{&second, &m1};
    m1.next = &m2;
    menu.kind = v3_rsc_kind_menu;
    menu.kind_data = &first;
    l1.next = &l2;
    list.kind = v3_rsc_kind_list;
    list.kind_data = &l1;

    // Both columns are followed, so m3 is reached as well as m1 and m2, but the menu node itself
    // stays unchanged.
    EXPECT_TRUE(rsc_set_callbacks(&menu, 1, second_callback));
    for (v3_rsc_node* n : {&m1, &m2, &m3}) {
        EXPECT_EQ(n->callback[1], second_callback);
        EXPECT_EQ(n->flags, v3_rsc_second_callback);
    }
    EXPECT_EQ(menu.callback[1], nullptr);
    EXPECT_EQ(menu.flags, 0);
    EXPECT_TRUE(rsc_set_callbacks(&list, 0, first_callback));
    for (v3_rsc_node* n : {&l1, &l2}) {
        EXPECT_EQ(n->callback[0], first_callback);
        EXPECT_EQ(n->flags, v3_rsc_first_callback);
    }
    // Any "which" but 1 is the first callback.
    EXPECT_TRUE(rsc_set_callbacks(&button, 5, first_callback));
    EXPECT_EQ(button.callback[0], first_callback);
    EXPECT_EQ(button.callback[1], nullptr);
    EXPECT_FALSE(rsc_set_callbacks(nullptr, 1, first_callback));

    // The menu's own callback is set only on a menu.
    EXPECT_TRUE(rsc_set_menu_callback(&menu, first_callback));
    EXPECT_EQ(menu.callback[0], first_callback);
    // A refused node returns false and keeps its callbacks as they were.
    EXPECT_FALSE(rsc_set_menu_callback(&list, second_callback));
    EXPECT_EQ(list.callback[0], nullptr);
    EXPECT_FALSE(rsc_set_menu_callback(nullptr, first_callback));
}

} // namespace
