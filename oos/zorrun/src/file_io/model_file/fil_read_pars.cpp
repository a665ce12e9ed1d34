// Reading parameters of actions and properties of objects, and optional
// records. A parameter whose stored data does not fit its node reports the
// node as failing: the caller repairs it where possible and offers the same
// data to the next parameter.

#include "model_file/fil_buffer.h"
#include "model_file/fil_fixups.h"
#include "model_file/fil_format.h"
#include "file_io/fil_input.h"
#include "file_io/fil_output.h"
#include "model_file/fil_read_internal.h"
#include "model_file/fil_state.h"

#include "dbm/cdl_schema.h"
#include "dbm/dbm_eval.h"
#include "dbm/dbm_optional.h"
#include "dbm/dbm_par_walk.h"
#include "dbm/nod_manage.h"
#include "dbm/zor_action.h"
#include "dbm/zor_basket.h"
#include "dbm/zor_node.h"
#include "dbm/zor_object.h"
#include "dbm/zor_par.h"
#include "runtime/fau.h"
#include "runtime/fut.h"
#include "runtime/mes.h"
#include "runtime/mes_print.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <memory>
#include <optional>
#include <typeinfo>
#include <vector>

namespace {

int32_t position()
{
    return fil_rs().buffer->get_position();
}

// Back to where a parameter began, to offer its words to the next one. A
// read past the end of the file stays noticed: the read then fails.
void go_back(int32_t at)
{
    Fil_read_state& rs = fil_rs();
    if (fil_position_ok(at))
        rs.buffer->set_position(at);
}

// An address spread over all 64 bits, whose top bits choose a place among
// a few: records of one size lie in arrays, and their low bits repeat.
uint64_t spread_address(const void* address)
{
    return static_cast<uint64_t>(reinterpret_cast<uintptr_t>(address)) * 0x9E3779B97F4A7C15u;
}

// Most object parameters are of the framework's own class: its test is a
// comparison, the general cast a walk of the class hierarchy. The others
// are of a module's classes, a few hundred parameters a class in a model:
// whether a class derives from the framework's is kept for the classes met
// last, in a place found from the address of their type's record.
Zor_object_par* as_object_par(Zor_par* par)
{
    // By the records' addresses: the comparison of two types compares their
    // names when the records differ.
    const std::type_info& type = typeid(*par);
    if (&type == &typeid(Zor_object_par))
        return static_cast<Zor_object_par*>(par);
    struct Known {
        const std::type_info* type = nullptr;
        bool object_par = false;
    };
    static std::array<Known, 16> known;  // 2^4 places
    Known& k = known[spread_address(&type) >> 60];
    if (k.type == &type)
        return k.object_par ? static_cast<Zor_object_par*>(par) : nullptr;
    Zor_object_par* cast = dynamic_cast<Zor_object_par*>(par);
    // (A class holding the parameter in another base than the framework's
    // class is cast each time.)
    if (cast == nullptr || static_cast<void*>(cast) == static_cast<void*>(par))
        k = {&type, cast != nullptr};
    return cast;
}

bool writable(Zor_action* action)
{
    return action == nullptr || action->first_exec_on() || fil_rs().overwrite;
}

[[gnu::cold, gnu::noinline]] void print_skip(const char* format, Zor_action* action)
{
    mes_printf(format, action != nullptr ? dbm_node_name(action->get_node()) : "NULL");
    mes_flush();
}

void verbose_skip(const char* format, Zor_action* action)
{
    if (mes_verbose) [[unlikely]]
        print_skip(format, action);
}

// Reads one parameter by its node's kind. An alternative answers the
// parameter of the chosen node in `replacement`; the caller puts it in place
// of the alternative (or drops it). The entry chosen in an alternative reads
// an object as an action parameter, with the repairs of alternatives.
zor_node_rec* read_item(Zor_par* par, zor_node_rec* node, Zor_action* action, Zor_object* owner,
                        Zor_par** replacement, bool in_alt = false);

// ---- the single kinds ------------------------------------------------------------------------

[[gnu::cold, gnu::noinline]] void trace_obj_par(const Zor_object* o, const zor_node_rec* node)
{
    if (o != nullptr) {
        mes_printf(" fil_read_obj_par:  obj %d %d  type %s \n", o->get_unique_nr() >> 16, o->get_unique_nr() & 0xffff,
                    dbm_node_name(node->down));
        if (o->get_is_created_by() != nullptr)
            mes_printf("    obj->get_is_created_by() type %s \n", dbm_node_name(o->get_is_created_by()->get_node()));
        else
            mes_printf("    obj->get_is_created_by() == NULL / absolute ");
    } else {
        mes_printf(" fil_read_obj_par: obj==NULL type %s \n", dbm_node_name(node->down));
    }
}

zor_node_rec* read_obj_par(Zor_par* par, zor_node_rec* node, Zor_action* action, Zor_object* owner, bool in_alt)
{
    Zor_object* o = fil_read_reference_intern(node->down, action, owner);
    if (in_alt)
        o = fil_repair_alt_par_if_needed(o, node, action);
    if (fut_trace_on) [[unlikely]]
        trace_obj_par(o, node);
    if (action != nullptr && !action->first_exec_on()) {
        verbose_skip("skip object_par of %s action\n", action);
        return nullptr;
    }
    fil_par_pre(par, action, owner);
    auto* op = as_object_par(par);
    if (op != nullptr)
        op->unset();
    par->set_kind(typ_object);
    if (o == nullptr && fil_rs().reference_left_empty) {
        fil_par_post(par, action, owner);
        return nullptr;
    }
    if (o == nullptr)
        return node;
    if (op == nullptr || !o->is_of_type(node->down) ||
        !(action != nullptr ? op->set_linked_object(o) : op->set_object(o)))
        return fil_repair_incompatible_par(par, node, action, owner, true) ? nullptr : node;
    fil_par_post(par, action, owner);
    return nullptr;
}

zor_node_rec* read_obj_prop(Zor_par* par, zor_node_rec* node, Zor_object* owner)
{
    Fil_read_state& rs = fil_rs();
    rs.buffer->step_back_word();
    fil_par_pre(par, nullptr, owner);
    Zor_object* previous = par->is_objectpar() ? par->get_object() : nullptr;
    const Fil_reference_read read = fil_read_reference_at(previous, false);
    if (read.wait) {
        Fil_unresolved place;
        place.kind = Fil_unresolved::parameter;
        place.par = par;
        place.object = owner;
        place.previous = previous;
        fil_queue_reference(std::move(place), read.position);
    }
    Zor_object* o = read.object;
    if (o != nullptr && node->down != nullptr && node->typ == appl_ref_object_of_par && !o->is_of_type(node->down))
        return node;
    if (o != nullptr) {
        fil_set_property_object(owner, par, o);
    } else if (previous == nullptr) {
        fil_repair_incompatible_par(par, node, nullptr, owner, false);
    }
    par->set_kind(node->typ == appl_any_of_par ? typ_any : typ_object);
    fil_par_post(par, nullptr, owner);
    return nullptr;
}

zor_node_rec* read_value_par(Zor_par* par, zor_node_rec* node, Zor_action* action, Zor_object* owner)
{
    if (writable(action)) {
        fil_par_pre(par, action, owner);
        Zor_value* value = par->get_value();
        Zor_value* read_into = value;
        zor_boolean ok;
        if (read_into != nullptr) {
            ok = dbm_load_value_type(nullptr, read_into, false);
        } else {
            ok = dbm_load_value_type(node->down, read_into, false);
            if (ok && read_into != nullptr && par->kind() == typ_value) {
                par->set_content(read_into);
                read_into = nullptr;
            }
            if (read_into != nullptr) {
                fil_forget_unresolved(read_into);
                delete read_into;
            }
        }
        zor_node_rec* failure = nullptr;
        if (ok && par->get_value() != nullptr) {
            par->set_kind(typ_value);
            par->set_value_set(true);
            // The value is the file's now, also where an optional of the
            // active model made the parameter: the journal would leave it
            // to the replay's optional.
            par->set_given(true);
        } else {
            failure = node;
        }
        fil_par_post(par, action, owner);
        return failure;
    }
    Zor_value* none = nullptr;
    const zor_boolean ok = dbm_load_value_type(nullptr, none, true);
    if (!ok && fil_rs().buffer->read_error())
        verbose_skip("skip value_par of %s action has failed !!!\n", action);
    else
        verbose_skip("skip value_par of %s action\n", action);
    return ok || !fil_rs().buffer->read_error() ? nullptr : node;
}

zor_node_rec* read_enum_par(Zor_par* par, zor_node_rec* node, Zor_action* action, Zor_object* owner)
{
    // An enumeration without a field is written as the code alone.
    if (fil_code(fil_rs().word) == fil_code_enum && (fil_rs().word & fil_low28) == 0) {
        const bool held = par->kind() == typ_enum && par->get_enum() != nullptr;
        par->set_kind(typ_enum);
        if (held && writable(action)) {
            fil_par_pre(par, action, owner);
            par->set_enum(nullptr);
            fil_par_post(par, action, owner);
        }
        return nullptr;
    }
    zor_node_rec* field = nod_find_node(static_cast<int32_t>(fil_rs().word & fil_low28));
    if (fil_code(fil_rs().word) != fil_code_enum || field == nullptr || !fil_is_enum_field(node, field))
        return node;
    par->set_kind(typ_enum);
    if (writable(action)) {
        fil_par_pre(par, action, owner);
        par->set_enum(field);
        fil_par_post(par, action, owner);
    } else {
        verbose_skip("skip enum_par of %s action\n", action);
    }
    return nullptr;
}

zor_node_rec* read_star_par(Zor_par* par, zor_node_rec* node, Zor_action* action, Zor_object* owner)
{
    Fil_read_state& rs = fil_rs();
    if (fil_code(rs.word) != fil_code_name)
        return node;
    fil_next_word();
    auto* star = dynamic_cast<Zor_star*>(par);
    par->set_kind(typ_star);
    zor_node_rec* element_node = cdl_get_par_of_star(node);
    if (element_node == nullptr || star == nullptr)
        return node;
    fil_par_pre(par, action, owner);
    zor_node_rec* failure = nullptr;
    while (rs.word != 0 && !rs.buffer->read_error()) {
        const int32_t start = position();
        Zor_par* element = dbm_prepare_par(element_node, true, action);
        if (element == nullptr)
            return node;
        Zor_par* replacement = nullptr;
        zor_node_rec* failed = read_item(element, element_node, action, owner, &replacement);
        if (replacement != nullptr) {
            fil_delete_par(element);
            element = replacement;
        }
        if (failed != nullptr && fil_repair_incompatible_par(element, element_node, action, owner, true))
            failed = nullptr;
        failure = failed;
        if (failed == nullptr && (action == nullptr || action->first_exec_on())) {
            star->append_par(element);
        } else {
            if (failed == nullptr)
                verbose_skip("skip star_par of %s action\n", action);
            fil_delete_par(element);
        }
        fil_next_word();
        // Every element moves on by at least one word.
        if (position() <= start)
            break;
    }
    fil_par_post(par, action, owner);
    return failure;
}

bool direct_alternative(const zor_node_rec* alt, const zor_node_rec* candidate)
{
    for (const zor_node_rec* c = cdl_get_pars_of_alt(alt); c != nullptr; c = c->right)
        if (c == candidate)
            return true;
    return false;
}

zor_node_rec* read_alt_par(Zor_par* par, zor_node_rec* node, Zor_action* action, Zor_object* owner,
                           Zor_par** replacement)
{
    Fil_read_state& rs = fil_rs();
    const int32_t remembered = position() - 4;
    const uint32_t remembered_word = rs.word;
    // An action's alternative whose node carries its own pre and post
    // actions runs those (the post action with the branch read in its
    // place); any other runs the parameters' own.
    const Zor_par_node_spec* spec = dbm_par_spec(node);
    const bool of_action = action != nullptr || owner == nullptr;
    if (of_action && spec != nullptr && spec->pre_action != nullptr)
        dbm_call_node_pre_action(node, par, action, &dbm_pre_or_post_for_io);
    else if (dbm_node_has_attribute(node, att_par_pre_action))
        fil_par_pre(par, action, owner);
    zor_node_rec* chosen = fil_read_node_from_current();
    if (chosen == nullptr || !direct_alternative(node, chosen))
        chosen = fil_find_alternative_by_index(node, static_cast<int32_t>(rs.word & fil_low28));
    Zor_par* fresh = chosen != nullptr ? dbm_prepare_par(chosen, true, action) : nullptr;
    if (fresh == nullptr) {
        go_back(remembered + 4);
        rs.word = remembered_word;
        return node;
    }
    fil_next_word();
    const int32_t content = position() - 4;
    const uint32_t content_word = rs.word;
    Zor_par* inner = nullptr;
    zor_node_rec* failed = read_item(fresh, chosen, action, owner, &inner, true);
    if (inner != nullptr) {
        fil_delete_par(fresh);
        fresh = inner;
    }
    if (failed != nullptr && fil_repair_incompatible_par(fresh, chosen, action, owner, true))
        failed = nullptr;
    if (failed != nullptr) {
        go_back(content + 4);
        rs.word = content_word;
        fil_delete_par(fresh);
        return node;
    }
    *replacement = fresh;
    if (of_action && spec != nullptr && spec->post_action != nullptr)
        dbm_call_node_post_action(node, fresh, action, &dbm_pre_or_post_for_io);
    else if (dbm_node_has_attribute(node, att_par_post_action))
        fil_par_post(fresh, action, owner);
    return nullptr;
}

zor_node_rec* read_any_par(Zor_par* par, zor_node_rec*, Zor_action* action, Zor_object* owner)
{
    if (action != nullptr) {
        Zor_object* o = fil_read_reference_intern(nullptr, action, owner);
        if (!action->first_exec_on()) {
            verbose_skip("skip any_par of %s action\n", action);
            return nullptr;
        }
        fil_par_pre(par, action, owner);
        auto* op = as_object_par(par);
        if (op != nullptr)
            op->unset();
        par->set_kind(typ_any);
        if (o != nullptr && op != nullptr && op->set_object(o)) {
            op->link_to_object();
        } else if (o == nullptr && !fil_load_aborted() && !fil_rs().reference_left_empty) {
            // (A reference out of an instance's copied content stays empty
            // for the instance's own parameter object: nothing to tell.)
            mes_printf("Can not resolve object parameter !");
            mes_flush();
        }
    } else {
        fil_rs().buffer->step_back_word();
        fil_par_pre(par, nullptr, owner);
        Fil_unresolved place;
        place.kind = Fil_unresolved::parameter;
        place.par = par;
        place.object = owner;
        place.previous = par->get_object();
        if (Zor_object* o = fil_read_reference_into(place, false); o != nullptr)
            fil_set_property_object(owner, par, o);
        par->set_kind(typ_any);
    }
    fil_par_post(par, action, owner);
    return nullptr;
}

// The file decides how many members a compound has: the reader reads
// them itself and never lets the walk descend.
class Item_reader : public Dbm_par_visitor {
public:
    enum class Mode { parameter, in_alt, property };
    Item_reader(Zor_action* action, Zor_object* owner, Zor_par** replacement, Mode mode)
        : action_(action), owner_(owner), replacement_(replacement), mode_(mode) {}

