#pragma once

// Parameters of actions and properties of objects.
//
// An action's parameters form a tree: a chain of `Zor_par` (linked through
// `next` in node order) whose sequence and star members hold chains of their
// own. The flag byte's low three bits give the kind (typ_object ... typ_any);
// the given bit says the content came from the user or a program rather than
// from a model optional; the optional bit says an optional supplied the
// content (it outlives the given bit, which evaluation clears, so that the
// journal can leave the argument for the replay's optional); the value-set bit says a value (or star) parameter
// holds its content. Object and any parameters know their owning action and
// are registered with their object (used-by or manipulator list) while the
// action is closed; the linked bit records that registration.

#include "dbm/dbm_defs.h"
#include "dbm/dbm_node_slots.h"
#include "dbm/zor_node.h"
#include "dbm/zor_value.h"

constexpr uint8_t par_kind_mask = 0x07;
constexpr uint8_t par_given = 0x08;
constexpr uint8_t par_from_optional = 0x10;
constexpr uint8_t par_value_set = 0x20;
constexpr uint8_t par_linked = 0x40;
constexpr uint8_t par_expanded = 0x80;

// Counts every rise of a parameter's given bit anywhere (a new parameter
// is born given): while it stands still, no bit rose. An evaluation whose
// input walk found none given in the whole tree leaves out the raising of
// the containers' bits and their clearing, both of which would find nothing.
extern uint64_t dbm_given_rises;

// For its length, the parameter records made, changed and freed are in no
// action's list (see dbm_note_par_change): an object's property list, a
// copy of a list, a holder's hold of a list.
class Dbm_loose_pars_scope {
public:
    Dbm_loose_pars_scope() { ++dbm_loose_pars; }
    ~Dbm_loose_pars_scope() { --dbm_loose_pars; }
    Dbm_loose_pars_scope(const Dbm_loose_pars_scope&) = delete;
    Dbm_loose_pars_scope& operator=(const Dbm_loose_pars_scope&) = delete;
};

// For its length, the parameter records changed and freed are those of the
// action's own list (its parameters freed with it): a change of that
// action alone.
class Dbm_owned_pars_scope {
public:
    explicit Dbm_owned_pars_scope(const Zor_action* owner) : before_(dbm_pars_owner) { dbm_pars_owner = owner; }
    ~Dbm_owned_pars_scope() { dbm_pars_owner = before_; }
    Dbm_owned_pars_scope(const Dbm_owned_pars_scope&) = delete;
    Dbm_owned_pars_scope& operator=(const Dbm_owned_pars_scope&) = delete;

private:
    const void* before_;
};

constexpr int dbm_exchange_move_registration = 1;
constexpr int dbm_exchange_destroy_old = 2;

class Zor_par {
public:
    Zor_par();
    Zor_par(const Zor_par&) = delete;
    Zor_par& operator=(const Zor_par&) = delete;
    virtual ~Zor_par();

    // Virtual operations in slot order; the dialog fills most of them, the
    // framework's versions do nothing.
    virtual void CHECK_PAR(Zor_action* action, const Dbm_reason* reason, zor_boolean& ok);
    virtual void TRAVERSE_VALUES_PAR(Zor_action* action, Zor_value* value,
                                     void (*function)(Zor_value*, void*), void* data);
    virtual zor_boolean SELECT(Zor_action* action);
    virtual void INIT_OBJ_PAR(Zor_action* action);
    virtual void INIT_OBJ_PROP(Zor_object* object);
    virtual void INIT_VAL_PAR(Zor_action* action);
    virtual void INIT_VAL_PROP(Zor_object* object);
    virtual void PRE_ACTION(Zor_action* action, const Dbm_reason* reason);
    virtual void POST_ACTION(Zor_action* action, const Dbm_reason* reason);
    virtual zor_boolean SKIP(Zor_action* action);
    virtual const char* GET_PROMPT_FOR_PAR(Zor_action* action);
    virtual zor_boolean SELECT(Zor_object* object);
    virtual void PRE_ACTION(Zor_object* object, const Dbm_reason* reason);
    virtual void POST_ACTION(Zor_object* object, const Dbm_reason* reason);
    virtual zor_boolean SKIP(Zor_object* object);
    virtual const char* GET_PROMPT_FOR_PROP(Zor_object* object);
    // The parameter's node; for an alternative the node of the chosen one.
    virtual zor_node_rec* get_node() const;
    // Object and any parameters: stores the object after checking its type;
    // false (object refused) otherwise.
    virtual zor_boolean set_object(Zor_object* object);
    virtual void unset();

