// The symbol record: its slots, its comparison, its node events, its
// transformations and the layout of a balloon (see v2uru_values/v_symbol_rec.h).

#include "v2uru_values/v_symbol_rec.h"

#include "s_record_io.h"

#include "d23bs_values/s_table_nested.h"
#include "d23bs_values/v_an_rec.h"
#include "d23bs_values/v_len_rec.h"
#include "d23bs_values/v_prop_rec.h"
#include "d2con_values/s_copy_request.h"
#include "d2con_values/s_world_2d_rec.h"
#include "d2con_values/v_copy_rec.h"
#include "dbm/zor_action.h"
#include "dbm/zor_node.h"
#include "dbm/zor_object.h"
#include "file_io/fil_output.h"
#include "gdglib/gdg_tolerance.h"
#include "grs/grs_font.h"
#include "kex/kex_symbol.h"
#include "kex/kex_system_types.h"
#include "runtime/fau.h"
#include "runtime/fut.h"

#include <cctype>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <initializer_list>

BASIC_DEFINE_POOL(V2uru_symbol_rec, "symbol_rec")

V2uru_symbol_rec::V2uru_symbol_rec() = default;
V2uru_symbol_rec::~V2uru_symbol_rec() = default;

V2uru_symbol_rec& V2uru_symbol_rec::operator=(const V2uru_symbol_rec&) = default;

// A null source or one of another type is ignored without a message, and so is a copy onto itself.
void V2uru_symbol_rec::COPY(const Zor_value* source, int)
{
    if (const auto* other = dynamic_cast<const V2uru_symbol_rec*>(source); other != nullptr && other != this)
        *this = *other;
}

V2URU_NODE_OF(V2uru_symbol_rec, v2uru_node_index::symbol_rec)

