// Stored versions of model files: backups taken before each save, the
// versions listed and matched, and a version opened by its name
// ("model.mod@@3") as a file of its own ("model@@3.mod").

#include "img_fixture.h"
#include "fault_injection.h"

#include "file_io/his_entry.h"
#include "runtime/fut.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {
using Model_versions = Img_test;

std::vector<int> version_numbers(const std::string& file)
{
    Zor_dynstring name(file.c_str());
    int* numbers = nullptr;
    int count = 0;
    std::vector<int> result;
    if (Basic_image::extract_version_numbers(name, &numbers, &count))
        result.assign(numbers, numbers + count);
    delete[] numbers;
    return result;
}

std::string full_path(const Img_filename* name)
{
    return name->parts.full_path().content();
}
}  // namespace

// The issue's case: a model saved three times with a backup of the file on
// disk, its versions listed, and "model.mod@@3" opened as "model@@3.mod",
// which holds the file exactly as the third save wrote it.
TEST_F(Model_versions, ThreeBackedUpSavesAreListedAndTheThirdOpensAsItsOwnFile)
{
    const std::string file = path("model.mod");
    Img_filename* options = name_of(file);
    Zor_dynstring name(file.c_str());
    xy(1, 1);
    ASSERT_TRUE(save_version(file, options, 2));
    Zor_dynstring missing(path("missing.mod").c_str());
    EXPECT_FALSE(Basic_image::store_backup_possible(missing));
    EXPECT_TRUE(Basic_image::store_backup_possible(name));
    xy(2, 2);
    ASSERT_TRUE(save_version(file, options, 3));
    xy(3, 3);
    ASSERT_TRUE(save_version(file, options, 4));
    const std::string third = fio_read_bytes(file);
    const std::string third_model = fio_dump(basket());
    xy(4, 4);
    ASSERT_TRUE(save_version(file, options, 5));

    EXPECT_EQ(version_numbers(file), (std::vector<int>{4, 3, 2, 1}));
    Zor_dynstring* texts = nullptr;
    int count = 0;
    ASSERT_TRUE(Basic_image::extract_version_strings(name, &texts, &count));
    ASSERT_EQ(count, 4);
    EXPECT_EQ(Zor_history_entry(texts[0]).version, 4);
    EXPECT_EQ(std::string(texts[3].content()).find("FILENAME"), std::string::npos);
    delete[] texts;
    Zor_dynstring history;
    Zor_dynstring two("2");
    ASSERT_TRUE(Basic_image::extract_version_history(name, history, two));
    EXPECT_EQ(Zor_history_entry(history).version, 2);

    // The current file's preview is that of the fourth save; each version
    // kept the preview of its own.
    Basic_value* read = nullptr;
    ASSERT_TRUE(Basic_image::extract_image(name, &read, true, false, false));
    std::unique_ptr<Basic_image> current(dynamic_cast<Basic_image*>(read));
    ASSERT_NE(current, nullptr);
    EXPECT_EQ(current->width, 5);
    ASSERT_EQ(current->nr_image_versions, 3);
    EXPECT_EQ(current->image_versions[0]->width, 4);
    EXPECT_EQ(current->image_versions[2]->width, 2);
    EXPECT_EQ(current->image_versions[0]->data, nullptr);
    EXPECT_GT(current->image_versions[0]->cdata_size, 0);

    Img_filename* wanted = name_of(file + "@@3");
    EXPECT_EQ(wanted->parts.file_name, "model@@3");
    Mes_print_capture capture;
    Basic_image::select_version(wanted);
    const std::string extracted = path("model@@3.mod");
    EXPECT_EQ(full_path(wanted), extracted);
    EXPECT_TRUE(wanted->parts.version.is_empty());
    EXPECT_NE(capture.text().find("INFO: Extracted version [ 3 ] to file '" + extracted + "'"), std::string::npos)
        << capture.text();
    EXPECT_EQ(fio_read_bytes(extracted), third);
    struct stat status {};
    ASSERT_EQ(::stat(extracted.c_str(), &status), 0);
    const mode_t mask = ::umask(0);
    ::umask(mask);
    EXPECT_EQ(status.st_mode & 0777, 0666 & ~mask);
    EXPECT_EQ(version_numbers(extracted), (std::vector<int>{3, 2, 1}));

    bool ok = false;
    Zor_object* loaded = load(extracted, &ok);
    ASSERT_TRUE(ok);
    EXPECT_EQ(fio_dump(loaded->get_user_rec()), third_model);
    // Every operation leaves the model image empty behind it.
    EXPECT_EQ(basic_model_image()->nr_image_versions, 0);
}

