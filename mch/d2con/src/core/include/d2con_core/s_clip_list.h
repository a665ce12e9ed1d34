#pragma once

// The lists of a clip run: doubly linked elements, each carrying one payload
// and its type, with one cursor per list. A list owns its elements; a plain
// clear leaves the payloads alone, a discard releases them by their type.

#include <cstddef>
#include <cstdint>

enum clip_elem_type : int32_t {
    notdefined = 0,
    ISGDGLine = 1,
    ISGDGArc = 2,
    ISGDGElliptic = 3,
    ISGDGSpline = 4,
    ISGDGCurve_rec = 5,
    ISD2con_line_rec = 6,
    ISD2con_cir_rec = 7,
    ISD2con_ellips_rec = 8,
    ISD2con_spline_rec = 9,
    ISD2con_plane_rec = 10,
    ISZor_object = 11,
};

// The name the dumps give a payload type; "invalid enum elem_typ" for others.
const char* d2con_clip_elem_type_name(int32_t type);

struct clip_list_elem {
    clip_list_elem* nxt = nullptr;
    clip_list_elem* prv = nullptr;
    void* src = nullptr;
    int32_t elem_typ = notdefined;
    // 0 for areas that only mask (window, text frames, point masks).
    uint8_t is_output = 1;

    static void* operator new(std::size_t size);
    static void operator delete(void* record, std::size_t size) noexcept;

    void set(void* payload, int32_t type);
    // Releases the payload as its type says and clears `src`.
    void release_payload();
};

class clip_list {
public:
    clip_list() = default;
    clip_list(const clip_list&) = delete;
    clip_list& operator=(const clip_list&) = delete;
    ~clip_list() { clear(); }

    static void* operator new(std::size_t size);
    static void operator delete(void* record, std::size_t size) noexcept;

    clip_list_elem* first();
    clip_list_elem* last();
    clip_list_elem* current() const { return act; }
    // None when the cursor is none; otherwise the cursor moves on (possibly to none).
    clip_list_elem* next();
    clip_list_elem* prev();
    // The new element; on an empty list it becomes start, end and cursor,
    // otherwise the cursor stays where it was.
    clip_list_elem* append(void* payload, int32_t type);
    clip_list_elem* prepend(void* payload, int32_t type);
    // Takes the cursor element out (its payload stays); the cursor moves to
    // its successor, or onto the new last element when it was the last.
    void remove_current();
    bool empty() const { return start == nullptr; }
    int32_t count() const;
    void clear();
    void discard();

    clip_list_elem* start = nullptr;
    clip_list_elem* end = nullptr;
    clip_list_elem* act = nullptr;
};
