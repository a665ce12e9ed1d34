// The log of the elements that changes of the graph touched, and what a
// kept record asks of it (see dbm_kept_holds in dbm_kept.h).

#include "traversal/dbm_kept.h"

#include <algorithm>
#include <vector>

namespace {

struct Graph_log {
    std::vector<const void*> touched;
    uint64_t base = 0;  // how many were noted before the first one kept
};

Graph_log& graph_log()
{
    static Graph_log log;
    return log;
}

// A change more is noted without its elements: a model being read makes
// millions, and nothing kept holds through them anyway.
constexpr std::size_t most_logged = std::size_t{1} << 16;

}  // namespace

void dbm_log_graph_change(const void* a, const void* b)
{
    Graph_log& log = graph_log();
    if (log.touched.size() + 2 > most_logged) {
        log.base += log.touched.size();
        log.touched.clear();
        ++dbm_graph_global_serial;
        return;
    }
    if (a != nullptr)
        log.touched.push_back(a);
    if (b != nullptr)
        log.touched.push_back(b);
}

Dbm_kept_stamp dbm_kept_stamp_now()
{
    const Graph_log& log = graph_log();
    return {dbm_graph_serial, dbm_graph_global_serial, log.base + log.touched.size()};
}

bool dbm_kept_log_answers(const Dbm_kept_stamp& stamp)
{
    return stamp.serial != 0 && stamp.global == dbm_graph_global_serial && stamp.logged >= graph_log().base;
}

namespace {
// The elements logged since a place, sorted; made again only when asked
// for another place or the log grew.
const std::vector<const void*>& touched_since(uint64_t logged)
{
    static std::vector<const void*> sorted;
    static uint64_t from = 0, to = 0;
    const Graph_log& log = graph_log();
    const uint64_t now = log.base + log.touched.size();
    if (from != logged || to != now) {
        sorted.assign(log.touched.begin() + static_cast<std::ptrdiff_t>(logged - log.base), log.touched.end());
        std::sort(sorted.begin(), sorted.end());
        sorted.erase(std::unique(sorted.begin(), sorted.end()), sorted.end());
        from = logged;
        to = now;
    }
    return sorted;
}
}  // namespace

Dbm_touched::Dbm_touched(uint64_t logged) : touched_(touched_since(logged)) {}
