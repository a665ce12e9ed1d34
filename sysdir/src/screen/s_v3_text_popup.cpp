#include "v3_screen/v3_text_popup.h"

#include "v3_base/v3_versions.h"

#include <algorithm>

namespace {
const V3_source_version version("sysdir/src/screen/s_v3_text_popup", __DATE__, __TIME__);
constexpr std::size_t text_limit = 1023;
} // namespace

V3_popup_layout v3_layout_text_popup(const std::string& input)
{
    const std::string text = input.substr(0, text_limit);
    V3_popup_layout layout;
    std::string line;
    int number = 2;
    int field_start = -1;
    std::vector<V3_popup_field> line_fields;
    for (const char c : text) {
        if (c == '%' || c == '\n') {
            layout.longest = std::max(layout.longest, static_cast<int>(line.size()));
            layout.lines.push_back({line, number});
            for (V3_popup_field& f : line_fields)
                layout.fields.push_back(f);
            line_fields.clear();
            line.clear();
            field_start = -1;
            number += c == '%' ? 1 : 2;
            layout.line_count += c == '%' ? 1 : 2;
            continue;
        }
        const int column = static_cast<int>(line.size());
        if (c == '<' || c == '[') {
            field_start = column;
            line += ' ';
        } else if ((c == '>' || c == ']') && field_start >= 0) {
            V3_popup_field f;
            f.number = static_cast<int>(layout.fields.size() + line_fields.size()) + 1;
            f.line = number;
            f.first = field_start;
            f.last = column;
            f.is_default = c == '>';
            if (f.is_default)
                layout.default_field = f.number;
            line_fields.push_back(f);
            field_start = -1;
            line += ' ';
        } else {
            line += c;
        }
    }
    layout.longest = std::max(layout.longest, static_cast<int>(line.size()));
    return layout;
}

int v3_popup_field_at(const V3_popup_layout& layout, const V3_popup_geometry& g, int px, int py)
{
    for (const V3_popup_line& line : layout.lines) {
        const int n = static_cast<int>(line.text.size());
        const int x0 = g.x + (g.width - n * g.cell_width) / 2 + g.cell_width / 2;
        // The hit test counts lines from 1 where the drawing counts from 2.
        const int top = g.y + (line.number - 1) * g.line_height - g.line_height / 2;
        for (const V3_popup_field& f : layout.fields)
            if (f.line == line.number && x0 + f.first * g.cell_width < px && px < x0 + f.last * g.cell_width &&
                top < py && py < top + 2 * g.line_height)
                return f.number;
    }
    return 0;
}
