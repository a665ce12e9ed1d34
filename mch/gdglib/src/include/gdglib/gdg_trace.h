#pragma once

// The raster tracer: turns chains of outline points into lines, special
// lines (exactly horizontal, vertical or at 45 degrees), circles and fillet
// arcs.
//
// Every tolerance test of the tracer reads the tolerance of a
// GDGTraceContext, never a process-wide value: a context belongs to one
// vectorisation (its tracers share it), so two vectorisations never disturb
// each other. The context also numbers the entries, so the order of creation
// survives copying between tracers.

#include "gdglib/gdg_box.h"
#include "gdglib/gdg_entry_name.h"
#include "gdglib/gdg_object.h"
#include "gdglib/gdg_special_lines.h"
#include "gdglib/gdg_vector.h"

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_set>
#include <vector>

// GDGTraceContext and its tolerance scope: gdglib/gdg_special_lines.h.

// Special-line kinds T_UNDEF ... T_DIAG2: gdglib/gdg_special_lines.h.
// Accepted by stat_is_special_line: horizontal, vertical or diagonal.
constexpr int T_ANY_SPECIAL = 10;

// A traced object: a GDGObject that owns its pool record. Entries that are
// copies of one another share it; it lives as long as any of them.
using GDGTraceObject = std::shared_ptr<GDGObject>;
GDGTraceObject gdg_trace_object_of_line(const GDGLine& line);
GDGTraceObject gdg_trace_object_of_arc(const GDGArc& arc);

GDGVector gdg_object_p1(const GDGObject& obj);
GDGVector gdg_object_p2(const GDGObject& obj);
GDGVector gdg_object_pm(const GDGObject& obj);

// One result: an object, a name, merge flags and a creation number. Copies
// carry the id of their source. Its end points are read from the object when
// asked for: a trace keeps an entry for every result.
struct GDGObjectEntry {
    // Entries come from a pool of their own: a trace makes one or more for
    // every result.
    static void* operator new(std::size_t size);
    static void operator delete(void* block, std::size_t size) noexcept;

    GDGTraceObject obj;
    GDGEntryName name; // empty: no name
    bool merged = false;
    bool changed = false;
    bool mark = false;
    // A fallback line of one chain step, as the tracer that made it counts
    // it (see GDGUP::short_lines). Bound to the entry, not to its contents:
    // copies and swaps leave it. (Beside the other flags: a trace keeps an
    // entry for every result, and the padding would cost a word each.)
    bool short_line = false;
    int32_t id = 0;
    uint32_t tag = 0;
    int first_index = 0;
    int last_index = 0;
    void* model_object = nullptr;

    void reset_flags() { merged = changed = false; }
    void set_object(GDGTraceObject o);
    // The start and end of the object (the origin without one).
    GDGVector p1() const;
    GDGVector p2() const;
    // Brings the object's length up to date after its geometry changed.
    void update_points();
    bool same_object(const GDGObjectEntry& e) const { return obj == e.obj; }
    void copy_from(const GDGObjectEntry& e);
    void mark_merge(GDGObjectEntry& absorbed);
    bool set_name(const char* s);
    void append_name(const char* prefix, const char* suffix);
    bool has_name() const { return !name.empty(); }
    double length() const { return obj ? obj->length : 0.0; }
    bool is_line() const { return obj && obj->type == GDGLINE; }
    bool check(bool verbose) const;
    void print(const char* prefix, double t) const;
    bool replace_end_point(const GDGVector& old_p, const GDGVector& new_p);
    bool is_special_line(int kind, bool long_only, double t) const;
    double direction(double t) const;

