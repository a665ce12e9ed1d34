// Rectangles, the expose split, icon slots, size limits and the resize
// rules of the MDI layer; nothing here talks to X.
#include "forms/forms_mdi_geometry.h"

#include "runtime/mes_print.h"

#include <algorithm>
#include <cstring>

namespace {

// The bounds may come in either order and both count, so between(3, 5, 1) is true. Segment ends
// can therefore be passed unsorted.
bool between(int a, int b, int c)
{
    return (b <= a && a <= c) || (c <= a && a <= b);
}

} // namespace

void MDI_clip_box::set(int nx, int ny, int nw, int nh)
{
    x = nx;
    y = ny;
    w = nw;
    h = nh;
    normalize();
}

// The corners may be given in any order, since set normalizes: (10, 10) and (4, 4) give w = -6,
// which becomes x = 4 and w = 6, and the same for y.
void MDI_clip_box::set_corners(int x1, int y1, int x2, int y2)
{
    set(x1, y1, x2 - x1, y2 - y1);
}

// Turns a negative size into a positive one covering the same area: x = 10 with w = -4 becomes x =
// 6 with w = 4. The containment tests below compare against x and x + w directly and rely on this
// form.
void MDI_clip_box::normalize()
{
    if (w < 0) {
        x += w;
        w = -w;
    }
    if (h < 0) {
        y += h;
        h = -h;
    }
}

void MDI_clip_box::center(int* cx, int* cy) const
{
    *cx = x + w / 2;
    *cy = y + h / 2;
}

void MDI_clip_box::move(int dx, int dy)
{
    x += dx;
    y += dy;
}

// Compares normalized copies, so two descriptions of the same area are equal even if one has
// negative sizes, and neither operand is changed.
bool MDI_clip_box::operator==(const MDI_clip_box& other) const
{
    if (this == &other)
        return true;
    MDI_clip_box a = *this;
    MDI_clip_box b = other;
    a.normalize();
    b.normalize();
    return a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h;
}

// With border set, both edges count: a box at 0 with width 10 holds x from 0 to 10. Without it, a
// box of zero width or height holds no point at all.
bool MDI_clip_box::is_inside(int px, int py, bool border) const
{
    if (border)
        return x <= px && px <= x + w && y <= py && py <= y + h;
    return x < px && px < x + w && y < py && py < y + h;
}

bool MDI_clip_box::contains_segment(int x1, int y1, int x2, int y2) const
{
    return is_inside(x1, y1, true) && is_inside(x2, y2, true);
}

// Handles only horizontal and vertical segments, one case for each pairing; with a slanted one it
// returns false. Touching counts as meeting. For (0,5)-(10,5) and (4,0)-(4,8), the third case
// finds 5 within 0 to 8 and 4 within 0 to 10, so they meet.
bool MDI_clip_box::segments_meet(int x1, int y1, int x2, int y2, int s1, int t1, int s2, int t2)
{
    if (y1 == y2 && t1 == t2)
        return y1 == t1 && (between(x1, s1, s2) || between(x2, s1, s2));
    if (x1 == x2 && s1 == s2)
        return x1 == s1 && (between(y1, t1, t2) || between(y2, t1, t2));
    if (y1 == y2 && s1 == s2)
        return between(y1, t1, t2) && between(s1, x1, x2);
    if (x1 == x2 && t1 == t2)
        return between(t1, y1, y2) && between(x1, s1, s2);
    return false;
}

bool MDI_clip_box::outline_meets_segment(int x1, int y1, int x2, int y2) const
{
    return segments_meet(x1, y1, x2, y2, x, y, x + w, y) || segments_meet(x1, y1, x2, y2, x + w, y, x + w, y + h) ||
           segments_meet(x1, y1, x2, y2, x, y + h, x + w, y + h) || segments_meet(x1, y1, x2, y2, x, y, x, y + h);
}

