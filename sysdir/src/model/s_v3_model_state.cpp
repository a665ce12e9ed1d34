// The model file's process-wide state: the element lookup table, the
// input-event tail, the log file, the event program.

#include "s_v3_model_internal.h"
#include "v3_model/v3_model_file.h"
#include "v3_model/v3_scripts.h"
#include "v3_model/v3_typio.h"

#include "v3_tables/v3_journal.h"
#include "v3_tables/v3_tables.h"

#include "v3_base/v3_buffer.h"
#include "v3_base/v3_messages.h"
#include "v3_base/v3_private_dir.h"
#include "v3_base/v3_startup_flags.h"

#include "runtime/fut.h"
#include "runtime/mes_print.h"

#include <cctype>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>
#include "v3_base/v3_versions.h"

namespace {
const V3_source_version version("s_v3_model_state", __DATE__, __TIME__);
} // namespace

// Carries the caller's code only while fil_run_event_program runs the event program, and goes back
// to 0 afterwards.
int32_t v3_model_event_code = 0;
std::string v3_model_event_program = "file_kex.kex";
bool fil_log_moved = false;
std::string fil_log_name;

namespace {

// 10007 buckets of the first element and an overflow chain; the overflow
// nodes stay from read to read.
constexpr int32_t bucket_count = 10007;
// next is an index into the overflow vector and not a pointer, so the links stay valid when
// push_back moves the storage. A value of -1 ends the chain.
struct Overflow {
    v3_element* element;
    int32_t next;
};
struct Bucket {
    v3_element* first = nullptr;
    int32_t overflow = -1;
};
std::vector<Bucket> buckets;
std::vector<Overflow> overflow;

// The double remainder brings negative numbers into 0..9856 as well: -1 gives 9856. The product is
// 64 bits wide so that chain_sum can add up many levels.
int64_t step(int32_t number) { return static_cast<int64_t>(((number % 9857) + 9857) % 9857) * 9931; }

// For number 5 in a container numbered 3 directly below the top layer, the sum is 3 * 9931 =
// 29793, and 29798 mod 10007 gives bucket 9784.
int32_t bucket_of(int32_t number, int64_t sum)
{
    return static_cast<int32_t>(((static_cast<int64_t>(number) + sum) % bucket_count + bucket_count) % bucket_count);
}

// Adds the steps of the container and of those above it. The top layer adds nothing, so an element
// directly in it is hashed by its number alone. Addition forgets the order of the levels, so
// different paths can share a bucket and the finders must still compare containers. An element
// that is its own model is counted once and ends the walk.
int64_t chain_sum(const v3_element* from)
{
    int64_t sum = 0;
    for (const v3_element* m = from; m && m != v3_top_layer; m = m->model) {
        sum += step(m->number);
        if (m == m->model)
            break;
    }
    return sum;
}

// The cheap comparison of numbers comes before the predicate, which may walk a whole path. The
// bucket table must not be empty here; both finders check that first.
template <class F>
v3_element* search(int32_t bucket, int32_t number, F matches)
{
    const Bucket& b = buckets[static_cast<std::size_t>(bucket)];
    if (b.first && b.first->number == number && matches(b.first))
        return b.first;
    for (int32_t k = b.overflow; k >= 0; k = overflow[static_cast<std::size_t>(k)].next) {
        v3_element* e = overflow[static_cast<std::size_t>(k)].element;
        if (e->number == number && matches(e))
            return e;
    }
    return nullptr;
}

std::string identification_read;
std::vector<V3_dropped_elements> dropped;
std::vector<char> tail;
std::size_t tail_at = 0;
int log_fd = -1;

} // namespace

void fil_init_lookup()
{
    buckets.assign(bucket_count, Bucket{});
    overflow.clear();
    overflow.reserve(2000);
}

