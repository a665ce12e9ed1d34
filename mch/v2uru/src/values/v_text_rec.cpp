// The text record: its slots, its comparison, its node events and its
// transformations (see v2uru_values/v_text_rec.h).

#include "v2uru_values/v_text_rec.h"

#include "s_record_io.h"
#include "v2uru_values/s_event_names.h"

#include "d2con_values/s_copy_request.h"
#include "d2con_values/s_world_2d_rec.h"
#include "d2con_values/v_copy_rec.h"
#include "dbm/zor_object.h"
#include "file_io/fil_output.h"
#include "gdglib/gdg_matrix.h"
#include "kex/kex_symbol.h"
#include "kex/kex_system_types.h"
#include "runtime/fau.h"

#include <cmath>
#include <cstring>

// Keeps a drawing text as a value: it is copied, compared, written to and read from model files
// and script lists, and moved by matrices. The changes of place run through transform_from, which
// copies a source text into this record and then transforms it; the conversions between the
// world's own system and 3D use it, and so do the answers to the copy and transformation events.
// Writers and readers come in pairs that must keep the same order of parts: the drawable part
// first, then the makeup where it is stored, then the text slots.
BASIC_DEFINE_POOL(V2uru_text_rec, "text_rec")

V2uru_text_rec::V2uru_text_rec()
{
    set_font("Helvetica");
}

V2uru_text_rec::~V2uru_text_rec() = default;

V2uru_text_rec& V2uru_text_rec::operator=(const V2uru_text_rec&) = default;

void V2uru_text_rec::COPY(const Zor_value* source, int)
{
    // The cast gives null for a null source or a value of another type, and the record then stays
    // as it is.
    if (const auto* other = dynamic_cast<const V2uru_text_rec*>(source); other != nullptr && other != this)
        *this = *other;
}

V2URU_NODE_OF(V2uru_text_rec, v2uru_node_index::text_rec)

bool v2uru_is_nearly_zero(double x)
{
    // The limit itself does not count: 0.00001 is not nearly zero.
    return std::fabs(x) < 0.00001;
}

namespace {

// Walks both lists in step and compares text, width and alignment exactly.
bool same_columns(const stringframe_rec* a, const stringframe_rec* b)
{
    for (; a != nullptr && b != nullptr; a = a->next, b = b->next)
        if (std::strcmp(a->text, b->text) != 0 || a->width != b->width || a->align != b->align)
            return false;
    // The loop stops at the end of the shorter list, so both must have ended here; otherwise a
    // text would equal another that has one more column.
    return a == nullptr && b == nullptr;
}

bool same_carrier(const GDGCurve* a, const GDGCurve* b)
{
    // With a missing carrier the two are the same only when both are missing.
    if (a == nullptr || b == nullptr)
        return a == b;
    // The equal count also makes it valid to index both curves with one counter below. The lengths
    // may differ by rounding, hence the tolerance.
    if (a->count != b->count || std::fabs(a->length() - b->length()) > 0.00001)
        return false;
    for (uint32_t i = 0; i < a->count; ++i)
        if (!(a->object_start_point(i) == b->object_start_point(i)) ||
            !(a->object_end_point(i) == b->object_end_point(i)))
            return false;
    return true;
}

bool same_text(const V2uru_text_rec& a, const V2uru_text_rec& b)
{
    // Numbers and flags are compared exactly, without tolerance. The columns and the carrier go
    // through their own helpers so that their contents are compared, and the font by its name.
    return a.height == b.height && a.angle == b.angle && a.position == b.position && a.mirror == b.mirror &&
           a.textpos == b.textpos && a.block == b.block && a.framed == b.framed &&
           a.line_spacing == b.line_spacing && a.border == b.border && a.frame_style == b.frame_style &&
           a.char_spacing == b.char_spacing && same_columns(a.lines, b.lines) &&
           same_carrier(a.carrier, b.carrier) && std::strcmp(a.get_font(), b.get_font()) == 0 &&
           a.italic == b.italic && a.mode == b.mode;
}

}  // namespace

