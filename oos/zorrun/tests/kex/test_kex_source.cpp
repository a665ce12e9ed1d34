// A program file's text put aside after its parse, and read back for the
// debug prompt only while the file still holds what was parsed.

#include "parsing/kex_tree.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <string>

namespace {

void write_file(const std::string& path, const std::string& text)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
}

TEST(KexSource, APutAsideTextComesBackOnlyWhileTheFileIsUnchanged)
{
    const std::string path = ::testing::TempDir() + "kex_source_aside.kex";
    // Not a multiple of eight bytes, and over two lines.
    const std::string text = "e_1 = abs (-1)\n[e_1 + 22]";
    write_file(path, text);
    {
        Kex_source source(path, text);
        source.set_aside();
        EXPECT_TRUE(source.text.empty()) << "the text is freed";
        EXPECT_EQ(source.line_of(static_cast<uint32_t>(text.find('['))), 2u);
        EXPECT_EQ(source.full_text(), text);
    }
    // One byte changed, the length kept: at the start, in the middle, in
    // the last bytes that fill no whole step of the digest.
    for (const std::size_t at : {std::size_t{0}, std::size_t{9}, text.size() - 1}) {
        Kex_source source(path, text);
        source.set_aside();
        std::string changed = text;
        changed[at] = changed[at] == '7' ? '8' : '7';
        write_file(path, changed);
        EXPECT_TRUE(source.full_text().empty()) << "changed at " << at;
        EXPECT_TRUE(source.replaced);
        write_file(path, text);
        EXPECT_TRUE(source.full_text().empty()) << "a file found changed is not read again";
    }
    std::remove(path.c_str());
}

} // namespace
