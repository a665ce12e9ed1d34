// The records of the body as the writer puts them: objects (head, id
// record, values or parameter sequence), actions in dependency order with
// their parameter lists, nested baskets and single values.

#include "model_file/fil_buffer.h"
#include "model_file/fil_format.h"
#include "file_io/fil_hooks.h"
#include "file_io/fil_output.h"
#include "model_file/fil_state.h"
#include "model_file/fil_write_internal.h"
#include "model_file/fil_write_types.h"
#include "model_file/fil_write_words.h"

#include "dbm/cdl_schema.h"
#include "dbm/dbm_attrib.h"
#include "dbm/dbm_eval.h"
#include "dbm/dbm_marker.h"
#include "dbm/dbm_par_walk.h"
#include "dbm/zor_action.h"
#include "dbm/zor_basket.h"
#include "dbm/zor_id.h"
#include "dbm/zor_node.h"
#include "dbm/zor_object.h"
#include "dbm/zor_par.h"
#include "dbm/zor_value.h"
#include "runtime/fau.h"
#include "runtime/fut.h"
#include "runtime/mem.h"
#include "runtime/mes_print.h"

#include <cstdio>
#include <cstring>
#include <memory>
#include <optional>
#include <vector>

namespace {
void put_word(uint32_t word)
{
    fil_wc().buffer->write_word(word);
}

const char* halves(uint32_t number, char* text, std::size_t size)
{
    std::snprintf(text, size, "%d %d", number >> 16, number & 0xffff);
    return text;
}

bool output_object(const Zor_object* o)
{
    return o != nullptr && o->has_marker(fil_wc().marker) && o->get_flag(flag_output_object);
}

void write_counted_string(const char* text)
{
    const auto n = static_cast<uint32_t>(std::strlen(text));
    put_word(fil_counted_string | (n & fil_low28));
    fil_wc().buffer->put_bytes(text, static_cast<int32_t>(n) + 1);
}

// Completes an id record from the model; false when an entry stays without
// its object.
bool complete_id(Zor_object* o)
{
    Zor_id* id = o->get_id();
    Zor_basket_rec* model = o->get_basket() != nullptr ? o->get_basket()->get_model() : nullptr;
    for (int i = 0; i < id->count; ++i) {
        Zor_id_ref& ref = id->refs()[i];
        if (ref.object == nullptr && ref.unique_nr != 0 && model != nullptr)
            ref.object = model->find_object_by_id(ref.unique_nr, true);
        if (ref.object == nullptr)
            return false;
    }
    return true;
}

void write_user_attributes(Zor_object* o)
{
    Zor_attribute_manager* attribs = o->attribute_manager();
    const std::vector<Dbm_attrib_entry>* entries = attribs != nullptr ? attribs->entries(o) : nullptr;
    const std::vector<Dbm_attrib_entry> copy = entries != nullptr ? *entries : std::vector<Dbm_attrib_entry>{};
    put_word(static_cast<uint32_t>(copy.size()));
    for (const Dbm_attrib_entry& e : copy) {
        fil_wc().buffer->put_string(e.name);
        fil_wc().buffer->put_string(e.text);
        if (e.referenced != nullptr) {
            put_word(fil_attribute_object_kind);
            fil_write_object_reference(e.referenced);
        } else {
            put_word(static_cast<uint16_t>(e.type));
        }
    }
}

void write_object_values(Zor_object* o, const Fil_type_facts& facts, const Dbm_reason* reason)
{
    zor_node_rec* first = facts.objvals;
    for (zor_node_rec* n = first; n != nullptr; n = n->right) {
        if (n != first) {
            if (dbm_node_has_attribute(n, att_objval_temporary))
                continue;
            put_word(fil_tag(fil_code_objval) | (static_cast<uint32_t>(n->number) & fil_low28));
        }
        Zor_value* v = o->GET_OBJVAL(n);
        fil_put_value_frame(v, v != nullptr ? v->get_node() : cdl_get_ref_value_of_objval(n), fil_tag(fil_code_value),
                            reason);
    }
}

// Properties are single parameters: a compound in a property list is never
// walked into.
class Property_visitor : public Dbm_par_visitor {
public:
    bool enter_sequence(Zor_par* p, zor_node_rec* n) override { return compound(p, n); }
    bool enter_star(Zor_par* p, zor_node_rec* n) override { return compound(p, n); }
    bool enter_alt(Zor_par* p, zor_node_rec* n) override { return compound(p, n); }
    void visit_other(Zor_par* p, zor_node_rec* n) override { compound(p, n); }

protected:
    virtual bool compound(Zor_par*, zor_node_rec*) { return false; }
};

// The object's properties as it holds them now, in a list of its own.
class Property_filler : public Property_visitor {
public:
    explicit Property_filler(Zor_object* o) : o_(o) {}
    void visit_object(Zor_par* p, zor_node_rec* node) override
    {
        Zor_object* content = nullptr;
        if (o_->GET_PROPERTY(node, content) && content != nullptr)
            p->set_object(content);
    }
    void visit_value(Zor_par* p, zor_node_rec* node) override
    {
        if (p->get_value() == nullptr)
            p->set_content(dbm_new_value(node->down));
        if (p->get_value() != nullptr && o_->GET_PROPERTY(node, p->get_value()))
            p->set_value_set(true);
    }
    void visit_enum(Zor_par* p, zor_node_rec* node) override
    {
        zor_node_rec* field = nullptr;
        if (o_->GET_PROPERTY(node, field) && field != nullptr)
            p->set_enum(field);
    }

private:
    Zor_object* o_;
};

class Property_writer : public Property_visitor {
public:
    void visit_object(Zor_par* p, zor_node_rec* node) override { fil_write_object_par(p, node); }
    void visit_value(Zor_par* p, zor_node_rec* node) override
    {
        fil_write_value(p->get_value(), p->get_value() != nullptr ? p->get_value()->get_node() : node->down,
                        fil_tag(fil_code_result), &dbm_read_write_for_sequence_par);
    }
    void visit_enum(Zor_par* p, zor_node_rec*) override
    {
        put_word(fil_tag(fil_code_enum) |
                 (p->get_enum() != nullptr ? static_cast<uint32_t>(p->get_enum()->number) & fil_low28 : 0));
    }

protected:
    bool compound(Zor_par*, zor_node_rec*) override
    {
        fau_severe_error("write to file for this kind of property not inplemented");
        stop();
        return false;
    }
};

void walk_properties(Zor_par* first, Dbm_par_visitor& visitor)
{
    for (Zor_par* p = first; p != nullptr && !visitor.stopped(); p = p->get_next())
        dbm_walk_par_node(p->get_node(), p, visitor);
}

// Values alone would lose the properties (no action sets them again), so
// an object whose type has any writes them after its values, in both save
// modes; the reader has always read them there.
bool properties_follow_values(Zor_object* o, const Fil_type_facts& facts)
{
    const Fil_write_context& wc = fil_wc();
    if (!wc.save_evaluated && o->write_value_on())
        return true;
    return !facts.properties.empty();
}

// The properties through a parameter list of the object's own: needed where
// a node brings its own parameter class or is a compound (reported).
void write_property_list(Zor_object* o, Zor_sequence& properties)
{
    Property_filler filler(o);
    walk_properties(properties.first(), filler);
    Property_writer writer;
    walk_properties(properties.first(), writer);
}

// A type's property list, made once a writer and filled again for each of
// its objects: a drawing's dimensions would otherwise make and free a list
// of a dozen parameters each. Only lists of single parameters are kept
// (a compound is reported by the walk each time, on a list of its own).
struct Kept_property_list {
    const zor_node_rec* type = nullptr;
    std::unique_ptr<Zor_sequence> list;
    // While its object is written: a write inside it (a value writing
    // another object of the type) takes a list of its own.
    bool busy = false;
    // Every node of the list is an object, value or enumeration: the list
    // is filled and written in one pass without the walk (which would
    // report any other kind).
    bool direct = false;
};
std::vector<Kept_property_list>& kept_property_lists()
{
    static std::vector<Kept_property_list> lists;
    return lists;
}

bool single_parameters(const Zor_sequence& list)
{
    for (Zor_par* p = list.first(); p != nullptr; p = p->get_next())
        if (!p->is_objectpar() && !p->is_valuepar() && !p->is_enumpar())
            return false;
    return true;
}

bool single_nodes(const Zor_sequence& list)
{
    for (Zor_par* p = list.first(); p != nullptr; p = p->get_next())
        switch (dbm_node_par_kind(p->get_node())) {
        case Dbm_par_kind::object:
        case Dbm_par_kind::any:
        case Dbm_par_kind::value:
        case Dbm_par_kind::enumeration:
            break;
        default:
            return false;
        }
    return true;
}

// The object a property parameter would hold: a plain object parameter
// refuses (with its message) an object of another type than its node's.
Zor_object* property_object(Zor_object* o, zor_node_rec* node)
{
    Zor_object* content = nullptr;
    if (!o->GET_PROPERTY(node, content) || content == nullptr)
        return nullptr;
    if (node->typ == appl_ref_object_of_par && node->down != nullptr && !content->is_of_type(node->down)) {
        Zor_object_par refusing;
        refusing.set_node(node);
        refusing.set_kind(typ_object);
        refusing.set_object(content);
        return refusing.get_object();
    }
    return content;
}

// What the filler's and the writer's walks do for a list of single nodes,
// a parameter at a time. An object is written as the parameter would hold
// it (no parameter class takes objects otherwise than by the node's type),
// without setting and unsetting the parameter for it.
void write_single_properties(Zor_object* o, Zor_sequence& list)
{
    Property_filler filler(o);
    Property_writer writer;
    for (Zor_par* p = list.first(); p != nullptr; p = p->get_next()) {
        zor_node_rec* node = p->get_node();
        switch (dbm_node_par_kind(node)) {
        case Dbm_par_kind::object:
        case Dbm_par_kind::any:
            fil_write_object_reference(property_object(o, node));
            break;
        case Dbm_par_kind::value:
            filler.Property_filler::visit_value(p, node);
            writer.Property_writer::visit_value(p, node);
            break;
        case Dbm_par_kind::enumeration:
            filler.Property_filler::visit_enum(p, node);
            writer.Property_writer::visit_enum(p, node);
            break;
        default:
            break;
        }
    }
}

// Back to what a list made afresh holds: no object, a new value (a value a
// property leaves unset stays the default), no field.
void empty_properties(Zor_sequence& list, bool direct)
{
    for (Zor_par* p = list.first(); p != nullptr; p = p->get_next()) {
        if (p->is_objectpar()) {
            // A list written directly never holds an object.
            if (!direct)
                p->unset();
        } else if (p->is_valuepar()) {
            delete p->get_value();
            p->set_content(dbm_new_value(p->get_node()->down));
            p->set_value_set(false);
        } else {
            p->set_enum(nullptr);
        }
    }
}

void write_property_list(Zor_object* o)
{
    const zor_node_rec* type = o->get_main_type();
    std::vector<Kept_property_list>& lists = kept_property_lists();
    Kept_property_list* kept = nullptr;
    for (Kept_property_list& k : lists)
        if (k.type == type) {
            kept = &k;
            break;
        }
    if (kept == nullptr) {
        auto list = std::make_unique<Zor_sequence>();
        list->build_properties(o->get_main_type(), false);
        if (single_parameters(*list)) {
            const bool direct = single_nodes(*list);
            lists.push_back({type, std::move(list), false, direct});
            kept = &lists.back();
        } else {
            write_property_list(o, *list);
            return;
        }
    } else if (kept->busy) {
        Zor_sequence properties;
        properties.build_properties(o->get_main_type(), false);
        write_property_list(o, properties);
        return;
    } else {
        empty_properties(*kept->list, kept->direct);
    }
    // The list may move while it is busy (a nested write adds a type): it
    // is found again by its type.
    Zor_sequence* list = kept->list.get();
    const bool direct = kept->direct;
    kept->busy = true;
    if (direct)
        write_single_properties(o, *list);
    else
        write_property_list(o, *list);
    for (Kept_property_list& k : kept_property_lists())
        if (k.type == type) {
            // No object stays referred to from the list between writes.
            if (!direct)
                for (Zor_par* p = k.list->first(); p != nullptr; p = p->get_next())
                    if (p->is_objectpar())
                        p->unset();
            k.busy = false;
        }
}

// A value property read into the value kept for the save, reset to a fresh
// one's state first: the bytes of a fresh value filled the same way.
void write_kept_property(Zor_object* o, zor_node_rec* node, Fil_kept_value& kept)
{
    Zor_value* value = kept.held.get();
    value->COPY(kept.fresh.get(), 0);
    kept.busy = true;
    o->GET_PROPERTY(node, value);
    fil_put_value_frame(value, value->get_node(), fil_tag(fil_code_result), &dbm_read_write_for_sequence_par);
    kept.busy = false;
}

// The items of the object's properties, in the order of its property list.
void write_parameter_sequence(Zor_object* o, const Fil_type_facts& facts)
{
    if (!facts.plain) {
        write_property_list(o);
        return;
    }
    for (const Fil_property_step& step : facts.properties) {
        zor_node_rec* node = step.node;
        switch (step.kind) {
        case Dbm_par_kind::object:
        case Dbm_par_kind::any:
            fil_put_reference(property_object(o, node), fil_tag(fil_code_reference));
            break;
        case Dbm_par_kind::value: {
            if (Fil_kept_value* kept = step.kept.get(); kept != nullptr && !kept->busy) {
                write_kept_property(o, node, *kept);
                break;
            }
            std::unique_ptr<Zor_value> value(fil_fresh_property_value(step));
            if (value != nullptr)
                o->GET_PROPERTY(node, value.get());
            fil_write_value(value.get(), value != nullptr ? value->get_node() : node->down, fil_tag(fil_code_result),
                            &dbm_read_write_for_sequence_par);
            break;
        }
        case Dbm_par_kind::enumeration: {
            zor_node_rec* field = nullptr;
            if (!o->GET_PROPERTY(node, field))
                field = nullptr;
            put_word(fil_tag(fil_code_enum) | (field != nullptr ? static_cast<uint32_t>(field->number) & fil_low28 : 0));
            break;
        }
        default:
            break;
        }
    }
}
}  // namespace

