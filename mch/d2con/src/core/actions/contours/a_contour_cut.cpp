// Cutting picked elements into the pieces of contours: the intersections of
// neighbours, the pieces made as effect objects of the action, the first
// piece of each contour trimmed once its start is known, and pieces of zero
// length dropped.

#include "actions/contours/a_contour_cut.h"

#include "actions/common/a_action.h"

#include "d2con_core/d2con_classes_base.h"
#include "d2con_core/o_circle.h"
#include "d2con_core/o_ellips.h"
#include "d2con_core/o_line.h"
#include "d2con_core/s_create.h"

#include "d2con_values/s_contour_effect_data.h"
#include "d2con_values/v_choice_records.h"
#include "d23bs_values/v_styletype_rec.h"

#include "dbm/zor_action.h"
#include "dbm/zor_keyed_record.h"
#include "dbm/zor_object.h"
#include "dbm/zor_par.h"
#include "gdglib/gdg_object.h"
#include "gdglib/gdg_tolerance.h"
#include "gdglib/gdg_vector.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <span>

// Gives one entry per member of the star, in star order. A member that is not a sequence, or one
// without an element or selector, still gets its entry with the missing part left null, so entry i
// stays the i-th pick. d2con_contour_cut relies on this when it looks at neighbours, and fails on
// a null element.
std::vector<D2con_coc_entry> d2con_coc_entries(Zor_action* action, zor_node_rec* star_node,
                                               std::initializer_list<const zor_node_rec*> element_nodes,
                                               const zor_node_rec* which_node)
{
    std::vector<D2con_coc_entry> entries;
    auto* star = dynamic_cast<Zor_star*>(action->find_par(star_node));
    for (Zor_par* s = star != nullptr ? star->first() : nullptr; s != nullptr; s = s->get_next()) {
        auto* sequence = dynamic_cast<Zor_sequence*>(s);
        D2con_coc_entry entry;
        for (Zor_par* m = sequence != nullptr ? sequence->first() : nullptr; m != nullptr; m = m->get_next()) {
            if (std::find(element_nodes.begin(), element_nodes.end(), m->get_node()) != element_nodes.end())
                entry.element = m->get_object();
            else if (m->get_node() == which_node)
                entry.which = dynamic_cast<const D2con_threeboolean*>(m->get_value());
        }
        entries.push_back(entry);
    }
    return entries;
}

namespace {

// An element's geometry as the library's object, over a copy kept here.
struct Geometry {
    // The library object is built over the address of the matching record below, so these copies
    // have to live as long as it does.
    GDGLine line;
    GDGArc arc;
    GDGElliptic ellipse;
    GDGObject object;
    // True for an endless line, a full circle or a full ellipse, which have no ends of their own.
    // It stays false, as does valid, when the element is of none of the three classes.
    bool unbounded = false;
    bool valid = false;

    explicit Geometry(Zor_object* element)
    {
        if (const D2con_line_rec* l = zor_record_of<D2con_line>(element)) {
            line = *l;
            object = gdg_object_of_line(&line);
            unbounded = l->constr_type == line_rec::not_limited;
            valid = true;
        } else if (const D2con_cir_rec* c = zor_record_of<D2con_circle>(element)) {
            arc = *c;
            object = gdg_object_of_arc(&arc);
            unbounded = !c->arc;
            valid = true;
        } else if (const D2con_ellips_rec* e = zor_record_of<D2con_ellips>(element)) {
            ellipse = *e;
            object = gdg_object_of_elliptic(&ellipse);
            unbounded = !e->arc;
            valid = true;
        }
    }
    // Copying is ruled out because the copied object would still refer to the line, arc or ellipse
    // inside the first Geometry.
    Geometry(const Geometry&) = delete;
    Geometry& operator=(const Geometry&) = delete;

