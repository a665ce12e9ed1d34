// A star entry of a contour or plane on construction inserted or deleted
// in the dialog: the selectors around the change are chosen again. The
// elements that were there before have no picks of their own any more, so
// each stands in with a position just beside the vertex it starts at (or
// at its free end); the inserted one has the dialog's pick.

#include "actions/contours/a_coc_sequences.h"
#include "actions/contours/a_contour_cut.h"
#include "actions/common/a_selector_pick.h"

#include "d2con_core/o_circle.h"
#include "d2con_core/o_ellips.h"
#include "d2con_core/o_line.h"
#include "d2con_core/s_coc_selectors.h"
#include "d2con_core/s_pick_position.h"

#include "dbm/zor_keyed_record.h"
#include "gdglib/gdg_object.h"
#include "d2con_core/d2con_classes_actions_contour.h"
#include "d2con_core/d2con_classes_actions_plane.h"

#include <algorithm>
#include <map>

namespace {

// Stands for "no sequence". The accessors element, selector and ends accept it; the list itself
// must not be indexed with it.
constexpr std::size_t none = static_cast<std::size_t>(-1);

// The actions with an entry under way, by their unique numbers too: a
// dialog that loses its model between the start of an entry and its end
// leaves its action here, and another action made at the same address
// must not count as one.
std::map<const Zor_action*, uint32_t>& changes_under_way()
{
    static std::map<const Zor_action*, uint32_t> actions;
    return actions;
}

// The selector's stored fields as a plain copy, read afresh at each call, so a caller sees what an
// earlier step has stored. A sequence without a selector gives default fields.
D2con_selector_fields fields_of(const Coc_sequence& s)
{
    D2con_selector_fields f;
    if (const D2con_threeboolean* sel = coc_selector_of(s)) {
        f.number = sel->number;
        f.flag1 = sel->flag1;
        f.flag2 = sel->flag2;
        f.flag3 = sel->flag3;
    }
    return f;
}

// The unit tangent of the element at v, in the direction its geometry runs.
GDGVector tangent_at(Zor_object* element, const GDGVector& v)
{
    // The geometry object is built on the address of the arc or ellipse copy, so both copies are
    // declared outside the branches and outlive them.
    GDGObject o;
    GDGArc arc;
    GDGElliptic ellipse;
    if (const D2con_line_rec* l = zor_record_of<D2con_line>(element)) {
        const double n = l->s_vec.length();
        return n > 0.0 ? GDGVector(l->s_vec.x / n, l->s_vec.y / n, 0.0) : GDGVector{};
    }
    if (const D2con_cir_rec* c = zor_record_of<D2con_circle>(element)) {
        arc = *c;
        o = gdg_object_of_arc(&arc);
    } else if (const D2con_ellips_rec* e = zor_record_of<D2con_ellips>(element)) {
        ellipse = *e;
        o = gdg_object_of_elliptic(&ellipse);
    } else {
        return GDGVector{};
    }
    // A difference across the nearest point gives the direction. The step is a millionth of the
    // length but at least 1e-9: for a length of 50 it is 0.00005. At an end the clamping makes the
    // difference one-sided, so at parameter 0 the points at 0 and 0.00005 are compared. Coinciding
    // points give the zero vector.
    const double t = o.parameter_of_nearest(v);
    const double h = std::max(o.length * 1e-6, 1e-9);
    const GDGVector d = GDGVectorSub(o.point_at(std::min(o.length, t + h)), o.point_at(std::max(0.0, t - h)));
    const double n = GDGVectorLength(d);
    return n > 0.0 ? GDGVector(d.x / n, d.y / n, 0.0) : GDGVector{};
}

// Whether an arc's record runs reversed, and its inverted bit.
bool reverse_test(Zor_object* element, bool& inverted)
{
    if (const D2con_cir_rec* c = zor_record_of<D2con_circle>(element)) {
        inverted = c->inverted;
        return c->is_reversed();
    }
    if (const D2con_ellips_rec* e = zor_record_of<D2con_ellips>(element)) {
        inverted = e->inverted;
        return e->is_reversed();
    }
    inverted = false;
    return false;
}

bool is_line(Zor_object* element) { return zor_record_of<D2con_line>(element) != nullptr; }

// The element's own start (0) or end (1).
GDGVector element_end_point(Zor_object* element, int which)
{
    if (const D2con_line_rec* l = zor_record_of<D2con_line>(element))
        return which == 0 ? l->start : l->start + l->s_vec;
    if (const D2con_cir_rec* c = zor_record_of<D2con_circle>(element))
        return c->point_at(which == 0 ? 0.0 : 1.0);
    if (const D2con_ellips_rec* e = zor_record_of<D2con_ellips>(element))
        return e->point_at(which == 0 ? 0.0 : 1.0);
    return GDGVector{};
}

// Flag1 marks the last sequence of a contour and flag2 a contour that closes, so this is the last
// element of an open contour.
bool free_end(const D2con_selector_fields& s) { return s.flag1 && !s.flag2; }

}  // namespace