void fil_drop_property_lists()
{
    std::vector<Kept_property_list>& lists = kept_property_lists();
    std::erase_if(lists, [](const Kept_property_list& k) { return !k.busy; });
}

// ---- objects -------------------------------------------------------------------------------

void fil_write_object(Zor_object* o)
{
    fil_keep_marks();
    Fil_write_context& wc = fil_wc();
    if (!output_object(o))
        return;
    // Nested objects meet their sessions here; at the top level they are
    // announced already.
    fil_put_session_numbers(o);
    bool with_id = o->get_id() != nullptr;
    if (with_id && !complete_id(o)) {
        // An effect whose key lost an object is kept as a free object.
        o->detach_effect(true);
        with_id = false;
    }
    Zor_action* creator = o->get_is_created_by();
    uint8_t flags = 0;
    if (o->get_flag(flag_hidden_effect))
        flags |= fil_flag_bit(Fil_object_flag::hidden_effect);
    if (o->deleted_on())
        flags |= fil_flag_bit(Fil_object_flag::deleted);
    if (o->valid_on())
        flags |= fil_flag_bit(Fil_object_flag::valid);
    const bool dissolving_other = wc.dissolved != nullptr && o->get_model() != wc.dissolved->get_model();
    const bool with_values = creator == nullptr || wc.save_evaluated || o->write_value_on() || dissolving_other;
    std::optional<Fil_type_facts> own;
    const Fil_type_facts& facts = fil_type_facts(o->get_main_type(), own);
    if (with_values && properties_follow_values(o, facts))
        flags |= fil_flag_bit(Fil_object_flag::properties_follow);
    if (!wc.save_evaluated && creator == nullptr)
        flags |= fil_flag_bit(Fil_object_flag::no_creator);
    const bool attributes = o->get_flag(flag_user_attrib) && o->attribute_manager() != nullptr &&
                            o->attribute_manager()->entries(o) != nullptr;
    if (attributes)
        flags |= fil_flag_bit(Fil_object_flag::user_attributes);
    if (o->inherited_on())
        flags |= fil_flag_bit(Fil_object_flag::inherited);

    fil_put_record_head(o->get_main_type(), fil_tag(fil_code_object), flags);
    if (attributes)
        write_user_attributes(o);
    fil_put_unique_number(static_cast<int32_t>(o->get_unique_nr()));
    if (o->get_flag(flag_name) && o->get_name() != nullptr)
        write_counted_string(o->get_name());
    if (fut_trace_on) {
        char a[32], b[32], c[32];
        Zor_object* owner = o->get_basket() != nullptr ? o->get_basket()->get_owner() : nullptr;
        Zor_object* current = wc.basket != nullptr ? wc.basket->get_owner() : nullptr;
        mes_printf(" fil_write_object:  obj %s %s * name %s * bas %s %s / %s %s \n",
                    dbm_node_name(o->get_main_type()), halves(o->get_unique_nr(), a, sizeof a),
                    o->get_name() != nullptr ? o->get_name() : "", dbm_object_name(owner),
                    halves(owner != nullptr ? owner->get_unique_nr() : 0, b, sizeof b), dbm_object_name(current),
                    halves(current != nullptr ? current->get_unique_nr() : 0, c, sizeof c));
    }
    if (with_id) {
        const Zor_id* id = o->get_id();
        put_word(fil_tag(fil_code_id) | ((static_cast<uint32_t>(id->count) & 0xfff) << 16) |
                 static_cast<uint16_t>(id->semantic_nr));
        fil_write_unique_number(static_cast<int32_t>(id->owner_nr));
        for (int i = 0; i < id->count; ++i) {
            const Zor_id_ref& ref = id->refs()[i];
            put_word(fil_file_number(static_cast<int32_t>(ref.unique_nr)));
            fil_write_object_reference(ref.object);
        }
    }
    const bool view = wc.view_switch && dbm_node_name(o->get_main_type()) != nullptr &&
                      std::strcmp(dbm_node_name(o->get_main_type()), "view") == 0;
    if (view)
        fil_display().detach_view_display(o, true);
    if (with_values) {
        write_object_values(o, facts, creator == nullptr ? &dbm_read_write_for_free_object
                                                         : &dbm_read_write_for_created_object);
        if (fil_has_flag(flags, Fil_object_flag::properties_follow))
            write_parameter_sequence(o, facts);
    } else {
        write_parameter_sequence(o, facts);
    }
    if (view)
        fil_display().detach_view_display(o, false);
}

