/*
 * Joins line segments that share a pen into one driver call. The newest object is the current one,
 * and taking() gives it out only while it is switched on for the same viewport and driver. hold()
 * then queues segments and send() empties the queue. Objects nest through outer_, so they must end
 * in the reverse order of their making.
 */
#include "d2con_display/s_plot_segments.h"

#include "d2con_display/o_d2_viewport.h"

namespace {

D2con_plot_segments* current = nullptr;
bool in_use = true;

// Segments sent at a time at most: the points stay in the cache.
constexpr std::size_t held_limit = 4096;

}  // namespace

D2con_plot_segments::D2con_plot_segments(D2con_d2_viewport* viewport, grs_rec* driver)
    : viewport_(viewport), driver_(driver), outer_(current)
{
    ends_.reserve(2 * held_limit);
    current = this;
}

D2con_plot_segments::~D2con_plot_segments()
{
    send();
    current = outer_;
}

void D2con_plot_segments::use(bool on) { in_use = on; }

void D2con_plot_segments::take_lines(bool on)
{
    if (!on)
        send();
    taking_ = on;
}

void D2con_plot_segments::send()
{
    if (ends_.empty())
        return;
    driver_->segments(ends_.data(), static_cast<int32_t>(ends_.size() / 2));
    ends_.clear();
}

D2con_plot_segments* D2con_plot_segments::taking(const D2con_d2_viewport* viewport)
{
    D2con_plot_segments* s = current;
    return in_use && s != nullptr && s->taking_ && s->viewport_ == viewport &&
                   const_cast<D2con_d2_viewport*>(viewport)->output().driver == s->driver_
               ? s
               : nullptr;
}

bool D2con_plot_segments::hold(const D2con_draw_request& request, uint32_t color, int priority,
                               const D23bs_styletype_rec* style, const Point& start, const Point& end)
{
    D2con_plot_pen pen;
    if (!d2con_plot_pen_of(request.viewport, style, &pen)) {
        send();
        return false;
    }
    // send() passes no pen, so the waiting points must go out before another pen is set. When
    // setting the pen fails the queue is empty, so the next call tries to set it again.
    if (ends_.empty() || !(pen == pen_)) {
        send();
        if (d2con_set_object_pen(request, color, priority, style) == nullptr)
            return false;
        pen_ = pen;
    }
    ends_.push_back(start);
    ends_.push_back(end);
    if (ends_.size() >= 2 * held_limit)
        send();
    return true;
}
