// The location table: string lists and file handles, the filename memory
// and its file, finding files again by identification number, the blob
// access layer, the recent file list and the script functions.

#include "fio_fixture.h"

#include "file_io/fil_output.h"
#include "file_io/loc_blob.h"
#include "locator/loc_file.h"
#include "file_io/loc_recent.h"
#include "file_io/loc_string_list.h"
#include "file_io/loc_symb_name.h"
#include "file_io/loc_type_locator.h"

#include "dbm/cdl_schema.h"
#include "dbm/dbm_defs.h"
#include "dbm/dbm_models.h"
#include "dbm/zor_node.h"
#include "kex/kex.h"
#include "runtime/fut.h"
#include "runtime/id_manager.h"
#include "runtime/mes.h"

#include <csignal>
#include <cstdio>
#include <sys/resource.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

// Shifts by 24, 16, 8 and 0 put the highest byte first whatever the machine's own order: 0x7FFF
// becomes 00 00 7F FF.
std::string word_bytes(uint32_t w)
{
    std::string b;
    for (int i = 0; i < 4; ++i)
        b += static_cast<char>(w >> (24 - 8 * i));
    return b;
}

// One entry as the memory file holds it: the four words of the key, the length of the text and the
// text without a closing zero. That makes 20 bytes plus the text, so "/first" takes 26.
std::string memory_entry(int32_t s1, int32_t s2, int32_t s3, int32_t s4, const std::string& text)
{
    return word_bytes(uint32_t(s1)) + word_bytes(uint32_t(s2)) + word_bytes(uint32_t(s3)) + word_bytes(uint32_t(s4)) +
           word_bytes(uint32_t(text.size())) + text;
}

std::vector<std::string> parts(const Zor_string_list& list)
{
    std::vector<std::string> texts;
    for (int i = 0; i < list.number(); ++i)
        texts.emplace_back(list.string(i));
    return texts;
}

// Follows the chain from the head in its stored order; a list without a head gives an empty
// vector.
std::vector<std::string> paths(const loc_string_list& list)
{
    std::vector<std::string> texts;
    for (loc_string_node* n = list.head(); n != nullptr; n = n->next)
        texts.emplace_back(n->text.content());
    return texts;
}

// Gives each test a locator whose table has two directories, A and B, below the test's own
// directory. Files are moved or copied between them.
class Locator : public Fio_test {
protected:
    // The locator is a global object shared by the tests, so it is initialised anew for each. The
    // directories are made before the table rows that name them.
    void SetUp() override
    {
        Fio_test::SetUp();
        glob_type_locator().init();
        ASSERT_TRUE(glob_type_locator().load());
        for (const char* d : {"A", "B"})
            ::mkdir(path(d).c_str(), 0777);
        glob_type_locator().add_table_row(path("A").c_str(), false, true);
        glob_type_locator().add_table_row(path("B").c_str(), false, true);
    }

    // Makes a small file and returns its path in normalised form, because the tests compare it
    // letter by letter with what the memory and the recent file list have stored.
    std::string touch(const char* name)
    {
        fio_write_bytes(path(name), "x");
        Zor_dynstring normal;
        fut_normalize_dirname(Zor_dynstring(path(name).c_str()), &normal, false);
        return normal.content();
    }

    // An empty user-defined object type's file under the number.
    bool write_definition(const char* name, int32_t number)
    {
        // No basket is passed, so the number given here is what the file is later recognised by.
        Zor_fil_model_output_class writer(fio().kind("udot"), nullptr, static_cast<uint32_t>(number), path(name).c_str(),
                                          1, 0, Zor_fil_model_output_class::mode_file, 1);
        writer.write_contents();
        return writer.finish();
    }

    Kex_symbol_rec evaluate(const std::string& expression)
    {
        Kex_program_area area;
        Kex_symbol_rec result;
        area.kex_evaluate_expression(expression.c_str(), &result);
        return result;
    }
};

