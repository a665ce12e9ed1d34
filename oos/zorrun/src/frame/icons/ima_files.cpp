/*
 * Reads and writes icon cache files and fills the caches that offer icons for picking. Reading
 * goes through read_steps, which takes version header, image header, reference counts and pixels
 * in file order; its caller closes the descriptor and sets the icon size back to the configured
 * one. Writing copies changed icons into the cache image, sends out the same parts in the same
 * order and goes through a replacement file. The functions that take an application number find
 * the cache and build the path, then hand over to these.
 */
#include "frame/ima_icon_cache.h"

#include "runtime/fut.h"
#include "runtime/fut_replacement.h"
#include "runtime/mes.h"
#include "runtime/mes_print.h"
#include "runtime/mif_buffer.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

// Cache files: "ZOR_BITMAP", the version and the client-data length as
// "%10d" fields, the client data, twelve big-endian words of image header,
// one big-endian 16-bit reference count per slot and the cache image as a
// compressed pixel record. Files of version 0 begin with the image header
// and carry 1-bit pixels. Every count and size read is checked against the
// bytes the file still holds before anything is allocated or divided.

namespace {

constexpr char magic[] = "ZOR_BITMAP";
// The ten letters without the string's closing zero, which is not in the file.
constexpr int magic_size = 10;
// Has to match the value list in ima_image_header::encode and the pointer list in decode; together
// they make 48 bytes.
constexpr int header_words = 12;
// Client data beyond this is no application name.
constexpr int32_t max_client_data = 4096;

// One read may deliver less than asked, so it goes on until n bytes are there. The end of the file
// and an error both give false, with out possibly filled in part.
bool read_exact(int fd, void* out, std::size_t n)
{
    auto* bytes = static_cast<uint8_t*>(out);
    while (n > 0) {
        const ssize_t got = ::read(fd, bytes, n);
        if (got <= 0)
            return false;
        bytes += got;
        n -= static_cast<std::size_t>(got);
    }
    return true;
}

// The counterpart of read_exact: a short write is continued with the rest, and false may leave
// part of the data in the file.
bool write_all(int fd, const void* data, std::size_t n)
{
    const auto* bytes = static_cast<const uint8_t*>(data);
    while (n > 0) {
        const ssize_t put = ::write(fd, bytes, n);
        if (put <= 0)
            return false;
        bytes += put;
        n -= static_cast<std::size_t>(put);
    }
    return true;
}

// Bytes left behind the position of a regular file.
int64_t bytes_left(int fd)
{
    struct stat status {};
    const off_t here = ::lseek(fd, 0, SEEK_CUR);
    // A failed call counts as nothing left, so the size checks of the callers turn the file down.
    if (::fstat(fd, &status) != 0 || here < 0)
        return 0;
    return status.st_size > here ? int64_t{status.st_size} - here : 0;
}

// Highest byte first, whatever the machine's own order: 258 becomes 0, 0, 1, 2. The unsigned copy
// gives negative values a defined bit pattern for the shifts.
void put_be32(std::vector<uint8_t>& out, int32_t value)
{
    const auto v = static_cast<uint32_t>(value);
    for (int shift = 24; shift >= 0; shift -= 8)
        out.push_back(static_cast<uint8_t>(v >> shift));
}

int32_t get_be32(const uint8_t* p)
{
    // The bytes are widened to unsigned before shifting; a first byte of 128 or more would not fit
    // a signed int when shifted by 24.
    return static_cast<int32_t>(uint32_t{p[0]} << 24 | uint32_t{p[1]} << 16 | uint32_t{p[2]} << 8 | p[3]);
}

// Pads with blanks on the left, so 1 becomes nine blanks and a "1". The largest int has ten digits
// and fills the field exactly.
void put_field(std::vector<uint8_t>& out, int value)
{
    char text[16];
    std::snprintf(text, sizeof text, "%10d", value);
    out.insert(out.end(), text, text + 10);
}

// A "%10d" field: blanks, an optional sign and digits, nothing else.
bool parse_field(const uint8_t* bytes, int32_t* value)
{
    // The field in the file has no closing zero; the eleventh byte supplies it, so that strtol
    // stops there.
    char text[11] = {};
    std::memcpy(text, bytes, 10);
    char* end = nullptr;
    const long parsed = std::strtol(text, &end, 10);
    // No digit was found, as in a field of blanks.
    if (end == text)
        return false;
    for (; *end != 0; ++end)
        if (*end != ' ')
            return false;
    // Ten digits can go beyond 32 bits: where long is wider, 9999999999 is parsed and then refused
    // here.
    if (parsed < INT32_MIN || parsed > INT32_MAX)
        return false;
    *value = static_cast<int32_t>(parsed);
    return true;
}

// "dir/icons.v2.bitm" gives "icons.v2": the directory goes, and the last dot with what follows. A
// name whose last dot is its first character stays whole, and a null path gives an empty name.
std::string base_without_extension(const char* path)
{
    if (path == nullptr)
        return "";
    std::string name = path;
    const std::size_t slash = name.find_last_of('/');
    if (slash != std::string::npos)
        name.erase(0, slash + 1);
    const std::size_t dot = name.find_last_of('.');
    if (dot != std::string::npos && dot > 0)
        name.erase(dot);
    return name;
}

// The expanded text comes as an array that is released here once it has been copied. A null result
// becomes an empty string, which callers take as failure.
std::string expanded(const std::string& path)
{
    char* text = fut_extend_filename(path.c_str());
    std::string result = text != nullptr ? text : "";
    delete[] text;
    return result;
}

// Returns true for a file of the current version or an older one; a newer one is also announced to
// the user.
bool ima_check_version(int file_version, const char* path)
{
    if (file_version > ima_version_header::current_version) {
        mes_print("\n");
        mes_printf("INFO: version of icon cache '%s'\n", path ? path : "");
        mes_print("      is newer than the currenly used software.");
        mes_printf("      Icon-Version of cache   : %d\n", file_version);
        mes_printf("      Icon-Version of software: %d\n", ima_version_header::current_version);
        mes_print("      Please contact your service organisation.");
        mes_print("\n");
    }
    return ima_version_header::current_version >= file_version;
}

}  // namespace