    zor_node_rec* failed = nullptr;

    void visit_object(Zor_par* par, zor_node_rec* node) override
    {
        if (mode_ == Mode::in_alt || (mode_ == Mode::parameter && action_ != nullptr))
            failed = read_obj_par(par, node, action_, owner_, mode_ == Mode::in_alt);
        else
            failed = read_obj_prop(par, node, owner_);
    }
    void visit_any(Zor_par* par, zor_node_rec* node) override
    {
        failed = mode_ == Mode::property ? read_obj_prop(par, node, owner_) : read_any_par(par, node, action_, owner_);
    }
    void visit_value(Zor_par* par, zor_node_rec* node) override { failed = read_value_par(par, node, action_, owner_); }
    void visit_enum(Zor_par* par, zor_node_rec* node) override { failed = read_enum_par(par, node, action_, owner_); }
    bool enter_star(Zor_par* par, zor_node_rec* node) override
    {
        if (!refused_as_property(node))
            failed = read_star_par(par, node, action_, owner_);
        return false;
    }
    bool enter_alt(Zor_par* par, zor_node_rec* node) override
    {
        if (!refused_as_property(node))
            failed = read_alt_par(par, node, action_, owner_, replacement_);
        return false;
    }
    bool enter_sequence(Zor_par* par, zor_node_rec* node) override
    {
        if (!refused_as_property(node)) {
            failed = fil_read_par_list(par, node, action_, owner_);
            fil_rs().buffer->step_back_word();
        }
        return false;
    }
    void visit_other(Zor_par*, zor_node_rec* node) override { refused_as_property(node); }

private:
    bool refused_as_property(zor_node_rec* node)
    {
        if (mode_ != Mode::property)
            return false;
        fau_severe_error("read from file for this kind of property not inplemented");
        failed = node;
        return true;
    }

