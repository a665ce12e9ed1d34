// The layering of the libraries: the tree as it stands against
// cmake/layers.txt, the architecture page's section made from it, and each rule on a
// small tree of its own that breaks it.

#include <gtest/gtest.h>

#include "layering.h"

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <sstream>

namespace fs = std::filesystem;
using namespace layering;

namespace {

// Ends each finding with a newline, the last one included, so the result serves both as an
// assertion message and as text to search. An empty list gives an empty string, and the test of
// the rule-keeping tree relies on this when it compares with "".
std::string joined(const std::vector<std::string>& lines)
{
    std::string text;
    for (const std::string& l : lines)
        text += l + "\n";
    return text;
}

// A file that cannot be opened reads as an empty string, since the stream buffer is at its end
// from the start. A missing page therefore shows up as a failed comparison in the test that reads
// it, not as an exception.
std::string read_file(const std::string& path)
{
    std::ifstream in(path);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Runs the checker on the real source tree. The build supplies the paths as macros: the layer
// data, the list of built libraries and the source folder.
TEST(Layering, TheTreeFollowsItsLayering)
{
    std::vector<std::string> findings;
    const std::vector<Layer> layers = read_layers(ZOR_LAYERS, &findings);
    const std::vector<Built_library> built = read_built(ZOR_LIBRARIES_FILE, &findings);
    // Both readers report into the same list, and the test stops here on a bad line. Checking
    // half-read data would bury the real cause under findings that follow from it.
    ASSERT_TRUE(findings.empty()) << joined(findings);
    // Guards against a pass that means nothing: with no layers read there would be no rules to
    // hold the tree to.
    ASSERT_FALSE(layers.empty());
    // The list is known to be empty here, so it is reused for what the checker finds.
    findings = check_layering(ZOR_SOURCE_DIR, layers, built);
    EXPECT_TRUE(findings.empty()) << joined(findings);
}

// Makes both generated sections anew from the data and the sources and compares them with the
// blocks on the page, markers included. A change to the layers or to an interface therefore needs
// the page written again, and an edit by hand inside a block fails as well.
TEST(Layering, TheArchitecturePageShowsTheLayeringAndTheInterfacesOfTheData)
{
    std::vector<std::string> findings;
    const std::vector<Layer> layers = read_layers(ZOR_LAYERS, &findings);
    ASSERT_TRUE(findings.empty()) << joined(findings);
    const std::string page = read_file(std::string(ZOR_SOURCE_DIR) + "/docs/architecture.md");
    const char* how = "build layering_readme and run it with --write docs/architecture.md from the source folder";
    EXPECT_EQ(readme_block(page), readme_section(ZOR_SOURCE_DIR, layers))
        << "the architecture page's layering section is not the data's; " << how;
    EXPECT_EQ(block_between(page, interfaces_begin, interfaces_end),
              interfaces_section(scan_interfaces(ZOR_SOURCE_DIR, layers)))
        << "the architecture page's list of interfaces is not the sources'; " << how;
}

TEST(Layering, TheDataIsReadLineByLineAndABadLineIsNamed)
{
    // The temporary stream is destroyed at the end of this statement, which flushes and closes the
    // file before it is read below.
    std::ofstream("layers.txt") << "# comment\n\nzor_a 0 model a -\nzor_b 1 x b zor_a\nzor_c one model c -\n";
    std::vector<std::string> findings;
    const std::vector<Layer> layers = read_layers("layers.txt", &findings);
    // The bad line is left out while the two good ones are kept. This has to be an assertion that
    // stops the test, because the lines below index into the list.
    ASSERT_EQ(layers.size(), 2u);
    EXPECT_EQ(layers[1].library, "zor_b");
    EXPECT_TRUE(layers[1].x_floor);
    EXPECT_EQ(layers[1].may_use, std::vector<std::string>{"zor_a"});
    EXPECT_TRUE(layers[0].may_use.empty());
    ASSERT_EQ(findings.size(), 1u);
    EXPECT_NE(findings[0].find("layers.txt:5:"), std::string::npos) << findings[0];
}

// A tree of three libraries that keeps every rule: zor_low (model), zor_mid
// (model, above it) and zor_high (x, above both); and a module "m" with a
// model library, a display library and its connect library at its top.
struct Tree {
    // In order: library, level, whether it is on the X floor, folder relative to the root of the
    // tree, and the libraries it may use. The folders stay relative; only those of the built list
    // are made absolute in check().
    std::vector<Layer> layers{
        {"zor_low", 0, false, "low", {}},
        {"zor_mid", 1, false, "mid", {"zor_low"}},
        {"zor_high", 2, true, "high", {"zor_mid", "zor_low"}},
        {"zor_m_core", 1, false, "m/src/core", {"zor_low"}},
        {"zor_m_display", 2, true, "m/src/display", {"zor_m_core"}},
        {"zor_m_connect", 3, true, "m/src/connect", {"zor_m_display", "zor_m_core"}},
    };
    // Path to text, for files that are written and scanned but not compiled here. Some lines hold
    // allowed edge cases: low.cpp names its private header both from the library's folder and from
    // its own directory, high.cpp leaves its folder and comes back into it, and a test includes a
    // header that is not in the tree. high.cpp calls mid_install because Mid_interface has the
    // need display; M_interface is optional and can do without an installer.
    std::map<std::string, std::string> files{
        {"low/include/low/low.h", "#pragma once\n#include <cstdint>\n"},
        {"low/core/private.h", "#pragma once\n"},
        {"low/core/low.cpp", "#include \"low/low.h\"\n#include \"core/private.h\"\n#include \"private.h\"\n"},
        {"mid/include/mid/mid.h", "#pragma once\n#include \"low/low.h\"\n"
                                  "class Mid_interface {\n"
                                  "    static constexpr const char* interface_name = \"mid\";\n"
                                  "    static constexpr Zor_interface_need need = Zor_interface_need::display;\n"
                                  "};\n"
                                  "std::span<const Zor_interface_declaration> mid_interfaces();\n"
                                  "Mid_interface* mid_install(Mid_interface* mid, const char* owner);\n"},
        {"mid/mid.cpp", "#include \"mid/mid.h\"\n"},
        {"mid/mid_interfaces.cpp", "#include \"mid/mid.h\"\n"
                                   "constexpr Zor_interface_declaration declarations[] = "
                                   "{zor_declaration<Mid_interface>()};\n"},
        {"mid/tests/test_mid.cpp", "#include \"gtest_helper.h\"\n"},
        {"high/include/high/high.h", "#pragma once\n#include <X11/Xlib.h>\n"},
        {"high/high.cpp", "#include \"high/high.h\"\n#include \"mid/mid.h\"\n#include \"../high/high.cpp.h\"\n"
                          "void high_install() { static Mid_interface side; mid_install(&side, \"high\"); }\n"},
        {"high/high.cpp.h", "#pragma once\n"},
        {"m/src/core/include/m_core/m_core.h", "#pragma once\n"
                                               "class M_interface {\n"
                                               "    static constexpr const char* interface_name = \"m\";\n"
                                               "    static constexpr Zor_interface_need need = Zor_interface_need::optional;\n"
                                               "};\n"
                                               "std::span<const Zor_interface_declaration> m_core_interfaces();\n"},
        {"m/src/core/m_core.cpp", "#include \"m_core/m_core.h\"\n"
                                  "constexpr Zor_interface_declaration declarations[] = "
                                  "{zor_declaration<M_interface>()};\n"
                                  "std::span<const Zor_interface_declaration> m_core_interfaces() { return declarations; }\n"},
        {"m/src/display/m_display.cpp", ""},
        {"m/src/connect/m_connect.cpp", "#include \"m_core/m_core.h\"\n"
                                        "void m_connect_install() { zor_declare_interfaces(m_core_interfaces()); }\n"},
    };
    // In order: library, folder, sources relative to that folder, dependencies, public
    // dependencies. The last list follows the public headers: mid.h includes low/low.h, so zor_low
    // is public for zor_mid, while zor_m_core uses zor_low without naming it in its header and so
    // has none.
    std::vector<Built_library> built{
        {"zor_low", "low", {"core/low.cpp"}, {}, {}},
        {"zor_mid", "mid", {"mid.cpp", "mid_interfaces.cpp"}, {"zor_low"}, {"zor_low"}},
        {"zor_high", "high", {"high.cpp"}, {"zor_mid", "zor_low", "X11::X11"}, {"X11::X11"}},
        {"zor_m_core", "m/src/core", {"m_core.cpp"}, {"zor_low"}, {}},
        {"zor_m_display", "m/src/display", {"m_display.cpp"}, {"zor_m_core"}, {}},
        {"zor_m_connect", "m/src/connect", {"m_connect.cpp"}, {"zor_m_display", "zor_m_core"}, {}},
    };
    // Takes the library out of both lists, since leaving it in one would break the rule that what
    // is listed is built and what is built is listed. Its files stay in the map, and the caller
    // erases them where they matter.
    void remove(const std::string& name)
    {
        std::erase_if(layers, [&](const Layer& l) { return l.library == name; });
        std::erase_if(built, [&](const Built_library& b) { return b.library == name; });
    }

    // Returns a reference into the vector so that a case can change the entry in place; it holds
    // only until libraries are added or removed. An unknown name throws, so a misspelt case cannot
    // quietly change nothing.
    Built_library& lib(const std::string& name)
    {
        for (Built_library& b : built)
            if (b.library == name)
                return b;
        throw std::logic_error(name);
    }
    // The same lookup for the layer data. A case that changes a library's place in both lists
    // needs this and lib().
    Layer& layer(const std::string& name)
    {
        for (Layer& l : layers)
            if (l.library == name)
                return l;
        throw std::logic_error(name);
    }

    // Writes the tree to disk and runs the checker on it. Changes to the lists or files must be
    // made before the call, as nothing made later reaches the disk. Some tests call it only for
    // the written files and ignore the findings.
    std::vector<std::string> check(const fs::path& dir)
    {
        // The tests reuse one folder name, so a file left by an earlier case, such as
        // mid/include/other/x.h, would otherwise raise its finding again in the next.
        fs::remove_all(dir);
        for (const auto& [path, text] : files) {
            // An output stream does not create missing directories; without this the file would
            // silently not be written.
            fs::create_directories((dir / path).parent_path());
            std::ofstream(dir / path) << text;
        }
        // Works on a copy so that the tree's own list keeps its relative folders: "mid" becomes
        // the given directory followed by "mid".
        std::vector<Built_library> absolute = built;
        for (Built_library& b : absolute)
            b.folder = (dir / b.folder).string();
        return check_layering(dir.string(), layers, absolute);
    }
};

// The base for the broken cases: as the untouched tree gives no findings, those of a case come
// from its one change. Comparing the text, not just its emptiness, prints the findings on failure.
TEST(Layering, ATreeThatKeepsTheRulesHasNoFindings)
{
    Tree tree;
    EXPECT_EQ(joined(tree.check(fs::current_path() / "tree")), "");
}

TEST(Layering, EachBrokenRuleIsFoundAndNamed)
{
    // The rule is only a label for the failure message; the finding is the text that must appear
    // in the checker's output.
    struct Case {
        const char* rule;
        std::function<void(Tree&)> breaks;
        const char* finding;
    };
    const Case cases[] = {
        {"a DEPS line against the data", [](Tree& t) { t.lib("zor_low").deps.push_back("zor_high"); },
         "zor_low's DEPS name zor_high, which cmake/layers.txt does not let it use"},
        {"an include against the data",
         [](Tree& t) { t.files["mid/mid.cpp"] += "#include \"high/high.h\"\n"; },
         "mid/mid.cpp:2: zor_mid includes \"high/high.h\" of zor_high, which cmake/layers.txt does not let it use"},
        {"another library's private header", [](Tree& t) { t.files["mid/mid.cpp"] += "#include \"core/private.h\"\n"; },
         "mid/mid.cpp:2: zor_mid includes \"core/private.h\", which is neither its own file nor a library's "
         "public header"},
        {"an include past the folder", [](Tree& t) { t.files["mid/mid.cpp"] += "#include \"../low/core/private.h\"\n"; },
         "mid/mid.cpp:2: \"../low/core/private.h\" reaches outside the folder of zor_mid"},
        {"an _internals library", [](Tree& t) { t.lib("zor_high").deps.push_back("zor_mid_internals"); },
         "zor_high's DEPS name zor_mid_internals: no library links another's _internals"},
        {"X linked by a model library", [](Tree& t) { t.lib("zor_low").deps.push_back("X11::X11"); },
         "zor_low is a model library and links X (X11::X11)"},
        {"X reached through a lower library", [](Tree& t) { t.lib("zor_low").deps.push_back("/usr/lib/libXt.so"); },
         "zor_mid is a model library and links X (/usr/lib/libXt.so) through zor_mid -> zor_low"},
        {"X included by a model library", [](Tree& t) { t.files["mid/mid.cpp"] += "#include <Xm/Xm.h>\n"; },
         "mid/mid.cpp:2: the model library zor_mid includes X (<Xm/Xm.h>)"},
        {"a dependency on an equal level",
         [](Tree& t) { t.layer("zor_mid").level = 0; },
         "zor_mid (level 0) may use zor_low (level 0): a library may use only libraries of a lower level"},
        {"a model library allowed an X library", [](Tree& t) { t.layer("zor_mid").may_use.push_back("zor_high"); },
         "zor_mid is a model library and may not use the X library zor_high"},
        {"a public header's library not public", [](Tree& t) { t.lib("zor_mid").public_deps.clear(); },
         "zor_mid's public headers include zor_low, which is not in its PUBLIC_DEPS"},
        {"a public dependency no header needs", [](Tree& t) { t.lib("zor_high").public_deps.push_back("zor_mid"); },
         "zor_high's PUBLIC_DEPS name zor_mid, which none of its public headers includes"},
        {"a library in another's folder",
         [](Tree& t) {
             // The folder moves in both lists, so that the data and the build still agree on where
             // the library is and the nesting is what differs from the good tree.
             t.layer("zor_mid").folder = "low/mid";
             t.lib("zor_mid").folder = "low/mid";
             // Gives the library a source at its new place, where its source mid.cpp is now looked
             // for.
             t.files["low/mid/mid.cpp"] = "";
         },
         "zor_mid: its folder low/mid lies in the folder of zor_low"},
        {"a source in another folder", [](Tree& t) { t.lib("zor_mid").sources.push_back("../low/core/low.cpp"); },
         "zor_mid: its source low/core/low.cpp lies outside its folder mid"},
        {"a second public prefix", [](Tree& t) { t.files["mid/include/other/x.h"] = ""; },
         "zor_mid: mid/include/other is not its one public folder include/mid"},
        {"a library built but not listed",
         [](Tree& t) { t.built.push_back({"zor_extra", "mid", {}, {}, {}}); },
         "zor_extra is built but not listed in cmake/layers.txt"},
        {"an interface in no declaration list", [](Tree& t) { t.files.erase("mid/mid_interfaces.cpp"); },
         "mid/include/mid/mid.h:4: the interface Mid_interface of zor_mid is in none of its declaration lists "
         "(zor_declaration<Mid_interface>)"},
        {"interfaces without the list function",
         [](Tree& t) {
             // A reference, so that the erase changes the text in the map and not a copy.
             std::string& header = t.files["mid/include/mid/mid.h"];
             // Cuts from the list function to the end of the header, which drops the declaration
             // of mid_install too. The class stands before the cut and stays, so the library still
             // has an interface to declare.
             header.erase(header.find("std::span"));
         },
         "zor_mid has interfaces, but none of its public headers declares mid_interfaces()"},
        {"a library listed but not built", [](Tree& t) { t.lib("zor_high").library = "zor_other"; },
         "zor_high is listed in cmake/layers.txt but no folder builds it"},
        {"a display interface nothing installs", [](Tree& t) { t.files["high/high.cpp"] = ""; },
         "mid/include/mid/mid.h:4: the interface Mid_interface of zor_mid must be installed by a program with a "
         "display, but no library installs it"},
        {"a module without its connect library",
         [](Tree& t) {
             // zor_m_display stays behind, and a display side is what makes the module need a
             // connect library.
             t.remove("zor_m_connect");
             t.files.erase("m/src/connect/m_connect.cpp");
         },
         "the module m has a display side (zor_m_display) but no library zor_m_connect that connects it"},
        {"a module's connect library below its top", [](Tree& t) { t.layer("zor_m_display").level = 3; },
         "zor_m_connect (level 3) is not above zor_m_display (level 3): a module's connect library is its top"},
        {"a list the connect library does not declare", [](Tree& t) { t.files["m/src/connect/m_connect.cpp"] = ""; },
         "zor_m_connect does not declare m_core_interfaces() of zor_m_core: a module's connect library declares "
         "the lists of its libraries"},
    };
    // Each case starts from a fresh tree, so breaks do not add up.
    for (const Case& c : cases) {
        Tree tree;
        c.breaks(tree);
        const std::string found = joined(tree.check(fs::current_path() / "tree"));
        // Searches for the finding instead of comparing the whole output, because one change can
        // break several rules: renaming the built zor_high leaves a listed library unbuilt and
        // also builds an unlisted one.
        EXPECT_NE(found.find(c.finding), std::string::npos) << c.rule << ":\n" << found;
    }
}

// Pins the exact text. The diagram goes from the highest level down, with libraries of one level
// side by side, while the table keeps the order of the data, so zor_high at level 2 comes before
// zor_m_core at level 1.
TEST(Layering, TheReadmeSectionListsEveryLevelAndEveryLibrary)
{
    Tree tree;
    // Called for the files alone: the role folders column comes from the folders on disk. It shows
    // core/ for zor_low but leaves out include and tests, so zor_mid counts as flat.
    tree.check(fs::current_path() / "tree");
    const std::string section = readme_section((fs::current_path() / "tree").string(), tree.layers);
    EXPECT_EQ(section, std::string(readme_begin) +
                           "\n"
                           "    X floor (the display):\n"
                           "     3  zor_m_connect\n"
                           "     2  zor_high  zor_m_display\n"
                           "    model floor (no display):\n"
                           "     1  zor_mid  zor_m_core\n"
                           "     0  zor_low\n"
                           "\n"
                           "| library | level | floor | folder | role folders | may use |\n"
                           "|---|---|---|---|---|---|\n"
                           "| `zor_low` | 0 | model | `low` | `core/` | - |\n"
                           "| `zor_mid` | 1 | model | `mid` | (flat) | `zor_low` |\n"
                           "| `zor_high` | 2 | x | `high` | (flat) | `zor_mid`, `zor_low` |\n"
                           "| `zor_m_core` | 1 | model | `m/src/core` | (flat) | `zor_low` |\n"
                           "| `zor_m_display` | 2 | x | `m/src/display` | (flat) | `zor_m_core` |\n"
                           "| `zor_m_connect` | 3 | x | `m/src/connect` | (flat) | `zor_m_display`, `zor_m_core` |\n"
                           "\n" +
                           readme_end);
    // The block is returned with its markers and without the text around it, so it can be compared
    // directly with a newly made section.
    EXPECT_EQ(readme_block("before\n" + section + "after\n"), section);
    // A page without markers gives an empty block, which can never equal a section, as that starts
    // with the opening marker.
    EXPECT_EQ(readme_block("no markers\n"), "");
}

// Adds a call in zor_m_display with a blank before the parenthesis, which must still count as an
// install. Installers are listed in the order of the layers, and an interface without any shows
// "none".
TEST(Layering, TheInterfaceListNamesEachInterfaceWithItsNeedAndItsInstallers)
{
    Tree tree;
    // A second installer, and a call that is no install (the function's
    // own definition).
    tree.files["m/src/display/m_display.cpp"] = "void again() { mid_install (nullptr, nullptr); }\n";
    // Here the name follows a return type and a body comes after it, so zor_mid must not appear
    // among the installers of its own interface.
    tree.files["mid/mid.cpp"] += "Mid_interface* mid_install(Mid_interface* mid, const char* owner) { return mid; }\n";
    // Writes the changed files to disk for the scan below; the findings are not looked at.
    tree.check(fs::current_path() / "tree");
    const std::string section = interfaces_section(scan_interfaces((fs::current_path() / "tree").string(), tree.layers));
    EXPECT_EQ(section, std::string(interfaces_begin) +
                           "\n"
                           "| interface | name | need | declared by | installed by |\n"
                           "|---|---|---|---|---|\n"
                           "| `Mid_interface` | \"mid\" | display | `zor_mid` | `zor_high`, `zor_m_display` |\n"
                           "| `M_interface` | \"m\" | optional | `zor_m_core` | none |\n"
                           "\n" +
                           interfaces_end);
    // The round trip of the other section, here with the pair of markers given by the caller.
    EXPECT_EQ(block_between("a\n" + section + "b\n", interfaces_begin, interfaces_end), section);
}

} // namespace