// A position a small step from the vertex into the element, the way the
// contour runs along it.
GDGVector d2con_pick_beside_vertex(const GDGVector& v, Zor_object* element, const D2con_selector_fields& s,
                                   bool invert)
{
    // The step is 0.00002 long. A line with flag3 set is followed along its own direction: at
    // vertex (0,0) with direction (10,0) the pick is (0.00002, 0), and with flag3 clear it is
    // (-0.00002, 0). For arcs the reversed state is compared with flag3 instead. An element
    // without a tangent yields the vertex itself.
    GDGVector d = tangent_at(element, v);
    d = GDGVector(d.x * 0.00002, d.y * 0.00002, 0.0);
    bool inverted = false;
    const bool negate = is_line(element) ? !s.flag3 : reverse_test(element, inverted) == s.flag3;
    bool flip = negate;
    // At the last element of an open contour flag3 counts the other way round: a line with flag3
    // clear then gets the same side as an inner line with flag3 set.
    if (free_end(s))
        flip = !flip;
    if (invert)
        flip = !flip;
    return flip ? GDGVectorSub(v, d) : GDGVectorAdd(v, d);
}

GDGVector d2con_pick_at_free_end(Zor_object* element, const D2con_selector_fields& s)
{
    // A line with flag3 set answers its start, with flag3 clear its end. An arc whose reversed
    // state differs from its inverted bit swaps the two, and the last element of an open contour
    // swaps them once more.
    int end = s.flag3 ? 0 : 1;
    bool inverted = false;
    if (!is_line(element) && reverse_test(element, inverted) != inverted)
        end = 1 - end;
    if (free_end(s))
        end = 1 - end;
    return element_end_point(element, end);
}

namespace {

// One insertion or deletion, on the star as it stands (a deleted sequence
// is still in it, and skipped).
class Coc_change {
public:
    Coc_change(Zor_action* action, const Coc_nodes& nodes, Zor_par* changed, bool inserted)
        : list_(coc_sequences_of(action, nodes)), inserted_(inserted)
    {
        for (std::size_t i = 0; i < list_.size(); ++i)
            if (list_[i].sequence == changed)
                changed_ = i;
        // The indices that remain after the change. On a deletion the changed sequence is left out
        // here but keeps its place in the list, so indices into the list stay valid throughout.
        for (std::size_t i = 0; i < list_.size(); ++i)
            if (inserted_ || i != changed_)
                live_.push_back(i);
        // A parameter that is no sequence of this star leaves everything at none, and apply then
        // does nothing.
        if (changed_ == none)
            return;
        const std::size_t at = position(changed_);
        if (inserted_) {
            previous_ = at > 0 ? live_[at - 1] : none;
            next_ = at + 1 < live_.size() ? live_[at + 1] : none;
        } else {
            // Around the deleted one, in the star it leaves.
            const auto after = std::find_if(live_.begin(), live_.end(), [&](std::size_t i) { return i > changed_; });
            next_ = after != live_.end() ? *after : none;
            previous_ = after != live_.begin() ? *(after - 1) : none;
        }
        // The first sequence of the contour the changed one belongs (or
        // belonged) to, walking the star as the dialog left it.
        contour_first_ = changed_;
        // The loop stops two places before the changed sequence, so an end directly in front of it
        // does not start a new contour. With ends at 0 and 2 and the change at 3 the first
        // sequence is 1, not 3: the contour that may be joined is the one that counts.
        if (changed_ > 0) {
            contour_first_ = 0;
            for (std::size_t i = 0; i + 1 < changed_; ++i)
                if (fields_of(list_[i]).flag1)
                    contour_first_ = i + 1;
        }
    }

