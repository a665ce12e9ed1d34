// Files of the drivers that are not what they should be: output onto a
// directory, font files and pen tables that are FIFOs or endless devices.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include "fault_injection.h"
#include "grs/grs_drivers.h"
#include "grs/grs_font.h"
#include "grs/grs_hpgl.h"
#include "grs/grs_postscript.h"
#include "runtime/mes_print.h"

namespace {

// The entries of the working directory whose names start with `prefix`.
int entries_starting_with(const std::string& prefix)
{
    int n = 0;
    for (const auto& entry : std::filesystem::directory_iterator(std::filesystem::current_path()))
        n += entry.path().filename().string().rfind(prefix, 0) == 0 ? 1 : 0;
    return n;
}

// The writer takes any data; only where it goes matters here.
grs_font_file_data one_glyph_font()
{
    grs_font_file_data d;
    d.index.assign(33, -1);
    d.index[32] = 0;
    d.words = {385, 0};
    return d;
}

// Runs `body` in a child that may neither wait nor grow for long: its
// answer, or -1 when it hung or died.
int bounded(const std::function<int()>& body)
{
    return run_in_child_with_timeout(5, [&body] {
#if !defined(ZOR_SANITIZE)
        // The sanitizers reserve more address space than any bound allows.
        rlimit memory{1u << 30, 1u << 30};
        setrlimit(RLIMIT_AS, &memory);
#endif
        return body();
    });
}

class Driver_files : public ::testing::Test {
protected:
    void SetUp() override
    {
        grs_register_drivers();
        previous = grs_set_device();
    }
    void TearDown() override
    {
        if (previous != nullptr) grs_set_device(previous->get_name());
    }
    grs_rec* previous = nullptr;
    Mes_print_capture printed;
    // The HP-GL driver's "Error:" lines go to the error stream.
    Mes_print_capture errors{Mes_stream::error};
};

}  // namespace

// A refused rename is a failure reported, and leaves no temporary file
// beside the directory, however much was written into it.
TEST_F(Driver_files, OutputOntoADirectoryFailsAndLeavesNoTemporary)
{
    // Each writer says whether it reported the failure.
    const auto plot = [this](const char* device, const char* path, const char* error) {
        grs_rec* d = grs_set_device(device);
        d->set_config_path(nullptr);
        printed.take();
        errors.take();
        if (!d->open(path, 297, 210, nullptr, 1, 0, 0, "")) return true;
        const Point a{0, 0}, b{100, 100};
        d->line(&a, &b);
        d->close();
        return (printed.text() + errors.text()).find(error) != std::string::npos;
    };
    const struct {
        const char* name;
        std::function<bool(const char*)> reports_failure;
    } writers[] = {
        {"taken.fnt", [](const char* path) { return !grs_font_write(path, one_glyph_font()); }},
        {"taken.ps", [&](const char* path) { return plot("postscript", path, "Error: could not write the plot file"); }},
        {"taken.hpg",
         [&](const char* path) { return plot("hpgl", path, "Error: the plot file could not be written completely"); }},
    };
    for (const auto& w : writers) {
        SCOPED_TRACE(w.name);
        std::filesystem::remove_all(w.name);
        std::filesystem::create_directory(w.name);
        EXPECT_TRUE(w.reports_failure(w.name));
        EXPECT_TRUE(std::filesystem::is_directory(w.name));
        EXPECT_EQ(entries_starting_with(std::string(".") + w.name), 0);
    }
}

// A FIFO nobody writes and a link to an endless device in place of a font
// file or a pen table are refused at once: nothing waits, nothing grows.
TEST_F(Driver_files, FontFilesAndPenTablesMustBeRegularFiles)
{
    std::filesystem::remove("kinds.fifo");
    std::filesystem::remove("kinds.zero");
    ASSERT_EQ(mkfifo("kinds.fifo", 0600), 0);
    std::filesystem::create_symlink("/dev/zero", "kinds.zero");
    for (const char* path : {"kinds.fifo", "kinds.zero"}) {
        SCOPED_TRACE(path);
        EXPECT_EQ(bounded([path] {
                      grs_font_rec font("NotAFile", path);
                      return font.load() == 1 ? 0 : 1;
                  }),
                  0);
        EXPECT_EQ(bounded([path] {
                      auto* hpgl = static_cast<grs_hpgl_rec*>(grs_set_device("hpgl"));
                      hpgl->set_config_path(path);
                      Mes_print_capture out{Mes_stream::error};
                      const bool opened = hpgl->open("kinds.hpg", 297, 210, nullptr, 1, 0, 0, "");
                      hpgl->close();
                      hpgl->set_config_path(nullptr);
                      const bool said = out.text().find("Error: error in optionsfile, not a regular file")
                                        != std::string::npos;
                      return opened && hpgl->get_pen_count() == 0 && said ? 0 : 1;
                  }),
                  0);
    }
}

// A pen table is read by its size, and only up to a bound far above any
// real one: a file of one endless line is refused, not taken in whole.
TEST_F(Driver_files, PenTablesLargerThanTheBoundAreRefused)
{
    {
        std::ofstream huge("huge.cfg");
        huge << "p 1 0 0.25 3\n" << std::string((1u << 20) + 1, '#') << "\n";
    }
    auto* hpgl = static_cast<grs_hpgl_rec*>(grs_set_device("hpgl"));
    hpgl->set_config_path("huge.cfg");
    ASSERT_TRUE(hpgl->open("huge.hpg", 297, 210, nullptr, 1, 0, 0, ""));
    hpgl->close();
    hpgl->set_config_path(nullptr);
    EXPECT_EQ(hpgl->get_pen_count(), 0);
    EXPECT_NE(errors.text().find("Error: error in optionsfile, file larger than 1 MB"), std::string::npos);
}
