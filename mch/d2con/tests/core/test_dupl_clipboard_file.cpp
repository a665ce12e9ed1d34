// The clipboard file: made new and private in the temporary folder, read
// back into another model; a folder that cannot take it leaves no file and
// the name as it was.

#include "obj_fixture.h"
#include "point_fixture.h"

#include "d2con_core/s_create.h"
#include "d2con_core/s_dupl_tool.h"

#include "basic_records/v_group_rec.h"

#include "dbm/dbm_models.h"
#include "dbm/zor_basket.h"
#include "dbm/zor_object.h"
#include "d2con_schema/d2con_nodes_actions_vector.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

namespace {

// A fresh folder for the test's temporary files, TMPDIR while it lives.
class Temporary_folder {
public:
    Temporary_folder()
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "dupl_clip_test.XXXXXX").string();
        if (::mkdtemp(pattern.data()) != nullptr)
            path_ = pattern;
        const char* old = std::getenv("TMPDIR");
        had_ = old != nullptr;
        if (had_)
            old_ = old;
        ::setenv("TMPDIR", path_.c_str(), 1);
    }
    ~Temporary_folder()
    {
        if (had_)
            ::setenv("TMPDIR", old_.c_str(), 1);
        else
            ::unsetenv("TMPDIR");
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    const std::string& path() const { return path_; }

private:
    std::string path_;
    std::string old_;
    bool had_ = false;
};

std::size_t files_in(const std::string& dir)
{
    std::size_t n = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(dir))
        ++n;
    return n;
}

}  // namespace

TEST(D2conClipboardFile, IsMadeNewAndPrivateInTheTemporaryFolderAndReadsBack)
{
    obj_register();
    Temporary_folder tmp;
    ASSERT_FALSE(tmp.path().empty());
    Zor_basket_rec* source = dbm_get_active_basket();
    Zor_object* length = obj_length(3.0);
    length->set_name("clipped_length");

    std::string name;
    ASSERT_TRUE(dupl3_write_clipboard_file(source, name));
    const std::filesystem::path file(name);
    EXPECT_EQ(file.parent_path().string(), tmp.path());
    EXPECT_EQ(file.extension().string(), ".mod");
    struct stat st {};
    ASSERT_EQ(::stat(name.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    EXPECT_GT(st.st_size, 0);

    Zor_object* model = dbm_new_model("back", nullptr, false, false, nullptr, nullptr);
    ASSERT_NE(model, nullptr);
    Zor_basket_rec* back = model->get_user_rec();
    ASSERT_TRUE(dupl3_read_clipboard_file(name, back, false));
    EXPECT_NE(back->find_object_by_name("clipped_length"), nullptr);
    dbm_set_active_basket(source);
    dbm_free_object(model, 1);
}

TEST(D2conClipboardFile, AFolderThatCannotTakeItLeavesNoFileAndTheNameAsItWas)
{
    obj_register();
    Temporary_folder tmp;
    ASSERT_FALSE(tmp.path().empty());
    (void)obj_length(1.0);
    ::setenv("TMPDIR", (tmp.path() + "/not_there").c_str(), 1);
    std::string name = "kept";
    EXPECT_FALSE(dupl3_write_clipboard_file(dbm_get_active_basket(), name));
    EXPECT_EQ(name, "kept");
    EXPECT_EQ(files_in(tmp.path()), 0u);
    EXPECT_FALSE(dupl3_read_clipboard_file(tmp.path() + "/nothing.mod", dbm_get_active_basket(), true));
}

// However many copies are placed from it, and whichever way the selection
// goes (separated in a model of its own, or large and written as it is),
// the clipboard is one file of the selection: placing copies writes none,
// and the tool removes the one it made.
TEST(D2conClipboardFile, HoldsOneFileOfTheSelectionWhateverTheNumberOfCopies)
{
    obj_register();
    Temporary_folder tmp;
    ASSERT_FALSE(tmp.path().empty());
    for (int i = 0; i < 30; ++i)
        (void)d2con_create_point_relative(obj_origin(), i, 1, false);
    for (const auto& [size, large] : {std::pair{3, false}, std::pair{200, true}}) {
        SCOPED_TRACE(size);
        Zor_group_rec group;
        Zor_object* p = obj_origin();
        for (int i = 0; i < size; ++i) {
            p = d2con_create_point_relative(p, 1, 0.5, false);
            group.store_object(p, false);
        }
        Zor_object* shift = d2con_create_with_2par(
            &n_d2con_vector_pointpoint, nullptr, 0, &n_d2con_vector_pointpoint_p1,
            d2con_create_point_relative(obj_origin(), 0, 0, false), &n_d2con_vector_pointpoint_p2,
            d2con_create_point_relative(obj_origin(), 0, 100, false), false, false, true);
        {
            zor_boolean ok = true;
            duplication_tool tool(group, true, false, ok);
            ASSERT_TRUE(ok);
            EXPECT_EQ(tool.large(), large);
            ASSERT_EQ(files_in(tmp.path()), 1u);
            const std::string file = tool.clipboard_file();
            const auto bytes = std::filesystem::file_size(file);
            tool.dupl3_paste(shift, nullptr, 10, false, nullptr, "c", ok);
            EXPECT_TRUE(ok);
            EXPECT_EQ(tool.clipboard_file(), file);
            EXPECT_EQ(files_in(tmp.path()), 1u);
            EXPECT_EQ(std::filesystem::file_size(file), bytes);
        }
        EXPECT_EQ(files_in(tmp.path()), 0u);
    }
}
