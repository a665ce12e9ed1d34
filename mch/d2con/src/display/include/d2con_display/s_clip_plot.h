#pragma once

// The hooks around the production of a plot: the begin hook makes the clip
// manager active for the dialog's current action in the active model, the
// end hook ends the run and releases what it collected.

void d2con_clip_plot_begin();
void d2con_clip_plot_end();
