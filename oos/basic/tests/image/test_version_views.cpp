// The version operations of the display side: the backup and preview of a
// save, and previews of a model file and of its stored versions as X images
// on the test X servers.

#include "img_fixture.h"
#include "rsx_fixture.h"

#include "file_io/his_entry.h"
#include "frame/vp_hooks.h"

#include <X11/Xutil.h>

#include <memory>

namespace {
// The model file fixture, run inside a display test.
class Model_session : public Img_test {
public:
    void TestBody() override {}
    void start() { SetUp(); }
    void stop() { TearDown(); }
    using Fio_test::path;
    using Fio_test::xy;
    using Img_test::name_of;
    using Img_test::save_version;
};

// The frame's view of the models: one model, saved in one file.
class One_model_view : public Frame_view_interface {
public:
    std::string file;
    std::string user_file_name(Basic_user*) override { return file; }
};

class Version_previews : public Rsx_display {
protected:
    void SetUp() override
    {
        Rsx_display::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        session_ = std::make_unique<Model_session>();
        session_->start();
    }
    void TearDown() override
    {
        if (session_ != nullptr)
            session_->stop();
        session_.reset();
        Rsx_display::TearDown();
    }
    // The width of the preview image of a file (or version); -1 for none.
    static int preview_width(const std::string& file, const char* version)
    {
        Zor_dynstring name(file.c_str());
        Zor_dynstring wanted(version);
        _XImage* image = nullptr;
        if (!Basic_image::ximage_from_version(name, &image, wanted))
            return image == nullptr ? -1 : -2;
        const int width = image->width;
        EXPECT_EQ(image->height, 2);
        EXPECT_EQ(image->depth, 8);
        XDestroyImage(image);
        return width;
    }
    std::unique_ptr<Model_session> session_;
};

using Backup_and_preview = Img_test;
}  // namespace

TEST_P(Version_previews, TheFileAndEachStoredVersionShowTheirOwnPreview)
{
    Model_session& s = *session_;
    const std::string file = s.path("model.mod");
    for (int save = 1; save <= 3; ++save) {
        s.xy(save, 0);
        ASSERT_TRUE(s.save_version(file, s.name_of(file), save + 1));  // previews 2, 3 and 4 wide
    }
    const struct {
        std::string file;
        const char* version;
        int width;
    } cases[] = {
        {file, "", 4},
        {file, "1", 2},
        {file, "2", 3},
        {file, "3", 4},  // the current version is the file itself
        {file, "8", 4},
        {s.path("model@@1.mod"), "", 2},  // the name carries the version
        {s.path("model.mod@@2"), "", 3},
        {file, "x", -1},
        {s.path("missing.mod"), "", -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file + " " + c.version);
        EXPECT_EQ(preview_width(c.file, c.version), c.width);
        EXPECT_EQ(basic_model_image()->nr_image_versions, 0);
    }
    fio_write_bytes(s.path("notes.mod"), "no model at all");
    EXPECT_EQ(preview_width(s.path("notes.mod"), ""), -1);
}

INSTANTIATE_TEST_SUITE_P(Depths, Version_previews, ::testing::Values(8, 24), rsx_depth_name);

// The save commands call backup_and_preview before they write: the file
// on disk becomes a stored version, and the preview is taken from the
// viewports of the model (none here: the model image has no pixels).
TEST_F(Backup_and_preview, TheFileOnDiskIsKeptAndThePreviewTakenFromTheModelsViewports)
{
    const std::string file = path("model.mod");
    ASSERT_TRUE(save_version(file, name_of(file), 3));
    One_model_view view;
    view.file = file;
    Frame_view_interface* previous = frame_install_view(&view, "image tests");
    int model = 0;
    Basic_image::backup_and_preview(reinterpret_cast<Basic_user*>(&model), name_of(file));
    frame_install_view(previous, "image tests");
    const Basic_image* m = basic_model_image();
    ASSERT_EQ(m->nr_image_versions, 1);
    EXPECT_EQ(m->image_versions[0]->history_entry->version, 1);
    EXPECT_EQ(m->image_versions[0]->width, 3);
    EXPECT_EQ(m->width, 0);
    EXPECT_EQ(m->cdata, nullptr);

    // A model without file has nothing to keep.
    One_model_view unnamed;
    previous = frame_install_view(&unnamed, "image tests");
    basic_model_image()->reset();
    Basic_image::backup_and_preview(reinterpret_cast<Basic_user*>(&model), name_of(file));
    frame_install_view(previous, "image tests");
    EXPECT_EQ(basic_model_image()->nr_image_versions, 0);
}
