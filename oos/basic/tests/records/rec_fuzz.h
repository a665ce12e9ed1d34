#pragma once

// One input of the record readers' fuzz target. An input whose first byte
// is 0xff is a whole file of values (the every-value file is its seed): it
// is read, and what was read is written and read again. Any other input is
// one record: the first byte picks the value node (rec_value_nodes), the
// second is the record version, bit 0 of the third the byte order, the
// rest the record. A record that was taken is written, read back and
// written again: the two writes must give the same bytes. Answers the
// property that failed with the value node it failed on, or an empty text.
// Prints nothing.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

class Zor_object;

std::string rec_fuzz_one(const uint8_t* data, std::size_t size);
// One input of the model reader's fuzz target: the bytes are a model file,
// read into a fresh model of the module (definitions embedded in it
// installed as a load installs them); when the read succeeds, what was read
// is written into memory and that must read again. An input of a model
// and its edits (model_edits.h) is held to the model's counts instead.
// Answers the property that failed, or an empty text; `read` tells whether
// the bytes were read. Prints nothing.
std::string rec_fuzz_model(const uint8_t* data, std::size_t size, bool* read = nullptr);
// The model image read into a fresh model of the module (numbers kept or
// made new); none when the read fails. The active basket is kept.
Zor_object* rec_read_model(const std::string& image, bool keep_numbers);
// Some readers keep what they read in the user's configuration (the
// waste-basket's table, the file history): a fuzz target's run gets a HOME
// of its own, a new directory "<name>.XXXXXX" under TMPDIR, so that fuzzing
// never changes the user's files. Aborts when it cannot.
void rec_fuzz_scratch_home(const char* name);
// The seeds: every value as it is made and every filled value of the
// record table, as records in both byte orders, and a file of them all.
std::vector<std::string> rec_fuzz_seeds();
