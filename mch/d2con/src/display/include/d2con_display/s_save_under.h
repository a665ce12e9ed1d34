#pragma once

// A copy of a window's pixels under a few boxes, kept in one server-side
// pixmap of the window's depth, to put back what a figure drawn over them
// covered. The copy counts only once the server has said it got every
// pixel: a part of the window that is obscured, or outside it, has no
// contents to copy (a GraphicsExpose for the pixmap says so).

#include <X11/Xlib.h>

#include <vector>

class ske_save_under {
public:
    ske_save_under() = default;
    ~ske_save_under();
    ske_save_under(const ske_save_under&) = delete;
    ske_save_under& operator=(const ske_save_under&) = delete;

    // Copies the window's pixels inside `boxes` (window coordinates, cut
    // to the window's width and height); false when nothing was copied.
    bool save(Display* display, Window window, int width, int height, const std::vector<XRectangle>& boxes);
    // Waits for the server's answer to the last save: true when it copied
    // every pixel. Without it (or after a false one) nothing is put back.
    bool confirm();
    // Puts the saved pixels back into the window they came from and
    // forgets them; false when there was no confirmed copy.
    bool restore();
    // Forgets the saved pixels.
    void forget() { state_ = State::none; }
    bool holds() const { return state_ == State::confirmed; }

private:
    void release();

    enum class State { none, sent, confirmed };
    State state_ = State::none;
    Display* display_ = nullptr;
    Window window_ = 0;
    int depth_ = 0;
    Pixmap pixmap_ = 0;
    unsigned pixmap_width_ = 0, pixmap_height_ = 0;
    // Copies with graphics exposures (the save) and without (the restore).
    GC save_gc_ = nullptr;
    GC restore_gc_ = nullptr;
    // The corner of the boxes' bounding box: the pixmap's origin in the
    // window.
    int x_ = 0, y_ = 0;
    // What is copied: the bounding box, or the boxes one by one.
    std::vector<XRectangle> boxes_;
};
