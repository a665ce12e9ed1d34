#pragma once

// Saving a model as the history and the writer want it: the file history's
// guard with the new history entry, then the model file written atomically
// (in place only when it was written whole), then, where asked, the kept
// history brought up to date. The save commands, the run's write-back and
// the tests save through it.

#include <cstdint>
#include <functional>
#include <vector>

class Zor_object;
struct zor_node_rec;

enum class Fil_save_result {
    saved,
    refused,     // the file history refused the write; nothing was written
    not_written, // the history allowed it, and the file could not be written
    stopped,     // the user stopped the write; the file is as it was
};

struct Fil_save_request {
    zor_node_rec* kind = nullptr;   // the file kind (dbm_blob_kind("model"))
    const char* comment = nullptr;  // the comment of the new history entry
    const char* message = nullptr;  // names the command in the history's questions (may be null)
    uint8_t save_evaluated = 1;
    // Brings the kept history up to date after a write, as the save command does.
    bool update_stored_history = false;
    // Runs once the history allowed the write (the save commands reserve or
    // create the file here); false stops the save before anything is
    // written (not_written).
    std::function<bool()> prepare;
    // Runs once the history allowed the write, just before it.
    std::function<void()> before_write;
    // Runs after the write, whether or not it succeeded (not after a
    // refusal or a failed prepare).
    std::function<void()> after_write;
    // Objects written although the root filter leaves them out, filled by
    // before_write at the latest (null for none).
    const std::vector<Zor_object*>* kept = nullptr;
};

// Saves the model of the layer to `path`; the history's source is the file
// the model came from, the layer's unique number identifies the file.
Fil_save_result fil_save_model(Zor_object* layer, const char* path, const Fil_save_request& request);
