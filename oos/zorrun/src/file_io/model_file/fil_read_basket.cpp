// The body reader: the records of one basket (sessions, value records,
// optional records, objects, actions) and the resynchronisation after
// damage.

#include "model_file/fil_buffer.h"
#include "model_file/fil_fixups.h"
#include "model_file/fil_format.h"
#include "file_io/fil_hooks.h"
#include "file_io/fil_input.h"
#include "file_io/fil_output.h"
#include "model_file/fil_read_internal.h"
#include "model_file/fil_state.h"
#include "file_io/fil_ud_table.h"
#include "file_io/fil_translators.h"

#include "dbm/dbm_load_table.h"
#include "dbm/dbm_basic_nodes.h"
#include "dbm/dbm_eval.h"
#include "dbm/zor_group.h"

#include "dbm/cdl_schema.h"
#include "dbm/dbm_attrib.h"
#include "dbm/dbm_models.h"
#include "dbm/dbm_services.h"
#include "dbm/nod_manage.h"
#include "dbm/zor_action.h"
#include "dbm/zor_basket.h"
#include "dbm/zor_id.h"
#include "dbm/zor_node.h"
#include "dbm/zor_object.h"
#include "dbm/zor_par.h"
#include "dbm/zor_value.h"
#include "runtime/fau.h"
#include "runtime/fut.h"
#include "runtime/fut_mapped.h"
#include "runtime/mem_map_ahead.h"
#include "runtime/mes_print.h"
#include "runtime/zor_stop.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstring>
#include <optional>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

namespace {

// The lists the properties of a type's objects are read into, object after
// object, when the objects hold them themselves (single values and
// enumerations, and for objects that hold their property objects, object
// references): one list a type for the read instead of one made and freed
// for every object. Each object starts from the list as it was made, filled
// from the object, as build_par_sequence leaves a fresh list. A list is the
// caller's while an object is read (a read inside the read, of a
// definition, may clear the rest) and comes back with give_back. A few types
// are kept at once, so that objects of two types in turn keep theirs.
class Property_scratch {
public:
    // The list for the object, ready to read into; `answered` is false when
    // the object did not answer for a property (the list is then to be the
    // object's own).
    Zor_par* take(Zor_object* o, bool& answered)
    {
        Entry& e = entry_for(o->get_main_type());
        Zor_par* list = nullptr;
        if (e.list.first() != nullptr) {
            list = e.list.take_list();
            if (!reset(e, list)) {
                Zor_par::delete_chain(list);
                list = nullptr;
            }
        }
        if (list == nullptr) {
            Zor_sequence fresh;
            fresh.build_properties(o->get_main_type(), false);
            list = fresh.take_list();
        }
        answered = o->fill_plain_property_list(list);
        return list;
    }
    // The list taken for an object of `type`, for the next object.
    void give_back(Zor_par* list, const zor_node_rec* type)
    {
        Entry* e = find(type);
        if (e != nullptr && e->read == fil_rs().read_serial && e->list.first() == nullptr)
            e->list.set_list(list);
        else
            Zor_par::delete_chain(list);
    }
    void clear()
    {
        for (Entry& e : entries_)
            e.clear();
    }

private:
    struct Entry {
        zor_node_rec* type = nullptr;
        uint64_t read = 0;
        Zor_sequence list;
        Zor_sequence made;
        void clear()
        {
            Zor_par::delete_chain(list.take_list());
            Zor_par::delete_chain(made.take_list());
            type = nullptr;
        }
    };

    Entry* find(const zor_node_rec* type)
    {
        for (Entry& e : entries_)
            if (e.type == type && e.made.first() != nullptr)
                return &e;
        return nullptr;
    }

    // The type's entry of this read, made when there is none (in place of
    // the entry asked for longest ago).
    Entry& entry_for(zor_node_rec* type)
    {
        const uint64_t serial = fil_rs().read_serial;
        Entry* e = find(type);
        if (e != nullptr && e->read == serial)
            return *e;
        if (e == nullptr) {
            e = &entries_[next_];
            next_ = (next_ + 1) % entries_.size();
        }
        e->clear();
        e->type = type;
        e->read = serial;
        e->made.build_properties(type, false);
        return *e;
    }

    // Back to the state the list was made in.
    static bool reset(Entry& e, Zor_par* list)
    {
        Zor_par* m = e.made.first();
        for (Zor_par* p = list; p != nullptr; p = p->get_next(), m = m->get_next()) {
            if (m == nullptr || p->kind() != m->kind())
                return false;
            if (p->kind() == typ_value) {
                if ((p->get_value() == nullptr) != (m->get_value() == nullptr))
                    return false;
                if (p->get_value() != nullptr)
                    p->get_value()->COPY(m->get_value(), 0);
            } else {
                p->set_content(m->get_content());
            }
            p->copy_flags(*m);
        }
        return m == nullptr;
    }

