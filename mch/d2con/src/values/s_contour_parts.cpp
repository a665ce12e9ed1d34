/*
 * Implements the contour model: a contour is a list of parts, a part is a list of elements, and an
 * element refers to an object plus a flag for the direction in which the contour runs through it.
 * Geometry is not kept in the elements; it is looked up from the object by kind, and the flag is
 * applied when end points or curve objects are asked for. Transforming therefore changes the
 * objects' own values, after which boxes are rebuilt from elements to parts to contour.
 * Self-intersection tests turn the parts into curves. Code that changes the parts has to drop the
 * contour's area_curves.
 */
#include "d2con_values/s_contour_parts.h"

#include "d2con_values/v_d2con_value.h"
#include "d2con_values/v_circle_rec.h"
#include "d2con_values/v_ellips_rec.h"
#include "d2con_values/v_line_rec.h"

#include "d2con_values/s_record_pools.h"
#include "dbm/zor_object.h"
#include "gdglib/gdg_intersections.h"
#include "gdglib/gdg_object.h"
#include "gdglib/gdg_records.h"
#include "runtime/mes_print.h"

#include <algorithm>
#include <cmath>
#include <typeinfo>
#include <unordered_set>
#include <vector>

namespace {
// Schema indexes of the element objects and their geometry values.
constexpr int32_t circle_index = 10;
constexpr int32_t circle_geo_index = 14;
constexpr int32_t ellips_index = 16;
constexpr int32_t ellips_geo_index = 17;
constexpr int32_t spline_index = 19;


bool is_of(const Zor_object* object, int32_t index)
{
    // An index without a node gives false. The object is dereferenced without a test, so callers
    // check for null first.
    zor_node_rec* node = d2con_node_of_index(index);
    return node != nullptr && object->is_of_type(node);
}

// The geometry of an element object: its value record seen as the library's
// record (the module's records derive from them).
// The value is nearly always the module's own record (`Record`): its type
// compared first, so that a read of every element of a long contour does not
// search the class graph for the cast each time.
template <class G, class Record>
const G* geometry_of(const Zor_object* object, int32_t geo_index)
{
    Zor_value* value = d2con_object_value(const_cast<Zor_object*>(object), geo_index);
    if (value == nullptr)
        return nullptr;
    // An exact type match makes the static cast valid. A value of another type goes through the
    // dynamic cast, which gives null when it is not a G.
    if (typeid(*value) == typeid(Record))
        return static_cast<const Record*>(value);
    return dynamic_cast<const G*>(value);
}

const GDGLine* line_geometry(const contourelement_rec& e)
{
    return geometry_of<GDGLine, D2con_line_rec>(e.el, d2con_node_index::line_geo);
}
const GDGArc* arc_geometry(const contourelement_rec& e) { return geometry_of<GDGArc, D2con_cir_rec>(e.el, circle_geo_index); }
const GDGElliptic* ellipse_geometry(const contourelement_rec& e)
{
    return geometry_of<GDGElliptic, D2con_ellips_rec>(e.el, ellips_geo_index);
}

const GDGLine* line_of(const contourelement_rec& e)
{
    // The kind is tested before the value is read, so null means either another kind or a line
    // without geometry. The callers rely on this to try line, arc and ellipse in turn.
    return d2con_contour_element_kind(e.el) == contour_element_kind::line ? line_geometry(e) : nullptr;
}
const line_rec* line_record_of(const contourelement_rec& e)
{
    return d2con_contour_element_kind(e.el) == contour_element_kind::line
               ? geometry_of<line_rec, D2con_line_rec>(e.el, d2con_node_index::line_geo)
               : nullptr;
}
const GDGArc* arc_of(const contourelement_rec& e)
{
    return d2con_contour_element_kind(e.el) == contour_element_kind::circle ? arc_geometry(e) : nullptr;
}
const GDGElliptic* ellipse_of(const contourelement_rec& e)
{
    return d2con_contour_element_kind(e.el) == contour_element_kind::ellips ? ellipse_geometry(e) : nullptr;
}

const char* kind_word(const contourelement_rec& e)
{
    // Serves messages about elements that yielded no geometry. A line, circle or ellipse whose
    // value is absent is therefore reported as "unknown" too.
    return d2con_contour_element_kind(e.el) == contour_element_kind::spline ? "spline" : "unknown";
}

// An end of the element's own geometry: fraction 0 or 1.
GDGVector orig_point(const contourelement_rec& e, bool at_end, const char* what)
{
    if (const GDGLine* l = line_of(e))
        return at_end ? l->end_point() : l->start_point();
    if (const GDGArc* a = arc_of(e))
        return a->point_at(at_end ? 1.0 : 0.0);
    if (const GDGElliptic* c = ellipse_of(e))
        return c->point_at(at_end ? 1.0 : 0.0);
    // Splines, unknown objects and elements without a value end here. The caller still gets a
    // default vector, which a point comparison treats like a real end, so the message is the sole
    // sign of the failure.
    mes_printf("%s: %s\n", what, kind_word(e));
    return {};
}

void print_box(const boxing_rec& b)
{
    mes_printf("( %lf, %lf, %lf ) ( %lf, %lf, %lf )", b.min.x, b.min.y, b.min.z, b.max.x, b.max.y, b.max.z);
}
}  // namespace

