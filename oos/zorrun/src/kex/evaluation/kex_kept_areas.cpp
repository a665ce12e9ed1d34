// Program areas kept beyond their run for what the program left behind (a
// modeless form whose handlers call back into it).
//
// A hold counts on the program's data, which the area owns: when the owner
// destroys the area the data goes with it and a later release finds
// nothing. An area ended with kex_end_program_area while held moves to the
// kept list; it is destroyed once nothing holds it and no run on the chain
// of runs uses it (a handler that unloads its own form releases the hold
// while its call still runs in the area).

#include "evaluation/kex_run.h"

#include "kex/kex_program.h"

#include <memory>
#include <utility>
#include <vector>

namespace {

// Never destroyed: at the program's end the kept areas' forms may still
// be on the screen, and nothing is gained by tearing them down then.
std::vector<std::unique_ptr<Kex_program_area>>& kept()
{
    static auto* areas = new std::vector<std::unique_ptr<Kex_program_area>>;
    return *areas;
}

bool in_use(const Kex_program_area* area)
{
    for (const Kex_run* run = kex_current_run; run != nullptr; run = run->outer)
        if (run->area == area)
            return true;
    return false;
}

bool freeing = false;

} // namespace

Kex_area_hold::Kex_area_hold(Kex_program_area* area)
{
    if (area == nullptr || area->data() == nullptr)
        return;
    program_ = area->data()->weak_from_this();
    ++area->data()->holds;
}

Kex_area_hold::~Kex_area_hold()
{
    std::shared_ptr<Kex_program_data> program = program_.lock();
    if (program == nullptr)
        return;
    const bool last = --program->holds == 0;
    program.reset();
    if (last)
        kex_free_released_areas();
}

void kex_end_program_area(std::unique_ptr<Kex_program_area> area)
{
    if (area == nullptr)
        return;
    if (area->data() != nullptr && area->data()->holds > 0)
        kept().push_back(std::move(area));
}

void kex_free_released_areas()
{
    // Destroying an area destroys its program's values, which may release
    // further holds: those are found by the loop, not by a nested one.
    if (freeing)
        return;
    freeing = true;
    std::vector<std::unique_ptr<Kex_program_area>>& areas = kept();
    for (bool found = true; found;) {
        found = false;
        for (auto it = areas.begin(); it != areas.end(); ++it) {
            Kex_program_area* area = it->get();
            if (area->data()->holds == 0 && !in_use(area)) {
                std::unique_ptr<Kex_program_area> gone = std::move(*it);
                areas.erase(it);
                gone.reset();
                found = true;
                break;
            }
        }
    }
    freeing = false;
}

int kex_kept_area_count()
{
    return static_cast<int>(kept().size());
}
