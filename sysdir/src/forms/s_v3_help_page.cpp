/*
 * Turns the bytes of a help file into drawing records, texts and links. Loading resolves the path,
 * reads the file, falls back to the "nohelp" page and hands the bytes to the parser, which picks a
 * reader by each record's leading letter. The readers share one reader state, whose `more` flag
 * ends the parse once the data runs out, and they put their records into the page, which owns the
 * storage.
 */
#include "v3_forms/v3_help_page.h"

#include <cerrno>
#include <cmath>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "runtime/fut.h"
#include "runtime/mes_print.h"
#include "v3_base/v3_messages.h"
#include "v3_base/v3_names.h"
#include "v3_base/v3_versions.h"

namespace {
const V3_source_version version("s_v3_help_page", __DATE__, __TIME__);

constexpr double pi = 3.14159265358979323846;

void* allocate_record(void* context)
{
    // A deque keeps its elements in place when it grows at the end, so the pointers linking the
    // records stay valid.
    return &static_cast<V3_help_page*>(context)->storage.emplace_back();
}

void read_arc(V3_help_reader& r, V3_help_page& page)
{
    int32_t p[6] = {};
    for (int32_t& v : p)
        help_read_short(r, &v);
    // Checked once after all six numbers and before a record is made, so a truncated arc leaves
    // nothing behind.
    if (!r.more)
        return;
    for (int k = 0; k < 6; k += 2) {
        p[k] += r.origin_x;
        p[k + 1] += r.origin_y;
    }
    int32_t cx = 0, cy = 0;
    // Points that give no circle drop the arc, but its bytes are already read, so the next record
    // starts in the right place.
    if (!circle_through_points(p[0], p[1], p[2], p[3], p[4], p[5], &cx, &cy))
        return;
    const double to64 = 180.0 * 64.0 / pi;
    // The y difference is taken the other way round than x, because y grows downwards on the page
    // while the angles count upwards.
    const auto start = static_cast<int32_t>(help_vector_angle(p[0] - static_cast<double>(cx), cy - static_cast<double>(p[1])) * to64);
    const auto end = static_cast<int32_t>(help_vector_angle(p[4] - static_cast<double>(cx), cy - static_cast<double>(p[5])) * to64);
    int32_t extent = end - start;
    // 23040 is a full turn in 1/64 degree. From 17280 (270 degrees) to 5760 (90 degrees) the
    // difference -11520 becomes 11520, half a turn; equal angles give a whole circle.
    if (end <= start)
        extent += 23040;
    V3_help_record* record = help_new_record(page.list);
    record->kind = 2;
    record->style = r.style;
    for (int k = 0; k < 6; ++k)
        record->values[k] = p[k];
    record->values[6] = cx;
    record->values[7] = cy;
    record->values[8] = start;
    record->values[9] = extent;
    record->real = static_cast<float>(std::hypot(double(p[0]) - cx, double(p[1]) - cy));
}

void read_text(V3_help_reader& r, V3_help_page& page, bool& first)
{
    int32_t v[4] = {};
    for (int32_t& x : v)
        help_read_short(r, &x);
    int32_t unused = 0;
    // Read only to move past the field; the text begins after it.
    help_read_long(r, &unused);
    if (!r.more)
        return;
    std::string text;
    // The text ends at a zero byte, at byte 26, at the end of the data or at 799 characters.
    while (text.size() < 799) {
        const uint8_t c = help_read_byte(r);
        if (!r.more || c == 0 || c == 26)
            break;
        text.push_back(static_cast<char>(c));
    }
    V3_help_record* record = help_new_record(page.list);
    record->kind = v3_help_text_node;
    for (int k = 0; k < 4; ++k)
        record->values[k] = v[k];
    record->values[4] = first ? 1 : 0;
    // The index is taken before the text is appended, so it names the place the text is about to
    // get.
    record->values[5] = static_cast<int32_t>(page.texts.size());
    page.texts.push_back(std::move(text));
    first = false;
    // The reader ran out inside the text: nothing follows.
    r.more = r.more && r.position < r.size;
}

void read_link(V3_help_reader& r, V3_help_page& page)
{
    int32_t x = 0, y = 0, length = 0;
    help_read_short(r, &x);
    help_read_short(r, &y);
    help_read_long(r, &length);
    if (!r.more)
        return;
    std::string topic;
    for (int32_t k = 0; k < length; ++k) {
        const uint8_t c = help_read_byte(r);
        if (!r.more)
            break;
        // Bytes beyond 31 are still read though not kept, since the next record begins after the
        // full length.
        if (topic.size() < 31)
            topic.push_back(static_cast<char>(c));
    }
    // The link keeps the file's coordinates, while its dot below is moved by the origin; whoever
    // compares a pick with links must allow for that.
    page.links.insert(page.links.begin(), V3_help_link{x, y, std::move(topic)});
    V3_help_record* dot = help_new_record(page.list);
    dot->kind = v3_help_link_dot;
    dot->values[0] = x + r.origin_x;
    dot->values[1] = y + r.origin_y;
}

// The base readers keep a record whose numbers ran out: it is dropped.
void whole(V3_help_reader& r, V3_help_list& list, void (*read)(V3_help_reader&, V3_help_list&))
{
    // A changed head shows that the reader added a record; only then is the front one dropped, so
    // an earlier complete record is not lost.
    V3_help_record* before = list.head;
    read(r, list);
    if (!r.more && list.head && list.head != before)
        list.head = list.head->next;
}

bool read_file(const std::string& path, std::vector<uint8_t>& bytes, bool& opened)
{
    // Another kind of file (a FIFO, a device, a folder) is refused before
    // anything waits on it.
    const int fd = fut_open_regular_file(path.c_str());
    // Something that exists but is no regular file counts as opened, so the caller reports a read
    // failure and does not go on to "nohelp".
    const bool other_kind = fd < 0 && (errno == EISDIR || errno == EINVAL);
    opened = fd >= 0 || other_kind;
    if (!opened)
        return false;
    struct stat status {};
    bool ok = true;
    if (other_kind || ::fstat(fd, &status) != 0) {
        v3_system_error("read");
        mes_printf("can't read %s\n", path.c_str());
        ok = false;
    } else {
        bytes.resize(static_cast<std::size_t>(status.st_size));
        std::size_t done = 0;
        while (done < bytes.size()) {
            const ssize_t n = ::read(fd, bytes.data() + done, bytes.size() - done);
            // A read may return fewer bytes than asked for, hence the loop. Zero before the
            // expected size counts as a failure too, or the loop would not end.
            if (n <= 0) {
                v3_system_error("report");
                ok = false;
                break;
            }
            done += static_cast<std::size_t>(n);
        }
    }
    if (fd >= 0)
        ::close(fd);
    return ok;
}

} // namespace

