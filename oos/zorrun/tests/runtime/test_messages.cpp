/*
 * Checks how a message number and class become a text and how a reported text reaches a
 * visualiser, collector or script. A test environment sets LANG and NLSPATH before the first test,
 * and the Messages fixture installs a fake application interface and a recording visualiser that
 * fills the shared vector reports. The NlsCatalog tests work lower down, turning patterns into
 * file names and reading small sources from scratch directories. Environment variables,
 * visualiser, collector and script are process-wide, so a test that changes them has to put them
 * back before the next one runs.
 */
#include "runtime/fut.h"
#include "runtime/mes.h"
#include "nls_catalog.h"
#include "runtime/mes_print.h"
#include "runtime/zor_application_hooks.h"
#include "runtime/zor_script_interface.h"
#include "scratch_dir.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <cstring>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "zor_test_paths.h"

namespace {

const std::string catalogs = std::string(ZOR_TEST_DATA) + "/nls/%N/msc/%L.cat";

// The catalogues are read once per process, so the environment is set
// before any test runs.
class Catalog_environment : public testing::Environment {
public:
    void SetUp() override
    {
        setenv("LANG", "En", 1);
        setenv("NLSPATH", catalogs.c_str(), 1);
    }
};
// The variable exists so that the call runs during static initialisation, ahead of RUN_ALL_TESTS.
// GoogleTest takes ownership of the environment object, so it must not be deleted here.
const auto* registered = testing::AddGlobalTestEnvironment(new Catalog_environment);

// Applications are only addresses to the runtime; these stand for two.
Zor_application* const app = reinterpret_cast<Zor_application*>(std::intptr_t{0x1000});
Zor_application* const nameless = reinterpret_cast<Zor_application*>(std::intptr_t{0x2000});
// Zero ends the list, and the order counts: the position of an entry decides which catalogue set
// is searched. The entries are 10 above the class numbers used in the lookups below, 2532 for 2522
// and 2600 for 2590.
const int32_t app_sets[] = {2532, 2600, 0};

struct Test_applications : Zor_application_interface {
    const char* name(const Zor_application* a) override { return a == app ? "testapp" : nullptr; }
    const int32_t* message_sets(const Zor_application* a) override { return a == app ? app_sets : nullptr; }
};

void install_applications()
{
    // Static, because the installed pointer is used long after this function has returned.
    static Test_applications applications;
    zor_install_application_interface(&applications, "test");
}

struct Report {
    int number;
    int mes_class;
    std::string text;
    std::string argument;
};
std::vector<Report> reports;
// The visualiser is a plain function without user data, so it has to store into a namespace-scope
// vector. Text and argument are copied into strings, as the message ring may reuse the memory of
// the text later. A null argument is recorded as "(none)" to tell it from an empty one.
void record(Zor_application*, int number, int mes_class, const char* text, const char* argument)
{
    reports.push_back({number, mes_class, text, argument ? argument : "(none)"});
}

class Messages : public testing::Test {
protected:
    void SetUp() override
    {
        install_applications();
        reports.clear();
        previous_ = mes_set_visualiser(record);
    }
    // Undoes SetUp and also clears mes_verbose, which the verbose test leaves switched on.
    void TearDown() override
    {
        mes_set_visualiser(previous_);
        zor_install_application_interface(nullptr, nullptr);
        mes_verbose = false;
    }
    message_visualiser previous_ = nullptr;
};

// Writes a message source into a scratch directory and reads it.
nls_catalog* read_source(const std::string& name, const std::string& text)
{
    Scratch_dir dir;
    Scratch_dir::write(dir / (name + ".msf"), text);
    // Copied into a string because the setenv below may invalidate the pointer from getenv.
    // NLSPATH must already be set here, since a std::string cannot be built from null; the test
    // environment sees to that.
    const std::string old = std::getenv("NLSPATH");
    // The pattern has no %L, so the language plays no part: "edge" is looked up as edge.msf in the
    // scratch directory.
    setenv("NLSPATH", (dir.path() + "/%N.cat").c_str(), 1);
    // The caller owns the catalogue and deletes it. The read has to happen here, while the scratch
    // directory object is still alive.
    nls_catalog* c = nls_catalog::read(name.c_str());
    setenv("NLSPATH", old.c_str(), 1);
    return c;
}

} // namespace

