// The font table: the built-in fonts, the font directory and font files
// (outside input: every count and position is checked before use).

#include "v3_font/v3_font.h"
#include "font_internal.h"

#include "grs/grs_font.h"
#include "v3_base/v3_names.h"

#include "runtime/mes_print.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <dirent.h>
#include <fstream>
#include <iterator>
#include <sys/stat.h>

namespace {

// Keeps the fonts in one vector whose positions are the font numbers used everywhere else.
// font_init fills it, built-in fonts first and then the sorted directory, and each addition goes
// through add_entry, which refuses duplicates and overflow. Entries are only appended, so a number
// stays valid until font_reset. A font that cannot be read still takes a place, with highest at
// -1, and lookups then yield an empty program.
std::vector<font_entry> table;
// May point past an empty table; font_entry_at then answers null.
std::uint16_t current = 0;
// Set once the font directory has been read, so a start that failed to open it counts as the first
// again.
bool started = false;
Font_script font_script = Font_script::latin;

// Applies to directory names before files are told from folders, so subfolders use it up too.
constexpr std::size_t directory_limit = 257;

// The caller guarantees four bytes from `at`. Shifting unsigned values keeps a high first byte
// from overflowing: 00 00 01 02 gives 258, FF FF FF FF gives -1.
std::int32_t read_int32(std::span<const std::uint8_t> bytes, std::size_t at)
{
    const std::uint32_t v = (std::uint32_t{bytes[at]} << 24) | (std::uint32_t{bytes[at + 1]} << 16) |
                            (std::uint32_t{bytes[at + 2]} << 8) | std::uint32_t{bytes[at + 3]};
    return static_cast<std::int32_t>(v);
}

// Returns 0 both for a refused font and for the very first one, so 0 alone does not show a
// failure.
int add_entry(font_entry entry)
{
    if (font_find(entry.name) != FONT_NOT_FOUND)
        return 0;
    if (table.size() >= FONT_TABLE_SIZE) {
        mes_error_printf("font %s: the font table is full, the font is left out\n", entry.name.c_str());
        return 0;
    }
    table.push_back(std::move(entry));
    return static_cast<int>(table.size()) - 1;
}

void register_builtin(const char* name)
{
    font_entry entry;
    entry.name = name;
    // A name the lookup does not know is registered all the same, without glyphs.
    entry.builtin = grs_font_rec_lookup(name);
    entry.highest = entry.builtin != nullptr ? entry.builtin->get_max_code() : -1;
    add_entry(std::move(entry));
}

} // namespace

std::span<const std::int16_t> font_entry::program(std::int32_t code) const
{
    if (builtin != nullptr)
        return builtin->glyph_program(code);
    if (highest < 0)
        return {};
    // Codes outside the font fall back to 32: with highest 127, code 200 draws glyph 32; with
    // highest 20 there is no fallback and the result is empty.
    if (code < 0 || code > highest)
        code = 32 <= highest ? 32 : -1;
    if (code < 0)
        return {};
    // font_parse_file has kept every position below the word count, so the span holds at least the
    // advance.
    const std::int32_t at = tables.index[static_cast<std::size_t>(code)];
    return std::span<const std::int16_t>(tables.words).subspan(static_cast<std::size_t>(at));
}

const font_entry* font_entry_at(int font)
{
    // The pointer goes into the vector: registering another font or resetting the table can
    // invalidate it.
    return font >= 0 && static_cast<std::size_t>(font) < table.size() ? &table[static_cast<std::size_t>(font)] : nullptr;
}

bool font_chinese_mode()
{
    return font_script == Font_script::chinese;
}

bool font_parse_file(std::span<const std::uint8_t> bytes, font_tables& out, std::string& reason)
{
    out = font_tables{};
    if (bytes.size() < 8) {
        reason = "shorter than its header";
        return false;
    }
    const std::int32_t n = read_int32(bytes, 0);
    const std::int32_t m = read_int32(bytes, 4);
    if (n < 0 || m < 0) {
        reason = "negative counts";
        return false;
    }
    // Summed in 64 bits because counts near 2^31 would overflow 32. For n = 2 and m = 10 the file
    // needs 8 + 8 + 20 = 36 bytes; surplus bytes are accepted. Checking before the resizes bounds
    // the memory by the file's size.
    const std::uint64_t need = 8 + 4 * std::uint64_t(n) + 2 * std::uint64_t(m);
    if (need > bytes.size()) {
        reason = "counts beyond the file's size";
        return false;
    }
    out.index.resize(static_cast<std::size_t>(n));
    for (std::int32_t i = 0; i < n; ++i) {
        const std::int32_t at = read_int32(bytes, 8 + 4 * static_cast<std::size_t>(i));
        if (at < 0 || at >= m) {
            reason = "a glyph position outside its words";
            out = font_tables{};
            return false;
        }
        out.index[static_cast<std::size_t>(i)] = at;
    }
    out.words.resize(static_cast<std::size_t>(m));
    const std::size_t words_at = 8 + 4 * static_cast<std::size_t>(n);
    // Words are signed: FF FE becomes -2.
    for (std::size_t i = 0; i < out.words.size(); ++i)
        out.words[i] = static_cast<std::int16_t>((bytes[words_at + 2 * i] << 8) | bytes[words_at + 2 * i + 1]);
    return true;
}