TEST_F(Locator, StringListsKeepTheirParts)
{
    struct Case {
        const char* text;
        std::vector<std::string> parts;
    };
    // A separator at the end closes the last part and adds none, so "a|b|" has two. The empty part
    // in "a||b" still counts, but it does not stay in the middle: the parts read "a", "b" and then
    // "|".
    for (const Case& c : {Case{"a|b|", {"a", "b"}}, Case{"a||b", {"a", "b", "|"}}, Case{"", {}}, Case{"one", {"one"}}}) {
        const Zor_string_list list(c.text, '|');
        EXPECT_EQ(parts(list), c.parts) << c.text;
    }
    Zor_string_list two("a|b", '|');
    // Removing the first part of this list is refused and changes nothing, while the part behind
    // it can go.
    EXPECT_FALSE(two.remove(0));
    EXPECT_EQ(parts(two), (std::vector<std::string>{"a", "b"}));
    EXPECT_TRUE(two.remove(1));
    EXPECT_EQ(std::string(two.buffer()), "a");
    EXPECT_FALSE(two.store(""));
    // A null text is answered with true but adds no part, unlike the empty text, which is refused.
    // With true as the second argument a text already in the list is refused as well.
    EXPECT_TRUE(two.store(nullptr, true));
    EXPECT_EQ(two.number(), 1);
    EXPECT_FALSE(two.store("a", true));
    Zor_string_list lines("x\ny", '\n');
    // Emptying also sets the separator back to '|', so a list made to split at line ends no longer
    // does so afterwards.
    lines.make_empty();
    EXPECT_EQ(lines.separator(), '|');
    EXPECT_TRUE(lines.is_empty());

    loc_string_list names;
    // With true as its second argument append() takes no text twice: four calls leave three names.
    for (const char* t : {"c", "a", "b", "a"})
        names.append(t, true);
    names.sort_by_name();
    EXPECT_EQ(paths(names), (std::vector<std::string>{"a", "b", "c"}));
    names.reverse();
    EXPECT_EQ(paths(names), (std::vector<std::string>{"c", "b", "a"}));
}

// Trimming a long list leaves what removing one part after the other
// leaves, the empty parts of a damaged history too.
TEST_F(Locator, StringListsTrimmedAtOnceAsOnePartAfterTheOther)
{
    struct Case {
        const char* text;
        // Parts are taken out at index until the buffer is no longer than longest, or until no
        // more than fewest parts are left.
        int index, longest, fewest;
    };
    // In the last case "a|b|c" loses b and then c, since both stand at index 1 when their turn
    // comes. Then one part is left, which is not more than the index, and the loop ends with two
    // removed although the buffer is still longer than 0.
    const Case cases[] = {
        {"head|1 aaaa|2 bbbb|3 cccc|4 dddd|5 eeee|6 ffff|7 gggg|last|tail", 5, 30, 5},
        {"head|1 aaaa|2 bbbb|3 cccc|4 dddd|5 eeee|6 ffff|7 gggg|last|tail", 1, 10, 2},
        {"head|1 aaaa|2 bbbb|3 cccc|4 dddd|5 eeee|6 ffff", 5, 1000, 5},
        {"head||||||||||||x", 5, 8, 5},
        {"a|b|c", 5, 0, 5},
        {"a|b|c", 1, 0, 0},
    };
    for (const Case& c : cases) {
        Zor_string_list once(c.text, '|'), each(c.text, '|');
        int removed = 0;
        // The slow way serves as the measure. The larger of fewest and index bounds the count, so
        // that a part at index exists whenever remove() is called; remove() comes last because it
        // changes the list.
        while (each.bufferlen() > c.longest && each.number() > std::max(c.fewest, c.index) && each.remove(c.index))
            ++removed;
        EXPECT_EQ(once.remove_while_longer(c.index, c.longest, c.fewest), removed) << c.text;
        EXPECT_EQ(parts(once), parts(each)) << c.text;
        EXPECT_EQ(std::string(once.buffer()), std::string(each.buffer())) << c.text;
    }
}

TEST_F(Locator, FileHandleWritesWordsBigEndian)
{
    Zor_file file(path("words").c_str());
    ASSERT_TRUE(file.Open(init_for_write));
    const uint32_t words[2] = {1, 2};
    // int_to_handle makes Write() turn each word into big-endian order, while the length is still
    // given and answered in bytes.
    EXPECT_EQ(file.Write(words, 8, int_to_handle), 8);
    file.Close();
    // The length 8 is given because the literal begins with a zero byte and would otherwise be
    // taken for an empty string.
    EXPECT_EQ(fio_read_bytes(path("words")), std::string("\0\0\0\1\0\0\0\2", 8));
    Zor_file missing(path("none").c_str());
    EXPECT_FALSE(missing.Reset_Time());
    // Set before the handle is made, since the "~" in its name is replaced by this directory.
    setenv("HOME", dir_.c_str(), 1);
    Zor_file home("~/x");
    EXPECT_EQ(std::string(home.Get_Filename().content()), dir_ + "/x");
}

