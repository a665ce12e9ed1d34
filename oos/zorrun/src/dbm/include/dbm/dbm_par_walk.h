#pragma once

// The one walk over parameter trees.
//
// A parameter's kind is written two ways: in the low bits of its flag byte
// (typ_object ... typ_any) and in the kind of its schema node
// (appl_ref_object_of_par ... appl_any_of_par). Both map to Dbm_par_kind
// here and nowhere else; the writer, the reader, the journal and the copies
// dispatch through Dbm_par_visitor instead of switching on either form.
//
// Three walks share the visitor:
//  - dbm_walk_pars follows the parameters: a chain and, inside sequences and
//    stars, their members, in order. The node handed on is the parameter's
//    own. An alternative here is one not yet resolved: it has no members.
//  - dbm_walk_par_node follows the schema from one parameter node, with the
//    parameter that stands for it (none where there is none): the member
//    nodes of a sequence go with the sequence's members in order, every
//    element of a star with the star's element node, and an alternative
//    takes the one entry that leads to the node its parameter was resolved
//    to, or its first entry. Inner alternatives keep the parameter.
//  - dbm_walk_schema_pars visits every parameter node of a node chain and
//    below it: every entry of an alternative, a star's element node once,
//    never a parameter.
//
// A compound's members come between its enter_ and leave_ calls; enter_
// answering false skips both the members and the leave. stop() ends the
// walk after the current call; a stopped compound is not left.

#include "dbm/dbm_defs.h"
#include "dbm/zor_node.h"
#include "dbm/zor_par.h"
#include "runtime/hashtable.h"

#include <cstdint>

enum class Dbm_par_kind : uint8_t { none, object, any, value, enumeration, sequence, star, alt };

// The kind of a parameter's flag bits (typ_object ... typ_any); none for
// unused bits.
constexpr Dbm_par_kind dbm_par_kind_of_bits(uint8_t bits)
{
    constexpr Dbm_par_kind by_bits[8] = {Dbm_par_kind::object, Dbm_par_kind::none,     Dbm_par_kind::value,
                                         Dbm_par_kind::enumeration, Dbm_par_kind::star, Dbm_par_kind::alt,
                                         Dbm_par_kind::sequence, Dbm_par_kind::any};
    return by_bits[bits & 7];
}
// The kind of a parameter by its flag bits; none for null and unused bits.
// Inline, as every walk over parameters asks it for every parameter.
inline Dbm_par_kind dbm_par_kind(const Zor_par* par);
// The kind of a schema node as a parameter node; none for other nodes.
inline Dbm_par_kind dbm_node_par_kind(const zor_node_rec* node)
{
    if (node == nullptr)
        return Dbm_par_kind::none;
    switch (node->typ) {
    case appl_ref_object_of_par:
        return Dbm_par_kind::object;
    case appl_any_of_par:
        return Dbm_par_kind::any;
    case appl_ref_value_of_par:
        return Dbm_par_kind::value;
    case appl_ref_enum_of_par:
        return Dbm_par_kind::enumeration;
    case appl_sequence_of_par:
        return Dbm_par_kind::sequence;
    case appl_star_of_par:
        return Dbm_par_kind::star;
    case appl_alt_of_par:
        return Dbm_par_kind::alt;
    default:
        return Dbm_par_kind::none;
    }
}
// The flag bits of a kind (Zor_par::set_kind); typ_any for none.
uint8_t dbm_par_kind_bits(Dbm_par_kind kind);
// Object and any: the kinds whose content is an object.
constexpr bool dbm_par_kind_holds_object(Dbm_par_kind kind)
{
    return kind == Dbm_par_kind::object || kind == Dbm_par_kind::any;
}
// The first member of a sequence or star parameter; none for other kinds.
Zor_par* dbm_par_members(const Zor_par* par);

class Dbm_par_visitor {
public:
    virtual ~Dbm_par_visitor() = default;

    virtual void visit_object(Zor_par*, zor_node_rec*) {}
    // An any parameter is an object parameter of no fixed type.
    virtual void visit_any(Zor_par* par, zor_node_rec* node) { visit_object(par, node); }
    virtual void visit_value(Zor_par*, zor_node_rec*) {}
    virtual void visit_enum(Zor_par*, zor_node_rec*) {}
    virtual bool enter_sequence(Zor_par*, zor_node_rec*) { return true; }
    virtual void leave_sequence(Zor_par*, zor_node_rec*) {}
    virtual bool enter_star(Zor_par*, zor_node_rec*) { return true; }
    virtual void leave_star(Zor_par*, zor_node_rec*) {}
    virtual bool enter_alt(Zor_par*, zor_node_rec*) { return true; }
    // Schema walks: the entry of `alt` walked next.
    virtual void alt_entry(Zor_par*, zor_node_rec* /*alt*/, zor_node_rec* /*entry*/) {}
    virtual void leave_alt(Zor_par*, zor_node_rec*) {}
    // A parameter or node of no parameter kind.
    virtual void visit_other(Zor_par*, zor_node_rec*) {}