// ---- version header ------------------------------------------------------------------------

void ima_version_header::init(int value, const char* path)
{
    version = value;
    application_name = base_without_extension(path);
}

// The length field counts the closing zero: for the name "abc" it holds 4, and the header takes 10
// + 10 + 10 + 4 = 34 bytes. An empty name is replaced, and the zero alone would keep the length
// above 0, which both readers demand.
std::vector<uint8_t> ima_version_header::encode() const
{
    const std::string name = application_name.empty() ? "UNKNOWN" : application_name;
    std::vector<uint8_t> out(magic, magic + magic_size);
    put_field(out, version);
    put_field(out, static_cast<int>(name.size() + 1));
    out.insert(out.end(), name.begin(), name.end());
    out.push_back(0);
    return out;
}

zor_boolean ima_version_header::write_to_file(Zor_mif_buffer_class* buffer) const
{
    if (buffer == nullptr)
        return false;
    const std::vector<uint8_t> bytes = encode();
    return buffer->put_bytes(bytes.data(), static_cast<int32_t>(bytes.size()));
}

// Data without the magic text counts as version 0 and is no error. After the magic text, a bad
// field or a length beyond the data gives false.
zor_boolean ima_version_header::read_from_file(Zor_mif_buffer_class* buffer)
{
    if (buffer == nullptr)
        return false;
    const int32_t start = buffer->get_position();
    uint8_t head[30];
    if (!buffer->get_bytes(head, magic_size) || std::memcmp(head, magic, magic_size) != 0) {
        // The bytes just read belong to the image header, so the position goes back for the next
        // reader. A short read is no failure here either, hence the cleared error.
        buffer->set_position(start);
        buffer->clear_read_error();
        version = 0;
        return true;
    }
    int32_t value = 0, length = 0;
    if (!buffer->get_bytes(head + magic_size, 20) || !parse_field(head + 10, &value) ||
        !parse_field(head + 20, &length) || value <= 0 || length <= 0 || length > max_client_data ||
        buffer->would_pass_end(length))
        return false;
    version = value;
    std::string client(static_cast<std::size_t>(length), '\0');
    if (!buffer->get_bytes(client.data(), length))
        return false;
    // Other versions keep the former name, though their client data has been read past. Taking the
    // text through c_str() cuts it at the first zero byte.
    if (value == 1 || value == 2)
        application_name = client.c_str();
    return true;
}