GDGBox boxing_rec::as_box() const
{
    GDGBox b;
    b.set_corners(&min, &max);
    return b;
}

void boxing_rec::set(const GDGBox& b)
{
    min = GDGVector(b.xmin, b.ymin, b.zmin);
    max = GDGVector(b.xmax, b.ymax, b.zmax);
}

contour_element_kind d2con_contour_element_kind(const Zor_object* object)
{
    // Null is answered here because is_of() would dereference it. The tests below run in a fixed
    // order and the first match decides.
    if (object == nullptr)
        return contour_element_kind::other;
    if (is_of(object, d2con_node_index::line))
        return contour_element_kind::line;
    if (is_of(object, circle_index))
        return contour_element_kind::circle;
    if (is_of(object, ellips_index))
        return contour_element_kind::ellips;
    if (is_of(object, spline_index))
        return contour_element_kind::spline;
    return contour_element_kind::other;
}

// Gives the object's own value, not a copy, so writing through the result changes the object;
// contourelement_rec::transform depends on that. Splines and unsupported objects give null.
Zor_value* d2con_contour_element_value(const Zor_object* object)
{
    switch (d2con_contour_element_kind(object)) {
    case contour_element_kind::line:
        return d2con_object_value(const_cast<Zor_object*>(object), d2con_node_index::line_geo);
    case contour_element_kind::circle:
        return d2con_object_value(const_cast<Zor_object*>(object), circle_geo_index);
    case contour_element_kind::ellips:
        return d2con_object_value(const_cast<Zor_object*>(object), ellips_geo_index);
    default:
        return nullptr;
    }
}

bool d2con_is_contour_element_object(const Zor_object* object)
{
    const contour_element_kind kind = d2con_contour_element_kind(object);
    return kind == contour_element_kind::line || kind == contour_element_kind::circle ||
           kind == contour_element_kind::ellips;
}

// ---- elements ----------------------------------------------------------------------------------

D2CON_DEFINE_RECORD_POOL(contourelement_rec, "contourelement_rec")

const char* contourelement_rec::sorted_name(int32_t sorted)
{
    // Indexed by the flag's numeric value, so the order must follow the enumeration. The table of
    // swapped flags in transform() depends on the same order.
    static const char* const names[] = {"not_sorted", "first_normal", "first_reverse", "further_forward",
                                        "further_reverse"};
    return sorted >= 0 && sorted <= further_reverse ? names[sorted] : nullptr;
}

void contourelement_rec::copy_data(const contourelement_rec& other)
{
    // The links are left out on purpose: the element takes over the contents but keeps its place
    // in its own chain.
    sorted = other.sorted;
    el = other.el;
    original = other.original;
}

void contourelement_rec::link(contourpart_rec* part, contourelement_rec* last, Zor_object* element,
                              Zor_object* source)
{
    // Old links and contents are cleared first, so an element still in a chain must be unlinked
    // beforehand. The part is used only when last is null, to make this its first element; with
    // both null the element stands alone. Since last->nxt is overwritten, last has to be the tail.
    clear();
    if (last != nullptr) {
        last->nxt = this;
        prv = last;
    } else if (part != nullptr) {
        part->first_element = this;
    }
    el = element;
    original = source;
}

// The old successor is read from after->nxt before that pointer is overwritten. The element's own
// links are replaced unseen, so it must not belong to another chain, and after must not be null.
void contourelement_rec::insert_after(contourelement_rec* element, contourelement_rec* after)
{
    element->prv = after;
    element->nxt = after->nxt;
    if (after->nxt != nullptr)
        after->nxt->prv = element;
    after->nxt = element;
}