TEST_F(Messages, CatalogueTextsBySetWithDefaults)
{
    struct Case {
        Zor_application* application;
        int number;
        int mes_class;
        const char* expected;
    };
    // Node numbers carry a class number above bit 14 and the message number below it: 2522 << 14 |
    // 4 is 41320452, class 2522 and message 4. The position of the class in app_sets then gives
    // the set, 10 + 1 for the first entry and 10 + 2 for the second.
    const Case cases[] = {
        {nullptr, 1, 0, "default"},                 // set 0: the default unchanged
        {nullptr, 1, MES_LABEL, "Fine"},            // the runtime catalogue
        {nullptr, 2, MES_LABEL, "default"},         // no such message
        {nullptr, 1, MES_INFO, "default"},          // no such set
        {app, 55, MES_ERROR, "Could not extract bitmap from file 'x.bmp'."},
        {app, 2522 << 14 | 4, MES_PROMPT, "Node four"},                  // first listed class: set 11
        {app, 2590 << 14 | 4, MES_PROMPT, "Node four of the other class"}, // second: set 12
        {app, 1 << 14 | 4, MES_PROMPT, "Node of an unlisted class"},     // missing: set 10 + 2 + 1
        {nameless, 1, MES_LABEL, "Fine"},           // no name: the runtime's catalogue
    };
    for (const Case& c : cases)
        EXPECT_STREQ(mes_translate_message(c.application, c.number, c.mes_class, "default", "x.bmp"), c.expected)
            << c.number << " " << c.mes_class;
    // Number 0 gives null and not the default text, so callers must be ready for a null result.
    EXPECT_EQ(mes_translate_message(nullptr, 0, MES_LABEL, "default"), nullptr);
    // The class selects the set: 55 has a text as an error, but as a warning it falls back to the
    // given default.
    EXPECT_STREQ(mes_get_catalog_text(app, 55, MES_WARNING, "none"), "none");
}

TEST_F(Messages, ArgumentsAreFilledByHandNeverAsAFormat)
{
    // The argument goes in character by character. Were it used as a printf format, %n would write
    // to memory and %s would read a missing parameter.
    EXPECT_STREQ(mes_translate_message(nullptr, 7, MES_WARNING, "", "%d%n%s"), "Warned about %d%n%s here");
    EXPECT_STREQ(mes_translate_message(nullptr, 9, MES_WARNING, ""), "Hundred % sure");
    // Without an argument the placeholder becomes empty, which leaves the two spaces side by side.
    EXPECT_STREQ(mes_translate_message(nullptr, 7, MES_WARNING, ""), "Warned about  here");
    Mes_print_capture captured;
    // A text with two placeholders is not filled at all: the template comes back unchanged and the
    // complaint is printed.
    const std::string refused = mes_translate_message(nullptr, 8, MES_WARNING, "", "a");
    EXPECT_EQ(captured.take(),
              "Message string contains too many percent signs : Two %s and %s\n");
    EXPECT_EQ(refused, "Two %s and %s");
}

TEST_F(Messages, RingBufferKeepsRecentTextsAndWraps)
{
    // A text longer than the ring is cut; it fills the ring, so the next
    // text starts at the ring's beginning.
    const std::string huge(5000, 'z');
    EXPECT_EQ(std::strlen(mes_translate_message(nullptr, 99, MES_WARNING, huge.c_str())),
              static_cast<std::size_t>(mes_ring_size - 1));
    const char* first = mes_translate_message(nullptr, 1, MES_LABEL, "");
    const char* second = mes_translate_message(nullptr, 7, MES_WARNING, "", "arg");
    const std::string big(3000, 'y');
    // With terminators the three texts take 5 + 22 + 3001 = 3028 bytes. The ring holds at most
    // 5001, as the 5000 characters above were cut to its size less one, so another 3001 bytes
    // cannot follow and must wrap.
    const char* third = mes_translate_message(nullptr, 99, MES_WARNING, big.c_str());
    // These checks must come before the next translation, which overwrites the memory first points
    // to.
    EXPECT_STREQ(first, "Fine");
    EXPECT_STREQ(second, "Warned about arg here");
    EXPECT_EQ(third, big);
    const char* wrapped = mes_translate_message(nullptr, 99, MES_WARNING, big.c_str());
    // Both sides are char pointers, so this compares addresses; the comparison with the string big
    // compares contents.
    EXPECT_EQ(wrapped, first); // the ring started again from its beginning
    EXPECT_EQ(wrapped, big);
}

TEST_F(Messages, VerboseModeMarksTheText)
{
    mes_verbose = true;
    // The mark replaces the first character instead of being put in front, so the length stays the
    // same. The class 0 text below stays unmarked.
    EXPECT_STREQ(mes_translate_message(nullptr, 1, MES_LABEL, ""), "*ine");
    EXPECT_STREQ(mes_translate_message(nullptr, 1, 0, "plain"), "plain");
    EXPECT_TRUE(zor_verbose); // one flag, several names
}

