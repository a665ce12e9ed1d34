// The clear-text CGM generator behind the "cgm" driver: the file it writes
// for a small drawing, the status it answers, a target it cannot open.

#include <gtest/gtest.h>

#include "grs/cgm_text_generator.h"
#include "grs/grs_cgm.h"
#include "runtime/mes_print.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <cstdio>
#include <string>
#include <unistd.h>
#include <csignal>
#include <sys/resource.h>
#include <vector>

namespace fs = std::filesystem;

namespace {

std::string read_all(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class CgmTextFile : public ::testing::Test {
protected:
    void SetUp() override
    {
        dir_ = fs::temp_directory_path() / ("cgm_text." + std::to_string(::getpid()));
        fs::create_directories(dir_);
        cgm_install_generator(&gen_, "test");
    }
    void TearDown() override
    {
        cgm_install_generator(nullptr, nullptr);
        d.set_fill_kind(1);
        fs::remove_all(dir_);
    }
    Cgm_text_generator gen_;
    grs_cgm_rec& d = grs_cgm_device();
    fs::path dir_;
    Mes_print_capture printed_;
};

}  // namespace

TEST_F(CgmTextFile, ADrawingBecomesOneElementALineBetweenTheDescriptorsAndTheEnd)
{
    const std::string path = (dir_ / "part \"a\".cgm").string();
    d.set_pen(1, 0.5, 0, 0, 0);
    ASSERT_TRUE(d.open(path.c_str(), 200, 300, nullptr, 1, 0, 0, ""));
    const Point a{10, 10}, b{50.25, 10}, c{30, 40};
    d.line(&a, &b);
    const Point tri[3] = {a, b, c};
    d.fill_polygon(tri, 3, 0);
    d.close();
    const std::string file = read_all(path);

    // The metafile and picture descriptors come first, in the order the
    // driver sends them, the picture's name and the file's quoted.
    std::string quoted_path;
    for (char ch : path)
        quoted_path += ch == '"' ? std::string("\"\"") : std::string(1, ch);
    const std::string head = "BEGMF \"" + quoted_path + "\";\nMFVERSION 3;\nVDCTYPE REAL;\n"
                             "COLRVALUEEXT 0 0 0, 100 100 100;\nFONTLIST \"HELVETIC\", \"COURIER\";\n"
                             "CHARSETLIST STD94 \"@\", COMPLETECODE \"0\";\nBEGPIC \"PICTURE001\";\n"
                             "LINEWIDTHMODE ABS;\nMARKERSIZEMODE ABS;\nEDGEWIDTHMODE ABS;\nCOLRMODE DIRECT;\n";
    EXPECT_EQ(file.substr(0, head.size()), head) << file;
    // The body starts once, with the colour table: white, black, then the
    // numbered colours.
    const auto body = file.find("BEGPICBODY;\nCOLRTABLE 0 100 100 100 0 0 0 ");
    EXPECT_NE(body, std::string::npos) << file;
    EXPECT_EQ(file.find("BEGPICBODY", body + 1), std::string::npos);
    EXPECT_LT(file.find("VDCEXT (0,0) ("), body);
    // Coordinates with a decimal point and no trailing zeros; the filled
    // triangle closed by its first point again.
    // triangle closed by its first point again. The page's y runs up from
    // its lower edge.
    EXPECT_NE(file.find("\nLINE (10,190) (50.25,190);\n"), std::string::npos) << file;
    EXPECT_NE(file.find("\nPOLYGON (10,190) (50.25,190) (30,160) (10,190);\n"), std::string::npos) << file;
    EXPECT_NE(file.find("\nINTSTYLE SOLID;\n"), std::string::npos) << file;
    const std::string tail = "ENDPIC;\nENDMF;\n";
    ASSERT_GE(file.size(), tail.size());
    EXPECT_EQ(file.substr(file.size() - tail.size()), tail);
    EXPECT_NE(printed_.text().find("written on the output file  " + path), std::string::npos);
    EXPECT_EQ(printed_.text().find("problem in cgm generator"), std::string::npos) << printed_.text();
}

TEST_F(CgmTextFile, ArcsCirclesHatchesAndTextsGoAsTheirElements)
{
    const std::string path = (dir_ / "more.cgm").string();
    ASSERT_TRUE(d.open(path.c_str(), 100, 100, nullptr, 1, 0, 0, ""));
    const Point centre{20, 20}, start{30, 20}, end{20, 30};
    d.arc_3p(&centre, &start, &end);
    d.fill_arc(&centre, 5, 0);
    d.set_fill_kind(2);
    const double xs[4] = {0, 10, 10, 0}, ys[4] = {0, 0, 10, 10};
    const int32_t flags[4] = {1, 1, 1, 3};
    d.fill_path(xs, ys, flags, 4);
    d.set_text_as_calls(255);
    const Point at{40, 30};
    d.font("Courier", "say \"M8\"", &at, 0, 5, 1, 0, 0, nullptr);
    d.close();
    const std::string file = read_all(path);
    // A text in the second font of the list, its quotes doubled.
    EXPECT_NE(file.find("\nTEXTFONTINDEX 2;\n"), std::string::npos) << file;
    EXPECT_NE(file.find("\nTEXT (40,70) FINAL \"say \"\"M8\"\"\";\n"), std::string::npos) << file;
    // An arc by its centre and the vectors to its ends; a circle whose
    // start and end coincide is written as a circle.
    EXPECT_NE(file.find("\nARCCTR (20,80) (10,0) (0,-10) 10;\n"), std::string::npos) << file;
    EXPECT_NE(file.find("\nCIRCLE (20,80) 5;\n"), std::string::npos) << file;
    // Cross-hatching: two passes a quarter turn apart, each with its
    // hatch record, then the hollow interior again.
    const std::string pass = "INTSTYLE HATCH;\nFILLREFPT (0,100);\nFILLCOLR 0 0 0;\n";
    const auto first = file.find(pass);
    ASSERT_NE(first, std::string::npos) << file;
    const auto second = file.find(pass, first + 1);
    ASSERT_NE(second, std::string::npos) << file;
    const std::string set = "POLYGONSET (0,0) VIS (10,0) VIS (10,10) VIS (0,10) CLOSEVIS;\n";
    EXPECT_NE(file.find("ESCAPE -3 \"HATCHSPACE 10 1 0.5 1\";\n" + set + "EDGEVIS OFF;\n" + pass), std::string::npos)
        << file;
    EXPECT_NE(file.find(set + "EDGEVIS ON;\nINTSTYLE HOLLOW;\n", second), std::string::npos) << file;
    EXPECT_EQ(file.find("unknown element"), std::string::npos) << file;
}

TEST_F(CgmTextFile, AFolderThatIsNotThereMakesNoFileAndTheOpenFails)
{
    const std::string path = (dir_ / "missing" / "no.cgm").string();
    EXPECT_FALSE(d.open(path.c_str(), 100, 100, nullptr, 1, 0, 0, ""));
    EXPECT_FALSE(fs::exists(path));
    // The next file is written again.
    fs::create_directories(dir_ / "missing");
    ASSERT_TRUE(d.open(path.c_str(), 100, 100, nullptr, 1, 0, 0, ""));
    d.close();
    EXPECT_EQ(read_all(path).rfind("BEGMF ", 0), 0u);
    EXPECT_EQ(printed_.text().find("problem in cgm generator"), std::string::npos) << printed_.text();
}

// Coordinates far out of the page are written whole: each number read back
// gives the value sent (to the six decimals kept), whatever its size.
TEST_F(CgmTextFile, NumbersOfAnySizeReadBackAsTheValuesSent)
{
    const std::string path = (dir_ / "far.cgm").string();
    cgm_generator_context ctx;
    gen_.open(&ctx, path);
    ASSERT_NE(ctx.unit, 0);
    const double values[] = {1e40, -3.5e38, 1.25e300, -1.7976931348623157e308, 123456789.125, 0.5};
    for (double v : values) {
        cgm_element line;
        line.op = "dopl";
        line.ints = {2};
        line.reals = {v, 1, 0, v};  // the xs, then the ys
        gen_.element(&ctx, line);
    }
    cgm_element end;
    end.op = "dot";
    gen_.element(&ctx, end);
    int32_t status = -1;
    gen_.status(&ctx, &status);
    EXPECT_EQ(status, 0);

    std::istringstream in(read_all(path));
    std::string row;
    std::size_t k = 0;
    while (std::getline(in, row)) {
        if (row.rfind("LINE (", 0) != 0)
            continue;
        ASSERT_LT(k, std::size(values)) << row;
        const double v = values[k++];
        double x = 0, y0 = 0, x1 = 0, y1 = 0;
        ASSERT_EQ(std::sscanf(row.c_str(), "LINE (%lf,%lf) (%lf,%lf);", &x, &y0, &x1, &y1), 4) << row;
        EXPECT_DOUBLE_EQ(x, v) << row;
        EXPECT_DOUBLE_EQ(y1, v) << row;
        EXPECT_EQ(y0, 0.0) << row;
        EXPECT_EQ(x1, 1.0) << row;
    }
    EXPECT_EQ(k, std::size(values));
}


// A write that fails part way (here the file size limit, as a full disk
// would) leaves the file that was there as it was, and no other file.
TEST_F(CgmTextFile, AFailedWriteKeepsTheEarlierFileAndLeavesNoOther)
{
    const fs::path path = dir_ / "kept.cgm";
    {
        std::ofstream(path) << "the earlier plot\n";
    }
    rlimit saved{};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
    const auto saved_signal = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = saved;
    small.rlim_cur = 64;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    const bool opened = d.open(path.c_str(), 100, 100, nullptr, 1, 0, 0, "");
    const Point a{10, 10}, b{50, 10};
    d.line(&a, &b);
    d.close();
    ::setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, saved_signal);

    EXPECT_TRUE(opened);
    EXPECT_NE(printed_.text().find("CGM generated incompletely"), std::string::npos) << printed_.text();
    EXPECT_EQ(read_all(path), "the earlier plot\n");
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(dir_))
        names.push_back(entry.path().filename().string());
    EXPECT_EQ(names, std::vector<std::string>{"kept.cgm"});
}
