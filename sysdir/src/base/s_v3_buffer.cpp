/*
 * Collects model output in memory blocks. A mif_buffer_class has a block of fixed size, allocated
 * here or given by the caller, and running over its end calls v3_interrupt_end. A
 * v3_fil_buffer_class instead writes its block to v3_fil_output_fd and starts it again, so the
 * output may be longer than the block; flush_rest writes what remains at the end.
 */
#include "v3_base/v3_buffer.h"
#include "v3_base/v3_fatal.h"
#include "v3_base/v3_messages.h"

#include "runtime/fut.h"
#include "runtime/mem.h"

#include <algorithm>
#include "v3_base/v3_versions.h"

namespace {
const V3_source_version version("s_v3_buffer", __DATE__, __TIME__);
} // namespace

int v3_fil_output_fd = -1;
bool fil_write_error = false;

namespace {
const char big_entity[] = "attempt to write big entity to mif_buffer - must be split !";
} // namespace

mif_buffer_class::mif_buffer_class(int32_t n)
    : Zor_mif_buffer_class(static_cast<char*>(mem_alloc(static_cast<std::size_t>(std::max(n, 1)))), std::max(n, 1), true)
{
}

mif_buffer_class::mif_buffer_class(char* block, int32_t size) : Zor_mif_buffer_class(block, size, false) {}

zor_boolean mif_buffer_class::overflow(int32_t)
{
    v3_line("mif buffer_v3_overflow");
    v3_interrupt_end();
    return false;
}

void mif_buffer_class::move(int32_t n)
{
    set_position(std::clamp(get_position() + n, 0, size()));
}

void v3_fil_buffer_class::flush_buffer()
{
    const int32_t n = get_position();
    if (n <= 0)
        return;
    if (v3_fil_output_fd < 0 || !fut_write_all(v3_fil_output_fd, get_block(), static_cast<std::size_t>(n))) {
        fil_write_error = true;
        v3_line("\n Unable to write model data to file - probably not enough disc space available ! ");
        v3_system_error("write");
        return;
    }
    written_ += n;
}

zor_boolean v3_fil_buffer_class::overflow(int32_t needed)
{
    if (needed > size()) {
        v3_line(big_entity);
        v3_interrupt_end();
        return false;
    }
    // The answer is true even when the write failed; the failure shows only in fil_write_error and
    // the printed lines.
    flush_buffer();
    restart_block();
    return true;
}

void v3_fil_buffer_class::flush_rest()
{
    flush_buffer();
    restart_block();
}