TEST_F(Locator, FilenameMemoryFileHoldsItsEntriesBigEndian)
{
    Zor_type_locator& table = glob_type_locator();
    const std::string first = touch("A/one.udo");
    const std::string second = touch("B/one.udo");
    zor_node_rec* udot = fio().kind("udot");
    // Two files with the same key share one entry, which joins their paths by '|' in the order
    // they came. A path the entry already has is refused.
    EXPECT_TRUE(table.register_path(first.c_str(), Zor_ht_key{1, 2, 3, 4}, udot));
    EXPECT_TRUE(table.register_path(second.c_str(), Zor_ht_key{1, 2, 3, 4}, udot));
    EXPECT_FALSE(table.register_path(first.c_str(), Zor_ht_key{1, 2, 3, 4}, udot));
    // Models are not remembered.
    EXPECT_FALSE(table.register_path(first.c_str(), Zor_ht_key{5, 6, 7, 8}, fio().kind("model")));
    ASSERT_TRUE(table.write_filename_memory());
    // The whole file is compared, so it also shows that the refused model left no entry behind.
    EXPECT_EQ(fio_read_bytes(path("file_memory.lta")), memory_entry(1, 2, 3, 4, first + "|" + second));
}

// A path with the separator of an entry's paths is not remembered: it would
// read back as two paths and be added again at every recognition.
TEST_F(Locator, FilenameMemoryTakesNoPathWithItsSeparator)
{
    Zor_type_locator& table = glob_type_locator();
    const std::string plain = touch("A/one.udo");
    const std::string barred = touch("A|B/one.udo");
    zor_node_rec* udot = fio().kind("udot");
    EXPECT_TRUE(table.register_path(plain.c_str(), Zor_ht_key{1, 2, 3, 4}, udot));
    for (int i = 0; i < 3; ++i)
        EXPECT_FALSE(table.register_path(barred.c_str(), Zor_ht_key{1, 2, 3, 4}, udot)) << i;
    // Also refused under a key that has no entry yet; the file below shows that not even an empty
    // entry was made for it.
    EXPECT_FALSE(table.register_path(barred.c_str(), Zor_ht_key{5, 6, 7, 8}, udot));
    ASSERT_TRUE(table.write_filename_memory());
    EXPECT_EQ(fio_read_bytes(path("file_memory.lta")), memory_entry(1, 2, 3, 4, plain));
}

TEST_F(Locator, DamagedMemoryFileKeepsTheEntriesThatParse)
{
    // The second entry claims 0x7FFF = 32767 bytes of text, far more than the file has left, so
    // its length does not lead to the next entry. The reader has to find its way back to the one
    // with key 3, whose empty text is valid.
    const std::string bytes = memory_entry(1, 1, 1, 1, "/first") + word_bytes(2) + word_bytes(2) + word_bytes(2) +
                              word_bytes(2) + word_bytes(0x7FFF) + "xx" + memory_entry(3, 3, 3, 3, "") +
                              memory_entry(4, 4, 4, 4, "/last");
    fio_write_bytes(path("file_memory.lta"), bytes);
    // Emptied first, so that what is found below can only come from the file.
    glob_type_locator().clear();
    ASSERT_TRUE(glob_type_locator().load());
    hashtable_rec* memory = glob_type_locator().filename_memory();
    for (const auto& [key, text] : {std::pair<Zor_ht_key, const char*>{{1, 1, 1, 1}, "/first"}, {{3, 3, 3, 3}, ""},
                                    {{4, 4, 4, 4}, "/last"}}) {
        Zor_ht_key k = key;
        // find() is given the address of a key of its own, since the one in the loop is const.
        auto* entry = static_cast<Zor_ht_entry*>(memory->find(&k));
        ASSERT_NE(entry, nullptr) << text;
        EXPECT_EQ(std::string(entry->path.content()), text);
    }
    Zor_ht_key damaged{2, 2, 2, 2};
    EXPECT_EQ(memory->find(&damaged), nullptr);
}

