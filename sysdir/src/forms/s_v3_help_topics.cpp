#include "v3_forms/v3_help_page.h"

#include <cmath>
#include <cstring>

#include "v3_base/v3_versions.h"
#include "v3_screen/v3_desktop.h"
#include "v3_tables/v3_rule_node.h"

namespace {
const V3_source_version version("s_v3_help_topics", __DATE__, __TIME__);

std::string node_name(const v3_rule_node* node)
{
    const std::size_t n = strnlen(node->text, sizeof node->text);
    std::string name(node->text, n);
    return name.substr(0, name.find(' '));
}

// The application and primitive of a command's rest of name, level 1 first.
std::string command_topic(const std::string& rest)
{
    for (v3_rule_node* level : v3_desktop().level) {
        for (const v3_rule_node* node = level; node; node = node->next2) {
            const std::string application = node_name(node);
            if (application.empty() || rest.compare(0, application.size(), application) != 0)
                continue;
            std::string topic = application;
            const std::string command = rest.substr(application.size());
            for (const v3_rule_node* child = v3_first_child(node); child; child = child->next2)
                if (node_name(child) == command) {
                    topic += std::to_string(child->number);
                    break;
                }
            return topic;
        }
    }
    return {};
}

} // namespace

std::string help_topic_name(const std::string& name)
{
    const std::size_t dot = name.rfind('.');
    if (dot == std::string::npos)
        return name;
    const std::string stem = name.substr(0, dot);
    if (stem.compare(0, 3, "ck1") == 0 || stem.compare(0, 3, "ck2") == 0)
        return stem.substr(1, 2) + command_topic(stem.substr(3));
    return stem.substr(0, 14);
}

int32_t help_window_origin(int32_t area, int32_t window) { return area > window ? (area - window) / 2 : 5; }

bool V3_help_history::follow(const std::vector<V3_help_link>& links, int32_t window_x, int32_t window_y,
                             int32_t pick_x, int32_t pick_y)
{
    const V3_help_link* nearest = nullptr;
    double best = 0;
    for (const V3_help_link& link : links) {
        const double d = std::hypot(double(pick_x) - (window_x + link.x + 5), double(pick_y) - (window_y + link.y + 5));
        if (!nearest || d < best) {
            nearest = &link;
            best = d;
        }
    }
    if (!nearest)
        return true;
    if (nearest->topic == "a")
        return false;
    if (nearest->topic == "q") {
        if (stack_.size() <= 1)
            return false;
        stack_.pop_back();
    } else {
        stack_.push_back(nearest->topic);
    }
    return true;
}

void help_add_footer_links(std::vector<V3_help_link>& links)
{
    links.insert(links.begin(), V3_help_link{25, 485, "q"});
    links.insert(links.begin(), V3_help_link{605, 485, "a"});
}
