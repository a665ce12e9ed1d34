#include "v3_screen/v3_activity.h"

#include "v3_base/v3_versions.h"

#include <algorithm>
#include <cstdio>

namespace {
const V3_source_version version("sysdir/src/screen/s_v3_activity", __DATE__, __TIME__);
} // namespace

std::string v3_elapsed_text(std::int64_t seconds)
{
    seconds = std::max<std::int64_t>(seconds, 0);
    const long long hours = seconds / 3600;
    const int minutes = static_cast<int>(seconds / 60 % 60);
    const int secs = static_cast<int>(seconds % 60);
    char text[48];
    if (hours > 0)
        std::snprintf(text, sizeof text, "%3lld:%02d:%02d", hours, minutes, secs);
    else
        std::snprintf(text, sizeof text, "%4d:%02d", minutes, secs);
    return text;
}

void V3_activity::switch_on(bool on)
{
    nesting_ = 0;
    running_ = false;
    on_ = on;
    // The next percentage is drawn whatever was shown before.
    last_percent_ = -1;
    percent_shown_ = false;
}

V3_status_paint V3_activity::percent(int p, int inner_width)
{
    V3_status_paint paint;
    if (!on_)
        return paint;
    p = std::clamp(p, 0, 100);
    if (p < 100)
        percent_shown_ = true;
    if (p == last_percent_)
        return paint;
    paint.paint = paint.clear = true;
    last_percent_ = p;
    if (p == 100) {
        percent_shown_ = false;
        return paint;
    }
    if (p > 0)
        paint.bar_width = static_cast<int>(p / 100.0 * std::max(inner_width, 0));
    char text[16];
    std::snprintf(text, sizeof text, "%3d %%", p);
    paint.text = text;
    return paint;
}

V3_status_paint V3_activity::activity(bool start, bool stop, std::int64_t now, int inner_width)
{
    V3_status_paint paint;
    if (stop)
        nesting_ = std::max(nesting_ - 1, 0);
    if (!on_ || percent_shown_ || (!start && !running_))
        return paint;
    if (stop && nesting_ == 0) {
        running_ = false;
        paint.paint = paint.clear = true;
        return paint;
    }
    if (start) {
        if (nesting_ <= 0) {
            nesting_ = 1;
            start_ = last_update_ = now;
            frame_ = 0;
            running_ = true;
            return paint;
        }
        ++nesting_;
    }
    if (!running_ || nesting_ <= 0 || last_update_ >= now)
        return paint;
    frame_ = frame_ == 30 ? 0 : frame_ + 1;
    paint.paint = paint.clear = true;
    paint.bar_width = std::max(inner_width, 0) * frame_ / 30;
    paint.text = v3_elapsed_text(now - start_);
    last_update_ = now;
    return paint;
}

V3_activity& v3_activity()
{
    static V3_activity activity;
    return activity;
}