TEST_F(Model_versions, AWantedVersionFindsItsBestMatch)
{
    const std::string file = path("model.mod");
    // Versions 2, 5 and 7 are kept; the file is at version 9.
    for (int save = 1; save <= 9; ++save) {
        xy(save, 0);
        ASSERT_TRUE(save_version(file, name_of(file, save == 3 || save == 6 || save == 8), save + 1));
    }
    ASSERT_EQ(version_numbers(file), (std::vector<int>{9, 7, 5, 2}));
    const struct {
        const char* wanted;
        const char* found;
        bool latest;
        const char* taking;
    } cases[] = {
        {"5", "5", false, nullptr},
        {"6", "7", false, "Taking next higher version [ 7 ] instead."},
        {"12", "9", true, "Taking latest version [ 9 ] instead."},
        {"8", "9", true, "Taking next higher (= latest) version [ 9 ] instead."},
        {"1", "2", false, "Taking next higher version [ 2 ] instead."},
    };
    Zor_dynstring name(file.c_str());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.wanted);
        Zor_dynstring wanted(c.wanted);
        Zor_dynstring found;
        zor_boolean latest = false;
        ASSERT_TRUE(Basic_image::find_best_matching_version(name, wanted, found, &latest));
        EXPECT_EQ(found, c.found);
        EXPECT_EQ(static_cast<bool>(latest), c.latest);

        Img_filename* value = name_of(file + "@@" + c.wanted);
        Mes_print_capture capture;
        Basic_image::select_version(value);
        if (c.taking != nullptr)
            EXPECT_NE(capture.text().find(c.taking), std::string::npos) << capture.text();
        else
            EXPECT_EQ(capture.text().find("Taking"), std::string::npos) << capture.text();
        // The latest version is the file itself.
        EXPECT_EQ(full_path(value), c.latest ? file : path((std::string("model@@") + c.found + ".mod").c_str()));
    }
    Zor_dynstring zero("0");
    Zor_dynstring found;
    EXPECT_FALSE(Basic_image::find_best_matching_version(name, zero, found, nullptr));
}

TEST_F(Model_versions, ASaveWithoutBackupDropsTheVersionsItIsToldToDrop)
{
    const std::string file = path("model.mod");
    for (int save = 1; save <= 6; ++save)
        ASSERT_TRUE(save_version(file, name_of(file), save + 1));
    ASSERT_EQ(version_numbers(file), (std::vector<int>{6, 5, 4, 3, 2, 1}));
    ASSERT_TRUE(save_version(file, name_of(file, false, "3|5"), 9));
    EXPECT_EQ(version_numbers(file), (std::vector<int>{7, 4, 2, 1}));
    // Without a file name value nothing is backed up and the versions are
    // not carried into the next file.
    Zor_dynstring name(file.c_str());
    EXPECT_FALSE(Basic_image::store_backup(name, nullptr));
}

// A version file never replaces a file with other contents: that may be a
// version the user opened and changed. The next free name is taken; a file
// with the same contents counts as extracted already.
TEST_F(Model_versions, VersionFilesNeverOverwriteOtherContents)
{
    const std::string file = path("model.mod");
    for (int save = 1; save <= 4; ++save)
        ASSERT_TRUE(save_version(file, name_of(file), save + 1));
    auto extract = [&](int version, bool written = true) {
        Img_filename* value = name_of(file);
        value->parts.version = std::to_string(version).c_str();
        Mes_print_capture capture;
        EXPECT_EQ(static_cast<bool>(Basic_image::extract_version(value)), written);
        return std::make_pair(full_path(value), capture.text());
    };
    const auto [first, first_text] = extract(2);
    EXPECT_EQ(first, path("model@@2.mod"));
    const std::string bytes = fio_read_bytes(first);
    const auto [again, again_text] = extract(2);
    EXPECT_EQ(again, first);
    EXPECT_NE(again_text.find("INFO: Version [ 2 ] was already extracted to file"), std::string::npos) << again_text;

    fio_write_bytes(first, "edited by the user");
    const auto [second, second_text] = extract(2);
    EXPECT_EQ(second, path("model@@2.1.mod"));
    EXPECT_EQ(fio_read_bytes(first), "edited by the user");
    EXPECT_EQ(fio_read_bytes(second), bytes);

    // All hundred names taken by other files: a temporary file of its own.
    fio_write_bytes(path("model@@2.1.mod"), "other");
    for (int sub = 2; sub <= 99; ++sub)
        fio_write_bytes(path(("model@@2." + std::to_string(sub) + ".mod").c_str()), "other");
    const auto [temporary, temporary_text] = extract(2);
    EXPECT_EQ(temporary.find(dir_), std::string::npos) << temporary;
    EXPECT_EQ(fio_read_bytes(temporary), bytes);
    std::remove(temporary.c_str());

    // The current version and versions not stored are no extraction.
    const auto [latest, latest_text] = extract(4);
    EXPECT_EQ(latest, file);
    const auto [missing, missing_text] = extract(9, false);
    EXPECT_EQ(missing, file);
    EXPECT_NE(missing_text.find("does not contain version '9'"), std::string::npos);
}