    void apply()
    {
        if (changed_ == none)
            return;
        // Without a live predecessor the change is at the front of the star, where no earlier
        // contour can be joined.
        if (previous_ == none)
            inserted_ ? first_inserted() : first_deleted();
        else
            inserted_ ? element_inserted() : element_deleted();
    }

private:
    bool live(std::size_t i) const { return inserted_ || i != changed_; }
    std::size_t position(std::size_t i) const
    {
        const auto at = std::find(live_.begin(), live_.end(), i);
        return at != live_.end() ? static_cast<std::size_t>(at - live_.begin()) : live_.size();
    }
    std::size_t next_live(std::size_t i) const
    {
        for (std::size_t j = i + 1; j < list_.size(); ++j)
            if (live(j))
                return j;
        return none;
    }
    Zor_object* element(std::size_t i) const
    {
        return i != none && list_[i].element != nullptr ? list_[i].element->get_object() : nullptr;
    }
    D2con_selector_fields selector(std::size_t i) const { return i != none ? fields_of(list_[i]) : D2con_selector_fields{}; }
    bool ends(std::size_t i) const { return i != none && selector(i).flag1; }
    // The first sequence from i on that ends its contour.
    std::size_t contour_end(std::size_t i) const
    {
        // Answers none when the star runs out without an end, which close and cut both accept.
        for (std::size_t j = i; j != none; j = next_live(j))
            if (ends(j))
                return j;
        return none;
    }
    std::size_t before(std::size_t i) const
    {
        // Walks from the contour's first sequence, so that one itself has no predecessor and gets
        // none.
        std::size_t last = none;
        for (std::size_t j = contour_first_; j != none && j != i; j = next_live(j))
            last = j;
        return last;
    }
    bool cut(std::size_t a, std::size_t b, D2con_cut_points& c) const
    {
        // False for a missing element as well as for no intersection. Only after a true answer may
        // a caller use beside, which takes the first cut point.
        return element(a) != nullptr && element(b) != nullptr &&
               d2con_contour_intersect_elements(element(a), element(b), c, false);
    }
    GDGVector beside(const D2con_cut_points& c, std::size_t e) const
    {
        return d2con_pick_beside_vertex(c.points[0], element(e), selector(e), false);
    }
    GDGVector free(std::size_t e) const { return d2con_pick_at_free_end(element(e), selector(e)); }
    GDGVector beside_start(std::size_t e) const
    {
        const std::size_t q = before(e);
        D2con_cut_points c;
        const D2con_selector_fields s = selector(q);
        // The predecessor's selector number counts the cut points from 1: number 2 takes
        // points[1]. A number outside the points found falls back to the free end.
        if (q == none || !cut(e, q, c) || s.number < 1 || s.number > c.count)
            return free(e);
        return d2con_pick_beside_vertex(c.points[s.number - 1], element(e), selector(e), false);
    }
    // A pick at the contour's last vertex, or at the free end.
    GDGVector pick_near(std::size_t l, std::size_t e) const
    {
        D2con_cut_points c;
        // When l follows e directly, their cut is the vertex that already joins the two and not
        // one that closes the contour, so e gets its free end.
        if (!cut(l, e, c) || next_live(e) == l)
            return free(e);
        return beside(c, e);
    }

    GDGVector pick_after_delete(std::size_t e) const
    {
        D2con_cut_points c;
        // The contour's first element is picked where the contour closes. If the deleted sequence
        // was the end, the new last element is that of the following contour when the neighbours
        // meet, otherwise the predecessor. If it was not, the old closing vertex stays, taken by
        // its stored number, provided that the contour was closed.
        if (e == contour_first_) {
            if (ends(changed_)) {
                if (next_ != none && cut(previous_, next_, c)) {
                    D2con_cut_points d;
                    return cut(contour_end(next_), e, d) ? beside(d, e) : free(e);
                }
                return previous_ == e ? free(e) : pick_near(previous_, e);
            }
            const std::size_t l = contour_end(e);
            const D2con_selector_fields s = selector(l);
            if (l == none || !s.flag2 || !cut(l, e, c) || s.number < 1 || s.number > c.count)
                return free(e);
            return d2con_pick_beside_vertex(c.points[s.number - 1], element(e), selector(e), false);
        }
        // The element after the gap starts at its new vertex with the predecessor. If the two do
        // not meet, it is treated as the start of its own contour and looks to that contour's last
        // element.
        if (e == next_) {
            if (previous_ == none) {
                const std::size_t l = contour_end(e);
                return cut(l, e, c) && selector(l).flag2 ? beside(c, e) : free(e);
            }
            if (cut(previous_, e, c))
                return beside(c, e);
            return pick_near(contour_end(e), e);
        }
        return beside_start(e);
    }