namespace {

bool same_texts(const Zor_dynstring& a, const Zor_dynstring& b)
{
    return std::strcmp(a, b) == 0;
}

// Walks both lists in step, so the order of the entries counts. The world held by a point is not
// compared here.
bool same_entries(const symbol_point_entry* a, const symbol_point_entry* b)
{
    for (; a != nullptr && b != nullptr; a = a->next, b = b->next)
        if (!(a->point.get_point() == b->point.get_point()) || a->text != b->text ||
            !(a->label_offset == b->label_offset) || !(a->text_offset == b->text_offset))
            return false;
    return a == nullptr && b == nullptr;
}

// The cheap scalar fields come first, then the three lists for points, lines and fork texts. Each
// list must agree in order and in length.
bool same_weld(const symbol_rec& a, const symbol_rec& b)
{
    if (a.weld_type != b.weld_type || a.weld_side != b.weld_side || a.weld_fork != b.weld_fork)
        return false;
    const weld_pts_rec* p = a.weld_points;
    const weld_pts_rec* q = b.weld_points;
    for (; p != nullptr && q != nullptr; p = p->next, q = q->next)
        if (!(p->point == q->point))
            return false;
    // An element left over on either side means that the lists differ in length.
    if (p != nullptr || q != nullptr)
        return false;
    const weld_lin_rec* l = a.weld_lines;
    const weld_lin_rec* m = b.weld_lines;
    for (; l != nullptr && m != nullptr; l = l->next, m = m->next) {
        if (l->position != m->position)
            return false;
        for (int i = 0; i < weld_lin_rec::column_count; ++i)
            if (!same_texts(l->texts[i], m->texts[i]))
                return false;
    }
    if (l != nullptr || m != nullptr)
        return false;
    const weld_forkstr_rec* f = a.weld_fork_texts;
    const weld_forkstr_rec* g = b.weld_fork_texts;
    for (; f != nullptr && g != nullptr; f = f->next, g = g->next)
        if (!same_texts(f->text, g->text))
            return false;
    return f == nullptr && g == nullptr;
}

bool same_raw(const rawsymbol_data* a, const rawsymbol_data* b)
{
    // Two missing blocks are equal; one missing block against a present one is not.
    if (a == nullptr || b == nullptr)
        return a == b;
    return same_texts(a->a1, b->a1) && same_texts(a->a2, b->a2) && same_texts(a->b, b->b) &&
           same_texts(a->c1, b->c1) && same_texts(a->c2, b->c2) && same_texts(a->e, b->e) &&
           same_texts(a->f, b->f) && a->direction == b->direction && a->rawsymbol == b->rawsymbol;
}

// The points are named by member pointers, so that each kind can list just those it uses.
bool same_points(const symbol_rec& a, const symbol_rec& b, std::initializer_list<GDGVector symbol_rec::*> points)
{
    for (GDGVector symbol_rec::*p : points)
        if (!(a.*p == b.*p))
            return false;
    return true;
}

bool same_cone(const symbol_rec& a, const symbol_rec& b)
{
    // Controls and posts are compared by content when both records have them; otherwise they agree
    // only if both are missing.
    const bool controls = (a.cone_control == nullptr || b.cone_control == nullptr) ? a.cone_control == b.cone_control
                                                                                   : *a.cone_control == *b.cone_control;
    const bool posts = (a.cone_post == nullptr || b.cone_post == nullptr) ? a.cone_post == b.cone_post
                                                                           : *a.cone_post == *b.cone_post;
    return controls && posts && same_texts(a.cone_pre, b.cone_pre) && same_texts(a.cone_comment, b.cone_comment) &&
           a.cone_text_offset == b.cone_text_offset && same_texts(a.text, b.text) && same_texts(a.text2, b.text2) &&
           a.angle == b.angle &&
           same_points(a, b, {&symbol_rec::point1, &symbol_rec::point2, &symbol_rec::point3, &symbol_rec::point4,
                              &symbol_rec::point5, &symbol_rec::point6});
}

// The symbol data of two records, by what their kind holds: what its
// drawing, its file form and its script list use.
bool same_symbol(const symbol_rec& a, const symbol_rec& b)
{
    using S = symbol_rec;
    // The height is compared as a reference; the length it evaluates to is not looked at. The
    // kinds must agree before the switch, as it reads both records by the kind of the first.
    if (a.kind != b.kind || a.height != b.height)
        return false;
    switch (a.kind) {
    case S::kind_comment:
    case S::kind_name:
        return a.arrow == b.arrow && a.angle == b.angle && same_texts(a.text, b.text) && a.world1 == b.world1 &&
               a.world2 == b.world2 &&
               same_points(a, b, {&S::point1, &S::point2, &S::point3, &S::point4, &S::point5});
    case S::kind_formplace:
        return a.form_type == b.form_type && same_texts(a.text, b.text) && same_texts(a.text2, b.text2) &&
               a.world1 == b.world1 && a.world2 == b.world2 && same_points(a, b, {&S::point1, &S::point2, &S::point3});
    case S::kind_reference:
        return same_texts(a.text, b.text) && a.world1 == b.world1 && a.world2 == b.world2 &&
               same_points(a, b, {&S::point1, &S::point2, &S::point3});
    case S::kind_raw:
        return same_raw(a.raw_data.get(), b.raw_data.get()) && a.angle == b.angle && a.world1 == b.world1 &&
               same_points(a, b, {&S::point1, &S::point2});
    // The section kinds are described by their style and their list of points alone, so the fixed
    // points, texts and angle are left out.
    case S::kind_section:
    case S::kind_sectionline:
        return a.section_style == b.section_style && same_entries(a.section_points, b.section_points);
    case S::kind_cone: return same_cone(a, b);
    case S::kind_balloon:
        return a.display.flags == b.display.flags && a.display.form == b.display.form &&
               same_texts(a.position_text, b.position_text) &&
               same_texts(a.identification_text, b.identification_text) &&
               same_texts(a.quantity_text, b.quantity_text) && same_points(a, b, {&S::point1, &S::point2, &S::point3});
    case S::kind_weld:
        return same_weld(a, b) && a.angle == b.angle &&
               same_points(a, b, {&S::point1, &S::point2, &S::point3, &S::point4, &S::point5, &S::point6});
    // Kinds without a case of their own compare both texts, the angle and all six points. A new
    // kind that keeps data elsewhere needs its own case, or differences in that data go unnoticed.
    default:
        return same_texts(a.text, b.text) && same_texts(a.text2, b.text2) && a.angle == b.angle &&
               same_points(a, b, {&S::point1, &S::point2, &S::point3, &S::point4, &S::point5, &S::point6});
    }
}

}  // namespace

// The symbol data alone decides.
D2CON_COMPARISON(V2uru_symbol_rec, same_symbol(*this, o))