void contourelement_rec::unlink()
{
    // Only the neighbours are joined. The element keeps its own pointers, and a part whose
    // first_element is this one is not told, so the caller has to move that pointer.
    if (prv != nullptr)
        prv->nxt = nxt;
    if (nxt != nullptr)
        nxt->prv = prv;
}

// The codes are 1 for a full circle, 2 for a full ellipse, 3 for an arc of either, 4 for a line of
// type not_limited, 5 for other lines and 0 when no geometry is found. orient_full() picks out
// full curves by 1 and 2.
int32_t contourelement_rec::elem_type() const
{
    if (const line_rec* l = line_record_of(*this))
        return l->constr_type == line_rec::not_limited ? 4 : 5;
    if (const GDGArc* a = arc_of(*this))
        return a->is_arc() ? 3 : 1;
    if (const GDGElliptic* c = ellipse_of(*this))
        return c->is_arc() ? 3 : 2;
    mes_printf("elem_type: %s\n", kind_word(*this));
    return 0;
}

GDGVector contourelement_rec::orig_beginpoint() const { return orig_point(*this, false, "orig_beginpoint"); }
GDGVector contourelement_rec::orig_endpoint() const { return orig_point(*this, true, "orig_endpoint"); }
// The flag swaps the ends without touching the geometry: a line from (0,0) to (5,0) that does not
// run forward begins at (5,0) and ends at (0,0).
GDGVector contourelement_rec::beginpoint() const { return is_forward() ? orig_beginpoint() : orig_endpoint(); }
GDGVector contourelement_rec::endpoint() const { return is_forward() ? orig_endpoint() : orig_beginpoint(); }

GDGVector contourelement_rec::midpoint() const
{
    // Fraction 0.5 is the same place in both directions, so the flag plays no part. Unlike the end
    // points, an unsupported element gives a default vector without a message.
    if (const GDGLine* l = line_of(*this))
        return l->point_at(0.5);
    if (const GDGArc* a = arc_of(*this))
        return a->point_at(0.5);
    if (const GDGElliptic* c = ellipse_of(*this))
        return c->point_at(0.5);
    return {};
}

GDGVector contourelement_rec::project_point(const GDGVector& p) const
{
    if (const GDGLine* l = line_of(*this))
        return l->project_point(p, true);
    if (const GDGArc* a = arc_of(*this))
        return a->project_point(p, true);
    if (const GDGElliptic* c = ellipse_of(*this))
        return c->project_point(p, true);
    return {};
}

namespace {

// The element's object in contour direction (a full circle or ellipse is
// never turned by its flag; an arc of negative sweep is turned once more),
// made by `make(geometry, type, object)`; left empty, with a message, for
// unsupported kinds. The element's kind is found once.
template <class Make>
void directed_object(const contourelement_rec& e, Make&& make, GDGObject& object)
{
    // The reset lets the null test after the switch recognise that make was not called, whatever
    // the caller's object held before.
    object = GDGObject{};
    bool full = false;
    bool negative = false;
    switch (d2con_contour_element_kind(e.el)) {
    case contour_element_kind::line:
        if (const GDGLine* l = line_geometry(e))
            make(*l, GDGLINE, object);
        break;
    case contour_element_kind::circle:
        if (const GDGArc* a = arc_geometry(e)) {
            make(*a, GDGARC, object);
            full = !a->is_arc();
            negative = a->arc_angle < 0;
        }
        break;
    case contour_element_kind::ellips:
        if (const GDGElliptic* c = ellipse_geometry(e)) {
            make(*c, GDGELLIPTIC, object);
            full = !c->is_arc();
            negative = c->arc_angle < 0;
        }
        break;
    default:
        break;
    }
    if (object.geometry == nullptr) {
        mes_printf("\n contour-make_GDGObject: %s ", kind_word(e));
        return;
    }
    // The two turns are independent. An arc with a sweep of -90 degrees is turned once under
    // first_normal and twice under first_reverse. A full circle ignores the flag but is still
    // turned when its sweep is negative.
    if ((e.sorted == contourelement_rec::first_reverse || e.sorted == contourelement_rec::further_reverse) && !full)
        object.reverse();
    if (negative)
        object.reverse();
}

// An object's length as the object table gives it: the end parameter.
double end_parameter(const GDGLine& l) { return l.length(); }
double end_parameter(const GDGArc& a) { return a.length(); }
// Scales the sweep by the major radius, so this is a parameter and not the true arc length: radius
// 10 and sweep -2 give 20. The absolute value keeps it positive for negative sweeps.
double end_parameter(const GDGElliptic& c) { return c.maj_radius * std::fabs(c.arc_angle); }

}  // namespace

