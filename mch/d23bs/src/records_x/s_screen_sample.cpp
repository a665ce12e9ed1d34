#include "s_screen_sample.h"

#include "grs/grs.h"
#include "grs_screen/grs_screen.h"

#include <Xm/Xm.h>

#include <algorithm>

D23bs_screen_sample::D23bs_screen_sample(Widget button, bool clear)
{
    if (button == nullptr || !XtIsRealized(button))
        return;
    grs_screen_rec* screen = grs_screen_device("screen");
    if (screen == nullptr)
        return;
    display_ = XtDisplay(button);
    const Window window = XtWindow(button);
    if (clear)
        XClearWindow(display_, window);
    Pixel foreground = 0, background = 0;
    XtVaGetValues(button, XmNforeground, &foreground, XmNbackground, &background, nullptr);
    XGCValues values{};
    values.function = GXcopy;
    values.foreground = foreground;
    values.background = background;
    values.line_width = 1;
    values.line_style = LineSolid;
    gc_ = XCreateGC(display_, window, GCFunction | GCForeground | GCBackground | GCLineWidth | GCLineStyle,
                    &values);
    previous_ = grs_set_device(nullptr);
    grs_set_device("screen");
    // A viewport may have left its placement on the driver; the sample is
    // drawn in the window's pixels, and the viewport gets it back.
    had_transform_ = screen->get_transform_active() != 0;
    std::copy(screen->get_transform(), screen->get_transform() + 9, transform_);
    screen->transform_length(1.0, &scale_);
    mirror_ = screen->get_mirror_kind();
    unit_scale_ = screen->get_unit_scale();
    inverse_scale_ = screen->get_inverse_scale();
    display_widths_ = screen->get_display_widths();
    screen->set_transform(nullptr, 1.0, 0);
    screen->set_display_widths(0);
    screen->set_drawable(display_, reinterpret_cast<void*>(static_cast<std::uintptr_t>(window)), gc_, 1.0);
    driver_ = screen;
}

D23bs_screen_sample::~D23bs_screen_sample()
{
    if (driver_ != nullptr) {
        // Sends what the driver holds back while the context still exists.
        driver_->set_drawable(nullptr, nullptr, nullptr, 1.0);
        driver_->set_unit_scale(unit_scale_);
        driver_->set_inverse_scale(inverse_scale_);
        driver_->set_display_widths(display_widths_);
        driver_->set_transform(had_transform_ ? transform_ : nullptr, scale_, mirror_);
        if (previous_ != nullptr)
            grs_set_device(previous_->get_name());
    }
    if (gc_ != nullptr)
        XFreeGC(display_, gc_);
}