void V2uru_symbol_rec::FIND_OBJECT(dbm_object_ref_fn function, void* data)
{
    // The references are spread over three parts of the record, and each part reports its own.
    g2d_drawable::find_object(function, data);
    g2d_makeup::visit_references(function, data);
    symbol_rec::for_each_object(function, data);
}

// ---- model file ---------------------------------------------------------------------------------------

zor_boolean V2uru_symbol_rec::WRITE_TO_FILE(Zor_fil_model_output_class* output)
{
    // The same rule as the drawable part's payload flag.
    const bool full = fil_get_complete_values() || fil_get_write_reason() != &dbm_read_write_for_created_object;
    // In a resolving repair the record itself is changed before it is written: if either world1 or
    // world2 is missing, both are set to world. The kinds excluded here are left as they are.
    if (full && fut_repair_model && (fut_repair_mode & fut_repair_resolve) != 0 && kind != kind_section &&
        kind != kind_cone && kind != kind_balloon && kind != kind_weld && kind != kind_sectionline &&
        (world1 == nullptr || world2 == nullptr)) {
        world1 = world;
        world2 = world;
    }
    if (!g2d_drawable::write_to_file(output))
        return false;
    // A record that is not written in full ends after its drawable part. The order of the three
    // parts is the order in which READ_FROM_FILE expects them.
    return !full || (g2d_makeup::write_to_file(output) && symbol_rec::write_to_file(output, record_version));
}

zor_boolean V2uru_symbol_rec::READ_FROM_FILE(Zor_fil_model_input_class* input)
{
    // The drawable part reports through this flag whether the other two parts follow. Reading on
    // without them would consume data that belongs to the next record.
    bool full = false;
    if (!g2d_drawable::read_from_file(input, &full))
        return false;
    if (!full)
        return true;
    const bool makeup = g2d_makeup::read_from_file(input);
    // The symbol data is read by the version found in the file, which may differ from the
    // record_version used for writing.
    return makeup && symbol_rec::read_from_file(input, basic_record_version(input));
}

// ---- script list ----------------------------------------------------------------------------------------

void V2uru_symbol_rec::WRITE_TO_SYMBOL(Kex_symbol_rec* cell, const Dbm_reason*)
{
    kex_init_group_return(cell);
    g2d_drawable::write_to_symbol(cell);
    symbol_rec::write_to_list(cell, view_scale());
}

zor_boolean V2uru_symbol_rec::READ_FROM_SYMBOL(Kex_symbol_rec* cell, const Dbm_reason*)
{
    V2uru_list items(cell);
    Zor_object* w = nullptr;
    // The first item must evaluate to a world object; anything else rejects the whole list.
    if (!items.is_list || !kex_read_object(items.next(), &w, &kex_zor_object_type) || !d2con_is_world_object(w))
        return false;
    world = w;
    std::size_t at = items.at;
    // The position moves on as items are read. It must end exactly at the size of the list, so
    // surplus items are refused too.
    if (!symbol_rec::read_from_list(items.items, at) || at != items.size())
        return false;
    // The list names one world, which serves for all three references.
    world1 = world;
    world2 = world;
    if (kind == kind_balloon) {
        bool ok = true;
        // In the list of a balloon, point2 is an offset from point1, not a position. It is copied
        // first because place_balloon overwrites point2 with the absolute position and then
        // derives point3. The world and the symbol data must be set by now, since the placement
        // uses the scale, the font and the texts.
        const GDGVector offset = point2;
        place_balloon(point1, offset.x, offset.y, offset.z, nullptr, ok);
        if (!ok)
            return false;
    }
    // Each section point carries a world of its own, which has to be set separately.
    if (kind == kind_section || kind == kind_sectionline)
        for (symbol_point_entry* e = section_points; e != nullptr; e = e->next)
            e->point.world = world;
    return true;
}

// ---- geometry --------------------------------------------------------------------------------------------

const world_2d_rec* V2uru_symbol_rec::world_record() const
{
    return d2con_world_record_of(world);
}

// A missing world or a scale of zero counts as 1, so callers can divide by the result.
double V2uru_symbol_rec::view_scale() const
{
    const world_2d_rec* w = world_record();
    return w != nullptr && w->scale != 0.0 ? w->scale : 1.0;
}

