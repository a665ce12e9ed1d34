#pragma once

// Replacing a file so that a failure leaves the old one whole.

#include <string>
#include <sys/types.h>

// A file written as a whole. A regular target (or a new one) is written to
// a temporary file ".<name>.part-XXXXXX" beside the file the path
// finally names (a symbolic link stays a link) and renamed over it by
// commit; the file keeps the permission bits of the one it replaces, a new
// one gets fut_data_file_mode(). Temporary files of earlier writes of the
// same file that were interrupted (no process holds them) are removed. A
// target that is no regular file (a device, a FIFO) is written in place and
// never replaced; a FIFO without a reader is refused rather than waited for.
// With `copy_fallback`, a regular target beside which no file can be made
// is written in place after its content was copied into the temporary
// directory; a failed write puts that content back.
//
// A file in a folder that other users write in too (Folder::shared: the
// lock files beside shared models, the shared reservation list) is named
// by its entry alone: a symbolic link there is never followed but refused
// (link_refused()), and the rename replaces the entry itself, never what a
// link planted meanwhile names. Its new content has no name until it is
// complete, so that a killed writer leaves nothing behind. Where a sticky
// folder keeps another user's file from being replaced, the complete
// content is written into that file in place when we may write it; no
// temporary file ever stays in the folder.
//
// A temporary file beside its target is registered while it exists, so
// that a program ended by a fatal signal or a fatal error removes it on its
// way out (fut_remove_open_replacements): an interrupted save leaves the
// old file and nothing else. The copy of the old content that an in-place
// write keeps is never removed so: it may be the only whole copy left.
class Fut_replacement {
public:
    enum class Way { beside, in_place, in_place_with_copy };
    enum class Folder { own, shared };
    enum class Result {
        done,
        not_written,  // the target is as it was
        not_renamed,  // the new content stays under temporary()
        not_restored  // the old content stays under temporary()
    };
    explicit Fut_replacement(const char* path, bool copy_fallback = false, Folder folder = Folder::own);
    ~Fut_replacement();
    Fut_replacement(const Fut_replacement&) = delete;
    Fut_replacement& operator=(const Fut_replacement&) = delete;

    // The descriptor to write to; -1 when nothing can be written.
    int fd() const noexcept { return fd_; }
    Way way() const noexcept { return way_; }
    // In a shared folder: the path names a symbolic link, nothing is written.
    bool link_refused() const noexcept { return link_refused_; }
    // The file beside the target, or the copy of its old content.
    const char* temporary() const noexcept { return temporary_.c_str(); }
    // Finishes the write when `written`, otherwise only cleans up.
    Result commit(bool written);
    // As commit, for writers that keep nothing of a failed write: whether
    // the target holds the new content; a temporary file that could not
    // take the target's name is removed as well.
    bool finish(bool written);

private:
    Result restore();
    bool open_unnamed(const std::string& dir);
    bool name_unnamed();
    Result replace_shared();

    void register_temporary();
    void unregister_temporary();

    std::string target_;
    std::string temporary_;
    // The slot of the temporary file in the list of open replacements, -1
    // when it is in none.
    int slot_ = -1;
    int fd_ = -1;
    int copy_fd_ = -1;
    int lock_fd_ = -1;
    off_t old_size_ = 0;
    bool created_ = false;
    bool shared_ = false;
    bool link_refused_ = false;
    // The new content has no name yet (made with O_TMPFILE).
    bool unnamed_ = false;
    Way way_ = Way::beside;
};

// Removes the temporary files of the replacements still open: the exit
// path of a fatal signal or error runs it. Only unlink(2) is called, so it
// is safe inside a signal handler; a replacement that has renamed its file
// already names no file any more.
void fut_remove_open_replacements() noexcept;