    Zor_action* action_;
    Zor_object* owner_;
    Zor_par** replacement_;
    Mode mode_;
};

zor_node_rec* read_item(Zor_par* par, zor_node_rec* node, Zor_action* action, Zor_object* owner,
                        Zor_par** replacement, bool in_alt)
{
    // The single kinds straight away, as the reader's visit would take them;
    // compounds and the rest through the walk.
    switch (dbm_node_par_kind(node)) {
    case Dbm_par_kind::object:
        return in_alt || action != nullptr ? read_obj_par(par, node, action, owner, in_alt)
                                           : read_obj_prop(par, node, owner);
    case Dbm_par_kind::any:
        return read_any_par(par, node, action, owner);
    case Dbm_par_kind::value:
        return read_value_par(par, node, action, owner);
    case Dbm_par_kind::enumeration:
        return read_enum_par(par, node, action, owner);
    default:
        break;
    }
    Item_reader reader(action, owner, replacement, in_alt ? Item_reader::Mode::in_alt : Item_reader::Mode::parameter);
    dbm_walk_par_node(node, par, reader);
    return reader.failed;
}

// A property by its node's kind, as the reader's visit in property mode
// takes it.
zor_node_rec* read_property_item(Zor_par* par, zor_node_rec* node, Zor_object* owner)
{
    switch (dbm_node_par_kind(node)) {
    case Dbm_par_kind::object:
    case Dbm_par_kind::any:
        return read_obj_prop(par, node, owner);
    case Dbm_par_kind::value:
        return read_value_par(par, node, nullptr, owner);
    case Dbm_par_kind::enumeration:
        return read_enum_par(par, node, nullptr, owner);
    default:
        break;
    }
    Item_reader reader(nullptr, owner, nullptr, Item_reader::Mode::property);
    dbm_walk_par_node(node, par, reader);
    return reader.failed;
}

// The nodes of a parameter list, copied: reading a parameter may load a
// definition that changes the schema's lists. Most lists fit in place, so
// the list costs no allocation for every action and sequence of a file.
class Node_list {
public:
    Node_list() = default;
    Node_list(const Node_list&) = delete;
    Node_list& operator=(const Node_list&) = delete;
    void assign(zor_node_rec* first)
    {
        std::size_t count = 0;
        for (zor_node_rec* n = first; n != nullptr; n = n->right)
            ++count;
        zor_node_rec** to = reserve(count);
        for (zor_node_rec* n = first; n != nullptr; n = n->right)
            *to++ = n;
    }
    void assign(const std::vector<zor_node_rec*>& list)
    {
        std::copy(list.begin(), list.end(), reserve(list.size()));
    }
    std::size_t size() const { return size_; }
    zor_node_rec* operator[](std::size_t i) const { return data_[i]; }

private:
    zor_node_rec** reserve(std::size_t count)
    {
        if (count > in_place_.size()) {
            more_.resize(count);
            data_ = more_.data();
        }
        size_ = count;
        return data_;
    }