    std::array<Entry, 4> entries_;
    std::size_t next_ = 0;
};

Property_scratch& property_scratch()
{
    static Property_scratch scratch;
    return scratch;
}

int32_t position()
{
    return fil_rs().buffer->get_position();
}

int32_t remaining()
{
    const fil_buffer_class* b = fil_rs().buffer;
    return b->size() - b->get_position();
}

void fail_message(const char* format)
{
    mes_printf(format, position());
    mes_flush();
}

bool first_resync_shown = false;

// ---- resynchronisation -------------------------------------------------------------------------

bool valid_record_start(uint32_t word)
{
    const uint32_t code = fil_code(word);
    if (code == fil_code_end)
        return true;
    if (code != fil_code_action && code != fil_code_object)
        return false;
    uint32_t n = word & fil_low28;
    if ((n & fil_marked) != 0) {
        const session_translator* sessions = fil_rs().sessions;
        const uint32_t s = (n & ~fil_marked) >> 16;
        if (sessions == nullptr || static_cast<int>(s) > sessions->highest())
            return false;
        n = ((static_cast<uint32_t>(sessions->get(static_cast<int>(s))) << 16) | (n & 0xffff)) | fil_marked;
    }
    return fil_node_of_kind(n, code == fil_code_action ? appl_actions_of_application : appl_objects_of_application) !=
           nullptr;
}

// Outside a repair a damaged record ends the read: the bytes skipped to
// the next record could hold records, and a model that lacks them is not
// the file's.
bool resynchronise()
{
    Fil_read_state& rs = fil_rs();
    if (!fut_repair_model) {
        mes_printf("%s", fil_read_report(false).content());
        mes_flush();
        return false;
    }
    const uint32_t remembered_word = rs.word;
    const int32_t remembered = position();
    mes_printf("%s", fil_read_report(true).content());
    mes_flush();
    for (int32_t offset = 1; offset < 100000; ++offset) {
        const int32_t at = remembered + offset;
        if (static_cast<int64_t>(at) + 4 > rs.buffer->size())
            break;
        rs.buffer->set_position(at);
        const auto word = static_cast<uint32_t>(rs.buffer->get_int());
        if (!valid_record_start(word))
            continue;
        rs.word = word;
        mes_printf("Success: Found next valid position on file: %d.\n", at);
        mes_printf("         %d invalid bytes on file were skipped.\n\n", at + 4 - remembered);
        mes_flush();
        if (!first_resync_shown) {
            first_resync_shown = true;
            if (!fut_batch && fau_display().has_message_box())
                fau_display().message_box(
                    "Reading problem:\nLook background window.\nTry to edit invalid object or action parameter.\n\n"
                    "Hint for action parameter:\nAll action parameter starting with printed parameter are invalid[ OK ]");
        }
        return true;
    }
    rs.word = remembered_word;
    rs.buffer->set_position(remembered);
    mes_printf("File cannot be read completely.\n");
    mes_flush();
    return false;
}

// ---- objects -----------------------------------------------------------------------------------

struct Attribute {
    Zor_dynstring name;
    Zor_dynstring text;
    int16_t kind = 0;
    Zor_object* referenced = nullptr;
    bool refers = false;
    int32_t position = 0;
};

bool read_attributes(std::vector<Attribute>& attributes)
{
    Fil_read_state& rs = fil_rs();
    const auto count = static_cast<uint32_t>(rs.buffer->get_int());
    // Each attribute takes at least two NULs and a kind word.
    if (rs.buffer->read_error() || count > static_cast<uint32_t>(remaining()) / 6)
        return false;
    for (uint32_t i = 0; i < count; ++i) {
        Attribute a;
        if (!rs.buffer->get_string(a.name) || !rs.buffer->get_string(a.text))
            return false;
        const auto kind = static_cast<uint32_t>(rs.buffer->get_int());
        a.kind = static_cast<int16_t>(kind & 0xffff);
        if (kind == fil_attribute_object_kind) {
            a.refers = true;
            a.kind = 4;
            Fil_unresolved none;
            a.position = position();
            a.referenced = fil_read_reference_into(none, true);
        }
        if (rs.buffer->read_error())
            return false;
        attributes.push_back(std::move(a));
    }
    return true;
}

// The value of a named object; the counted string has its own length. A
// count that does not end the text at its NUL (or ends it past another) is
// damage: what it would skip holds records.
bool read_name(uint32_t word, Zor_dynstring& name, bool& named)
{
    Fil_read_state& rs = fil_rs();
    const uint32_t n = word & fil_low28;
    if (static_cast<int64_t>(n) + 1 > remaining())
        return false;
    const char* start = rs.buffer->get_free_area();
    if (start[n] != 0 || std::memchr(start, 0, n) != nullptr)
        return false;
    named = n <= static_cast<uint32_t>(fil_max_name);
    if (named)
        name = Zor_dynstring(start, n);
    rs.buffer->set_position(position() + static_cast<int32_t>(n) + 1);
    return true;
}

struct Pending_id_entry {
    int index;
    int32_t position;
};

// Reads an id record whose first word is the current word.
Zor_id* read_id(std::vector<Pending_id_entry>& pending)
{
    Fil_read_state& rs = fil_rs();
    const uint32_t word = rs.word;
    const auto semantic = static_cast<int16_t>(word & 0xffff);
    const auto count = static_cast<uint16_t>((word >> 16) & 0xfff);
    uint32_t owner = 0;
    if (!fil_read_number(&owner, true)) {
        fau_severe_error("Reading an action number has failed");
        return nullptr;
    }
    // Each reference takes a number word and at least two reference words.
    if (static_cast<int64_t>(count) * 12 > remaining())
        return nullptr;
    Zor_id* id = Zor_id::create(count);
    id->semantic_nr = semantic;
    id->owner_nr = owner;
    for (int i = 0; i < count; ++i) {
        const auto stored = static_cast<uint32_t>(rs.buffer->get_int()) & fil_low28;
        uint32_t number = fil_translate_number(stored, rs.keep_numbers, true);
        if (number == 0 && !rs.keep_numbers)
            number = fil_translate_number(stored, true, false);
        const int32_t at = position();
        Fil_unresolved none;
        Zor_object* o = fil_read_reference_into(none, true);
        if (o == nullptr)
            pending.push_back({i, at});
        else if (number == 0)
            number = o->get_unique_nr();
        id->refs()[i] = Zor_id_ref{o, number};
        if (rs.buffer->read_error()) {
            dbm_free_id(id);
            return nullptr;
        }
    }
    return id;
}

bool inside_root(Zor_object* o)
{
    return fil_rs().nested_root != nullptr && fil_in_root_basket(o);
}

// Reads an object's values; the current word is the first value record.
bool read_object_values(Zor_object* o, bool fresh)
{
    Fil_read_state& rs = fil_rs();
    const zor_boolean saved_overwrite = rs.overwrite;
    if (inside_root(o))
        rs.overwrite = true;
    const bool load = fresh || rs.overwrite || (o->get_flag(flag_user_type) && rs.nested_root != nullptr);
    zor_node_rec* first = cdl_get_objvals_of_object(o->get_main_type());
    Zor_value* value = load && first != nullptr ? o->GET_OBJVAL(first) : nullptr;
    if (!load && mes_verbose)
        mes_printf("skip %s\n", dbm_node_name(o->get_main_type()));
    const int32_t after_first = position();
    Zor_value* v = value;
    bool ok = dbm_load_value_type(nullptr, v, value == nullptr);
    if (v != value) {
        fil_forget_unresolved(v);
        delete v;
        v = value;
    }
    // A value cut off by the end of the file is not searched for; outside a
    // repair none is (what lies between would be left out).
    if (!ok && value != nullptr && !rs.buffer->read_error()) {
        Zor_object* owner = o->get_basket() != nullptr ? o->get_basket()->get_owner() : nullptr;
        mes_printf("ERROR: fil_read_basket/fil_object: fil_read_value has failed: objval node: %s   file position :%d  layer:%s\n",
                    dbm_node_name(value->get_node()), position(), dbm_object_name(owner));
        for (int attempt = 1; attempt <= 999 && !ok && fut_repair_model; ++attempt) {
            const int64_t at = static_cast<int64_t>(after_first) - 10 + attempt;
            if (at < 0 || at + 4 > rs.buffer->size())
                continue;
            rs.buffer->clear_read_error();
            rs.buffer->set_position(static_cast<int32_t>(at));
            fil_next_word();
            ok = dbm_load_value_type(nullptr, v, false);
            if (ok)
                mes_printf("... success after %d tries.\n", attempt);
        }
        mes_flush();
    }
    // A value passed over (the object was there before the read) that
    // cannot be read fails the record all the same.
    if (!ok) {
        fail_message("ERROR: fil_read_basket file position:%d, fil_object/read objval failed.\n");
        rs.overwrite = saved_overwrite;
        return false;
    }
    fil_next_word();
    while (fil_code(rs.word) == fil_code_objval && !rs.buffer->read_error()) {
        zor_node_rec* node = fil_node_of_kind(rs.word & fil_low28, appl_objvals_of_object);
        if (node == nullptr) {
            mes_printf("unknown object value loaded\n");
            mes_flush();
        }
        Zor_value* further = load && node != nullptr ? o->GET_OBJVAL(node) : nullptr;
        fil_next_word();
        Zor_value* w = further;
        const bool read = dbm_load_value_type(nullptr, w, further == nullptr);
        if (w != further) {
            fil_forget_unresolved(w);
            delete w;
        }
        if (!read) {
            fail_message("ERROR: fil_read_basket file position:%d, fil_object/read objval2 failed.\n");
            rs.overwrite = saved_overwrite;
            return false;
        }
        if (further == nullptr && mes_verbose)
            mes_printf("skip %s\n", dbm_node_name(node));
        fil_next_word();
    }
    rs.overwrite = saved_overwrite;
    return true;
}

// The file table names an external layer's file under the number the layer
// was written with; a layer read under a new number (a model read into
// another) finds its file by that number too, or its content could not be
// loaded.
// The file is found by the number in its header, the one it was written
// with: that number is kept for the layer's new one.
std::unordered_map<uint32_t, uint32_t>& renumbered_external_layers()
{
    static std::unordered_map<uint32_t, uint32_t> numbers;
    return numbers;
}

void carry_external_layer_file(Zor_object* o, uint32_t written_as)
{
    const Zor_basket_rec* inner = o->get_user_rec();
    if (inner == nullptr || !inner->external)
        return;
    Fil_ud_file_table& table = fil_global_ud_table();
    const Fil_ud_file_table::Entry* entry = table.find(written_as);
    if (entry == nullptr || table.find(o->get_unique_nr()) != nullptr)
        return;
    const std::string name = entry->name;
    zor_node_rec* kind = entry->kind;
    table.store(o->get_unique_nr(), kind, name.c_str());
    // A layer read from a file that itself renumbered it keeps the first.
    auto& numbers = renumbered_external_layers();
    const auto earlier = numbers.find(written_as);
    numbers[o->get_unique_nr()] = earlier != numbers.end() ? earlier->second : written_as;
}

// Id entries whose objects come later in the file are resolved at the end.
void queue_pending_ids(Zor_object* o, const std::vector<Pending_id_entry>& pending_ids)
{
    Fil_read_state& rs = fil_rs();
    for (const Pending_id_entry& p : pending_ids) {
        Fil_unresolved e;
        e.kind = Fil_unresolved::id_entry;
        e.object = o;
        e.index = p.index;
        e.position = p.position;
        e.basket = rs.basket;
        fil_queue_unresolved(std::move(e));
    }
}

// User attributes go onto an object read fresh (or overwritten); one that
// refers to an object not read yet waits for the end of the file.
void apply_user_attributes(Zor_object* o, const std::vector<Attribute>& attributes, bool fresh)
{
    Fil_read_state& rs = fil_rs();
    bool refers = false;
    for (const Attribute& a : attributes)
        refers = refers || a.refers;
    if (refers && rs.user_attrib_group != nullptr)
        rs.user_attrib_group->store_object(o, true);
    if (attributes.empty() || !(fresh || rs.overwrite))
        return;
    Zor_attribute_manager* attribs = o->attribute_manager();
    if (attribs == nullptr)
        return;
    for (const Attribute& a : attributes) {
        attribs->set(o, a.name, a.referenced, a.text, a.kind);
        if (a.refers && a.referenced == nullptr) {
            Fil_unresolved e;
            e.kind = Fil_unresolved::attribute;
            e.object = o;
            e.name = a.name.content();
            e.text = a.text.content();
            e.position = a.position;
            e.basket = rs.basket;
            fil_queue_unresolved(std::move(e));
        }
    }
}

// Reads the object's property list. Returns the reader's scratch list when
// it held every property completely (the caller closes the object with it
// and gives it back), else null; `settled` tells that the object took its
// properties and keeps no list.
Zor_par* read_object_properties(Zor_object* o, bool fresh, bool& settled, Property_scratch& lists)
{
    Fil_read_state& rs = fil_rs();
    // An object made here whose properties it holds itself reads them
    // into the reader's list; it keeps a list of its own only when
    // that list would hold more than a copy.
    Zor_par* list = nullptr;
    Zor_par* scratch = nullptr;
    bool complete = false;
    bool made_here = false;
    // One that also holds its property objects (single properties of any
    // parameter class: a parameter's state is its content, its bits and its
    // value, which the list's reset restores) reads into the reader's list
    // as its own while it reads (a reference read later is entered into
    // it) and gives it back once it took every property.
    bool lent = false;
    const bool first_read = o->get_master_action() == nullptr && rs.fresh != nullptr && o->get_flag(flag_read_fresh) &&
                            o->first_eval_on() && rs.check_list != nullptr;
    if (first_read && o->holds_plain_properties()) {
        list = scratch = lists.take(o, complete);
        if (!complete)
            o->set_master_action(list);
    } else if (first_read && !o->get_flag(flag_user_type) && o->holds_property_objects() &&
               dbm_properties_answered_by_object(o->get_main_type())) {
        made_here = lent = true;
        list = lists.take(o, complete);
        o->set_master_action(list);
    } else {
        made_here = o->get_master_action() == nullptr && fresh && o->first_eval_on() && rs.check_list != nullptr;
        if (o->get_master_action() == nullptr || fresh || rs.overwrite)
            o->build_par_sequence(nullptr, false);
        list = o->get_master_action();
    }
    // Complete: every property read as it stands, none waiting for a
    // reference read later.
    const std::size_t waiting = rs.unresolved != nullptr ? rs.unresolved->size() : 0;
    bool all_read = true;
    for (Zor_par* p = list; p != nullptr; p = p->get_next())
        if (!fil_read_property(p, o)) {
            complete = all_read = false;
            if (rs.buffer->read_error())
                break;
        }
    if (rs.unresolved != nullptr && rs.unresolved->size() != waiting)
        complete = false;
    // A list made here holding only what the object answers for goes at
    // once: a drawing of many such objects would hold every list until the
    // end of the read.
    if (made_here && all_read && !rs.buffer->read_error() && (rs.unresolved == nullptr || rs.unresolved->size() == waiting)) {
        if (lent) {
            // The list goes back only as the object's list still (the
            // object keeps whatever list it made itself, and its check).
            settled = fil_settle_held_properties(o) && o->get_master_action() == list;
            if (settled) {
                o->set_master_action(nullptr);
                lists.give_back(list, o->get_main_type());
            }
        } else {
            settled = fil_give_held_properties(o);
        }
    }
    if (scratch != nullptr && list != o->get_master_action()) {
        if (complete)
            return list;
        o->set_master_action(list);
    }
    return nullptr;
}

[[gnu::cold, gnu::noinline]] void trace_object(zor_node_rec* node, Zor_object* o)
{
    mes_printf(" fil_object:  obj %s %d %d  ostate %x \n", dbm_node_name(node), o->get_unique_nr() >> 16,
                o->get_unique_nr() & 0xffff, o->flags());
}

[[gnu::cold, gnu::noinline]] void trace_action(zor_node_rec* node, Zor_action* action)
{
    mes_printf(" fil_action:  act %s %d %d  astate %x ostate %x \n", dbm_node_name(node),
                action->get_unique_nr() >> 16, action->get_unique_nr() & 0xffff, action->flags(),
                action->select_result() != nullptr ? action->select_result()->flags() : 0);
}

bool read_object_record(Property_scratch& lists)
{
    Fil_read_state& rs = fil_rs();
    const uint32_t number = fil_record_type_number(rs.word);
    zor_node_rec* node = fil_node_of_kind(number, appl_objects_of_application);
    if (node == nullptr && (number & fil_marked) != 0)
        node = dbm_find_and_load_udot(number);
    if (node == nullptr || node->typ != appl_objects_of_application || dbm_object_spec(node) == nullptr) {
        if (fut_trace_on)
            mes_printf(" ===> dbm_load_object_type: type not found  %d %d \n", (number >> 16) & 0xf7ff, number & 0xffff);
        fail_message("ERROR: fil_read_basket file position:%d, fil_object/object_node failed\n");
        return false;
    }
    rs.record_version_position = position();
    fil_version_byte();
    const auto flags = static_cast<uint8_t>(rs.buffer->get_char());
    std::vector<Attribute> attributes;
    if (fil_has_flag(flags, Fil_object_flag::user_attributes) && !read_attributes(attributes)) {
        fail_message("ERROR: fil_read_basket file position:%d, fil_object/user attributes failed\n");
        return false;
    }
    // Inherited parts of user objects keep their numbers.
    const bool inherited_user = fil_has_flag(flags, Fil_object_flag::inherited) &&
                                (dbm_is_node_x_subclass_of_y(node, dbm_basic_object_node("user")) ||
                                 (static_cast<uint32_t>(node->number) & fil_marked) != 0);
    const bool renumber = !rs.keep_numbers && !inherited_user;
    uint32_t unique = 0, session_only = 0;
    const uint32_t number_word = fil_next_word();
    const zor_boolean saved_keep = rs.keep_numbers;
    rs.keep_numbers = !renumber;
    const bool got_number = fil_read_object_number(&unique, number_word, renumber, &session_only);
    rs.keep_numbers = saved_keep;
    if (!got_number) {
        fail_message("ERROR: fil_read_basket file position:%d, fil_object/number failed\n");
        return false;
    }
    if (!renumber)
        unique = session_only;
    if (rs.nested_root != nullptr && session_only == rs.file_number)
        rs.root_record_read = true;
    fil_next_word();
    Zor_dynstring name;
    bool named = false;
    if (fil_code(rs.word) == fil_code_name) {
        if (!read_name(rs.word, name, named)) {
            fail_message("ERROR: fil_read_basket file position:%d, fil_object/name failed\n");
            return false;
        }
        fil_next_word();
    }
    Zor_id* id = nullptr;
    std::vector<Pending_id_entry> pending_ids;
    if (fil_code(rs.word) == fil_code_id) {
        id = read_id(pending_ids);
        if (id == nullptr) {
            fail_message("ERROR: fil_read_basket file position:%d, fil_object/id record failed\n");
            return false;
        }
        fil_next_word();
    }
    Zor_object* o = dbm_prepare_object(rs.basket, node, unique, id, false, false);
    if (o == nullptr) {
        dbm_free_id(id);
        fail_message("ERROR: fil_read_basket file position:%d, fil_object/prepare failed\n");
        return false;
    }
    // References written with the former number find the object through the
    // load's table.
    if (renumber && session_only != unique && dbm_load_object_table != nullptr)
        dbm_load_object_table->record(session_only, o);
    const bool fresh = o->first_eval_on() && !o->get_flag(flag_in_basket);
    // An object this read made, or one it found and read over, has a record
    // of its own before: two records of one number are a damaged file, and
    // the second would take the first one's object over.
    if (!fresh && ((rs.fresh != nullptr && o->get_flag(flag_read_fresh)) ||
                   (rs.read_over != nullptr && !rs.read_over->insert(o).second))) {
        if (o->get_id() != id)
            dbm_free_id(id);
        fail_message("ERROR: fil_read_basket file position:%d, fil_object/number of an object read before\n");
        return false;
    }
    if (fresh && rs.fresh != nullptr && !o->get_flag(flag_read_fresh)) {
        o->set_flag(flag_read_fresh, true);
        rs.fresh->add_made(o);
    }
    if (o->get_id() != id)
        dbm_free_id(id);
    else
        queue_pending_ids(o, pending_ids);
    apply_user_attributes(o, attributes, fresh);
    if (named)
        o->set_name(name, true);

    bool values_read = false;
    if (fil_code(rs.word) == fil_code_value) {
        if (!read_object_values(o, fresh)) {
            fil_close_object(o, false, flags);
            return false;
        }
        values_read = true;
    }
    Zor_par* given = nullptr;
    bool settled = false;
    if (!values_read || fil_has_flag(flags, Fil_object_flag::properties_follow))
        given = read_object_properties(o, fresh, settled, lists);
    fil_close_object(o, values_read, flags, given, settled);
    if (given != nullptr)
        lists.give_back(given, o->get_main_type());
    if (renumber && session_only != o->get_unique_nr())
        carry_external_layer_file(o, session_only);
    fil_add_view_merge(o, session_only, o->get_unique_nr());
    if (fut_trace_on) [[unlikely]]
        trace_object(node, o);
    return !rs.buffer->read_error();
}

// ---- actions -----------------------------------------------------------------------------------

// A product read for an action: usable when no other action claims it.
Zor_object* product_for(Zor_object* o, Zor_action* action)
{
    if (o == nullptr)
        return nullptr;
    Zor_action* creator = o->get_is_created_by();
    return creator == nullptr || creator == action ? o : nullptr;
}

// A record of an action in another basket names the user object owning
// that basket first. With numbers kept a missing owner is reported later.
bool enter_owner_basket(bool& missing_owner)
{
    Fil_read_state& rs = fil_rs();
    fil_next_word();
    Zor_object* owner = fil_read_reference_intern(nullptr, nullptr, nullptr);
    if (owner != nullptr && owner->get_flag(flag_user_type) && owner->get_user_rec() != nullptr) {
        rs.basket = owner->get_user_rec();
    } else if (rs.keep_numbers) {
        missing_owner = true;
    } else {
        fail_message("ERROR: fil_read_basket file position:%d fil_object/read objval2 failed\n");
        return false;
    }
    return true;
}

// What stands before the action's parameters: its first effect or its
// result, and its number.
struct Action_head {
    uint32_t number = 0;
    Zor_object* result = nullptr;
    Zor_object* first_effect = nullptr;
    bool had_result = false;
    bool had_effect = false;
    bool missing_effects = false;
};

bool read_action_head(zor_node_rec* node, Action_head& head)
{
    Fil_read_state& rs = fil_rs();
    fil_next_word();
    if (fil_code(rs.word) == fil_code_effect) {
        head.had_effect = true;
        head.first_effect = fil_read_reference_intern(nullptr, nullptr, nullptr);
        if (head.first_effect == nullptr && !rs.keep_numbers) {
            fail_message("ERROR: fil_read_basket file position:%d fil_action/fil_effect failed\n");
            return false;
        }
        if (head.first_effect != nullptr && head.first_effect->get_id() != nullptr)
            head.number = head.first_effect->get_id()->owner_nr;
        if (head.first_effect == nullptr && fut_repair_model)
            head.missing_effects = true;
    } else if (fil_code(rs.word) == fil_code_result) {
        head.had_result = true;
        head.result = fil_read_reference_intern(nullptr, nullptr, nullptr);
        if (head.result == nullptr && !rs.keep_numbers) {
            fail_message("fil_read_basket file positon:%d fil_action/read result failed\n");
            return false;
        }
        if (head.result == nullptr) {
            mes_printf("Can not resolve result object ! \n   act_type: \"%s\" \n", dbm_node_name(node));
            mes_flush();
        } else {
            head.number = head.result->get_unique_nr();
        }
    } else {
        if (!fil_read_number_word(&head.number, rs.word, true)) {
            fau_severe_error("Reading an action number has failed");
            return false;
        }
        fil_next_word();
    }
    if ((head.had_result || head.had_effect) && rs.file_version > 3) {
        if (!fil_read_number(&head.number, true)) {
            fau_severe_error("Reading an action number has failed");
            return false;
        }
    }
    return true;
}

// The effects after the first. One that cannot be resolved while numbers
// are renewed undoes the products taken and closes the action not valid.
bool read_further_effects(zor_node_rec* node, Zor_action* action, bool fresh, bool bare,
                          std::vector<Zor_object*>& effects, Zor_object*& last_effect, bool& missing_effects)
{
    Fil_read_state& rs = fil_rs();
    while (fil_code(rs.word) == fil_code_effect && !rs.buffer->read_error()) {
        Zor_object* e = fil_read_reference_intern(nullptr, nullptr, nullptr);
        if (fresh) {
            e = product_for(e, action);
            if (e == nullptr) {
                if (!rs.keep_numbers) {
                    fail_message("ERROR: fil_read_basket file position:%d fil_action/fil_effect 2 failed\n");
                    for (Zor_object* made : effects)
                        made->set_is_created_by(nullptr);
                    if (action->select_result() != nullptr) {
                        action->select_result()->set_is_created_by(nullptr);
                        action->set_result(nullptr);
                    }
                    // Closed before its parameters are read: with the
                    // list it was made with.
                    if (bare)
                        action->build_par_list();
                    fil_close_action(action, fil_flag_bit(Fil_action_flag::not_valid));
                    return false;
                }
                if (!fil_load_aborted()) {
                    mes_printf("Can not resolve effect of action !");
                    mes_flush();
                }
                if (fut_repair_model)
                    missing_effects = true;
            } else if (std::find(effects.begin(), effects.end(), e) == effects.end()) {
                e->set_is_created_by(action);
                effects.push_back(e);
                last_effect = e;
            }
        }
        fil_mark_node(node, att_action_has_effects);
        fil_next_word();
    }
    return true;
}

bool read_action_record()
{
    Fil_read_state& rs = fil_rs();
    const int32_t start = position() - 4;
    const uint32_t number = fil_record_type_number(rs.word);
    zor_node_rec* node = fil_node_of_kind(number, appl_actions_of_application);
    if (node == nullptr && (number & fil_marked) != 0)
        node = dbm_load_uda_by_number(number);
    if (node == nullptr || node->typ != appl_actions_of_application || dbm_action_spec(node) == nullptr) {
        if (fut_trace_on)
            mes_printf(" ===> dbm_load_action_type: type not found  %d %d \n", (number >> 16) & 0xf7ff, number & 0xffff);
        fail_message("ERROR: fil_read_basket file position:%d, reading action node failed.\n");
        return false;
    }
    rs.record_version_position = position();
    fil_version_byte();
    auto flags = static_cast<uint8_t>(rs.buffer->get_char());
    Zor_basket_rec* saved_basket = rs.basket;
    bool missing_owner = false;
    if (fil_has_flag(flags, Fil_action_flag::other_basket) && !enter_owner_basket(missing_owner))
        return false;
    const zor_boolean saved_overwrite = rs.overwrite;
    if (rs.nested_root != nullptr && rs.basket->get_owner() != nullptr && fil_basket_in_root(rs.basket->get_owner()))
        rs.overwrite = true;
    auto leave = [&](bool ok) {
        rs.basket = saved_basket;
        rs.overwrite = saved_overwrite;
        return ok;
    };

    Action_head head;
    if (!read_action_head(node, head))
        return leave(false);
    Zor_object* const result = head.result;
    bool missing_effects = head.missing_effects;
    if (missing_owner && result != nullptr) {
        if (!result->get_flag(flag_name))
            result->set_name("file_io_error", true);
        mes_printf("INTERNAL ERROR in fil_read_basket\nPlease check following object, which may be wrong:\nType:%s\nName:%s\n",
                    dbm_node_name(result->get_main_type()), dbm_object_name(result));
        mes_flush();
    }
    // A new action gets its parameters from the file where the list made
    // with it would be the same one read over.
    bool bare = false;
    bool victims = true;
    Zor_action* action = nullptr;
    if (fil_pars_made_as_read(node, victims)) {
        const Dbm_action_pars_by_reader by_reader(node);
        action = dbm_prepare_action(rs.basket, node, head.number, false, nullptr, false);
        bare = by_reader.taken();
    } else {
        action = dbm_prepare_action(rs.basket, node, head.number, false, nullptr, false);
    }
    if (action == nullptr) {
        fail_message("ERROR: fil_read_basket file position:%d, fil_action/prepare failed\n");
        return leave(false);
    }
    const bool fresh = action->first_exec_on() && !action->get_flag(flag_in_basket);
    if (dbm_node_has_attribute(node, att_action_pre_action))
        action->PRE_ACTION(&dbm_pre_or_post_for_io);
    if (head.had_result) {
        if (Zor_object* r = product_for(result, action); r != nullptr && fresh) {
            action->set_result(r);
            r->set_is_created_by(action);
        }
        fil_next_word();
    }
    std::vector<Zor_object*> effects;
    Zor_object* last_effect = nullptr;
    if (head.had_effect) {
        if (Zor_object* e = product_for(head.first_effect, action); e != nullptr) {
            if (fresh) {
                e->set_is_created_by(action);
                effects.push_back(e);
            }
            last_effect = e;
            fil_mark_node(node, att_action_has_effects);
            fil_next_word();
        } else if (rs.file_version > 3) {
            // The number word stands between; the missing effect is left out.
            fil_next_word();
        }
    }
    if (!read_further_effects(node, action, fresh, bare, effects, last_effect, missing_effects))
        return leave(false);
    if (fresh)
        for (auto it = effects.rbegin(); it != effects.rend(); ++it)
            action->add_effect(*it);
    // An action that makes a result but has none read cannot run: it stays
    // as it was stored, not valid.
    if (fresh && action->select_result() == nullptr && cdl_get_result_object_node(node) != nullptr)
        flags = static_cast<uint8_t>(flags | fil_flag_bit(Fil_action_flag::not_valid));
    zor_node_rec* unread = bare ? fil_read_new_action_pars(action, node)
                                : fil_read_par_list(action->get_pars(), node, action, nullptr);
    if (unread != nullptr) {
        flags = fil_flag_bit(Fil_action_flag::not_valid);
        if (action->select_result() != nullptr)
            action->select_result()->set_flag(flag_valid, false);
    }
    if (action->first_exec_on())
        fil_close_action(action, flags, !bare || victims);
    if (fut_trace_on) [[unlikely]]
        trace_action(node, action);
    if (dbm_node_has_attribute(node, att_action_post_action))
        action->POST_ACTION(&dbm_pre_or_post_for_io);
    if (missing_effects)
        fil_repair_missing_effects(action, action->select_result(), last_effect);
    (void)start;
    return leave(!rs.buffer->read_error());
}

// ---- file-level values and optionals --------------------------------------------------------------

bool read_basket_value()
{
    Fil_read_state& rs = fil_rs();
    zor_node_rec* type = fil_node_of_kind(fil_record_type_number(rs.word), appl_values_of_application);
    Zor_value* value = nullptr;
    const bool ok = fil_read_value_in_place(type, value);
    bool result = true;
    if (!ok) {
        const char* name = type != nullptr ? dbm_node_name(type) : "";
        if (std::strcmp(name, "user_rec") == 0 || std::strcmp(name, "udot_rec") == 0 ||
            std::strcmp(name, "uda_rec") == 0)
            result = false;
    } else if (value != nullptr && !fil_check_user_definition_table(value)) {
        result = false;
    }
    if (value != nullptr) {
        fil_forget_unresolved(value);
        delete value;
    }
    if (!result)
        fail_message("ERROR: fil_read_basket file position:%d, fil_value failed\n");
    return result;
}

}  // namespace

