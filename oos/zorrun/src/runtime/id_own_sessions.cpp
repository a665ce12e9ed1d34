#include "runtime/id_own_sessions.h"

#include "runtime/id_manager.h"

#include <vector>

namespace {

constexpr int32_t counter_mask = 0xffff;
constexpr int32_t index_mask = 0xfff;

bool is_own_index(int index)
{
    return glob_id_manager.is_own_number(static_cast<int32_t>(index) << 16);
}

// Own numbers counted through the run's sessions: the counter in the k-th
// session is k * counter_mask + counter; 0 is before the first.
int64_t own_position(int32_t number)
{
    const int32_t ordinal = id_own_session_ordinal(number);
    return ordinal < 0 ? -1 : int64_t(ordinal) * counter_mask + (number & counter_mask);
}

int64_t current_position()
{
    const int32_t last = glob_id_manager.last_own_number();
    const int64_t at = last != 0 ? own_position(last) : 0;
    return at < 0 ? 0 : at;
}

// Where each program running began, the outermost first.
std::vector<int64_t>& program_starts()
{
    static std::vector<int64_t> starts;
    return starts;
}

// Where the run's own work began; -1 before the start-up is done.
int64_t& start_up_end()
{
    static int64_t at = -1;
    return at;
}

}  // namespace

void id_own_start_up_done(bool done) { start_up_end() = done ? current_position() : -1; }

int32_t id_own_session_ordinal(int32_t number)
{
    if (number == 0 || !glob_id_manager.is_own_number(number))
        return -1;
    const int index = (number >> 16) & index_mask;
    int32_t ordinal = 0;
    for (int i = 0; i < index; ++i)
        if (is_own_index(i))
            ++ordinal;
    return ordinal;
}

int32_t id_number_in_own_session(int32_t ordinal, int32_t counter)
{
    if (ordinal < 0 || counter <= 0 || counter > counter_mask)
        return 0;
    const int count = glob_id_manager.session_count();
    for (int i = 0; i < count && i <= index_mask; ++i)
        if (is_own_index(i) && ordinal-- == 0)
            return static_cast<int32_t>(i) << 16 | counter;
    return 0;
}

Id_own_program_scope::Id_own_program_scope()
{
    program_starts().push_back(current_position());
}

Id_own_program_scope::~Id_own_program_scope()
{
    program_starts().pop_back();
}

int32_t id_replayed_own_number(int32_t ordinal, int32_t counter, bool* after_other_work)
{
    if (after_other_work != nullptr)
        *after_other_work = false;
    if (ordinal < 0 || counter <= 0 || counter > counter_mask)
        return 0;
    // What the start-up numbered before any program ran is numbered alike.
    // What a program made is numbered alike only when the journal runs
    // where the recording run's program began: after other work the
    // numbers moved by what that work and the commands since read, and the
    // number would find another object.
    // A journal run from the screen after the user's work is the only
    // program running: the place the start-up ended tells that work.
    const std::vector<int64_t>& starts = program_starts();
    const int64_t at = int64_t(ordinal) * counter_mask + counter;
    const int64_t base = start_up_end() >= 0 ? start_up_end() : starts.empty() ? 0 : starts.front();
    if (!starts.empty() && at > base && starts.back() != base) {
        if (after_other_work != nullptr)
            *after_other_work = true;
        return 0;
    }
    return id_number_in_own_session(ordinal, counter);
}
