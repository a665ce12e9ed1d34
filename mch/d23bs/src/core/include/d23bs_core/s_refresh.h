#pragma once

// What a model shows after the user switched a setting (the length unit,
// the standard, a style): without windows every object is evaluated again,
// inside user objects too; with windows every viewport is redrawn, which
// evaluates what it shows.

class Zor_basket_rec;

// The redraw of every viewport; the display side installs it (none: the
// default, which does nothing).
void d23bs_set_redraw_all(void (*redraw_all)());

void d23bs_refresh_after_setting(Zor_basket_rec* basket);