    // Only [0, size_) is ever read: left unset, as every list's copy starts.
    std::array<zor_node_rec*, 16> in_place_;
    std::vector<zor_node_rec*> more_;
    zor_node_rec** data_ = in_place_.data();
    std::size_t size_ = 0;
};

// The live list of an action node when it is longer than the copy.
void extend_to_lent(Node_list& nodes, zor_node_rec* action_node)
{
    std::size_t count = 0;
    for (zor_node_rec* n = cdl_get_pars_of_action(action_node); n != nullptr; n = n->right)
        ++count;
    if (count > nodes.size())
        nodes.assign(cdl_get_pars_of_action(action_node));
}

// Whether the parameter of a node (and of the nodes inside it) is made the
// same whenever it is made before its read: no optional can answer for it,
// and it has no pre or post event that could look at the action's list.
// `victims` is set when a node of the tree is a victim's.
bool made_alike_before_read(const zor_node_rec* node, int depth, bool& victims)
{
    constexpr uint32_t events = att_par_pre_action | att_par_post_action;
    // Deeper trees than any schema's are left to the list made at once.
    if (node == nullptr || depth > 8 || (node->codeset & events) != 0)
        return false;
    victims = victims || dbm_node_has_attribute(node, att_par_victim);
    switch (dbm_node_par_kind(node)) {
    case Dbm_par_kind::object:
    case Dbm_par_kind::any:
    case Dbm_par_kind::value:
    case Dbm_par_kind::enumeration:
        return dbm_optional_never_found(node);
    case Dbm_par_kind::star:
        return made_alike_before_read(cdl_get_par_of_star(node), depth + 1, victims);
    case Dbm_par_kind::sequence:
    case Dbm_par_kind::alt:
        for (const zor_node_rec* m = node->typ == appl_alt_of_par ? cdl_get_pars_of_alt(node)
                                                                  : cdl_get_pars_of_sequence(node);
             m != nullptr; m = m->right)
            if (!made_alike_before_read(m, depth + 1, victims))
                return false;
        return true;
    case Dbm_par_kind::none:
        break;
    }
    return false;
}

// The list read into the parameters of `first` on, or, with `make`, into
// parameters made one by one (an action's list only).
zor_node_rec* read_list(Zor_par* par, zor_node_rec* node, Zor_action* action, Zor_object* owner, bool make);

}  // namespace

