#pragma once

// Several object parameters of an action read in one pass, where an
// execution reads all of its inputs at its start: each answer is what
// Zor_action::select_obj_par gives for its node, and the walk to the place
// a node learnt is taken up where the one for the node before ended, the
// parameters of a value action standing in the order of its nodes.

#include "dbm/zor_action.h"
#include "dbm/zor_node.h"
#include "dbm/zor_object.h"
#include "dbm/zor_par.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <tuple>
#include <type_traits>
#include <typeinfo>
#include <utility>

// A parameter node named with the generated class of its parameters, whose
// get_node answers that node: a parameter of exactly that class is the
// node's without the virtual call (one of another class is asked).
template <class Par>
struct Zor_typed_node {
    zor_node_rec* node;
};

// The object as a T when it is of exactly that class, else none.
template <class T>
[[gnu::always_inline]] inline T* zor_exact(Zor_object* object)
{
    static_assert(requires { static_cast<T*>(object); }, "a class reached from Zor_object by static_cast");
    if (object == nullptr || zor_dynamic_type_key(*object) != reinterpret_cast<uintptr_t>(&typeid(T)))
        return nullptr;
    return static_cast<T*>(object);
}

// Whether the parameter is of exactly the class Par (void: of none).
template <class Par>
[[gnu::always_inline]] inline bool zor_par_is_exactly(const Zor_par& par)
{
    if constexpr (std::is_void_v<Par>)
        return false;
    else
        return &typeid(par) == &typeid(Par);
}

// The record of the parameter's object when the object is of exactly
// Object and has one; false otherwise.
template <class Object>
[[gnu::always_inline]] inline bool zor_exact_record_of(const Zor_par& par, typename Object::record_type*& record)
{
    Object* object = zor_exact<Object>(par.get_object());
    if (object == nullptr)
        return false;
    record = object->record();
    return record != nullptr;
}

// A walk over an action's top chain, asked node after node.
class Zor_par_pass {
public:
    explicit Zor_par_pass(const Zor_action* action) : action_(action), at_par_(action->get_pars()) {}

    // The node's parameter, what Zor_action::find_par answers (none for a
    // node the action has no parameter of).
    [[gnu::always_inline]] Zor_par* par(zor_node_rec* node) { return find<void>(node); }
    template <class Par>
    [[gnu::always_inline]] Zor_par* par(Zor_typed_node<Par> typed)
    {
        return find<Par>(typed.node);
    }
    // The object of the node's parameter (none for an empty parameter, one
    // of another kind or a node the action has no parameter of).
    template <class Node>
    [[gnu::always_inline]] Zor_object* object(Node node)
    {
        Zor_par* p = par(node);
        return p != nullptr ? p->get_object() : nullptr;
    }

    // The record of the object of the parameter at the place the typed node
    // learnt, when the parameter is of exactly the node's class and its
    // object of exactly Object with a record; false otherwise, without a
    // look-up (see zor_par_records_in_place).
    template <class Object, class Par>
    [[gnu::always_inline]] bool exact_record(Zor_typed_node<Par> typed, typename Object::record_type*& record)
    {
        Zor_par* p = at_place(typed.node);
        return p != nullptr && zor_par_is_exactly<Par>(*p) && zor_exact_record_of<Object>(*p, record);
    }

private:
    // The parameter at the (named) node's learnt place, none without one or
    // past the chain's end; the walk goes on from the last place asked.
    [[gnu::always_inline]] Zor_par* at_place(const zor_node_rec* node)
    {
        if (node->par_place == zor_no_par_place)
            return nullptr;
        const unsigned place = node->par_place;
        if (place < at_) {
            at_par_ = action_->get_pars();
            at_ = 0;
        }
        for (; at_par_ != nullptr && at_ != place; ++at_)
            at_par_ = at_par_->get_next();
        return at_par_;
    }
    template <class Par>
    [[gnu::always_inline]] Zor_par* find(zor_node_rec* node)
    {
        Zor_par* p = node != nullptr ? at_place(node) : nullptr;
        if (p != nullptr && (zor_par_is_exactly<Par>(*p) || p->get_node() == node))
            return p;
        // No learnt place, or refused at it: the action's own look-up
        // reaches the same parameter there, refuses it as well and searches.
        return action_->find_par(node);
    }

    const Zor_action* action_;
    Zor_par* at_par_;   // the parameter at place at_, none past the chain's end
    unsigned at_ = 0;
};

// The objects of the nodes (zor_node_rec* or Zor_typed_node), in their
// order.
template <class... Nodes>
[[gnu::always_inline]] inline std::array<Zor_object*, sizeof...(Nodes)> zor_select_obj_pars(const Zor_action* action,
                                                                                           Nodes... par_nodes)
{
    Zor_par_pass pass(action);
    // Braces ask the nodes from left to right.
    return {pass.object(par_nodes)...};
}

// zor_cast, an object of exactly the class answered before the kept
// answers are searched: the inputs and results of an execution mostly are.
template <class T>
[[gnu::always_inline]] inline T* zor_cast_exact_first(Zor_object* object)
{
    if constexpr (requires { static_cast<T*>(object); }) {
        if (T* exact = zor_exact<T>(object))
            return exact;
    }
    return zor_cast<T>(object);
}

