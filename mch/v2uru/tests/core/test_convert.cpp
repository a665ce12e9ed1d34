// The conversion of old models through a stand-in converter installed in
// a temporary installation: it records its working directory and its
// arguments and writes a model beside the old file (or fails, or writes
// nothing, as the case asks). Every name reaches it as one argument, the
// caller's working directory stays, and a missing or failing converter
// leaves nothing loaded and no message of the conversion's own.

#include "v2c_fixture.h"
#include "model_files.h"

#include "v2uru_core/s_application.h"
#include "v2uru_core/s_convert.h"

#include "basic_records/v_loc_table.h"
#include "basic_schema/basic_nodes_enums.h"

#include "dbm/dbm_models.h"
#include "dbm/zor_basket.h"
#include "dbm/zor_object.h"
#include "kex/kex_program.h"
#include "runtime/fut.h"

#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// The stand-in: its log has the working directory first, then one line per
// argument; it writes the template model as the old file's base name with
// ".mod", unless STANDIN_STATUS asks for a failure or STANDIN_WRITE is 0.
const char* const standin = "#!/bin/sh\n"
                            "log=\"$STANDIN_LOG\"\n"
                            "pwd > \"$log\"\n"
                            "for a in \"$@\"; do printf '%s\\n' \"$a\" >> \"$log\"; done\n"
                            "[ -n \"$STANDIN_STATUS\" ] && exit \"$STANDIN_STATUS\"\n"
                            "[ \"$STANDIN_WRITE\" = 0 ] && exit 0\n"
                            "file=\"$1\"; [ \"$file\" = -debug ] && file=\"$2\"\n"
                            "dir=$(dirname -- \"$file\"); base=$(basename -- \"$file\")\n"
                            "cp -- \"$STANDIN_MODEL\" \"$dir/${base%.*}.mod\"\n";

// A file that cannot be opened gives an empty string and no error, so a log that was never written
// reads as no lines.
std::string read_all(const fs::path& p)
{
    std::ifstream in(p);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// The newline at the end of the text adds no empty last line, so the number of lines in a log is
// one for the directory plus one for each argument.
std::vector<std::string> lines_of(const std::string& text)
{
    std::vector<std::string> lines;
    std::stringstream s(text);
    for (std::string line; std::getline(s, line);)
        lines.push_back(line);
    return lines;
}

std::string here()
{
    char cwd[PATH_MAX];
    return getcwd(cwd, sizeof cwd) != nullptr ? cwd : "";
}

class V2uru_convert : public V2c_model {
protected:
    void SetUp() override
    {
        V2c_model::SetUp();
        const char* tmp = std::getenv("TMPDIR");
        // mkdtemp writes the chosen name over the six X characters, so it needs the string's own
        // writable buffer.
        std::string dir = std::string(tmp != nullptr ? tmp : "/tmp") + "/v2cvXXXXXX";
        ASSERT_NE(::mkdtemp(dir.data()), nullptr);
        root_ = dir;
        fs::create_directories(root_ / "inst");
        // Kept as a string of the fixture's own so that TearDown can put the installation
        // directory back after the temporary one is deleted.
        previous_install_ = fut_get_install_dir();
        fut_set_install_dir((root_ / "inst").c_str());
        install(true);
        log_ = root_ / "standin.log";
        template_ = root_ / "template.mod";
        // The name must differ from "old", which the loading test later searches for; otherwise
        // this source model could be mistaken for the loaded one.
        basket()->get_owner()->set_name("template");
        ASSERT_TRUE(zor_test_save_model(&n_basic_zor_blob_type_enum_model, basket(), template_.string()));
        setenv("STANDIN_LOG", log_.c_str(), 1);
        setenv("STANDIN_MODEL", template_.c_str(), 1);
        unsetenv("STANDIN_STATUS");
        unsetenv("STANDIN_WRITE");
        cwd_ = here();
    }
    void TearDown() override
    {
        fut_set_install_dir(previous_install_.c_str());
        // The script name is a global that one of the tests sets; left in place, it would add
        // arguments to later conversions.
        fut_convert_kex = "";
        fs::remove_all(root_);
    }
    void install(bool present)
    {
        const fs::path program = root_ / "inst" / "portex_exe";
        // Removing the program first makes install(false) a real absence, whatever an earlier call
        // had put there.
        fs::remove(program);
        if (!present)
            return;
        // The temporary stream is closed at the end of this statement, so the script is complete
        // before it gets its execute permission and is run.
        std::ofstream(program) << standin;
        fs::permissions(program, fs::perms::owner_all);
    }
    fs::path old_file(const fs::path& relative)
    {
        // Joining an absolute path to root_ yields that absolute path, so callers may pass either
        // kind of name.
        const fs::path p = root_ / relative;
        fs::create_directories(p.parent_path());
        std::ofstream(p) << "01 VEK model\n";
        return p;
    }
    // The conversion's answer and the converted name.
    bool convert(const std::string& name, std::string* converted, std::string* printed = nullptr)
    {
        // The buffer starts zeroed, so a conversion that writes no name comes out as an empty
        // string.
        char buffer[4097] = {};
        bool ok = false;
        const std::string out = v2c_printed([&] { ok = v2uru_convert_file(name.c_str(), buffer, sizeof buffer, false); });
        if (printed != nullptr)
            *printed = out;
        *converted = buffer;
        return ok;
    }
    std::vector<std::string> logged() const { return lines_of(read_all(log_)); }

    fs::path root_, log_, template_;
    std::string previous_install_, cwd_;
};

TEST_F(V2uru_convert, EveryNameReachesTheConverterAsGivenAsOneArgumentInTheCurrentDirectory)
{
    // Relative names from the root, with their converted names there.
    struct Case {
        std::string given;
        std::string argument;
        std::string converted;
    };
    // The name with a space and both kinds of quotes would be split or altered if it passed
    // through a shell unquoted. For "-lead.top" the argument gains "./", yet the converted name
    // reported to the caller does not.
    const Case cases[] = {
        {"v3 models/it's a \"q\".top", "v3 models/it's a \"q\".top", "v3 models/it's a \"q\".mod"},
        {"./dir/old.top", "./dir/old.top", "./dir/old.mod"},
        {"plain.top", "plain.top", "plain.mod"},
        // No option of the converter: the same file behind "./".
        {"-lead.top", "./-lead.top", "-lead.mod"},
        {(root_ / "abs" / "x.top").string(), (root_ / "abs" / "x.top").string(), (root_ / "abs" / "x.mod").string()},
    };
    // The relative names are resolved against the process's working directory, so it has to be the
    // folder where the old files are made.
    fs::current_path(root_);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.given);
        old_file(root_ / c.given);
        std::string converted;
        ASSERT_TRUE(convert(c.given, &converted));
        EXPECT_EQ(converted, c.converted);
        EXPECT_TRUE(fs::exists(root_ / c.converted));
        const std::vector<std::string> log = logged();
        // Exactly two lines mean the directory and a single argument; a name split at its space
        // would give more.
        ASSERT_EQ(log.size(), 2u);
        // Both sides are made canonical because the temporary directory may be reached through a
        // symbolic link.
        EXPECT_EQ(fs::canonical(log[0]), fs::canonical(root_));
        EXPECT_EQ(log[1], c.argument);
        EXPECT_EQ(here(), root_.string()) << "the caller's working directory stays";
    }
    // The process has to leave root_ before TearDown deletes it.
    fs::current_path(cwd_);
}