TEST_F(Messages, ReportsReachTheVisualiserCollectorOrScript)
{
    // A long path stays whole.
    const std::string long_argument = "/" + std::string(300, 'a') + "/end.bmp";
    mes_report_error(app, 55, MES_ERROR, "", long_argument.c_str());
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0].argument, long_argument);
    EXPECT_EQ(reports[0].text, "Could not extract bitmap from file '" + long_argument + "'.");
    EXPECT_EQ(reports[0].mes_class, MES_ERROR);

    // Script reports take errors and warnings only.
    static std::vector<std::string> to_script;
    to_script.clear();
    struct Script : Zor_script_interface {
        zor_boolean take_report(Zor_application*, int, int, const char* text) override
        {
            to_script.push_back(text);
            // Returning true takes the report, so the warning does not reach the visualiser as
            // well.
            return true;
        }
    } script;
    Zor_script_interface* interpreter = zor_install_script(&script, "test");
    mes_set_report_to_kex(true);
    EXPECT_TRUE(mes_get_report_to_kex());
    mes_report_error(nullptr, 27, MES_WARNING, "Unrecognised STATE CHANGE signal sent");
    mes_report_error(nullptr, 3, MES_INFO, "info");
    // The flag and the previous script are put back before the local object script goes out of
    // scope; otherwise the runtime would keep a dangling pointer.
    mes_set_report_to_kex(false);
    zor_install_script(interpreter, "kex");
    EXPECT_EQ(to_script, std::vector<std::string>{"Unrecognised STATE CHANGE signal sent"});
    ASSERT_EQ(reports.size(), 2u);
    EXPECT_EQ(reports[1].text, "info");

    // A collector sees reports even while messages are switched off.
    static int collected = 0;
    collected = 0;
    // The collector takes number 10 by returning true and declines 11, which then goes on to the
    // disabled visualiser. The lambda captures nothing, so the counter has to be static.
    mes_set_collector([](Zor_application*, int number, int, const char*) -> zor_boolean {
        ++collected;
        return number == 10;
    });
    message_visualiser saved = nullptr;
    // Stores the current visualiser in saved and puts mes_no_visualiser in its place;
    // enable_messages needs that saved value to undo it.
    disable_messages(&saved);
    EXPECT_EQ(saved, record);
    EXPECT_FALSE(mes_has_visualiser());
    EXPECT_EQ(mes_message_visualiser, mes_no_visualiser);
    mes_report_error(nullptr, 10, MES_WARNING, "taken");
    mes_report_error(nullptr, 11, MES_WARNING, "shown nowhere");
    enable_messages(saved);
    mes_set_collector(nullptr);
    EXPECT_EQ(collected, 2);
    EXPECT_EQ(reports.size(), 2u);
    EXPECT_TRUE(mes_has_visualiser());
}

TEST_F(Messages, PrintingVisualiserWritesToStandardOutput)
{
    // Null selects the printing visualiser, which adds a newline to the text. TearDown brings back
    // the earlier one.
    mes_set_visualiser(nullptr);
    Mes_print_capture captured;
    mes_report_error(nullptr, 7, MES_WARNING, "", "x");
    EXPECT_EQ(captured.take(), "Warned about x here\n");
}

TEST_F(Messages, OkLabelAndEnvironment)
{
    EXPECT_STREQ(mes_get_ok_string(), "Fine");
    mes_set_ok_string("Jawohl");
    EXPECT_STREQ(mes_get_ok_string(), "Jawohl");
    mes_set_ok_string("");

    // Both values are copied before mes_set_environment overwrites the variables; later tests read
    // catalogues through them.
    const std::string lang = std::getenv("LANG"), path = std::getenv("NLSPATH");
    fut_set_install_dir("/opt/zor");
    mes_set_language_function([]() -> const char* { return "Ru"; });
    mes_set_environment();
    EXPECT_STREQ(std::getenv("LANG"), "Ru");
    EXPECT_STREQ(std::getenv("NLSPATH"), "/opt/zor/%N/msc/%L.cat");
    // Without a language function LANG becomes "En", even though it held "Ru" just before.
    mes_set_language_function(nullptr);
    mes_set_environment();
    EXPECT_STREQ(std::getenv("LANG"), "En");
    setenv("LANG", lang.c_str(), 1);
    setenv("NLSPATH", path.c_str(), 1);
    fut_set_install_dir("");
}

