#pragma once

// X font cursors made once per display and shape and kept for the run.

#include <X11/Xlib.h>

class Zor_x_cursors {
public:
    Zor_x_cursors() = default;
    Zor_x_cursors(const Zor_x_cursors&) = delete;
    Zor_x_cursors& operator=(const Zor_x_cursors&) = delete;
    // Frees the records, not the X cursors.
    virtual ~Zor_x_cursors();

    Cursor get_cursor(Display* display, unsigned int shape);
    void clear();
    int get_count() const { return count; }

private:
    struct Record {
        Display* display;
        Cursor cursor;
        unsigned int shape;
        Record* next;
    };
    Record* head = nullptr;
    Record* tail = nullptr;
    int count = 0;
};

extern Zor_x_cursors glob_cursor_list;