    // Kind and bits.
    uint8_t kind() const { return flags() & par_kind_mask; }
    void set_kind(uint8_t kind) { set_flags(uint8_t((flags() & ~par_kind_mask) | (kind & par_kind_mask))); }
    uint8_t get_flags() const { return flags(); }
    zor_boolean is_given() const { return (flags() & par_given) != 0; }
    // Raising the given bit clears the optional bit: the content is the
    // caller's now.
    void set_given(zor_boolean on)
    {
        dbm_given_rises += on ? 1 : 0;
        set_flags(on ? uint8_t((flags() | par_given) & ~par_from_optional) : uint8_t(flags() & ~par_given));
    }
    zor_boolean is_from_optional() const { return (flags() & par_from_optional) != 0; }
    // Marks content taken from an optional; clears the given bit.
    void set_from_optional(zor_boolean on)
    {
        set_flags(on ? uint8_t((flags() | par_from_optional) & ~par_given) : uint8_t(flags() & ~par_from_optional));
    }
    zor_boolean is_value_set() const { return (flags() & par_value_set) != 0; }
    void set_value_set(zor_boolean on)
    {
        set_flags(on ? uint8_t(flags() | par_value_set) : uint8_t(flags() & ~par_value_set));
    }
    zor_boolean is_linked() const { return (flags() & par_linked) != 0; }
    void set_linked(zor_boolean on) { set_flags(on ? uint8_t(flags() | par_linked) : uint8_t(flags() & ~par_linked)); }
    // The mark of the parameter shown expanded in the dialog's parameter
    // column (an alternative with its branches open).
    zor_boolean is_expanded() const { return (flags() & par_expanded) != 0; }
    void set_expanded(zor_boolean on) { set_flags(on ? uint8_t(flags() | par_expanded) : uint8_t(flags() & ~par_expanded)); }
    // Takes over the kind and every bit of another parameter.
    void copy_flags(const Zor_par& other)
    {
        dbm_given_rises += other.is_given() ? 1 : 0;
        set_flags(other.flags());
    }

    zor_boolean is_objectpar() const { return kind() == typ_object || kind() == typ_any; }
    zor_boolean is_valuepar() const { return kind() == typ_value; }
    zor_boolean is_enumpar() const { return kind() == typ_enum; }
    zor_boolean is_anypar() const { return kind() == typ_any; }
    zor_boolean is_sequencepar() const { return kind() == typ_seq; }
    zor_boolean is_starpar() const { return kind() == typ_star; }
    zor_boolean is_altpar() const { return kind() == typ_alt; }
    // Inline: every evaluation asks it of each object parameter.
    zor_boolean is_victimpar() const { return dbm_node_has_attribute(get_node(), att_par_victim); }

    // Whether the parameter holds what it needs: a value parameter its value,
    // an enumeration parameter a field, an object parameter an object, a star
    // its list, a sequence all of its members.
    zor_boolean is_set() const;

    // Inline: a model load sets and reads millions of parameters.
    Zor_object* get_object() const { return is_objectpar() ? static_cast<Zor_object*>(content()) : nullptr; }
    Zor_value* get_value() const { return kind() == typ_value ? static_cast<Zor_value*>(content()) : nullptr; }
    zor_node_rec* get_enum() const { return kind() == typ_enum ? static_cast<zor_node_rec*>(content()) : nullptr; }
    // Enumeration parameters only ("The parameter you are setting is not an
    // object parameter" otherwise).
    void set_enum(zor_node_rec* field)
    {
        if (kind() != typ_enum) {
            refuse_enum();
            return;
        }
        put_content(field);
        set_given(true);
    }
    void* get_content() const { return content(); }
    // Stores the content and sets the given bit.
    void set_content(void* content)
    {
        put_content(content);
        set_given(true);
        dbm_note_par_change();
    }
    Zor_par* get_next() const { return reinterpret_cast<Zor_par*>(link_ & link_address); }
    void set_next(Zor_par* next)
    {
        link_ = (link_ & ~link_address) | (reinterpret_cast<uintptr_t>(next) & link_address);
        dbm_note_par_change();
    }
    void set_node(zor_node_rec* node)
    {
        word_ = (word_ & content_address) | (uintptr_t(dbm_node_slot(node)) << node_shift);
    }

    // Open and close an update of a value parameter's value.
    Zor_value* access_value(Zor_key& key);
    void update_value(Zor_key& key);

