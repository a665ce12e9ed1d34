// The five commands that make graphical instances: a move and a mirror
// image of the selection shown in place of it, a row, a grid, and a grid
// with further rows.

#include "actions/copies/a_graphinst.h"

#include "actions/common/a_action.h"
#include "actions/copies/a_copy.h"

#include "d2con_core/s_application.h"

#include "basic_core/s_event_dialog.h"
#include "basic_schema/basic_nodes_events.h"
#include "d23bs_core/o_number.h"

#include "dbm/dbm_journal_off.h"
#include "dbm/zor_keyed_record.h"
#include "dbm/zor_par.h"
#include "runtime/mes.h"
#include "d2con_schema/d2con_nodes_actions_inrect.h"
#include "d2con_core/d2con_classes_actions_inrect.h"

#include <algorithm>
#include <optional>

namespace {
struct Pattern {
    GDGMatrix cx = GDGMatrix::identity();
    int16_t nx = 0;
    GDGMatrix cy = GDGMatrix::identity();
    int16_t ny = 1;
    Zor_object* world = nullptr;
};

bool evaluates(Zor_object* object) { return object != nullptr && object->eval(); }

bool contains(const std::vector<Zor_object*>& list, Zor_object* object)
{
    return std::find(list.begin(), list.end(), object) != list.end();
}

// The members of a move are taken out of the model's display for as long
// as the instance shows them; a changed selection gives back those it
// dropped and takes out those it added.
class Move_members {
public:
    Move_members(bool move, Zor_star* star, D2con_graphinst_rec& r)
        : move_(move), given_(move && star != nullptr && star->is_given())
    {
        if (given_)
            old_ = r.member_list();
    }
    void stored(Zor_object* member, Zor_action* action) const
    {
        if (move_ && action->first_exec_on())
            member->set_deleted();
    }
    void settle(D2con_graphinst_rec& r) const
    {
        if (!given_)
            return;
        const std::vector<Zor_object*> now = r.member_list();
        for (Zor_object* o : old_)
            if (!contains(now, o))
                o->set_undeleted();
        for (Zor_object* o : now)
            if (!contains(old_, o))
                o->set_deleted();
    }

private:
    bool move_;
    bool given_;
    std::vector<Zor_object*> old_;
};

// Collects the members from the star and fills the pattern; false (ok
// cleared) when nothing can be shown.
void fill_instance(Zor_action* action, D2con_graphinst_rec& r, Zor_star* star, const Pattern& p, bool move,
                   zor_boolean& ok)
{
    const Move_members move_members(move, star, r);
    r.members.clear();
    {
        const std::optional<Dbm_journal_off> journal_off =
            move ? std::optional<Dbm_journal_off>(std::in_place) : std::nullopt;
        for (Zor_object* o : d2con_star_objects(star))
            if (o->eval() && !r.members.is_object_present(o)) {
                r.members.store_object(o, false);
                move_members.stored(o, action);
            }
        move_members.settle(r);
    }
    if (r.members.is_empty()) {
        if (action->first_exec_on()) {
            mes_report_error(d2con_application(), 4, 1, "No valid objects left in selection set");
            ok = false;
            return;
        }
        if (move) {
            ok = false;
            return;
        }
    }
    if (r.members.count() > 1)
        d2con_graphinst_sort_members(r);
    r.step1 = p.cx;
    r.count1 = p.nx;
    r.step2 = p.cy;
    r.count2 = p.ny;
    r.clear_lists();
    r.world = p.world;
}

const D2con_copy_rec* vector_of(Zor_object* object) { return zor_record_of<D2con_vector>(object); }

void clear_extra_rows(D2con_graphinst_rec& r, int from)
{
    for (int k = from; k < D2con_graphinst_rec::extra_capacity; ++k)
        r.extra_counts[static_cast<std::size_t>(k)] = 0;
}

// The instance of a plain pattern (no further rows) of the star's objects.
void place_pattern(Zor_action* action, Zor_star* star, const Pattern& pattern, bool move, zor_boolean& ok)
{
    D2con_result<D2con_graphinst> result{action};
    if (!result)
        return;
    clear_extra_rows(*result.get(), 0);
    d2con_remove_turned_graphinsts(star, action);
    fill_instance(action, *result.get(), star, pattern, move, ok);
}
}  // namespace