D2CON_COMPARISON(V2uru_text_rec, same_text(*this, o))

void V2uru_text_rec::FIND_OBJECT(dbm_object_ref_fn function, void* data)
{
    // Both bases hold references to objects, so both have to be visited.
    g2d_drawable::find_object(function, data);
    g2d_makeup::visit_references(function, data);
}

// ---- model file and script list ----------------------------------------------------------------------

zor_boolean V2uru_text_rec::WRITE_TO_FILE(Zor_fil_model_output_class* output)
{
    // The short form is written only when complete values are not asked for and the reason is a
    // created object; any other reason stores the whole record.
    const bool full = fil_get_complete_values() || fil_get_write_reason() != &dbm_read_write_for_created_object;
    if (!g2d_drawable::write_to_file(output))
        return false;
    // The short form ends after the drawable part. In the full form && keeps the makeup ahead of
    // the text slots and stops at the first part that fails.
    return !full || (g2d_makeup::write_to_file(output) && text_rec::write_to_file(output, record_version));
}

zor_boolean V2uru_text_rec::READ_FROM_FILE(Zor_fil_model_input_class* input)
{
    bool full = false;
    // The drawable part reports through the flag whether the rest of the record follows it.
    if (!g2d_drawable::read_from_file(input, &full))
        return false;
    if (!full)
        return true;
    // The makeup must be consumed before the text slots, in the order they were written. The slots
    // are read with the version reported for the input, not with the current record_version.
    const bool makeup = g2d_makeup::read_from_file(input);
    return makeup && text_rec::read_from_file(input, basic_record_version(input));
}

void V2uru_text_rec::WRITE_TO_SYMBOL(Kex_symbol_rec* cell, const Dbm_reason*)
{
    // The list has to be opened before the two parts add their items to it.
    kex_init_group_return(cell);
    g2d_drawable::write_to_symbol(cell);
    text_rec::write_to_list(cell);
}

zor_boolean V2uru_text_rec::READ_FROM_SYMBOL(Kex_symbol_rec* cell, const Dbm_reason*)
{
    V2uru_list items(cell);
    Zor_object* w = nullptr;
    // The first item must be an object that is a world; otherwise the read fails before the record
    // has changed.
    if (!items.is_list || !kex_read_object(items.next(), &w, &kex_zor_object_type) || !d2con_is_world_object(w))
        return false;
    world = w;
    // The text slots start after the world item, so reading goes on from the position the list has
    // reached.
    std::size_t at = items.at;
    return text_rec::read_from_list(items.items, at);
}

// ---- changes -------------------------------------------------------------------------------------------

const world_2d_rec* V2uru_text_rec::world_record() const
{
    return d2con_world_record_of(world);
}

// Makes this record the source's text, moved by the matrix. The text and the world are taken over
// first, then the slots are transformed, and last the mirror and the angle are derived from the
// source's old values.
void V2uru_text_rec::transform_from(const V2uru_text_rec& source, const GDGMatrix& matrix, bool allow_mirror)
{
    // A snapshot: the source may be this record.
    V2uru_text_rec scratch;
    scratch.COPY(&source, 0);
    copy_text(scratch);
    copy_world(scratch);
    text_rec::transform(matrix);
    if (gdg_matrix_is_mirroring(matrix) && allow_mirror) {
        // Indexed by the old mirror value: 0 gives mx, 1 mnone, 2 mxy and 3 my. A value outside 0
        // to 3 is kept, since it has no entry.
        static constexpr int32_t toggled[] = {v2uru_mir::mx, v2uru_mir::mnone, v2uru_mir::mxy, v2uru_mir::my};
        mirror = scratch.mirror >= 0 && scratch.mirror <= 3 ? toggled[scratch.mirror] : scratch.mirror;
    }
    // The new angle comes from a second point, one unit from the old position along the old angle.
    // For a quarter turn about the origin, position (5, 0) and angle 0, the tip (6, 0) goes to (0,
    // 6) and the position to (0, 5), which leaves (0, 1), a quarter turn. The old values must come
    // from the snapshot, because position has already been transformed.
    GDGVector tip = scratch.position + GDGVector(std::cos(scratch.angle), std::sin(scratch.angle), 0.0);
    tip.transform(matrix);
    angle = GDGVectorAngleXY(tip - position);
}