// Two opposite corners are enough for upright, normalized boxes. Edges count, so a box contains
// itself.
bool MDI_clip_box::contains(const MDI_clip_box* comp) const
{
    return is_inside(comp->x, comp->y, true) && is_inside(comp->x + comp->w, comp->y + comp->h, true);
}

// Asks whether the outlines cross or touch, not whether the areas overlap: equal boxes and a box
// within another give false. A caller that cares about nesting must test contains as well, as
// mdi_covering_boxes does.
bool MDI_clip_box::intersects(const MDI_clip_box* comp) const
{
    if (comp == this || *this == *comp || contains(comp) || comp->contains(this))
        return false;
    MDI_clip_box a = *this;
    MDI_clip_box b = *comp;
    a.normalize();
    b.normalize();
    return b.outline_meets_segment(a.x, a.y, a.x + a.w, a.y) ||
           b.outline_meets_segment(a.x + a.w, a.y, a.x + a.w, a.y + a.h) ||
           b.outline_meets_segment(a.x, a.y + a.h, a.x + a.w, a.y + a.h) ||
           b.outline_meets_segment(a.x, a.y, a.x, a.y + a.h);
}

// The output is cleared before the inputs are copied, so it must be a separate box. It stays all
// zero on false, which also covers nested boxes. For (0,0) 10x10 and (6,4) 10x10 the result is
// (6,4) with w = 10 - 6 = 4 and h = 10 - 4 = 6.
bool MDI_clip_box::intersect(const MDI_clip_box* comp, MDI_clip_box* intersection) const
{
    intersection->x = intersection->y = intersection->w = intersection->h = 0;
    MDI_clip_box a = *this;
    MDI_clip_box b = *comp;
    a.normalize();
    b.normalize();
    if (!a.intersects(&b))
        return false;
    intersection->x = std::max(a.x, b.x);
    intersection->y = std::max(a.y, b.y);
    // Boxes that only share an edge get here too and yield a width or height of 0 with a true
    // return.
    intersection->w = std::min(a.x + a.w, b.x + b.w) - intersection->x;
    intersection->h = std::min(a.y + a.h, b.y + b.h) - intersection->y;
    return true;
}

// Cuts away inner and returns what remains as up to four boxes in an array the caller must free
// with delete[]. The left and right pieces take the full height, and the top and bottom ones only
// the width of inner, so none overlap. For 10x10 at (0,0) with inner 4x5 at (2,3), the pieces are
// 2x10, 4x3, 4x2 and 4x10, together 80 = 100 - 20.
void MDI_clip_box::split(MDI_clip_box inner, MDI_clip_box** result, int* n) const
{
    *result = nullptr;
    *n = 0;
    // On this error the caller gets a null array and a count of 0.
    if (!contains(&inner)) {
        mes_print("ERROR: wrong call of function MDI_clip_box::split.\n");
        return;
    }
    auto* boxes = new MDI_clip_box[4];
    int count = 0;
    if (inner == *this) {
        boxes[count++] = *this;
    } else {
        if (inner.x != x)
            boxes[count++].set(x, y, inner.x - x, h);
        if (inner.y != y)
            boxes[count++].set(inner.x, y, inner.w, inner.y - y);
        if (inner.y + inner.h != y + h)
            boxes[count++].set(inner.x, inner.y + inner.h, inner.w, (y + h) - (inner.y + inner.h));
        if (inner.x + inner.w != x + w)
            boxes[count++].set(inner.x + inner.w, y, (x + w) - (inner.x + inner.w), h);
    }
    *result = boxes;
    *n = count;
}