// zor_record_of inline: a call of its own would save and restore the
// registers of the whole read for a cast that most often answers at once.
template <class Object>
[[gnu::always_inline]] inline typename Object::record_type* zor_par_record_of(Zor_object* object)
{
    auto* typed = zor_cast_exact_first<Object>(object);
    return typed != nullptr ? typed->record() : nullptr;
}

// The records of the nodes' objects, each what zor_par_record answers:
// zor_par_records<A, B>(action, a_node, b_node).
template <class... Objects, class... Nodes>
[[gnu::always_inline]] inline std::tuple<typename Objects::record_type*...> zor_par_records(const Zor_action* action,
                                                                                          Nodes... par_nodes)
{
    static_assert(sizeof...(Objects) == sizeof...(Nodes), "one parameter node for each object class");
    const std::array<Zor_object*, sizeof...(Nodes)> objects = zor_select_obj_pars(action, par_nodes...);
    return [&]<std::size_t... K>(std::index_sequence<K...>) {
        return std::tuple<typename Objects::record_type*...>{zor_par_record_of<Objects>(objects[K])...};
    }(std::index_sequence_for<Objects...>{});
}

// Each typed node's record asked of the reader (its exact_record) from left
// to right, stopping at the first node refused.
template <class... Objects, class Reader, class... Pars>
[[gnu::always_inline]] inline bool zor_par_records_each(Reader& reader,
                                                        std::tuple<typename Objects::record_type*...>& records,
                                                        Zor_typed_node<Pars>... par_nodes)
{
    static_assert(sizeof...(Objects) == sizeof...(Pars), "one parameter node for each object class");
    return [&]<std::size_t... K>(std::index_sequence<K...>) __attribute__((always_inline)) {
        return (reader.template exact_record<Objects>(par_nodes, std::get<K>(records)) && ...);
    }(std::index_sequence_for<Objects...>{});
}

// The records of typed nodes' objects read where the common case lets them
// be read without a call: each node's parameter at the place the node
// learnt and of exactly the node's class, each object of exactly its class
// with a record. Then the records are what zor_par_records answers, and the
// answer is true; in any other case it is false, and the caller reads them
// by zor_par_records. An execution whose common road calls nothing saves no
// registers around it.
template <class... Objects, class... Pars>
[[gnu::always_inline]] inline bool zor_par_records_in_place(const Zor_action* action,
                                                            std::tuple<typename Objects::record_type*...>& records,
                                                            Zor_typed_node<Pars>... par_nodes)
{
    Zor_par_pass pass(action);
    return zor_par_records_each<Objects...>(pass, records, par_nodes...);
}

// An action's top chain read from its start, each parameter asked to be of
// exactly a typed node's class, in the nodes' order, and then to end. What
// such a chain answers is what find_par answers for each node, whatever
// place the nodes learnt: a parameter of exactly a node's class is that
// node's, none before it is (each of another node's class and none a
// sequence or star, whose members a search would enter), and none after
// it. Cheaper than the learnt places where an execution's chain mostly
// has its nodes' order: no place is read, and each step is one link.
class Zor_par_in_order {
public:
    explicit Zor_par_in_order(const Zor_action* action) : next_(action->get_pars()) {}

    // The next parameter when it is of exactly the node's class and of the
    // kind (no sequence or star); none otherwise, and the read is refused.
    template <class Par>
    [[gnu::always_inline]] Zor_par* take(Zor_typed_node<Par>, uint8_t kind)
    {
        Zor_par* p = next_;
        if (p == nullptr || !zor_par_is_exactly<Par>(*p) || p->kind() != kind)
            return nullptr;
        next_ = p->get_next();
        return p;
    }
    // The record of the next parameter's object when the parameter is of
    // exactly the node's class (and holds an object) and its object of
    // exactly Object with a record; false otherwise.
    template <class Object, class Par>
    [[gnu::always_inline]] bool exact_record(Zor_typed_node<Par>, typename Object::record_type*& record)
    {
        Zor_par* p = next_;
        if (p == nullptr || !zor_par_is_exactly<Par>(*p))
            return false;
        next_ = p->get_next();
        return zor_exact_record_of<Object>(*p, record);
    }
    // Whether the chain ended with the last parameter taken.
    [[gnu::always_inline]] bool at_end() const { return next_ == nullptr; }

private:
    Zor_par* next_;
};

// The records of typed nodes' objects when the action's top chain is the
// nodes' parameters in their order and no more, each parameter of exactly
// its node's class and each object of exactly its class with a record
// (see Zor_par_in_order). Then the records are what zor_par_records
// answers, and the answer is true; false otherwise, and the caller reads
// them by zor_par_records.
template <class... Objects, class... Pars>
[[gnu::always_inline]] inline bool zor_par_records_in_order(const Zor_action* action,
                                                            std::tuple<typename Objects::record_type*...>& records,
                                                            Zor_typed_node<Pars>... par_nodes)
{
    Zor_par_in_order in_order(action);
    return zor_par_records_each<Objects...>(in_order, records, par_nodes...) && in_order.at_end();
}
