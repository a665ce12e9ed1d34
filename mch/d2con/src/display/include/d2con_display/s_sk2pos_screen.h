#pragma once

// The temporary result of a two-position sketch as the viewport shows it:
// drawn by its type's drawing method in the highlight display mode (the
// highlight pen, the result's own style), not by exclusive-or. What was
// drawn last is kept as a copy, so that it can be taken off with the
// background pen however the result has changed since; the elements it
// lay over are drawn again after. The cursor routine's exclusive-or figure
// is on the screen meanwhile: it is undone before the preview changes and
// drawn again after, so that its own erase still finds it as it drew it.

#include "d2con_display/s_display_list.h"
#include "d2con_display/s_save_under.h"
#include "d2con_display/s_sk1pos.h"
#include "d2con_display/s_sketch_icons.h"

#include <X11/Xlib.h>

#include <cstdint>
#include <memory>
#include <vector>

class D2con_cir_rec;
class D2con_circle;
class D2con_d2_viewport;
class D2con_line_rec;
class Zor_basket_rec;
class Zor_object;
class ske_2pos_client_data;

class ske_2pos_screen_preview {
public:
    ske_2pos_screen_preview();
    ~ske_2pos_screen_preview();
    ske_2pos_screen_preview(const ske_2pos_screen_preview&) = delete;
    ske_2pos_screen_preview& operator=(const ske_2pos_screen_preview&) = delete;

    // The cursor routine drew its figure (a drawing pass) or took one off
    // (an erasing pass); gone: the pointer left and took the last one off.
    void figure_drawn(Display* display, Window window, GC gc, const ske_feedback_figure& figure,
                      const std::vector<ske_placed_icon>& icons);
    void figure_erased();
    void figure_gone();

    // Shows what the sketch's temporary result holds now, when that
    // differs from what is shown; a sketch without a valid result (or
    // none) takes the shown one off.
    void show(ske_2pos_client_data* sketch, D2con_d2_viewport* viewport);
    // Takes the shown result off (before the temporary object goes).
    void take_off(ske_2pos_client_data* sketch, D2con_d2_viewport* viewport) { show_value(sketch, viewport, false); }

    bool shown() const { return shown_; }
    // Whether a proposal moved away puts back the pixels saved from under
    // it (when nothing else drew since) rather than erasing it and drawing
    // again what it lay over; on by default.
    void set_save_under(bool on) { save_under_ = on; }
    // Whether the pixels under the shown proposal are saved and sure.
    bool saved_under() const { return under_.holds(); }
    // The window segments of what is shown.
    const std::vector<ske_feedback_segment>& shown_segments() const { return segments_; }

private:
    void show_value(ske_2pos_client_data* sketch, D2con_d2_viewport* viewport, bool current);
    void toggle_figure() const;
    void erase_shown(Zor_object* object, D2con_d2_viewport* viewport);
    void redraw_under(Zor_object* object, D2con_d2_viewport* viewport);

    // An element of `others`, sorted once by its type: a line or point
    // that has a view box, a circle that has a window box, or the rest.
    struct Other {
        Zor_object* object = nullptr;
        D2con_circle* circle = nullptr;
        bool boxed = false;
    };
    // The elements of the model other than the lines and points of the
    // result's own basket (which the viewport's index finds by their
    // boxes), its layers' too, of the types with a drawing method in the
    // viewport; kept while the model changes in nothing but graphic states
    // and the types keep their methods.
    const std::vector<Other>& others(Zor_basket_rec* basket, D2con_d2_viewport* viewport);

    // The copy of what was drawn last (of the result's type).
    std::unique_ptr<D2con_line_rec> line_;
    std::unique_ptr<D2con_cir_rec> circle_;
    bool shown_ = false;
    // Drawn in the highlight display mode.
    bool marked_ = false;
    std::vector<ske_feedback_segment> segments_;

    bool save_under_ = true;
    ske_save_under under_;
    Display* under_display_ = nullptr;
    Window under_window_ = 0;
    // The viewport's drawing count once the proposal was drawn.
    uint64_t drawings_ = 0;

    // The cursor routine's last drawn figure and how many of its figures
    // are on the screen.
    Display* display_ = nullptr;
    Window window_ = 0;
    GC gc_ = nullptr;
    ske_feedback_figure figure_;
    std::vector<ske_placed_icon> icons_;
    int figures_ = 0;

    const Zor_basket_rec* others_basket_ = nullptr;
    const D2con_d2_viewport* others_viewport_ = nullptr;
    uint64_t others_changes_ = 0;
    D2con_type_methods others_methods_;
    std::vector<Other> others_;
};