    GDGVector pick_after_insert(std::size_t e) const
    {
        D2con_cut_points c;
        // Again the first element looks for the vertex where the contour closes. Which element is
        // last depends on how far the chain previous, inserted, next holds together: where a cut
        // is missing, the contour is taken to end before it.
        if (e == contour_first_ && e != changed_) {
            if (next_ == none) {
                if (cut(previous_, changed_, c))
                    return cut(changed_, e, c) ? beside(c, e) : free(e);
                return cut(previous_, e, c) ? beside(c, e) : free(e);
            }
            if (!cut(previous_, changed_, c))
                return previous_ == e ? free(e) : pick_near(previous_, e);
            if (previous_ == e)
                return beside(c, e);
            if (!cut(changed_, next_, c))
                return cut(changed_, e, c) ? beside(c, e) : free(e);
            return cut(contour_end(next_), e, c) ? beside(c, e) : free(e);
        }
        if (e == next_) {
            if (cut(changed_, e, c))
                return beside(c, e);
            return pick_near(contour_end(e), e);
        }
        return beside_start(e);
    }

    GDGVector pick(std::size_t e) const
    {
        // The inserted element is the one with a real pick, converted to the world of its
        // drawable; without one it gets a default vector.
        if (inserted_ && e == changed_) {
            GDGVector at;
            Zor_object* world = d2con_element_world(element(e));
            return list_[e].element != nullptr && d2con_par_pick_at(list_[e].element, world, at) ? at : GDGVector{};
        }
        return inserted_ ? pick_after_insert(e) : pick_after_delete(e);
    }

    // The entries from the contour's first sequence to `last`, with the
    // picks the callbacks read.
    std::vector<D2con_selector_entry> entries(std::size_t first, std::size_t last, std::vector<std::size_t>& at,
                                              std::initializer_list<std::pair<std::size_t, GDGVector>> picks) const
    {
        // The vector `at` maps places in this list to places in the star: with sequence 1 of four
        // deleted it holds 0, 2, 3. If `last` is never reached, the walk goes on to the star's
        // end, which callers detect by comparing at.back() with it.
        std::vector<D2con_selector_entry> list;
        at.clear();
        for (std::size_t i = first; i != none; i = next_live(i)) {
            D2con_selector_entry e;
            e.element = element(i);
            e.which = selector(i);
            for (const auto& [index, p] : picks)
                if (index == i)
                    e.pick = p;
            list.push_back(e);
            at.push_back(i);
            if (i == last)
                break;
        }
        return list;
    }
    void store(const std::vector<D2con_selector_entry>& list, const std::vector<std::size_t>& at) const
    {
        for (std::size_t k = 0; k < list.size(); ++k)
            d2con_coc_store_selector(list_[at[k]].which, list[k].which);
    }
    bool all_there(const std::vector<D2con_selector_entry>& list) const
    {
        return std::all_of(list.begin(), list.end(), [](const D2con_selector_entry& e) {
            return e.element != nullptr && e.element->eval();
        });
    }
    // The vertex between p and x of the contour from f.
    void select(std::size_t p, std::size_t x, std::size_t f)
    {
        std::vector<std::size_t> at;
        // All picks are worked out from the selectors as stored before this choice. The first
        // element's pick goes in as well, even when the vertex lies further along.
        std::vector<D2con_selector_entry> list = entries(f, x, at, {{f, pick(f)}, {p, pick(p)}, {x, pick(x)}});
        // The size test has to come first, as at.back() needs a non-empty vector. If an element is
        // missing or does not evaluate, the selectors stay as they were.
        if (list.size() < 2 || at.back() != x || !all_there(list))
            return;
        bool starts = false;
        (void)d2con_contour_select_vertex(list, 0, list.size() - 1, starts);
        store(list, at);
    }
    void close(std::size_t f, std::size_t l)
    {
        if (f == none || l == none)
            return;
        std::vector<std::size_t> at;
        // Works on the whole contour but gives picks to its first and last element only, the two
        // that meet where it closes.
        std::vector<D2con_selector_entry> list = entries(f, l, at, {{f, pick(f)}, {l, pick(l)}});
        if (list.empty() || at.back() != l || !all_there(list))
            return;
        (void)d2con_contour_close_selectors(list, 0, list.size() - 1);
        store(list, at);
    }
    void make_single(std::size_t i)
    {
        // A contour of one element: it is its own end, and it counts as closed only if the element
        // itself is.
        D2con_selector_fields s;
        s.number = d2con_coc_whole;
        s.flag1 = true;
        s.flag2 = d2con_element_is_closed(element(i));
        s.flag3 = false;
        d2con_coc_store_selector(list_[i].which, s);
    }

