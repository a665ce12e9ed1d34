#pragma once

// The clip manager's annotation switch over one ordered redraw. In a
// descending redraw that hides (output flag 8) while a clip run is under
// way, the coordinate systems and variables at the head of the order draw
// with the switch set, so that their texts draw and leave their masks;
// everything after them draws with it cleared. The redraw gives the switch
// back as it found it, so that a later run starts as the manager does.
// In a model clip the objects after that head are its main pass: their
// pieces take the second line style of their style where it has one, and
// the manager's substitute switch is given back afterwards too. Outside
// such a redraw both switches are left alone.

#include "d2con_display/s_order.h"

#include <cstddef>
#include <span>

class D2con_d2_viewport;

class D2con_annotation_pass {
public:
    D2con_annotation_pass(D2con_d2_viewport* viewport, std::span<const D2con_draw_item> order);
    ~D2con_annotation_pass();
    D2con_annotation_pass(const D2con_annotation_pass&) = delete;
    D2con_annotation_pass& operator=(const D2con_annotation_pass&) = delete;

    // Before the item at that place of the order is drawn.
    void before(std::size_t place)
    {
        if (on_ && !cleared_ && place >= first_group_)
            clear();
    }

private:
    void clear();

    bool on_ = false;
    bool cleared_ = false;
    bool was_enabled_ = true;
    bool model_clip_ = false;
    bool was_substitute_ = false;
    // The places of the first group: [0, first_group_).
    std::size_t first_group_ = 0;
};
