#pragma once

// The status window's activity display as state and drawing steps: a
// percentage bar, or a running bar with the time since the work began,
// redrawn at most once a second. The X layer draws the steps.

#include <cstdint>
#include <string>

struct V3_status_paint {
    bool paint = false;  // anything to do at all
    bool clear = false;  // clear the status window first
    int bar_width = -1;  // fill (x + 1, y + 1, bar_width, height - 2) in colour 5
    std::string text;    // drawn in colour 7
};

class V3_activity {
public:
    // `inner_width` is the status window's width - 2.
    void switch_on(bool on);
    bool on() const { return on_; }
    V3_status_paint percent(int p, int inner_width);
    V3_status_paint activity(bool start, bool stop, std::int64_t now, int inner_width);

private:
    bool on_ = false;
    bool percent_shown_ = false;
    int last_percent_ = 0;
    int nesting_ = 0;
    bool running_ = false;
    std::int64_t start_ = 0;
    std::int64_t last_update_ = 0;
    int frame_ = 0;
};
V3_activity& v3_activity();

// "%3d:%02d:%02d" with hours, else "%4d:%02d".
std::string v3_elapsed_text(std::int64_t seconds);