// ---- parameters ---------------------------------------------------------------------------

void fil_write_object_par(Zor_par* par, zor_node_rec* node)
{
    Zor_object* o = par != nullptr ? par->get_object() : nullptr;
    if (o != nullptr && node != nullptr && node->typ == appl_ref_object_of_par && node->down != nullptr &&
        !o->is_of_type(node->down)) {
        mes_printf("ERROR: fil_write_object_par: type mismatch: par:%s <-> obj:%s\n", dbm_node_name(node->down),
                    dbm_node_name(o->get_main_type()));
        mes_flush();
    }
    fil_put_reference(o, fil_tag(fil_code_reference));
}

namespace {
// An action parameter's item: sequences and stars open with a tag, a star
// ends with a zero word, an alternative names the entry it took.
class Item_writer : public Dbm_par_visitor {
public:
    void visit_object(Zor_par* p, zor_node_rec* n) override { fil_write_object_par(p, n); }
    void visit_value(Zor_par* p, zor_node_rec* n) override
    {
        Zor_value* v = p != nullptr ? p->get_value() : nullptr;
        fil_put_value_frame(v, v != nullptr ? v->get_node() : n->down, fil_tag(fil_code_value),
                            &dbm_read_write_for_action_par);
    }
    void visit_enum(Zor_par* p, zor_node_rec*) override
    {
        put_word(fil_tag(fil_code_enum) |
                 (p != nullptr && p->get_enum() != nullptr ? static_cast<uint32_t>(p->get_enum()->number) & fil_low28 : 0));
    }
    bool enter_sequence(Zor_par*, zor_node_rec*) override
    {
        put_word(fil_tag(fil_code_id));
        return true;
    }
    bool enter_star(Zor_par*, zor_node_rec*) override
    {
        put_word(fil_tag(fil_code_name));
        return true;
    }
    void leave_star(Zor_par*, zor_node_rec*) override { put_word(0); }
    void alt_entry(Zor_par*, zor_node_rec*, zor_node_rec* entry) override { fil_write_node_reference_of(entry); }
};
}  // namespace