TEST(NlsCatalog, FileNamesFromThePattern)
{
    struct Case {
        const char* pattern;
        const char* language;
        const char* expected;
    };
    // %N and %L are replaced and ".cat" becomes ".msf". A pattern without ".cat" gets no suffix,
    // and a null language gives an empty path even where the pattern has no %L.
    const Case cases[] = {
        {"/i/%N/msc/%L.cat", "En", "/i/basic/msc/En.msf"},
        {"/i/%N/%L.cat.old", "En", "/i/basic/En.msf"}, // all after ".cat" goes
        {"/i/%N.cat", "En", "/i/basic.msf"},           // no %L: language unused
        {"/i/%L/x", "De", "/i/De/x"},
        {nullptr, "En", ""},
        {"/i/%N.cat", nullptr, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(nls_catalog_path("basic", c.language, c.pattern), c.expected) << (c.pattern ? c.pattern : "null");
    const std::string long_pattern(300, 'p');
    EXPECT_EQ(nls_catalog_path("basic", "En", (long_pattern + "/%N.cat").c_str()), long_pattern + "/basic.msf");
}

TEST(NlsCatalog, ASourceIsFoundAtAPathOfAnyLength)
{
    Scratch_dir dir;
    std::string deep = dir.path();
    // The path grows in steps of 26 characters, so it passes 400 in total while the single folder
    // names stay far below the usual limit of 255.
    while (deep.size() < 400)
        deep += "/a_rather_long_folder_name";
    ASSERT_TRUE(std::filesystem::create_directories(deep));
    Scratch_dir::write(deep + "/deep.msf", "$set 3\n7 found deep down\n");
    const std::string old = std::getenv("NLSPATH");
    setenv("NLSPATH", (deep + "/%N.cat").c_str(), 1);
    nls_catalog* c = nls_catalog::read("deep");
    setenv("NLSPATH", old.c_str(), 1);
    EXPECT_STREQ(c->get_message(3, 7, "dflt"), "found deep down");
    delete c;
}

TEST(NlsCatalog, EscapesInThreePasses)
{
    char out[64];
    // The passes replace \n, \r and \t, and there is none for a doubled backslash. Two backslashes
    // before an n therefore become one backslash and a newline, while \x stays as it is.
    nls_unescape(out, sizeof out, "a\\nb\\rc\\td\\\\ne\\x");
    EXPECT_STREQ(out, "a\nb\rc\td\\\ne\\x");
}

TEST(NlsCatalog, SourceLinesSetsAndRepeats)
{
    // Lines before the first $set, or after a $set without a number, belong to set 0. A number
    // alone gives an empty text, a repeated number keeps the later text, and lines starting with
    // "$ " or without a number are skipped.
    nls_catalog* c = read_source("edge",
                                 "1 set zero text\n"
                                 "$set\n"
                                 "2 still set zero\n"
                                 "$set 3\n"
                                 "5\n"
                                 "6 first\n"
                                 "6 second\n"
                                 "   7\ttabbed \\n line\n"
                                 "$ a comment\n"
                                 "x not a message\n"
                                 "$set   \n"
                                 "8 back in set 0\n"
                                 "$set 4\n"
                                 "9 last without newline");
    ASSERT_TRUE(c->is_valid());
    struct Case {
        int set;
        int number;
        const char* expected;
    };
    // Message 1 exists in set 0, yet asking for it in set 3 gives the default: a lookup does not
    // fall back to another set.
    const Case cases[] = {
        {0, 1, "set zero text"}, {0, 2, "still set zero"}, {3, 5, ""},     {3, 6, "second"},
        {3, 7, "tabbed \n line"}, {0, 8, "back in set 0"},  {4, 9, "last without newline"},
        {3, 1, "dflt"},           {9, 1, "dflt"},
    };
    for (const Case& k : cases)
        EXPECT_STREQ(c->get_message(k.set, k.number, "dflt"), k.expected) << k.set << "/" << k.number;
    delete c;
}

TEST(NlsCatalog, LargeNumbersGoThroughTheList)
{
    nls_catalog* c = read_source("big", "1 one\n2 two\n5000 far\n");
    const nls_set* s = c->sets();
    ASSERT_NE(s, nullptr);
    // With three messages the index cannot reach 5000, so that number has to be found by walking
    // the list. Number 3 equals the index size but has no message, and must give the default.
    EXPECT_EQ(s->index_size, 3); // the count, not the highest number
    EXPECT_EQ(s->count, 3);
    EXPECT_STREQ(c->get_message(0, 2, ""), "two");
    EXPECT_STREQ(c->get_message(0, 5000, ""), "far");
    EXPECT_STREQ(c->get_message(0, 3, "none"), "none");
    delete c;
}

TEST(NlsCatalog, MissingSourceGivesAnEmptyCatalogue)
{
    // A missing file still yields an object that answers lookups with the default and must be
    // deleted.
    nls_catalog* c = nls_catalog::read("no_such_catalogue");
    EXPECT_TRUE(c->is_valid());
    EXPECT_EQ(c->sets(), nullptr);
    EXPECT_STREQ(c->get_message(1, 1, "default"), "default");
    EXPECT_STREQ(c->name(), "no_such_catalogue");
    delete c;
}
