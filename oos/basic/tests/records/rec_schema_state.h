#pragma once

// The process's state that reading records changes, taken whole and put
// back whole, so that many inputs read in one process each start where the
// first one started.
//
// What is kept: every application's lists and the lists of each of their
// members (an object type's derived types, a group's entries, the
// recording actions of a class), the settings, the user-definition and
// external-layer file tables, the process's location tables, the sessions
// of the numbers and the active model. What a reading added to
// those lists is taken out when the state is put back, and with it out of
// the node cache; it is kept, never freed, since what names those nodes
// cannot be known (a definition's nodes may be a group another record made,
// a group entry may name a type: freeing them left such names dangling).
// A member whose own lists a reading replaced keeps the new ones, as the
// model reader's take-over leaves them; only lists whose headers are the
// ones taken are put back.

#include <memory>
#include <string>
#include <utility>
#include <unordered_set>
#include <vector>

class Basic_ud_fil_tab;
class Zor_basket_rec;
class Zor_value;
struct zor_node_rec;

class Rec_schema_state {
public:
    Rec_schema_state();
    ~Rec_schema_state();
    Rec_schema_state(const Rec_schema_state&) = delete;
    Rec_schema_state& operator=(const Rec_schema_state&) = delete;

    // Puts the state back as it was taken (also when the object goes).
    void restore();
    // The nodes a reading added to the lists since the state was taken.
    std::vector<zor_node_rec*> added() const;
    // Nodes the reading made outside the lists (a definition's that no one
    // installed): kept with those added when the state is put back.
    void keep(const std::vector<zor_node_rec*>& nodes);

private:
    struct List {
        zor_node_rec* header;
        std::vector<zor_node_rec*> members;
    };
    struct Lists_of {
        zor_node_rec* owner;
        std::vector<List> lists;
    };
    std::vector<Lists_of> taken_;
    std::unordered_set<const zor_node_rec*> known_;
    std::vector<zor_node_rec*> kept_;
    std::unique_ptr<Zor_value> settings_;
    std::unique_ptr<Basic_ud_fil_tab> files_;
    std::unique_ptr<Basic_ud_fil_tab> layer_files_;
    std::vector<std::pair<std::string, bool>> user_rows_;
    std::vector<std::pair<std::string, bool>> system_rows_;
    int sessions_ = 0;
    Zor_basket_rec* active_ = nullptr;
    bool restored_ = false;
};