// Reads the same layout from a descriptor but is stricter than the buffer reader: it also refuses
// versions above the current one. The descriptor is left behind the client data, where the image
// header begins.
zor_boolean ima_version_header::read_from_file(int fd, const char* path)
{
    if (fd == -1) {
        mes_print("ERROR: ima_version_header::read_from_file - undefined file descriptor.");
        return false;
    }
    const off_t start = ::lseek(fd, 0, SEEK_CUR);
    uint8_t head[30];
    if (bytes_left(fd) < magic_size || !read_exact(fd, head, magic_size) || std::memcmp(head, magic, magic_size) != 0) {
        version = 0;
        // Version 0 files start with the image header, so the bytes are given back. Where the
        // descriptor cannot seek, this fails.
        return ::lseek(fd, start, SEEK_SET) == start;
    }
    int32_t value = 0, length = 0;
    // A written 0 is refused, because version 0 stands for files without this header.
    if (!read_exact(fd, head + magic_size, 20) || !parse_field(head + 10, &value) || value == 0)
        return false;
    // Stored before the range check, so that the caller can still see the number of a newer file
    // and report it.
    version = value;
    if (value < 0 || value > current_version)
        return false;  // the caller reports a newer file
    // The length is checked against a fixed limit and the rest of the file before the string below
    // is allocated.
    if (!parse_field(head + 20, &length) || length <= 0 || length > max_client_data || length > bytes_left(fd))
        return false;
    std::string client(static_cast<std::size_t>(length), '\0');
    if (!read_exact(fd, client.data(), client.size()))
        return false;
    application_name = client.c_str();
    (void)path;
    return true;
}

void ima_version_header::print_for_debug(const char* title) const
{
    mes_printf("%s: version %d application:%s\n", title ? title : "ima_version_header", version,
               application_name.c_str());
}

// ---- image header --------------------------------------------------------------------------

void ima_image_header::init(const Zor_icon_cache* cache)
{
    // Fields not set further down stay 0 and are written to the file like that.
    last_index = icon_width = icon_height = format = offset = width = height = bitmap_pad = bytes_per_line =
        byte_order = bit_order = unit = 0;
    if (cache == nullptr)
        return;
    last_index = cache->last_index;
    icon_width = cache->icon_width;
    icon_height = cache->icon_height;
    width = cache->icon_width * cache->max_size_x;
    // Rows are rounded up: 45 icons in 20 columns give (45 + 19) / 20 = 3 rows. The test on
    // max_size_x keeps the divisor above zero.
    height = cache->max_size_x > 0
                 ? cache->icon_height * ((cache->last_index + cache->max_size_x - 1) / cache->max_size_x)
                 : 0;
}

std::vector<uint8_t> ima_image_header::encode() const
{
    std::vector<uint8_t> out;
    // The order of this list is the file format, and decode relies on the same order.
    for (int32_t value : {last_index, icon_width, icon_height, format, offset, width, height, bitmap_pad,
                          bytes_per_line, byte_order, bit_order, unit})
        put_be32(out, value);
    return out;
}

void ima_image_header::decode(const uint8_t* bytes)
{
    // bytes must hold 48 readable bytes. Fields are taken unchecked, so check_header has to follow
    // before they are used.
    int32_t* fields[header_words] = {&last_index, &icon_width, &icon_height, &format,    &offset,    &width,
                                     &height,     &bitmap_pad, &bytes_per_line, &byte_order, &bit_order, &unit};
    for (int i = 0; i < header_words; ++i)
        *fields[i] = get_be32(bytes + 4 * i);
}

// Decides whether the sizes can be used. store relies on it, since it narrows them to 16 bits
// without a test of its own.
zor_boolean ima_image_header::check_header(int file_version) const
{
    if (last_index < 0 || icon_width < 0 || icon_height < 0 || width < 0 || height < 0)
        return false;
    // Limits for version 0: at most 80 columns and 16 rows. The products are formed in 64 bits,
    // because the sizes are still unchecked at this point.
    if (file_version == 0 &&
        (last_index > 1279 || int64_t{width} > int64_t{80} * icon_width || int64_t{height} > int64_t{16} * icon_height))
        return false;
    // Slots are 16-bit numbers, and a cache with icons needs a cell size to
    // divide by.
    if (last_index > INT16_MAX || icon_width > INT16_MAX || icon_height > INT16_MAX)
        return false;
    if (last_index > 0 && (icon_width == 0 || icon_height == 0))
        return false;
    // The quotient becomes max_size_x in store and has to fit 16 bits; the next test does the same
    // for the rows.
    if (icon_width > 0 && width / icon_width > INT16_MAX)
        return false;
    if (icon_height > 0 && height / icon_height > INT16_MAX)
        return false;
    return true;
}