// Same result and ownership as the single split, for several boxes that may overlap each other.
// They should lie within this box: an edge outside it would add grid cells beyond its bounds, and
// the uncovered ones would be returned too.
void MDI_clip_box::split(const MDI_clip_box* boxes, int nboxes, MDI_clip_box** result, int* n) const
{
    *result = nullptr;
    *n = 0;
    // With nothing to cut away, the whole box comes back, still in an array so that delete[] fits
    // here as well.
    if (nboxes <= 0) {
        *result = new MDI_clip_box[1];
        (*result)[0] = *this;
        *n = 1;
        return;
    }
    if (nboxes == 1) {
        split(boxes[0], result, n);
        return;
    }
    // A grid through every edge; a cell is uncovered when its centre is.
    const int m = 2 * nboxes + 2;
    std::vector<int> xs;
    std::vector<int> ys;
    xs.reserve(m);
    ys.reserve(m);
    xs.push_back(x);
    ys.push_back(y);
    for (int i = 0; i < nboxes; ++i) {
        xs.push_back(boxes[i].x);
        xs.push_back(boxes[i].x + boxes[i].w);
        ys.push_back(boxes[i].y);
        ys.push_back(boxes[i].y + boxes[i].h);
    }
    xs.push_back(x + w);
    ys.push_back(y + h);
    std::sort(xs.begin(), xs.end());
    std::sort(ys.begin(), ys.end());
    // Sized for the worst case in which no cell is covered: two boxes give m = 6 coordinates per
    // axis and so 5 x 5 = 25 cells. Only the first count entries are filled.
    auto* cells = new MDI_clip_box[static_cast<size_t>(m - 1) * static_cast<size_t>(m - 1)];
    int count = 0;
    for (int i = 0; i + 1 < m; ++i) {
        const int xa = xs[i];
        const int xb = xs[i + 1];
        // Edges that coincide leave equal neighbours after sorting; skipping them avoids cells
        // without area.
        if (xa == xb)
            continue;
        for (int j = 0; j + 1 < m; ++j) {
            const int ya = ys[j];
            const int yb = ys[j + 1];
            if (ya == yb)
                continue;
            if (!point_in_boxes(xa + (xb - xa) / 2, ya + (yb - ya) / 2, boxes, nboxes))
                cells[count++].set_corners(xa, ya, xb, yb);
        }
    }
    *result = cells;
    *n = count;
}

bool MDI_clip_box::point_in_boxes(int px, int py, const MDI_clip_box* boxes, int n)
{
    for (int i = 0; i < n; ++i)
        if (boxes[i].is_inside(px, py, true))
            return true;
    return false;
}

void MDI_clip_box::print(const char* label) const
{
    mes_printf("%s  x1:%4d y1:%4d  --->  x2:%4d y2:%4d   w:%4d x h:%4d\n", label != nullptr ? label : "MDI_clip_box", x,
               y, x + w, y + h, w, h);
}

// Works in the coordinates of the exposed widget. Candidates are four strips around the clip area
// and the children in front; each is clipped to the exposed box, and those lying within another
// are dropped. An empty result is ambiguous by itself, so the caller must look at
// totally_obscured.
std::vector<MDI_clip_box> mdi_covering_boxes(const MDI_expose_scene& scene, int x, int y, int w, int h,
                                             bool* totally_obscured)
{
    *totally_obscured = false;
    const MDI_clip_box exposed(x, y, w, h);
    // How far the strips reach beyond the clip area on every side; whatever lies farther out is
    // not covered by them.
    constexpr int D = 2000;
    const int W = scene.clip_w;
    const int H = scene.clip_h;
    std::vector<MDI_clip_box> covering;
    MDI_clip_box b;
    b.set_corners(-D, -D, 0, H + D);
    covering.push_back(b);
    b.set_corners(-D, H, W + D, H + D);
    covering.push_back(b);
    b.set_corners(W, -D, W + D, H + D);
    covering.push_back(b);
    b.set_corners(-D, -D, W + D, 0);
    covering.push_back(b);
    // Shifts from clip area to widget coordinates: with W = 400 and origin_x = 50, the right strip
    // starts at x = 350.
    for (MDI_clip_box& border : covering)
        border.move(-scene.origin_x, -scene.origin_y);
    for (const MDI_clip_box& child : scene.front)
        covering.emplace_back(child.x - scene.origin_x, child.y - scene.origin_y, child.w, child.h);

    std::vector<MDI_clip_box> result;
    std::vector<bool> removed;
    for (const MDI_clip_box& cover : covering) {
        // Only a single cover that hides everything is caught here, not several that do so
        // together.
        if (cover.contains(&exposed)) {
            *totally_obscured = true;
            return {};
        }
        MDI_clip_box part;
        // A false return means either apart or nested. As the cover doesn't contain the exposed
        // box, only the reverse nesting is left to check, and then the cover is used whole.
        if (!cover.intersect(&exposed, &part)) {
            if (!exposed.contains(&cover))
                continue;
            part = cover;
        }
        bool dropped = false;
        for (size_t k = 0; k < result.size(); ++k) {
            // Marks instead of erasing, so that result and removed keep the same indexes. If the
            // new part equals an old one, the old one is marked and the new one added, so just one
            // survives.
            if (part.contains(&result[k])) {
                removed[k] = true;
                continue;
            }
            if (result[k].contains(&part)) {
                dropped = true;
                break;
            }
        }
        if (!dropped) {
            result.push_back(part);
            removed.push_back(false);
        }
    }
    std::vector<MDI_clip_box> kept;
    for (size_t k = 0; k < result.size(); ++k)
        if (!removed[k])
            kept.push_back(result[k]);
    return kept;
}