GDGObject contourelement_rec::make_GDGObject() const
{
    GDGObject object;
    directed_object(
        *this,
        [this](const auto& geometry, int32_t type, GDGObject& made) {
            // The construct function is picked by type, so geometry and type have to belong
            // together; directed_object passes them as a pair. Callers in this code release the
            // result with GDGObjectDestruct or hand it to a curve.
            made = GDGObjectConstructCopy[type](&geometry, el);
        },
        object);
    return object;
}

void contourelement_rec::make_GDGObject(D2con_geometry_store& store, GDGObject& object) const
{
    // Filled field by field where it stays: a whole object returned and
    // copied costs more than the fields (its parts are written apart).
    directed_object(
        *this,
        [this, &store](const auto& geometry, int32_t type, GDGObject& made) {
            // The object points at the geometry handed out by the store and is marked as borrowed,
            // so the store has to outlive it. All fields must be set here, before directed_object
            // tests the geometry and possibly reverses the object.
            made.geometry = store.add(geometry);
            made.user = el;
            made.length = end_parameter(geometry);
            made.type = type;
            made.valid = true;
            made.borrowed = true;
        },
        object);
}

void contourelement_rec::transform(const GDGMatrix& m)
{
    // The geometry is the object's own value record, changed in place.
    Zor_value* value = d2con_contour_element_value(el);
    if (auto* l = dynamic_cast<GDGLine*>(value)) {
        l->transform(m);
        return;
    }
    // The sign of the sweep is noted before and after, because a transformation such as a
    // mirroring can flip it. Lines have returned by now: their ends move along and the flag keeps
    // its meaning.
    bool was_reversed = false, reversed = false, full = false;
    if (auto* a = dynamic_cast<GDGArc*>(value)) {
        was_reversed = a->arc_angle < 0;
        a->transform(m);
        reversed = a->arc_angle < 0;
        full = !a->is_arc();
    } else if (auto* c = dynamic_cast<GDGElliptic*>(value)) {
        was_reversed = c->arc_angle < 0;
        c->transform(m);
        reversed = c->arc_angle < 0;
        full = !c->is_arc();
    } else {
        mes_printf(d2con_contour_element_kind(el) == contour_element_kind::spline ? "\n contour-transform: spline "
                                                                                   : "\n contour-transform unknown ");
        return;
    }
    // When the sign flips, the flag is swapped so that the contour still runs the same way: an arc
    // going from +90 to -90 degrees under first_normal becomes first_reverse. A full curve is
    // exempt, since its flag does not turn it when objects are made.
    if (was_reversed == reversed || full)
        return;
    static constexpr int32_t swapped[] = {not_sorted, first_reverse, first_normal, further_reverse, further_forward};
    if (sorted >= not_sorted && sorted <= further_reverse)
        sorted = swapped[sorted];
}

// Meant for elements that share an object, which transform() would otherwise change once per
// element. With a group holding A, an element on A is skipped, while one on B is transformed and B
// is added. An empty group switches the check off: the element is transformed and nothing is
// recorded. A null group means no transformation at all.
void contourelement_rec::transform_once(const GDGMatrix& m, std::vector<Zor_object*>* group)
{
    if (group == nullptr)
        return;
    const bool collecting = !group->empty();
    if (collecting && std::find(group->begin(), group->end(), el) != group->end())
        return;
    transform(m);
    if (collecting)
        group->push_back(el);
}

boxing_rec contourelement_rec::get_box() const
{
    boxing_rec result;
    GDGObject object;
    // The box is taken from the undirected geometry, since the direction does not change the
    // extent. Without geometry the default box is returned after a message.
    if (const GDGLine* l = line_of(*this))
        object = gdg_object_of_line(const_cast<GDGLine*>(l));
    else if (const GDGArc* a = arc_of(*this))
        object = gdg_object_of_arc(const_cast<GDGArc*>(a));
    else if (const GDGElliptic* c = ellipse_of(*this))
        object = gdg_object_of_elliptic(const_cast<GDGElliptic*>(c));
    else {
        mes_printf("\n contour-get_box: %s ", kind_word(*this));
        return result;
    }
    result.set(GDGObjectBoundingBox[object.type](&object));
    return result;
}

