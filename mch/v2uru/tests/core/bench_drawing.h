#pragma once

// The shared part of the drawing benchmarks of dimensions, texts and
// symbols: the modules registered and displayed as the engine does it, a
// drawing made by a KEX program run in the process (scripts/annotation-
// drawing writes them), the objects of some types, the clock.

#include "dbm/dbm_defs.h"

#include <chrono>
#include <initializer_list>
#include <vector>

using bench_clock = std::chrono::steady_clock;

double bench_ms_since(bench_clock::time_point start);
double bench_median(std::vector<double> values);

// The modules registered, their script functions, the output drivers and
// the display methods of basic, d2con and v2uru installed; once a process.
void bench_drawing_setup();

// A new model, made the active one, filled by the KEX program of the file;
// none (told on stderr) when the program failed.
Zor_basket_rec* bench_run_drawing(const char* program);

// The basket's objects whose main type is one of the types, in the model's
// order.
std::vector<Zor_object*> bench_objects_of(Zor_basket_rec* basket, std::initializer_list<zor_node_rec*> types);