TEST_F(V2uru_convert, OnlyTheBaseNamesExtensionIsReplaced)
{
    // The only dot is in the folder's name, so cutting at the last dot of the whole path would
    // give "v3.mod" instead of "v3.models/part.mod".
    const fs::path old = old_file("v3.models/part");
    std::string converted;
    ASSERT_TRUE(convert(old.string(), &converted));
    EXPECT_EQ(converted, (root_ / "v3.models" / "part.mod").string());
    EXPECT_EQ(v2uru_with_extension("/data/v3.models/part", "mod"), "/data/v3.models/part.mod");
    EXPECT_EQ(v2uru_with_extension("/data/v3.models/part.top", "mod"), "/data/v3.models/part.mod");
    EXPECT_EQ(v2uru_with_extension("part", "mod"), "part.mod");
}

TEST_F(V2uru_convert, AMissingFailingOrSilentConverterGivesNothingAndNoMessageOfItsOwn)
{
    const fs::path old = old_file("old.top");
    struct Case {
        const char* what;
        bool installed;
        const char* status;
        const char* write;
    };
    const Case cases[] = {
        {"not installed", false, nullptr, nullptr},
        {"status 3", true, "3", nullptr},
        {"no model", true, nullptr, "0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        install(c.installed);
        // Both variables are set or cleared on every turn; otherwise the status 3 of the second
        // case would still apply in the third.
        c.status != nullptr ? setenv("STANDIN_STATUS", c.status, 1) : unsetenv("STANDIN_STATUS");
        c.write != nullptr ? setenv("STANDIN_WRITE", c.write, 1) : unsetenv("STANDIN_WRITE");
        std::string converted, printed;
        EXPECT_FALSE(convert(old.string(), &converted, &printed));
        EXPECT_EQ(printed, "");
        EXPECT_FALSE(fs::exists(root_ / "old.mod"));
    }
}

TEST_F(V2uru_convert, ASkippedConversionStartsNothing)
{
    const fs::path old = old_file("old.top");
    char buffer[64] = {};
    EXPECT_FALSE(v2uru_application()->CONVERT_FILE(old.c_str(), buffer, true));
    EXPECT_FALSE(fs::exists(log_));
}

TEST_F(V2uru_convert, TheConversionScriptFollowsTheFile)
{
    const fs::path old = old_file("old.top");
    fut_convert_kex = "my conversion.kex";
    std::string converted;
    ASSERT_TRUE(convert(old.string(), &converted));
    const std::vector<std::string> log = logged();
    // The directory is compared with itself because only the arguments matter here. The script's
    // name contains a space and must still arrive as one argument, after the file and its option.
    EXPECT_EQ(log, (std::vector<std::string>{log[0], old.string(), "-convert_kex", "my conversion.kex"}));
}

TEST_F(V2uru_convert, WithoutADerivedNameTheConverterRunsInTheFilesFolderWithItsBaseName)
{
    struct Case {
        const char* name;
        const char* directory;
        const char* argument;
    };
    // A relative name is split into folder and base name: "sub/dir/a.top" runs in "sub/dir" with
    // "a.top". An absolute name stays whole because it holds from any directory, and a base name
    // with a leading dash again gets "./".
    const Case cases[] = {
        {"sub/dir/a.top", "sub/dir", "a.top"},
        {"sub/-a.top", "sub", "./-a.top"},
        {"/abs/x.top", "/abs", "/abs/x.top"},
        {"x.top", ".", "x.top"},
    };
    for (const Case& c : cases) {
        // This only composes the call and starts nothing, so the files need not exist. With the
        // flags given here the arguments include -debug and the result path stays empty.
        const V2uru_converter_call call = v2uru_converter_call(c.name, false, true);
        ASSERT_EQ(call.arguments.size(), 3u) << c.name;
        EXPECT_EQ(call.arguments[0], (root_ / "inst" / "portex_exe").string());
        EXPECT_EQ(call.arguments[1], "-debug");
        EXPECT_EQ(call.arguments[2], c.argument) << c.name;
        EXPECT_EQ(call.directory, c.directory) << c.name;
        EXPECT_EQ(call.result_path, "");
    }
    // A name the converter expands itself goes as it is.
    EXPECT_EQ(v2uru_converter_call("~/x.top", false, false).arguments.at(1), "~/x.top");
}

TEST_F(V2uru_convert, ATidiedTableLosesOnlyTheNewEntriesARecursiveOneCovers)
{
    // The table is shared by the whole process, so it is emptied before the test and again after
    // it.
    Basic_loc_table& table = user_loc_table();
    table.clear();
    const std::string base = (root_ / "lib").string();
    table.append_directory(base.c_str(), true);
    // Entries up to this count are old and those after it are new. Only base is old here, and as
    // it is recursive it covers base/inside, while the two folders beside it stay in their order.
    const int old_count = table.get_count();
    for (const std::string& d : {base + "/inside", root_.string() + "/elsewhere", root_.string() + "/other"})
        table.append_directory(d.c_str(), false);
    v2uru_gen_tidy_loc_table(old_count);
    std::vector<std::string> kept;
    // The table's entries are numbered from 1 up to and including the count.
    for (int i = 1; i <= table.get_count(); ++i)
        kept.emplace_back(table.entry_at(i)->path.content());
    EXPECT_EQ(kept, (std::vector<std::string>{base, root_.string() + "/elsewhere", root_.string() + "/other"}));
    table.clear();
}

TEST_F(V2uru_convert, LoadingAnOldModelLoadsWhatTheConverterWrote)
{
    const fs::path old = old_file("old.top");
    fs::current_path(root_);
    // Starting from 1 means that a program that never ran cannot pass as a success.
    int status = 1;
    const std::string out = v2c_printed([&] { status = kex_run_program_text("model_load(\"old.top\", false)\n"); });
    fs::current_path(cwd_);
    EXPECT_EQ(status, 0) << out;
    EXPECT_TRUE(fs::exists(root_ / "old.mod")) << out;
    // The name as the load command gave it, from the directory it ran in.
    EXPECT_EQ(fs::canonical(logged().at(0)), fs::canonical(root_)) << out;
    // The join works whether the converter was given a relative or an absolute name, since an
    // absolute one replaces root_.
    EXPECT_EQ(fs::canonical(root_ / logged().at(1)), fs::canonical(old)) << out;
    bool found = false;
    // A loaded model is looked for as a named object with a basket of its own in the global
    // basket. The name is checked for null first, because a string cannot be built from a null
    // pointer.
    for (Zor_object* o = dbm_global_basket()->first_object(); o != nullptr; o = Zor_basket_rec::next_object(o))
        if (o->get_user_rec() != nullptr && o->get_name() != nullptr && std::string(o->get_name()) == "old")
            found = true;
    EXPECT_TRUE(found) << out;
}

}  // namespace
