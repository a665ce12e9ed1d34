/*
 * Walks parameters, schema nodes, or the two side by side, and reports what it meets to a
 * Dbm_par_visitor. Each entry point works out a kind and hands it to one dispatcher, which visits
 * leaves or enters a compound and calls back for its members; that callback recurses through the
 * same entry points. The kind comes from the parameter in dbm_walk_par and from the schema node in
 * the other walks, so a node can be walked with no parameter beside it. The visitor's stopped() is
 * the shared brake: loops test it before each member, and a stop unwinds the recursion without
 * further leave calls.
 */
#include "dbm/dbm_par_walk.h"

#include "dbm/cdl_schema.h"
#include "dbm/dbm_marker.h"
#include "dbm/zor_node.h"
#include "dbm/zor_par.h"

// The kinds any and none share typ_any, so the result cannot be mapped back to a single kind.
uint8_t dbm_par_kind_bits(Dbm_par_kind kind)
{
    switch (kind) {
    case Dbm_par_kind::object:
        return typ_object;
    case Dbm_par_kind::value:
        return typ_value;
    case Dbm_par_kind::enumeration:
        return typ_enum;
    case Dbm_par_kind::sequence:
        return typ_seq;
    case Dbm_par_kind::star:
        return typ_star;
    case Dbm_par_kind::alt:
        return typ_alt;
    case Dbm_par_kind::any:
    case Dbm_par_kind::none:
        break;
    }
    return typ_any;
}

Zor_par* dbm_par_members(const Zor_par* par)
{
    // The content is read as a parameter list for these two kinds only; for the others null makes
    // a caller's member loop run zero times.
    const Dbm_par_kind kind = dbm_par_kind(par);
    if (kind != Dbm_par_kind::sequence && kind != Dbm_par_kind::star)
        return nullptr;
    return static_cast<Zor_par*>(par->get_content());
}

bool Dbm_par_fn_visitor::stopped() const
{
    // The walkers here do not clear the request: while one is pending, dbm_walk_pars visits
    // nothing, yet dbm_walk_par still visits or enters its one parameter.
    return dbm_traverse_is_stopped();
}

