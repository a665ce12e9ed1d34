/*
 * Turns file names into bitmaps and back by choosing the reader or writer for a format, and holds
 * the helpers for paths, whole files and colour maps that the format code shares. A read tries the
 * format named by the extension first and then the other readers, because an extension may not
 * match the contents. A write goes by the type the caller names, else by the extension, and tries
 * no second format. Names are expanded before use, and extensions are compared in lower case.
 */
#include "raster/zor_bitmap.h"

#include "files/zbm_bytes.h"

#include "runtime/fut.h"
#include "runtime/mes_print.h"

#include <cctype>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

// The expanded name comes back as a heap array, which is copied and freed here. A null result
// becomes an empty string, which zbm_read_whole_file refuses.
std::string zbm_expand(const char* name)
{
    char* expanded = fut_extend_filename(name);
    std::string result = expanded ? expanded : "";
    delete[] expanded;
    return result;
}

// The output is cleared first, so a failed read leaves it empty. The stat test keeps directories
// and devices from being opened as images. The text buffer is freed on both ways out, and deleting
// a null pointer does no harm.
bool zbm_read_whole_file(const char* path, std::vector<uint8_t>* out)
{
    out->clear();
    struct stat info {};
    if (!path || !*path || ::stat(path, &info) != 0 || !S_ISREG(info.st_mode))
        return false;
    char* text = nullptr;
    int32_t length = 0;
    if (!fut_read_file(path, &text, &length) || !text || length < 0) {
        delete[] text;
        return false;
    }
    out->assign(reinterpret_cast<uint8_t*>(text), reinterpret_cast<uint8_t*>(text) + length);
    delete[] text;
    return true;
}

bool zbm_write_whole_file(const char* path, const void* data, std::size_t size)
{
    // The length is handed on as a signed 32-bit number, so a larger size would be cut by the cast
    // below.
    if (size > static_cast<std::size_t>(INT32_MAX))
        return false;
    return fut_write_file(path, static_cast<const char*>(data), static_cast<int32_t>(size));
}

// All seven arrays need room for 256 entries. Each entry is compared with those before it, and the
// search stops at the first equal one, whose number is already set. Black, white, black as entries
// 0 to 2 give compact 0, 1, 0 and two colours so far. At most 256 colours are found, so the
// highest number, 255, still fits a byte.
int zbm_compact_colormap(const uint8_t* r, const uint8_t* g, const uint8_t* b, uint8_t* compact, uint8_t* cr, uint8_t* cg,
                         uint8_t* cb)
{
    int nc = 0;
    for (int j = 0; j < 256; ++j) {
        int k = 0;
        while (k < j && !(r[k] == r[j] && g[k] == g[j] && b[k] == b[j]))
            ++k;
        if (k < j) {
            compact[j] = compact[k];
            continue;
        }
        compact[j] = static_cast<uint8_t>(nc);
        cr[nc] = r[j];
        cg[nc] = g[j];
        cb[nc] = b[j];
        ++nc;
    }
    return nc;
}

// The comparison is case-sensitive, so callers must pass lower case.
zor_boolean is_bitmap_type(const char* type)
{
    if (!type)
        return false;
    for (const char* known : {"gif", "xbm", "tif", "bmp", "bitm", "kex"})
        if (std::strcmp(type, known) == 0)
            return true;
    return false;
}

namespace {

std::string lower_extension(const char* name)
{
    // The extension of the file's own name: a "." in a directory name is none.
    const char* slash = std::strrchr(name, '/');
    const char* base = slash ? slash + 1 : name;
    char extension[4096] = {};
    // fut_get_extension is given no buffer size, so the length of the name is tested first; an
    // extension is part of the name and then fits with its end mark.
    if (std::strlen(base) >= sizeof extension)
        return "";
    fut_get_extension(base, extension);
    std::string result = extension;
    // tolower needs a value in the range of unsigned char; a negative char would be undefined
    // behaviour.
    for (char& c : result)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return result;
}

}  // namespace

// "Photo.GIF" gives "gif" and an unknown extension such as "a.png" gives "tif". Only a missing
// name or extension gives an empty string, which write_bitmap_file then rejects as an unexpected
// type.
std::string get_bitmap_type(const char* filename)
{
    if (!filename || !*filename)
        return "";
    const std::string extension = lower_extension(filename);
    if (extension.empty())
        return "";
    return is_bitmap_type(extension.c_str()) ? extension : "tif";
}