void D2con_graphinst_move::EXECUTE(zor_boolean& ok)
{
    Zor_object* vector = select_obj_par(&n_d2con_graphinst_move_vec);
    Zor_star* star = d2con_star_par(this, &n_d2con_graphinst_move_st);
    for (Zor_object* o : d2con_star_objects(star))
        o->eval();
    if (!ok)
        ok = evaluates(vector);
    const D2con_copy_rec* v = ok ? vector_of(vector) : nullptr;
    if (v == nullptr) {
        ok = false;
        return;
    }
    place_pattern(this, star, Pattern{v->matrix, 2, GDGMatrix::identity(), 1, v->world}, true, ok);
}

void D2con_graphinst_movemirr::EXECUTE(zor_boolean& ok)
{
    Zor_object* line = select_obj_par(&n_d2con_graphinst_movemirr_l);
    Zor_star* star = d2con_star_par(this, &n_d2con_graphinst_movemirr_st);
    for (Zor_object* o : d2con_star_objects(star))
        o->eval_until(this, nullptr, nullptr);
    if (!ok)
        ok = evaluates(line);
    const D2con_line_rec* l = ok ? zor_record_of<D2con_line>(line) : nullptr;
    if (l == nullptr) {
        ok = false;
        return;
    }
    const std::optional<GDGMatrix> mirror = d2con_mirror_matrix(*l, ok);
    if (!mirror)
        return;
    place_pattern(this, star, Pattern{*mirror, 2, GDGMatrix::identity(), 1, l->world}, true, ok);
}

void D2con_graphinst_1vec::EXECUTE(zor_boolean& ok)
{
    Zor_object* nx = select_obj_par(&n_d2con_graphinst_1vec_nx);
    Zor_object* cx = select_obj_par(&n_d2con_graphinst_1vec_cx);
    if (!ok)
        ok = evaluates(nx) && evaluates(cx);
    const D2con_copy_rec* v = ok ? vector_of(cx) : nullptr;
    if (v == nullptr) {
        ok = false;
        return;
    }
    place_pattern(this, d2con_star_par(this, &n_d2con_graphinst_1vec_st),
                  Pattern{v->matrix, d2con_graphinst_count(nx), GDGMatrix::identity(), 1, v->world}, false, ok);
}

namespace {
// The grid of nx positions along cx in ny rows along cy; none (ok
// cleared) when an input is missing or does not evaluate.
std::optional<Pattern> grid_of(Zor_action* action, zor_node_rec* nx_node, zor_node_rec* cx_node, zor_node_rec* ny_node,
                               zor_node_rec* cy_node, zor_boolean& ok)
{
    Zor_object* nx = action->select_obj_par(nx_node);
    Zor_object* cx = action->select_obj_par(cx_node);
    Zor_object* ny = action->select_obj_par(ny_node);
    Zor_object* cy = action->select_obj_par(cy_node);
    if (!ok)
        ok = evaluates(nx) && evaluates(cx) && evaluates(ny) && evaluates(cy);
    const D2con_copy_rec* vx = ok ? vector_of(cx) : nullptr;
    const D2con_copy_rec* vy = ok ? vector_of(cy) : nullptr;
    if (vx == nullptr || vy == nullptr) {
        ok = false;
        return std::nullopt;
    }
    return Pattern{vx->matrix, d2con_graphinst_count(nx), vy->matrix, d2con_graphinst_count(ny), vx->world};
}
}  // namespace

void D2con_graphinst_2vec::EXECUTE(zor_boolean& ok)
{
    const std::optional<Pattern> grid = grid_of(this, &n_d2con_graphinst_2vec_nx, &n_d2con_graphinst_2vec_cx,
                                                &n_d2con_graphinst_2vec_ny, &n_d2con_graphinst_2vec_cy, ok);
    if (!grid)
        return;
    place_pattern(this, d2con_star_par(this, &n_d2con_graphinst_2vec_st), *grid, false, ok);
}

namespace {
Zor_par* member_of_sequence(Zor_par* sequence, const zor_node_rec* node)
{
    auto* seq = dynamic_cast<Zor_sequence*>(sequence);
    for (Zor_par* p = seq != nullptr ? seq->first() : nullptr; p != nullptr; p = p->get_next())
        if (p->get_node() == node)
            return p;
    return nullptr;
}
}  // namespace