zor_boolean ima_image_header::store(Zor_icon_cache* cache, zor_boolean fresh) const
{
    if (cache == nullptr) {
        mes_print("ERROR: ima_image_header::store - invalid argument.");
        return false;
    }
    cache->last_index = static_cast<int16_t>(last_index);
    cache->icon_width = static_cast<int16_t>(icon_width);
    cache->icon_height = static_cast<int16_t>(icon_height);
    // A width of 640 with icons 32 wide gives 20 columns. For caches with icons, read_steps later
    // replaces this by the columns of the image it has read.
    cache->max_size_x = static_cast<int16_t>(icon_width > 0 ? width / icon_width : 0);
    // Without fresh, a cache that already has rows keeps their number.
    if (last_index > 0 && (fresh || cache->max_size_y <= 0))
        cache->max_size_y = static_cast<int16_t>(icon_height > 0 ? height / icon_height : 0);
    return true;
}

void ima_image_header::print_for_debug(const char* title) const
{
    mes_printf("\n%s\n", title ? title : "ima_image_header");
    mes_printf("last_index:      %d\n", last_index);
    mes_printf("icon_width:      %d\n", icon_width);
    mes_printf("icon_height:     %d\n", icon_height);
    mes_printf("format:          %d\n", format);
    mes_printf("offset:          %d\n", offset);
    mes_printf("width:           %d\n", width);
    mes_printf("height:          %d\n", height);
    mes_printf("bitmap_pad:      %d\n", bitmap_pad);
    mes_printf("bytes_per_line:  %d\n", bytes_per_line);
    mes_printf("byte_order:      %d\n", byte_order);
    mes_printf("bit_order:       %d\n", bit_order);
    mes_printf("unit:            %d\n", unit);
}

// ---- reading -------------------------------------------------------------------------------

