#pragma once

// The plain data of a dimension ("measure"): its control data, the objects
// that give its texts and text height, its kind, the geometry the measure
// builders compute and the layout draws from, its two witness lines with
// their clip gaps, the chain of witness-line manipulations and up to two
// witness arcs.
//
// Invariants: a witness line holds 0 to 4 valid points and 0 to 3 clip
// gaps; its gap array exists whenever a gap was ever added or read (and is
// a fresh copy in every copy); its third and fourth points (a bent line's)
// have a block of their own only once one of them was set to a value not
// zero in every bit or taken as a place to write into; `warc` is 0, 1 or 2
// and the six arc points exist whenever it is not 0. The manipulator head keeps no values; its `next` owns the
// chain, element by element.
//
// File form (always written as version 5; numbers in the buffer's byte
// order, a vector as three doubles): the control data with its separator
// byte; pre, post, comment and h, each a presence byte and the reference;
// kind (int16); trans; trans_absolute and angle_mode (bytes); ref_angle;
// oblique (byte); a, norm, radius, line_dist; p1 to p5; the two witness
// lines (int16 npoints, the four points when it is above 0, int16 nclips
// and, when it is not 0, three int16 flags and six points); the
// manipulators (int32 count, then per element int16 type 1 clip or 2 bend,
// int32 nr, len1, len2 and for a bend its angle); warc (int16) with three
// points per arc; draw (byte). The reader takes versions 0 to 5 and fails
// on a count or kind outside its range: npoints outside 0..4, warc outside
// 0..2, a negative manipulator count, a manipulator type other than 1 and 2.

#include "v2uru_values/s_control_data.h"

#include "dbm/zor_value.h"
#include "gdglib/gdg_matrix.h"
#include "gdglib/gdg_vector.h"

#include <cstdint>
#include <memory>

class Zor_fil_model_input_class;

class Zor_fil_model_output_class;
class Zor_object;

// The two-argument arc tangent, but 0 when both arguments are below
// 0.00001 in magnitude.
double v2uru_atan2(double y, double x);

// The module-wide reference directions: the reference angle r0 and r0 plus
// pi/2, pi and 3 pi/2 (the last as the pi/2 value plus pi).
struct V2uru_reference_angles {
    double r0 = 0.0;
    double r90 = M_PI / 2.0;
    double r180 = M_PI;
    double r270 = M_PI / 2.0 + M_PI;
};
const V2uru_reference_angles& v2uru_angle_globals();
void v2uru_set_angle_globals(double angle);

// The four points of a witness line: the first two in place, the last two
// in a block made when one of them is written to (most witness lines are
// straight); while there is none they read as zero. A value written that
// is zero in every bit makes no block.
class witness_points {
public:
    static constexpr int count = 4;

    witness_points() = default;
    witness_points(const witness_points& other) { *this = other; }
    // The other's four values; a block of this one stays (zeroed) when the
    // other has none.
    witness_points& operator=(const witness_points& other);

    const GDGVector& operator[](int i) const { return i < 2 ? head_[i] : bend_ != nullptr ? bend_[i - 2] : zero(); }
    // The place itself: for the last two it makes the block.
    GDGVector& operator[](int i) { return i < 2 ? head_[i] : bend_points()[i - 2]; }
    // The value, without making a block for a zero.
    void set(int i, const GDGVector& p);
    // All four exactly.
    bool operator==(const witness_points& other) const;
    bool has_bend_block() const { return bend_ != nullptr; }

private:
    static const GDGVector& zero();
    GDGVector* bend_points();

    GDGVector head_[2];
    std::unique_ptr<GDGVector[]> bend_;
};

class witness_line_rec {
public:
    static constexpr int16_t max_points = 4;
    static constexpr int32_t max_clips = 3;

    witness_line_rec() = default;
    witness_line_rec(const witness_line_rec& other);
    witness_line_rec& operator=(const witness_line_rec& other);

    // npoints and, when above 0, the four points; the gaps take no part.
    bool operator==(const witness_line_rec& other) const;

    // One, two or three points; the remaining points become 0.
    void set_points(const GDGVector& p);
    void set_points(const GDGVector& p, const GDGVector& q);
    void set_points(const GDGVector& p, const GDGVector& q, const GDGVector& r);
    // Four points: the first stays, then P, Q, R.
    void set_bend(const GDGVector& p, const GDGVector& q, const GDGVector& r);
    // A straight line bent at P and Q: the old second point moves to the
    // fourth place, shifted by (Q.x - x0, Q.y - y0).
    void insert_bend(const GDGVector& p, const GDGVector& q, double x0, double y0);
    // A gap from `start` along the line of `length`, for a line of exactly
    // two points with fewer than three gaps (else only the arrays are made).
    void add_clip(double start, double length);
    // The point of the line nearest to P, segment by segment; false when no
    // segment holds its foot.
    bool foot_on_line(const GDGVector& p, GDGVector* out) const;
    bool clip_in_use(int32_t i) const { return i >= 0 && i < max_clips && (clip_on & (1u << i)) != 0; }

    bool write_to_file(Zor_fil_model_output_class* output) const;
    bool read_from_file(Zor_fil_model_input_class* input);

