// The section symbols: symbol_section marks a cutting plane through picked
// points, each with a label; symbol_sectionline draws the cutting line with
// a label and a text per point. Label and text positions are kept in the
// line's own frame at each point, so that they follow the points.

#include "v2uru_core/s_annotation_inputs.h"
#include "v2uru_core/s_symbol_commands.h"

#include "v2uru_core/o_symbol.h"
#include "v2uru_core/v2uru_classes_actions_compatibility.h"
#include "v2uru_core/v2uru_classes_actions_symbol.h"
#include "v2uru_schema/v2uru_nodes_enums.h"
#include "v2uru_schema/v2uru_nodes_actions_compatibility.h"
#include "v2uru_schema/v2uru_nodes_actions_symbol.h"
#include "v2uru_values/s_measure_data.h"
#include "v2uru_values/s_symbol_point.h"
#include "v2uru_values/v_symbol_rec.h"

#include "d2con_values/s_world_2d_rec.h"
#include "d2con_values/v_point_rec.h"

#include "dbm/zor_action.h"
#include "dbm/zor_application.h"
#include "dbm/zor_object.h"
#include "dbm/zor_par.h"
#include "runtime/mes.h"

#include <cmath>
#include <optional>
#include <vector>

namespace {

// The line's direction at P and the world scale there.
struct Frame {
    // Radians. It stays zero when a point has neither a next nor a previous one, so offsets are
    // then taken along the coordinate axes.
    double a = 0.0;
    double s = 1.0;
    // False at the line's last point, where the axis looks back and the users of the frame have to
    // mirror the sides.
    bool has_next = false;
};

// The x axis points to the next point. The last point has none, so its axis points back to the
// previous one: half a turn is added to the arriving direction. With previous (0,0) and p (10,0)
// the angle is 0 + pi. At both ends positive x therefore runs into the line.
Frame frame_at(const GDGVector& p, const std::optional<GDGVector>& next, const std::optional<GDGVector>& previous,
               Zor_object* world)
{
    Frame f;
    f.has_next = next.has_value();
    if (next)
        f.a = v2uru_atan2(next->y - p.y, next->x - p.x);
    else if (previous)
        f.a = v2uru_atan2(p.y - previous->y, p.x - previous->x) + M_PI;
    const world_2d_rec* w = d2con_world_record_of(world);
    f.s = w != nullptr ? w->scale : 1.0;
    return f;
}

// Turns the vector from p to q back by the frame's angle and multiplies it by the scale. With p
// (10,0), next (10,10) and scale 1, q (7,4) gives x = 4 along the line and y = 3 to its left.
void local(const GDGVector& q, const GDGVector& p, const Frame& f, double& x, double& y)
{
    const double c = std::cos(f.a), s = std::sin(f.a);
    x = ((q.x - p.x) * c + (q.y - p.y) * s) * f.s;
    y = ((q.y - p.y) * c - (q.x - p.x) * s) * f.s;
}

}  // namespace

GDGVector v2uru_section_label_offset(const GDGVector& q, const GDGVector& p, const GDGVector* next,
                                     const GDGVector* previous, Zor_object* world)
{
    const Frame f = frame_at(p, next ? std::optional(*next) : std::nullopt,
                             previous ? std::optional(*previous) : std::nullopt, world);
    double x = 0.0, y = 0.0;
    local(q, p, f, x, y);
    // The half turn of the frame at the last point swaps left and right; negating y keeps positive
    // y on the left of the line's run. With previous (0,0), p (10,0), q (12,3) and scale 1, local
    // gives (-2,-3) and the result is (-2,3).
    if (!f.has_next)
        y = -y;
    return {x, y, 0.0};
}