zor_boolean Zor_icon_cache::read_steps(const char* path, zor_boolean fresh)
{
    const std::string full = expanded(path != nullptr ? path : "");
    if (full.empty())
        return false;
    // Only a regular file: a FIFO in its place would hang the open.
    fp = fut_open_regular_file(full.c_str());
    // From here on fp may stay open on any return; read_from_file closes it.
    if (fp < 0) {
        fp = -1;
        return false;
    }
    if (!version)
        version = std::make_unique<ima_version_header>();
    if (!image_header)
        image_header = std::make_unique<ima_image_header>();
    if (!version->read_from_file(fp, full.c_str()))
        return false;
    const int file_version = version->version;
    // Keeps the version but replaces the name read from the file by the one taken from the path.
    version->init(file_version, full.c_str());

    uint8_t words[4 * header_words];
    if (!read_exact(fp, words, sizeof words)) {
        mes_print("ERROR: ima_image_header::read_from_file - undefined file descriptor.");
        return false;
    }
    image_header->decode(words);
    // The check has to come first, because store narrows the values.
    if (!image_header->check_header(file_version) || !image_header->store(this, fresh))
        return false;

    // References.
    if (last_index > 0) {
        // Two bytes per slot must still be there before memory for them is set aside.
        if (int64_t{2} * last_index > bytes_left(fp))
            return false;
        // Without fresh, a table that is long enough is kept, so entries beyond last_index hold
        // their old counts. Otherwise it is filled anew with zeros.
        if (fresh || reference.empty() || static_cast<int>(reference.size()) < last_index)
            reference.assign(static_cast<std::size_t>(std::max<int>(last_index, capacity())), 0);
        std::vector<uint8_t> counts(static_cast<std::size_t>(2 * last_index));
        if (!read_exact(fp, counts.data(), counts.size())) {
            mes_print("ERROR: Zor_icon_cache::read_references - file descriptor not found.");
            return false;
        }
        // High byte first, as write_steps puts them out.
        for (int s = 0; s < last_index; ++s)
            reference[s] = static_cast<int16_t>(counts[2 * s] << 8 | counts[2 * s + 1]);
    }

    // Pixels.
    if (last_index > 0) {
        if (file_version == 0) {
            const ima_image_header& head = *image_header;
            std::size_t bytes = 0;
            // A row of 10 pixels needs (10 + 7) / 8 = 2 bytes, so a smaller bytes_per_line is
            // refused. The last test compares the whole image with what the file still holds,
            // before rows is allocated.
            if (head.width <= 0 || head.height <= 0 || head.bytes_per_line < (head.width + 7) / 8 ||
                !zbm_checked_data_size(head.width, head.height, 1, &bytes) ||
                int64_t{head.bytes_per_line} * head.height > bytes_left(fp))
                return false;
            std::vector<uint8_t> rows(static_cast<std::size_t>(head.bytes_per_line) * head.height);
            if (!read_exact(fp, rows.data(), rows.size()))
                return false;
            // Without a display the bytes are taken as they are.
            const int row_bytes = (head.width + 7) / 8;
            std::vector<uint8_t> bits(static_cast<std::size_t>(row_bytes) * head.height);
            // Drops the padding at the row ends: with width 20 and 4 bytes per line, the first 3
            // of each line are copied.
            for (int y = 0; y < head.height; ++y)
                std::memcpy(&bits[static_cast<std::size_t>(y) * row_bytes],
                            &rows[static_cast<std::size_t>(y) * head.bytes_per_line], row_bytes);
            // The 1-bit image becomes the cache image and is then widened to 8 bits.
            if (!Zor_bitmap::set(head.width, head.height, 1, -1, bits.data()) || !change_depth(8))
                return false;
        } else if (!Zor_bitmap::read_from_file(fp)) {
            return false;
        }
        // The image itself decides how many cells there are, not the header.
        max_size_x = static_cast<int16_t>(Zor_bitmap::w / cell_size);
        max_size_y = static_cast<int16_t>(Zor_bitmap::h / cell_size);
        // An image of 4 by 2 cells has room for 8 icons, so a header that names 10 is cut to 8.
        last_index = static_cast<int16_t>(std::min<int>(last_index, max_size_x * max_size_y));
        // The tables grow when needed, and the counts are then filled up with zeros to the same
        // capacity.
        if (capacity() < last_index)
            resize_tables(last_index);
        if (static_cast<int>(reference.size()) < capacity())
            reference.resize(static_cast<std::size_t>(capacity()), 0);
    }
    return true;
}

zor_boolean Zor_icon_cache::read_from_file(const char* path, zor_boolean, zor_boolean fresh, zor_boolean report)
{
    message_visualiser saved = nullptr;
    // Silences the messages of the whole read, including the final error report, which comes
    // before they are switched on again.
    if (!report)
        disable_messages(&saved);
    if (!version)
        version = std::make_unique<ima_version_header>();
    zor_boolean done = read_steps(path, fresh);
    // One place closes the file for every way out of read_steps; -1 means that none is open.
    if (fp != -1) {
        ::close(fp);
        fp = -1;
    }
    // A version above 1 makes the read fail here, whatever the steps returned.
    if (version->version > 1) {
        ima_check_version(version->version, path);
        done = false;
    }
    // store put the file's icon size here; the cache goes back to the configured size, after a
    // failure too.
    icon_width = static_cast<int16_t>(ima_props.get_icon_width());
    icon_height = static_cast<int16_t>(ima_props.get_icon_height());
    if (!done) {
        // Without this, slots of a half-read file would count as present.
        last_index = 0;
        mes_report_error(nullptr, 3, MES_ERROR, "File  %s  cannot be opened for read access", path ? path : "");
    }
    if (!report)
        enable_messages(saved);
    return done;
}

zor_boolean Zor_icon_cache::read_from_file(int applic, const char* path, zor_boolean)
{
    Zor_icon_cache* cache = get_icon_cache(applic);
    if (cache == nullptr || path == nullptr)
        return false;
    const std::string with_extension = std::string(path) + ".bitm";
    if (with_extension.size() > 255)
        return false;
    // The cache of application 0 is read without fresh, so its row number and reference table can
    // survive the load; others start anew.
    return cache->read_from_file(with_extension.c_str(), false, applic != 0, true);
}