double V2uru_symbol_rec::height_value() const
{
    const auto* len = d23bs_record_of_object<D23bs_len_rec>(height);
    return len != nullptr ? std::fabs(len->get_value()) : 0.0;
}

// The counterpart of height_value in the length's own unit; the balloon layout works with this
// one. Both drop the sign and give 0 when height does not lead to a length record.
double V2uru_symbol_rec::height_in_unit() const
{
    const auto* len = d23bs_record_of_object<D23bs_len_rec>(height);
    return len != nullptr ? std::fabs(len->get_in_unit()) : 0.0;
}

double V2uru_symbol_rec::italic_slant() const
{
    const auto* a = d23bs_record_of_object<D23bs_an_rec>(italic);
    if (a == nullptr)
        return 0.0;
    // Brings the angle into the range from 0 up to 2 pi, so that negative angles and full turns
    // need no cases of their own: -pi/4 becomes 7 pi/4, with the tangent -1.
    const double v = a->get_value() - std::floor(a->get_value() / (2.0 * M_PI)) * 2.0 * M_PI;
    // The tangent has no finite value at a quarter and at three quarters of a turn; a large fixed
    // number stands in for it.
    if (gdg_is_equal_angle(v, M_PI / 2.0) || gdg_is_equal_angle(v, 3.0 * M_PI / 2.0))
        return 32767.0;
    return std::tan(v);
}

double V2uru_symbol_rec::width_factor() const
{
    const auto* p = d23bs_record_of_object<D23bs_prop_rec>(mode);
    const double f = p != nullptr ? std::fabs(p->get_prop()) : 1.0;
    // A factor close to zero would make the text vanish, so it counts as 1. The sign is dropped
    // before: -0.5 gives 0.5.
    return f < 0.00001 ? 1.0 : f;
}

bool V2uru_symbol_rec::is_valid() const
{
    return symbol_rec::is_valid() && g2d_makeup::references_evaluate() && is_drawable();
}

// Takes contents and world from the source, then moves the symbol data by the matrix. As the
// record is overwritten first, callers whose source may be this record pass a snapshot.
void V2uru_symbol_rec::transform(const V2uru_symbol_rec& source, const GDGMatrix& matrix)
{
    copy_contents(source);
    copy_world(source);
    symbol_rec::transform(matrix);
}

namespace {
V2uru_symbol_rec* convert(const V2uru_symbol_rec& self, V2uru_symbol_rec* memory, bool to_intern)
{
    const world_2d_rec* w = self.world_record();
    GDGMatrix placement;
    // Without a world record or a placement there is nothing to convert: the record itself comes
    // back and memory stays untouched. Callers must therefore go on with the returned pointer, not
    // with memory.
    if (w == nullptr || !d2con_world_placement(*w, &placement))
        return const_cast<V2uru_symbol_rec*>(&self);
    if (memory == &self)
        fau_severe_error(to_intern ? "V2uru_symbol_rec::d3_to_intern : (this == memory) not allowed!!"
                                   : "V2uru_symbol_rec::intern_to_d3 : (this == memory) not allowed!!");
    // A snapshot, so that a record converted into itself stays right.
    V2uru_symbol_rec source;
    source.COPY(&self, 0);
    // The placement leads from intern to 3D coordinates, so the way to intern takes its inverse.
    memory->transform(source, to_intern ? GDGMatrixInverse(placement) : placement);
    return memory;
}
}  // namespace

V2uru_symbol_rec* V2uru_symbol_rec::d3_to_intern(V2uru_symbol_rec* memory) const
{
    return convert(*this, memory, true);
}

V2uru_symbol_rec* V2uru_symbol_rec::intern_to_d3(V2uru_symbol_rec* memory) const
{
    return convert(*this, memory, false);
}

// The way leads through view coordinates: out of the first world, then into the second. A world
// without a record skips its step and leaves the numbers as they are. The result has z = 0.
GDGVector v2uru_point_to_world(double x, double y, Zor_object* from, Zor_object* to)
{
    const world_2d_rec* a = d2con_world_record_of(from);
    const world_2d_rec* b = d2con_world_record_of(to);
    double vx = x, vy = y;
    if (a != nullptr)
        a->intern_to_view_xy(x, y, &vx, &vy);
    double rx = vx, ry = vy;
    if (b != nullptr)
        b->view_to_intern_xy(vx, vy, &rx, &ry);
    return {rx, ry, 0.0};
}

