#pragma once

// The data of a symbol of the drawing (the data part of V2uru_symbol_rec):
// one of ten kinds, its leader and text points, its texts, and the lists
// and records of the kinds that need more (the section entries, the taper's
// number format and deviations, the surface texture texts, the balloon's
// display and texts, the weld points, lines and fork texts).
//
// Ownership: the data owns its section entries (heap elements), its three
// weld lists (elements of the pools "weld_pts_rec", "weld_lin_rec" and
// "weld_forkstr_rec"), its surface texture data and the taper's control and
// post-text records. Copies are deep: no two symbols ever share any of
// them, and an assignment first gives back what the target owned. Lists
// are freed element by element, never by recursion, so that a long list
// read from a model file cannot exhaust the stack. The object references
// (height, world1, world2) are not owned.
//
// Points by kind (the drawings give the geometry they make of them):
// - comment, name: point1 leader start, point2 bend, point3 text point,
//   point4 text offset (paper units), point5 with z == 4711 the centre of
//   the circle the leader starts on;
// - formplace, reference: point1 leader start, point2 frame base point,
//   point3 the frame offset (paper units; zero: at point2);
// - raw: point1 symbol point, point2 leader start;
// - cone: point1 the end of the first line, point2 the text point relative
//   to point1, point3 (opening angle, side of the second line, 0), point4
//   and point6 the second line, point5 the start of the first line;
// - balloon: point1 the part point, point2 the centre, point3 the second
//   point of the balloon's outline;
// - weld: point1 to point4 the column advances, point5 the reference point,
//   point6 the other end of the reference line.

#include "v2uru_values/s_control_data.h"
#include "v2uru_values/s_position_data.h"
#include "v2uru_values/s_symbol_point.h"
#include "v2uru_values/v_balloon_records.h"

#include "gdglib/gdg_matrix.h"
#include "gdglib/gdg_vector.h"
#include "runtime/zor_dynstring.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class Zor_fil_model_input_class;

class Zor_fil_model_output_class;
class Kex_symbol_rec;
class Zor_action;
class Zor_object;
class symbol_rec;

// ---- the elements of the weld lists ---------------------------------------------------------------

// A weld point: a joint from which an arrow line runs to the reference point.
class weld_pts_rec {
public:
    static void* operator new(std::size_t size);
    static void operator delete(void* element, std::size_t size) noexcept;

    weld_pts_rec() = default;
    weld_pts_rec(const weld_pts_rec&) = delete;
    weld_pts_rec& operator=(const weld_pts_rec&) = delete;

    void clear()
    {
        next = nullptr;
        point.set(0.0, 0.0, 0.0);
    }
    void set_next(weld_pts_rec* element) { next = element; }
    weld_pts_rec* get_next() const { return next; }

    // A new element as the record's first (the record's old list is given
    // back), and a new element behind `previous`.
    static weld_pts_rec* construct_first(symbol_rec& record);
    static weld_pts_rec* construct_after(weld_pts_rec* previous);

    // The point as three doubles of the model-file buffer.
    bool write_to_file(Zor_fil_model_output_class* output) const;
    bool read_from_file(Zor_fil_model_input_class* input);

    weld_pts_rec* next = nullptr;
    GDGVector point;
};

// A text line of a weld symbol: where it lies and its five columns (texts
// in columns 1, 3 and 5, weld glyphs in columns 2 and 4).
class weld_lin_rec {
public:
    static void* operator new(std::size_t size);
    static void operator delete(void* element, std::size_t size) noexcept;

    // The positions ("top_line" ... "bottom_line").
    static constexpr int32_t top_line = 0, upper_line = 1, on_line = 2, lower_line = 3, bottom_line = 4;
    static constexpr int column_count = 5;

    weld_lin_rec() = default;
    weld_lin_rec(const weld_lin_rec&) = delete;
    weld_lin_rec& operator=(const weld_lin_rec&) = delete;

    void clear();
    // Position and texts.
    void copy(const weld_lin_rec& other);
    void set_next(weld_lin_rec* element) { next = element; }
    weld_lin_rec* get_next() const { return next; }
    bool write_to_file(Zor_fil_model_output_class* output) const;
    bool read_from_file(Zor_fil_model_input_class* input);

    weld_lin_rec* next = nullptr;
    int32_t position = upper_line;
    Zor_dynstring texts[column_count];
};

// A text of a weld symbol's fork.
class weld_forkstr_rec {
public:
    static void* operator new(std::size_t size);
    static void operator delete(void* element, std::size_t size) noexcept;

    weld_forkstr_rec() = default;
    weld_forkstr_rec(const weld_forkstr_rec&) = delete;
    weld_forkstr_rec& operator=(const weld_forkstr_rec&) = delete;

    void clear()
    {
        next = nullptr;
        text = "";
    }
    void set_next(weld_forkstr_rec* element) { next = element; }
    weld_forkstr_rec* get_next() const { return next; }
    bool write_to_file(Zor_fil_model_output_class* output) const;
    bool read_from_file(Zor_fil_model_input_class* input);

    weld_forkstr_rec* next = nullptr;
    Zor_dynstring text;
};

// ---- the symbol data ----------------------------------------------------------------------------

class symbol_rec {
public:
    // The kinds, by their script names "comment" ... "sectionline".
    static constexpr int32_t kind_comment = 0, kind_name = 1, kind_formplace = 2, kind_reference = 3, kind_raw = 4,
                             kind_section = 5, kind_cone = 6, kind_balloon = 7, kind_weld = 8,
                             kind_sectionline = 9;
    static constexpr int32_t kind_count = 10;
    // The leader ends ("point", "triangle", "arrow", "roof").
    static constexpr int32_t arrow_point = 0, arrow_triangle = 1, arrow_arrow = 2, arrow_roof = 3;
    // The section styles ("filled", "dotted").
    static constexpr int32_t section_filled = 0, section_dotted = 1;
    // The marker of point5's z: the comment's leader starts on a circle.
    static constexpr double circle_start_mark = 4711.0;

