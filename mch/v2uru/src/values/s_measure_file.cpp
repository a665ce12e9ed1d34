// The model-file form of the measure data.

#include "v2uru_values/s_measure_data.h"

#include "s_record_io.h"

#include "basic_records/v_pattern.h"

#include <algorithm>
#include <utility>

namespace {
// The tag is the first field of a stored entry. read_list uses it to choose the class to create
// and to know whether an angle follows the two lengths.
constexpr int16_t clip_entry = 1;
constexpr int16_t bend_entry = 2;

// Writes the part that both kinds of entry share: 2 + 4 + 8 + 8 = 22 bytes. The caller's run must
// have been opened with at least that size, and read_list takes the fields in this same order.
void put_entry(Zor_mif_run& run, int16_t type, int32_t nr, double len1, double len2)
{
    run.put_short(type);
    run.put_int(nr);
    run.put_double(len1);
    run.put_double(len2);
}
}  // namespace

bool ClipWit::write_to_file(Zor_fil_model_output_class* output) const
{
    Zor_mif_run run(basic_out(output), 22);
    put_entry(run, clip_entry, nr, len1, len2);
    return run.ok();
}

bool BendWit::write_to_file(Zor_fil_model_output_class* output) const
{
    // The shared 22 bytes plus 8 for the angle, which has to come last because read_list asks for
    // it after the lengths.
    Zor_mif_run run(basic_out(output), 30);
    put_entry(run, bend_entry, nr, len1, len2);
    run.put_double(angle);
    return run.ok();
}

// The head is only an anchor: its own fields are not written, and the entries start at head.next.
// The count goes first so that read_list knows how many to expect; an empty chain is stored as a
// count alone.
bool ClipWit::write_list(Zor_fil_model_output_class* output, const ClipWit_chain& head)
{
    Zor_mif_buffer_class* out = basic_out(output);
    if (out == nullptr || !out->put_int(count(head)))
        return false;
    for (const ClipWit* e = head.next.get(); e != nullptr; e = e->next.get())
        if (!e->write_to_file(output))
            return false;
    return true;
}

// Appends the stored entries behind the last one already in the chain. On a false result the
// entries read so far stay linked, so a caller that wants all or nothing reads into a chain of its
// own, as measure_rec does.
bool ClipWit::read_list(Zor_fil_model_input_class* input, ClipWit_chain& head)
{
    V2uru_payload in(input);
    const int32_t n = in.i32();
    if (!in.ok() || n < 0)
        return false;
    bool all_known = true;
    // Walks to the tail once; the loop then moves the pointer on with each kept entry, which
    // preserves the stored order.
    ClipWit_chain* last = &head;
    while (last->next != nullptr)
        last = last->next.get();
    // Each entry is read before it is kept, so that a count larger than the
    // payload ends at the payload's end.
    for (int32_t i = 0; i < n && in.ok(); ++i) {
        const int16_t type = in.i16();
        const int32_t nr = in.i32();
        const double len1 = in.real();
        const double len2 = in.real();
        // An entry takes 22 bytes, or 30 when the tag announces a bend. An unknown tag is read
        // with the short layout.
        const double angle = type == bend_entry ? in.real() : 0.0;
        if (!in.ok())
            break;
        if (type == clip_entry)
            last->next = std::make_unique<ClipWit>(nr, len1, len2);
        else if (type == bend_entry)
            last->next = std::make_unique<BendWit>(nr, len1, len2, angle);
        else {
            // The entry is dropped and reading goes on, so later known entries are still kept, but
            // the final result is false.
            all_known = false;
            continue;
        }
        last = last->next.get();
    }
    return in.ok() && all_known;
}

bool witness_line_rec::write_to_file(Zor_fil_model_output_class* output) const
{
    // The two counts, the points and, with gaps, their flags and ends.
    const int32_t size = 4 + (npoints > 0 ? 24 * max_points : 0) + (nclips != 0 ? 2 * max_clips + 48 * max_clips : 0);
    Zor_mif_run run(basic_out(output), size);
    run.put_short(npoints);
    if (npoints > 0)
        for (int i = 0; i < max_points; ++i)
            v2uru_put_vector(run, std::as_const(points)[i]);
    run.put_short(static_cast<int16_t>(nclips));
    if (nclips == 0)
        return run.ok();
    // A slot is flagged only if it is marked in use and lies below nclips. The reader rebuilds its
    // count from these flags.
    for (int32_t i = 0; i < max_clips; ++i)
        run.put_short(clip_in_use(i) && i < nclips ? 1 : 0);
    for (int32_t i = 0; i < 2 * max_clips; ++i)
        v2uru_put_vector(run, clip_points != nullptr ? clip_points[i] : GDGVector());
    return run.ok();
}