void contourelement_rec::remove_duplicates(contourelement_rec* first)
{
    // A broken chain that runs back into itself is cut behind the element
    // whose successor was seen already, so that the walks below end.
    std::unordered_set<const contourelement_rec*> seen;
    for (contourelement_rec* e = first; e != nullptr; e = e->nxt) {
        // The element is entered before its successor is tested, so one that points to itself is
        // caught as well.
        seen.insert(e);
        if (e->nxt != nullptr && seen.count(e->nxt) != 0) {
            mes_printf("*** problem with nxt/prv pointers of contourelement_rec ... looping ??\n");
            e->nxt = nullptr;
        }
    }
    // Keeps the earliest element for each object: A B A C becomes A B C. The first element is
    // never deleted, so the caller's pointer to the chain stays valid. Each pass compares with all
    // later elements, so the cost grows with the square of the length.
    for (contourelement_rec* e = first; e != nullptr; e = e->nxt) {
        for (contourelement_rec* later = e->nxt; later != nullptr;) {
            // The successor is read before later may be deleted.
            contourelement_rec* following = later->nxt;
            if (later->el == e->el) {
                later->unlink();
                delete later;
            }
            later = following;
        }
    }
}

void contourelement_rec::print(const char* label) const
{
    mes_printf("contourelement_rec  %s=\n", label);
    if (const GDGArc* a = arc_of(*this)) {
        mes_printf("                    is of type circle\n");
        a->print("");
    } else if (const GDGElliptic* c = ellipse_of(*this)) {
        mes_printf("                    is of type ellips\n");
        c->print("");
    } else if (const GDGLine* l = line_of(*this)) {
        mes_printf("                    is of type line\n");
        l->print("");
    }
    if (const char* name = sorted_name(sorted))
        mes_printf("                    sorted = %s\n", name);
}

// ---- parts -------------------------------------------------------------------------------------

D2CON_DEFINE_RECORD_POOL(contourpart_rec, "contourpart_rec")

void contourpart_rec::init(contourpart_rec* previous, contourelement_rec* first)
{
    *this = contourpart_rec{};
    // Only this side of the link is made; previous->nxt is left alone, so the caller has to
    // complete it as split_at_first_elements does. The reset above forgets elements the part held
    // without deleting them.
    prv = previous;
    first_element = first;
}

void contourpart_rec::release_elements()
{
    for (contourelement_rec* e = first_element; e != nullptr;) {
        contourelement_rec* following = e->nxt;
        delete e;
        e = following;
    }
    first_element = nullptr;
}

// Deletes the part with its elements but does not take it out of its list. To remove one part from
// a list that lives on, read its successor and call unlink() first, as d2con_contour_finish does.
void contourpart_rec::release(contourpart_rec* part)
{
    if (part == nullptr)
        return;
    part->release_elements();
    delete part;
}

void contourpart_rec::unlink()
{
    if (prv != nullptr)
        prv->nxt = nxt;
    if (nxt != nullptr)
        nxt->prv = prv;
}

void contourpart_rec::copy_from(const contourpart_rec& source)
{
    box = source.box;
    is_closed = source.is_closed;
    // New elements go behind those already present, while box and is_closed are simply replaced,
    // so the result equals the source only for an empty part. The copies refer to the same objects
    // as the source, and transforming one contour moves the geometry of both.
    contourelement_rec* last = last_element();
    for (const contourelement_rec* e = source.first_element; e != nullptr; e = e->nxt) {
        auto* copy = new contourelement_rec;
        copy->link(this, last, e->el, e->original);
        // Set after link(), because that call starts by clearing the element.
        copy->sorted = e->sorted;
        last = copy;
    }
}

contourelement_rec* contourpart_rec::last_element() const
{
    contourelement_rec* e = first_element;
    while (e != nullptr && e->nxt != nullptr)
        e = e->nxt;
    return e;
}

int32_t contourpart_rec::count_elements() const
{
    int32_t n = 0;
    for (const contourelement_rec* e = first_element; e != nullptr; e = e->nxt)
        ++n;
    return n;
}

GDGVector contourpart_rec::beginpoint() const { return first_element != nullptr ? first_element->beginpoint() : GDGVector{}; }

GDGVector contourpart_rec::endpoint() const
{
    const contourelement_rec* last = last_element();
    return last != nullptr ? last->endpoint() : GDGVector{};
}

