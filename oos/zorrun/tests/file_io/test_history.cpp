// The file history: entries and their text, scrambling, the history of a
// file over several saves, the save guard and the script functions.

#include "fio_fixture.h"
#include "stop_answer.h"

#include "file_io/fil_hooks.h"
#include "file_io/fil_save.h"
#include "file_io/his_history.h"
#include "file_io/loc_symb_name.h"
#include "file_io/loc_type_locator.h"

#include "dbm/dbm_models.h"
#include "dbm/dbm_optional.h"
#include "dbm/zor_node.h"
#include "kex/kex.h"
#include "runtime/fut.h"
#include "runtime/mes.h"

#include "basic_records/v_comment.h"
#include "basic_records/v_filename.h"
#include "basic_records/v_layer_ref.h"
#include "basic_records/v_model_ref.h"
#include "basic_records/v_udot_ref.h"

#include <string>
#include <sys/stat.h>
#include <vector>

namespace {

// One message as the visualiser received it. Tests tell messages apart by number, such as 247 for
// the history mismatch; script errors are entered with number 0.
struct Report {
    int number;
    std::string text;
};
// collect() is a free function without an object to write to, so the list is a static that
// outlives the single test. Tests clear it just before the step whose reports they count.
std::vector<Report>& reports()
{
    static std::vector<Report> list;
    return list;
}
// The parameters are those mes_set_visualiser() asks for; of them only the number and the text are
// kept.
void collect(Zor_application*, int number, int, const char* text, const char*)
{
    reports().push_back({number, text});
}

// Collects the messages reported during a test and offers saves and script calls in the form most
// of the tests need.
class History : public Fio_test {
protected:
    // The base fixture is set up first. The list is emptied before the visualiser goes in, so a
    // test starts with no reports, and what the base set-up may report is not collected.
    void SetUp() override
    {
        Fio_test::SetUp();
        reports().clear();
        previous_ = mes_set_visualiser(collect);
        his_register_functions();
    }
    // Undoes SetUp() in reverse: the former visualiser is back before the base fixture is taken
    // down.
    void TearDown() override
    {
        mes_set_visualiser(previous_);
        Fio_test::TearDown();
    }

    // A save as the save command makes it: the guard, the file with its new
    // history entry, then the kept history brought up to date.
    bool save_with_history(Zor_basket_rec* b, const std::string& file, const char* comment)
    {
        Fil_save_request request;
        request.kind = fio().kind("model");
        request.comment = comment;
        request.update_stored_history = true;
        // A stop and a refusal by the guard both come out as false here. A test that has to tell
        // the results apart calls fil_save_model() itself.
        return fil_save_model(b->get_owner(), file.c_str(), request) == Fil_save_result::saved;
    }

    // Runs a KEX expression and answers its result.
    Kex_symbol_rec evaluate(const std::string& expression)
    {
        // The program area ends with this call, while callers read the result, groups included,
        // after the return.
        Kex_program_area area;
        Kex_symbol_rec result;
        area.kex_evaluate_expression(expression.c_str(), &result);
        return result;
    }

    // Lists the elements of a KEX group in their order. An element without a string becomes "?",
    // so it still counts in the size and shows in a comparison; a group without a first element
    // gives an empty vector.
    std::vector<std::string> strings(const Kex_symbol_rec& group)
    {
        std::vector<std::string> texts;
        element_pointer at = nullptr;
        if (kex_group_get_first(&group, &at))
            do
                texts.emplace_back(kex_get_string_readonly(at) != nullptr ? kex_get_string_readonly(at) : "?");
            while (kex_group_next(&at));
        return texts;
    }

