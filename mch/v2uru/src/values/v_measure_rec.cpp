/*
 * Implements a measure record made of three parts: a drawable part, a makeup part and the
 * annotation data. Most operations visit these parts in that order, and the model file reader
 * depends on it. Geometry changes meet in copy_transformed, which takes over data and world, turns
 * an absolute text position into a relative offset and then applies the matrix. The conversions
 * between a world's space and its own coordinates use it, as do the copy, mirror and
 * transformation events arriving by node name.
 */
#include "v2uru_values/v_measure_rec.h"

#include "v2uru_values/s_event_names.h"

#include "d23bs_values/s_table_nested.h"
#include "d23bs_values/v_an_rec.h"
#include "d2con_values/s_copy_request.h"
#include "d2con_values/s_world_2d_rec.h"
#include "d2con_values/v_copy_rec.h"
#include "dbm/zor_object.h"
#include "file_io/fil_output.h"
#include "gdglib/gdg_tolerance.h"
#include "runtime/fau.h"

#include <cmath>
#include <string>

BASIC_DEFINE_POOL(V2uru_measure_rec, "measure_rec")

V2uru_measure_rec::V2uru_measure_rec() = default;
V2uru_measure_rec::~V2uru_measure_rec() = default;

V2uru_measure_rec& V2uru_measure_rec::operator=(const V2uru_measure_rec&) = default;

BASIC_MEMBER_COPY(V2uru_measure_rec)

V2URU_NODE_OF(V2uru_measure_rec, v2uru_node_index::measure_rec)

// The annotation data alone decides.
D2CON_COMPARISON(V2uru_measure_rec, static_cast<const measure_rec&>(*this) == o)

void V2uru_measure_rec::FIND_OBJECT(dbm_object_ref_fn function, void* data)
{
    g2d_drawable::find_object(function, data);
    g2d_makeup::visit_references(function, data);
    measure_rec::visit_references(function, data);
}

// ---- model file --------------------------------------------------------------------------------------

zor_boolean V2uru_measure_rec::WRITE_TO_FILE(Zor_fil_model_output_class* output)
{
    // The same rule as the drawable part's payload flag.
    const bool full = fil_get_complete_values() || fil_get_write_reason() != &dbm_read_write_for_created_object;
    // The drawable part goes first because its payload flag tells the reader whether the other two
    // parts follow.
    if (!g2d_drawable::write_to_file(output))
        return false;
    // A record that is not written in full ends here successfully. Otherwise a failed makeup part
    // keeps the annotation data from being written.
    return !full || (g2d_makeup::write_to_file(output) && measure_rec::write_to_file(output));
}

zor_boolean V2uru_measure_rec::READ_FROM_FILE(Zor_fil_model_input_class* input)
{
    // Set by the drawable part from the file; when it stays false, no makeup or annotation data is
    // read.
    bool full = false;
    if (!g2d_drawable::read_from_file(input, &full))
        return false;
    if (!full)
        return true;
    // Each part is read even when the one before failed.
    const bool makeup = g2d_makeup::read_from_file(input);
    const bool data = measure_rec::read_from_file(input, basic_record_version(input));
    return makeup && data;
}

// ---- geometry --------------------------------------------------------------------------------------------

double V2uru_measure_rec::world_angle() const
{
    // Without a world record the angle is 0, so callers can subtract it unconditionally.
    const world_2d_rec* w = d2con_world_record_of(world);
    return w != nullptr ? w->a : 0.0;
}

void V2uru_measure_rec::copy_geometry(const V2uru_measure_rec& source)
{
    // The world comes along with the data because resolve_text_offset and world_angle look it up
    // in this record.
    assign_data(source);
    copy_world(source);
}

void V2uru_measure_rec::copy_transformed(const V2uru_measure_rec& source, const GDGMatrix& m)
{
    // The text offset is resolved before the matrix is applied, because it is measured from p4 and
    // p5 as they stand in the source.
    copy_geometry(source);
    resolve_text_offset();
    transform(m);
}

// Turns an absolute text position into an offset from the midpoint of p4 and p5, and returns
// whether anything changed. Without a world, p4 (0,0), p5 (10,0) and trans (7,3) give the offset
// (2,3). The flag is cleared at the end, so a second call changes nothing.
bool V2uru_measure_rec::resolve_text_offset()
{
    if (!trans_absolute)
        return false;
    GDGVector t = trans;
    const world_2d_rec* w = d2con_world_record_of(world);
    if (w != nullptr)
        w->view_to_intern(&t);
    t.x -= (p4.x + p5.x) / 2.0;
    t.y -= (p4.y + p5.y) / 2.0;
    // The value is a difference of positions by now, so only the world's rotation is taken out.
    if (w != nullptr)
        w->unrotate_vector(t.x, t.y, &t.x, &t.y);
    trans = t;
    trans_absolute = false;
    return true;
}

double V2uru_measure_rec::italic_slant() const
{
    const auto* angle = dynamic_cast<const D23bs_an_rec*>(d23bs_first_value_of_object(italic));
    if (angle == nullptr)
        return 0.0;
    // Brings the angle into the range from 0 to a full turn before the comparisons: -45 degrees
    // becomes 315, whose tangent is still -1.
    const double a = angle->get_value() - std::floor(angle->get_value() / (2.0 * M_PI)) * 2.0 * M_PI;
    // The tangent has no finite value at a quarter or three quarters of a turn, so a fixed large
    // slant stands for both.
    if (gdg_is_equal_angle(a, M_PI / 2.0) || gdg_is_equal_angle(a, 3.0 * M_PI / 2.0))
        return 32767.0;
    return std::tan(a);
}