// Forgets the entries but keeps the memory for the next read. The table holds bare pointers and
// does not own the elements, so its entries must not be used once those elements are gone.
void fil_clear_lookup()
{
    if (buckets.empty())
        fil_init_lookup();
    for (Bucket& b : buckets)
        b = Bucket{};
    overflow.clear();
}

// The bucket depends on the element's number and on the numbers of its containers, so these must
// be final before the call; a later change would make the element unfindable under its new place.
void fil_enter_element(v3_element* element)
{
    if (buckets.empty())
        fil_init_lookup();
    Bucket& b = buckets[static_cast<std::size_t>(bucket_of(element->number, chain_sum(element->model)))];
    // The newcomer takes the first place and the former first moves to the head of the overflow
    // chain. Of two elements with equal number and container, the one entered last is therefore
    // found.
    if (b.first) {
        overflow.push_back({b.first, b.overflow});
        b.overflow = static_cast<int32_t>(overflow.size() - 1);
    }
    b.first = element;
}

v3_element* fil_find_element_by_number(v3_element* container, int32_t number)
{
    if (buckets.empty())
        return nullptr;
    return search(bucket_of(number, chain_sum(container)), number,
                  [&](const v3_element* e) { return e->model == container; });
}

// Resolves a reference from the input buffer: path words, innermost container first, then one word
// with the element's number in its low 28 bits. This is the order in which write_path writes them.
// The words are consumed even when nothing is found.
v3_element* fil_find_element(v3_element* container)
{
    mif_buffer_class* in = v3_input_buffer;
    if (!in)
        return nullptr;
    std::vector<int32_t> path;
    uint32_t w = static_cast<uint32_t>(in->read_int());
    while (v3_tag_of(w) == v3_rec_path && !in->read_error()) {
        path.push_back(static_cast<int32_t>(w & 0x0fffffffu));
        w = static_cast<uint32_t>(in->read_int());
    }
    if (in->read_error() || buckets.empty())
        return nullptr;
    const auto number = static_cast<int32_t>(w & 0x0fffffffu);
    // Gives the same sum that fil_enter_element got by walking up from the element, because the
    // path covers the levels between it and the given container.
    int64_t sum = chain_sum(container);
    for (int32_t p : path)
        sum += step(p);
    return search(bucket_of(number, sum), number, [&](const v3_element* e) {
        const v3_element* m = e->model;
        // Walks outwards from the candidate while the path is compared. After the last path number
        // the walk must stand exactly at the container, otherwise the match is only a hash or
        // number coincidence.
        for (int32_t p : path) {
            if (!m || m->number != p || (m->state & v3_state_incompatible))
                return false;
            m = m->model;
        }
        return m == container;
    });
}

// Keeps everything up to the last separator: "a/b/c.top" gives "a/b/", and "../m.top" gives "../".
// A colon counts only after a letter, as in a drive name. A null path gives an empty prefix.
std::string fil_path_prefix(const char* path)
{
    const std::string p = path ? path : "";
    std::size_t cut = 0;
    for (std::size_t i = 0; i < p.size(); ++i) {
        const char c = p[i];
        if (c == '\\' || c == '/' || c == '~' || c == '#' || c == '+' || c == '^')
            cut = i + 1;
        else if (c == '.' && i + 1 < p.size() && p[i + 1] == '.')
            cut = i + 2;
        else if (c == ':' && i >= 1 && std::isalpha(static_cast<unsigned char>(p[i - 1])))
            cut = i + 1;
    }
    return p.substr(0, cut);
}

v3_element* v3_get_top_layer() { return v3_top_layer; }

const std::string& fil_read_identification() { return identification_read; }
void fil_set_identification(const std::string& text) { identification_read = text; }

const std::vector<V3_dropped_elements>& fil_dropped_elements() { return dropped; }
void fil_clear_dropped() { dropped.clear(); }
void fil_count_dropped(const std::string& application)
{
    for (V3_dropped_elements& d : dropped)
        if (d.application == application) {
            ++d.count;
            return;
        }
    dropped.push_back({application, 1});
}