namespace {
bool pars_made_as_read(const zor_node_rec* action_node, bool& victims)
{
    victims = false;
    // A user-defined action's list may change while its record is read; an
    // action's pre action sees its list before the read.
    if (dbm_node_has_attribute(action_node, att_action_pre_action) || cdl_node_is_uda_node(action_node))
        return false;
    for (const zor_node_rec* n = cdl_get_pars_of_action(action_node); n != nullptr; n = n->right)
        if (!made_alike_before_read(n, 0, victims))
            return false;
    return true;
}

// The answers for the action nodes met last, kept while no optional is
// stored (the answer then rests on the nodes alone) for one read and as
// long as no node changes.
struct Made_as_read_answer {
    const zor_node_rec* node = nullptr;
    uint64_t read = 0;
    uint64_t changes = 0;
    bool answer = false;
    bool victims = false;
};
std::array<Made_as_read_answer, 8> made_as_read_answers;  // 2^3 places
}  // namespace

bool fil_pars_made_as_read(const zor_node_rec* action_node, bool& victims)
{
    if (!dbm_optionals_none_stored())
        return pars_made_as_read(action_node, victims);
    Made_as_read_answer& kept = made_as_read_answers[spread_address(action_node) >> 61];
    const uint64_t read = fil_rs().read_serial;
    if (kept.node != action_node || kept.read != read || kept.changes != dbm_codeset_changes) {
        kept = {action_node, read, dbm_codeset_changes};
        kept.answer = pars_made_as_read(action_node, kept.victims);
    }
    victims = kept.victims;
    return kept.answer;
}