    // What was installed before SetUp(), for TearDown() to put back.
    message_visualiser previous_ = nullptr;
};

TEST_F(History, ScramblingKeepsEveryByteValueAndLeavesNoZeroOrHash)
{
    // The string is built byte by byte so that it holds the zero byte too, which a literal read as
    // a C string would end at.
    std::string all;
    for (int b = 0; b < 256; ++b)
        all += static_cast<char>(b);
    const std::string scrambled = Zor_history::encrypt(all);
    // A zero byte in the scrambled text would cut it short wherever it is handled as a C string.
    EXPECT_EQ(scrambled.find('\0'), std::string::npos);
    EXPECT_EQ(scrambled.find('#'), std::string::npos);
    EXPECT_EQ(Zor_history::decrypt(scrambled), all);
    // Plain text keeps its length.
    const std::string text = "[   1] user 'anna' on 'ws3' |#\n";
    // The sample holds a '#', which scrambling has to replace, so equal sizes show that the
    // replacement costs no extra byte here.
    EXPECT_EQ(Zor_history::encrypt(text).size(), text.size());
}

// Each case is built from its fields, compared letter by letter with the expected text and then
// parsed back, which holds the writer and the parser to the same form.
TEST_F(History, EntryTextsAndTheirFields)
{
    // This global switch changes the wording of the file-name line: version 7 gets "NEW FILENAME"
    // while it is false and "FILENAME" while it is true. It goes back to false below so that later
    // tests do not inherit the other form.
    his_filename_only = false;
    const char* date = "Mon Mar  1 10:00:00 2010";
    struct Case {
        // Written right-aligned in four places, as in "[   7]". A negative version is written as
        // "-" and parses back as 0.
        int32_t version;
        const char* comment;
        const char* text;
    };
    // A line end in the comment starts a new line with the same indent of seven spaces, so
    // "one\ntwo" takes two lines in the entry. The parser takes the indent off again.
    const Case cases[] = {
        {7, "one\ntwo",
         "[   7] user 'anna' on 'ws3' [P-LINUX-100824] Mon Mar  1 10:00:00 2010\n       NEW FILENAME: /m/a\n"
         "       one\n       two\n"},
        {1, "one",
         "[   1] user 'anna' on 'ws3' [P-LINUX-100824] Mon Mar  1 10:00:00 2010\n       FILENAME: /m/a\n       one\n"},
        {-1, "a|b",
         "[   -] user 'anna' on 'ws3' [P-LINUX-100824] Mon Mar  1 10:00:00 2010\n       FILENAME: /m/a\n       a/b\n"},
    };
    for (const Case& c : cases) {
        Zor_history_entry e(c.version, "", "/m/a", c.comment, true, "anna", date, "ws3", "P-LINUX-100824");
        EXPECT_EQ(std::string(e.entry.content()), c.text);
        Zor_history_entry parsed(e.entry);
        EXPECT_EQ(parsed.version, c.version < 0 ? 0 : c.version);
        EXPECT_EQ(parsed.user, "anna");
        EXPECT_EQ(parsed.machine, "ws3");
        EXPECT_EQ(parsed.product_name, "P-LINUX-100824");
        EXPECT_EQ(parsed.date, date);
        EXPECT_EQ(parsed.filename, "/m/a");
        // The history separates its elements by '|', so the writer turns one in a comment into
        // '/': "a|b" comes back as "a/b". The parsed comment also ends with the line end that
        // closes the entry.
        std::string comment = c.comment;
        for (char& ch : comment)
            if (ch == '|')
                ch = '/';
        EXPECT_EQ(std::string(parsed.comment.content()), comment + "\n");
    }
    // After the first look at a file's newest entry, every file-name line
    // says FILENAME.
    his_filename_only = true;
    Zor_history_entry later(7, "", "/m/a", "x", true, "anna", date, "ws3", "P");
    EXPECT_NE(std::string(later.entry.content()).find("       FILENAME: /m/a"), std::string::npos);
    his_filename_only = false;
    // Three dashes for user, date, machine and product are what makes an entry the dummy.
    EXPECT_TRUE(Zor_history_entry(1, "", "f", "", true, "---", "---", "---", "---").is_dummy_entry());
    // Text that cannot be parsed gives version -1, which keeps it apart from an entry written
    // without a version, since that one parses as 0.
    Zor_history_entry unparsable("no brackets here");
    EXPECT_EQ(unparsable.version, -1);
}

TEST_F(History, PathSeparatorRunsCollapse)
{
    // A run of separators shrinks to its first character, so a/\/b becomes a/b and two backslashes
    // become one. Two slashes at the very start stay, as a network path begins with them.
    for (const auto& [in, out] : std::initializer_list<std::pair<const char*, const char*>>{
             {"//srv//a///b", "//srv/a/b"}, {"a///b", "a/b"}, {"a/\\/b", "a/b"}, {"a\\\\b", "a\\b"}, {"", ""}}) {
        Zor_dynstring result;
        Zor_history_entry::remove_double_slashs(in, result);
        EXPECT_EQ(std::string(result.content()), out) << in;
    }
}

// The "last saved as" element keeps a path of any length.
TEST_F(History, LastSavedAsKeepsALongPath)
{
    xy(1, 1);
    std::string dir = path("");
    // Each directory name has 200 characters, below the usual limit of 255 for one name. Twelve of
    // them with their slashes add 12 * 201 = 2412 characters, which passes the 2400 checked below
    // and leaves room under Linux's path limit of 4096.
    for (int i = 0; i < 12; ++i) {
        dir += std::string(200, static_cast<char>('a' + i)) + "/";
        // mkdir() makes one level at a time, so the directories are created from the outermost
        // inwards.
        ASSERT_EQ(mkdir(dir.c_str(), 0755), 0) << dir;
    }
    const std::string file = dir + "long.mod";
    ASSERT_GT(file.size(), 2400u);
    ASSERT_TRUE(save_with_history(basket(), file, "first"));
    Zor_string_list list;
    ASSERT_TRUE(glob_zor_history.extract_history_string(file.c_str(), list, 0));
    ASSERT_EQ(list.number(), 4);  // header, the entry, "last saved as", the rule
    const std::string element = list.string(2);
    EXPECT_NE(element.find("last saved as: " + file), std::string::npos) << element.size();
}

TEST_F(History, SavesAddEntriesAndTheScriptFunctionsReadThem)
{
    xy(1, 1);
    const std::string file = path("h.mod");
    ASSERT_TRUE(save_with_history(basket(), file, "first"));
    ASSERT_TRUE(save_with_history(basket(), file, "second"));
    ASSERT_TRUE(save_with_history(basket(), file, "third"));
    Zor_string_list list;
    ASSERT_TRUE(glob_zor_history.extract_history_string(file.c_str(), list, 0));
    ASSERT_EQ(list.number(), 6);  // header, three entries, "last saved as", the rule
    EXPECT_NE(std::string(list.string(0)).find("Model-Type: model"), std::string::npos);
    const Zor_history_entry first(list.string(1)), second(list.string(2)), third(list.string(3));
    EXPECT_EQ(first.version, 1);
    EXPECT_EQ(second.version, 2);
    EXPECT_EQ(third.version, 3);
    EXPECT_EQ(first.comment, "first\n");
    // The first save names the file; saves back to it do not.
    EXPECT_NE(std::string(first.entry.content()).find("FILENAME: "), std::string::npos);
    // The parser leaves the file name empty when the entry has no file-name line.
    EXPECT_EQ(second.filename, "");
    EXPECT_NE(std::string(list.string(4)).find("last saved as: "), std::string::npos);

    const std::string quoted = "\"" + file + "\"";
    // The script gets five elements where the string list above has six.
    EXPECT_EQ(strings(evaluate("get_history(" + quoted + ")")).size(), 5u);
    // The 2 does not bring version 2 in: the group has two elements, and the second of them is
    // version 1.
    const std::vector<std::string> upto2 = strings(evaluate("get_history(" + quoted + ", false, 2)"));
    ASSERT_EQ(upto2.size(), 2u);
    EXPECT_EQ(Zor_history_entry(upto2[1].c_str()).version, 1);
    // get_latest_version_string() supplies the file name that a save back to the same file leaves
    // out of its stored entry, so field 5 holds the full path here although the second entry's
    // file name was empty.
    const std::vector<std::string> fields = strings(evaluate("eval_history_entry(get_latest_version_string(" + quoted + "))"));
    ASSERT_EQ(fields.size(), 7u);
    EXPECT_EQ(fields[0], "3");
    EXPECT_EQ(fields[5], file);
    EXPECT_EQ(fields[6], "third\n");
    // A text that is no entry still gives seven fields, with -1 for the version and the rest
    // empty, so a script can index the group without looking at its size first.
    const std::vector<std::string> empty = strings(evaluate("eval_history_entry(\"no entry\")"));
    EXPECT_EQ(empty, (std::vector<std::string>{"-1", "", "", "", "", "", ""}));
}

// A '|' in the file's path, the separator of the history's elements, is
// written as '/' in every element: the versions go on counting.
TEST_F(History, APathWithTheSeparatorKeepsTheHistoryWhole)
{
    xy(1, 1);
    // POSIX allows '|' in a file name, so the file really lies under a|b.mod while its history
    // speaks of a/b.mod.
    const std::string file = path("a|b.mod");
    for (const char* comment : {"first", "second", "third"})
        ASSERT_TRUE(save_with_history(basket(), file, comment)) << comment;
    Zor_string_list list;
    ASSERT_TRUE(glob_zor_history.extract_history_string(file.c_str(), list, 0));
    // The same six elements as for a plain path. A '|' left in an element would split it and shift
    // the versions away from the indices 1 to 3.
    ASSERT_EQ(list.number(), 6);
    for (int i = 1; i <= 3; ++i)
        EXPECT_EQ(Zor_history_entry(list.string(i)).version, i);
    EXPECT_NE(std::string(list.string(4)).find("last saved as: " + path("a/b.mod")), std::string::npos)
        << list.string(4);
}

TEST_F(History, FileWithoutHistoryGetsTheDummyHistory)
{
    xy(1, 1);
    // This save of the fixture gives the file no history of its own, unlike save_with_history().
    ASSERT_TRUE(save(basket(), path("plain.mod")));
    Zor_string_list list;
    ASSERT_TRUE(glob_zor_history.extract_history_string(path("plain.mod").c_str(), list, 0));
    // As many elements as after one real save, with the dummy in the place of version 1. Code that
    // walks the list needs no special case; file_has_history() is what tells the two apart.
    ASSERT_EQ(list.number(), 4);
    const Zor_history_entry dummy(list.string(1));
    EXPECT_TRUE(dummy.is_dummy_entry());
    EXPECT_EQ(dummy.version, 1);
    EXPECT_NE(std::string(dummy.comment.content()).find("No genuine history yet"), std::string::npos);
    EXPECT_FALSE(glob_zor_history.file_has_history(path("plain.mod").c_str()));
}

TEST_F(History, SaveGuardRefusesAFileSavedElsewhereInBetween)
{
    xy(1, 1);
    const std::string file = path("g.mod");
    ASSERT_TRUE(save_with_history(basket(), file, "mine"));
    // Somebody else loads the file, changes it and saves it.
    bool ok = false;
    Zor_object* other = load(file, &ok);
    ASSERT_TRUE(ok);
    // The loaded model takes over the file's history here, because the guard compares the history
    // kept for the model with that of the file.
    glob_zor_history.store_history_if_needed(other->get_user_rec(), fio().kind("model"), file.c_str(), 0);
    // From here the file's history is "mine", "theirs", while basket() still keeps "mine" alone.
    ASSERT_TRUE(save_with_history(other->get_user_rec(), file, "theirs"));
    // Our model's kept history is no longer the file's.
    reports().clear();
    EXPECT_FALSE(save_with_history(basket(), file, "mine again"));
    ASSERT_EQ(reports().size(), 1u);
    EXPECT_EQ(reports()[0].number, 247);
    EXPECT_NE(reports()[0].text.find("History mismatch"), std::string::npos);
    EXPECT_NE(reports()[0].text.find("is not a predecessor of the model you want to save now."), std::string::npos);
    EXPECT_NE(reports()[0].text.find("  ....  \n"), std::string::npos);
    Zor_string_list list;
    glob_zor_history.extract_history_string(file.c_str(), list, 0);
    // The list ends with the newest entry, "last saved as" and the rule, so the newest entry
    // stands at number() - 3: with five elements that is index 2. Finding "theirs" there shows
    // that the refused save wrote nothing.
    EXPECT_EQ(Zor_history_entry(list.string(list.number() - 3)).comment, "theirs\n");
    // A new model may not take an existing model file's place either.
    Zor_object* fresh = dbm_new_model("fresh", "", false, false, nullptr, nullptr);
    EXPECT_FALSE(save_with_history(fresh->get_user_rec(), file, "new"));
}

// A model's save is an operation the user may stop. Stopped in the middle
// it leaves the file as it was and no temporary beside it, and says so; the
// model keeps its file name, and the next save goes through the history's
// guard and writes everything.
TEST_F(History, AStoppedSaveLeavesTheFileAsItWasAndTheNextSaveWritesEverything)
{
    for (int i = 0; i < 300; ++i)
        xy(i, i);
    const std::string file = path("s.mod");
    ASSERT_TRUE(save_with_history(basket(), file, "first"));
    const std::string first = fio_read_bytes(file);
    // The objects now number 1300, and the save asks for the stop once an object, so a stop after
    // 200 questions falls well before its end. The new objects also make the unsaved state differ
    // from the file.
    for (int i = 0; i < 1000; ++i)
        xy(i, -i);
    // One try goes onto the existing file, which must keep its bytes, and one onto a new name,
    // which must not come into being.
    for (const std::string& target : {file, path("new.mod")}) {
        SCOPED_TRACE(target);
        const std::string name = basket()->file_name.content();
        Fil_save_request request;
        request.kind = fio().kind("model");
        request.comment = "stopped";
        request.update_stored_history = true;
        Test_stop_after stop(200);
        zor_install_stop(&stop, "test");
        reports().clear();
        const Fil_save_result result = fil_save_model(model_, target.c_str(), request);
        // Uninstalled before the first check, because stop is local to this round and a failing
        // ASSERT would leave the function with its address still installed.
        zor_install_stop(nullptr, nullptr);
        EXPECT_EQ(result, Fil_save_result::stopped);
        // The end call has to come for a stopped save too, so that the begin is always matched.
        EXPECT_EQ(stop.calls, (std::vector<std::string>{"begin stop_save_event", "end stop_save_event"}));
        ASSERT_EQ(reports().size(), 1u);
        EXPECT_EQ(reports()[0].text, "The save was stopped - the file  " + target + "  is left as it was.\n");
        EXPECT_EQ(basket()->file_name.content(), name);
    }
    EXPECT_EQ(fio_read_bytes(file), first);
    EXPECT_FALSE(fut_test_access_rights(path("new.mod").c_str(), 'e'));
    // s.mod is the one entry the directory may hold; a temporary of either try would make it two.
    EXPECT_EQ(fio_count_entries(dir_), 1) << "a temporary is left";

    // This save passes the guard only if the stopped tries left the history kept for the model as
    // it was, matching the file's.
    ASSERT_TRUE(save_with_history(basket(), file, "whole"));
    bool ok = false;
    Zor_object* loaded = load(file, &ok);
    ASSERT_TRUE(ok);
    EXPECT_EQ(fio_dump(loaded->get_user_rec()), fio_dump(basket()));
}

// The save asks for the stop once an object in each of its walks: stopped in
// the objects' walk, in the actions' walk or just before its end, it leaves
// no mark on any element, and the next save writes what a whole one does.
TEST_F(History, ASaveStoppedInAnyWalkLeavesNoMarks)
{
    Zor_object* root = xy(0, 0);
    Zor_object* last = root;
    // Every third object hangs on root and the next two each on the one before, so 400 objects
    // form many chains of three instead of one chain of 400.
    for (int i = 0; i < 400; ++i)
        last = i % 3 == 0 ? offset(root, i) : offset(last, 1);
    const std::string file = path("m.mod");
    // There are 401 objects here. Question 10 falls into the objects' walk, 450 and 700 lie beyond
    // its 401 questions in the actions' walk, and 800 is close to the end of two such walks, 2 *
    // 401 = 802. Whoever changes the number of objects must move these numbers too, or a stop may
    // come after the save is done.
    for (int polls : {10, 450, 700, 800}) {
        SCOPED_TRACE(polls);
        Fil_save_request request;
        request.kind = fio().kind("model");
        Test_stop_after stop(polls);
        zor_install_stop(&stop, "test");
        // The stopped saves go to another name than the whole save below, which therefore starts
        // without an earlier file in its place.
        const Fil_save_result result = fil_save_model(model_, path("s.mod").c_str(), request);
        zor_install_stop(nullptr, nullptr);
        EXPECT_EQ(result, Fil_save_result::stopped);
        EXPECT_EQ(fio_marked_elements(basket()), 0);
    }
    ASSERT_TRUE(save_with_history(basket(), file, "whole"));
    EXPECT_EQ(fio_marked_elements(basket()), 0);
    bool ok = false;
    Zor_object* loaded = load(file, &ok);
    ASSERT_TRUE(ok);
    EXPECT_EQ(fio_dump(loaded->get_user_rec()), fio_dump(basket()));
}

TEST_F(History, LongHistoriesKeepTheirOldestAndNewestEntries)
{
    xy(1, 1);
    const std::string file = path("long.mod");
    // 25 comments of 1500 characters make 37500, far above the bound checked below, so the history
    // cannot keep all its entries.
    const std::string comment(1500, 'c');
    for (int i = 0; i < 25; ++i)
        ASSERT_TRUE(save_with_history(basket(), file, comment.c_str())) << i;
    Zor_string_list list;
    ASSERT_TRUE(glob_zor_history.extract_history_string(file.c_str(), list, 0));
    EXPECT_LE(list.bufferlen(), 24574 + 200);
    // Behind the header, index and version agree as long as nothing was dropped before them.
    // Version 4 at index 4 and version 25 third from the end show that the entries are taken from
    // the middle.
    EXPECT_EQ(Zor_history_entry(list.string(1)).version, 1);
    EXPECT_EQ(Zor_history_entry(list.string(4)).version, 4);
    EXPECT_EQ(Zor_history_entry(list.string(list.number() - 3)).version, 25);
    // A complete list would have 25 + 3 elements: the header, the entries, "last saved as" and the
    // rule.
    EXPECT_LT(list.number(), 25 + 3);
}

// A save action's parameters fill the work fields of the next save: the
// name the saved model (or definition) came from, the destination, the
// comment the user gives, and the model's user record.
TEST_F(History, SaveActionsPrepareTheNextSave)
{
    // Both are static because the member functions of a local class cannot use the automatic
    // variables of the function around it. Each case sets them anew.
    static int asked = 0;
    static bool answer = true;
    struct Asking_display : Fil_display_interface {
        // Appends to the comment it is given, so "note and more" shows both that the action's text
        // came in and that the user's text went back. A false answer plays the user who cancels.
        zor_boolean ask_comment(Zor_dynstring* comment) override
        {
            ++asked;
            *comment += " and more";
            return answer;
        }
    } display;
    // Which definition a reference names and where it is stored are answered
    // by the module's side above its records (with the display): the test
    // answers them.
    struct Definition_basic : Basic_file_hooks {
        // dynamic_cast gives null for another kind of value and for a null one, so both end in "no
        // definition".
        zor_node_rec* referenced_definition(Zor_value* value) override
        {
            auto* ref = dynamic_cast<Basic_udot_ref*>(value);
            return ref != nullptr ? ref->node : nullptr;
        }
        // The same path for whichever node is asked; the definition case expects it as source and
        // as destination.
        const char* definition_file(zor_node_rec*) override { return "/defs/part.udo"; }
    } basic;
    fil_install_display(&display, "test");
    Fil_basic_interface* saved_basic = fil_install_basic(&basic, "test");

    Zor_object* loaded = dbm_new_model("loaded", "", false, false, nullptr, nullptr);
    // This name decides where the model is saved: a save of it goes back to /models/a.mod whatever
    // file name the action carries.
    loaded->get_user_rec()->file_name = "/models/a.mod";
    Zor_object* definition_model = dbm_new_model("definition", "", false, false, nullptr, nullptr);
    // The record ties the definition's node to the basket of definition_model, which is the user
    // record expected when the definition is saved.
    Zor_user_definition_rec record;
    record.basket = definition_model->get_user_rec();
    zor_node_rec* definition = dbm_new_node();
    dbm_add_info_to_node(definition, glob_udot_or_uda_info_id, &record);

    // Builds a save action with its parameters filled. What is saved goes into "name" for a
    // definition, "layer" for a layer and "model" otherwise; for a definition the model argument
    // is not used, so its case passes nullptr. The caller frees the action.
    auto action = [&](zor_node_rec* node, Zor_object* model, const char* fname, const char* comment) {
        Zor_action* a = dbm_create_temporary_action(basket(), node);
        if (node == fio().a_udo_save) {
            Basic_udot_ref ref;
            ref.node = definition;
            a->store_value_par(&ref, fio().par(node, "name"));
        } else if (node == fio().a_layer_save) {
            Basic_layer_ref ref;
            ref.layer = model;
            a->store_value_par(&ref, fio().par(node, "layer"));
        } else {
            Basic_model_ref ref;
            ref.model = model;
            a->store_value_par(&ref, fio().par(node, "model"));
        }
        Basic_filename name;
        name.set_path(fname);
        a->store_value_par(&name, fio().par(node, "fname"));
        Basic_comment text(comment);
        a->store_value_par(&text, fio().par(node, "comment"));
        return a;
    };
    // Reads the comment back from the action. A missing one gives "?", which cannot be taken for
    // the empty comment that a cancelled save leaves.
    auto comment_of = [](Zor_action* a) {
        zor_boolean found = false;
        auto* c = dynamic_cast<Basic_comment*>(a->select_value_par(fio().par(a->get_node(), "comment"), found));
        return c != nullptr ? std::string(c->data.content()) : std::string("?");
    };
    struct Case {
        const char* what;
        zor_node_rec* node;
        Zor_object* model;
        const char* fname;
        bool answer;
        bool result;
        const char* source;
        const char* destination;
        const char* comment;
        // Compared by address alone with user_or_node, hence the untyped pointer.
        const void* user;
    };
    // A model with a file name has it as source and destination. One without has an empty source
    // and goes where the action says, unless that path has no base name: "/x/" leaves the
    // destination empty. Cancelling empties the comment but leaves both names filled.
    const Case cases[] = {
        {"back to its file", fio().a_model_save, loaded, "/elsewhere/b.mod", true, true, "/models/a.mod",
         "/models/a.mod", "note and more", loaded->get_user_rec()},
        {"a new model", fio().a_model_save, model_, "/x/new.mod", true, true, "", "/x/new.mod", "note and more",
         basket()},
        {"no base name", fio().a_layer_save, model_, "/x/", true, true, "", "", "note and more", basket()},
        {"cancelled", fio().a_model_save, loaded, "/x/c.mod", false, false, "/models/a.mod", "/models/a.mod", "",
         loaded->get_user_rec()},
        {"a definition", fio().a_udo_save, nullptr, "/x/d.udo", true, true, "/defs/part.udo", "/defs/part.udo",
         "note and more", definition_model->get_user_rec()},
    };
    for (const Case& c : cases) {
        asked = 0;
        answer = c.answer;
        Zor_action* a = action(c.node, c.model, c.fname, "note");
        EXPECT_EQ(bool(glob_zor_history.input_history(a)), c.result) << c.what;
        EXPECT_EQ(asked, 1) << c.what;
        EXPECT_EQ(std::string(glob_zor_history.model_src.content()), c.source) << c.what;
        EXPECT_EQ(std::string(glob_zor_history.model_dest.content()), c.destination) << c.what;
        EXPECT_EQ(std::string(glob_zor_history.comment.content()), c.comment) << c.what;
        // The user's text must also reach the action itself, not just the work field.
        EXPECT_EQ(comment_of(a), c.comment) << c.what;
        EXPECT_EQ(glob_zor_history.user_or_node, c.user) << c.what;
        dbm_free_action(a, true, true);
    }

    // A comment preset for the model is taken as it is, without asking. The
    // module's save comment is no optional: the test makes it one for the
    // case.
    zor_node_rec* comment_par = fio().par(fio().a_model_save, "comment");
    // Checked first, so that taking the attribute away at the end of the case restores what was
    // there.
    ASSERT_FALSE(dbm_node_has_attribute(comment_par, att_par_model_optional));
    dbm_node_set_attribute(comment_par, att_par_model_optional, true);
    Basic_comment preset("preset");
    dbm_set_optional_value(comment_par, &preset, dbm_optional_level_model, basket());
    asked = 0;
    Zor_action* a = action(fio().a_model_save, loaded, "/x/p.mod", "from the action");
    EXPECT_TRUE(glob_zor_history.input_history(a));
    EXPECT_EQ(asked, 0);
    // The preset only keeps the question from being asked. The text used is the action's own, not
    // "preset".
    EXPECT_EQ(glob_zor_history.comment, "from the action");
    dbm_free_action(a, true, true);
    dbm_node_set_attribute(comment_par, att_par_model_optional, false);

    // Any other action leaves the work fields alone.
    Zor_action* other = dbm_create_temporary_action(basket(), fio().a_point_xy);
    {
        Mes_print_capture out;
        EXPECT_FALSE(glob_zor_history.input_history(other));
        EXPECT_EQ(out.text(), "wrong action node in Zor_history::input_history()\n");
    }
    EXPECT_EQ(glob_zor_history.comment, "from the action");
    dbm_free_action(other, true, true);

    fil_install_display(nullptr, nullptr);
    fil_install_basic(saved_basic, "tests");
    dbm_remove_info_from_node(definition, glob_udot_or_uda_info_id);
    dbm_free_node(definition);
}

// In batch mode the viewer functions show nothing and report nothing (only
// a wrong argument list is still an error); outside it they hand the file
// to the viewer.
TEST_F(History, ViewerFunctionsAreSilentInBatchMode)
{
    xy(1, 1);
    ASSERT_TRUE(save(basket(), path("v.mod")));
    // Each call leaves a line in shown, and show_bitmap() records the file before it answers
    // false, so the test sees that the display was reached whatever the caller makes of the
    // answer.
    struct Recording_display : Fil_display_interface {
        std::vector<std::string> shown;
        void show_history(const char* file, zor_boolean, const char*, const char*) override
        {
            shown.push_back(std::string("history ") + file);
        }
        void text_viewer(const char* text, const char*) override { shown.push_back(std::string("text ") + text); }
        zor_boolean show_bitmap(const char* file, const char*) override
        {
            shown.push_back(std::string("bitmap ") + file);
            return false;
        }
    } display;
    fil_install_display(&display, "test");
    struct Collecting_host : Kex_host_interface {
        // Script errors go into the same list as the messages, so one check for an empty list
        // covers both.
        int error_output(const char*, int, const char* message, const char*, zor_boolean, int) override
        {
            reports().push_back({0, message});
            return 0;
        }
    } host;
    Kex_host_interface* previous = kex_install_host(&host, "test");
    const zor_boolean saved_batch = fut_batch;
    // The call is run as a program of its own because only its effects matter here; evaluate()
    // would also fetch a result.
    auto run = [](const std::string& call) {
        Kex_program_area area;
        area.load_text(call.c_str());
        area.execute();
    };
    const std::string model = "\"" + path("v.mod") + "\"";
    // An empty name and a missing file are among the calls. Outside batch mode these too must
    // reach the display without a report.
    const std::vector<std::string> calls = {"show_history(" + model + ")", "file_show(" + model + ", true, true)",
                                            "show_history(\"\")", "file_show(\"missing\")",
                                            "bitmap_show(" + model + ", \"text\")"};

    fut_batch = true;
    for (const std::string& call : calls) {
        reports().clear();
        Mes_print_capture out;
        run(call);
        // The text behind the check is built only when the check fails, so reports()[0] is not
        // read from an empty list.
        EXPECT_TRUE(reports().empty()) << call << ": " << reports()[0].text;
        EXPECT_EQ(out.text(), "") << call;
    }
    EXPECT_TRUE(display.shown.empty()) << display.shown[0];
    reports().clear();
    // A call without arguments is reported in batch mode as well, and exactly once.
    run("show_history()");
    EXPECT_EQ(reports().size(), 1u);

    fut_batch = false;
    for (const std::string& call : calls) {
        display.shown.clear();
        reports().clear();
        run(call);
        EXPECT_FALSE(display.shown.empty()) << call;
        EXPECT_TRUE(reports().empty()) << call;
    }
    // The batch switch, the host and the display are global, so all three are put back before the
    // test ends.
    fut_batch = saved_batch;
    kex_install_host(previous, "test");
    fil_install_display(nullptr, nullptr);
    EXPECT_FALSE(Zor_history::get_popup_exists());
}

}  // namespace

