#include <gtest/gtest.h>

#include <filesystem>

#include "grs/grs_cgm.h"
#include "grs/grs_drivers.h"
#include "grs_test_scene.h"
#include "runtime/mes_print.h"

namespace {

TEST(CgmDriver, EmptyGeneratorReportsThatNoFileWasMade)
{
    grs_register_drivers();
    grs_rec* previous = grs_set_device();
    auto* d = static_cast<grs_cgm_rec*>(grs_set_device("cgm"));
    ASSERT_NE(d, nullptr);
    Mes_print_capture printed;
    EXPECT_FALSE(d->open("scene.cgm", 150, 210, nullptr, 1, 0, 0, ""));
    const std::string text = printed.text();
    // One problem line, for the first element, then the failure.
    EXPECT_NE(text.find("  *** problem in cgm generator: doi returns status code 2, "
                        "i.e.\"CGM not generated\"\n"),
              std::string::npos)
        << text;
    EXPECT_EQ(text.find("problem", text.find("problem") + 1), std::string::npos);
    EXPECT_NE(text.find("Error: no CGM file was generated for scene.cgm"), std::string::npos);
    EXPECT_EQ(text.find("written on the output file"), std::string::npos);
    EXPECT_FALSE(std::filesystem::exists("scene.cgm"));
    grs_set_device(previous->get_name());
}

TEST(CgmDriver, LineTypesAndColourPercentages)
{
    grs_cgm_rec& d = grs_cgm_device();
    const struct {
        int32_t style, code;
    } types[] = {{1, 1}, {2, 2}, {3, 4}, {4, 5}, {5, 3}, {6, 1}, {0, 1}, {105, -105}};
    for (const auto& t : types) {
        d.set_line_style(t.style);
        EXPECT_EQ(d.get_line_type_code(), t.code) << t.style;
    }
    d.set_line_style(1);
    d.set_foreground_color(0x010101);
    d.color(0x80FF01);
    EXPECT_EQ(d.get_color_percent()[0], 50);
    EXPECT_EQ(d.get_color_percent()[1], 100);
    EXPECT_EQ(d.get_color_percent()[2], 0);
    d.color(0x010101);
    EXPECT_EQ(d.get_color_percent()[1], 0);
    d.color(0xFFFFFF);
    EXPECT_EQ(d.get_color_percent()[0], 100);
}

}  // namespace
