#pragma once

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
