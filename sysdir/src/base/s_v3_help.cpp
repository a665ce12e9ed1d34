#include "v3_base/v3_help.h"

#include <algorithm>
#include <new>
#include "v3_base/v3_versions.h"

namespace {
const V3_source_version version("s_v3_help", __DATE__, __TIME__);
} // namespace

uint8_t help_read_byte(V3_help_reader& r)
{
    if (r.position >= 0 && r.position < r.size) {
        r.last = r.bytes[r.position++];
        return r.last;
    }
    r.more = false;
    return 0;
}

namespace {

bool left(V3_help_reader& r, int32_t n)
{
    if (r.position >= 0 && r.position <= r.size - n)
        return true;
    r.more = false;
    return false;
}

uint32_t combine(const V3_help_reader& r, int32_t n)
{
    uint32_t v = 0;
    for (int32_t k = 0; k < n; ++k) {
        const uint32_t b = r.bytes[r.position + (r.lsb_first ? n - 1 - k : k)];
        v = (v << 8) | b;
    }
    return v;
}

} // namespace

void help_read_short(V3_help_reader& r, int32_t* value)
{
    if (!left(r, 2))
        return;
    *value = static_cast<int16_t>(combine(r, 2));
    r.position += 2;
}

void help_read_long(V3_help_reader& r, int32_t* value)
{
    if (!left(r, 4))
        return;
    *value = static_cast<int32_t>(combine(r, 4));
    r.position += 4;
}

void help_read_text(V3_help_reader& r, char* text)
{
    help_read_byte(r);
    int32_t n = 0;
    while (n < 799) {
        const uint8_t c = help_read_byte(r);
        if (!r.more || c == 0 || c == 26)
            break;
        text[n++] = static_cast<char>(c);
    }
    text[n] = '\0';
}

void help_read_chars(V3_help_reader& r, char* text, int32_t n)
{
    int32_t k = 0;
    const int32_t limit = n < 799 ? n : 799;
    while (k < limit) {
        const uint8_t c = help_read_byte(r);
        if (!r.more)
            break;
        text[k++] = static_cast<char>(c);
    }
    text[k] = '\0';
}

V3_help_record* help_new_record(V3_help_list& list)
{
    void* block = list.allocate ? list.allocate(list.context) : nullptr;
    if (!block)
        return nullptr;
    auto* record = new (block) V3_help_record;
    record->next = list.head;
    list.head = record;
    return record;
}

void help_read_style(V3_help_reader& r) { help_read_short(r, &r.style); }

namespace {

void line(V3_help_reader& r, V3_help_list& list, int32_t x1, int32_t y1, int32_t x2, int32_t y2)
{
    V3_help_record* record = help_new_record(list);
    if (!record)
        return;
    record->kind = 0;
    record->style = r.style;
    record->values[0] = x1 + r.origin_x;
    record->values[1] = y1 + r.origin_y;
    record->values[2] = x2 + r.origin_x;
    record->values[3] = y2 + r.origin_y;
}

} // namespace

void help_read_line(V3_help_reader& r, V3_help_list& list)
{
    int32_t v[4] = {};
    for (int32_t& x : v)
        help_read_short(r, &x);
    line(r, list, v[0], v[1], v[2], v[3]);
}

void help_read_circle(V3_help_reader& r, V3_help_list& list)
{
    int32_t v[3] = {};
    for (int32_t& x : v)
        help_read_short(r, &x);
    V3_help_record* record = help_new_record(list);
    if (!record)
        return;
    record->kind = 1;
    record->style = r.style;
    record->values[0] = v[0] + r.origin_x;
    record->values[1] = v[1] + r.origin_y;
    record->values[2] = v[2];
}

void help_read_polyline(V3_help_reader& r, V3_help_list& list)
{
    int32_t n = 0;
    help_read_short(r, &n);
    int32_t px = 0, py = 0;
    for (int32_t k = 0; k < n && r.more; ++k) {
        int32_t x = 0, y = 0;
        help_read_short(r, &x);
        help_read_short(r, &y);
        if (!r.more)
            break;
        if (k > 0)
            line(r, list, px, py, x, y);
        px = x;
        py = y;
    }
}

bool circle_through_points(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t x3, int32_t y3, int32_t* cx,
                           int32_t* cy)
{
    // 64-bit: the squares of 32-bit coordinates.
    const int64_t X1 = x1, Y1 = y1, X2 = x2, Y2 = y2, X3 = x3, Y3 = y3;
    const bool degenerate = (X1 == X2 && X2 == X3) || (Y1 == Y2 && Y2 == Y3) || (X1 == X2 && Y1 == Y2) ||
                            (X2 == X3 && Y2 == Y3) || (X1 == X3 && Y1 == Y3) ||
                            (X1 - X2) * (Y3 - Y2) == (X3 - X2) * (Y1 - Y2);
    if (degenerate) {
        *cx = x1;
        *cy = y1;
        return false;
    }
    double x;
    double y;
    if (Y1 == Y2) {
        x = static_cast<double>((X1 + X2) / 2 + ((Y1 * Y1 - Y2 * Y2) / 2) / (X1 - X2));
        y = static_cast<double>(((X3 * X3 - X2 * X2) / 2) / (Y3 - Y2)) - static_cast<double>(X3 - X2) * x / static_cast<double>(Y3 - Y2) +
            static_cast<double>((Y2 + Y3) / 2);
    } else {
        const int64_t s = X1 * X1 - X2 * X2;
        if (Y2 == Y3)
            x = static_cast<double>((X2 + X3) / 2 + ((Y3 * Y3 - Y2 * Y2) / 2) / (X3 - X2));
        else
            x = static_cast<double>((s + (Y1 - Y2) * (Y1 - Y3)) * (Y3 - Y2) + (Y1 - Y2) * (X2 * X2 - X3 * X3)) / 2.0 /
                static_cast<double>((X1 - X2) * (Y3 - Y2) - (X3 - X2) * (Y1 - Y2));
        y = static_cast<double>((s / 2) / (Y1 - Y2)) - static_cast<double>(X1 - X2) * x / static_cast<double>(Y1 - Y2) +
            static_cast<double>((Y1 + Y2) / 2);
    }
    // Nearly collinear points put the centre far away: kept in range.
    auto whole = [](double v) { return static_cast<int32_t>(std::clamp(v, -2147483648.0, 2147483647.0)); };
    *cx = whole(x);
    *cy = whole(y);
    return true;
}