void fil_write_par_list(Zor_par* first, Zor_action*, zor_node_rec* node)
{
    if (node == nullptr)
        return;
    Item_writer writer;
    Zor_par* p = first;
    auto write = [&](zor_node_rec* n) {
        // A sequence directly in a list is written only with content: files
        // of older versions have no item for it, and readers skip it when
        // no sequence tag stands there.
        switch (dbm_node_par_kind(n)) {
        // The single kinds straight away, as the writer's visit takes them.
        case Dbm_par_kind::object:
        case Dbm_par_kind::any:
            writer.visit_object(p, n);
            break;
        case Dbm_par_kind::value:
            writer.visit_value(p, n);
            break;
        case Dbm_par_kind::enumeration:
            writer.visit_enum(p, n);
            break;
        default:
            if (p != nullptr || dbm_node_par_kind(n) != Dbm_par_kind::sequence)
                dbm_walk_par_node(n, p, writer);
            break;
        }
        if (p != nullptr)
            p = p->get_next();
    };
    if (node->typ == appl_objects_of_application) {
        for (zor_node_rec* n : dbm_property_nodes(node))
            write(n);
        return;
    }
    // An action's or a sequence's parameter nodes: one loop, its step inline.
    zor_node_rec* n = node->typ == appl_actions_of_application ? cdl_get_pars_of_action(node)
                      : node->typ == appl_sequence_of_par       ? cdl_get_pars_of_sequence(node)
                                                                : nullptr;
    for (; n != nullptr; n = n->right)
        write(n);
}