    void first_deleted()
    {
        if (next_ == none) {
            // This ok is local, so the message is shown without failing anything for the caller.
            zor_boolean ok = true;
            d2con_report(76, "All contour elements were deleted", ok);
            return;
        }
        close(next_, contour_end(next_));
    }
    void first_inserted()
    {
        if (next_ == none)
            return;
        // The vertex is chosen first because its result decides the next step: if the inserted
        // element does not end there, it has joined the following contour, which must be closed
        // from its new start.
        select(changed_, next_, changed_);
        if (!ends(changed_))
            close(changed_, contour_end(next_));
    }
    void element_deleted()
    {
        const std::size_t f = contour_first_;
        if (!ends(changed_)) {
            // With the gap inside a contour its neighbours get a common vertex. Should the
            // predecessor end there after all, the rest is a contour of its own from next_ on;
            // otherwise the whole is closed from f.
            select(previous_, next_, f);
            const std::size_t l = contour_end(next_);
            if (l != none)
                close(ends(previous_) ? next_ : f, l);
        } else if (next_ == none) {
            close(f, previous_);
        } else {
            // The deleted sequence separated two contours. The neighbours may now join, and only
            // then is the combined contour closed up to the second one's end.
            select(previous_, next_, f);
            if (!ends(previous_))
                close(f, contour_end(next_));
        }
    }
    void element_inserted()
    {
        const std::size_t f = contour_first_;
        // Both ends are noted before any choice, since select rewrites the stored selectors and
        // ends would then answer for the new state.
        const bool previous_ended = ends(previous_);
        const bool next_ended = ends(next_);
        if (previous_ended) {
            D2con_selector_fields s = selector(previous_);
            s.flag3 = !s.flag3;
            // Stored before select, which reads the predecessor's fields back from the star when
            // it builds its entries.
            d2con_coc_store_selector(list_[previous_].which, s);
        }
        select(previous_, changed_, f);
        // Asked anew after select: if the predecessor no longer ends, the inserted element belongs
        // to the contour from f.
        if (!ends(previous_)) {
            if (next_ == none) {
                close(f, changed_);
                return;
            }
            select(changed_, next_, f);
            // Closing is needed only where an end was touched: the predecessor's, which the
            // insertion has extended, or that of next_. An insertion between two inner elements
            // leaves the closing vertex alone.
            if (!ends(changed_) && (previous_ended || next_ended))
                close(f, contour_end(next_));
            // The inserted element has split a contour in two. What follows it is closed as a new
            // contour, or becomes a single one if next_ was already the last element.
            if (ends(changed_) && !next_ended && !previous_ended)
                close(next_, contour_end(next_));
            if (ends(changed_) && next_ended)
                make_single(next_);
            return;
        }
        if (next_ == none) {
            make_single(changed_);
            return;
        }
        // The inserted element starts a contour here, so it serves as the first sequence too. If
        // it ends at once and the predecessor had ended before, a longer contour from next_ on
        // keeps its selectors, as its start has not moved.
        select(changed_, next_, changed_);
        if (!ends(changed_)) {
            close(changed_, contour_end(next_));
        } else {
            if (next_ended)
                make_single(next_);
            if (!next_ended && !previous_ended)
                close(next_, contour_end(next_));
        }
    }

    std::vector<Coc_sequence> list_;
    std::vector<std::size_t> live_;
    bool inserted_;
    std::size_t changed_ = none;
    std::size_t previous_ = none;
    std::size_t next_ = none;
    std::size_t contour_first_ = none;
};

// The dialog's events on the star: 0 an entry is being inserted, 1 it was,
// 2 it was given up, 3 an entry is about to be deleted.
void star_changed(Zor_action* action, Zor_par* element, int code, const Coc_nodes& nodes)
{
    if (action == nullptr || element == nullptr)
        return;
    if (code == 0) {
        // The assignment also replaces an entry left behind by an earlier action at this address.
        changes_under_way()[action] = action->get_unique_nr();
        return;
    }
    // Removed before the selectors are chosen, so the entry no longer counts as under way while
    // that happens. A given-up entry ends here with nothing else changed.
    changes_under_way().erase(action);
    if (code == 1 || code == 3)
        Coc_change(action, nodes, element, code == 1).apply();
}

}  // namespace

bool d2con_coc_change_under_way(const Zor_action* action)
{
    const auto found = changes_under_way().find(action);
    // The address alone is not enough: a leftover entry whose number differs from the action's
    // answers false.
    return found != changes_under_way().end() && found->second == action->get_unique_nr();
}

void D2con_contour_onconstruc_coc::STATE_CHANGE(Zor_action* action, Zor_par* element, int code)
{
    star_changed(action, element, code, coc_contour_nodes());
}

void D2con_plane_onconstructi_coc::STATE_CHANGE(Zor_action* action, Zor_par* element, int code)
{
    star_changed(action, element, code, coc_plane_nodes());
}
