#include "model_file/fil_buffer.h"

#include "model_file/fil_background_sync.h"
#include "model_file/fil_background_writer.h"

#include "runtime/fut.h"
#include "runtime/fut_write_behind.h"
#include "runtime/mem.h"

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

namespace {
// Files this large are synced on the way.
constexpr int64_t background_sync_from = int64_t(16) << 20;

int& global_fd()
{
    static int fd = -1;
    return fd;
}
}  // namespace

int fil_get_fd() { return global_fd(); }
void fil_set_fd(int fd) { global_fd() = fd; }

zor_boolean fil_write_fully(int fd, const char* data, int64_t length)
{
    return length >= 0 && fut_write_all(fd, data, static_cast<std::size_t>(length));
}

fil_buffer_class::fil_buffer_class(int32_t block_size, int mode)
    : Zor_mif_buffer_class(block_size > 0 ? block_size : default_size),
      mode_(mode == mode_memory ? mode_memory : mode_file)
{
    // A file buffer keeps its window; only a memory block grows.
    growing_ = mode_ == mode_memory;
}

fil_buffer_class::~fil_buffer_class()
{
    if (writer_ != nullptr)
        writer_->finish();
}

zor_boolean fil_buffer_class::finish_syncs()
{
    if (writer_ != nullptr) {
        if (!writer_->finish())
            fail(writer_->error());
        writer_.reset();
    }
    if (sync_ == nullptr)
        return !failed_;
    if (!sync_->stop())
        failed_ = true;
    sync_.reset();
    return !failed_;
}

fil_buffer_class::fil_buffer_class(const char* bytes, int32_t size)
    : Zor_mif_buffer_class(const_cast<char*>(bytes), size, false), mode_(mode_file), full_size_(this->size())
{
}

zor_boolean fil_buffer_class::write_window()
{
    if (pos_ == 0)
        return true;
    const int fd = fil_get_fd();
    // A file of more than one window: the rest is written on the way, and
    // formatting goes on in another block meanwhile. Where no thread can be
    // made, the windows are written here, as those of a small file are,
    // and none is asked for again in this save.
    if (writer_ == nullptr && threads_ && before_ > 0 && !failed_ && fd >= 0) {
        writer_ = Fil_background_writer::start(fd, before_, sync_);
        threads_ = writer_ != nullptr;
    }
    if (writer_ != nullptr) {
        int32_t capacity = size_;
        block_ = writer_->exchange(block_, pos_, &capacity);
        size_ = capacity;
        before_ += pos_;
        restart_block();
        return !failed_;
    }
    // The disk starts on these bytes now, while the rest is formatted: the
    // sync at the end of the save then waits only for the last of them.
    int64_t written = before_;
    if (!fut_write_range(fd, block_, static_cast<std::size_t>(pos_), written, true))
        fail(errno);
    before_ += pos_;
    if (!failed_) {
        if (sync_ == nullptr && before_ >= background_sync_from) {
            sync_ = std::make_unique<Fil_background_sync>(fd, threads_);
            threads_ = sync_->threaded();
        }
        if (sync_ != nullptr)
            sync_->written(before_);
    }
    restart_block();
    return !failed_;
}

zor_boolean fil_buffer_class::overflow(int32_t needed)
{
    if (mode_ == mode_memory)
        return Zor_mif_buffer_class::overflow(needed);
    write_window();
    if (needed > size_) {
        // An item larger than the window gets a window of its size.
        void* fresh = mem_realloc(block_, static_cast<std::size_t>(needed));
        if (fresh == nullptr)
            return false;
        block_ = static_cast<char*>(fresh);
        size_ = needed;
    }
    return true;
}

int64_t fil_buffer_class::position_and_placeholder()
{
    // The word must not straddle a flush: make room first.
    if (get_position() + 4 > size())
        overflow(4);
    const int64_t at = absolute_position();
    write_word(0);
    return at;
}

int64_t fil_buffer_class::frame_head_slow(uint32_t word, char version)
{
    write_word(word);
    write_byte(version);
    return position_and_placeholder();
}

zor_boolean fil_buffer_class::patch_word_outside(int64_t position)
{
    const auto value = static_cast<uint32_t>(absolute_position());
    // Before the window only in file mode (a memory block holds it all);
    // beyond it never.
    if (mode_ == mode_memory || position >= before_)
        return false;
    unsigned char bytes[4];
    put_word_at(reinterpret_cast<char*>(bytes), value);
    if (writer_ != nullptr) {
        writer_->patch(position, bytes);
        return true;
    }
    // pwrite leaves the file's own position (its end) as it was.
    const int fd = fil_get_fd();
    ssize_t n;
    do {
        n = ::pwrite(fd, bytes, 4, static_cast<off_t>(position));
    } while (n < 0 && errno == EINTR);
    if (n != 4) {
        fail(n < 0 ? errno : 0);
        return false;
    }
    return true;
}

void fil_buffer_class::contents(char** start, int32_t* length) const
{
    if (start != nullptr)
        *start = block_;
    if (length != nullptr)
        *length = pos_;
}

void fil_buffer_class::step_back_word()
{
    if (pos_ >= 4)
        pos_ -= 4;
}

zor_boolean fil_buffer_class::flush()
{
    if (mode_ == mode_memory)
        return true;
    return write_window();
}

char* fil_buffer_class::take_block(int32_t* length)
{
    if (length != nullptr)
        *length = get_used_size();
    char* block = block_;
    block_ = nullptr;
    size_ = pos_ = used_ = 0;
    free_block_ = false;
    return block;
}