// Reads into locals and changes the record only after the last read has succeeded, so a broken
// payload leaves the line as it was.
bool witness_line_rec::read_from_file(Zor_fil_model_input_class* input)
{
    V2uru_payload in(input);
    const int16_t n = in.i16();
    if (!in.ok() || n < 0 || n > max_points)
        return false;
    GDGVector read[max_points];
    if (n > 0)
        for (GDGVector& p : read)
            p = in.vector();
    const int16_t clips = in.i16();
    bool flags[max_clips] = {};
    GDGVector ends[2 * max_clips];
    // The stored number only tells whether the gap block is present; its size does not matter,
    // since nclips is counted again from the flags.
    if (clips != 0) {
        for (bool& f : flags)
            f = in.i16() != 0;
        for (GDGVector& p : ends)
            p = in.vector();
    }
    if (!in.ok())
        return false;
    npoints = n;
    if (n > 0)
        for (int i = 0; i < max_points; ++i)
            points.set(i, read[i]);
    if (clips == 0) {
        nclips = 0;
        return true;
    }
    // The gaps in use come first, so that the line is written again as it
    // was read: the writer stores the flags of the first nclips gaps.
    make_clip_arrays();
    // Packs the used gaps to the front. With flags 0, 1, 1 the ends at 2 and 3 move to 0 and 1,
    // those at 4 and 5 move to 2 and 3, and used ends as 2.
    int32_t used = 0;
    for (int32_t i = 0; i < max_clips; ++i)
        if (flags[i]) {
            clip_points[2 * used] = ends[2 * i];
            clip_points[2 * used + 1] = ends[2 * i + 1];
            set_clip_in_use(used++, true);
        }
    // The slots behind the packed ones are marked free and take the ends stored at their own
    // index.
    for (int32_t i = used; i < max_clips; ++i) {
        set_clip_in_use(i, false);
        clip_points[2 * i] = ends[2 * i];
        clip_points[2 * i + 1] = ends[2 * i + 1];
    }
    nclips = used;
    return true;
}

// The order of the parts is the file format: control, four references, the fixed block, both
// witness lines, the manipulators, then the arcs with the draw flag. read_from_file must follow
// any change made here.
bool measure_rec::write_to_file(Zor_fil_model_output_class* output) const
{
    Zor_mif_buffer_class* out = basic_out(output);
    if (out == nullptr || !control.write_to_file(output))
        return false;
    for (Zor_object* o : {pre, post, comment, h})
        if (!v2uru_put_optional_reference(out, o))
            return false;
    {
        // The kind, the translation and its flags, the four lengths and
        // the five points.
        Zor_mif_run run(out, 2 + 24 + 11 + 32 + 120);
        // As an unsigned number a negative kind becomes very large, so one comparison catches both
        // ends of the range. A kind outside it is stored as 0.
        const uint32_t k = static_cast<uint32_t>(kind);
        run.put_short(static_cast<int16_t>(k < v2uru_measure_kind_count ? k : 0));
        v2uru_put_vector(run, trans);
        run.put_char(trans_absolute ? 1 : 0);
        run.put_char(angle_mode);
        run.put_double(ref_angle);
        run.put_char(oblique ? 1 : 0);
        run.put_double(a);
        run.put_double(norm);
        run.put_double(radius);
        run.put_double(line_dist);
        v2uru_put_vector(run, p1);
        v2uru_put_vector(run, p2);
        v2uru_put_vector(run, p3);
        v2uru_put_vector(run, p4);
        v2uru_put_vector(run, p5);
        if (!run.ok())
            return false;
    }
    if (!witness1.write_to_file(output) || !witness2.write_to_file(output) || !ClipWit::write_list(output, manipulators))
        return false;
    // The clamped number is used for the size, the count and the loop alike, so the three agree.
    // An arc takes three vectors, 72 bytes; two arcs give 2 + 144 + 1 = 147.
    const int16_t arcs = std::clamp<int16_t>(warc, 0, max_arcs);
    Zor_mif_run run(out, 2 + 72 * arcs + 1);
    run.put_short(arcs);
    for (int i = 0; i < 3 * arcs; ++i)
        v2uru_put_vector(run, warc_points != nullptr ? warc_points[i] : GDGVector());
    run.put_char(draw ? 1 : 0);
    return run.ok();
}