TEST_F(Locator, OlderMemoryFilesAreConvertedOnce)
{
    ::unlink(path("file_memory.lta").c_str());
    const std::string entry = memory_entry(7, 8, 9, 10, "/old/path");
    // The older memory file has four bytes before its first entry, so the entry begins at offset
    // 4.
    fio_write_bytes(path("filename_memory.lta"), std::string(4, '\0') + entry);
    // Of the three offsets only 4 leads to an entry: 0 points at the leading bytes, and 999 lies
    // beyond the 33 bytes of the file. The conversion has to pass over those two.
    fio_write_bytes(path("filename_index.lta"), word_bytes(0) + word_bytes(4) + word_bytes(999));
    // With file_memory.lta gone, load() turns to the older pair of files.
    glob_type_locator().clear();
    ASSERT_TRUE(glob_type_locator().load());
    Zor_ht_key key{7, 8, 9, 10};
    ASSERT_NE(glob_type_locator().filename_memory()->find(&key), nullptr);
    // The new file holds the entry alone, without the four leading bytes, and the older files are
    // gone, so the conversion does not run again.
    EXPECT_EQ(fio_read_bytes(path("file_memory.lta")), entry);
    EXPECT_NE(::access(path("filename_memory.lta").c_str(), F_OK), 0);
    EXPECT_NE(::access(path("filename_index.lta").c_str(), F_OK), 0);
}

// When the new memory file cannot be written, the older files stay for the
// next start, which converts them then.
TEST_F(Locator, OlderMemoryFilesStayWhenTheNewFileCannotBeWritten)
{
    ::unlink(path("file_memory.lta").c_str());
    // The entry takes 20 + 9 = 29 bytes, more than the limit set below lets through.
    const std::string entry = memory_entry(7, 8, 9, 10, "/old/path");
    const std::string old_memory = std::string(4, '\0') + entry;
    const std::string old_index = word_bytes(4);
    fio_write_bytes(path("filename_memory.lta"), old_memory);
    fio_write_bytes(path("filename_index.lta"), old_index);
    glob_type_locator().clear();
    // Writes beyond a few bytes fail as on a full disk.
    rlimit saved{};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
    // A write beyond the limit also raises SIGXFSZ, which ends the process by default. Ignoring it
    // first turns the overrun into a plain write error.
    void (*handler)(int) = std::signal(SIGXFSZ, SIG_IGN);
    rlimit tight = saved;
    // Just the soft limit is lowered; the hard one stays, so the old value can be set again
    // without special rights.
    tight.rlim_cur = 8;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &tight), 0);
    {
        // (What is printed meanwhile is cut short by the same limit.)
        Mes_print_capture out;
        glob_type_locator().load();
    }
    ::setrlimit(RLIMIT_FSIZE, &saved);
    // The handler comes back after the limit has been lifted, so no write can meet the limit with
    // the signal active again.
    std::signal(SIGXFSZ, handler);
    EXPECT_EQ(fio_read_bytes(path("filename_memory.lta")), old_memory);
    EXPECT_EQ(fio_read_bytes(path("filename_index.lta")), old_index);
    // Nothing may be left in the new file, not even the beginning of an entry.
    EXPECT_TRUE(fio_read_bytes(path("file_memory.lta")).empty());

    // The next start: without the limit the same older files are now converted in full.
    glob_type_locator().clear();
    ASSERT_TRUE(glob_type_locator().load());
    EXPECT_EQ(fio_read_bytes(path("file_memory.lta")), entry);
    EXPECT_NE(::access(path("filename_memory.lta").c_str(), F_OK), 0);
    EXPECT_NE(::access(path("filename_index.lta").c_str(), F_OK), 0);
}

