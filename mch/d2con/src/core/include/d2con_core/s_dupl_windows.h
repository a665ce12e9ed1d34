#pragma once

// The windows of a copy. The window of a model made of a selection opens
// at one of the places of a grid of 4 columns, each 25 % of the work area
// wide and high, taken in order: a place whose window was closed is taken
// again; with more than 9 viewports open there is none. After a placement
// every viewport is drawn again.

#include <functional>
#include <map>
#include <optional>

class Zor_object;
class Zor_viewport_window;

// A place for a window: its corners in percent of the work area (x to the
// right, y downwards) and its number.
struct dupl3_slot {
    int number = 0;
    double x = 0, y = 0, x2 = 0, y2 = 0;
};

class dupl3_window_slots {
public:
    // The open viewports are counted and tested through `open` (a window
    // of the table of ten, or none for a number without one).
    using Viewport_of_number = std::function<Zor_viewport_window*(int)>;

    // The first place whose window is closed (or was never opened), else
    // the next new place; none when more than 9 viewports are open.
    std::optional<dupl3_slot> take(const Viewport_of_number& open);
    // The window opened at the place.
    void remember(int slot, Zor_viewport_window* window);
    // Places handed out so far (it only grows).
    int counter() const noexcept { return counter_; }

private:
    int counter_ = 0;
    std::map<int, Zor_viewport_window*> windows_;
};

// The places of the program run.
dupl3_window_slots& dupl3_new_model_slots();

// The model made of a selection opens in a window at the next free place
// of the run, zoomed out ten times (no window without a display); false,
// with nothing opened, when there is no place.
bool dupl3_show_new_model(Zor_object* model_object);
// Every open viewport drawn again (not in a batch run).
void dupl3_redraw_viewports();