zor_boolean Zor_bitmap::read_bitmap_file(const char* filename)
{
    if (!filename || !*filename) {
        mes_print("ERROR: Zor_bitmap::read_bitmap_file - filename is empty or null.\n");
        return false;
    }
    const std::string path = zbm_expand(filename);
    // Up to here nothing has changed, so a file that cannot be read leaves the bitmap as it was.
    if (::access(path.c_str(), R_OK) != 0)
        return false;
    bool done = false;
    // The step history is set aside while the readers work on this bitmap, and put back below
    // whether or not the read succeeds.
    auto history = std::move(steps);
    const int cursor = number_steps, slots = max_steps;
    // Drops a refusal left by earlier work, so that the one taken after the read belongs to this
    // file.
    zbm_take_size_refusal();
    {
        Mes_print_capture silent;  // readers' messages stay unseen during the read
        background = no_background;
        reset();
        const std::string extension = lower_extension(path.c_str());
        using Reader = zor_boolean (Zor_bitmap::*)(const char*);
        struct Entry {
            const char* type;
            Reader reader;
        };
        static constexpr Entry readers[] = {{"gif", &Zor_bitmap::read_gif_bitmap},
                                            {"bmp", &Zor_bitmap::read_bmp_bitmap},
                                            {"tif", &Zor_bitmap::read_tif_bitmap},
                                            {"xbm", &Zor_bitmap::read_xbm_bitmap},
                                            {"bitm", &Zor_bitmap::read_zor_bitmap},
                                            {"mod", &Zor_bitmap::read_mod_bitmap}};
        for (const Entry& entry : readers)
            if (extension == entry.type) {
                done = (this->*entry.reader)(path.c_str());
                if (!done)
                    reset();
            }
        // A GIF file named "photo.bmp" fails in the bmp reader above and is then found here. The
        // reader already tried is passed over, and each failure is followed by a reset so that the
        // next reader starts from an empty bitmap.
        for (const Entry& entry : readers) {
            if (done)
                break;
            if (extension == entry.type)
                continue;
            done = (this->*entry.reader)(path.c_str());
            if (!done)
                reset();
        }
        if (valid() && depth == 8) {
            resize_if_needed();
            adapt_to_real_colormap();
            clean_colormap();
        }
    }
    steps = std::move(history);
    number_steps = cursor;
    max_steps = slots;
    // An image too large to hold is the one refusal the user must see.
    const std::string refusal = zbm_take_size_refusal();
    if (!done && !refusal.empty())
        mes_print(refusal.c_str());
    return done;
}

zor_boolean Zor_bitmap::write_bitmap_file(const char* filename, const char* type_name, zor_boolean verbose)
{
    if (!filename || !*filename || !valid()) {
        mes_print("ERROR: Zor_bitmap::write_bitmap_file - filename or bitmap is invalid.\n");
        return false;
    }
    const std::string path = zbm_expand(filename);
    std::string kind;
    // A type given by the caller wins over the extension, so "a.gif" with type "BMP" is written as
    // bmp.
    if (type_name && *type_name) {
        kind = type_name;
        for (char& c : kind)
            c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    } else {
        kind = get_bitmap_type(path.c_str());
    }
    bool done = false;
    if (kind == "gif")
        done = write_gif_bitmap(path.c_str());
    else if (kind == "bmp")
        done = write_bmp_bitmap(path.c_str());
    else if (kind == "xbm")
        done = write_xbm_bitmap(path.c_str());
    else if (kind == "tif")
        done = write_tif_bitmap(path.c_str(), 5);
    else if (kind == "bitm")
        done = write_zor_bitmap(path.c_str());
    else if (kind == "kex")
        done = write_kex_bitmap(path.c_str(), true);
    else
        mes_printf("ERROR:  Zor_bitmap::write_bitmap_file - unexpected bitmap type '%s'.\n", kind.c_str());
    if (verbose) {
        if (done)
            mes_printf("Written %s-bitmap on file '%s'.\n", kind.c_str(), path.c_str());
        else
            mes_printf("Failed to write %s-bitmap on file '%s'.\n", kind.c_str(), path.c_str());
    }
    return done;
}

zor_boolean Zor_bitmap::write_zor_bitmap(const char* filename)
{
    if (!filename || !*filename)
        mes_print("ERROR: Zor_bitmap::write_zor_bitmap - specified filename is empty or null.\n");
    else
        mes_print("ERROR: Zor_bitmap::write_zor_bitmap - not yet implemented.\n");
    return false;
}

// Unlike read_bitmap_file, this drops the step history. The reset before the read matters because
// read_bitmap_file leaves the old image in place when the file is not accessible.
zor_boolean Zor_bitmap::set(const char* filename)
{
    steps.clear();
    max_steps = number_steps = 0;
    reset();
    if (!filename || !*filename || !read_bitmap_file(filename)) {
        mes_printf("ERROR: Zor_bitmap::set failed for filename '%s'.\n", filename ? filename : "(NULL)");
        reset();
        return false;
    }
    return true;
}