// The list gets the page's own address for allocating records, so a page must stay where it was
// built; copying is deleted for that reason.
V3_help_page::V3_help_page()
{
    list.allocate = allocate_record;
    list.context = this;
}

std::unique_ptr<V3_help_page> help_parse_page(std::span<const uint8_t> bytes, int32_t origin_x, int32_t origin_y)
{
    auto page = std::make_unique<V3_help_page>();
    V3_help_reader r;
    r.bytes = bytes.data();
    // The reader counts positions in 32 bits, so a larger input is cut to INT32_MAX.
    r.size = static_cast<int32_t>(std::min<std::size_t>(bytes.size(), INT32_MAX));
    r.origin_x = origin_x;
    r.origin_y = origin_y;
    bool first = true;
    while (r.more && r.position < r.size) {
        switch (help_read_byte(r)) {
        case 's': help_read_style(r); break;
        case 'l': whole(r, page->list, help_read_line); break;
        case 'a': read_arc(r, *page); break;
        case 'c': whole(r, page->list, help_read_circle); break;
        case 'p': help_read_polyline(r, page->list); break;
        case 't': read_text(r, *page, first); break;
        case 'b': read_link(r, *page); break;
        // An unknown letter is skipped by itself, and the parse tries again at the next byte.
        default: break;
        }
    }
    return page;
}

std::string help_page_path(const std::string& path, const std::string& application, const std::string& topic)
{
    return path + application + ".hlp/" + topic;
}

std::unique_ptr<V3_help_page> help_load_page(const std::string& application, const std::string& topic,
                                             int32_t origin_x, int32_t origin_y)
{
    const std::string folder = "#/v3x/help/";
    std::string path = v3_resolve_filename(help_page_path(folder, application, topic));
    std::vector<uint8_t> bytes;
    bool opened = false;
    bool ok = read_file(path, bytes, opened);
    // Only a topic that could not be opened leads to "nohelp"; one that opened but failed to read
    // gives an empty page.
    if (!opened) {
        path = v3_resolve_filename(help_page_path(folder, application, "nohelp"));
        ok = read_file(path, bytes, opened);
        if (!opened) {
            v3_system_error("open");
            mes_printf("can't open %s\n", path.c_str());
        }
    }
    // Bytes from a broken read are thrown away, so no half-read page is shown.
    if (!ok)
        bytes.clear();
    return help_parse_page(bytes, origin_x, origin_y);
}

// Finds the angle in the first quadrant and then folds it by the signs, x before y. For (-1, -1)
// it goes from pi/4 to 3 pi/4, then to -3 pi/4, and a full turn more gives 5 pi/4. The zero vector
// gives 0.
double help_vector_angle(double dx, double dy)
{
    constexpr double tolerance = 1e-10;
    // The smaller side is divided by the larger, which keeps the quotient at 1 or below and avoids
    // dividing by a value near zero.
    const double ax = std::fabs(dx), ay = std::fabs(dy);
    double angle;
    if (ax <= tolerance)
        angle = ay > tolerance ? pi / 2 : 0.0;
    else if (ax < ay)
        angle = pi / 2 - std::atan(ax / ay);
    else
        angle = ay <= tolerance ? 0.0 : std::atan(ay / ax);
    if (dx < 0)
        angle = pi - angle;
    if (dy < 0)
        angle = -angle;
    if (angle < 0)
        angle += 2 * pi;
    return angle;
}