    symbol_rec();
    // Deep copies (see the header's note).
    symbol_rec(const symbol_rec& other);
    symbol_rec& operator=(const symbol_rec& other);
    ~symbol_rec();

    // Everything of the source but the height reference, as far as its
    // kind uses it (the data's deep copy; nothing for the record itself):
    // section kinds copy only their kind, texts, angle, style and entries;
    // the others the kind's own parts, form type, arrow, worlds and points.
    void copy_contents(const symbol_rec& source);
    // copy_contents and the height reference.
    void copy(const symbol_rec& source);
    // Points by the kind's rule (weld: the reference line transformed, the
    // column advances turned, the angle from the turned direction).
    void transform(const GDGMatrix& m);
    // The height object evaluates.
    bool is_valid() const;
    // Calls the function with the address of every object reference the
    // kind uses: the height; for kinds other than section, cone, balloon,
    // weld and sectionline world1 and (except raw) world2.
    void for_each_object(void (*function)(Zor_object** reference, void* data), void* data);

    // The taper from two lines: the first from a to b, the second from g to
    // h, e the text point; with a world the text point is taken into it
    // (see the source). Parallel lines ("These lines are parallel", message
    // 5) and perpendicular ones ("The lines are perpendicular", message 10)
    // clear ok and leave the rest as it was.
    void set_cone_from_lines(const GDGVector& a, const GDGVector& b, Zor_object* world, const GDGVector& g,
                             const GDGVector& h, const GDGVector& e, Zor_action* action, bool& ok);

    // Gives back the owned lists and records (their heads become null).
    void free_section_points();
    void free_weld_lists();
    void free_owned();
    int32_t section_point_count() const;
    int32_t weld_point_count() const;

    // The script list form (after the drawable and make-up parts); the
    // reader starts at the list's element `at` and moves it on. A balloon's
    // second point is written as its centre's offset from the part point in
    // paper units (times the view scale of the record's world), the unit in
    // which the record's reader lays it out again.
    void write_to_list(Kex_symbol_rec* list, double view_scale = 1.0) const;
    bool read_from_list(const std::vector<Kex_symbol_rec*>& items, std::size_t& at);

    // The model-file payload of that record version.
    bool write_to_file(Zor_fil_model_output_class* output, int version) const;
    // False for a payload that is short or damaged (a count, a kind or a
    // code that is not there); the data then keeps what was read.
    bool read_from_file(Zor_fil_model_input_class* input, int version);

    Zor_object* height = nullptr;
    int32_t kind = kind_comment;
    int32_t arrow = arrow_arrow;
    GDGVector point1, point2, point3, point4, point5, point6;
    Zor_object* world1 = nullptr;
    Zor_object* world2 = nullptr;
    Zor_dynstring text;
    Zor_dynstring text2;
    double angle = 0.0;
    // The characteristic of a tolerance frame ("straight" 0 ... "run_out2" 13).
    int32_t form_type = 6;
    std::unique_ptr<control_rec> cone_control;
    Zor_dynstring cone_pre;
    std::unique_ptr<posttext_rec> cone_post;
    Zor_dynstring cone_comment;
    GDGVector cone_text_offset;
    int32_t section_style = section_filled;
    symbol_point_entry* section_points = nullptr;
    std::unique_ptr<rawsymbol_data> raw_data;
    V2uru_balloondisp_rec display;
    Zor_dynstring position_text;
    Zor_dynstring identification_text;
    Zor_dynstring quantity_text;
    // "normal", "around", "building_site", "site_around".
    int32_t weld_type = 0;
    // "symmetrical", "this_side", "other_side".
    int32_t weld_side = 0;
    // "w_no", "w_fork", "w_box".
    int32_t weld_fork = 0;
    weld_pts_rec* weld_points = nullptr;
    weld_lin_rec* weld_lines = nullptr;
    weld_forkstr_rec* weld_fork_texts = nullptr;

private:
    void copy_section_points(const symbol_point_entry* from);
    void copy_weld_lists(const symbol_rec& source);
};

// The literal of a kind, none outside 0 to 9.
const char* v2uru_symbol_kind_name(int32_t kind);

// The index of the first entry of the table equal to the text; false when
// none is.
bool kex_lookup_name(const char* text, const char* const* table, int count, int* index);

// The cells of a tolerance frame's further texts: the text without one
// leading "@", cut at every "@" (empty cells kept); no cell for an empty
// text. join_with_marks is its inverse: the cells joined by "@", with a
// leading "@" when the first cell is empty, so that the split gives the
// same cells again; an empty list gives the empty text.
std::vector<std::string> v2uru_split_at_marks(const char* text);
std::string v2uru_join_with_marks(const std::vector<std::string>& cells);

// The appender of a weld list: elements behind the last one.
template <class Element>
class v2uru_list_appender {
public:
    explicit v2uru_list_appender(Element*& head) : end_(&head)
    {
        while (*end_ != nullptr)
            end_ = &(*end_)->next;
    }
    Element* append()
    {
        auto* e = new Element;
        e->clear();
        *end_ = e;
        end_ = &e->next;
        return e;
    }

private:
    Element** end_;
};

// Gives a singly linked list of pool elements back, element by element.
template <class Element>
void v2uru_free_list(Element*& head)
{
    while (head != nullptr) {
        Element* next = head->next;
        delete head;
        head = next;
    }
}
