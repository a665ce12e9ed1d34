// The reads of a recorded check that a kept marking does not answer (see
// dbm_kept.h).

#include "traversal/dbm_kept.h"

#include "dbm/dbm_marker.h"
#include "dbm/zor_action.h"
#include "dbm/zor_object.h"

namespace {

// The family's elements carry a marker for the length of the sorting: the
// reads of its objects, and of the actions the marking left unevaluated
// (those listed and the creators its objects' steps unevaluated), are told
// by it. False (no residue) when no marker is free.
bool make_residue(const Dbm_kept_marking& m, const std::vector<Zor_object*>& needing,
                  const std::vector<std::pair<Zor_action*, bool>>& actions, Dbm_marking_residue& residue)
{
    // None asked for when all are taken: that would be reported.
    if (dbm_markers_in_use() >= dbm_marker_count)
        return false;
    Dbm_scoped_marker scoped;
    const int marker = scoped.get();
    if (marker == dbm_invalid_marker)
        return false;
    for (Zor_object* o : m.objects) {
        o->set_marker(marker);
        if (Zor_action* creator = o->get_is_created_by(); creator != nullptr && !o->get_flag(flag_no_uneval))
            creator->set_marker(marker);
    }
    for (Zor_action* a : m.actions)
        a->set_marker(marker);
    residue.objects.clear();
    residue.actions.clear();
    for (Zor_object* o : needing)
        if (!o->has_marker(marker))
            residue.objects.push_back(o);
    for (const auto& read : actions)
        if (read.second || !read.first->has_marker(marker))
            residue.actions.push_back(read);
    residue.family = m.family;
    return true;
}

}  // namespace

namespace {

// A slot for the family's residue: its own when it has one already.
Dbm_marking_residue& slot_for(uint64_t family, Dbm_marking_residues& residues)
{
    for (Dbm_marking_residue& r : residues.residues)
        if (r.family == family)
            return r;
    Dbm_marking_residue& r = residues.residues[residues.next];
    residues.next = (residues.next + 1) % residues.residues.size();
    return r;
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
    Dbm_marking_residue& r = slot_for(m.family, residues);
    r.family = 0;
    return make_residue(m, needing, actions, r) ? &r : nullptr;
}

void dbm_make_marking_residue(uint64_t family, const std::vector<Zor_object*>& needing,
                              const std::vector<std::pair<Zor_action*, bool>>& actions,
                              Dbm_marking_residues& residues)
{
    const Dbm_kept_marking m = dbm_kept_family_numbered(family);
    if (m.family == 0)
        return;
    Dbm_marking_residue& r = slot_for(m.family, residues);
    r.family = 0;
    make_residue(m, needing, actions, r);
}
