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

private:
    template <class Par>
    [[gnu::always_inline]] Zor_par* find(zor_node_rec* node)
    {
        if (node != nullptr && node->par_place != zor_no_par_place) {
            const unsigned place = node->par_place;
            if (place < at_) {
                at_par_ = action_->get_pars();
                at_ = 0;
            }
            for (; at_par_ != nullptr && at_ != place; ++at_)
                at_par_ = at_par_->get_next();
            if (at_par_ != nullptr && (is_exactly<Par>(*at_par_) || at_par_->get_node() == node))
                return at_par_;
        }
        // No learnt place, or refused at it: the action's own look-up
        // reaches the same parameter there, refuses it as well and searches.
        return action_->find_par(node);
    }
    template <class Par>
    [[gnu::always_inline]] static bool is_exactly(const Zor_par& par)
    {
        if constexpr (std::is_void_v<Par>)
            return false;
        else
            return &typeid(par) == &typeid(Par);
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
        if (object != nullptr && zor_dynamic_type_key(*object) == reinterpret_cast<uintptr_t>(&typeid(T)))
            return static_cast<T*>(object);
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

// The records of typed nodes' objects read where the common case lets them
// be read without a call: each node's parameter at the place the node
// learnt and of exactly the node's class, each object of exactly its class
// with a record. Then the records are what zor_par_records answers, and the
// answer is true; in any other case it is false, with nothing answered, and
// the caller reads them by zor_par_records. An execution whose common road
// calls nothing saves no registers around it.
class Zor_par_in_place {
public:
    explicit Zor_par_in_place(const Zor_action* action) : action_(action), at_par_(action->get_pars()) {}

    template <class Object, class Par>
    [[gnu::always_inline]] bool read(Zor_typed_node<Par> typed, typename Object::record_type*& record)
    {
        static_assert(requires(Zor_object* o) { static_cast<Object*>(o); },
                      "an object class reached from Zor_object by static_cast");
        const unsigned place = typed.node->par_place;
        if (place == zor_no_par_place)
            return false;
        if (place < at_) {
            at_par_ = action_->get_pars();
            at_ = 0;
        }
        for (; at_par_ != nullptr && at_ != place; ++at_)
            at_par_ = at_par_->get_next();
        if (at_par_ == nullptr || &typeid(*at_par_) != &typeid(Par))
            return false;
        Zor_object* object = at_par_->get_object();
        if (object == nullptr || zor_dynamic_type_key(*object) != reinterpret_cast<uintptr_t>(&typeid(Object)))
            return false;
        record = static_cast<Object*>(object)->record();
        return record != nullptr;
    }

private:
    const Zor_action* action_;
    const Zor_par* at_par_;  // the parameter at place at_, none past the chain's end
    unsigned at_ = 0;
};

// zor_par_records<A, B>(action, a_node, b_node) where Zor_par_in_place
// reads every one of them, else false.
template <class... Objects, class... Pars>
[[gnu::always_inline]] inline bool zor_par_records_in_place(const Zor_action* action,
                                                            std::tuple<typename Objects::record_type*...>& records,
                                                            Zor_typed_node<Pars>... par_nodes)
{
    static_assert(sizeof...(Objects) == sizeof...(Pars), "one parameter node for each object class");
    Zor_par_in_place pass(action);
    return [&]<std::size_t... K>(std::index_sequence<K...>) {
        // The fold stops at the first node refused, from left to right.
        return (pass.template read<Objects>(par_nodes, std::get<K>(records)) && ...);
    }(std::index_sequence_for<Objects...>{});
}
