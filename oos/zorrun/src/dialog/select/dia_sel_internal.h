#pragma once

// Shared by the selection dialogs.

#include "dialog/dia_select.h"

#include "dbm/dbm_nodelist.h"

#include <utility>
#include <vector>

// The cursor-icon option as this pass sees it (the delete dialog switches
// it off while it offers several types).
zor_boolean dia_sel_icons_option();
void dia_sel_suppress_icons(zor_boolean on);

// A node list owned by its holder.
class Sel_node_list {
public:
    Sel_node_list() = default;
    explicit Sel_node_list(zor_node_list_rec* list) : list_(list) {}
    ~Sel_node_list() { dbm_free_nodelist(&list_); }
    Sel_node_list(const Sel_node_list&) = delete;
    Sel_node_list& operator=(const Sel_node_list&) = delete;
    zor_node_list_rec* get() const { return list_; }
    zor_node_list_rec** address() { return &list_; }
    void reset(zor_node_list_rec* list)
    {
        dbm_free_nodelist(&list_);
        list_ = list;
    }

private:
    zor_node_list_rec* list_ = nullptr;
};

// Every object type of the first application.
zor_node_list_rec* dia_sel_all_object_types();
// True when the object is of the single type or of a listed type (or of a
// subtype of one); any object for an empty filter.
zor_boolean dia_sel_type_matches(Zor_object* object, zor_node_rec* type, const zor_node_list_rec* types);

// A wait may run KEX that frees an object or closes a model: the objects a
// dialog holds are noted (with their basket and number) before it waits,
// and afterwards those no longer found there are taken out of the group
// without being touched.
class Sel_held_objects {
public:
    void note(const Zor_group_rec* group);
    void note_object(Zor_object* object);
    // Removes from the group what went; true when something went.
    zor_boolean drop_gone(Zor_group_rec* group) const;
    // Whether a noted object's basket still lives.
    zor_boolean alive(const Zor_object* object) const;

private:
    struct Held {
        const Zor_object* object;
        Zor_basket_rec* basket;
        uint32_t number;
        bool indexed; // entered in the basket, so found by its number
    };
    bool gone(const Held& h) const;
    std::vector<Held> held_;
};

// Toggles the objects of `picked` into `selection`: present ones are drawn
// normally and leave, the others join (and are highlighted when asked).
void dia_sel_toggle_into(Zor_group_rec* selection, const Zor_group_rec& picked, zor_boolean highlight);