// Counts from 0, unlike find_part, which counts from 1. A negative n gives the first element's
// midpoint, and an n past the end gives a default vector.
GDGVector contourpart_rec::element_midpoint(int32_t n) const
{
    const contourelement_rec* e = first_element;
    for (int32_t i = 0; e != nullptr && i < n; ++i)
        e = e->nxt;
    return e != nullptr ? e->midpoint() : GDGVector{};
}

void contourpart_rec::update_box()
{
    if (first_element == nullptr) {
        box = {};
        return;
    }
    // Starts from the first element's box and not from a default one, whose corners would
    // otherwise be united into the result.
    GDGBox united = first_element->get_box().as_box();
    for (const contourelement_rec* e = first_element->nxt; e != nullptr; e = e->nxt)
        united.unite(e->get_box().as_box());
    box.set(united);
    // The part's box is kept flat at z = 0, whatever height the elements have.
    box.min.z = box.max.z = 0.0;
}

namespace {

// The elements' objects that have a geometry, from `first` on.
void collect_objects(const contourelement_rec* first, std::vector<GDGObject>& objects)
{
    for (const contourelement_rec* e = first; e != nullptr; e = e->nxt) {
        // Objects with geometry pass to the vector and are released by curve_of_objects; those
        // without are released at once. Unsupported elements are thus left out of the curve, after
        // the message printed while making them.
        GDGObject object = e->make_GDGObject();
        if (object.geometry != nullptr)
            objects.push_back(object);
        else
            GDGObjectDestruct(&object);
    }
}

// The objects appended in one run: one by one, each append tested the
// whole curve for closing, quadratic in a long chain.
GDGCurve curve_of_objects(std::vector<GDGObject>& objects)
{
    GDGCurve curve;
    GDGCurveAppendObjects(&curve, objects.data(), static_cast<uint32_t>(objects.size()));
    // What the curve did not take over goes.
    for (GDGObject& o : objects)
        GDGObjectDestruct(&o);
    return curve;
}

}  // namespace

GDGCurve contourpart_rec::make_GDGCurve() const
{
    std::vector<GDGObject> objects;
    collect_objects(first_element, objects);
    return curve_of_objects(objects);
}

// Puts the elements of all parts into a single curve in list order. The self-intersection test
// builds one curve per part instead.
GDGCurve contour_rec::make_GDGCurve() const
{
    std::vector<GDGObject> objects;
    for (const contourpart_rec* p = first_part; p != nullptr; p = p->nxt)
        collect_objects(p->first_element, objects);
    return curve_of_objects(objects);
}

void contourpart_rec::transform(const GDGMatrix& m)
{
    for (contourelement_rec* e = first_element; e != nullptr; e = e->nxt)
        e->transform(m);
    update_box();
}

// Uses up its input: all curves are destructed before the return, so the caller must not use them
// again. For three curves the order is 0, 0-1, 0-2, 1, 1-2, 2, ending at the first hit. A reported
// result, a listed intersection or a coincidence each count as a hit, and empty curves are
// skipped.
bool d2con_curves_selfintersect(std::vector<GDGCurve>& curves)
{
    bool crosses = false;
    for (std::size_t i = 0; i < curves.size() && !crosses; ++i) {
        if (curves[i].count == 0)
            continue;
        GDGIntersectionList list;
        crosses = curves[i].self_intersect(list) || list.count > 0 || list.coincident;
        for (std::size_t j = i + 1; j < curves.size() && !crosses; ++j) {
            GDGIntersectionList between;
            crosses = curves[j].count > 0 &&
                      (curves[i].intersect_curve(curves[j], between, false) || between.count > 0 || between.coincident);
        }
    }
    for (GDGCurve& c : curves)
        GDGCurveDestruct(&c);
    return crosses;
}

bool contourpart_rec::is_selfintersecting() const
{
    std::vector<GDGCurve> curves{make_GDGCurve()};
    return d2con_curves_selfintersect(curves);
}

// Compares the directed ends, so the elements' flags must be set before. A single full circle is
// closed, because its fractions 0 and 1 are the same point.
void contourpart_rec::update_closed() { is_closed = gdg_points_equal(endpoint(), beginpoint()) ? 1 : 0; }