// ---- balloons -------------------------------------------------------------------------------------------

double V2uru_symbol_rec::balloon_text_width() const
{
    // The wider of the displayed texts counts, scaled by the width factor, plus the overhang of
    // slanted letters. With height 4, text widths 1.5 and 2.25, factor 0.5 and slant 0.25 this
    // gives 9 * 0.5 + 1 = 5.5.
    const double h = height_in_unit();
    const grs_font_rec* f = grs_font_rec_find(get_font());
    double w = 0.0;
    if (display.pos())
        w = f->text_width(position_text) * h;
    if (display.id()) {
        const double wi = f->text_width(identification_text) * h;
        if (wi > w)
            w = wi;
    }
    return width_factor() * w + std::fabs(italic_slant() * h);
}


// Sets point1 to p, finds point2 by the kind of action and derives point3 from the size of the
// text. The flag ok is only ever cleared here, so the caller must pass it as true. On failure the
// points set so far keep their new values.
void V2uru_symbol_rec::place_balloon(const GDGVector& p, double bx, double by, double bz, Zor_action* action,
                                     bool& ok)
{
    const double h = height_in_unit();
    const grs_font_rec* font = grs_font_rec_find(get_font());
    const double s = view_scale();
    point1 = p;
    if (action == nullptr) {
        // Without an action bx and by are an offset in view size, so the scale is divided out: an
        // offset of 10 at scale 2 moves point2 by 5.
        point2.x = p.x + bx / s;
        point2.y = p.y + by / s;
    } else if (v2uru_action_named(action, "posball_onpoint")) {
        // Here the three numbers are the position itself, not an offset.
        point2.set(bx, by, bz);
    } else if (v2uru_action_named(action, "posball_besideball") || v2uru_action_named(action, "posball_aboveball")) {
        const bool beside = v2uru_action_named(action, "posball_besideball");
        Zor_object* ref = v2uru_object_par_named(action, "refbal");
        auto* r = ref != nullptr && ref->eval() ? dynamic_cast<V2uru_symbol_rec*>(d23bs_first_value_of_object(ref))
                                                : nullptr;
        if (r != nullptr) {
            const world_2d_rec* mine = world_record();
            const world_2d_rec* theirs = r->world_record();
            // The two balloons may lie in different worlds, so which one is further right or
            // higher is decided in view coordinates.
            double tx = p.x, ty = p.y, ux = r->point1.x, uy = r->point1.y;
            if (mine != nullptr)
                mine->intern_to_view_xy(p.x, p.y, &tx, &ty);
            if (theirs != nullptr)
                theirs->intern_to_view_xy(r->point1.x, r->point1.y, &ux, &uy);
            double x = 0.0, y = 0.0;
            if (beside) {
                // If the reference balloon points further right than this one, the position is
                // mirrored about its point2. With point1.x = 10, point2.x = 30 and bx = 5, the
                // plain position 15 becomes 60 - 10 - 5 = 45.
                x = ux > tx ? 2.0 * r->point2.x - r->point1.x - bx : r->point1.x + bx;
                y = r->point1.y + by;
            } else {
                x = r->point1.x + bx;
                // The same mirroring in y, for a balloon placed above or below.
                y = uy > ty ? 2.0 * r->point2.y - r->point1.y - by : r->point1.y + by;
            }
            // Up to here x and y are coordinates of the reference balloon's world.
            point2 = v2uru_point_to_world(x, y, r->world, world);
        }
    } else {
        ok = false;
        return;
    }
    if (!ok)
        return;
    const double wt = balloon_text_width();
    // The width of three digits is the least size of a circle or a box, so short numbers get equal
    // balloons. The line form follows its text alone.
    const double w8 = font->text_width("888") * h;
    const int32_t form = display.form;
    const double e = form == V2uru_balloondisp_rec::bal_circle || form == V2uru_balloondisp_rec::box ? std::max(wt, w8)
                                                                                                      : wt;
    const double hs = h / s;
    const double es = e / s;
    // The balloon grows away from point1; a difference of zero counts as positive.
    const double sx = point2.x - point1.x >= 0.0 ? 1.0 : -1.0;
    const double sy = point2.y - point1.y >= 0.0 ? 1.0 : -1.0;
    switch (form) {
    case V2uru_balloondisp_rec::bal_line:
    case V2uru_balloondisp_rec::box: {
        // Two texts need 3.6 text heights, one needs 2. With point2 at (50, 50), es = 10, hs = 2,
        // both texts, sx = 1 and sy = -1, point3 becomes (62, 42.8).
        const double k = display.pos() && display.id() ? 3.6 : 2.0;
        point3.x = point2.x + (es + hs) * sx;
        point3.y = point2.y + k * hs * sy;
        break;
    }
    case V2uru_balloondisp_rec::bal_circle:
        // A text wider than three digits pulls the circle apart by the excess: wt = 12, w8 = 8 and
        // s = 2 move point3 by 6 - 4 = 2. Otherwise both points coincide.
        if (wt > w8) {
            point3.x = point2.x + (es - w8 / s) * sx;
            point3.y = point2.y;
        } else {
            point3 = point2;
        }
        break;
    case V2uru_balloondisp_rec::invis: point3 = point2; break;
    default: ok = false; break;
    }
}

