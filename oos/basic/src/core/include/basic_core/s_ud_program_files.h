#pragma once

// The files of the KEX programs of user-defined actions: the installed
// scripts run on them and the private temporary file a program held in a
// definition's text is written to.

#include "dbm/dbm_defs.h"
#include "runtime/zor_dynstring.h"

#include <string>

// The template that writes the program of a new action.
inline constexpr const char* basic_uda_template_script = "#/basic/kex/uda_def.kex";

// The stored-file kind of KEX programs.
zor_node_rec* basic_kex_blob_kind();

// Runs an installed script with its own name and the file as its
// arguments, its access set for the run; false when it cannot be read.
bool basic_ud_run_script(const char* script, const char* file, int access_flag);

// A file made exclusively (mode 0600, never through a link) in a directory
// of its own under TMPDIR; both are removed when it goes, whatever
// happened. An empty path when it could not be made.
class Basic_private_file {
public:
    Basic_private_file();
    ~Basic_private_file();
    Basic_private_file(const Basic_private_file&) = delete;
    Basic_private_file& operator=(const Basic_private_file&) = delete;
    const std::string& path() const { return path_; }
    // Writes the text into the file made here (never a file put in its
    // place); false when it could not be written whole.
    bool write(const Zor_dynstring& text);

private:
    std::string directory_;
    std::string path_;
    int fd_ = -1;
};
