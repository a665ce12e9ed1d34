#pragma once

// The histories that a definition started over its saved files continues.

class Zor_basket_rec;
struct zor_node_rec;

// The master keeps the history that the file (of the kind: "udot", "uda")
// has now, as if it had been loaded from it, and the journal keeps that
// history for the master (a replay compares its save with it, not with
// whatever file it finds).
void d23bs_continue_file_history(Zor_basket_rec* master, zor_node_rec* kind, const char* file);