// ---- actions ------------------------------------------------------------------------------

void fil_write_action(Zor_action* a)
{
    Fil_write_context& wc = fil_wc();
    if (wc.dissolved != nullptr && a->get_model() != wc.dissolved->get_model())
        return;
    zor_node_rec* node = a->get_node();
    if (dbm_node_has_attribute(node, att_action_pre_action))
        a->PRE_ACTION(&dbm_pre_or_post_for_io);
    const bool elsewhere = a->get_basket() != wc.basket;
    uint8_t flags = 0;
    if (a->inherited_on())
        flags |= fil_flag_bit(Fil_action_flag::inherited);
    if (!a->valid_on())
        flags |= fil_flag_bit(Fil_action_flag::not_valid);
    if (elsewhere)
        flags |= fil_flag_bit(Fil_action_flag::other_basket);
    fil_put_record_head(node, fil_tag(fil_code_action), flags);
    Zor_basket_rec* saved = wc.basket;
    if (elsewhere) {
        fil_write_object_reference(a->get_basket()->get_owner());
        wc.basket = a->get_basket();
    }
    std::vector<Zor_object*> effects;
    for (Zor_object* e : a->get_effects())
        if (output_object(e))
            effects.push_back(e);
    std::size_t next_effect = 0;
    if (Zor_object* r = a->select_result()) {
        fil_put_reference(r, fil_tag(fil_code_result));
    } else if (!effects.empty()) {
        fil_write_reference(effects[0], fil_tag(fil_code_effect));
        next_effect = 1;
    }
    fil_put_unique_number(static_cast<int32_t>(a->get_unique_nr()));
    for (; next_effect < effects.size(); ++next_effect)
        fil_write_reference(effects[next_effect], fil_tag(fil_code_effect));
    if (fut_trace_on) {
        char x[32], y[32], z[32];
        Zor_object* owner = a->get_basket() != nullptr ? a->get_basket()->get_owner() : nullptr;
        Zor_object* current = saved != nullptr ? saved->get_owner() : nullptr;
        mes_printf(" fil_write_action:  act %s %s * bas %s %s / %s %s \n", dbm_node_name(node),
                    halves(a->get_unique_nr(), x, sizeof x), dbm_object_name(owner),
                    halves(owner != nullptr ? owner->get_unique_nr() : 0, y, sizeof y), dbm_object_name(current),
                    halves(current != nullptr ? current->get_unique_nr() : 0, z, sizeof z));
    }
    fil_write_par_list(a->get_pars(), a, node);
    if (dbm_node_has_attribute(node, att_action_post_action))
        a->POST_ACTION(&dbm_pre_or_post_for_io);
    wc.basket = saved;
}

