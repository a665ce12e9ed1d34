/*
 * Captures what a browser column draws, so that a test can compare plain strings. The two draw
 * overrides append to drawn and then pass the call on to the base class. show fills that list,
 * cells reads it back, and decoded goes by the column's own positions instead.
 */
#include "bro_fixture.h"

#include "dbm/zor_node.h"

#include <sstream>

Recording_column::Recording_column()
    : Zor_column_window(nullptr, "win_c2", false, 0, false, 0, 28, 28, 1, 0, 1, false)
{
    // One column of ten cells.
    apply_layout(Col_layout{1, 10, 28, 289});
}

void Recording_column::draw_cell_text(int appl, int index, const char* name, int pos)
{
    drawn.push_back(name != nullptr ? name : "");
    Zor_column_window::draw_cell_text(appl, index, name, pos);
}

void Recording_column::draw_cell_icon_text(int appl, int index, const char* name, int pos, int appl_with,
                                           int index_with, const char* name_with)
{
    drawn.push_back(std::string(name != nullptr ? name : "") + "+" + (name_with != nullptr ? name_with : ""));
    Zor_column_window::draw_cell_icon_text(appl, index, name, pos, appl_with, index_with, name_with);
}

void Recording_column::show(const zor_column_method_rec& method, void* nodes)
{
    set_contents(nodes, method.draw_funct, method.high_funct, method.decode_funct, nullptr, nullptr, nullptr,
                 nullptr, nullptr);
    // Clears after set_contents, so that only the draw routine's own calls are counted.
    drawn.clear();
    if (method.draw_funct != nullptr)
        method.draw_funct(this);
}

std::string Recording_column::cells() const
{
    std::ostringstream out;
    for (std::size_t i = 0; i < drawn.size(); ++i) {
        // Entries count from 0 and positions from 1, so drawn[0] is tested as position 1. The
        // pairing holds only when the routine draws from the top without gaps.
        const int pos = static_cast<int>(i) + 1;
        out << (i > 0 ? " " : "") << drawn[i] << (find_cell(pos) ? "#" : "");
    }
    return out.str();
}

std::string Recording_column::decoded()
{
    std::ostringstream out;
    for (int pos = 1; pos <= get_depth(); ++pos) {
        zor_column_type type = zor_column_type_invalid;
        auto* node = static_cast<zor_node_rec*>(get_cell_object(pos, &type));
        // A node without a name gives "?", which keeps it apart from an empty position.
        out << (pos > 1 ? " " : "") << (node == nullptr ? "-" : (node->name != nullptr ? node->name : "?"));
    }
    return out.str();
}
