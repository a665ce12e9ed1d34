#pragma once

// The arithmetic of the MDI layer, free of X: rectangles and the expose
// split, cascade places, icon slots, size limits, the look-and-feel metrics
// and the pointer rules of an outline resize. The X code calls these, the
// tests check them numerically.

#include <vector>

// An integer rectangle. Stored values are always normalised: a negative
// width or height moves the corner by that amount and becomes positive.
// Tests treat a box as closed (borders included) unless they say otherwise.
// Arrays that split() hands out are new[]-allocated with every element
// (0, 0, 0, 0); the caller owns them.
class MDI_clip_box {
public:
    int x = 0;
    int y = 0;
    int w = 0;
    int h = 0;

    MDI_clip_box() = default;
    MDI_clip_box(int x, int y, int w, int h) { set(x, y, w, h); }

    void set(int x, int y, int w, int h);
    void set_corners(int x1, int y1, int x2, int y2);
    void normalize();
    void center(int* cx, int* cy) const;
    void move(int dx, int dy);

    bool operator==(const MDI_clip_box& other) const;
    bool operator!=(const MDI_clip_box& other) const { return !(*this == other); }

    bool is_inside(int px, int py, bool border) const;
    bool contains_segment(int x1, int y1, int x2, int y2) const;
    static bool segments_meet(int x1, int y1, int x2, int y2, int s1, int t1, int s2, int t2);
    bool outline_meets_segment(int x1, int y1, int x2, int y2) const;
    bool contains(const MDI_clip_box* comp) const;
    bool intersects(const MDI_clip_box* comp) const;
    bool intersect(const MDI_clip_box* comp, MDI_clip_box* intersection) const;
    // The parts of this box that inner (or the boxes) leave uncovered.
    void split(MDI_clip_box inner, MDI_clip_box** result, int* n) const;
    void split(const MDI_clip_box* boxes, int nboxes, MDI_clip_box** result, int* n) const;
    static bool point_in_boxes(int px, int py, const MDI_clip_box* boxes, int n);
    void print(const char* label = "MDI_clip_box") const;
};

// What the expose test of a frame needs to know about the frame, in the
// exposed widget's coordinates: the clip window's size and the exposed
// widget's origin in it, and the boxes of the children in front.
struct MDI_expose_scene {
    int origin_x = 0; // exposed widget's origin in the clip window
    int origin_y = 0;
    int clip_w = 0;
    int clip_h = 0;
    std::vector<MDI_clip_box> front; // children in front, clip-window coordinates
};
// The covered or invisible parts of the exposed area (x, y, w, h): none when
// it is wholly obscured (then *totally_obscured is set).
std::vector<MDI_clip_box> mdi_covering_boxes(const MDI_expose_scene& scene, int x, int y, int w, int h,
                                             bool* totally_obscured);
// The boxes of the exposed area that still need drawing; false and none
// when the area is wholly obscured.
bool mdi_split_expose(const MDI_expose_scene& scene, int x, int y, int w, int h, MDI_clip_box** result, int* n);

// The cascade: the place of counter value k (0 to 9) and the next value.
constexpr int mdi_cascade_offset(int k) { return 20 * k + 10; }
constexpr int mdi_next_cascade(int k) { return k + 1 == 10 ? 0 : k + 1; }

// Icon places of a frame: 100 slots at first, doubled when full; a slot
// belongs to one icon key until released.
class MDI_icon_slots {
public:
    // The slot of the key (its old one, the lowest free one, or a new one).
    int take(const void* key);
    void release(const void* key);
    int size() const { return static_cast<int>(slots_.size()); }
    static void position(int slot, int* x, int* y)
    {
        *x = (slot % 5) * 61;
        *y = (slot / 5) * 61;
    }

private:
    std::vector<const void*> slots_;
};

// A dimension bounded by a child's limits (65535 as maximum: none).
unsigned short mdi_clamp_dimension(unsigned short value, unsigned short minimum, unsigned short maximum);

// The process-wide look: "motif" (default) or "win", and its metrics.
struct MDI_metrics {
    int border_width;
    int button_width;
    int button_height;
    int title_height;
};
void mdi_set_look_and_feel(const char* style);
bool mdi_is_look_and_feel(const char* style);
const char* mdi_get_look_and_feel();
bool mdi_look_is_motif();
void mdi_update_sizes();
// The metrics as last derived (the "win" values before the first derivation).
const MDI_metrics& mdi_metrics();

// The edge rules of an outline resize, in root coordinates: which edges
// follow the pointer (bits 1 top, 2 right, 4 bottom, 8 left; 16 undecided)
// and the outline that results from a pointer position.
struct MDI_resize_state {
    int x = 0, y = 0, w = 0, h = 0;   // outline in parent coordinates
    int last_x = 0, last_y = 0;       // pointer, root coordinates
    int root_x = 0, root_y = 0;       // window corner at the start, root
    int orig_x = 0, orig_y = 0, orig_w = 0, orig_h = 0;
    int min_w = 5, min_h = 5;
    int direction = 16;
    // True when the direction was decided by this motion (the cursor changes).
    bool decide(int px, int py);
    // Applies a motion; true when the outline changed.
    bool motion(int px, int py);
};