namespace {
// The fields after the witness arcs of records before version 3: a vector,
// a double, a text, two vectors and a pair of booleans, read and dropped.
bool skip_old_trailer(Zor_fil_model_input_class* input)
{
    V2uru_payload in(input);
    in.vector();
    in.real();
    in.text();
    in.vector();
    in.vector();
    in.byte();
    in.byte();
    return in.ok();
}
}  // namespace

// Reads the parts in the order they were written, with the version deciding which fields exist.
// Each part is taken over once it is complete, so a failure further on returns false with the
// earlier parts already replaced.
bool measure_rec::read_from_file(Zor_fil_model_input_class* input, int version)
{
    if (!control.read_from_file(input, version >= 5))
        return false;
    {
        V2uru_payload in(input);
        for (Zor_object** slot : {&pre, &post, &comment, &h}) {
            if (version == 0)
                in.reference(slot);
            else
                in.optional_reference(slot);
        }
        if (!in.ok())
            return false;
    }
    // Records before version 2 have no kind of their own and use the one from the control part. It
    // also stands when the stored number is out of range.
    kind = control.kind;
    {
        V2uru_payload in(input);
        if (version >= 2) {
            const int16_t stored = in.i16();
            if (!in.ok())
                return false;
            if (stored >= 0 && stored < static_cast<int16_t>(v2uru_measure_kind_count))
                kind = static_cast<measure_kind>(stored);
        }
        const GDGVector t = in.vector();
        const bool absolute = in.byte() != 0;
        const char mode = static_cast<char>(in.byte());
        // Before version 3 another double stood ahead of the reference angle. It has to be
        // consumed, or the fields after it would be read 8 bytes too early.
        if (version < 3)
            in.real();
        const double reference = in.real();
        const bool slanted = in.byte() != 0;
        double values[4];
        for (double& d : values)
            d = in.real();
        GDGVector p[5];
        for (GDGVector& q : p)
            q = in.vector();
        if (!in.ok())
            return false;
        trans = t;
        trans_absolute = absolute;
        angle_mode = mode;
        ref_angle = reference;
        oblique = slanted;
        a = values[0];
        norm = values[1];
        radius = values[2];
        line_dist = values[3];
        p1 = p[0];
        p2 = p[1];
        p3 = p[2];
        p4 = p[3];
        p5 = p[4];
    }
    if (!witness1.read_from_file(input) || !witness2.read_from_file(input))
        return false;
    // The stored chain replaces the one the record had.
    ClipWit chain;
    // Reading into a local chain keeps the old manipulators in place if this fails.
    if (!ClipWit::read_list(input, chain))
        return false;
    manipulators.next = std::move(chain.next);
    {
        V2uru_payload in(input);
        const int16_t arcs = in.i16();
        if (!in.ok() || arcs < 0 || arcs > max_arcs)
            return false;
        GDGVector points[3 * max_arcs];
        for (int i = 0; i < 3 * arcs; ++i)
            points[i] = in.vector();
        if (!in.ok())
            return false;
        warc = arcs;
        // Copies the full array, not just the arcs read, so slots behind the last arc get default
        // vectors instead of keeping old points.
        if (arcs > 0)
            std::copy(points, points + 3 * max_arcs, arc_points());
    }
    if (version < 3 && !skip_old_trailer(input))
        return false;
    // Older records do not store the flag, and draw then keeps the value it had.
    if (version >= 4) {
        V2uru_payload in(input);
        const uint8_t d = in.byte();
        if (!in.ok())
            return false;
        draw = d != 0;
    }
    return true;
}
