#pragma once

// A colour of the display's colour table as its 32-bit colour word (red,
// green and blue in the low three bytes, the kind in the top byte; a new
// colour is the undefined word 0x01000000). Colours set from components or
// names are snapped to the nearest numbered colour by the display side.
// Its record is the word.

#include "basic_values/v_basic_value.h"
#include "basic_records/v_pattern.h"

#include <cstdint>

class Basic_color : public Basic_value {
public:
    BASIC_VALUE_CLASS(Basic_color);
    zor_boolean handle_node_event(zor_node_rec* node, void* data) override;

    void get_rgb(int* red, int* green, int* blue) const;
    // The first named colour whose snapped word is this colour's; none.
    const char* name() const;

    uint32_t data = 0x01000000u;
};

struct Basic_named_color {
    const char* name;
    int red, green, blue;
};
// The named colours, in the order in which names are matched.
extern const Basic_named_color basic_named_colors[11];
