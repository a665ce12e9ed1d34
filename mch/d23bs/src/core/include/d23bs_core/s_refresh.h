#pragma once

// What a model shows after a change. With windows every viewport is
// redrawn, which evaluates what it shows (the frame's redraw_all,
// pcl/pcl_hooks.h); without windows the objects are evaluated, inside user
// objects too.

class Zor_basket_rec;

// After the user switched a setting (the length unit, the standard, a
// style): every object is evaluated again.
void d23bs_refresh_after_setting(Zor_basket_rec* basket);
// After an iteration or tables read again: what the change left
// unevaluated in the active model is evaluated.
void d23bs_update_model();
