#pragma once

// What a model shows after the user switched a setting (the length unit,
// the standard, a style): without windows every object is evaluated again,
// inside user objects too; with windows every viewport is redrawn, which
// evaluates what it shows (the frame's redraw_all, pcl/pcl_hooks.h).

class Zor_basket_rec;

void d23bs_refresh_after_setting(Zor_basket_rec* basket);