// The whole text must be a number, with white space allowed around it: "12 " gives 12, "12a" gives
// -1. As -1 also marks a failure, the text "-1" cannot be told apart from one.
double v2uru_text_as_number(const char* text)
{
    if (text == nullptr)
        return -1.0;
    char* end = nullptr;
    const double v = std::strtod(text, &end);
    if (end == text)
        return -1.0;
    for (; *end != '\0'; ++end)
        if (!std::isspace(static_cast<unsigned char>(*end)))
            return -1.0;
    return v;
}

// ---- node events ----------------------------------------------------------------------------------------

zor_boolean V2uru_symbol_rec::handle_node_event(zor_node_rec* node, void* data)
{
    const bool copying = d2con_is_event(node, "group_copy") || d2con_is_event(node, "symbol_copysymbol");
    const bool mirroring = d2con_is_event(node, "symbol_mirrorsymbol") || d2con_is_event(node, "group_copymirror");
    if (copying || mirroring) {
        auto* request = static_cast<D2con_copy_request*>(data);
        // An event without a request is accepted and changes nothing.
        if (request == nullptr)
            return true;
        const auto* source = dynamic_cast<const V2uru_symbol_rec*>(request->source);
        if (source == nullptr) {
            // A source of another type is reported through the request, not through the return
            // value.
            request->ok = false;
            return true;
        }
        // A snapshot: the source may be this record.
        V2uru_symbol_rec before;
        before.COPY(source, 0);
        transform(before, request->matrix);
        // Must follow transform, which has just taken over the world of the source. Only a copy
        // can change the world; a mirrored symbol keeps that of its source.
        if (copying && request->world != nullptr) {
            world = request->world;
            // These four kinds also refer to world1 and world2, which have to move along with the
            // new world.
            if (kind == kind_comment || kind == kind_name || kind == kind_formplace || kind == kind_reference) {
                world1 = request->world;
                world2 = request->world;
            }
        }
        return true;
    }
    if (d2con_is_event(node, "apply_tsf")) {
        // The same event arrives with two layouts of data, a query for the element node or a
        // request to transform. The form must be known before data is cast.
        if (d2con_apply_tsf_form(data) == d2con_apply_tsf_query) {
            // The symbols of a transformation stand in its parameter "sym".
            static_cast<apply_tsf_type_query*>(data)->element_node =
                v2uru_node_of_index(v2uru_node_index::apply_tsf_sym);
            return true;
        }
        auto* event = static_cast<D2con_copy_event*>(data);
        auto* target = event != nullptr ? dynamic_cast<V2uru_symbol_rec*>(event->target) : nullptr;
        // A missing target, a target of another type or a missing transformation leaves everything
        // unchanged, and the event still counts as accepted.
        if (target != nullptr && event->transformation != nullptr) {
            // The target is both source and destination, so it is transformed from a copy of
            // itself.
            V2uru_symbol_rec before;
            before.COPY(target, 0);
            target->transform(before, event->transformation->matrix);
        }
        return true;
    }
    // Of the remaining events only "val" is answered with true.
    return d2con_is_event(node, "val");
}
