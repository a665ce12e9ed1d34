#pragma once

// A page of the V3 help: the drawing records of one help file, its links,
// topic names and the walk through the pages, without a display.

#include <cstdint>
#include <deque>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "v3_base/v3_help.h"

// Node kinds beside the line (0), circle (1) and arc (2) of the base readers.
constexpr int32_t v3_help_text_node = 3;
constexpr int32_t v3_help_link_dot = 4;

struct V3_help_link {
    int32_t x = 0, y = 0;
    std::string topic; // at most 31 characters
};

// Arc values: x1 y1 x2 y2 x3 y3 cx cy start extent (1/64 degree), radius in
// `real`. Text values: x y and the two further numbers, first flag, index
// into `texts`. Link dots: x y (moved by the origin).
struct V3_help_page {
    V3_help_page();
    V3_help_page(const V3_help_page&) = delete;
    V3_help_page& operator=(const V3_help_page&) = delete;

    V3_help_list list; // the display list from its head: reverse file order
    std::vector<std::string> texts;
    std::vector<V3_help_link> links; // front-inserted order
    std::deque<V3_help_record> storage;
};

// The records of a help file; parsing ends where a number would run past
// the end.
std::unique_ptr<V3_help_page> help_parse_page(std::span<const uint8_t> bytes, int32_t origin_x, int32_t origin_y);

// "#/v3x/help/<application>.hlp/<topic>", or "nohelp" in the same folder
// when the topic cannot be opened; an empty page after "can't open %s\n".
std::unique_ptr<V3_help_page> help_load_page(const std::string& application, const std::string& topic,
                                             int32_t origin_x, int32_t origin_y);
std::string help_page_path(const std::string& path, const std::string& application, const std::string& topic);

// The direction of (dx, dy) in [0, 2 pi).
double help_vector_angle(double dx, double dy);

// A file name as a topic: its extension cut, a command's "ck1"/"ck2" name
// through the desktop's menu levels, any other name cut to 14 characters.
std::string help_topic_name(const std::string& name);

// The help window's corner in a graphic area: centred when wider (higher)
// than the window, else 5.
constexpr int32_t v3_help_width = 700;
constexpr int32_t v3_help_height = 500;
int32_t help_window_origin(int32_t area, int32_t window);

// The footer's "q" (back or leave) and "a" (leave) links.
void help_add_footer_links(std::vector<V3_help_link>& links);

// The pages gone through, the current one on top.
class V3_help_history {
public:
    explicit V3_help_history(std::string topic) { stack_.push_back(std::move(topic)); }
    // Follows the link nearest to the pick at window (x, y); false when the
    // help is left ("a", or "q" on the first page).
    bool follow(const std::vector<V3_help_link>& links, int32_t window_x, int32_t window_y, int32_t pick_x,
                int32_t pick_y);
    const std::string& current() const { return stack_.back(); }
    // The topic name of the page to show.
    std::string page() const { return help_topic_name(stack_.back()); }
    std::size_t depth() const { return stack_.size(); }

private:
    std::vector<std::string> stack_;
};
