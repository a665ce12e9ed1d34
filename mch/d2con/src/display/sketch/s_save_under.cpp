// The pixels under a figure copied to a pixmap and back. One pixmap is
// kept and grown as needed, at the boxes' bounding box; the copies go by
// runs of boxes (one for a short figure), so that a long slanted line
// costs little more than the pixels along it. The copies are not clipped:
// the server leaves the parts a clip cuts off out of its GraphicsExpose
// answer, and may then report a copy whole that was not.

#include "d2con_display/s_save_under.h"

#include <algorithm>

namespace {

// A bounding box of up to this many pixels goes in one copy.
constexpr double small_area = 64.0 * 64.0;

// The boxes (in order along the figure) gathered into runs whose bounding
// box is small or at most twice their own pixels: few copies (each costs
// the server an answer), and little copied beside the figure.
std::vector<XRectangle> merged(const std::vector<XRectangle>& boxes)
{
    std::vector<XRectangle> runs;
    int lo_x = 0, lo_y = 0, hi_x = 0, hi_y = 0;
    double own = 0;
    bool open = false;
    const auto close = [&] {
        if (open)
            runs.push_back({static_cast<short>(lo_x), static_cast<short>(lo_y),
                            static_cast<unsigned short>(hi_x - lo_x), static_cast<unsigned short>(hi_y - lo_y)});
        open = false;
    };
    for (const XRectangle& b : boxes) {
        const int x0 = b.x, y0 = b.y, x1 = b.x + b.width, y1 = b.y + b.height;
        const double area = double(b.width) * b.height;
        if (open) {
            const int nx0 = std::min(lo_x, x0), ny0 = std::min(lo_y, y0);
            const int nx1 = std::max(hi_x, x1), ny1 = std::max(hi_y, y1);
            const double box = double(nx1 - nx0) * (ny1 - ny0);
            if (box <= std::max(small_area, 2 * (own + area))) {
                lo_x = nx0;
                lo_y = ny0;
                hi_x = nx1;
                hi_y = ny1;
                own += area;
                continue;
            }
            close();
        }
        lo_x = x0;
        lo_y = y0;
        hi_x = x1;
        hi_y = y1;
        own = area;
        open = true;
    }
    close();
    return runs;
}

struct Copy_answer {
    Drawable pixmap;
    bool exposed;
    bool done;
};

// The server's answers to a copy into the pixmap: GraphicsExpose events
// (each a part it could not copy) then, for a copy without one, NoExpose.
Bool answer_for(Display*, XEvent* event, XPointer arg)
{
    const auto* answer = reinterpret_cast<const Copy_answer*>(arg);
    if (event->type == GraphicsExpose)
        return event->xgraphicsexpose.drawable == answer->pixmap ? True : False;
    if (event->type == NoExpose)
        return event->xnoexpose.drawable == answer->pixmap ? True : False;
    return False;
}

}  // namespace

ske_save_under::~ske_save_under() { release(); }

void ske_save_under::release()
{
    if (display_ != nullptr) {
        if (pixmap_ != 0)
            XFreePixmap(display_, pixmap_);
        if (save_gc_ != nullptr)
            XFreeGC(display_, save_gc_);
        if (restore_gc_ != nullptr)
            XFreeGC(display_, restore_gc_);
    }
    pixmap_ = 0;
    save_gc_ = restore_gc_ = nullptr;
    pixmap_width_ = pixmap_height_ = 0;
    display_ = nullptr;
    window_ = 0;
    depth_ = 0;
    state_ = State::none;
}

bool ske_save_under::save(Display* display, Window window, int width, int height, const std::vector<XRectangle>& boxes)
{
    state_ = State::none;
    if (display == nullptr || window == 0 || width <= 0 || height <= 0)
        return false;
    // The boxes inside the window, and their bounding box.
    std::vector<XRectangle> inside;
    int lo_x = width, lo_y = height, hi_x = 0, hi_y = 0;
    for (const XRectangle& b : boxes) {
        const int x0 = std::max(0, static_cast<int>(b.x)), y0 = std::max(0, static_cast<int>(b.y));
        const int x1 = std::min(width, b.x + static_cast<int>(b.width));
        const int y1 = std::min(height, b.y + static_cast<int>(b.height));
        if (x0 >= x1 || y0 >= y1)
            continue;
        inside.push_back({static_cast<short>(x0), static_cast<short>(y0), static_cast<unsigned short>(x1 - x0),
                          static_cast<unsigned short>(y1 - y0)});
        lo_x = std::min(lo_x, x0);
        lo_y = std::min(lo_y, y0);
        hi_x = std::max(hi_x, x1);
        hi_y = std::max(hi_y, y1);
    }
    if (inside.empty())
        return false;
    if (display != display_ || window != window_) {
        release();
        // The pixmap takes the window's depth, so that the copies between
        // them are allowed and exact.
        XWindowAttributes attributes;
        if (XGetWindowAttributes(display, window, &attributes) == 0)
            return false;
        display_ = display;
        window_ = window;
        depth_ = attributes.depth;
    }
    const auto w = static_cast<unsigned>(hi_x - lo_x), h = static_cast<unsigned>(hi_y - lo_y);
    if (w > pixmap_width_ || h > pixmap_height_) {
        if (pixmap_ != 0)
            XFreePixmap(display_, pixmap_);
        pixmap_width_ = std::max(w, pixmap_width_);
        pixmap_height_ = std::max(h, pixmap_height_);
        pixmap_ = XCreatePixmap(display_, window_, pixmap_width_, pixmap_height_, static_cast<unsigned>(depth_));
    }
    if (save_gc_ == nullptr) {
        XGCValues values;
        values.graphics_exposures = True;
        save_gc_ = XCreateGC(display_, pixmap_, GCGraphicsExposures, &values);
        values.graphics_exposures = False;
        restore_gc_ = XCreateGC(display_, window_, GCGraphicsExposures, &values);
    }
    // In the pixmap each box lies where it lies in the window, less the
    // bounding box's corner.
    x_ = lo_x;
    y_ = lo_y;
    boxes_ = merged(inside);
    for (const XRectangle& b : boxes_)
        XCopyArea(display_, window_, pixmap_, save_gc_, b.x, b.y, b.width, b.height, b.x - x_, b.y - y_);
    state_ = State::sent;
    return true;
}

bool ske_save_under::confirm()
{
    if (state_ != State::sent)
        return state_ == State::confirmed;
    // Every answer to the copy is in the queue after a round trip.
    XSync(display_, False);
    Copy_answer answer{pixmap_, false, false};
    XEvent event;
    while (XCheckIfEvent(display_, &event, answer_for, reinterpret_cast<XPointer>(&answer)) == True) {
        if (event.type == GraphicsExpose)
            answer.exposed = true;
        else
            answer.done = true;
    }
    state_ = !answer.exposed && answer.done ? State::confirmed : State::none;
    return state_ == State::confirmed;
}

bool ske_save_under::restore()
{
    if (state_ != State::confirmed)
        return false;
    for (const XRectangle& b : boxes_)
        XCopyArea(display_, pixmap_, window_, restore_gc_, b.x - x_, b.y - y_, b.width, b.height, b.x, b.y);
    state_ = State::none;
    return true;
}