// ---- writing -------------------------------------------------------------------------------

zor_boolean Zor_icon_cache::write_icon(int index)
{
    // Bitmap indices count from 1 and may be negative: 5 and -5 both mean slot 4. Index 0 gives
    // slot -1 and is refused.
    const int slot = (index < 0 ? -index : index) - 1;
    if (slot < 0 || slot >= last_index) {
        mes_printf("Zor_icon_cache::write_icon - illegal bitmap index %d (max. allowed:%d)\n", slot, last_index - 1);
        return false;
    }
    Zor_icon* icon = slot < capacity() ? icons[slot].get() : nullptr;
    // A slot without an icon is reported but returns true, and its cell in the image stays as it
    // was.
    if (icon == nullptr || !icon->valid()) {
        mes_printf("Zor_icon_cache::write_icon - icon:%lx, icon->bitmap:%lx, illegal bitmap index %d (max. "
                   "allowed:%d), no icon exists\n",
                   static_cast<unsigned long>(reinterpret_cast<uintptr_t>(icon)),
                   static_cast<unsigned long>(reinterpret_cast<uintptr_t>(icon ? icon->bitmap.get() : nullptr)),
                   index, last_index - 1);
        return true;
    }
    // Read from the image, as its width fixes where the cells lie. Below one column, the division
    // of the slot further down would have no valid divisor.
    const int columns = Zor_bitmap::w / cell_size;
    if (columns <= 0 || !Zor_bitmap::valid())
        return false;
    // The cell gets a copy at the cell size; the icon stays at screen size.
    Zor_bitmap cell(*icon->bitmap);
    cell.resize(cell_size, cell_size);
    // Cells run row by row: with 20 columns, slot 23 lies in column 3 of row 1.
    return cell.draw(*this, cell_size * (slot % columns), cell_size * (slot / columns), cell_size, cell_size, false,
                     false);
}

zor_boolean Zor_icon_cache::write_steps(int fd)
{
    if (!version)
        version = std::make_unique<ima_version_header>();
    if (!image_header)
        image_header = std::make_unique<ima_image_header>();
    std::vector<uint8_t> bytes = version->encode();
    // Takes the icon size from the cache, which write_to_file has set to the cell size for the
    // time of the write.
    image_header->init(this);
    const std::vector<uint8_t> head = image_header->encode();
    bytes.insert(bytes.end(), head.begin(), head.end());
    for (int s = 0; s < last_index; ++s) {
        // A slot without a count is written as 0, so the file holds exactly last_index counts, as
        // read_steps expects.
        const int16_t count = s < static_cast<int>(reference.size()) ? reference[s] : 0;
        bytes.push_back(static_cast<uint8_t>(static_cast<uint16_t>(count) >> 8));
        bytes.push_back(static_cast<uint8_t>(count));
    }
    if (!write_all(fd, bytes.data(), bytes.size()))
        return false;
    // An empty cache ends after its headers; read_steps likewise looks for no pixels then.
    if (last_index <= 0)
        return true;
    // Edited icons live outside the cache image, so they have to be copied into it before the
    // image is written below.
    for (int s = 0; s < last_index && s < static_cast<int>(changed.size()); ++s)
        if (changed[s] != 0)
            write_icon(s + 1);
    return Zor_bitmap::write_to_file(fd, true);
}

zor_boolean Zor_icon_cache::write_to_file(const char* path, zor_boolean)
{
    // The file describes cells of cell_size, not of screen size. There is no early return, so both
    // values are put back after a failure as well.
    const int16_t saved_width = icon_width, saved_height = icon_height;
    icon_width = icon_height = cell_size;
    bool done = false;
    const std::string full = expanded(path != nullptr ? path : "");
    if (!full.empty()) {
        if (!version)
            version = std::make_unique<ima_version_header>();
        version->init(ima_version_header::current_version, full.c_str());
        Fut_replacement file(full.c_str());
        const bool written = file.fd() != -1 && write_steps(file.fd());
        // finish stands first so that it is called even when nothing was written, and learns from
        // its argument how the write went. Success needs both.
        done = file.finish(written) && written;
    }
    icon_width = saved_width;
    icon_height = saved_height;
    if (!done)
        mes_report_error(nullptr, 1, MES_ERROR, "File  %s  cannot be opened for write access", path ? path : "");
    return done;
}

