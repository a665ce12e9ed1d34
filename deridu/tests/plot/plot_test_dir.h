#pragma once

#include "v3_plot/g2d_device.h"

#include "runtime/mes_print.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

// A fresh directory for one test, removed afterwards.
class Plot_test_dir {
public:
    Plot_test_dir()
    {
        std::string pattern = std::filesystem::temp_directory_path() / "v3plotXXXXXX";
        path_ = mkdtemp(pattern.data()) ? pattern : std::string();
    }
    ~Plot_test_dir()
    {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    Plot_test_dir(const Plot_test_dir&) = delete;
    Plot_test_dir& operator=(const Plot_test_dir&) = delete;

    std::string operator/(const std::string& name) const { return path_ + "/" + name; }
    const std::string& path() const { return path_; }

    static std::string read(const std::string& path)
    {
        std::ifstream in(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

private:
    std::string path_;
};

// Opens the current device on `path`, draws, closes; the file's text.
// The messages printed meanwhile go to `messages` when it is given.
template <typename Draw>
std::string plot_to_file(const std::string& path, Draw draw, std::string* messages = nullptr)
{
    Mes_print_capture printed;
    g2d_current_device.open(path.c_str());
    draw(g2d_current_device);
    g2d_current_device.close();
    if (messages != nullptr)
        *messages = printed.text();
    return Plot_test_dir::read(path);
}