// ---- the basket ---------------------------------------------------------------------------------

namespace {
// The reason of a model load for the STOP button.
constexpr const char* fil_stop_reason = "stop_load_event";
} // namespace

zor_boolean fil_read_basket(Zor_basket_rec* basket)
{
    Fil_read_state& rs = fil_rs();
    if (basket == nullptr || rs.buffer == nullptr)
        return false;
    if (rs.depth >= fil_max_read_nesting) {
        fail_message("ERROR: fil_read_basket file position:%d, baskets nested too deeply\n");
        return false;
    }
    ++rs.depth;
    Zor_basket_rec* remembered = rs.basket;
    const zor_boolean saved_keep = rs.keep_numbers;
    rs.keep_numbers = fil_keep_numbers_for(basket, rs.keep_numbers);
    rs.basket = basket;
    fil_next_word();
    // The outermost basket is the interruptible load; inner ones poll it.
    std::optional<Zor_stop_scope> load;
    if (rs.depth == 1) {
        load.emplace(fil_stop_reason);
        // Files without a size record: the number tables get room for what
        // the bytes could hold at 128 bytes an element (an object and its
        // action take about that much), so that they never grow, and grow
        // again, while the basket fills.
        const auto guess = static_cast<uint32_t>(std::max(remaining(), 0) / 128);
        basket->presize(guess, guess);
    }
    bool ok = true;
    // The answer installed at start-up and the property lists, asked for
    // once a basket.
    Zor_stop_interface& stop = zor_stop();
    Property_scratch& lists = property_scratch();
    for (;;) {
        if (stop.requested(fil_stop_reason) || fil_load_aborted()) {
            ok = false;
            break;
        }
        if (rs.buffer->read_error()) {
            // A word past the end reads as 0: the file ends before its basket.
            fail_message("ERROR: fil_read_basket file position:%d, the file ends before its basket is complete.\n");
            rs.basket = remembered;
            ok = false;
            break;
        }

        bool record_ok = true;
        switch (fil_code(rs.word)) {
        case fil_code_end:
            rs.basket = remembered;
            rs.keep_numbers = saved_keep;
            --rs.depth;
            return true;
        case fil_code_size: {
            const uint32_t objects = rs.word & fil_low28;
            const auto actions = static_cast<uint32_t>(rs.buffer->get_int());
            fil_next_word();
            // Never more room than the file could fill.
            const auto most = static_cast<uint32_t>(std::max(remaining(), 0)) / 8;
            basket->presize(std::min(objects, most), std::min(actions, most));
            basket->reserve_order(std::min(objects, most), std::min(actions, most));
            break;
        }
        case fil_code_session:
            fil_read_session_record(rs.word);
            fil_next_word();
            break;
        case fil_code_value:
            record_ok = read_basket_value();
            break;
        case fil_code_number: {
            const uint32_t number = fil_record_type_number(rs.word);
            if (zor_node_rec* node = nod_find_node(static_cast<int32_t>(number)); node != nullptr && dbm_node_is_parameter(node))
                fil_read_optional(node);
            else
                fil_set_optional_when_loaded(number);
            break;
        }
        case fil_code_object:
            record_ok = read_object_record(lists);
            break;
        case fil_code_action:
            record_ok = read_action_record();
            break;
        default:
            if (!resynchronise()) {
                rs.basket = remembered;
                --rs.depth;
                if (fut_repair_model) {
                    rs.keep_numbers = saved_keep;
                    return true;
                }
                return false;
            }
            break;
        }
        // The records behind are read again only to resolve references,
        // from the file then: their pages need not stay. The blocks mapped
        // ahead for the records follow the read's place.
        if (rs.mapped != nullptr && rs.buffer->get_block() == rs.mapped->data() &&
            rs.mapped->release_before(position()) && rs.ahead != nullptr)
            rs.ahead->progress(static_cast<double>(position()) / static_cast<double>(rs.mapped->length()));
        if (!record_ok) {
            if (rs.buffer->read_error())
                fail_message("ERROR: fil_read_basket file position:%d, the file ends before its basket is complete.\n");
            rs.basket = remembered;
            ok = false;
            break;
        }
    }
    --rs.depth;
    return ok;
}

void fil_forget_property_scratch() { property_scratch().clear(); }

uint32_t fil_external_layer_file_number(const Zor_object* layer)
{
    if (layer == nullptr)
        return 0;
    const auto& numbers = renumbered_external_layers();
    const auto found = numbers.find(layer->get_unique_nr());
    return found != numbers.end() ? found->second : layer->get_unique_nr();
}

void fil_external_layer_written_as_own(const Zor_object* layer)
{
    if (layer != nullptr)
        renumbered_external_layers().erase(layer->get_unique_nr());
}