    // Merging (all distances against t).
    int point_relation(const GDGVector& p, double t) const;
    bool point_on(const GDGVector& p, double t) const;
    bool point_on_bounded(const GDGVector& p, GDGVector& foot, double t) const;
    GDGVector project_point(const GDGVector& p) const;
    bool extend_to(const GDGVector& p, bool at_start);
    void set_start(const GDGVector& q);
    void set_end(const GDGVector& q);
    // With lateral >= 0 two lines merge only when each end of either lies
    // within lateral of the other's carrier, however far t reaches along them.
    bool merge_with(GDGObjectEntry& other, double t, double lateral = -1);
    bool merge(GDGObjectEntry& other, unsigned merge_case);
};

void gdg_swap_entries(GDGObjectEntry& a, GDGObjectEntry& b);

// An ordered list of entries that owns them (never their objects). Entries
// are compared by object. `ctx` numbers new entries and gives the tolerance.
class GDGObjectList {
public:
    explicit GDGObjectList(GDGTraceContext& ctx) : ctx_(&ctx) {}
    GDGObjectList(const GDGObjectList&) = delete;
    GDGObjectList& operator=(const GDGObjectList&) = delete;

    GDGTraceContext& context() const { return *ctx_; }
    int count() const { return static_cast<int>(entries_.size()); }
    bool is_empty() const { return entries_.empty(); }
    void clear() { entries_.clear(); }
    GDGObjectEntry* head() const { return entries_.empty() ? nullptr : entries_.front().get(); }
    GDGObjectEntry* tail() const { return entries_.empty() ? nullptr : entries_.back().get(); }
    GDGObjectEntry* nth(int n) const;

    GDGObjectEntry* append(const GDGTraceObject& obj, bool lookup);
    GDGObjectEntry* append_copy(const GDGObjectEntry& e, bool lookup);
    void append_list(const GDGObjectList& other);
    // Moves the entries of other (of the same context) to the end of this
    // list, as they are; other is left empty. A list appended whole that is
    // not used again need not be copied.
    void append_moved(GDGObjectList& other);
    void assign(const GDGObjectList& other);
    void keep_common(const GDGObjectList& other);
    void remove_common(const GDGObjectList& other);
    GDGObjectEntry* find_object(const GDGObject* obj) const;
    bool contains_object(const GDGObject* obj) const { return find_object(obj) != nullptr; }
    // The objects the entries hold, for set operations in one pass.
    std::unordered_set<const GDGObject*> object_set() const;
    int index_of(const GDGObjectEntry* e) const;
    bool equals(const GDGObjectList& other) const;
    void remove_object(const GDGObject* obj);
    void reset_flags();
    void set_mark(bool m);
    void update_points();
    bool replace_end_point(const GDGVector& old_p, const GDGVector& new_p);
    void sort_by_id();
    std::vector<GDGVector> chain_points() const;
    GDGObjectEntry* nearest_start(const GDGVector& p) const;
    // The same among the entries at positions lo .. hi - 1; its position in `at`.
    GDGObjectEntry* nearest_start(const GDGVector& p, int lo, int hi, int& at) const;
    GDGBox box() const;
    bool check(bool verbose, const char* title) const;
    void print(const char* title) const;

    // Links a new entry for obj behind the first entry holding after_obj
    // (at the tail, with a warning, when there is none).
    GDGObjectEntry* insert_after(const GDGTraceObject& obj, const GDGObject* after_obj);
    GDGObjectEntry* insert_object_after(const GDGTraceObject& obj, const GDGObjectEntry* after);
    // Links the entry (taken over) behind `after` (at the tail when `after`
    // is not in the list). Without `after` the list starts afresh with this
    // one entry: lists are rebuilt so, entry by entry. A null entry changes
    // nothing and says so.
    GDGObjectEntry* insert_after(std::unique_ptr<GDGObjectEntry> entry, const GDGObjectEntry* after);
    std::vector<GDGObjectEntry*> to_array() const;