namespace {
bool writable_action(const Zor_action* a)
{
    return a->has_marker(fil_wc().marker) && a->get_flag(flag_output_action);
}

// A treated action's mark is not asked for again in the pass.
void set_treated(Zor_action* a)
{
    a->set_flag(flag_action_treated, true);
    if (const Fil_write_context& wc = fil_wc(); wc.clearing_marks)
        dbm_marker_clear(wc.marker, a);
}

// Writes what an object's state needs up to (not including) `bound`.
void write_actions_of(Zor_object* o, Zor_action* bound, int depth)
{
    if (depth > fil_max_basket_levels)
        return;
    if (Zor_action* c = o->get_is_created_by(); c != nullptr && !c->get_flag(flag_action_treated)) {
        if (writable_action(c))
            fil_write_action(c);
        set_treated(c);
    }
    bool stopped_at_bound = false;
    if (!o->is_manipulated()) {
        o->set_flag(flag_object_complete, true);
        return;
    }
    const std::vector<Zor_object_par*> manipulators = o->get_is_manip_by();
    for (std::size_t i = 0; i < manipulators.size(); ++i) {
        Zor_action* m = manipulators[i]->get_owner();
        if (m == nullptr)
            continue;
        if (m == bound) {
            stopped_at_bound = true;
            break;
        }
        if (m->get_flag(flag_action_treated))
            continue;
        std::vector<Zor_object*> victims;
        m->traverse_victims([](Zor_action*, Zor_object* v, void* d) {
            static_cast<std::vector<Zor_object*>*>(d)->push_back(v);
        }, &victims);
        for (Zor_object* v : victims)
            write_actions_of(v, m, depth + 1);
        if (writable_action(m)) {
            fil_write_action(m);
            set_treated(m);
        } else {
            for (std::size_t j = i; j < manipulators.size(); ++j)
                if (Zor_action* later = manipulators[j]->get_owner())
                    set_treated(later);
            break;
        }
    }
    if (!stopped_at_bound)
        o->set_flag(flag_object_complete, true);
}
}  // namespace