TEST_F(History, TheHistoryViewShowsTheNewestFirstAfterTheLeadingTextAndTheBox)
{
    xy(1, 1);
    const std::string file = path("v.mod");
    ASSERT_TRUE(save_with_history(basket(), file, "comment one"));
    ASSERT_TRUE(save_with_history(basket(), file, "comment two"));
    Zor_dynstring text;
    // Version 0 sets no upper limit; the call further down with 1 leaves the second save out.
    ASSERT_TRUE(glob_zor_history.history_view_text(file.c_str(), 0, "Lead\n", true, text));
    const std::string shown = text.content();
    // rfind() with position 0 can match only at the very beginning, so this checks that the text
    // starts with the lead, directly followed by the box.
    EXPECT_EQ(shown.rfind(std::string("Lead\n") + Zor_history::preview_missing_box(), 0), 0u) << shown;
    // Comments no path holds: the view also shows where the model lies.
    const std::size_t second = shown.find("comment two"), first = shown.find("comment one");
    ASSERT_NE(second, std::string::npos) << shown;
    ASSERT_NE(first, std::string::npos) << shown;
    EXPECT_LT(second, first) << "newest first: " << shown;
    // Up to version 1, without the box.
    ASSERT_TRUE(glob_zor_history.history_view_text(file.c_str(), 1, "", false, text));
    EXPECT_EQ(std::string(text.content()).find("comment two"), std::string::npos) << text.content();
    EXPECT_EQ(std::string(text.content()).find("Sorry"), std::string::npos);
}