bool V2uru_measure_rec::references_evaluated() const
{
    return measure_rec::references_evaluate() && g2d_makeup::references_evaluate() && is_drawable();
}

namespace {
// The conversion between a world's space and its own coordinates: the
// points of a world whose points are relative to its origin carried about
// the origin, then the placement in space (inverse for d3_to_intern).
V2uru_measure_rec* convert(const V2uru_measure_rec& self, V2uru_measure_rec* memory, bool to_intern)
{
    const char* text = to_intern ? "V2uru_measure_rec::d3_to_intern : (this == memory) not allowed!!"
                                 : "V2uru_measure_rec::intern_to_d3 : (this == memory) not allowed!!";
    // When the caller passes the record itself, the copy is skipped and the work goes on in place.
    if (memory != &self)
        memory->COPY(&self, 0);
    const world_2d_rec* w = d2con_world_record_of(self.world);
    if (w == nullptr)
        return memory;
    if (d2con_world_is_special(*w)) {
        memory->copy_geometry(self);
        const GDGVector& o = w->origin;
        // The origin is subtracted before scaling and turning and added again afterwards, so the
        // points move about the origin of the world and not about zero.
        for (GDGVector* p : {&memory->p1, &memory->p2, &memory->p4, &memory->p5}) {
            double x = 0.0, y = 0.0;
            if (to_intern)
                w->scale_rotate_vector(p->x - o.x, p->y - o.y, &x, &y);
            else
                w->unscale_rotate_vector(p->x - o.x, p->y - o.y, &x, &y);
            p->x = x + o.x;
            p->y = y + o.y;
        }
    }
    GDGMatrix placement;
    if (!d2con_world_placement(*w, &placement))
        return memory;
    // An in-place call gets this far only when the world has a placement; without a world or a
    // placement it has returned already.
    if (memory == &self)
        fau_severe_error(text);
    // copy_transformed reads its source while filling its target, so the state reached so far,
    // including the step for a special world, is copied out first.
    V2uru_measure_rec source;
    source.COPY(memory, 0);
    memory->copy_transformed(source, to_intern ? GDGMatrixInverse(placement) : placement);
    return memory;
}
}  // namespace

V2uru_measure_rec* V2uru_measure_rec::d3_to_intern(V2uru_measure_rec* memory) const
{
    return convert(*this, memory, true);
}

V2uru_measure_rec* V2uru_measure_rec::intern_to_d3(V2uru_measure_rec* memory) const
{
    return convert(*this, memory, false);
}

// ---- node events ----------------------------------------------------------------------------------------

namespace {
// The record becomes the request's source carried by the request's matrix;
// a source of another kind fails the request.
bool take_request(V2uru_measure_rec& record, void* data, bool copy)
{
    auto* request = static_cast<D2con_copy_request*>(data);
    // An event without a request counts as answered and leaves the record alone.
    if (request == nullptr)
        return true;
    const auto* source = dynamic_cast<const V2uru_measure_rec*>(request->source);
    if (source == nullptr) {
        // Failure is reported in the request; the return value only says that the event was
        // answered.
        request->ok = false;
        return true;
    }
    record.copy_transformed(*source, request->matrix);
    // The copy events may move the record to another world, after the matrix has been applied. The
    // mirror events keep the world taken from the source.
    if (copy && request->world != nullptr)
        record.world = request->world;
    return true;
}
}  // namespace

namespace {
// The events a measure record answers, by name.
enum Measure_event : int32_t {
    on_line_mirrorline,
    on_group_copymirror,
    on_measure_mirrormeasure,
    on_group_copy,
    on_measure_copymeasure,
    on_apply_tsf,
    on_val
};
// Keep this in the order of Measure_event: the lookup receives only these names, and its result is
// compared with those enumerators.
constexpr const char* measure_events[] = {"line_mirrorline", "group_copymirror", "measure_mirrormeasure",
                                          "group_copy",      "measure_copymeasure", "apply_tsf",
                                          "val"};
}  // namespace

zor_boolean V2uru_measure_rec::handle_node_event(zor_node_rec* node, void* data)
{
    // Kept between calls, with a separate memo for each thread.
    thread_local V2uru_event_memo memo;
    switch (v2uru_event_of(node, measure_events, memo)) {
    case on_line_mirrorline:
    case on_group_copymirror:
    case on_measure_mirrormeasure:
        return take_request(*this, data, false);
    case on_group_copy:
    case on_measure_copymeasure:
        return take_request(*this, data, true);
    case on_apply_tsf: {
        if (d2con_apply_tsf_form(data) == d2con_apply_tsf_query) {
            // The measures of a transformation stand in its parameter "mea".
            static_cast<apply_tsf_type_query*>(data)->element_node =
                v2uru_node_of_index(v2uru_node_index::apply_tsf_mea);
            return true;
        }
        auto* event = static_cast<D2con_copy_event*>(data);
        auto* target = event != nullptr ? dynamic_cast<V2uru_measure_rec*>(event->target) : nullptr;
        if (target != nullptr && event->transformation != nullptr) {
            // The target is both source and result here, so its old state is copied out first. The
            // record changed is the event's target, not necessarily this one.
            V2uru_measure_rec before;
            before.COPY(target, 0);
            target->copy_transformed(before, event->transformation->matrix);
        }
        return true;
    }
    case on_val:
        return true;
    default:
        return false;
    }
}