// Measures the text from the label, not from the point. lx and ly must follow the convention of
// v2uru_section_label_offset, whose mirroring is undone here. The result holds the distance across
// the line in x and along it in y, the reverse of a label offset.
GDGVector v2uru_section_text_offset(const GDGVector& q, const GDGVector& p, const GDGVector* next,
                                    const GDGVector* previous, Zor_object* world, double lx, double ly)
{
    const Frame f = frame_at(p, next ? std::optional(*next) : std::nullopt,
                             previous ? std::optional(*previous) : std::nullopt, world);
    double d = 0.0, e = 0.0;
    local(q, p, f, d, e);
    const double along = d - lx;
    // Brings ly back into the turned frame in which e is measured.
    const double fy = f.has_next ? ly : -ly;
    double across = e - fy;
    // Going outward beyond the label counts as negative on either side: label 3 and text 7 give 4,
    // turned to -4, while label -3 and text -7 give -4 as they stand. A label on the line has no
    // side; the turn at the last point then keeps left positive, as at the other points.
    if (fy > 0.0 || (!f.has_next && std::fabs(fy) < 0.00001))
        across = -across;
    return {across, along, 0.0};
}

namespace {

// Both EXECUTE methods fill this by position, and the node members share one type, so a swapped
// order would still compile.
struct Section_nodes {
    zor_node_rec* star;
    zor_node_rec* linetyp;
    zor_node_rec* points;
    zor_node_rec* text;
    zor_node_rec* pos;
    zor_node_rec* tpos;  // none for symbol_section
    int32_t kind;
};

// One element of the star as the command sees it.
struct Element {
    Zor_par* par;
    Zor_object* point;
};

// Elements can drop out on the way, so an element's index need not match its entry's place in the
// list.
void make_section(Zor_action* action, const Section_nodes& n, zor_boolean& ok)
{
    ok = true;
    auto* result = dynamic_cast<V2uru_symbol*>(action->select_result());
    const zor_node_rec* linetype = action->select_enum_par(n.linetyp);
    Zor_star* star = v2uru_star_par(action, n.star);
    std::vector<Element> elements;
    for (Zor_par* e = star != nullptr ? star->first() : nullptr; e != nullptr; e = e->get_next())
        elements.push_back({e, v2uru_member_object(e, n.points)});
    // Only points that evaluate are checked here; the loop below judges the others by their place
    // in the star.
    for (const Element& e : elements)
        if (v2uru_evaluates(e.point))
            v2uru_check_input(e.point, ok);
    if (!ok || result == nullptr) {
        ok = false;
        return;
    }
    // The entries are built apart and replace the record's only when the
    // section can be made.
    symbol_point_entry* head = nullptr;
    symbol_point_entry* last = nullptr;
    Zor_object* world = nullptr;
    int count = 0;
    const D2con_point_rec* previous = nullptr;
    Zor_object* previous_object = nullptr;
    for (std::size_t i = 0; i < elements.size(); ++i) {
        const Element& el = elements[i];
        if (!v2uru_evaluates(el.point)) {
            // A gap at either end fails the command, while one in the middle is passed over and
            // its neighbours are joined.
            if (i == 0 || i + 1 == elements.size())
                ok = false;
            continue;
        }
        const auto* p = v2uru_record_of<D2con_point_rec>(el.point);
        if (p == nullptr)
            continue;
        // Only the last kept point is compared: A, A, B keeps A and B, but A, B, A keeps all
        // three.
        if (previous != nullptr && (el.point == previous_object || p->get_point() == previous->get_point()))
            continue;
        // The next element's point, when there is one that evaluates.
        std::optional<GDGVector> next;
        for (std::size_t j = i + 1; j < elements.size() && !next; ++j)
            if (v2uru_evaluates(elements[j].point))
                if (const auto* q = v2uru_record_of<D2con_point_rec>(elements[j].point))
                    next = q->get_point();
        std::optional<GDGVector> before;
        if (previous != nullptr)
            before = previous->get_point();
        const GDGVector pv = p->get_point();
        auto* entry = new symbol_point_entry(last);
        entry->set_point(*p);
        Zor_object* text = v2uru_member_object(el.par, n.text);
        entry->set_text(v2uru_evaluates(text) ? v2uru_string_of(text) : "");
        GDGVector label;
        Zor_object* pos = v2uru_member_object(el.par, n.pos);
        if (v2uru_evaluates(pos)) {
            label = v2uru_coord_of(pos);
            bool point_evaluates = false;
            const world_2d_rec* w = d2con_world_record_of(p->world);
            // Only a position placed on a point that evaluates is converted into the line's frame;
            // otherwise the coordinate itself serves as the offset.
            if (v2uru_placed_on_point(pos, &point_evaluates) && point_evaluates && w != nullptr) {
                // The computed offset has a zero z, so symbol_section must save the coordinate's z
                // and put it back afterwards.
                const double z = n.tpos == nullptr ? label.z : 0.0;
                label = v2uru_section_label_offset(v2uru_placed_position(pos, *w), pv, next ? &*next : nullptr,
                                                   before ? &*before : nullptr, p->world);
                label.z = z;
            }
        }
        entry->set_label_offset(label.x, label.y, label.z);
        if (n.tpos != nullptr) {
            GDGVector t;
            Zor_object* tpos = v2uru_member_object(el.par, n.tpos);
            if (v2uru_evaluates(tpos)) {
                t = v2uru_coord_of(tpos);
                bool point_evaluates = false;
                const world_2d_rec* w = d2con_world_record_of(p->world);
                // Uses the final label x and y, so the label has to be settled first.
                if (v2uru_placed_on_point(tpos, &point_evaluates) && point_evaluates && w != nullptr)
                    t = v2uru_section_text_offset(v2uru_placed_position(tpos, *w), pv, next ? &*next : nullptr,
                                                  before ? &*before : nullptr, p->world, label.x, label.y);
                t.z = 0.0;
            }
            entry->set_text_offset(t.x, t.y, t.z);
        }
        // After a failure new entries are deleted at once, but the loop goes on, because count
        // still decides whether the message about too few points is due.
        if (ok) {
            if (head == nullptr) {
                head = entry;
                world = p->world;
            } else {
                last->set_next(entry);
            }
            last = entry;
        } else {
            delete entry;
        }
        previous = p;
        previous_object = el.point;
        ++count;
    }
    if (count <= 1) {
        ok = false;
        mes_report_error(dbm_find_application("v2uru"), 24, 2, "At least two different points are needed");
    }
    if (!ok) {
        while (head != nullptr) {
            // The successor has to be read before its entry is deleted.
            symbol_point_entry* next = head->get_next();
            delete head;
            head = next;
        }
        return;
    }
    Zor_key key;
    V2uru_symbol_rec& r = *result->access_geo(key);
    // The old list is freed before its pointer is overwritten; from the next line on the record
    // holds the new entries.
    r.free_section_points();
    r.section_points = head;
    r.world = world;
    r.text = " ";
    r.text2 = " ";
    // Anything but the filled choice, no choice included, gives the dotted style.
    r.section_style = linetype == &n_v2uru_secsymbol_enu_filled ? symbol_rec::section_filled
                                                               : symbol_rec::section_dotted;
    r.angle = 0.0;
    r.kind = n.kind;
    result->update_geo(key, false);
}

}  // namespace

void V2uru_symbol_section::EXECUTE(zor_boolean& ok)
{
    // The null tpos node makes make_section store no text offsets and keep the z of the labels.
    make_section(this,
                 {&n_v2uru_symbol_section_star_section, &n_v2uru_symbol_section_linetyp,
                  &n_v2uru_symbol_section_star_section_seq_section_points,
                  &n_v2uru_symbol_section_star_section_seq_section_text,
                  &n_v2uru_symbol_section_star_section_seq_section_pos, nullptr, symbol_rec::kind_section},
                 ok);
}

void V2uru_symbol_sectionline::EXECUTE(zor_boolean& ok)
{
    make_section(this,
                 {&n_v2uru_symbol_sectionline_star_section, &n_v2uru_symbol_sectionline_linetyp,
                  &n_v2uru_symbol_sectionline_star_section_seq_section_points,
                  &n_v2uru_symbol_sectionline_star_section_seq_section_text,
                  &n_v2uru_symbol_sectionline_star_section_seq_section_pos,
                  &n_v2uru_symbol_sectionline_star_section_seq_section_tpos, symbol_rec::kind_sectionline},
                 ok);
}
