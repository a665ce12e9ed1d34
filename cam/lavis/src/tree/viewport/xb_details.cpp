// Overviews and details: a detail shows a rectangle of the tree, and its
// overview marks what the detail shows with a frame drawn in exclusive-or,
// so that drawing it twice removes it; frame_drawn says whether it shows.

#include "lavis_tree/xb_viewport.h"

#include "grs/grs.h"

#include <cmath>

void xb_viewport_class::add_detail(xb_viewport_class* detail, int32_t xmin, int32_t xmax, int32_t ymin,
                                   int32_t ymax)
{
    if (scroll_ || detail == nullptr || detail == this)
        return;
    detail->orientation_ = orientation_;
    detail->fill_ = 0;
    detail->set_region(xmin, xmax, ymin, ymax);
    if (detail->overview_ == this)
        return;
    if (detail->overview_ != nullptr) {
        detail->erase_detail_frame();
        detail->overview_->details_.remove_data(detail);
    }
    detail->overview_ = this;
    details_.append(static_cast<int32_t>(detail->window_ & 0x7fffffffu), detail);
}

xb_viewport_class* xb_viewport_class::first_detail() { return static_cast<xb_viewport_class*>(details_.first()); }

xb_viewport_class* xb_viewport_class::next_detail() { return static_cast<xb_viewport_class*>(details_.next()); }

// The frame (with its label) drawn in exclusive-or in the overview's
// window; the overview's driver is bound to it meanwhile and given back to
// this viewport's window afterwards.
void xb_viewport_class::xor_frame(const int32_t* frame, const char* label)
{
    xb_viewport_class* o = overview_;
    if (o->display_ != nullptr && o->gc_ != nullptr) {
        if (grs_rec* driver = grs_set_device(nullptr))
            driver->flush_lines();
        XSetFunction(o->display_, o->gc_, GXxor);
    }
    // Bound anew: the driver reads the changed function.
    if (grs_rec* driver = grs_set_device(nullptr); driver != nullptr && o->display_ != nullptr && o->window_ != 0)
        driver->set_drawable(o->display_, reinterpret_cast<void*>(o->window_), o->gc_, 3.0);
    o->bind_driver();
    o->draw_polyline(4, frame, true);
    int32_t lx = 0, ly = 0;
    o->tree_to_window(frame[0], frame[5], &lx, &ly);
    o->draw_window_text(label, lx + 1, ly - 1);
    if (grs_rec* driver = grs_set_device(nullptr))
        driver->flush_lines();
    if (o->display_ != nullptr && o->gc_ != nullptr) {
        XSetFunction(o->display_, o->gc_, GXcopy);
        XFlush(o->display_);
    }
    if (grs_rec* driver = grs_set_device(nullptr); driver != nullptr && display_ != nullptr && window_ != 0)
        driver->set_drawable(display_, reinterpret_cast<void*>(window_), gc_, 3.0);
    bind_driver();
}

void xb_viewport_class::draw_detail_frame()
{
    if (scroll_ || overview_ == nullptr)
        return;
    overview_->set_color(overview_->colors_->frame_color);
    erase_detail_frame();
    double w = 0, h = 0;
    get_vp_window_size(&w, &h);
    int32_t x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    window_to_tree(0, 0, &x0, &y0);
    window_to_tree(static_cast<int32_t>(std::trunc(w)), static_cast<int32_t>(std::trunc(h)), &x1, &y1);
    const int32_t frame[8] = {x0, y0, x1, y0, x1, y1, x0, y1};
    for (int i = 0; i < 8; ++i)
        frame_[i] = frame[i];
    overview_->set_color(overview_->colors_->frame_color);
    xor_frame(frame_, get_name());
    if (name_)
        frame_label_ = *name_;
    else
        frame_label_.reset();
    frame_drawn_ = 1;
}

void xb_viewport_class::erase_detail_frame()
{
    if (overview_ == nullptr)
        return;
    overview_->set_color(overview_->colors_->frame_color);
    if (frame_drawn_ != 0) {
        xor_frame(frame_, frame_label_ ? frame_label_->c_str() : nullptr);
        frame_drawn_ = 0;
    }
}