int font_register_file(const std::string& name, const std::string& path)
{
    // Tested before opening, so a duplicate name costs no file access.
    if (font_find(name) != FONT_NOT_FOUND)
        return 0;
    font_entry entry;
    entry.name = name;
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        mes_error_printf("%s: %s\n", path.c_str(), std::strerror(errno));
    } else {
        const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        std::string reason;
        // 128 positions make glyphs 0 to 127. On failure highest keeps its -1.
        if (font_parse_file(bytes, entry.tables, reason))
            entry.highest = static_cast<std::int32_t>(entry.tables.index.size()) - 1;
        else
            mes_error_printf("font file %s is damaged (%s): it is not used\n", path.c_str(), reason.c_str());
    }
    return add_entry(std::move(entry));
}

void font_reset()
{
    table.clear();
    current = 0;
    started = false;
}

bool font_init(Font_script script, const std::string& directory)
{
    const bool first = !started;
    font_install_plot_text();
    // Script and built-in fonts are settled by the first start only; a later call adds the fonts
    // of its folder but leaves the Chinese mode as it was.
    if (first) {
        font_script = script;
        if (script == Font_script::latin) {
            register_builtin("Helvetica");
            register_builtin("Courier");
        }
    }
    std::string folder = directory;
    if (folder.empty()) {
        folder = v3_resolve_filename(std::string("#/v3x"));
        if (folder.empty())
            folder = ".";
        folder += script == Font_script::cyrillic ? "/fonts_cyrill"
                  : script == Font_script::chinese ? "/fonts_chinese"
                                                   : "/fonts";
    }
    DIR* dir = ::opendir(folder.c_str());
    if (dir == nullptr) {
        mes_error_printf("Directory %s not found. -- You can't use TARSEL\n", folder.c_str());
        return false;
    }
    std::vector<std::string> names;
    std::size_t skipped = 0;
    while (const dirent* e = ::readdir(dir)) {
        if (std::strcmp(e->d_name, ".") == 0 || std::strcmp(e->d_name, "..") == 0)
            continue;
        if (names.size() < directory_limit)
            names.emplace_back(e->d_name);
        else
            ++skipped;
    }
    ::closedir(dir);
    if (skipped > 0)
        mes_error_printf("font directory %s: %zu entries beyond %zu are left out\n", folder.c_str(), skipped,
                         directory_limit);
    // readdir promises no order, and font numbers follow the order of registration; sorting makes
    // them repeatable for the same files.
    std::sort(names.begin(), names.end());
    for (const auto& name : names) {
        const std::string path = folder + "/" + name;
        struct stat info {};
        // stat follows links, so a link to a font file is registered and one to a folder is not.
        if (::stat(path.c_str(), &info) != 0 || S_ISDIR(info.st_mode))
            continue;
        font_register_file(name, path);
    }
    if (first) {
        const std::uint16_t helvetica = font_find("Helvetica");
        // Without Helvetica the first entry becomes current.
        current = script == Font_script::latin && helvetica != FONT_NOT_FOUND ? helvetica : 0;
        started = true;
    }
    return true;
}

std::uint16_t font_find(const std::string& name)
{
    // The table limit of 100 keeps each index clear of FONT_NOT_FOUND.
    for (std::size_t i = 0; i < table.size(); ++i)
        if (table[i].name == name)
            return static_cast<std::uint16_t>(i);
    return FONT_NOT_FOUND;
}

std::uint16_t font_select(const std::string& name)
{
    const std::uint16_t found = font_find(name);
    // An unknown name leaves the current font selected.
    if (found != FONT_NOT_FOUND)
        current = found;
    return found;
}

std::uint16_t font_current()
{
    return current;
}

int font_highest_index()
{
    return static_cast<int>(table.size()) - 1;
}

std::int32_t font_highest_glyph(int font)
{
    const font_entry* entry = font_entry_at(font);
    return entry != nullptr ? entry->highest : -1;
}
