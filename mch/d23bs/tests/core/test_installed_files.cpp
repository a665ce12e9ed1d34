// What an installation made by cmake --install of the build ships for the
// module: its settings of the external programs, its line styles with the
// folder of output fonts they are read beside, and the old configuration
// file, none of them writable by others; and the module's start-up, in a
// process whose installation directory is that one, reading its settings
// and line styles from there.

#include "d23_register.h"
#include "engine_process.h"

#include "d23bs_core/s_application.h"
#include "d23bs_core/s_ipc_config.h"
#include "d23bs_core/s_module_fonts.h"

#include "dbm/zor_application.h"
#include "grs/grs.h"
#include "grs/grs_deferred.h"
#include "runtime/fut.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "zor_test_paths.h"

namespace fs = std::filesystem;

TEST(D23bs_installation, TheModuleReadsTheSettingsAndLineStylesThatItsInstallationShips)
{
    clear_scratch();
    const fs::path prefix = fs::current_path() / "prefix";
    const Engine_result installed = run_program(
        {"/usr/bin/env", "cmake", "--install", ZOR_BUILD_DIR, "--prefix", prefix.string(), "--strip"}, {}, 120);
    ASSERT_EQ(installed.status, 0) << installed.out << installed.err;
    const fs::path home = prefix / "lib/zor";

    for (const char* file : {"d23bs/ipc.config", "d23bs/linestyles/dashlist.dlf", "tarsel.config"}) {
        SCOPED_TRACE(file);
        const fs::file_status status = fs::symlink_status(home / file);
        ASSERT_TRUE(fs::is_regular_file(status));
        EXPECT_EQ(status.permissions() & (fs::perms::group_write | fs::perms::others_write), fs::perms::none);
    }
    EXPECT_TRUE(fs::is_directory(home / "d23bs/fonts"));
    std::vector<std::vector<double>> shipped_styles;
    std::ifstream lines(home / "d23bs/linestyles/dashlist.dlf");
    for (std::string line; std::getline(lines, line);) {
        const auto runs = d23bs_dash_runs(line);
        ASSERT_TRUE(runs.has_value()) << '"' << line << "\" is no dash list";
        if (!runs->empty())
            shipped_styles.emplace_back(runs->begin(), runs->end());
    }
    ASSERT_FALSE(shipped_styles.empty());

    // The start-up as the installed program makes it, with nothing of the
    // user's in the home directory; a driver of its own takes the styles.
    ::setenv("HOME", fs::current_path().c_str(), 1);
    fut_set_install_dir(home.c_str());
    grs_rec driver("installation_styles", "is", 0);
    ASSERT_EQ(grs_set_device("installation_styles"), &driver);
    d23_register_modules();
    ASSERT_NE(d23bs_application(), nullptr);
    d23bs_application()->INIT();

    const std::string source = d23bs_ipc_settings().source;
    ASSERT_FALSE(source.empty()) << "no ipc.config was read";
    EXPECT_TRUE(fs::equivalent(source, home / "d23bs/ipc.config")) << source;
    for (const std::vector<double>& style : shipped_styles)
        EXPECT_GT(grs_dashes().find_equal(static_cast<int32_t>(style.size()), style.data()), 100)
            << "a shipped line style of " << style.size() << " runs is not registered";
    fut_set_install_dir("");
}