void contourpart_rec::split_at_first_elements(contourpart_rec* part)
{
    // The new piece is put right behind p and is the next one visited, so a part with three chain
    // starts ends up as three parts. The first element is not tested, as it opens the part anyway.
    for (contourpart_rec* p = part; p != nullptr; p = p->nxt) {
        contourelement_rec* first = p->first_element;
        contourelement_rec* cut = first != nullptr ? first->nxt : nullptr;
        while (cut != nullptr && !cut->starts_chain())
            cut = cut->nxt;
        if (cut == nullptr)
            continue;
        // The chain is cut through cut->prv, so the backward links must be correct. Box and
        // is_closed are not recomputed for p or the piece; the caller has to update both.
        cut->prv->nxt = nullptr;
        cut->prv = nullptr;
        auto* piece = new contourpart_rec;
        piece->init(p, cut);
        piece->nxt = p->nxt;
        if (p->nxt != nullptr)
            p->nxt->prv = piece;
        p->nxt = piece;
    }
}

void contourpart_rec::print(const char* label) const
{
    mes_printf("contourpart_rec  %s=\n", label);
    mes_printf("                 has box ");
    print_box(box);
    mes_printf("\n");
    mes_printf("                 is_closed: %s\n", is_closed != 0 ? "true" : "false");
    mes_printf("                 has %d contourelements\n", count_elements());
    for (const contourelement_rec* e = first_element; e != nullptr; e = e->nxt)
        e->print(label);
}

// ---- contours ----------------------------------------------------------------------------------

int32_t contour_rec::count_parts() const
{
    int32_t n = 0;
    for (const contourpart_rec* p = first_part; p != nullptr; p = p->nxt)
        ++n;
    return n;
}

int32_t contour_rec::count_elements() const
{
    int32_t n = 0;
    for (const contourpart_rec* p = first_part; p != nullptr; p = p->nxt)
        n += p->count_elements();
    return n;
}

// One open part makes the whole contour open. A contour without parts counts as closed.
bool contour_rec::is_closed() const
{
    for (const contourpart_rec* p = first_part; p != nullptr; p = p->nxt)
        if (p->is_closed == 0)
            return false;
    return true;
}

// Counts from 1. When n is below 1 or beyond the last part, the result is false and *part is not
// written.
bool contour_rec::find_part(int32_t n, contourpart_rec** part) const
{
    contourpart_rec* p = first_part;
    for (int32_t i = 1; p != nullptr && i < n; ++i)
        p = p->nxt;
    if (n < 1 || p == nullptr)
        return false;
    *part = p;
    return true;
}

namespace {
// Elements without an object belong to no type; the test also keeps null away from is_of().
bool of_type(const contourelement_rec& e, int32_t type) { return e.el != nullptr && is_of(e.el, type); }

// The last part's first element that the test accepts, with its part's
// position; none when no part has one.
template <class Test>
const contourelement_rec* find_in_parts(const contour_rec& c, Test test, int32_t* part_index)
{
    const contourelement_rec* found = nullptr;
    int32_t n = 0;
    for (const contourpart_rec* p = c.first_part; p != nullptr; p = p->nxt) {
        ++n;
        for (const contourelement_rec* e = p->first_element; e != nullptr; e = e->nxt)
            if (test(*e)) {
                found = e;
                *part_index = n;
                // Leaves the inner loop only, so a match in a later part replaces an earlier one:
                // with matches in parts 1 and 3 the result is from part 3. The position counts
                // from 1 and is not written when nothing matches.
                break;
            }
    }
    return found;
}
}  // namespace

int32_t contour_rec::count_elements_of_type(int32_t type) const
{
    int32_t n = 0;
    for (const contourpart_rec* p = first_part; p != nullptr; p = p->nxt)
        for (const contourelement_rec* e = p->first_element; e != nullptr; e = e->nxt)
            n += of_type(*e, type) ? 1 : 0;
    return n;
}

// Counts matching elements from 1 across all parts, so an n of 0 or less finds nothing. On failure
// *el is set to null, but *original keeps its old value.
bool contour_rec::find_element_of_type(int32_t type, int32_t n, Zor_object** el, Zor_object** original) const
{
    int32_t seen = 0;
    for (const contourpart_rec* p = first_part; p != nullptr; p = p->nxt)
        for (const contourelement_rec* e = p->first_element; e != nullptr; e = e->nxt)
            if (of_type(*e, type) && ++seen == n) {
                *el = e->el;
                *original = e->original;
                return true;
            }
    *el = nullptr;
    return false;
}