namespace {
V2uru_text_rec* convert(V2uru_text_rec& self, V2uru_text_rec* memory, bool to_intern)
{
    const world_2d_rec* w = self.world_record();
    GDGMatrix placement;
    // Without a world or a placement there is nothing to convert: the caller gets the record
    // itself and memory stays untouched. Callers must therefore go on with the returned pointer,
    // not with memory.
    if (w == nullptr || !d2con_world_placement(*w, &placement))
        return &self;
    if (memory == &self)
        fau_severe_error(to_intern ? "V2uru_text_rec::d3_to_intern : (this == memory) not allowed!!"
                                   : "V2uru_text_rec::intern_to_d3 : (this == memory) not allowed!!");
    // The placement leads from the world's own system to 3D, so the way inward needs its inverse.
    memory->transform_from(self, to_intern ? GDGMatrixInverse(placement) : placement, true);
    return memory;
}
}  // namespace

V2uru_text_rec* V2uru_text_rec::d3_to_intern(V2uru_text_rec* memory)
{
    return convert(*this, memory, true);
}

V2uru_text_rec* V2uru_text_rec::intern_to_d3(V2uru_text_rec* memory)
{
    return convert(*this, memory, false);
}

bool V2uru_text_rec::is_complete() const
{
    // Italic and mode must be set before the geometry is worth asking for, and the makeup's own
    // references must evaluate.
    return italic != nullptr && mode != nullptr && g2d_makeup::references_evaluate();
}

// ---- node events ----------------------------------------------------------------------------------------

namespace {
// The events a text record answers, by name.
enum Text_event : int32_t { on_apply_tsf, on_group_copy, on_text_copy, on_group_copymirror, on_val };
// The order must match Text_event, because the index found in this table is compared with the
// enum's values.
constexpr const char* text_events[] = {"apply_tsf", "group_copy", "text_copy", "group_copymirror", "val"};
}  // namespace

// Returns true for the events in the table, even when their data is of no use, and false for other
// names.
zor_boolean V2uru_text_rec::handle_node_event(zor_node_rec* node, void* data)
{
    // One memo per thread lives on between calls, so threads do not share the lookup's state.
    thread_local V2uru_event_memo memo;
    const int32_t which = v2uru_event_of(node, text_events, memo);
    if (which == on_apply_tsf) {
        // The data of this event comes in two forms, and the form must be known before the cast. A
        // query is answered with a node and changes no text.
        if (d2con_apply_tsf_form(data) == d2con_apply_tsf_query) {
            // The texts of a transformation stand in its parameter "tex".
            static_cast<apply_tsf_type_query*>(data)->element_node =
                v2uru_node_of_index(v2uru_node_index::apply_tsf_tex);
            return true;
        }
        auto* event = static_cast<D2con_copy_event*>(data);
        auto* target = event != nullptr ? dynamic_cast<V2uru_text_rec*>(event->target) : nullptr;
        // The event does not carry the action that applies it: a mirroring
        // transformation toggles the mirror of the state the action starts
        // from.
        if (target != nullptr && event->transformation != nullptr)
            target->transform_from(*target, event->transformation->matrix, true);
        return true;
    }
    const bool copying = which == on_group_copy || which == on_text_copy;
    if (copying || which == on_group_copymirror) {
        auto* request = static_cast<D2con_copy_request*>(data);
        if (request == nullptr)
            return true;
        const auto* source = dynamic_cast<const V2uru_text_rec*>(request->source);
        // A source of another type is reported in the request's ok flag; the event itself still
        // counts as answered.
        if (source == nullptr) {
            request->ok = false;
            return true;
        }
        transform_from(*source, request->matrix, true);
        // This has to follow transform_from, which has just set the source's world. A mirroring
        // copy keeps the source's world even when the request names another.
        if (copying && request->world != nullptr)
            world = request->world;
        return true;
    }
    return which == on_val;
}
