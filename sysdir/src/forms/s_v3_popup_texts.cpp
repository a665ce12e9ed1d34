#include "v3_forms/v3_popup_texts.h"

#include <algorithm>
#include <cctype>
#include <cstdio>

#include "v3_base/v3_files.h"
#include "v3_base/v3_versions.h"

namespace {
const V3_source_version version("s_v3_popup_texts", __DATE__, __TIME__);

constexpr int list_width = 73;

bool network_name(const std::string& path) { return path.size() >= 2 && path[0] == '\\' && path[1] == '\\'; }

void walk(const V3_structure_node& node, const std::string labels[2], const std::string& instance_label, int w,
          bool root, bool cut, std::vector<std::string>& out)
{
    if (!node.name.empty()) {
        std::string label = root ? labels[0] : node.kind == 0 ? labels[1] : instance_label + std::to_string(node.count);
        label.resize(std::max<std::size_t>(label.size(), static_cast<std::size_t>(w)), ' ');
        std::string name = node.name;
        const int room = list_width - w;
        if (cut && static_cast<int>(name.size()) > room)
            name.resize(static_cast<std::size_t>(std::max(room, 0)));
        const int length = static_cast<int>(name.size());
        std::string indent;
        if (3 * node.depth + length < room) {
            indent.assign(static_cast<std::size_t>(3 * node.depth), ' ');
        } else {
            char depth[16];
            std::snprintf(depth, sizeof depth, ">%3d:", node.depth);
            indent.assign(static_cast<std::size_t>(std::max(3 * ((room - length) / 3), 0)), ' ');
            indent += depth;
        }
        out.push_back(label + indent + name);
    }
    for (const V3_structure_node& child : node.instances)
        walk(child, labels, instance_label, w, false, cut, out);
    for (const V3_structure_node& child : node.submodels)
        walk(child, labels, instance_label, w, false, cut, out);
}

} // namespace

std::string v3_path_set_separators(char separator, const std::string& path)
{
    std::string out = path;
    const std::size_t from = network_name(path) ? 2 : 0;
    if (separator == '/') {
        v3_fut_translate_slash(out.data() + from);
        return out;
    }
    for (std::size_t k = from; k < out.size(); ++k) {
        char& c = out[k];
        if (separator == '\\' && c == '/')
            c = '\\';
        else if (separator != '/' && separator != '\\' && (c == '/' || c == '\\'))
            c = separator;
    }
    return out;
}

std::string v3_path_to_slashes(const std::string& path) { return v3_path_set_separators('/', path); }

std::string v3_path_upper_drive(const std::string& path)
{
    std::string out = path;
    if (out.size() >= 2 && std::isalpha(static_cast<unsigned char>(out[0])) && out[1] == ':')
        out[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(out[0])));
    return out;
}

std::string v3_path_normalize(const std::string& path) { return v3_path_to_slashes(v3_path_upper_drive(path)); }

V3_structure_node& V3_structure_node::add_instance(const std::string& instance)
{
    for (V3_structure_node& child : instances)
        if (child.name == instance) {
            ++child.count;
            return child;
        }
    V3_structure_node child;
    child.name = instance;
    child.depth = depth + 1;
    child.kind = 1;
    instances.insert(instances.begin(), std::move(child));
    return instances.front();
}

V3_structure_node& V3_structure_node::add_submodel(const std::string& submodel)
{
    V3_structure_node child;
    child.name = submodel;
    child.depth = depth + 1;
    submodels.push_back(std::move(child));
    return submodels.back();
}

std::vector<std::string> v3_structure_lines(const V3_structure_node& root, const std::string& root_label,
                                            const std::string& submodel_label, const std::string& instance_label,
                                            bool cut)
{
    const int w = static_cast<int>(std::max({root_label.size(), submodel_label.size(), instance_label.size()})) + 6;
    const std::string labels[2] = {root_label, submodel_label};
    std::vector<std::string> out;
    walk(root, labels, instance_label, w, true, cut, out);
    return out;
}

bool v3_colour_step_button(int object, int& channel, int& step)
{
    struct Button {
        int object, channel, step;
    };
    static constexpr Button buttons[] = {{9, 0, 16},  {5, 0, 64},  {6, 0, 192},  {8, 0, 240},
                                         {21, 1, 16}, {17, 1, 64}, {18, 1, 192}, {20, 1, 240},
                                         {15, 2, 16}, {11, 2, 64}, {12, 2, 192}, {14, 2, 240}};
    for (const Button& b : buttons)
        if (b.object == object) {
            channel = b.channel;
            step = b.step;
            return true;
        }
    return false;
}

std::uint16_t v3_colour_shift(std::uint16_t channel, int step)
{
    return static_cast<std::uint16_t>(channel + static_cast<unsigned>(step & 0xff) * 256u);
}

std::uint8_t v3_two_way_answer(int result, std::uint8_t flag)
{
    return result == 2 ? 255 : result == 3 ? 0 : flag;
}

int v3_three_way_answer(int result, int choice) { return result >= 2 && result <= 4 ? result - 1 : choice; }

void v3_popup_menu_position(int pointer_x, int pointer_y, int form_width, int form_height, int window_width,
                            int window_height, int& x, int& y)
{
    x = pointer_x - 25;
    y = pointer_y - 25;
    if (x + form_width >= window_width)
        x = window_width - form_width - 10;
    if (y + form_height >= window_height)
        y = window_height - form_height - 10;
    x = std::max(x, 10);
    y = std::max(y, 10);
}

void v3_fit_width(int n, int char_width, int& x, int& width)
{
    const int centre = x + width / 2;
    width = (n + 2) * char_width;
    x = centre - width / 2;
}

bool v3_palette_colour_valid(int object, int colours) { return object >= 1 && object <= 64 && object <= colours; }
