#pragma once

// Opening a V3 model: the top layer, the lock file, the journal file and
// the reading of the model file.

#include <cstdint>
#include <string>

struct V3_open_state {
    bool opened_before = false;
    int lock_fd = -1;
    std::string lock_name; // as used
    std::string lock_path; // its full path
    int read_status = 0;
    bool read_ok = false;
    int32_t element_counter = 0;
    std::string user_directory_prefix;
};
V3_open_state& v3_open_state();

// Opens the model (a final ".top" and a leading '*' of the name dropped):
// takes the lock (not in batch or read-only runs), opens the journal when
// the journal flag asks for it, makes the top layer, starts the
// applications and reads the model file. The name finally used replaces
// the caller's. Answers the model reader's status.
int v3_open_model(std::string& name);

// The steps of the fatal end that concern the open model: the journal's
// last line and the lock file. The start-up installs them.
void v3_install_model_end_hooks();
// Closes and removes this process's lock file.
void v3_release_lock();