void D2con_graphinst_multivec::EXECUTE(zor_boolean& ok)
{
    D2con_result<D2con_graphinst> result{this};
    if (!result)
        return;
    D2con_graphinst_rec& r = *result.get();
    // The further rows: a sixth, or one whose number or vector does not
    // evaluate, ends the list.
    int16_t rows = 0;
    Zor_star* xy_star = d2con_star_par(this, &n_d2con_graphinst_multivec_xy_star);
    for (Zor_par* e = xy_star != nullptr ? xy_star->first() : nullptr; e != nullptr; e = e->get_next()) {
        Zor_par* n = member_of_sequence(e, &n_d2con_graphinst_multivec_xy_star_xy_seq_xy_n);
        Zor_par* c = member_of_sequence(e, &n_d2con_graphinst_multivec_xy_star_xy_seq_xy_c);
        d2con_graphinst_add_row(n != nullptr ? n->get_object() : nullptr, c != nullptr ? c->get_object() : nullptr,
                                rows, &r, ok);
    }
    clear_extra_rows(r, rows);
    // A row that ended the list clears ok: the grid's inputs decide again.
    const std::optional<Pattern> grid =
        grid_of(this, &n_d2con_graphinst_multivec_nx, &n_d2con_graphinst_multivec_cx, &n_d2con_graphinst_multivec_ny,
                &n_d2con_graphinst_multivec_cy, ok);
    if (!grid)
        return;
    Zor_star* star = d2con_star_par(this, &n_d2con_graphinst_multivec_st);
    d2con_remove_turned_graphinsts(star, this);
    fill_instance(this, r, star, *grid, false, ok);
}

// ---- the count parameters ---------------------------------------------------------------------

void D2con_graphinst_1vec_nx::POST_ACTION(Zor_action*, const Dbm_reason* reason)
{
    d2con_graphinst_check_count(this, reason);
}
void D2con_graphinst_2vec_nx::POST_ACTION(Zor_action*, const Dbm_reason* reason)
{
    d2con_graphinst_check_count(this, reason);
}
void D2con_graphinst_2vec_ny::POST_ACTION(Zor_action*, const Dbm_reason* reason)
{
    d2con_graphinst_check_count(this, reason);
}
void D2con_graphinst_multivec_nx::POST_ACTION(Zor_action*, const Dbm_reason* reason)
{
    d2con_graphinst_check_count(this, reason);
}
void D2con_graphinst_multivec_ny::POST_ACTION(Zor_action*, const Dbm_reason* reason)
{
    d2con_graphinst_check_count(this, reason);
}

// A further row's count of 0 ends the list: the last row still without a
// vector takes the action's cy, and the input of further rows closes.
void D2con_graphinst_multivec_xy_star_xy_seq_xy_n::POST_ACTION(Zor_action* action, const Dbm_reason* reason)
{
    d2con_graphinst_check_count(this, reason);
    if (reason != &dbm_pre_or_post_for_dialog || !is_set() || action == nullptr)
        return;
    const Basic_dreal* v = zor_record_of<D23bs_number>(get_object());
    if (v == nullptr || v->data != 0.0)
        return;
    Zor_par* open_row = nullptr;
    Zor_star* xy_star = d2con_star_par(action, &n_d2con_graphinst_multivec_xy_star);
    for (Zor_par* e = xy_star != nullptr ? xy_star->first() : nullptr; e != nullptr; e = e->get_next())
        if (Zor_par* c = member_of_sequence(e, &n_d2con_graphinst_multivec_xy_star_xy_seq_xy_c);
            c != nullptr && c->get_object() == nullptr)
            open_row = c;
    if (open_row == nullptr)
        return;
    open_row->set_object(action->select_obj_par(&n_d2con_graphinst_multivec_cy));
    basic_event_dialog().post_event(dbm_new_event(&n_basic_star_ok_event));
}

// An entry started, completed, abandoned or deleted in the dialog changes
// nothing here: the entries are read when the action runs again.
void D2con_graphinst_move_st::STATE_CHANGE(Zor_action*, Zor_par*, int) {}
void D2con_graphinst_movemirr_st::STATE_CHANGE(Zor_action*, Zor_par*, int) {}
void D2con_graphinst_1vec_st::STATE_CHANGE(Zor_action*, Zor_par*, int) {}
void D2con_graphinst_2vec_st::STATE_CHANGE(Zor_action*, Zor_par*, int) {}
void D2con_graphinst_multivec_xy_star::STATE_CHANGE(Zor_action*, Zor_par*, int) {}
void D2con_graphinst_multivec_st::STATE_CHANGE(Zor_action*, Zor_par*, int) {}