void fil_write_actions_of_basket(Zor_basket_rec* basket, const Fil_listed_objects& listed)
{
    if (basket == nullptr)
        return;
    const int marker = fil_wc().marker;
    fil_walk_basket_objects(basket, listed, [marker](Zor_object* o) {
        if (o->has_marker(marker) && !o->get_flag(flag_object_complete))
            write_actions_of(o, nullptr, 0);
        if (o->get_user_rec() != nullptr && o->has_marker(marker) && fil_nested_content_belongs(o))
            fil_write_actions_of_basket(o->get_user_rec());
        // Its mark is asked for later only as an effect of its creator,
        // which the step above has treated.
        if (fil_wc().clearing_marks)
            dbm_marker_clear(marker, o);
    });
}

// ---- nested baskets -------------------------------------------------------------------------

void fil_write_basket(Zor_basket_rec* basket, Zor_value* referring)
{
    Fil_write_context& wc = fil_wc();
    if (!wc.active && !wc.auxiliary) {
        fau_severe_error("No file opened to write basket");
        return;
    }
    if (basket == nullptr)
        return;
    fil_keep_marks();
    Zor_basket_rec* saved_basket = wc.basket;
    const zor_boolean saved_evaluated = wc.save_evaluated;
    const int32_t saved_objects = wc.object_count;
    const int32_t saved_actions = wc.action_count;
    wc.basket = basket;
    wc.object_count = 0;
    wc.action_count = 0;
    if (Zor_object* owner = basket->get_owner(); owner != nullptr && !owner->has_marker(wc.marker)) {
        owner->set_marker(wc.marker);
        owner->set_flag(flag_object_complete, false);
        owner->set_flag(flag_output_object, true);
        ++wc.object_count;
    }
    // The actions a definition record names are written even where the
    // template inherits them: the record refers to them.
    const int saved_named = wc.uda_marker;
    int named = dbm_invalid_marker;
    if (referring != nullptr && (named = dbm_alloc_marker()) != dbm_invalid_marker) {
        wc.uda_marker = named;
        referring->FIND_ACTION(
            [](Zor_action** action, void* marker) {
                if (*action != nullptr)
                    (*action)->set_marker(*static_cast<int*>(marker));
            },
            &named);
    }
    fil_collect_basket(basket, nullptr);
    if (referring != nullptr)
        referring->FIND_OBJECT(fil_collect_referenced_object, nullptr);
    fil_write_ud_table();
    const bool definition = fil_kind_is(wc.kind, "udot") || fil_kind_is(wc.kind, "uda") || fil_kind_is(wc.kind, "udv");
    if (definition) {
        mes_printf("Writing %d objects and %d actions on file \"%s\" ... \n", wc.object_count, wc.action_count,
                    basket->file_name.content());
        mes_flush();
    }
    for (Zor_object* o = basket->first_object(); o != nullptr; o = Zor_basket_rec::next_object(o))
        fil_write_session_numbers(o);
    for (Zor_object* o = basket->first_object(); o != nullptr && !fil_write_stopped();
         o = Zor_basket_rec::next_object(o)) {
        fil_prefetch_object(Zor_basket_rec::next_object(o));
        fil_write_object(o);
    }
    fil_write_actions_of_basket(basket);
    if (definition) {
        mes_printf("    Done.\n");
        mes_flush();
    }
    put_word(0);
    if (named != dbm_invalid_marker)
        dbm_release_marker(named);
    wc.uda_marker = saved_named;
    wc.basket = saved_basket;
    wc.save_evaluated = saved_evaluated;
    wc.object_count = saved_objects;
    wc.action_count = saved_actions;
}