    // Merging.
    void select_special_lines(int kind, GDGObjectList& out) const;
    // The same, but the entries move to out and leave this list; a single
    // one stays where it is (out is then empty).
    void extract_special_lines(int kind, GDGObjectList& out);
    // Moves the entries for which take is true to the end of out, in order.
    template <typename Take>
    void extract_if(Take&& take, GDGObjectList& out)
    {
        std::erase_if(entries_, [&](std::unique_ptr<GDGObjectEntry>& e) {
            if (!take(static_cast<const GDGObjectEntry&>(*e)))
                return false;
            out.entries_.push_back(std::move(e));
            return true;
        });
    }
    // Destroys the entries marked merged; answers how many there were.
    int remove_merged();
    void select_parallel(double angle, GDGObjectList& out, bool long_only) const;
    // Groups of at least two parallel lines; the caller owns the lists.
    std::vector<std::unique_ptr<GDGObjectList>> group_parallel(bool long_only);
    bool merge_all(double lateral = -1);
    // The same for lines across which `across` (a unit vector) points: only
    // lines whose offsets along it lie near each other are tried together.
    bool merge_all(double lateral, const GDGVector& across);
    bool merge_into(GDGObjectEntry& e, double lateral = -1);

    auto begin() const { return entries_.begin(); }
    auto end() const { return entries_.end(); }

private:
    GDGObjectEntry* push(const GDGTraceObject& obj);

    GDGTraceContext* ctx_;
    std::vector<std::unique_ptr<GDGObjectEntry>> entries_;
};

class TraceCellIndex;
class TraceCircleBound;

// The tracer of one chain of points (world coordinates, z = 0).
class GDGUP {
public:
    explicit GDGUP(GDGTraceContext& ctx);
    GDGUP(GDGTraceContext& ctx, const GDGVector* points, int n, double tol, double rotation);
    GDGUP(GDGTraceContext& ctx, const GDGObjectList& list, double tol, double rotation);
    GDGUP(const GDGUP&) = delete;
    GDGUP& operator=(const GDGUP&) = delete;
    ~GDGUP();

    void reset();
    void release();
    bool set_points(const GDGVector* points, int n, double tol, double rotation);
    bool Trace(bool second_pass);
    bool after_trace() { return true; }
    bool ConnectSpecialLines();
    GDGBox box() const;
    bool set_text(const char* s);
    int PrintDebug(const char* title) const;

    GDGObjectEntry* CreateLine(int i, int j, const char* base);
    GDGObjectEntry* CreateCircle(int i, int j, const GDGVector& centre, double radius, bool ccw, double sweep,
                                 bool full, bool fillet);
    bool ResolveShortLines(GDGUP& sub);
    // The same for a re-trace of the run at positions lo .. hi - 1: only the
    // entries next to it (and, on a closed chain, the head) can start where a
    // result of the run starts or ends.
    bool ResolveShortLines(GDGUP& sub, int lo, int hi);

    // Steps: s the start index, end in/out (see the .cpp files).
    bool TraceSpecialLines(int s, int& end, double min_length);
    bool TraceSpecialLine(int s, int& end, int kind, double min_length);
    // The same with the first point at least min_length from s given (far, or
    // -1 for none), as the four kinds tried in turn share it.
    bool TraceSpecialLine(int s, int& end, int kind, double min_length, int far);
    bool TraceLine(int s, int& end, double max_length);
    bool TraceBox(int s, int& end, double length);
    bool TraceCircle(int s, int& end);
    bool TraceRoundedCorner(int s, int& end);
    bool TraceArc(int s, int& end);

    // Chain measures.
    GDGVector PointBetween(int a, int b) const;
    double point_distance(int a, int b) const;
    int first_far_index(int a, double d) const;
    bool is_special(int a, int b, int kind, bool check) const;