// A model in a folder it cannot write (read-only for the superuser too):
// its version goes to the temporary folder, which every user writes. A
// link planted under the first name is never followed; the file is made
// under a free name, for its owner only, and the message says where.
TEST_F(Model_versions, AVersionOfAModelInAReadOnlyFolderIsMadeExclusivelyInTheTemporaryFolder)
{
    const std::string file = path("model.mod");
    for (int save = 1; save <= 3; ++save)
        ASSERT_TRUE(save_version(file, name_of(file), save + 1));
    // The bytes of version 2, as an extraction beside the model writes them.
    Img_filename* beside = name_of(file);
    beside->parts.version = "2";
    {
        Mes_print_capture quiet;
        ASSERT_TRUE(Basic_image::extract_version(beside));
    }
    const std::string bytes = fio_read_bytes(full_path(beside));
    std::remove(full_path(beside).c_str());

    const char* tmp = std::getenv("TMPDIR");
    std::string shared = std::string(tmp != nullptr ? tmp : "/tmp") + "/sharedXXXXXX";
    ASSERT_NE(::mkdtemp(shared.data()), nullptr);
    const std::string planted = shared + "/model@@2.mod";
    const std::string victim = shared + "/victim";
    ASSERT_EQ(::symlink(victim.c_str(), planted.c_str()), 0);
    const std::string expected = shared + "/model@@2.1.mod";

    const int answer = run_in_read_only_directory(dir_, file, [&] {
        setenv("TMPDIR", shared.c_str(), 1);
        Img_filename* value = name_of(file);
        value->parts.version = "2";
        Mes_print_capture capture;
        if (!Basic_image::extract_version(value))
            return 1;
        struct stat status {};
        if (full_path(value) != expected || ::lstat(expected.c_str(), &status) != 0 || !S_ISREG(status.st_mode))
            return 2;
        if ((status.st_mode & 0777) != 0600 || fio_read_bytes(expected) != bytes)
            return 3;
        const std::string text = capture.text();
        if (text.find("goes to the temporary folder " + shared) == std::string::npos ||
            text.find("Extracted version [ 2 ] to file '" + expected + "'") == std::string::npos)
            return 4;
        // Again: the own file with these bytes is the extraction.
        value = name_of(file);
        value->parts.version = "2";
        capture.take();
        if (!Basic_image::extract_version(value) || full_path(value) != expected ||
            capture.text().find("was already extracted") == std::string::npos)
            return 5;
        return 0;
    });
    if (answer == no_private_mounts)
        GTEST_SKIP() << "no private mounts here (the folder must refuse the superuser too)";
    EXPECT_EQ(answer, 0);
    struct stat status {};
    EXPECT_NE(::lstat(victim.c_str(), &status), 0) << "the planted link was followed";
    EXPECT_EQ(::lstat(planted.c_str(), &status), 0);
    EXPECT_TRUE(S_ISLNK(status.st_mode));
    std::remove(expected.c_str());
    std::remove(planted.c_str());
    ::rmdir(shared.c_str());
}

TEST_F(Model_versions, NamesThatAreNoVersionStayAsTheyAre)
{
    const std::string file = path("model.mod");
    for (int save = 1; save <= 3; ++save)
        ASSERT_TRUE(save_version(file, name_of(file), save + 1));
    for (const char* suffix : {"@@0", "@@x", "@@", "@3"}) {
        SCOPED_TRACE(suffix);
        Img_filename* value = name_of(file + suffix);
        const Basic_filename_parts before = value->parts;
        Basic_image::select_version(value);
        EXPECT_EQ(value->parts.file_name, before.file_name);
        EXPECT_EQ(value->parts.file_ext, before.file_ext);
        EXPECT_TRUE(value->parts.version.is_empty());
    }
    // A file that is literally there is opened as it is.
    fio_write_bytes(path("plain@@2.mod"), "x");
    Img_filename* plain = name_of(path("plain.mod@@2"));
    Basic_image::select_version(plain);
    EXPECT_EQ(full_path(plain), path("plain@@2.mod"));
}

// Files of file-I/O version 4 and lower carry no model image.
TEST_F(Model_versions, AFileWithoutModelImageHasOnlyItsLatestVersion)
{
    const std::string file = path("model.mod");
    for (int save = 1; save <= 2; ++save)
        ASSERT_TRUE(save_version(file, name_of(file), save + 1));
    std::string bytes = fio_read_bytes(file);
    const std::size_t line = bytes.find("file_IO_version_");
    ASSERT_NE(line, std::string::npos);
    ASSERT_EQ(bytes.substr(line + 16, 4), "0008");
    bytes.replace(line + 16, 4, "0004");
    const std::string old = path("old.mod");
    fio_write_bytes(old, bytes);
    Zor_dynstring name(old.c_str());
    EXPECT_FALSE(Basic_image::extract_image(name, nullptr, false, false, false));
    EXPECT_FALSE(Basic_image::store_backup_possible(name));
    Zor_dynstring* texts = nullptr;
    int count = 0;
    ASSERT_TRUE(Basic_image::extract_version_strings(name, &texts, &count));
    EXPECT_EQ(count, 1);
    EXPECT_EQ(Zor_history_entry(texts[0]).version, 2);
    delete[] texts;
    EXPECT_FALSE(Basic_image::store_backup(name, name_of(old)));
}
