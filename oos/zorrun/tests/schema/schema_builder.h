#pragma once

// Builds the schema nodes of the tests' small applications and frees them
// again. Node numbers count up per application (or are given); the list
// headers of an owner are made on first use.

#include "dbm/zor_node.h"

#include <map>
#include <memory>
#include <vector>

class Schema_builder {
public:
    // A node special record owned by the builder.
    template <class Spec, class... A>
    Spec* spec(A... args)
    {
        auto owned = std::make_shared<Spec>(args...);
        specs_.push_back(owned);
        return owned.get();
    }

    // An application root with its ten list headers.
    zor_node_rec* application(const char* name, int32_t number, int16_t applic_index = 0);
    // A node of `application` (its number comes next, unless `index` gives
    // it); it takes the application's index. No application: number 0.
    zor_node_rec* make(zor_node_rec* application, const char* name, int16_t kind, uint32_t attributes = 0,
                       zor_node_rec* down = nullptr, Zor_node_spec* special = nullptr, int32_t index = 0);
    // The header of list `index` (1-based) of an owner, made when missing.
    zor_node_rec* header(zor_node_rec* owner, int index);
    // Appends a member to list `index` of an owner.
    zor_node_rec* append(zor_node_rec* owner, int index, zor_node_rec* member);
    // An action node appended to the application's action list, with its
    // parameter list and, when a result type is given, its result node.
    zor_node_rec* action(zor_node_rec* application, const char* name, uint32_t attributes,
                         zor_node_rec* result_type, zor_fref_make_action_instance factory);
    // A node appended to list `list` of owner (a parameter, property ...).
    zor_node_rec* par(zor_node_rec* application, zor_node_rec* owner, int list, const char* name, int16_t kind,
                      zor_node_rec* down = nullptr, uint32_t attributes = 0, Zor_node_spec* special = nullptr);
    // A node made elsewhere that the builder frees with its own.
    void adopt(zor_node_rec* node) { nodes_.push_back(node); }

    const std::vector<zor_node_rec*>& nodes() const { return nodes_; }
    // Frees every node (names are the tests' own texts) and special record.
    // Numbering goes on where it was, so that a schema built again in the
    // same process gets new numbers, as a new session's would be.
    void clear();

    // The version byte every node made gets.
    int16_t version_nr = 0;

private:
    std::vector<zor_node_rec*> nodes_;
    std::vector<std::shared_ptr<void>> specs_;  // each with the deleter of its own type
    std::map<int32_t, int32_t> next_index_;
};
