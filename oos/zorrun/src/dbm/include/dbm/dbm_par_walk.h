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

#include <cstdint>

enum class Dbm_par_kind : uint8_t { none, object, any, value, enumeration, sequence, star, alt };

// The kind of a parameter by its flag bits; none for null and unused bits.
Dbm_par_kind dbm_par_kind(const Zor_par* par);
// The kind of a schema node as a parameter node; none for other nodes.
Dbm_par_kind dbm_node_par_kind(const zor_node_rec* node);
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
