#pragma once

// A reference to a window of the frame. A script program names the main
// shell window with the text "glob_win_gw"; dialogs cannot set it.

#include "basic_values/v_basic_value.h"
#include "basic_records/v_pattern.h"

class Basic_zor_window_ref : public Basic_value {
public:
    BASIC_VALUE_CLASS(Basic_zor_window_ref);

    void* window = nullptr;
};