// Copies the bytes, so the caller's memory may go afterwards. A negative length counts as zero.
// The four zero bytes at the end are padding that fil_read_log_tail does not hand out.
void fil_set_log_tail(const char* bytes, int32_t length)
{
    tail.assign(bytes, bytes + std::max(length, 0));
    tail.resize(tail.size() + 4, 0);
    tail_at = 0;
}

// Reads are all or nothing: a request beyond the remaining bytes sets ok to false, leaves the
// destination alone and does not advance the position.
void fil_read_log_tail(void* destination, int32_t length, bool* ok)
{
    const std::size_t left = tail.size() >= 4 ? tail.size() - 4 - tail_at : 0;
    if (length < 0 || static_cast<std::size_t>(length) > left) {
        *ok = false;
        return;
    }
    std::memcpy(destination, tail.data() + tail_at, static_cast<std::size_t>(length));
    tail_at += static_cast<std::size_t>(length);
    *ok = true;
}

void fil_log_bytes(const void* data, int32_t length)
{
    if (log_fd >= 0 && v3_flags().log && length > 0)
        fut_write_all(log_fd, static_cast<const char*>(data), static_cast<std::size_t>(length));
}

void fil_close_logfile()
{
    if (log_fd >= 0)
        close(log_fd);
    // With the descriptor at -1 and the journal pointer null, a second call finds nothing to
    // close.
    log_fd = -1;
    V3_journal& j = v3_journal();
    if (j.file)
        std::fclose(j.file);
    j.file = nullptr;
}

void rename_and_open_logfile(const std::string& log_name, const std::string& previous_log_name, const char* buffer,
                             int32_t length)
{
    if (!v3_flags().log)
        return;
    // The result is not needed: if the old log is absent there is nothing to keep, and if it could
    // not be moved the exclusive open below fails and leads to the private directory.
    std::rename(log_name.c_str(), previous_log_name.c_str());
    if (log_fd >= 0)
        close(log_fd);
    // A log of a name that is free now, made exclusively: a name planted in
    // between is never written through.
    fil_log_moved = false;
    fil_log_name = log_name;
    log_fd = open(log_name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (log_fd < 0) {
        const std::string directory = v3_private_directory();
        auto cut = log_name.find_last_of('/');
        if (cut == std::string::npos)
            cut = log_name.find_last_of('\\');
        const std::string moved =
            directory + "/" + (cut == std::string::npos ? log_name : log_name.substr(cut + 1));
        if (!directory.empty()) {
            // A leftover log of an earlier run would make the exclusive open fail.
            unlink(moved.c_str());
            log_fd = open(moved.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        }
        if (log_fd >= 0) {
            mes_printf("writing on file %s\n", moved.c_str());
            fil_log_moved = true;
            fil_log_name = moved;
        }
    }
    if (log_fd >= 0 && length > 0) {
        if (v3_scaffold_level > 1)
            mes_printf("\n rename_and_open_logfile - writing to logfile: %s   buffer = %p \n\n", fil_log_name.c_str(),
                       static_cast<const void*>(buffer));
        if (!fut_write_all(log_fd, buffer, static_cast<std::size_t>(length))) {
            mes_printf("\n Unable to write model data to log-file - probably not enough disc space available ! \n");
            v3_system_error("write");
        }
    }
    v3_fil_output_fd = log_fd;
}

int fil_log_descriptor() { return log_fd; }

// Runs only for the top layer, and only when both the file-events flag and the script permission
// allow it. fil_write_all passes 3 before writing and 4 afterwards.
void fil_run_event_program(v3_element* model, int32_t code)
{
    if (!v3_flags().file_events || model != v3_top_layer || !v3_scripts_allowed())
        return;
    v3_model_event_code = code;
    v3_run_kex_file_searched(v3_model_event_program.c_str(), 0, nullptr);
    v3_model_event_code = 0;
}