    // The counts after the points and the gap array: no padding between
    // them.
    witness_points points;
    std::unique_ptr<GDGVector[]> clip_points;  // the two ends of each gap
    int16_t npoints = 0;
    uint8_t clip_on = 0;  // bit i: gap i in use
    int32_t nclips = 0;

private:
    void make_clip_arrays();
    void set_clip_in_use(int32_t i, bool on)
    {
        clip_on = static_cast<uint8_t>(on ? clip_on | (1u << i) : clip_on & ~(1u << i));
    }
};

class ClipWit;

// The head of a chain of witness-line manipulations: it owns the first
// element, each element the next. A record holds the head alone (no
// values of its own), the elements are ClipWit.
class ClipWit_chain {
public:
    ClipWit_chain() = default;
    ClipWit_chain(const ClipWit_chain&) = delete;
    ClipWit_chain& operator=(const ClipWit_chain&) = delete;
    // Element by element, not by recursion: a long chain read from a file
    // must not exhaust the stack.
    ~ClipWit_chain();

    std::unique_ptr<ClipWit> next;
};

// One manipulation of a witness line: a clip gap (len1 from the line's
// start, len2 long), or a bend (BendWit: len1 before, len2 after, angle in
// degrees as the script gave it).
class ClipWit : public ClipWit_chain {
public:
    ClipWit() = default;
    ClipWit(int32_t nr_, double len1_, double len2_) : nr(nr_), len1(len1_), len2(len2_) {}
    ClipWit(const ClipWit&) = delete;
    ClipWit& operator=(const ClipWit&) = delete;
    virtual ~ClipWit();

    virtual bool write_to_file(Zor_fil_model_output_class* output) const;
    virtual const char* keyword() const { return "clip"; }
    virtual std::unique_ptr<ClipWit> clone() const;

    // Operations of a chain behind its head.
    static void append(ClipWit_chain& head, std::unique_ptr<ClipWit> element);
    // The i-th element (1 the first); none for i below 1 or past the end.
    static const ClipWit* element(const ClipWit_chain& head, int32_t i);
    static int32_t count(const ClipWit_chain& head);
    static bool write_list(Zor_fil_model_output_class* output, const ClipWit_chain& head);
    // Appends the stored elements; an element of another type than clip or
    // bend is skipped after its two reals and makes the result false.
    static bool read_list(Zor_fil_model_input_class* input, ClipWit_chain& head);
    // The chain behind head becomes clones of other's.
    static void copy_list(ClipWit_chain& head, const ClipWit_chain& other);
    static void clear(ClipWit_chain& head) { head.next.reset(); }
    // The same length and, pair by pair, the same witness and values
    // (exactly; a bend's angle is not compared).
    static bool equal(const ClipWit_chain& head, const ClipWit_chain& other);

    int32_t nr = 0;
    double len1 = 0.0;
    double len2 = 0.0;
};

class BendWit : public ClipWit {
public:
    BendWit(int32_t nr_, double len1_, double len2_, double angle_) : ClipWit(nr_, len1_, len2_), angle(angle_) {}

    bool write_to_file(Zor_fil_model_output_class* output) const override;
    const char* keyword() const override { return "bend"; }
    std::unique_ptr<ClipWit> clone() const override;

    double angle = 0.0;
};

class measure_rec {
public:
    static constexpr double unset_angle = 11000.11;
    static constexpr int16_t max_arcs = 2;

    measure_rec() = default;
    measure_rec(const measure_rec& other);
    measure_rec& operator=(const measure_rec& other);

    // Everything but the control data and the four object references.
    void assign_data(const measure_rec& other);
    // The control data; the values behind the four references (both
    // missing: equal, one missing: not); kind; trans; trans_absolute,
    // angle_mode, ref_angle, oblique; a, norm, radius, line_dist; p1, p2,
    // p4, p5 (p3 takes no part); the witness lines; the manipulators; warc
    // and its points; draw.
    bool operator==(const measure_rec& other) const;

    bool write_to_file(Zor_fil_model_output_class* output) const;
    // The stored record of that version; false at the first step that
    // fails, the fields not yet read as they were.
    bool read_from_file(Zor_fil_model_input_class* input, int version);
    // The angle turned by the matrix's rotation (mirrored: rotation - a),
    // then every point; trans stays.
    void transform(const GDGMatrix& m);
    void visit_references(dbm_object_ref_fn function, void* data);
    bool references_evaluate() const;
    // The six arc points, made (zero) when missing.
    GDGVector* arc_points();

    // In memory the small fields stand together at the end (a drawing holds
    // a record for every dimension); the file order is the writer's.
    control_rec control;
    Zor_object* pre = nullptr;
    Zor_object* post = nullptr;
    Zor_object* comment = nullptr;
    Zor_object* h = nullptr;
    GDGVector trans;
    double ref_angle = 0.0;
    double a = 0.0;
    double norm = 0.0;
    double radius = 0.0;
    double line_dist = 0.0;
    GDGVector p1;
    GDGVector p2;
    GDGVector p3;
    GDGVector p4;
    GDGVector p5;
    witness_line_rec witness1;
    witness_line_rec witness2;
    ClipWit_chain manipulators;
    std::unique_ptr<GDGVector[]> warc_points;
    measure_kind kind = measure_kind::nokind;
    int16_t warc = 0;
    bool trans_absolute = false;
    char angle_mode = 'v';
    bool oblique = false;
    bool draw = true;
};
