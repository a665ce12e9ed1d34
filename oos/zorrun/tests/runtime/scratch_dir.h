/*
 * Gives a test a directory of its own, whole-file helpers and a listing of names. The path goes
 * from the constructor to path() and operator/, and the destructor removes the tree, so files must
 * not be needed after the object's scope ends.
 */
#pragma once

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>

// A fresh directory for one test, removed afterwards.
class Scratch_dir {
public:
    Scratch_dir()
    {
        std::string pattern = std::filesystem::temp_directory_path() / "zortestXXXXXX";
        // mkdtemp fills in the six X of pattern in place. On failure the path stays empty, which a
        // test can check before using it.
        path_ = mkdtemp(pattern.data()) ? pattern : std::string();
    }
    ~Scratch_dir()
    {
        std::error_code ignored;
        std::filesystem::permissions(path_, std::filesystem::perms::owner_all, ignored);
        std::filesystem::remove_all(path_, ignored);
    }
    // A copy would remove the same directory a second time, perhaps while the first object still
    // uses it.
    Scratch_dir(const Scratch_dir&) = delete;
    Scratch_dir& operator=(const Scratch_dir&) = delete;

    const std::string& path() const { return path_; }
    std::string operator/(const std::string& name) const { return path_ + "/" + name; }

    static void write(const std::string& path, const std::string& bytes)
    {
        std::ofstream(path, std::ios::binary) << bytes;
    }
    static std::string read(const std::string& path)
    {
        std::ifstream in(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

private:
    std::string path_;
};

// The names in a directory.
inline std::set<std::string> entries_of(const std::string& dir)
{
    std::set<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(dir))
        names.insert(e.path().filename());
    return names;
}