// False means one cover hides the whole area, and result is then null. True can still come with n
// = 0, when several covers hide it between them. The caller frees the array with delete[].
bool mdi_split_expose(const MDI_expose_scene& scene, int x, int y, int w, int h, MDI_clip_box** result, int* n)
{
    *result = nullptr;
    *n = 0;
    bool obscured = false;
    const std::vector<MDI_clip_box> covering = mdi_covering_boxes(scene, x, y, w, h, &obscured);
    if (obscured)
        return false;
    const MDI_clip_box exposed(x, y, w, h);
    exposed.split(covering.data(), static_cast<int>(covering.size()), result, n);
    return true;
}

// Asking again with the same key gives the same slot. The key must not be null, because null marks
// a free slot.
int MDI_icon_slots::take(const void* key)
{
    if (slots_.empty())
        slots_.assign(100, nullptr);
    // The whole list is searched for the key before a free slot is taken, since a released slot
    // may come before the one the key already holds.
    for (size_t i = 0; i < slots_.size(); ++i)
        if (slots_[i] == key)
            return static_cast<int>(i);
    for (size_t i = 0; i < slots_.size(); ++i)
        if (slots_[i] == nullptr) {
            slots_[i] = key;
            return static_cast<int>(i);
        }
    // All slots are taken, so the list doubles: with 100 in use it grows to 200 and the key gets
    // slot 100. Slots handed out earlier keep their numbers.
    const size_t first_new = slots_.size();
    slots_.resize(slots_.size() * 2, nullptr);
    slots_[first_new] = key;
    return static_cast<int>(first_new);
}

// A key that holds no slot is ignored. The others don't move up; the gap goes to a later take.
void MDI_icon_slots::release(const void* key)
{
    auto found = std::find(slots_.begin(), slots_.end(), key);
    if (found != slots_.end())
        *found = nullptr;
}

// The minimum is tested first and so wins if it is above the maximum. A maximum of 65535 means no
// upper limit: 500 with limits 50 and 300 gives 300, but with 50 and 65535 it stays 500.
unsigned short mdi_clamp_dimension(unsigned short value, unsigned short minimum, unsigned short maximum)
{
    if (value < minimum)
        return minimum;
    if (maximum != 65535 && value > maximum)
        return maximum;
    return value;
}

namespace {

bool look_motif = true;
constexpr MDI_metrics motif_metrics{6, 23, 23, 23};
constexpr MDI_metrics win_metrics{4, 16, 14, 22};
// Doesn't follow look_motif by itself; mdi_update_sizes has to run before the sizes are those of
// the chosen look.
MDI_metrics current_metrics = win_metrics;

} // namespace

void mdi_update_sizes()
{
    current_metrics = look_motif ? motif_metrics : win_metrics;
}

