#pragma once

// The file steps around the write of a definition file (an action's, an
// object type's or a value type's), shared by the save and save-as
// commands: the target reserved or created through the locator, access
// registered while the writer runs, the file checked in, and everything a
// failed write leaves undone again. A file the command created goes again
// when the write fails; a file that was there stays as it was.

#include "dbm/dbm_defs.h"
#include "runtime/zor_dynstring.h"

// A save onto the definition's own file (or, for a definition without
// one, a new file named by the file-name value).
class Basic_ud_save_steps {
public:
    // `own_file`: the definition's file, empty when it has none.
    Basic_ud_save_steps(zor_node_rec* kind, zor_node_rec* node, Zor_value* file_name, const Zor_dynstring& own_file);
    const Zor_dynstring& target() const { return target_; }
    bool had_file() const { return had_file_; }
    // The history's check of the target (owner: the definition's master
    // basket or node), then the access program's "prewrite" for an own
    // file, or the new file created and remembered for the node.
    bool begin(const void* history_owner, const char* comment);
    // Around the writer: access registered for the node's file.
    void access(bool on);
    // After a write: checked in (written), or a created file taken back.
    void end(bool written);
    // Reserves the file for writing again (the access program hears
    // "postread"); the reserved path, empty when it could not be reserved.
    Zor_dynstring reserve_again();

private:
    zor_node_rec* kind_;
    zor_node_rec* node_;
    Zor_value* file_name_;
    bool had_file_;
    Zor_dynstring target_;
};

// A save-as: the named file, reserved when it exists (unless it is the
// definition's own writable file) or created.
class Basic_ud_save_as_steps {
public:
    Basic_ud_save_as_steps(zor_node_rec* kind, Zor_value* file_name);
    const Zor_dynstring& target() const { return target_; }
    // `own_file`/`own_writable`: the definition's file and whether it may
    // be written.
    bool begin(const Zor_dynstring& own_file, bool own_writable);
    void access(zor_node_rec* node, bool on);
    void end(bool written);

private:
    zor_node_rec* kind_;
    Zor_value* file_name_;
    bool existed_ = false;
    Zor_dynstring target_;
};
