/*
 * Copies the points of a basket into fixed-size records and writes them in large blocks, then
 * rebuilds linked object and action records from such a file. Saving walks the basket and turns
 * each pointer into a number; loading first makes the records and then turns the numbers back into
 * pointers. Both directions share one record struct, whose memory layout is the file format.
 */
#include "plain_records.h"

#include "fio_schema.h"
#include "model_file/fil_buffer.h"

#include "dbm/zor_action.h"
#include "dbm/zor_object.h"

#include <cstdint>
#include <cstring>
#include <fcntl.h>
#include <memory>
#include <unordered_map>
#include <unistd.h>
#include <vector>

namespace {

// Written and read as raw memory, 56 bytes where double is 8-byte aligned. The explicit last
// member fills the tail, so zeroing the struct leaves no undefined bytes for the file. Reordering
// members makes existing files unreadable.
struct Stored_point {
    uint32_t number;
    uint32_t node;
    double x, y, label;
    uint32_t tag;
    uint32_t action_node;
    double d;
    uint32_t from;  // 0: none
    uint32_t padding;
};

struct Plain_object {
    uint32_t number;
    uint32_t node;
    double x, y, label;
    uint32_t tag;
    struct Plain_action* creator;
};

struct Plain_action {
    uint32_t number;
    uint32_t node;
    double d;
    Plain_object* from;
    Plain_object* result;
};

// A missing parameter and one that holds no Fio_real both give 0, which a reader of the record
// cannot tell from a stored 0.
double real_of(const Zor_action* action, const char* name)
{
    const Zor_par* par = dbm_find_par_of_node(action->get_pars(), fio().par(action->get_node(), name));
    const auto* value = par != nullptr ? dynamic_cast<const Fio_real*>(par->get_value()) : nullptr;
    return value != nullptr ? value->v : 0;
}

}  // namespace

bool plain_save(Zor_basket_rec* basket, const char* file)
{
    const int fd = ::open(file, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0)
        return false;
    // Whole records only: 1048576 / 56 gives 18724 records, or 1048544 bytes a block.
    constexpr std::size_t block_records = (std::size_t(1) << 20) / sizeof(Stored_point);
    std::vector<Stored_point> block;
    block.reserve(block_records);
    bool ok = true;
    for (Zor_object* o = basket->first_object(); o != nullptr && ok; o = Zor_basket_rec::next_object(o)) {
        auto* p = dynamic_cast<Fio_point*>(o);
        if (p == nullptr)
            continue;
        // Zeroed first, so a point without a creating action is stored with action node, offset
        // and starting point 0.
        Stored_point s{};
        s.number = p->get_unique_nr();
        s.node = static_cast<uint32_t>(p->get_main_type()->number);
        s.x = p->x;
        s.y = p->y;
        s.label = p->label;
        s.tag = p->tag != nullptr ? static_cast<uint32_t>(p->tag->number) : 0;
        if (const Zor_action* a = p->get_is_created_by()) {
            s.action_node = static_cast<uint32_t>(a->get_node()->number);
            // Only this action has the parameters "d" and "p" looked up; for others just the node
            // number is kept.
            if (a->get_node() == fio().a_point_offset) {
                s.d = real_of(a, "d");
                const Zor_object* from = a->select_obj_par(fio().par(a->get_node(), "p"));
                s.from = from != nullptr ? from->get_unique_nr() : 0;
            }
        }
        block.push_back(s);
        if (block.size() == block_records) {
            ok = fil_write_fully(fd, reinterpret_cast<const char*>(block.data()), static_cast<int64_t>(block.size() * sizeof(Stored_point)));
            block.clear();
        }
    }
    // Writes the last, partly filled block, unless an earlier write failed.
    ok = ok && fil_write_fully(fd, reinterpret_cast<const char*>(block.data()), static_cast<int64_t>(block.size() * sizeof(Stored_point)));
    // The system calls stand left of `ok` so that they run after a failed write too; otherwise the
    // descriptor would stay open.
    ok = ::fsync(fd) == 0 && ok;
    return ::close(fd) == 0 && ok;
}

std::size_t plain_load(const char* file)
{
    const int fd = ::open(file, O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return 0;
    const off_t size = ::lseek(fd, 0, SEEK_END);
    ::lseek(fd, 0, SEEK_SET);
    if (size <= 0) {
        ::close(fd);
        return 0;
    }
    // The division drops an incomplete record at the end: 130 bytes make room for 2 records, and
    // 112 bytes are asked for.
    std::vector<Stored_point> stored(static_cast<std::size_t>(size) / sizeof(Stored_point));
    auto* into = reinterpret_cast<char*>(stored.data());
    std::size_t got = 0;
    const std::size_t want = stored.size() * sizeof(Stored_point);
    // One read may deliver less than was asked for, so it is repeated until all is there or
    // nothing more comes; the resize below then keeps only complete records.
    while (got < want) {
        const ssize_t n = ::read(fd, into + got, want - got);
        if (n <= 0)
            break;
        got += static_cast<std::size_t>(n);
    }
    ::close(fd);
    stored.resize(got / sizeof(Stored_point));
    // Kept for the rest of the process, like a loaded model.
    static std::vector<Plain_object*> objects;
    static std::unordered_map<uint32_t, Plain_object*> by_number;
    objects.reserve(stored.size());
    by_number.reserve(stored.size());
    std::vector<std::pair<Plain_action*, uint32_t>> references;
    references.reserve(stored.size());
    for (const Stored_point& s : stored) {
        auto* o = new Plain_object{s.number, s.node, s.x, s.y, s.label, s.tag, nullptr};
        auto* a = new Plain_action{s.number, s.action_node, s.d, nullptr, o};
        o->creator = a;
        objects.push_back(o);
        by_number.emplace(s.number, o);
        if (s.from != 0)
            references.emplace_back(a, s.from);
    }
    // Resolved after all records exist, because a point may start from one stored later in the
    // file. A number that is not found leaves the pointer null.
    for (auto& [action, number] : references) {
        auto found = by_number.find(number);
        action->from = found != by_number.end() ? found->second : nullptr;
    }
    return objects.size();
}