zor_node_rec* fil_read_new_action_pars(Zor_action* action, zor_node_rec* node)
{
    return read_list(nullptr, node, action, nullptr, true);
}

// ---- lists -----------------------------------------------------------------------------------------

zor_node_rec* fil_read_par_list(Zor_par* par, zor_node_rec* node, Zor_action* action, Zor_object* owner)
{
    return read_list(par, node, action, owner, false);
}

namespace {

zor_node_rec* read_list(Zor_par* par, zor_node_rec* node, Zor_action* action, Zor_object* owner, bool make)
{
    Fil_read_state& rs = fil_rs();
    if (node == nullptr)
        return nullptr;
    Node_list nodes;
    Zor_sequence* holder = nullptr;
    // An action's list is held by a sequence only while an alternative is
    // put in place of one of its parameters: nearly every action has none.
    Zor_par* action_list = nullptr;
    Zor_par* first = nullptr;
    if (node->typ == appl_actions_of_application) {
        nodes.assign(cdl_get_pars_of_action(node));
        action_list = make ? nullptr : action != nullptr ? action->get_pars() : par;
        first = action_list;
    } else if (make) {
        return node;
    } else if (node->typ == appl_sequence_of_par) {
        nodes.assign(cdl_get_pars_of_sequence(node));
        holder = dynamic_cast<Zor_sequence*>(par);
        if (holder == nullptr)
            return node;
        if (holder->first() == nullptr)
            dbm_prepare_par_list(holder, cdl_get_pars_of_sequence(node), action, true);
        first = holder->first();
        if (fil_code(rs.word) != fil_code_id)
            return node;
        fil_next_word();
        fil_par_pre(par, action, owner);
    } else if (node->typ == appl_objects_of_application) {
        nodes.assign(dbm_property_nodes(node));
        first = par;
    } else {
        return node;
    }
    zor_node_rec* failure = nullptr;
    Zor_par* p = first;
    // With `make`: the last parameter of the list and how many nodes have
    // one.
    Zor_par* tail = nullptr;
    std::size_t made = 0;
    auto append = [&](Zor_par* made_par) {
        if (tail != nullptr)
            tail->set_next(made_par);
        else
            action_list = made_par;
        tail = made_par;
    };
    std::size_t i = 0;
    for (; i < nodes.size() && (make || p != nullptr) && failure == nullptr; ++i) {
        zor_node_rec* n = nodes[i];
        if (make) {
            // No optional answers for it (fil_pars_made_as_read).
            p = dbm_prepare_par(n, false, action);
            if (p == nullptr)
                break;
            append(p);
            ++made;
        }
        if (rs.buffer->read_error()) {
            failure = n;
            break;
        }
        // A sequence directly in a list has an item only in newer files.
        if (n->typ == appl_sequence_of_par && fil_code(rs.word) != fil_code_id) {
            p = p->get_next();
            continue;
        }
        const int32_t remembered = position() - 4;
        const uint32_t remembered_word = rs.word;
        Zor_par* current = p;
        Zor_par* replacement = nullptr;
        zor_node_rec* failed = read_item(current, n, action, owner, &replacement);
        if (replacement != nullptr) {
            std::optional<Zor_sequence> temporary;
            Zor_sequence* in = holder;
            if (node->typ == appl_actions_of_application) {
                temporary.emplace();
                temporary->set_list(action_list);
                in = &*temporary;
            }
            const bool replaced = (action == nullptr || action->first_exec_on()) && in != nullptr &&
                                  Zor_sequence::replace_in(in, current, replacement, false, false);
            if (temporary)
                action_list = temporary->take_list();
            if (replaced) {
                fil_delete_par(current);
                current = replacement;
                if (make)
                    tail = current;
            } else {
                verbose_skip("skip alt_par of %s action\n", action);
                fil_delete_par(replacement);
            }
        }
        if (failed != nullptr) {
            // Data that does not fit counts as absent: the same words are
            // offered to the next parameter once the failure is repaired.
            if (fil_repair_incompatible_par(current, n, action, owner, true))
                failed = nullptr;
            go_back(remembered + 4);
            rs.word = remembered_word;
            failure = failed;
        } else {
            fil_next_word();
        }
        p = current->get_next();
        // A parameter's post action may lend the action's node further
        // parameters (an action whose parameters follow a text it is
        // given): the list read goes on with them.
        if (i + 1 == nodes.size() && failure == nullptr && p != nullptr && node->typ == appl_actions_of_application)
            extend_to_lent(nodes, node);
    }
    // What the file does not give is made as the action would have made it.
    for (; make && made < nodes.size(); ++made)
        if (Zor_par* rest = dbm_prepare_par(nodes[made], false, action); rest != nullptr)
            append(rest);
    if (failure == nullptr && i < nodes.size())
        failure = nodes[i];
    if (node->typ == appl_actions_of_application) {
        if (action != nullptr)
            action->set_pars(action_list);
    } else if (node->typ == appl_sequence_of_par) {
        fil_par_post(par, action, owner);
    }
    return failure;
}

}  // namespace