    GDGVector start() const { return object.point_at(0.0); }
    // Points are addressed by the distance run along the element, so the end lies at the full
    // length and not at 1.
    GDGVector end() const { return object.point_at(object.length); }
    bool holds(const GDGVector& p) const { return object.contains_point(p); }
};

// Tells whether two elements lie on the same endless line, circle or ellipse. Such a pair has no
// separate crossing points, so the ends of the common stretch have to serve as cut points instead.
bool same_carrier(const Geometry& a, const Geometry& b)
{
    if (a.object.type == GDGLINE && b.object.type == GDGLINE)
        return a.line.is_parallel(b.line) &&
               gdg_distance_to_line_through(a.line.start, b.line.start, b.line.end_point(), false) <
                   gdg_length_tolerance;
    // Circles and ellipses are brought to one form, centre and two radii, so that an ellipse with
    // equal radii can match a circle. A line gives false and so never matches a round element.
    const auto round = [](const Geometry& g, GDGVector& centre, double& r1, double& r2) {
        if (g.object.type == GDGARC) {
            centre = g.arc.center;
            r1 = r2 = g.arc.radius;
            return true;
        }
        if (g.object.type == GDGELLIPTIC) {
            centre = g.ellipse.center;
            r1 = g.ellipse.maj_radius;
            r2 = g.ellipse.min_radius;
            return true;
        }
        return false;
    };
    GDGVector ca, cb;
    double a1 = 0, a2 = 0, b1 = 0, b2 = 0;
    if (!round(a, ca, a1, a2) || !round(b, cb, b1, b2) || !GDGVectorEqual(ca, cb))
        return false;
    if (!gdg_is_equal(a1, b1) || !gdg_is_equal(a2, b2))
        return false;
    // Two true ellipses must also share their axes.
    if (a.object.type == GDGELLIPTIC && b.object.type == GDGELLIPTIC && !gdg_is_equal(a1, a2))
        return std::fabs(std::fabs(GDGVectorDot(a.ellipse.frame[0], b.ellipse.frame[0])) - 1.0) < 1e-9;
    return true;
}

void add(D2con_cut_points& cut, const GDGVector& p)
{
    // The cut holds four points at most; a further one is silently left out.
    if (cut.count < 4)
        cut.points[cut.count++] = p;
}

// The ends of the common stretch of two elements on one carrier.
bool overlap_points(const Geometry& p, const Geometry& q, D2con_cut_points& cut)
{
    cut.count = 0;
    // Two endless elements on one carrier have no ends to offer. With one endless element, the
    // ends of the other bound the common stretch, in that element's own order.
    if (p.unbounded && q.unbounded)
        return false;
    if (p.unbounded || q.unbounded) {
        const Geometry& bounded = p.unbounded ? q : p;
        add(cut, bounded.start());
        add(cut, bounded.end());
        return true;
    }
    const GDGVector p0 = p.start(), p1 = p.end(), q0 = q.start(), q1 = q.end();
    const bool p0_on = q.holds(p0), p1_on = q.holds(p1), q0_on = p.holds(q0), q1_on = p.holds(q1);
    // Two ends that coincide give one point, so elements that merely touch end to start have a
    // single vertex to choose.
    const auto first_then = [&](const GDGVector& a, const GDGVector& b) {
        add(cut, a);
        if (gdg_points_differ(a, b))
            add(cut, b);
    };
    if (p.object.type == GDGLINE) {
        // For lines, an element lying wholly within the other gives both its ends. The order of
        // the points matters, because a selector number is an index into them.
        if (q0_on && q1_on) {
            add(cut, q0);
            add(cut, q1);
        } else if (p0_on && p1_on) {
            add(cut, p0);
            add(cut, p1);
        } else if ((!p0_on && !p1_on) || (!q0_on && !q1_on)) {
            return false;
        } else {
            // Partial overlap: one end of p, then the end of q that lies on p. With p from 0 to 10
            // and q from 5 to 15 the points are 10 and 5; with q from 10 to 20 the second equals
            // the first and just 10 remains.
            const GDGVector first = p0_on ? p0 : p1;
            add(cut, first);
            if (q0_on && gdg_points_differ(q0, first))
                add(cut, q0);
            else if (q1_on && gdg_points_differ(q1, first))
                add(cut, q1);
        }
        return cut.count > 0;
    }
    // Arcs can overlap at both ends, which lines cannot. For p from 0 to 200 degrees and q from
    // 180 on to 20, all four ends lie on the other arc and all four become points. For 0 to 180
    // and 180 to 360 the ends coincide in pairs, p0 equals q1, and p0 and p1 are enough.
    if (p0_on && p1_on && q0_on && q1_on) {
        if (GDGVectorEqual(p0, q0))
            return false;
        add(cut, p0);
        add(cut, p1);
        if (!GDGVectorEqual(p0, q1)) {
            add(cut, q0);
            add(cut, q1);
        }
    } else if (p0_on && p1_on) {
        add(cut, p0);
        add(cut, p1);
    } else if (q0_on && q1_on) {
        add(cut, q0);
        add(cut, q1);
    } else if (p1_on && q0_on) {
        // From here one end of each arc lies on the other; the end of p comes first, as in the
        // partial overlap of lines.
        first_then(p1, q0);
    } else if (p0_on && q1_on) {
        first_then(p0, q1);
    } else if (p0_on && q0_on) {
        first_then(p0, q0);
    } else if (p1_on && q1_on) {
        first_then(p1, q1);
    }
    return cut.count > 0;
}

}  // namespace

