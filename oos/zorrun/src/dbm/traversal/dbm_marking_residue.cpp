// The reads of a recorded check that a kept marking does not answer (see
// dbm_kept.h).

#include "traversal/dbm_kept.h"

#include "dbm/zor_action.h"
#include "dbm/zor_object.h"

#include <algorithm>

namespace {

template <class T>
std::vector<T*> sorted(std::span<T* const> list)
{
    std::vector<T*> out(list.begin(), list.end());
    std::sort(out.begin(), out.end());
    return out;
}

// The actions the marking left unevaluated: those listed and the creators
// its objects' steps unevaluated.
std::vector<Zor_action*> unevaluated_actions(const Dbm_kept_marking& m)
{
    std::vector<Zor_action*> out(m.actions.begin(), m.actions.end());
    for (const Zor_object* o : m.objects)
        if (Zor_action* creator = o->get_is_created_by(); creator != nullptr && !o->get_flag(flag_no_uneval))
            out.push_back(creator);
    std::sort(out.begin(), out.end());
    return out;
}

void make_residue(const Dbm_kept_marking& m, const std::vector<Zor_object*>& needing,
                  const std::vector<std::pair<Zor_action*, bool>>& actions, Dbm_marking_residue& residue)
{
    residue.objects.clear();
    residue.actions.clear();
    const std::vector<Zor_object*> objects = sorted(m.objects);
    for (Zor_object* o : needing)
        if (!std::binary_search(objects.begin(), objects.end(), o))
            residue.objects.push_back(o);
    const std::vector<Zor_action*> unevaluated = unevaluated_actions(m);
    for (const auto& read : actions)
        if (read.second || !std::binary_search(unevaluated.begin(), unevaluated.end(), read.first))
            residue.actions.push_back(read);
    residue.family = m.family;
}

}  // namespace

const Dbm_marking_residue* dbm_marking_answers(const std::vector<Zor_object*>& needing,
                                               const std::vector<std::pair<Zor_action*, bool>>& actions,
                                               Dbm_marking_residues& residues)
{
    const Dbm_kept_marking m = dbm_last_kept_marking();
    if (m.family == 0)
        return nullptr;
    for (const Dbm_marking_residue& r : residues.residues)
        if (r.family == m.family)
            return &r;
    Dbm_marking_residue& r = residues.residues[residues.next];
    residues.next = (residues.next + 1) % residues.residues.size();
    make_residue(m, needing, actions, r);
    return &r;
}