    // Clears the given bit on this chain, recursively inside stars and
    // sequences.
    static void clear_given_of_list(Zor_par* first);
    // Raises the given bit of every star or sequence of the chain whose
    // elements carry it.
    static void raise_given_of_containers(Zor_par* first);
    // Drops the links that the objects of this parameter (and of its members)
    // hold back to it.
    void release();
    void release_links() { release(); }
    static void delete_chain(Zor_par* first);
    // The raw content word (value, object, field or first member).
    void* get_value_slot() const { return content(); }
    // Exchanges a parameter of a holder's tree (sequence or star) for
    // another; flags: dbm_exchange_move_registration moves the used-by
    // registration, dbm_exchange_destroy_old destroys the old parameter.
    static zor_boolean exchange_par(Zor_par* holder, Zor_par* old_par, Zor_par* new_par, int flags);

    // Alternatives, copies: see par_copy.cpp.
    Zor_par* resolve(zor_node_rec* node, Zor_action* action);
    Zor_par* resolve_in_sequence(zor_node_rec* node, Zor_sequence* sequence, Zor_action* action);
    Zor_par* resolve_in_star(zor_node_rec* node, Zor_star* star, Zor_action* action);
    void copy_parlist(Zor_action* action, Zor_par** root, zor_boolean locate);
    void copy_par(Zor_par** destination, Zor_action* action, Zor_object* object,
                  Zor_sequence* sequence, Zor_star* star, Zor_par** root, zor_boolean locate);

    static void* operator new(std::size_t size);
    static void operator delete(void* record, std::size_t size) noexcept;

protected:
    static void refuse_enum();

    // The flag byte rides in the top byte of the chain link: addresses of
    // user memory leave it free, and a parameter is 8 bytes smaller (a
    // million-object model holds several million of them). User addresses
    // take 48 bits, so the byte below it is free too (see spare()).
    static constexpr int flag_shift = 56;
    static constexpr int spare_shift = 48;
    static constexpr uintptr_t link_address = (uintptr_t(1) << spare_shift) - 1;
    uint8_t flags() const { return uint8_t(link_ >> flag_shift); }
    void set_flags(uint8_t flags)
    {
        link_ = (link_ & ~(uintptr_t(0xff) << flag_shift)) | (uintptr_t(flags) << flag_shift);
    }
    uint8_t spare() const { return uint8_t(link_ >> spare_shift); }
    void set_spare(uint8_t byte)
    {
        link_ = (link_ & ~(uintptr_t(0xff) << spare_shift)) | (uintptr_t(byte) << spare_shift);
    }

    // The content word: the content's address in the low 48 bits, the
    // node's slot (dbm/dbm_node_slots.h) in the top 16, where a parameter
    // held the node's address in a word of its own before.
    static constexpr int node_shift = 48;
    static constexpr uintptr_t content_address = (uintptr_t(1) << node_shift) - 1;
    void* content() const { return reinterpret_cast<void*>(word_ & content_address); }
    void put_content(void* content)
    {
        word_ = (word_ & ~content_address) | (reinterpret_cast<uintptr_t>(content) & content_address);
    }
    uint16_t node_slot() const { return uint16_t(word_ >> node_shift); }

    uintptr_t word_ = 0;
    uintptr_t link_ = uintptr_t(par_given | typ_any) << flag_shift;

    friend class Zor_sequence;
    friend class Zor_star;
};

// Object and any parameters: they know the action that owns them.
class Zor_object_par : public Zor_par {
public:
    Zor_object_par();
    ~Zor_object_par() override;

    // Final: set_linked_object stands for it and link_to_object.
    zor_boolean set_object(Zor_object* object) final;
    void unset() override;

    Zor_action* get_owner() const { return reinterpret_cast<Zor_action*>(owner_ & owner_address); }
    void set_owner(Zor_action* owner)
    {
        owner_ = (owner_ & ~owner_address) | (reinterpret_cast<uintptr_t>(owner) & owner_address);
    }
    // Registration with the object: used-by list, or manipulator list for a
    // victim parameter.
    void link_to_object();
    void unlink_from_object();
    // set_object and link_to_object in one step, for a parameter linked to
    // no object (a reader's new parameter): false where set_object would
    // refuse the object, which leaves the parameter as it was (empty for a
    // new one).
    zor_boolean set_linked_object(Zor_object* object);

    // Where the parameter stands in its object's used-by list, as that list
    // last told it: the index of the slot, or no_user_place when it does
    // not fit. It lets the parameter leave a list of many users without a
    // search; the list checks it before use.
    static constexpr uint32_t no_user_place = (uint32_t(1) << 24) - 1;
    uint32_t user_place() const { return uint32_t(owner_ >> owner_shift) | (uint32_t(spare()) << 16); }
    void set_user_place(std::size_t place)
    {
        const uint32_t p = place < no_user_place ? uint32_t(place) : no_user_place;
        owner_ = (owner_ & owner_address) | (uintptr_t(p & 0xffff) << owner_shift);
        set_spare(uint8_t(p >> 16));
    }