// Fills the cut with the points where a and b meet and tells whether there are any. With extend
// both are taken beyond their ends; without it just the unbounded ones are. The order of a and b
// must be the same wherever a selector number is applied, since the number counts the points in
// the order found here.
bool d2con_contour_intersect_elements(Zor_object* a, Zor_object* b, D2con_cut_points& cut, bool extend)
{
    cut = D2con_cut_points{};
    const Geometry ga(a), gb(b);
    if (!ga.valid || !gb.valid)
        return false;
    // On a common carrier extend has no effect, and the elements go in exchanged order, so the
    // ends of b come before those of a.
    if (same_carrier(ga, gb))
        return overlap_points(gb, ga, cut);
    int count = 0;
    std::array<GDGVector, 4> found;
    if (!GDGObject::intersect_bounded(ga.object, gb.object, extend || ga.unbounded, extend || gb.unbounded, count,
                                      std::span<GDGVector>(found), true) ||
        count <= 0) {
        cut.count = 0;
        return false;
    }
    // The count is held to the size of the array before copying, so a larger one cannot read past
    // the points found.
    cut.count = std::min(count, 4);
    std::copy_n(found.begin(), cut.count, cut.points);
    return true;
}

namespace {

void report(int number, const char* text, zor_boolean& ok)
{
    d2con_report(number, text, ok);
}

// The z, style and limitation or axes of the source go to a piece made new.
template <class Object>
void take_properties(Object* made, Zor_object* source, zor_node_rec* z_node, zor_node_rec* spec_node,
                     zor_node_rec* extra_node, zor_node_rec* extra_value)
{
    D23bs_styletype_rec style;
    // Starts as null because the results of the property calls are not checked.
    Zor_object* z = nullptr;
    (void)source->GET_PROPERTY(z_node, z);
    (void)source->GET_PROPERTY(spec_node, &style);
    d2con_object_store_property(made, z, z_node);
    d2con_object_store_property(made, &style, spec_node);
    // This value does not come from the source: piece_of passes "limited" for lines and "no axes"
    // for circles and ellipses, so a piece of an endless line is not endless itself.
    d2con_object_store_property(made, extra_value, extra_node);
}

// Sets the piece to the source's geometry, trimmed from a to b unless
// `whole`. False when the geometry cannot be made.
bool set_piece(Zor_object* piece, Zor_object* source, bool whole, const GDGVector& a, const GDGVector& b)
{
    if (const D2con_line_rec* l = zor_record_of<D2con_line>(source)) {
        auto* line = dynamic_cast<D2con_line*>(piece);
        if (line == nullptr)
            return false;
        Zor_key key;
        D2con_line_rec* rec = line->access_geo(key);
        rec->assign_geometry(*l);
        // Holds for a whole piece too: the first piece of a contour is set whole at first and
        // still becomes a limited line.
        rec->constr_type = line_rec::is_limited;
        // Two points that make no line leave a piece of zero length at a, which drop_null_elements
        // later takes out of the chain. For lines this is therefore no failure.
        if (!whole && !rec->set_two_points(a, b))
            rec->start = a, rec->s_vec = GDGVector{};
        line->update_geo(key, false);
        return true;
    }
    if (const D2con_cir_rec* c = zor_record_of<D2con_circle>(source)) {
        auto* circle = dynamic_cast<D2con_circle*>(piece);
        if (circle == nullptr)
            return false;
        Zor_key key;
        D2con_cir_rec* rec = circle->access_geo(key);
        rec->assign_geometry(*c);
        if (!whole) {
            // A reversed record takes the two points in exchanged order.
            if (c->is_reversed())
                rec->set_ends(*c, b, a);
            else
                rec->set_ends(*c, a, b);
        }
        // The flag has to follow the new ends, because piece_is_full and Geometry read it to tell
        // an arc from a full circle.
        rec->update_arc_flag();
        circle->update_geo(key, false);
        return true;
    }
    if (const D2con_ellips_rec* e = zor_record_of<D2con_ellips>(source)) {
        auto* ellipse = dynamic_cast<D2con_ellips*>(piece);
        if (ellipse == nullptr)
            return false;
        // The trimming is tried on a copy first. If it fails, the piece keeps the untrimmed
        // geometry of the source and the function returns false, so the caller can report it.
        GDGElliptic arc = *e;
        int16_t status = 0;
        if (!whole) {
            if (e->is_reversed())
                arc.set_ends(*e, b, a, status);
            else
                arc.set_ends(*e, a, b, status);
        }
        Zor_key key;
        D2con_ellips_rec* rec = ellipse->access_geo(key);
        rec->assign_geometry(*e);
        if (status == 0)
            static_cast<GDGElliptic&>(*rec) = arc;
        rec->arc = rec->is_arc();
        ellipse->update_geo(key, false);
        return status == 0;
    }
    return false;
}

// The action's piece of the source under the semantic number and keys,
// found again or made (a new one takes the source's properties and is
// kept out of the drawing: the contour draws it).
Zor_object* piece_of(Zor_action* action, Zor_object* source, int16_t number, std::initializer_list<Zor_object*> keys)
{
    zor_node_rec* node = nullptr;
    if (zor_record_of<D2con_line>(source) != nullptr)
        node = &n_d2con_line;
    else if (zor_record_of<D2con_circle>(source) != nullptr)
        node = &n_d2con_circle;
    else if (zor_record_of<D2con_ellips>(source) != nullptr)
        node = &n_d2con_ellips;
    if (node == nullptr)
        return nullptr;
    const std::vector<Zor_object*> key(keys);
    // Has to be asked before create_effect, after which the piece exists in either case. A piece
    // known from an earlier run is returned as it is, so its properties are not overwritten by
    // those of the source.
    const bool known = action->find_effect_v(false, number, int(key.size()), key.data()) != nullptr;
    Zor_object* piece = action->create_effect(action->get_basket(), node, number, int(key.size()), key.data());
    if (piece == nullptr || known)
        return piece;
    // The properties are stored between access_geo and update_geo, with the same key for both
    // calls.
    Zor_key k;
    if (auto* line = dynamic_cast<D2con_line*>(piece)) {
        (void)line->access_geo(k);
        take_properties(line, source, &n_d2con_line_z, &n_d2con_line_spec, &n_d2con_line_end, &n_d2con_endless_is_limited);
        line->update_geo(k, false);
    } else if (auto* circle = dynamic_cast<D2con_circle*>(piece)) {
        (void)circle->access_geo(k);
        take_properties(circle, source, &n_d2con_circle_z, &n_d2con_circle_spec, &n_d2con_circle_axes,
                        &n_d2con_withaxes_no_axes);
        circle->update_geo(k, false);
    } else if (auto* ellipse = dynamic_cast<D2con_ellips*>(piece)) {
        (void)ellipse->access_geo(k);
        take_properties(ellipse, source, &n_d2con_ellips_z, &n_d2con_ellips_spec, &n_d2con_ellips_axes,
                        &n_d2con_withaxes_no_axes);
        ellipse->update_geo(k, false);
    }
    if (!action->get_flag(flag_temporary))
        piece->set_deleted();
    return piece;
}

// The semantic numbers of one run: from the first number up for equal keys,
// in the order of the walk; a whole element is keyed by itself, a cut one by
// the element before it, itself and the one it meets.
class Effect_numbers {
public:
    explicit Effect_numbers(int16_t first) : first_(first) {}
    int16_t whole(Zor_object* element)
    {
        return d2con_effect_list_next(list_.get(), first_, 1, element, nullptr, nullptr);
    }
    // The neighbours belong to the key, so an element picked twice between different neighbours
    // gets a key of its own for each piece.
    int16_t cut(Zor_object* previous, Zor_object* element, Zor_object* other)
    {
        return d2con_effect_list_next(list_.get(), first_, 3, previous, element, other);
    }

private:
    int16_t first_;
    D2con_effect_list_ptr list_{d2con_effect_list_new()};
};

// Links a new chain element for the piece behind the previous one, null for the first, and returns
// it so that the caller can pass it as previous next time. The source is kept beside the piece.
contourelement_rec* append_element(contourpart_rec* chain, contourelement_rec* previous, Zor_object* piece,
                                   Zor_object* source)
{
    auto* e = new contourelement_rec;
    e->link(chain, previous, piece, source);
    return e;
}

// The record's own ends as the contour takes them (its sense of rotation
// and reversed flag count).
GDGVector element_start(Zor_object* o)
{
    // The trimming in close_first and the free ends in d2con_contour_cut take their points from
    // here, not from Geometry, which measures along the library object.
    if (const D2con_line_rec* l = zor_record_of<D2con_line>(o))
        return l->start_point();
    if (const D2con_cir_rec* c = zor_record_of<D2con_circle>(o))
        return c->start_point();
    if (const D2con_ellips_rec* e = zor_record_of<D2con_ellips>(o))
        return e->point_at(e->start_fraction());
    return GDGVector{};
}

GDGVector element_end(Zor_object* o)
{
    if (const D2con_line_rec* l = zor_record_of<D2con_line>(o))
        return l->end_point();
    if (const D2con_cir_rec* c = zor_record_of<D2con_circle>(o))
        return c->end_point();
    if (const D2con_ellips_rec* e = zor_record_of<D2con_ellips>(o))
        return e->point_at(1.0 - e->start_fraction());
    // Reached for an element of another class; piece_of gives no piece for one, so the cut stops
    // there.
    return GDGVector{};
}

// The contour's first piece, made whole, trimmed now that the contour's
// last end S is known (T: the first piece's own end).
bool close_first(const D2con_coc_entry& first, const D2con_threeboolean& last_sel, Zor_object* first_piece,
                 const GDGVector& s, const GDGVector& t, zor_boolean& ok)
{
    // The first entry's flag3: true when the contour runs through its first element in the
    // element's own sense.
    const bool direction = first.which != nullptr && first.which->flag3;
    Zor_object* src = first.element;
    GDGVector a, b;
    const bool line = zor_record_of<D2con_line>(src) != nullptr;
    // Closed contour: the first piece runs from the last vertex s to its own end t. A line can
    // simply point that way; an arc run against its own sense is given t first, so that it keeps
    // the sense of its source.
    if (last_sel.flag2) {
        a = line || direction ? s : t;
        b = line || direction ? t : s;
    } else if (line) {
        // Open contour: the piece begins at a free end of the source. For a line from 0 to 10 with
        // t at 4 it runs from 0 to 4 when direction is set, otherwise from 10 to 4.
        a = direction ? element_start(src) : element_end(src);
        b = t;
    } else {
        // An arc run backwards starts at its own end and arrives at t, so in its own sense it goes
        // from t to that end.
        a = direction ? element_start(src) : t;
        b = direction ? t : element_end(src);
    }
    if (!set_piece(first_piece, src, false, a, b)) {
        report(53, "Invalid ellipse", ok);
        return false;
    }
    return true;
}

double piece_length(Zor_object* o)
{
    if (const D2con_line_rec* l = zor_record_of<D2con_line>(o))
        return l->length();
    if (const D2con_cir_rec* c = zor_record_of<D2con_circle>(o))
        return c->length();
    if (const D2con_ellips_rec* e = zor_record_of<D2con_ellips>(o))
        return e->length();
    // An object of another class counts as zero length and would be dropped from the chain.
    return 0.0;
}

// A full circle or ellipse.
bool piece_is_full(Zor_object* o)
{
    if (const D2con_cir_rec* c = zor_record_of<D2con_circle>(o))
        return !c->arc;
    if (const D2con_ellips_rec* e = zor_record_of<D2con_ellips>(o))
        return !e->arc;
    return false;
}

// Pieces of zero length leave the chain; whether one is left.
bool drop_null_elements(contourpart_rec* chain)
{
    contourelement_rec* e = chain->first_element;
    while (e != nullptr) {
        // Read before the element is unlinked and deleted. The head of the chain is moved on first
        // for the same reason.
        contourelement_rec* next = e->nxt;
        if (gdg_is_equal(piece_length(e->el), 0.0)) {
            if (chain->first_element == e)
                chain->first_element = next;
            e->unlink();
            delete e;
        }
        e = next;
    }
    return chain->first_element != nullptr;
}

// Boundaries that do not close leave the chain (one piece per entry); a
// boundary left open whose first and last pieces meet closes after all.
bool keep_closed_boundaries(contourpart_rec* chain, const std::vector<D2con_coc_entry>& entries)
{
    // Pieces and entries are walked in step, one piece to one entry. This must therefore run
    // before drop_null_elements, which would shift the two against each other.
    contourelement_rec* e = chain->first_element;
    contourelement_rec* boundary_first = e;
    std::size_t boundary_size = 0;
    for (std::size_t i = 0; i < entries.size() && e != nullptr; ++i) {
        contourelement_rec* next = e->nxt;
        ++boundary_size;
        D2con_threeboolean sel;
        // Read afresh from the entry: the changes d2con_contour_cut makes to its own copy of the
        // selector, such as closing a boundary, are not seen here. That is why the meeting of the
        // end pieces is tested again below.
        if (entries[i].which != nullptr)
            sel.COPY(entries[i].which, 0);
        const bool whole = sel.number == d2con_coc_whole || (boundary_size == 1 && sel.flag1);
        const bool full_circle = whole && boundary_size == 1 && piece_is_full(e->el);
        if (sel.flag1) {
            // A boundary of one piece stays if its selector closes it or it is a full circle or
            // ellipse; with more pieces, it also stays if the first and last touch within their
            // ends.
            bool keep = sel.flag2 || full_circle;
            if (!keep && boundary_size > 1) {
                D2con_cut_points cut;
                keep = d2con_contour_intersect_elements(boundary_first->el, e->el, cut, false);
            }
            if (!keep) {
                // Removes the pieces of this boundary alone: next was read beforehand and is the
                // first piece of the following boundary, or null at the end.
                for (contourelement_rec* d = boundary_first; d != next;) {
                    contourelement_rec* after = d->nxt;
                    if (chain->first_element == d)
                        chain->first_element = after;
                    d->unlink();
                    delete d;
                    d = after;
                }
            }
            boundary_first = next;
            boundary_size = 0;
        }
        e = next;
    }
    return chain->first_element != nullptr;
}

}  // namespace

