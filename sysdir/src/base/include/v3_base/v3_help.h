#pragma once

// The picture records of the V3 dialog's help files.

#include <cstdint>

// The reader of a loaded help file: the position never passes the end;
// a read that would clears `more`.
struct V3_help_reader {
    const uint8_t* bytes = nullptr;
    int32_t size = 0;
    int32_t position = 0;
    bool lsb_first = false;
    bool more = true;
    uint8_t last = 0;
    // The drawing state: the current style and the picture's origin.
    int32_t style = 0;
    int32_t origin_x = 0;
    int32_t origin_y = 0;
};

// A picture record: kind 0 line (x1 y1 x2 y2), 1 circle (x y r), 2 arc.
struct V3_help_record {
    V3_help_record* next = nullptr;
    int32_t kind = 0;
    int32_t style = 0;
    int32_t values[10] = {};
    float real = 0;
};

// The records come from the caller's allocator and are pushed at the head
// of the list: the list holds them in reverse file order.
struct V3_help_list {
    V3_help_record* head = nullptr;
    void* (*allocate)(void* context) = nullptr;
    void* context = nullptr;
};

uint8_t help_read_byte(V3_help_reader& reader);
// Sign-extended; the target is unchanged when fewer bytes are left.
void help_read_short(V3_help_reader& reader, int32_t* value);
void help_read_long(V3_help_reader& reader, int32_t* value);
// Bytes up to a 0 byte, the byte 26, the end or 799 characters (after a
// first byte that is passed over); `text` holds at least 800.
void help_read_text(V3_help_reader& reader, char* text);
void help_read_chars(V3_help_reader& reader, char* text, int32_t n);
V3_help_record* help_new_record(V3_help_list& list);

// The decoders of the records after their code letter: "s" style, "l"
// line, "c" circle, "p" polyline (one line record per segment).
void help_read_style(V3_help_reader& reader);
void help_read_line(V3_help_reader& reader, V3_help_list& list);
void help_read_circle(V3_help_reader& reader, V3_help_list& list);
void help_read_polyline(V3_help_reader& reader, V3_help_list& list);

// The centre of the circle through three points; false (and the first
// point) when they are degenerate.
bool circle_through_points(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t x3, int32_t y3, int32_t* cx,
                           int32_t* cy);