TEST_F(Locator, MovedModelIsFoundAgainByItsNumber)
{
    xy(1, 1);
    ASSERT_TRUE(save(basket(), path("A/m.mod")));
    const int32_t number = static_cast<int32_t>(model_->get_unique_nr());
    zor_node_rec* model = fio().kind("model");
    Zor_type_locator& table = glob_type_locator();
    Zor_dynstring found;
    zor_node_rec* type = nullptr;
    // Each search is given the first path, A/m.mod, also after the file has left it. Here the file
    // still lies there and the path comes back as it was given.
    ASSERT_TRUE(table.find_file_by_number(number, found, &type, true, true, model, path("A/m.mod").c_str(), 'r'));
    EXPECT_EQ(std::string(found.content()), path("A/m.mod"));
    // Moved under its own name, and then renamed as well.
    ASSERT_EQ(::rename(path("A/m.mod").c_str(), path("B/m.mod").c_str()), 0);
    ASSERT_TRUE(table.find_file_by_number(number, found, &type, true, true, model, path("A/m.mod").c_str(), 'r'));
    EXPECT_NE(std::string(found.content()).find("/B/m.mod"), std::string::npos);
    // Now neither the directory nor the name fits the path in the search, and the number inside
    // the file is all that identifies it.
    ASSERT_EQ(::rename(path("B/m.mod").c_str(), path("B/renamed.mod").c_str()), 0);
    ASSERT_TRUE(table.find_file_by_number(number, found, &type, true, true, model, path("A/m.mod").c_str(), 'r'));
    EXPECT_NE(std::string(found.content()).find("/B/renamed.mod"), std::string::npos);
    EXPECT_EQ(type, model);
    ::unlink(path("B/renamed.mod").c_str());
    // Takes whatever the unsuccessful search prints.
    Mes_print_capture quiet;
    EXPECT_FALSE(table.find_file_by_number(number, found, &type, true, true, model, path("A/m.mod").c_str(), 'r'));
}

TEST_F(Locator, RememberedDefinitionFileIsFoundThroughTheMemory)
{
    const int32_t number = dbm_new_marked_node_number();
    ASSERT_TRUE(write_definition("A/def.udo", number));
    Zor_type_locator& table = glob_type_locator();
    int32_t words[4];
    int32_t identification = 0;
    zor_node_rec* type = nullptr;
    // With true as the last argument a recognised file is also remembered. The search below is
    // given no path, so it depends on that.
    ASSERT_TRUE(table.is_zor_model(path("A/def.udo").c_str(), words, &identification, &type, true));
    EXPECT_EQ(type, fio().kind("udot"));
    EXPECT_TRUE(glob_id_manager.number_matches(number, words));
    Zor_dynstring found;
    ASSERT_TRUE(table.find_file_by_number(number, found, &type, true, true, fio().kind("udot"), nullptr, 'r'));
    EXPECT_NE(std::string(found.content()).find("/A/def.udo"), std::string::npos);
}

// A rescan of the table's directories remembers the definition file and
// none of the files beside it that only look like one: a foreign file and
// an empty one under the same extension, a folder of that name, a header
// cut short, a typed text of an unknown type and a file whose header names
// a schema node that is no file type.
TEST_F(Locator, RescanRemembersNoFileThatIsNotOneOfOurs)
{
    const int32_t number = dbm_new_marked_node_number();
    ASSERT_TRUE(write_definition("A/def.udo", number));
    const std::string good = fio_read_bytes(path("A/def.udo"));
    // Makes sure that the bytes 14 and 15 read next exist.
    ASSERT_GT(good.size(), 20u);
    // The offset of the word with the file type's node number: 16 bytes and then a part whose
    // length stands in bytes 14 and 15, high byte first. With 0 and 5 there the word begins at 21.
    // The casts keep a byte above 0x7F from turning negative.
    const std::size_t header = 16 + ((static_cast<unsigned char>(good[14]) << 8) | static_cast<unsigned char>(good[15]));
    zor_node_rec* enumeration = dbm_find_node(appl_enums_of_application, "zor_blob_type_enum");
    ASSERT_NE(enumeration, nullptr);
    std::string other_node = good;
    // Four bytes replace four, so the file stays well formed apart from its type, which now names
    // an existing node of the schema that is an enumeration.
    other_node.replace(header, 4, word_bytes(static_cast<uint32_t>(enumeration->number)));
    fio_write_bytes(path("A/foreign.udo"), "PK\x03\x04 not a file of this system at all, but long enough");
    fio_write_bytes(path("A/empty.udo"), "");
    ::mkdir(path("A/folder.udo").c_str(), 0777);
    // Ends one byte before the type word, so the header promises more than the file holds.
    fio_write_bytes(path("A/cut.udo"), good.substr(0, header - 1));
    // The 60 spaces bring the text to 106 bytes, above the 85 a typed text must exceed, so it is
    // its type that gets it refused and not its length.
    fio_write_bytes(path("A/unknown.kex"), "//Zor_file_type : no_such_type id : 1, 2, 3, 4" + std::string(60, ' '));
    fio_write_bytes(path("A/other_node.udo"), other_node);

    Zor_type_locator& table = glob_type_locator();
    // Counted beforehand, so the check asks for exactly one new entry and does not depend on what
    // the memory already held.
    const int before = zor_list_count(table.filename_memory());
    Mes_print_capture printed;
    ASSERT_TRUE(table.rehash(true));
    EXPECT_EQ(zor_list_count(table.filename_memory()), before + 1) << printed.text();
    Zor_dynstring remembered;
    ASSERT_NE(table.search_entry_in_ht(number, &remembered), nullptr);
    // The single entry must hold a single path; a file wrongly taken for a second copy would show
    // up as another part.
    EXPECT_EQ(parts(Zor_string_list(remembered, '|')).size(), 1u) << remembered.content();
    EXPECT_NE(std::string(remembered.content()).find("/A/def.udo"), std::string::npos) << remembered.content();
    for (const char* name : {"foreign.udo", "empty.udo", "folder.udo", "cut.udo", "unknown.kex", "other_node.udo"}) {
        int32_t words[4];
        int32_t identification = 0;
        zor_node_rec* type = nullptr;
        // Asked one by one as well, this time with false, so that the question itself remembers
        // nothing.
        EXPECT_FALSE(table.is_zor_model(path((std::string("A/") + name).c_str()).c_str(), words, &identification, &type, false))
            << name;
    }
}

