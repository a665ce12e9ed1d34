#pragma once

// The detail views brought up to date before viewports are drawn. The
// construction module calls the refresh (through its hook) with the flag
// false when its redraw strategy redraws the viewports: only the detail
// views whose border copy may show in a viewport are executed again and
// their new pieces drawn; and with the flag true when a 2D viewport draws
// its whole content: every detail view that is not up to date is evaluated.

class Zor_object;

// Every group of the active model made by a detail view.
void v2uru_refresh_detail_views(const bool* all);
// One group (others are left alone).
void v2uru_refresh_detail_view(Zor_object* group, const bool* all);
// A piece of a detail view drawn where it is not drawn yet.
void v2uru_detail_draw_effect(Zor_object* effect);