    void stop() { stopped_ = true; }
    virtual bool stopped() const { return stopped_; }

private:
    bool stopped_ = false;
};

// Every parameter alike: a container is visited before its members.
class Dbm_par_each : public Dbm_par_visitor {
public:
    virtual void visit(Zor_par* par, zor_node_rec* node) = 0;

    void visit_object(Zor_par* par, zor_node_rec* node) override { visit(par, node); }
    void visit_value(Zor_par* par, zor_node_rec* node) override { visit(par, node); }
    void visit_enum(Zor_par* par, zor_node_rec* node) override { visit(par, node); }
    void visit_other(Zor_par* par, zor_node_rec* node) override { visit(par, node); }
    bool enter_sequence(Zor_par* par, zor_node_rec* node) override { return enter(par, node, Dbm_par_kind::sequence); }
    bool enter_star(Zor_par* par, zor_node_rec* node) override { return enter(par, node, Dbm_par_kind::star); }
    bool enter_alt(Zor_par* par, zor_node_rec* node) override { return enter(par, node, Dbm_par_kind::alt); }

protected:
    // Whether the members of a compound of this kind are walked.
    virtual bool descends_into(Dbm_par_kind) const { return true; }

private:
    bool enter(Zor_par* par, zor_node_rec* node, Dbm_par_kind kind)
    {
        visit(par, node);
        return descends_into(kind);
    }
};

// A traversal by visit function, into sequences and stars as asked; the
// function ends it with dbm_stop_traverse().
class Dbm_par_fn_visitor : public Dbm_par_each {
public:
    Dbm_par_fn_visitor(dbm_par_visit_fn function, void* data, bool into_sequences = true, bool into_stars = true)
        : function_(function), data_(data), into_sequences_(into_sequences), into_stars_(into_stars) {}

    void visit(Zor_par* par, zor_node_rec*) override { function_(par, data_); }
    bool stopped() const override;

protected:
    bool descends_into(Dbm_par_kind kind) const override
    {
        return kind == Dbm_par_kind::sequence ? into_sequences_ : kind != Dbm_par_kind::star || into_stars_;
    }

private:
    dbm_par_visit_fn function_;
    void* data_;
    bool into_sequences_;
    bool into_stars_;
};

// The chain from `first` and the members inside it.
void dbm_walk_pars(Zor_par* first, Dbm_par_visitor& visitor);
// One parameter and its members (not the parameters after it).
void dbm_walk_par(Zor_par* par, Dbm_par_visitor& visitor);
// One parameter node with the parameter that stands for it, if any.
void dbm_walk_par_node(zor_node_rec* node, Zor_par* par, Dbm_par_visitor& visitor);
// Every parameter node of the chain from `first` and below it.
void dbm_walk_schema_pars(zor_node_rec* first, Dbm_par_visitor& visitor);

inline Dbm_par_kind dbm_par_kind(const Zor_par* par)
{
    return par == nullptr ? Dbm_par_kind::none : dbm_par_kind_of_bits(par->kind());
}

// The walk of Dbm_par_fn_visitor into sequences and stars, as a loop for
// the hot paths: `fn` gets every parameter of the chain, a compound before
// its members; with `stoppable` the walk ends once a call has asked for
// the traversal to stop (dbm_stop_traverse).
template <bool stoppable, class Fn>
bool dbm_each_par(Zor_par* first, Fn&& fn)
{
    for (Zor_par* p = first; p != nullptr; p = p->get_next()) {
        if (stoppable && zor_traverse_is_stopped())
            return false;
        fn(p);
        const Dbm_par_kind kind = dbm_par_kind(p);
        if (kind != Dbm_par_kind::sequence && kind != Dbm_par_kind::star)
            continue;
        if (stoppable && zor_traverse_is_stopped())
            return false;
        if (!dbm_each_par<stoppable>(static_cast<Zor_par*>(p->get_content()), fn))
            return false;
    }
    return true;
}