TEST_F(Locator, TypedTextFileNeedsMoreThan85Bytes)
{
    std::string head = "//Zor_file_type : kex id : 11, 22, 33, 44";
    // The two lengths on either side of the limit. The head has 41 characters, so 44 and 45 spaces
    // are added.
    for (std::size_t length : {85u, 86u}) {
        std::string text = head + std::string(length - head.size(), ' ');
        fio_write_bytes(path("typed.kex"), text);
        int32_t words[4] = {};
        int32_t identification = 0;
        zor_node_rec* type = nullptr;
        const bool recognised = glob_type_locator().is_zor_model(path("typed.kex").c_str(), words, &identification, &type, false);
        EXPECT_EQ(recognised, length == 86u) << length;
        if (recognised) {
            EXPECT_EQ(type, fio().kind("kex"));
            // The last of the four numbers in the head arrives as the last word.
            EXPECT_EQ(words[3], 44);
        }
    }
}

TEST_F(Locator, BlobAccessReportsWhatItCannotDo)
{
    struct Report {
        int number;
    };
    // A lambda without captures can serve as the visualiser and still reach a static. It is
    // cleared because it would otherwise keep the numbers if the test ran again in the same
    // process.
    static std::vector<int> numbers;
    numbers.clear();
    message_visualiser previous = mes_set_visualiser([](Zor_application*, int number, int, const char*, const char*) {
        numbers.push_back(number);
    });
    Zor_symbolic_name missing(path("A/none.mod").c_str());
    // A file that is not there counts as deleted, whereas the directory below is refused.
    EXPECT_TRUE(loc_delete_zor_blob(&missing, fio().kind("model")));
    Zor_symbolic_name directory(path("A").c_str());
    EXPECT_FALSE(loc_delete_zor_blob(&directory, fio().kind("model")));
    Zor_dynstring local;
    Zor_symbolic_name text_file(touch("A/plain.mod").c_str());
    EXPECT_FALSE(loc_preread_zor_blob(true, &text_file, 0, &local, fio().kind("model")));
    mes_set_visualiser(previous);
    // The order matters: the numbers must come as the calls were made.
    EXPECT_EQ(numbers, (std::vector<int>{110, 172, 169}));
}