    static void* operator new(std::size_t size);
    static void operator delete(void* record, std::size_t size) noexcept;

protected:
    // Whether `object` is of the type that the parameter node refers to.
    virtual zor_boolean accepts(Zor_object* object) const;

private:
    // The owner's address takes the low 48 bits; the place's low 16 bits
    // ride above it, its high 8 in the chain link's spare byte, so that the
    // place costs no memory.
    static constexpr int owner_shift = 48;
    static constexpr uintptr_t owner_address = (uintptr_t(1) << owner_shift) - 1;
    uintptr_t owner_ = 0;
    // The refusal set_object reports.
    [[gnu::cold]] void refuse(Zor_object* object) const;
    // Enters the parameter in the object's used-by or manipulator list and
    // marks it linked.
    void enter_link(Zor_object* object);
};

class Zor_any : public Zor_object_par {
protected:
    zor_boolean accepts(Zor_object* object) const override;
};

// An alternative that has not been resolved yet: no content of its own.
class Zor_alt : public Zor_par {
public:
    Zor_alt();
};

// A holder of a parameter chain (sequence parameters, and temporary holders
// of action and property lists).
class Zor_sequence : public Zor_par {
public:
    Zor_sequence();
    ~Zor_sequence() override;

    Zor_par* first() const { return static_cast<Zor_par*>(content()); }
    // Makes the chain the content without deleting the old one.
    void set_list(Zor_par* first);
    // Hands the chain out and leaves the holder empty.
    Zor_par* take_list();
    // Calls the function for every parameter of the chain, inside sequences
    // and stars too; stoppable.
    void traverse_pars(dbm_par_visit_fn function, void* data);
    // Exchanges `old_par` by `new_par` in the tree; optionally moves the
    // used-by registration and destroys the old one.
    zor_boolean replace_par(Zor_par* old_par, Zor_par* new_par, zor_boolean move_registration,
                            zor_boolean destroy_old);
    // The same in the tree below any container (sequence or star).
    static zor_boolean replace_in(Zor_par* container, Zor_par* old_par, Zor_par* new_par,
                                  zor_boolean move_registration, zor_boolean destroy_old);
    // Fills the sequence with the property parameters of an object node and
    // its base classes (base classes first).
    void build_properties(zor_node_rec* object_node, zor_boolean with_optionals);

private:
    // Where a parameter stands in the tree: its container and the member
    // before it (none when it is the first).
    static bool find_place(Zor_par* container, Zor_par* old_par, Zor_par*& holder, Zor_par*& previous);
};

// A repetition: its content is the first element.
class Zor_star : public Zor_par {
public:
    Zor_star();
    ~Zor_star() override;

    virtual void STATE_CHANGE(Zor_action* action, Zor_par* element, int code);

    Zor_par* first() const { return static_cast<Zor_par*>(content()); }
    Zor_par* last() const { return last_; }
    int count() const;
    void append_par(Zor_par* element);
    void insert_par(Zor_par* element, Zor_par* before);
    void append_par_after(Zor_par* element, Zor_par* after);
    // Takes the element out of the star (it is not destroyed).
    zor_boolean remove_par(Zor_par* element);
    // Makes a chain the elements (the old ones are not destroyed); the set
    // bit follows whether the chain is empty.
    void set_list(Zor_par* first);
    Zor_par* prepare_star_element(Zor_action* owner);

    static void operator delete(void* record, std::size_t size) noexcept;
    static void* operator new(std::size_t size);

private:
    friend class Zor_sequence;
    friend class Zor_par;
    Zor_par* last_ = nullptr;
};

// A new parameter for a parameter node; none for a missing node or one of no
// parameter kind.
Zor_par* dbm_prepare_par(zor_node_rec* node, zor_boolean with_optionals, Zor_action* owner);
// One parameter per node of the chain from `first_node`, stored as the
// holder's content.
void dbm_prepare_par_list(Zor_sequence* holder, zor_node_rec* first_node, Zor_action* owner,
                          zor_boolean with_optionals);
// The parameter of a node in a chain's tree, or none.
Zor_par* dbm_find_par_of_node(Zor_par* first, const zor_node_rec* node);
// Copies the contents of one parameter into another of the same shape.
void dbm_copy_par(Zor_par* destination, Zor_par* source);

// The pre or post action of a node's parameter, when the node has the
// attribute for it: the node's own routine when its spec carries one (an
// alternative's, called with whatever stands in its place), else the
// parameter's operation.
void dbm_call_node_pre_action(zor_node_rec* node, Zor_par* par, Zor_action* action, const Dbm_reason* reason);
void dbm_call_node_post_action(zor_node_rec* node, Zor_par* par, Zor_action* action, const Dbm_reason* reason);