zor_node_rec* fil_read_par_list_next(Zor_par* par, zor_node_rec* node, Zor_action* action, Zor_object* owner)
{
    fil_next_word();
    zor_node_rec* failure = fil_read_par_list(par, node, action, owner);
    fil_rs().buffer->step_back_word();
    return failure;
}

zor_boolean fil_read_property(Zor_par* par, Zor_object* object)
{
    Fil_read_state& rs = fil_rs();
    zor_node_rec* node = par != nullptr ? par->get_node() : nullptr;
    if (node == nullptr)
        return false;
    const int32_t remembered = position() - 4;
    const uint32_t remembered_word = rs.word;
    zor_node_rec* failed = read_property_item(par, node, object);
    if (failed != nullptr) {
        fil_repair_incompatible_par(par, node, nullptr, object, true);
        go_back(remembered + 4);
        rs.word = remembered_word;
        return false;
    }
    fil_next_word();
    return true;
}

// ---- optional records ---------------------------------------------------------------------------

namespace {
int level_of_kind(const zor_node_rec* kind)
{
    if (fil_kind_is(kind, "system_config"))
        return dbm_optional_level_system;
    if (fil_kind_is(kind, "user_config"))
        return dbm_optional_level_user;
    if (fil_kind_is(kind, "model"))
        return dbm_optional_level_model;
    return 0;
}

std::vector<std::unique_ptr<Fil_optional_when_loaded>>& waiting_optionals()
{
    static std::vector<std::unique_ptr<Fil_optional_when_loaded>> list;
    return list;
}

void attach_waiting(zor_node_rec* node, void* data)
{
    auto& list = waiting_optionals();
    for (auto it = list.begin(); it != list.end(); ++it)
        if (it->get() == data) {
            Fil_optional_when_loaded* record = it->release();
            list.erase(it);
            fil_attach_optional_when_loaded(node, record);
            return;
        }
}
}  // namespace

