#pragma once

// The process-wide graphical strategy while the module is loaded: the
// basic strategy with its own REDRAW. A REDRAW shows no messages (unless
// the program runs verbose), clears every viewport and redraws at once
// those that do not draw in hidden-line mode; the 2D viewports in
// hidden-line mode whose graphics are ready are drawn afterwards, together,
// in drawing order.

#include "basic_display/x_strat.h"

class d2con_redraw_strat_class : public x_strat_class {
public:
    void REDRAW(void** data) override;
};

// The deferred hidden-line viewports of one REDRAW (at most the ten
// viewports, each once).
struct D2con_hiddenline_viewports {
    Zor_viewport_window* windows[10] = {};
    int count = 0;
};