void fil_write_user_basket(Zor_basket_rec* user_record)
{
    Fil_write_context& wc = fil_wc();
    if (user_record == nullptr || wc.buffer == nullptr)
        return;
    fil_keep_marks();
    Zor_basket_rec* saved = wc.basket;
    wc.basket = user_record;
    for (Zor_object* o = user_record->first_object(); o != nullptr; o = Zor_basket_rec::next_object(o))
        fil_write_object(o);
    put_word(0);
    wc.basket = saved;
}

// ---- one value ----------------------------------------------------------------------------------

zor_boolean fil_value_to_buffer(Zor_value* value, char** block, int32_t* length)
{
    if (block != nullptr)
        *block = nullptr;
    if (length != nullptr)
        *length = 0;
    if (value == nullptr || block == nullptr || length == nullptr)
        return false;
    Fil_write_context& wc = fil_wc();
    fil_buffer_class* saved_buffer = wc.buffer;
    const Dbm_reason* saved_reason = wc.reason;
    fil_buffer_class buffer(100000, fil_buffer_class::mode_memory);
    wc.buffer = &buffer;
    wc.reason = &dbm_no_reason;
    {
        // The value's own bytes go to the writer handed; what it writes
        // through the services (references, nested values) to the context's
        // buffer, which is the same.
        Zor_fil_model_output_class writer(&buffer);
        value->WRITE_TO_FILE(&writer);
    }
    wc.buffer = saved_buffer;
    wc.reason = saved_reason;
    int32_t n = 0;
    char* bytes = buffer.take_block(&n);
    *block = new char[static_cast<std::size_t>(n) + 1];
    if (n > 0)
        std::memcpy(*block, bytes, static_cast<std::size_t>(n));
    (*block)[n] = 0;
    *length = n;
    mem_free(bytes);
    return true;
}