TEST_F(Locator, LayerFileAccessTexts)
{
    Zor_object* layer = nested(basket(), "outside");
    Zor_basket_rec* inner = layer->get_user_rec();
    Zor_object* other = dbm_new_model("other", "", false, false, nullptr, nullptr);
    const std::string file = touch("A/outside.ext");
    struct Case {
        bool external;
        const char* file;
        Zor_basket_rec* active;
        bool read_only;
        const char* text;
    };
    // The checks build on each other. A layer that is not external gives no text even though its
    // file exists. The same empty file name reads "not yet saved" while the layer's own model is
    // active and "not loaded" while another one is. For an existing file read_only decides between
    // the last two.
    const Case cases[] = {
        {false, file.c_str(), basket(), false, ""},
        {true, "", basket(), false, "not yet saved"},
        {true, "", other->get_user_rec(), false, "not loaded"},
        {true, "/no/such/file.ext", basket(), false, "File not found"},
        {true, file.c_str(), basket(), true, "Read_only"},
        {true, file.c_str(), basket(), false, "Write access"},
    };
    for (const Case& c : cases) {
        inner->external = c.external;
        inner->file_name = c.file;
        inner->read_only = c.read_only;
        dbm_set_active_basket(c.active);
        // Starts as "?", so that an empty result proves that the function has written the text.
        Zor_dynstring text("?");
        loc_get_file_access_text(layer, text);
        EXPECT_EQ(std::string(text.content()), c.text) << c.file;
    }
    Zor_dynstring text("?");
    // An object that is no layer gets an empty text too.
    loc_get_file_access_text(xy(1, 1), text);
    EXPECT_EQ(text, "");
}

TEST_F(Locator, AccessProgramMayRefuseAStep)
{
    xy(1, 1);
    ASSERT_TRUE(save(basket(), path("A/m.mod")));
    Zor_symbolic_name name(path("A/m.mod").c_str());
    Zor_dynstring local;
    // The program's result decides: 1 refuses the step and 0 lets it through.
    for (const auto& [program, allowed] : {std::pair<const char*, bool>{"return (1)\n", false}, {"return (0)\n", true}}) {
        fio_write_bytes(path("access.kex"), program);
        fut_access_program = path("access.kex").c_str();
        {
            Mes_print_capture quiet;
            EXPECT_EQ(loc_preread_zor_blob(true, &name, 0, &local, fio().kind("model")), allowed) << program;
        }
        // The setting is global, so it is cleared after each round; otherwise later file accesses
        // would still go through the program.
        fut_access_program = "";
    }
}

TEST_F(Locator, RecentFileListKeepsTheNewestLastAndOnce)
{
    const std::string a = touch("A/a.mod"), b = touch("A/b.txt"), c = touch("B/c.mod");
    // The path a comes first and again last. It moves to the end instead of standing twice, which
    // leaves b, c, a.
    for (const std::string& p : {a, b, c, a})
        ZorRecentFileList::Add(p.c_str(), true);
    EXPECT_EQ(paths(ZorRecentFileList::list()), (std::vector<std::string>{b, c, a}));
    EXPECT_EQ(fio_read_bytes(path("RecentFileList.lta")), b + "\n" + c + "\n" + a + "\n");
    loc_string_list result;
    // "date" gives the newest first, "name" and "type" sort by file name and by extension, and an
    // unknown order keeps the stored one with the newest last. The limit picks the newest files: 2
    // with an unknown order gives c, a. With 0 there is no limit, and -1 gives nothing.
    ZorRecentFileList::Read(result, 2, "date");
    EXPECT_EQ(paths(result), (std::vector<std::string>{a, c}));
    ZorRecentFileList::Read(result, 0, "name");
    EXPECT_EQ(paths(result), (std::vector<std::string>{a, b, c}));
    ZorRecentFileList::Read(result, 0, "type");
    EXPECT_EQ(paths(result), (std::vector<std::string>{a, c, b}));
    ZorRecentFileList::Read(result, 2, "unknown");
    EXPECT_EQ(paths(result), (std::vector<std::string>{c, a}));
    ZorRecentFileList::Read(result, -1, "date");
    EXPECT_TRUE(result.is_empty());
    const std::string text = a + "\r\n\n   " + c + " \t\n";
    // Reading replaces the list, so b is gone afterwards. Blank lines are skipped, and the spaces,
    // tab and carriage return around a path are cut off.
    ZorRecentFileList::read_from_buffer(text.c_str(), static_cast<int32_t>(text.size()));
    EXPECT_EQ(paths(ZorRecentFileList::list()), (std::vector<std::string>{a, c}));
    // Paths that would come back split or trimmed are not taken.
    for (const std::string& odd : {a + "\nB/c.mod", " " + a, a + " ", a + "\r"})
        EXPECT_FALSE(ZorRecentFileList::Add(odd.c_str(), true)) << odd;
    EXPECT_EQ(paths(ZorRecentFileList::list()), (std::vector<std::string>{a, c}));
    ::unlink(c.c_str());
    // With true as the first argument only files that no longer exist are dropped; with false, as
    // below, the whole list and its file are emptied.
    ZorRecentFileList::Clean(true, true);
    EXPECT_EQ(paths(ZorRecentFileList::list()), (std::vector<std::string>{a}));
    ZorRecentFileList::Clean(false, true);
    EXPECT_EQ(fio_read_bytes(path("RecentFileList.lta")), "");
}