    GDGTraceContext& context() const { return *ctx_; }
    double tolerance() const { return ctx_->tolerance; }
    int count() const { return count_; }
    double tol() const { return tol_; }
    const std::vector<GDGVector>& points() const { return points_; }
    GDGObjectList* list() const { return list_.get(); }
    // The fallback lines of the list that no later step replaced, in list order.
    std::vector<const GDGObjectEntry*> short_lines() const;
    const std::string& text() const { return text_; }
    void set_neighbours(GDGUP* prev, GDGUP* next) { prev_tracer_ = prev; next_tracer_ = next; }
    // The same with the neighbouring entries themselves (of another list;
    // the rounded-corner step trims their lines).
    void set_neighbours(GDGObjectEntry* prev, GDGObjectEntry* next) { prev_entry_ = prev; next_entry_ = next; }
    // The line entry before (after) this chain, from either form; null when there is none.
    GDGObjectEntry* neighbour(bool before) const;

private:
    void retrace_short_runs();
    // The first chain point after s + 10 and before end within r of point
    // s once the chain has gone farther than `away` from it; -1 for none.
    int closing_index(int s, int end, double r, double away);

    GDGTraceContext* ctx_;
    std::vector<GDGVector> points_;
    int count_ = 0;
    double tol_ = 0.01;
    double rotation_ = 0.0;
    GDGUP* prev_tracer_ = nullptr;
    GDGUP* next_tracer_ = nullptr;
    GDGObjectEntry* prev_entry_ = nullptr;
    GDGObjectEntry* next_entry_ = nullptr;
    std::unique_ptr<GDGObjectList> list_;
    int short_count_ = 0; // entries of the list marked as short lines
    void mark_short(GDGObjectEntry* e, bool on);
    // The re-tracer's results give their objects to the entries they
    // replace, never their names: it makes none. Nor does it keep fallback
    // lines: they replace nothing.
    bool named_ = true;
    bool keeps_fallbacks_ = true;
    // ResolveShortLines; the names of merged entries only where they stay.
    bool resolve_short_lines(GDGUP& sub, int lo, int hi, bool name_merged);
    bool active_ = true;
    bool closed_ = false;
    std::string text_;
    // The chain's points by cells and its prefix sums, for the circle step
    // (made on first use; a step that moves a point reports it).
    std::unique_ptr<TraceCellIndex> near_index_;
    std::unique_ptr<TraceCircleBound> circle_bound_;
    void moved_point(int k);
    // The tracer that re-traces runs of fallback lines, kept from run to run
    // with its buffers, and the points of the run.
    std::unique_ptr<GDGUP> retracer_;
    std::vector<GDGVector> run_points_;
};

void set_unique_name(GDGObjectEntry& entry, const char* base, bool overwrite);

// Joins collinear special lines of one kind; see GDGUP::ConnectSpecialLines.
bool connect_special_lines(GDGUP& tracer, int kind);
// Lines more than `lateral` apart across their direction stay apart (the
// steps of a slanted edge are not one line); below 0 no such limit.
bool connect_special_lines_intern(GDGUP& tracer, int kind, double lateral = -1);

// ---- Pixel grids ---------------------------------------------------------
// A binary image: `pixels` holds width * height bytes, row 0 at the top,
// non-zero for ink.
struct GDGPixelGrid {
    int32_t width = 0;
    int32_t height = 0;
    std::vector<uint8_t> pixels;
};

// The outline chains of the grid's ink regions (8-connected): one closed
// chain of pixel centres for the outer boundary of each region, then one for
// the boundary of each hole (empty pixels that no 4-connected path of empty
// pixels joins to the border), in world coordinates: pixel (c, r)
// lies at ((c + 0.5) * pixel_w, (height - r - 0.5) * pixel_h). False, with
// no chains, when the grid's sizes do not match its pixels or are negative.
bool gdg_grid_outlines(const GDGPixelGrid& grid, double pixel_w, double pixel_h,
                       std::vector<std::vector<GDGVector>>& chains);

// The whole vectorisation: traces every outline of the grid with the
// tolerance max(pixel_w, pixel_h) * factor, gathers the results, joins the
// special lines and orders them by creation. False when the grid is refused.
bool gdg_trace_grid(GDGTraceContext& ctx, const GDGPixelGrid& grid, double pixel_w, double pixel_h, double factor,
                    double rotation, GDGObjectList& out);