bool contour_rec::index_of_element(Zor_object* el, Zor_object* original, int32_t type, int32_t* index) const
{
    int32_t part = 0;
    // The element's own object takes precedence; the original is tried only when el is null or not
    // found, and then the type must fit as well. Several elements may share an original, and
    // find_in_parts decides between them.
    const contourelement_rec* found =
        el != nullptr ? find_in_parts(*this, [&](const contourelement_rec& e) { return e.el == el; }, &part) : nullptr;
    if (found == nullptr)
        found = find_in_parts(
            *this, [&](const contourelement_rec& e) { return e.original == original && of_type(e, type); }, &part);
    if (found == nullptr)
        return false;
    int32_t n = 0;
    for (const contourpart_rec* p = first_part; p != nullptr; p = p->nxt)
        for (const contourelement_rec* e = p->first_element; e != nullptr; e = e->nxt) {
            // Counted before the comparison, so positions start at 1: in line, arc, line the
            // second line has position 2 among the lines.
            n += of_type(*e, type) ? 1 : 0;
            // An element of another kind has no position among these.
            if (e == found) {
                if (!of_type(*e, type))
                    return false;
                *index = n;
                return true;
            }
        }
    return false;
}

bool contour_rec::index_of_part(Zor_object* el, Zor_object* original, int32_t* index) const
{
    int32_t part = 0;
    const contourelement_rec* found =
        el != nullptr ? find_in_parts(*this, [&](const contourelement_rec& e) { return e.el == el; }, &part) : nullptr;
    // Here the original alone decides, without the type test of index_of_element. A null original
    // matches elements that have none.
    if (found == nullptr)
        found = find_in_parts(*this, [&](const contourelement_rec& e) { return e.original == original; }, &part);
    if (found == nullptr)
        return false;
    *index = part;
    return true;
}

void contour_rec::copy_from(const contour_rec& source)
{
    area_curves.drop();
    box = source.box;
    // Copied parts are appended to those already present, so call release_parts() first when a
    // plain copy is wanted. The box is taken over from the source as it is.
    for (const contourpart_rec* p = source.first_part; p != nullptr; p = p->nxt) {
        auto* copy = new contourpart_rec;
        copy->init(nullptr, nullptr);
        copy->copy_from(*p);
        append_part(copy);
    }
}

void contour_rec::release_parts()
{
    area_curves.drop();
    for (contourpart_rec* p = first_part; p != nullptr;) {
        // Read before the release, which deletes the part together with its links.
        contourpart_rec* following = p->nxt;
        contourpart_rec::release(p);
        p = following;
    }
    first_part = nullptr;
}

void contour_rec::append_part(contourpart_rec* part)
{
    // Curves kept for the old set of parts no longer fit once a part is added. Copying, releasing
    // and transforming drop them for the same reason.
    area_curves.drop();
    // The part's own links are reset, so exactly one part is added; any parts that followed it are
    // not taken along. It must therefore be out of its former list before the call.
    part->nxt = nullptr;
    part->prv = nullptr;
    if (first_part == nullptr) {
        first_part = part;
        return;
    }
    contourpart_rec* last = first_part;
    while (last->nxt != nullptr)
        last = last->nxt;
    last->nxt = part;
    part->prv = last;
}

void contour_rec::update_box(bool recompute_parts)
{
    // With false the stored part boxes are united as they are, so they must be up to date. With
    // true they are first rebuilt from the elements.
    if (recompute_parts)
        for (contourpart_rec* p = first_part; p != nullptr; p = p->nxt)
            p->update_box();
    if (first_part == nullptr) {
        box = {};
        return;
    }
    GDGBox united = first_part->box.as_box();
    for (const contourpart_rec* p = first_part->nxt; p != nullptr; p = p->nxt)
        united.unite(p->box.as_box());
    box.set(united);
}

void contour_rec::transform(const GDGMatrix& m)
{
    area_curves.drop();
    for (contourpart_rec* p = first_part; p != nullptr; p = p->nxt)
        p->transform(m);
    // The parts rebuilt their boxes in their own transform(), so uniting them is enough here.
    update_box(false);
}

bool contour_rec::is_selfintersecting() const
{
    std::vector<GDGCurve> curves;
    // One curve per part lets the test find crossings within a part as well as between two parts.
    // The curves are released by the call that tests them.
    for (const contourpart_rec* p = first_part; p != nullptr; p = p->nxt)
        curves.push_back(p->make_GDGCurve());
    return d2con_curves_selfintersect(curves);
}

void contour_rec::print(const char* label) const
{
    mes_printf("contour_rec  %s=\n", label);
    mes_printf("===========  has %d contourparts\n", count_parts());
    mes_printf("             has box ");
    print_box(box);
    mes_printf("\n");
    for (const contourpart_rec* p = first_part; p != nullptr; p = p->nxt)
        p->print(label);
}