// Null or an empty string selects motif. An unknown style prints an error and leaves the look as
// it was. The match is case-sensitive.
void mdi_set_look_and_feel(const char* style)
{
    if (style == nullptr || *style == '\0' || std::strcmp(style, "motif") == 0)
        look_motif = true;
    else if (std::strcmp(style, "win") == 0)
        look_motif = false;
    else
        mes_printf("ERROR: Forms_MDIChild::set_look_and_feel - unexpected style '%s' specified (possible:'win' and "
                   "'motif')\n",
                   style);
    mdi_update_sizes();
}

// Null or an empty string asks for motif, as in the setter; an unknown style is false whatever the
// look.
bool mdi_is_look_and_feel(const char* style)
{
    if (style == nullptr || *style == '\0')
        return look_motif;
    if (std::strcmp(style, "motif") == 0)
        return look_motif;
    if (std::strcmp(style, "win") == 0)
        return !look_motif;
    return false;
}

const char* mdi_get_look_and_feel()
{
    return look_motif ? "motif" : "win";
}

bool mdi_look_is_motif()
{
    return look_motif;
}

// Returns a reference to the shared state, so a caller that holds on to it sees the sizes change
// with the look.
const MDI_metrics& mdi_metrics()
{
    return current_metrics;
}

// Bit 16 means the direction is still open. It stays so while the pointer is strictly inside the
// original box; at the edge it is replaced by 1 top, 2 right, 4 bottom, 8 left, and within 30 of a
// corner by two of them. For a 200x150 box at (100,100), the pointer at (300,120) gives 1 + 2 = 3,
// the top right corner. True is returned only by the call that decides.
bool MDI_resize_state::decide(int px, int py)
{
    if ((direction & 16) == 0)
        return false;
    if (px > root_x && px < root_x + orig_w && py > root_y && py < root_y + orig_h)
        return false;
    direction = 0;
    if (py <= root_y + 30)
        direction |= 1;
    else if (py >= root_y + orig_h - 30)
        direction |= 4;
    if (px <= root_x + 30)
        direction |= 8;
    else if (px >= root_x + orig_w - 30)
        direction |= 2;
    return true;
}

// Moves only the edges named in direction and keeps the opposite ones in place. The result says
// whether the box changed at all.
bool MDI_resize_state::motion(int px, int py)
{
    decide(px, py);
    if ((direction & 16) != 0)
        return false;
    const int ox = x, oy = y, ow = w, oh = h;
    const int bottom = root_y + orig_h;
    if ((direction & 1) != 0) {
        // With root_y = 100, orig_h = 200 and min_h = 50, bottom is 300 and the limit 249. At py =
        // 120 the height is 180; at py = 260 it is held at 50.
        if (py < bottom - 1 - min_h) {
            y += py - last_y;
            last_y = py;
            h = bottom - py;
        } else {
            // Parks last_y at the limit, not at the pointer, so that the next step back up is
            // measured from where the edge really stands and y doesn't drift.
            last_y = bottom - 1 - min_h;
            y = orig_y + orig_h - 1 - min_h;
            h = min_h;
        }
    } else if ((direction & 4) != 0) {
        // Continuous at the limit: with root_y = 100 and min_h = 50, py = 150 gives the minimum 50
        // and py = 151 gives 151 - 100 - 1 = 50 as well.
        h = py > root_y + min_h ? py - root_y - 1 : min_h;
    }
    const int right = root_x + orig_w;
    if ((direction & 8) != 0) {
        // The same rule as for the top edge, applied to the left one.
        if (px < right - 1 - min_w) {
            x += px - last_x;
            last_x = px;
            w = right - px;
        } else {
            last_x = right - 1 - min_w;
            x = orig_x + orig_w - 1 - min_w;
            w = min_w;
        }
    } else if ((direction & 2) != 0) {
        w = px > root_x + min_w ? px - root_x - 1 : min_w;
    }
    return x != ox || y != oy || w != ow || h != oh;
}