TEST_F(Locator, ScriptFunctionsOfTheLocator)
{
    // Static for the local class below, whose member function cannot use automatic variables of
    // the test.
    static std::vector<std::string> errors;
    errors.clear();
    struct Collecting_host : Kex_host_interface {
        int error_output(const char*, int, const char* message, const char*, zor_boolean, int) override
        {
            errors.emplace_back(message);
            return 0;
        }
    } host;
    Kex_host_interface* previous = kex_install_host(&host, "test");
    const std::string a = touch("A/a.mod"), b = touch("A/b.mod");
    Kex_symbol_rec added = evaluate("RecentFileListAdd({\"" + a + "\", \"" + b + "\"})");
    EXPECT_TRUE(added.get_boolean_value());
    EXPECT_EQ(evaluate("RecentFileListGetSize()").get_integer_value(), 2);
    Kex_symbol_rec read = evaluate("RecentFileListRead(1)");
    EXPECT_EQ(kex_group_length(&read), 1);
    // One report per script position: the first of the two messages is shown.
    EXPECT_FALSE(evaluate("RecentFileListClean(3)").get_boolean_value());
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("first argument, if specified, must be a boolean"), std::string::npos);
    // The refused call has cleaned nothing: both files are still listed.
    EXPECT_EQ(evaluate("RecentFileListGetSize()").get_integer_value(), 2);
    EXPECT_TRUE(evaluate("RecentFileListClean(false)").get_boolean_value());
    EXPECT_EQ(evaluate("RecentFileListGetSize()").get_integer_value(), 0);

    // A definition file and a copy of it in another directory.
    const int32_t number = dbm_new_marked_node_number();
    {
        // The writer lives in a block of its own, so it is gone before the file is read by the
        // script functions and copied.
        Zor_fil_model_output_class writer(fio().kind("udot"), nullptr, static_cast<uint32_t>(number),
                                          path("A/d.udo").c_str(), 1, 0, Zor_fil_model_output_class::mode_file, 1);
        writer.write_contents();
        ASSERT_TRUE(writer.finish());
    }
    const std::string original = "\"" + path("A/d.udo") + "\"";
    Kex_symbol_rec id = evaluate("is_zor_model(" + original + ")");
    EXPECT_EQ(kex_group_length(&id), 5);
    EXPECT_TRUE(evaluate("file_is_unique(" + original + ")").get_boolean_value());
    // A byte-for-byte copy carries the same identification number, which is what makes it a
    // duplicate.
    fio_write_bytes(path("B/d.udo"), fio_read_bytes(path("A/d.udo")));
    // Called for its effect, not its result: recognising the copy is what makes the second path
    // known to the locator, and file_is_unique() then changes its answer.
    evaluate("is_zor_model(\"" + path("B/d.udo") + "\")");
    EXPECT_FALSE(evaluate("file_is_unique(" + original + ")").get_boolean_value());
    Kex_symbol_rec duplicates = evaluate("file_has_duplicates(" + original + ")");
    // The file asked about is not among its own duplicates, so one element is left, the copy in B.
    ASSERT_EQ(kex_group_length(&duplicates), 1);
    element_pointer at = nullptr;
    ASSERT_TRUE(kex_group_get_first(&duplicates, &at));
    EXPECT_NE(std::string(kex_get_string_readonly(at)).find("/B/d.udo"), std::string::npos);
    // host is a local of this test, so the former host has to be back before it goes.
    kex_install_host(previous, "test");
}

}  // namespace