namespace {

// The one dispatch by kind: leaves are visited, a compound is entered, its
// members walked by `members` and left, unless the visitor refused or
// stopped.
template <class Members>
void dispatch(Dbm_par_kind kind, Zor_par* par, zor_node_rec* node, Dbm_par_visitor& v, Members&& members)
{
    bool (Dbm_par_visitor::*enter)(Zor_par*, zor_node_rec*) = nullptr;
    void (Dbm_par_visitor::*leave)(Zor_par*, zor_node_rec*) = nullptr;
    switch (kind) {
    case Dbm_par_kind::object:
        v.visit_object(par, node);
        return;
    case Dbm_par_kind::any:
        v.visit_any(par, node);
        return;
    case Dbm_par_kind::value:
        v.visit_value(par, node);
        return;
    case Dbm_par_kind::enumeration:
        v.visit_enum(par, node);
        return;
    case Dbm_par_kind::none:
        v.visit_other(par, node);
        return;
    case Dbm_par_kind::sequence:
        enter = &Dbm_par_visitor::enter_sequence;
        leave = &Dbm_par_visitor::leave_sequence;
        break;
    case Dbm_par_kind::star:
        enter = &Dbm_par_visitor::enter_star;
        leave = &Dbm_par_visitor::leave_star;
        break;
    case Dbm_par_kind::alt:
        enter = &Dbm_par_visitor::enter_alt;
        leave = &Dbm_par_visitor::leave_alt;
        break;
    }
    // A refused or stopped enter gets no matching leave, so a visitor cannot rely on leave to undo
    // what enter did.
    if (!(v.*enter)(par, node) || v.stopped())
        return;
    members();
    if (!v.stopped())
        (v.*leave)(par, node);
}

// The entry of an alternative node on the way to `chosen`: the node itself
// or an inner alternative above it.
zor_node_rec* entry_towards(const zor_node_rec* alt, const zor_node_rec* chosen)
{
    // With entries a and an inner alternative of b and c, a chosen c yields the inner alternative;
    // the walk of that node then finds c itself.
    for (zor_node_rec* e = cdl_get_pars_of_alt(alt); e != nullptr; e = e->right)
        if (e == chosen || (e->typ == appl_alt_of_par && dbm_x_subparnode_of_y(chosen, e)))
            return e;
    return nullptr;
}

void walk_members(Zor_par* first, Dbm_par_visitor& v)
{
    // The link is read after the visit, even after a stop, so a visitor must not free the
    // parameter it is given.
    for (Zor_par* p = first; p != nullptr && !v.stopped(); p = p->get_next())
        dbm_walk_par(p, v);
}

// The members of a compound node, with the parameters that stand for them.
void walk_node_members(Dbm_par_kind kind, zor_node_rec* node, Zor_par* par, Dbm_par_visitor& v)
{
    if (kind == Dbm_par_kind::sequence) {
        // Nodes and parameters advance in step; when the parameters run out first, or par is no
        // sequence, the remaining nodes are walked with null.
        Zor_par* q = dbm_par_kind(par) == Dbm_par_kind::sequence ? dbm_par_members(par) : nullptr;
        for (zor_node_rec* m = cdl_get_pars_of_sequence(node); m != nullptr && !v.stopped(); m = m->right) {
            dbm_walk_par_node(m, q, v);
            if (q != nullptr)
                q = q->get_next();
        }
    } else if (kind == Dbm_par_kind::star) {
        // The one element node is walked again for each parameter: three members give three walks
        // of it, an empty star none.
        zor_node_rec* element = cdl_get_par_of_star(node);
        if (element != nullptr && dbm_par_kind(par) == Dbm_par_kind::star)
            for (Zor_par* e = dbm_par_members(par); e != nullptr && !v.stopped(); e = e->get_next())
                dbm_walk_par_node(element, e, v);
    } else if (kind == Dbm_par_kind::alt) {
        const zor_node_rec* chosen = par != nullptr ? par->get_node() : nullptr;
        zor_node_rec* entry = chosen != nullptr ? entry_towards(node, chosen) : nullptr;
        // Without a choice under this node the first entry is taken, and unless it is an inner
        // alternative it is walked without the parameter.
        if (entry == nullptr)
            entry = cdl_get_pars_of_alt(node);
        if (entry == nullptr)
            return;
        v.alt_entry(par, node, entry);
        // Only the chosen node itself, or an alternative on the way to it,
        // stands for the parameter.
        if (!v.stopped())
            dbm_walk_par_node(entry, entry == chosen || entry->typ == appl_alt_of_par ? par : nullptr, v);
    }
}

// Every entry of an alternative, a star's element once, no parameters.
void walk_schema_node(zor_node_rec* n, Dbm_par_visitor& v)
{
    const Dbm_par_kind kind = dbm_node_par_kind(n);
    dispatch(kind, nullptr, n, v, [&] {
        if (kind == Dbm_par_kind::sequence) {
            dbm_walk_schema_pars(cdl_get_pars_of_sequence(n), v);
        } else if (kind == Dbm_par_kind::star) {
            dbm_walk_schema_pars(cdl_get_par_of_star(n), v);
        } else if (kind == Dbm_par_kind::alt) {
            for (zor_node_rec* e = cdl_get_pars_of_alt(n); e != nullptr && !v.stopped(); e = e->right) {
                v.alt_entry(nullptr, n, e);
                // alt_entry may itself request the stop, so it is tested again before descending.
                if (!v.stopped())
                    walk_schema_node(e, v);
            }
        }
    });
}

}  // namespace

void dbm_walk_par(Zor_par* par, Dbm_par_visitor& v)
{
    // Members are found through the parameters' own lists, so an alternative met here is entered
    // and left with nothing between.
    dispatch(dbm_par_kind(par), par, par != nullptr ? par->get_node() : nullptr, v,
             [&] { walk_members(dbm_par_members(par), v); });
}

void dbm_walk_pars(Zor_par* first, Dbm_par_visitor& v)
{
    walk_members(first, v);
}

void dbm_walk_par_node(zor_node_rec* node, Zor_par* par, Dbm_par_visitor& v)
{
    const Dbm_par_kind kind = dbm_node_par_kind(node);
    dispatch(kind, par, node, v, [&] { walk_node_members(kind, node, par, v); });
}

void dbm_walk_schema_pars(zor_node_rec* first, Dbm_par_visitor& v)
{
    for (zor_node_rec* n = first; n != nullptr && !v.stopped(); n = n->right)
        walk_schema_node(n, v);
}