// Walks the entries and makes one piece from each, running from the vertex s left by the element
// before to the vertex with the next. The start of a contour is unknown until its last entry, so
// the first piece is made whole and trimmed by close_first. The chain is returned on failure too,
// perhaps partly filled, and the caller has to release it, as D2con_contour_onconstruc::EXECUTE
// does.
contourpart_rec* d2con_contour_cut(Zor_action* action, const std::vector<D2con_coc_entry>& entries, zor_boolean& ok,
                                   bool plane)
{
    auto* chain = new contourpart_rec;
    chain->init(nullptr, nullptr);
    Effect_numbers numbers(plane ? 11 : 10);
    // s is the vertex reached so far, f the end of the current contour's first piece; close_first
    // gets both.
    GDGVector s, f;
    bool first_of_contour = true;
    // Not reset between contours: the boundaries of a plane all hang in one chain and are told
    // apart by the selectors.
    contourelement_rec* previous = nullptr;
    Zor_object* first_piece = nullptr;
    std::size_t contour_first = 0;
    for (std::size_t i = 0; ok && i < entries.size(); ++i) {
        Zor_object* cur = entries[i].element;
        if (cur == nullptr || !cur->eval()) {
            ok = false;
            break;
        }
        // The first element of a contour has none before it and stands in for itself in the key.
        Zor_object* prev = i == contour_first ? cur : entries[i - 1].element;
        D2con_threeboolean sel;
        if (entries[i].which != nullptr)
            sel.COPY(entries[i].which, 0);
        const bool has_next = i + 1 < entries.size();
        Zor_object* other = nullptr;
        Zor_object* third = nullptr;
        // flag1 marks the last entry of a contour. The others meet the element after them, so an
        // entry without flag1 cannot be the last of the list.
        if (!sel.flag1) {
            if (!has_next) {
                report(101, "Invalid selector (threeboolean)", ok);
                break;
            }
            other = third = entries[i + 1].element;
        } else {
            // Last and first at once: a contour of a single element is taken whole, whatever
            // number its selector holds.
            if (first_of_contour)
                sel.number = d2con_coc_whole;
            // The last element meets the first of its contour, but its key names itself in third
            // place.
            other = entries[contour_first].element;
            third = cur;
        }
        if (other == nullptr || !other->eval()) {
            ok = false;
            break;
        }
        // This and the next two numbers are codes, not point numbers. The pick dialog leaves such
        // a code in the last selector when a free end is not allowed, and it is reported here.
        if (sel.number == d2con_coc_zero_length) {
            report(26, "length of one of the contour elements is zero\nwrong selection point", ok);
            break;
        }
        if (sel.number == d2con_coc_cannot_start) {
            report(52, "Endless line, full circle and full ellipse are not allowed\nto start an open contour", ok);
            break;
        }
        if (sel.number == d2con_coc_cannot_end) {
            report(51, "Endless line, full circle and full ellipse are not allowed\nto end an open contour", ok);
            break;
        }
        if (sel.number == d2con_coc_whole) {
            const int16_t n = numbers.whole(cur);
            Zor_object* piece = piece_of(action, cur, n, {cur});
            // With whole set the two points are not used; s merely fills the places.
            if (piece == nullptr || !set_piece(piece, cur, true, s, s)) {
                report(69, "Can't create effect object(s) for contour/plane", ok);
                break;
            }
            previous = append_element(chain, previous, piece, cur);
            contour_first = i + 1;
            continue;
        }
        D2con_cut_points cut;
        // Tried within the elements' ends first and extended only if that gives nothing. A line
        // from (0,0) to (10,0) and an upright one at x = 12 meet just when extended, at (12,0).
        // The two results are kept apart because a plane boundary closes by itself on the bounded
        // one.
        const bool bounded = d2con_contour_intersect_elements(other, cur, cut, false);
        const bool found = bounded || d2con_contour_intersect_elements(other, cur, cut, true);
        // A number the cut cannot have (one written by a script) falls back
        // to the first point.
        if (found && (sel.number > cut.count || sel.number < 0))
            sel.number = 1;
        if (plane && sel.flag1) {
            // A boundary closes where its last element meets the first.
            if (bounded)
                sel.flag2 = true;
            else if (!found)
                sel.flag2 = false;
        }
        // Zero means that no point was chosen; where a vertex is needed the first point is taken.
        // An open end needs none and keeps its zero.
        if (sel.flag1 && sel.flag2 && found && sel.number == 0)
            sel.number = 1;
        if (!sel.flag1 && found && sel.number == 0)
            sel.number = 1;
        const bool open_end = sel.flag1 && !sel.flag2;
        if (!found && !open_end) {
            if (plane)
                report(124, "Objects in plane don't intersect as expected", ok);
            else
                report(123, "Objects in contour don't intersect as expected", ok);
            break;
        }
        // The end vertex: the chosen cut point, or at a free end the
        // element's own end in the running direction.
        GDGVector e;
        if (open_end)
            e = sel.flag3 ? element_start(cur) : element_end(cur);
        else if (sel.number >= 1 && sel.number <= cut.count)
            e = cut.points[sel.number - 1];
        const bool line = zor_record_of<D2con_line>(cur) != nullptr;
        bool forward = sel.flag3;
        if (open_end)
            forward = !forward;
        // A line piece points from s to e whichever way its source runs. An arc keeps the sense of
        // its source, so its points are exchanged when the contour runs against it.
        const GDGVector a = line || forward ? s : e;
        const GDGVector b = line || forward ? e : s;
        const int16_t n = numbers.cut(prev, cur, third);
        Zor_object* piece = piece_of(action, cur, n, {prev, cur, third});
        // For the first piece of a contour s is not yet its start, so the piece is set whole and a
        // and b are ignored.
        if (piece == nullptr || !set_piece(piece, cur, first_of_contour, a, b)) {
            report(69, "Can't create effect object(s) for contour/plane", ok);
            break;
        }
        previous = append_element(chain, previous, piece, cur);
        if (first_of_contour) {
            first_of_contour = false;
            first_piece = piece;
            f = e;
        }
        s = e;
        if (sel.flag1) {
            first_of_contour = true;
            // At this point s is already the end of the last piece. A contour of one element does
            // not come here, since it was taken whole above.
            if (!close_first(entries[contour_first], sel, first_piece, s, f, ok))
                break;
            contour_first = i + 1;
        }
    }
    // The order matters: the boundaries are checked while there is still one piece per entry, and
    // zero lengths are dropped afterwards. If either step leaves the chain empty, the action
    // fails.
    if (plane && ok && !keep_closed_boundaries(chain, entries))
        ok = false;
    if (ok && !drop_null_elements(chain))
        ok = false;
    if (plane && !ok) {
        // A plane gets this message on top of the one for the actual cause. It goes out with a
        // flag of its own, since ok is already false.
        zor_boolean failed = false;
        report(46, "Plane without valid planeparts", failed);
    }
    return chain;
}