// An applic of -1 is looked up by name. crash changes the extension, so that such a file lies
// beside the normal one.
zor_boolean Zor_icon_cache::write_to_file(int applic, const char* name, zor_boolean, zor_boolean crash)
{
    if (applic == -1)
        applic = get_applic_index(name);
    if (applic < 0 || name == nullptr)
        return false;
    Zor_icon_cache* cache = get_icon_cache(applic);
    if (cache == nullptr)
        return false;
    // In tool mode the name is already the path without extension. Otherwise "abc" becomes
    // "#/abc/abc", which is then expanded.
    std::string path = ima_display_state.tool_mode ? std::string(name)
                                                   : expanded(std::string("#/") + name + "/" + name);
    path += crash ? ".bitm_crash" : ".bitm";
    // Nothing to save counts as success, and no file is touched.
    if (!cache->has_changed()) {
        mes_printf("Bitmap file '%s' did not change.\n", path.c_str());
        return true;
    }
    const zor_boolean done = cache->write_to_file(path.c_str(), false);
    // A failed write keeps the edits marked, so that a later save writes them.
    if (done) {
        cache->reset_changed();
        mes_printf("Written bitmap file '%s'.\n", path.c_str());
    } else {
        mes_printf("ERROR: failed to write bitmap file '%s'.\n", path.c_str());
    }
    return done;
}

// ---- icons for picking ----------------------------------------------------------------------

int Zor_icon_cache::read_loaded_icons(const char* path)
{
    // This cache is shared with read_directory, so each load replaces what the other brought in.
    Zor_icon_cache& loaded = ima_loaded_icons();
    loaded.reset();
    loaded.init();
    // The result need not be looked at: after a failure last_index is 0, and that is what the
    // caller gets.
    loaded.read_from_file(path, false, true, true);
    ima_set_reference_icons(&loaded);
    return loaded.last_index;
}

// Loads the images of a directory and passes them on to the init that takes an array of bitmaps.
// Without a directory, or without a readable image, that one is called with a count of 0.
zor_boolean Zor_icon_cache::init(const char* directory, const char* filter)
{
    std::vector<std::unique_ptr<Zor_bitmap>> images;
    char** names = nullptr;
    int count = 0;
    if (directory != nullptr && *directory != 0 &&
        fut_list_directory(directory, filter, true, false, &names, &count)) {
        for (int i = 0; i < count; ++i) {
            const std::string path = std::string(directory) + "/" + names[i];
            auto image = std::make_unique<Zor_bitmap>();
            // Files that do not load as an image are skipped, so icon positions follow the loaded
            // images and not the directory listing.
            if (image->read_bitmap_file(path.c_str()) && image->valid()) {
                image->comment = path;
                images.push_back(std::move(image));
            }
            // Each name and then the array itself are released here, whether or not the image
            // could be used.
            delete[] names[i];
        }
        delete[] names;
    }
    // These pointers are borrowed: images keeps the bitmaps and destroys them on return.
    std::vector<Zor_bitmap*> pointers;
    for (auto& image : images)
        pointers.push_back(image.get());
    return init(pointers.data(), static_cast<int>(pointers.size()));
}

int Zor_icon_cache::read_directory(const char* directory, const char* filter)
{
    Zor_icon_cache& loaded = ima_loaded_icons();
    // Counts from an earlier load would otherwise stay attached to the new icons.
    loaded.reference.clear();
    const bool done = directory != nullptr && *directory != 0 && loaded.init(directory, filter);
    ima_set_reference_icons(&loaded);
    // The cache becomes the reference set even after a failure, which the caller sees as 0.
    return done ? loaded.last_index : 0;
}

zor_boolean Zor_icon_cache::read_merged_icons(const char* path)
{
    if (path == nullptr)
        return false;
    Zor_icon_cache& merged = ima_merged_icons();
    if (merged.last_index > 0)
        merged.reference.clear();
    const std::string with_extension = std::string(path) + ".bitm";
    // Read as fresh and with messages on, so the former row number and counts do not carry over
    // once the file's headers are accepted.
    return merged.read_from_file(with_extension.c_str(), false, true, true);
}