void fil_read_optional(zor_node_rec* node)
{
    Fil_read_state& rs = fil_rs();
    if ((static_cast<uint32_t>(node->number) & fil_marked) != 0)
        rs.buffer->get_int();
    fil_next_word();
    const int level = level_of_kind(rs.kind);
    switch (node->typ) {
    case appl_ref_object_of_par:
    case appl_any_of_par: {
        Zor_object* o = fil_read_reference_intern(nullptr, nullptr, nullptr);
        if (o == nullptr)
            fau_severe_error("optional object not found !");
        else if (level != 0)
            dbm_set_optional_object(node, o, level, rs.basket);
        break;
    }
    case appl_ref_value_of_par: {
        Zor_value* value = nullptr;
        if (!dbm_load_value_type(node->down, value, false) || value == nullptr)
            fau_severe_error("Reading optional value failed !");
        else if (level != 0)
            dbm_set_optional_value(node, value, level, rs.basket);
        if (value != nullptr) {
            fil_forget_unresolved(value);
            delete value;
        }
        break;
    }
    case appl_ref_enum_of_par: {
        zor_node_rec* field = nod_find_node(static_cast<int32_t>(rs.word & fil_low28));
        if (field == nullptr)
            fau_severe_error("unknown enu node loaded !");
        else if (level != 0)
            dbm_add_optional_enum(node, field, level, rs.basket);
        break;
    }
    default:
        return;
    }
    fil_next_word();
}

void fil_set_optional_when_loaded(uint32_t number)
{
    Fil_read_state& rs = fil_rs();
    auto record = std::make_unique<Fil_optional_when_loaded>();
    record->kind_word = static_cast<uint32_t>(rs.buffer->get_int());
    record->file_kind = rs.kind;
    record->basket = rs.basket;
    fil_next_word();
    bool keep = true;
    switch (record->kind_word) {
    case 0x90000000u:
        record->object = fil_read_reference_intern(nullptr, nullptr, nullptr);
        if (record->object == nullptr) {
            mes_printf("optional object not found\n");
            keep = false;
        }
        break;
    case 0xc0000000u:
        record->field = nod_find_node(static_cast<int32_t>(rs.word & fil_low28));
        if (record->field == nullptr) {
            mes_printf("Reading optional enu failed\n");
            keep = false;
        }
        break;
    case 0x70000000u: {
        Zor_value* value = nullptr;
        if (!dbm_load_value_type(nullptr, value, false) || value == nullptr) {
            mes_printf("Reading optional value failed in fil_set_optional_when_loaded\n");
            keep = false;
        }
        if (value != nullptr)
            fil_forget_unresolved(value);
        record->value = value;
        break;
    }
    default:
        fau_severe_error("Reading optional information of unknown node has failed");
        keep = false;
        break;
    }
    mes_flush();
    fil_next_word();
    // A node that exists already takes no optional of another kind.
    if (!keep || nod_find_node(static_cast<int32_t>(number)) != nullptr) {
        delete record->value;
        return;
    }
    Fil_optional_when_loaded* waiting = record.get();
    waiting_optionals().push_back(std::move(record));
    nod_wait_for_node(static_cast<int32_t>(number), attach_waiting, waiting);
}
