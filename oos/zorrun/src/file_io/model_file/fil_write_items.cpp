// The items of a model file as the writer puts them: header strings,
// session records, numbers in file form, references, node references and
// value frames.

#include "model_file/fil_buffer.h"
#include "model_file/fil_format.h"
#include "file_io/fil_hooks.h"
#include "file_io/fil_output.h"
#include "model_file/fil_state.h"
#include "file_io/fil_ud_table.h"
#include "model_file/fil_write_internal.h"
#include "model_file/fil_write_words.h"
#include "file_io/his_history.h"
#include "file_io/loc_symb_name.h"

#include "dbm/cdl_schema.h"
#include "dbm/zor_action.h"
#include "dbm/zor_application.h"
#include "dbm/zor_basket.h"
#include "dbm/zor_node.h"
#include "dbm/zor_id.h"
#include "dbm/dbm_models.h"
#include "dbm/zor_object.h"
#include "dbm/nod_manage.h"
#include "runtime/fau.h"
#include "runtime/fut.h"
#include "runtime/id_manager.h"
#include "runtime/mem.h"
#include "runtime/mes_print.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

namespace {
void put_word(uint32_t word)
{
    fil_wc().buffer->write_word(word);
}

// A session record is four words: the tag with the file session number in its low bits, then the
// three values that get_file_session filled in.
void put_session(int32_t file_session, int32_t a, int32_t b, int32_t c)
{
    Fil_write_context& wc = fil_wc();
    // The test of wc.broken prints the message once per failed save, not for each further session.
    // The four words are put even then; the flag alone marks the save as failed.
    if (file_session > fil_max_file_session && !wc.broken) {
        // Twelve bits hold the file session number; more cannot be stored.
        mes_printf("ERROR: too many sessions for one model file - save not possible.\n");
        mes_flush();
        wc.broken = true;
    }
    put_word(fil_tag(fil_code_session) | static_cast<uint32_t>(file_session));
    put_word(static_cast<uint32_t>(a));
    put_word(static_cast<uint32_t>(b));
    put_word(static_cast<uint32_t>(c));
}
}  // namespace

// Both buffer accessors answer the one buffer of the write context, seen through two types. These
// accessors read the context at the time of the call, so their answers change when another context
// comes into force.
Zor_mif_buffer_class* fil_output_buffer() { return fil_wc().buffer; }
fil_buffer_class* fil_get_output_buffer() { return fil_wc().buffer; }
zor_boolean fil_save_evaluated() { return fil_wc().save_evaluated; }
zor_boolean fil_get_complete_values() { return fil_wc().save_evaluated; }
Zor_basket_rec* fil_get_basket() { return fil_wc().basket; }
zor_node_rec* fil_get_blob_kind() { return fil_wc().kind; }
const Dbm_reason* fil_get_write_reason() { return fil_wc().reason; }
Fil_ud_file_table* fil_get_ud_table() { return fil_wc().ud_table; }

// ---- sessions and numbers -------------------------------------------------------------------

namespace {
// Out of line, so that the common case (the session asked for last) costs
// a compare and no register saves.
[[gnu::noinline]] void ask_session(int32_t number, int64_t session)
{
    // Keeps the sessions asked for lately, the newest in asked_session and asked_file_base, the
    // ones before it in earlier_sessions. A session found there needs neither the id manager nor a
    // new record.
    Fil_write_context& wc = fil_wc();
    auto& earlier = wc.earlier_sessions;
    if (wc.asked_session == -1) {
        // A reset (the table's file sessions reset with it) forgets them all.
        earlier.fill({});
    } else {
        for (Fil_asked_session& e : earlier)
            if (e.session == session) {
                // The found entry and the current one change places, so no entry is lost and the
                // array needs no shifting.
                std::swap(e.session, wc.asked_session);
                std::swap(e.file_base, wc.asked_file_base);
                return;
            }
        // Makes room at the front for the session asked for until now; the last entry drops out. A
        // dropped session that is asked for again goes through the id manager once more.
        std::move_backward(earlier.begin(), earlier.end() - 1, earlier.end());
        earlier.front() = {wc.asked_session, wc.asked_file_base};
    }
    wc.asked_session = session;
    int32_t a = 0, b = 0, c = 0;
    // This call comes before to_file_number because it is the one that gives the session its file
    // number. If to_file_number then answers 0x00020012 for the number 0x00050012, the base kept
    // is 0x00020000.
    const int32_t file_session = glob_id_manager.get_file_session(number, &a, &b, &c);
    // The session's file number is fixed once it is announced (until the
    // writer resets the table and this cache with it).
    wc.asked_file_base = static_cast<uint32_t>(glob_id_manager.to_file_number(number)) & 0xffff0000u;
    // Zero means there is nothing to announce, so the record goes out only for a nonzero answer.
    if (file_session != 0)
        put_session(file_session, a, b, c);
}
}  // namespace

void fil_write_session_record(int32_t number)
{
    // The session is the upper half of the number: 0x00030007 belongs to session 3. The unsigned
    // cast comes first so that a number with its top bit set gives a value from 0 to 65535, which
    // can never equal the -1 that stands for no session asked.
    const int64_t session = static_cast<uint32_t>(number) >> 16;
    if (session != fil_wc().asked_session)
        ask_session(number, session);
}

void fil_write_session_of_index(int index)
{
    // Builds a number of that session whose lower half is zero, as only the upper half counts:
    // index 5 becomes 0x00050000.
    fil_write_session_record(static_cast<int32_t>(index) << 16);
}

uint32_t fil_file_number(int32_t number)
{
    // Only translates: it puts no session record and leaves the cached session alone. A caller
    // that writes a unique number announces its session with fil_write_session_record first, which
    // also makes the shortcut below apply.
    const Fil_write_context& wc = fil_wc();
    const auto high = static_cast<int64_t>(static_cast<uint32_t>(number) >> 16);
    // The shortcut relies on the translation changing only the upper half. With the base
    // 0x00020000 kept for session 5, the number 0x00050034 gives 0x00020034 without a call to the
    // id manager.
    const uint32_t whole = high == wc.asked_session
                               ? wc.asked_file_base | (static_cast<uint32_t>(number) & 0xffffu)
                               : static_cast<uint32_t>(glob_id_manager.to_file_number(number));
    const uint32_t file = whole & fil_low28;
    // The mark is taken from the original number, not from the translated one, so it survives the
    // masking above.
    return (static_cast<uint32_t>(number) & fil_marked) != 0 ? (file | fil_marked) : file;
}

namespace {
// The numbers an object's records name sessions by: its own, its id's
// owner and the objects of its id.
template <class F>
void each_session_number(const Zor_object* object, F&& take)
{
    // Announcing and noting both walk the numbers through this function, so the order here (own
    // number, owner, references) is the order of the session records in either case. A change here
    // keeps the two in step.
    take(static_cast<int32_t>(object->get_unique_nr()));
    if (const Zor_id* id = object->get_id()) {
        take(static_cast<int32_t>(id->owner_nr));
        // Entries of the id with the number 0 name no object and are passed over.
        for (int i = 0; i < id->count; ++i)
            if (id->refs()[i].unique_nr != 0)
                take(static_cast<int32_t>(id->refs()[i].unique_nr));
    }
}
}  // namespace

void fil_write_session_numbers(Zor_object* object)
{
    if (object != nullptr)
        each_session_number(object, [](int32_t number) { fil_write_session_record(number); });
}

void fil_note_session_numbers(const Zor_object* object, std::vector<int32_t>& numbers)
{
    if (object == nullptr)
        return;
    each_session_number(object, [&numbers](int32_t number) {
        // Only the last number in the list is compared. Numbers of the sessions 3, 3, 5, 3 leave
        // entries for 3, 5, 3; the repeated 3 does no harm, as fil_write_session_record handles a
        // session announced before.
        if (numbers.empty() || (static_cast<uint32_t>(numbers.back()) >> 16) != (static_cast<uint32_t>(number) >> 16))
            numbers.push_back(number);
    });
}

void fil_write_node_number(int32_t number, uint32_t tag)
{
    // A marked number belongs to a session, so it is announced and translated to file form. An
    // unmarked one is the same in each file and goes out as it stands.
    if ((static_cast<uint32_t>(number) & fil_marked) != 0) {
        fil_write_session_record(number);
        put_word(tag | fil_file_number(number));
    } else {
        put_word(tag | (static_cast<uint32_t>(number) & fil_low28));
    }
}

void fil_write_record_head(const zor_node_rec* node, uint32_t tag, uint8_t flags)
{
    // A marked node may need a session record in front of its head, so the head is put in separate
    // steps. Both ways must put the same items in the same order: the word, the version byte, the
    // flag byte.
    if ((static_cast<uint32_t>(node->number) & fil_marked) != 0) {
        fil_write_node_number(node->number, tag);
        fil_write_node_version(node);
        fil_wc().buffer->write_byte(static_cast<char>(flags));
        return;
    }
    fil_wc().buffer->write_word_and_bytes(tag | (static_cast<uint32_t>(node->number) & fil_low28),
                                          static_cast<char>(node->version_nr & 0xff), static_cast<char>(flags));
}

void fil_write_node_version(const zor_node_rec* node)
{
    // Only the low eight bits of the version are stored, so version 257 is written as 1. A null
    // node gives 0.
    fil_wc().buffer->write_byte(static_cast<char>(node != nullptr ? node->version_nr & 0xff : 0));
}

void fil_write_value_version(const Zor_value* value)
{
    fil_write_node_version(value != nullptr ? value->get_node() : nullptr);
}

void fil_write_unique_number(int32_t number)
{
    // The session record must stand before the number that uses it. Asking for it also makes this
    // session the current one, so fil_file_number then finds its base in the cache.
    fil_write_session_record(number);
    put_word(fil_tag(fil_code_number) | fil_file_number(number));
}

// ---- references ---------------------------------------------------------------------------

namespace {
// The owners from a basket upwards (the owner of the basket, the owner of
// that owner's basket ...), at most the deepest chain a reference follows.
std::vector<Zor_object*> owner_chain(Zor_basket_rec* basket)
{
    // The nearest owner comes first and the outermost last. The chain is empty for a null basket
    // and for one without an owner.
    std::vector<Zor_object*> chain;
    for (Zor_basket_rec* b = basket; b != nullptr && b->get_owner() != nullptr;
         b = b->get_owner()->get_basket()) {
        if (static_cast<int>(chain.size()) >= fil_max_basket_levels) {
            fau_severe_error("reference is too complex to write on file");
            break;
        }
        chain.push_back(b->get_owner());
    }
    return chain;
}

// The level word and the path from the basket being written to `target`.
void write_level_and_path(Zor_basket_rec* target, uint32_t tag)
{
    Zor_basket_rec* current = fil_wc().basket;
    // The basket being written is level 0 and needs no path, which spares building the two chains.
    if (target == current) {
        put_word(tag | fil_level_mark);
        return;
    }
    std::vector<Zor_object*> up = owner_chain(current);
    std::vector<Zor_object*> down = owner_chain(target);
    // Both chains end at the outermost owner, so the owners they share are taken off from the
    // back. What stays is the way up from the current basket and the way down to the target.
    while (!up.empty() && !down.empty() && up.back() == down.back()) {
        up.pop_back();
        down.pop_back();
    }
    // The level says how many baskets to go up; the path words then name the owners from the
    // outside in. With the chains C, B, A for the current basket and D, A for the target, A is
    // dropped, the level is 2 and one path word names D.
    put_word(tag | fil_level_mark | (static_cast<uint32_t>(up.size()) & fil_level_mask));
    for (auto it = down.rbegin(); it != down.rend(); ++it)
        put_word(fil_tag(fil_code_path) | fil_file_number(static_cast<int32_t>((*it)->get_unique_nr())));
}
}  // namespace

void fil_write_reference(Zor_object* object, uint32_t tag)
{
    // Only the top four bits of the caller's tag are kept; the level or the number fills the rest
    // of each word.
    const uint32_t t = tag & 0xF0000000u;
    // A null object takes the same two words as an object of the current basket, with the number
    // 0.
    if (object == nullptr) {
        put_word(t | fil_level_mark);
        put_word(t);
        return;
    }
    Fil_write_context& wc = fil_wc();
    const auto number = static_cast<int32_t>(object->get_unique_nr());
    // Mostly an object of the basket being written, of the session asked
    // for last: the level word and the number, nothing between them.
    if (object->get_basket() == wc.basket) {
        // With another session a record may have to go out, and its place is between the level
        // word and the number. The two words can be put in one call only when the session is the
        // current one.
        if ((static_cast<uint32_t>(number) >> 16) == wc.asked_session) {
            wc.buffer->write_two_words(t | fil_level_mark, t | fil_file_number(number));
            return;
        }
        put_word(t | fil_level_mark);
    } else {
        write_level_and_path(object->get_basket(), t);
    }
    // The session record follows the level word and any path words, directly before the number it
    // belongs to.
    fil_write_session_record(static_cast<int32_t>(object->get_unique_nr()));
    put_word(t | fil_file_number(static_cast<int32_t>(object->get_unique_nr())));
}

void fil_write_object_reference(Zor_object* object)
{
    fil_write_reference(object, fil_tag(fil_code_reference));
}

void fil_write_optional_object_reference(Zor_object* object)
{
    // One byte says whether a reference follows. A null object thus costs that byte alone, where
    // fil_write_object_reference would put two words for it.
    fil_wc().buffer->put_char(object != nullptr ? 1 : 0);
    if (object != nullptr)
        fil_write_object_reference(object);
}

void fil_write_action_reference(Zor_action* action)
{
    // The null form mirrors the normal one at level 0: an untagged level word, then a word with
    // the number tag and the number 0.
    if (action == nullptr) {
        put_word(fil_level_mark);
        put_word(fil_tag(fil_code_number));
        return;
    }
    write_level_and_path(action->get_basket(), 0);
    fil_write_unique_number(static_cast<int32_t>(action->get_unique_nr()));
}

// ---- node references ------------------------------------------------------------------------

namespace {
// A file inside the installation is remembered by its place there
// ("#/..."), so that what refers to it finds it wherever the installation
// is put.
std::string remembered_name(const char* file)
{
    std::string folder = fut_get_install_dir() != nullptr ? fut_get_install_dir() : "";
    // Trailing slashes are dropped so that the test for a slash after the folder name works
    // whether or not the setting ends in one. A lone "/" is kept.
    while (folder.size() > 1 && folder.back() == '/')
        folder.pop_back();
    const std::size_t length = folder.size();
    // The character after the folder must be a slash: with the folder /opt/zor, the file
    // /opt/zor2/a is not inside it. Without an installation folder the name stays as it is.
    if (length == 0 || std::strncmp(file, folder.c_str(), length) != 0 || file[length] != '/')
        return file;
    // The slash stays in the name: /opt/zor/lib/a becomes #/lib/a.
    return "#" + std::string(file + length);
}
}  // namespace

void fil_store_definition(zor_node_rec* node)
{
    Fil_write_context& wc = fil_wc();
    if (node == nullptr || wc.ud_table == nullptr)
        return;
    const char* kind = cdl_node_is_udot_node(node)  ? "udot"
                       : cdl_node_is_uda_node(node) ? "uda"
                       : cdl_node_is_udv_node(node) ? "udv"
                                                    : nullptr;
    if (kind == nullptr)
        return;
    const char* file = fil_basic().definition_file(node);
    // Without a file of its own the node takes its entry from the process-wide table, with kind
    // and name copied unchanged. An entry already in the table in force is kept.
    if (file == nullptr || *file == 0) {
        const Fil_ud_file_table::Entry* known = fil_global_ud_table().find(static_cast<uint32_t>(node->number));
        if (known == nullptr || wc.ud_table->find(static_cast<uint32_t>(node->number)) != nullptr)
            return;
        wc.ud_table->store(static_cast<uint32_t>(node->number), known->kind, known->name.c_str());
        return;
    }
    if (wc.ud_table->find(static_cast<uint32_t>(node->number)) == nullptr)
        wc.ud_table->store(static_cast<uint32_t>(node->number), dbm_blob_kind(kind), remembered_name(file).c_str());
}

void fil_store_external_layer(Zor_object* layer)
{
    Fil_write_context& wc = fil_wc();
    Zor_basket_rec* inner = layer != nullptr ? layer->get_user_rec() : nullptr;
    if (inner == nullptr || wc.ud_table == nullptr)
        return;
    const uint32_t number = layer->get_unique_nr();
    // The layer's own file name goes first and is stored without a look at what the table holds
    // for that number, unlike the definitions above, where the first entry stays.
    if (!inner->file_name.is_empty()) {
        wc.ud_table->store(number, dbm_blob_kind("external_layer"), inner->file_name);
        return;
    }
    if (const Fil_ud_file_table::Entry* known = fil_global_ud_table().find(number)) {
        wc.ud_table->store(number, known->kind, known->name.c_str());
        return;
    }
    fau_severe_error("Unable to find path of external layer");
}

namespace {
void write_definition_prefix(const char* name)
{
    // The new value belongs to this function and is deleted once it is written.
    Zor_value* value = loc_new_symbolic_name(name);
    if (value != nullptr) {
        put_word(fil_definition_prefix);
        fil_write_value(value, value->get_node(), fil_tag(fil_code_value), &dbm_read_write_for_file_value);
        delete value;
        return;
    }
    // Without the symbolic name value the older form: the path as a string.
    put_word(0x71000000u);
    fil_wc().buffer->put_string(name);
}

bool is_user_group(const zor_node_rec* node)
{
    // Each attribute is asked for only on nodes of the type it goes with; a node of another type
    // is no user group.
    switch (node->typ) {
    case appl_actiongroups_of_application:
        return dbm_node_has_attribute(node, att_actiongroup_user);
    case appl_objectgroups_of_application:
        return dbm_node_has_attribute(node, att_objectgroup_user);
    case appl_menus_of_application:
        return dbm_node_has_attribute(node, att_menu_user);
    default:
        return false;
    }
}
}  // namespace

void fil_write_node_reference(int32_t number)
{
    // An unmarked node takes a single word, with neither a session record nor a definition in
    // front.
    if ((static_cast<uint32_t>(number) & fil_marked) == 0) {
        put_word(fil_tag(fil_code_path) | (static_cast<uint32_t>(number) & fil_low28));
        return;
    }
    Fil_write_context& wc = fil_wc();
    if (zor_node_rec* node = nod_find_node(number); node != nullptr && wc.ud_table != nullptr) {
        if (cdl_node_is_udot_node(node) || cdl_node_is_uda_node(node) || cdl_node_is_udv_node(node)) {
            // Storing comes first because the lookup below reads the same table; a definition met
            // here for the first time would otherwise not be found.
            fil_store_definition(node);
            const Fil_ud_file_table::Entry* entry = wc.ud_table->find(static_cast<uint32_t>(number));
            // The answer of mark_written decides whether this reference carries the definition
            // prefix. User groups below have no such check: the prefix goes out with each
            // reference as long as the process-wide table has an entry.
            if (entry != nullptr && wc.ud_table->mark_written(static_cast<uint32_t>(number)))
                write_definition_prefix(entry->name.c_str());
        } else if (is_user_group(node)) {
            const Fil_ud_file_table::Entry* entry = fil_global_ud_table().find(static_cast<uint32_t>(number));
            if (entry != nullptr)
                write_definition_prefix(entry->name.c_str());
        }
    }
    // Any prefix is complete by now, so the session record and the node word close the reference.
    fil_write_session_record(number);
    put_word(fil_node_marked_tag | fil_file_number(number));
}

void fil_write_node_reference_of(const zor_node_rec* node)
{
    // A null node becomes number 0, which is unmarked and so takes the one-word form.
    fil_write_node_reference(node != nullptr ? node->number : 0);
}

void fil_write_optional_node_reference(const zor_node_rec* node)
{
    fil_wc().buffer->put_char(node != nullptr ? 1 : 0);
    if (node != nullptr)
        fil_write_node_reference(node->number);
}

// ---- value frames ---------------------------------------------------------------------------

void fil_write_value(Zor_value* value, zor_node_rec* node, uint32_t tag, const Dbm_reason* reason)
{
    // The node given by the caller wins over the value's own. A null value with a node still gets
    // a frame of that type, which fil_write_preview_image relies on.
    if (node == nullptr && value != nullptr)
        node = value->get_node();
    // Frames of unmarked nodes need no session record and are left whole to fil_put_value_frame;
    // the code below puts the head itself.
    if (node != nullptr && (static_cast<uint32_t>(node->number) & fil_marked) == 0) {
        fil_put_value_frame(value, node, tag, reason);
        return;
    }
    Fil_write_context& wc = fil_wc();
    int64_t end_word;
    if (node != nullptr) {
        // A session record, if one is due, comes before the frame's first word. The placeholder
        // comes last in the head, and its position is handed to fil_put_value_body.
        fil_write_node_number(node->number, tag & 0xF0000000u);
        fil_write_node_version(node);
        end_word = wc.buffer->position_and_placeholder();
    } else {
        // With neither node nor value the frame gets a head with the number 0.
        end_word = wc.buffer->frame_head(tag & 0xF0000000u, 0);
    }
    fil_put_value_body(value, end_word, reason);
}

void fil_write_file_value(Zor_value* value)
{
    // Nothing at all is put for a null value. A caller whose reader expects a frame there has to
    // use fil_write_value with a node instead.
    if (value == nullptr)
        return;
    // The objects such a value refers to are handed to the collection function before the value
    // itself is written.
    if (dbm_node_has_attribute(value->get_node(), att_value_ref_object))
        value->FIND_OBJECT(fil_collect_referenced_object, nullptr);
    fil_write_value(value, value->get_node(), fil_tag(fil_code_value), &dbm_read_write_for_file_value);
}

// ---- header and identification ------------------------------------------------------------------

int32_t fil_write_header_string(const char* text, int32_t length)
{
    // Rounds up to a multiple of four with at least one zero byte at the end: 5 gives 8, 7 gives
    // 8, and 8 gives 12. Up to four zeros are needed, hence the size of the array below.
    const int32_t total = (length + 4) & ~3;
    Zor_mif_buffer_class* buffer = fil_wc().buffer;
    buffer->put_bytes(text, length);
    static const char zeros[4] = {};
    buffer->put_bytes(zeros, total - length);
    return total;
}

void fil_write_header(const char* file_name, zor_node_rec* kind)
{
    Fil_write_context& wc = fil_wc();
    fil_buffer_class* buffer = wc.buffer;
    buffer->put_bytes(fil_magic, fil_magic_bytes);
    // Two bytes are held free for the length, which is known only after the last string. It counts
    // the padded strings alone, not the magic bytes or these two.
    const int32_t length_at = buffer->get_position();
    buffer->write_short(0);
    int32_t length = 0;
    char line[96];
    Zor_applic_array& apps = glob_applic_array();
    for (int i = 0; i < apps.count(); ++i) {
        const int n = std::snprintf(line, sizeof line, "%3d %s_%s", i, apps[i]->get_name(), apps[i]->get_version());
        // snprintf answers the length the whole text would have had, so a cut line is limited to
        // the 95 characters that are in the buffer.
        length += fil_write_header_string(line, std::min(n, static_cast<int>(sizeof line) - 1));
    }
    const int n = std::snprintf(line, sizeof line, "%3d %s", -1, fil_build_identification());
    length += fil_write_header_string(line, n);
    // The history block is optional. It comes back through the pointer and is freed here with
    // delete[]; a null or empty one adds nothing to the header. The reset follows once the history
    // has been used.
    if (glob_zor_history.check(file_name)) {
        char* block = nullptr;
        int32_t block_length = 0;
        glob_zor_history.create_history(glob_zor_history.model_src, glob_zor_history.model_dest,
                                        glob_zor_history.comment, kind, &block, &block_length,
                                        glob_zor_history.user_or_node);
        if (block != nullptr && block_length > 0)
            length += fil_write_header_string(block, block_length);
        delete[] block;
        glob_zor_history.reset();
    }
    // The version is padded with zeros to four digits, so 57 is written as 0057. This line closes
    // the header.
    std::snprintf(line, sizeof line, "%s%4.4d", fil_version_prefix, fil_io_version_written);
    length += fil_write_header_string(line, static_cast<int32_t>(std::strlen(line)));
    // The length field has two bytes. A longer header fails the save and leaves the field at zero.
    if (length > 0xFFFF) {
        wc.broken = true;
        return;
    }
    // The header is far smaller than the window: the length is still there.
    char* start = nullptr;
    buffer->contents(&start, nullptr);
    // The high byte goes first: a length of 292 (0x0124) is stored as 0x01, 0x24.
    start[length_at] = static_cast<char>((length >> 8) & 0xff);
    start[length_at + 1] = static_cast<char>(length & 0xff);
}

void fil_write_identification(zor_node_rec* kind, uint32_t identification)
{
    // Both numbers are put without a tag; a null kind is written as 0. The identification is
    // treated like a unique number: its session is announced first, then its file form follows.
    fil_write_node_number(kind != nullptr ? kind->number : 0, 0);
    const auto number = static_cast<int32_t>(identification);
    fil_write_session_record(number);
    put_word(fil_file_number(number));
}

void fil_write_preview_image()
{
    // Without an image an empty frame of the image type is written, since fil_write_file_value
    // would put nothing for null. The image is not deleted here.
    Zor_value* image = fil_basic().preview_image();
    if (image != nullptr) {
        fil_write_file_value(image);
        return;
    }
    fil_write_value(nullptr, dbm_find_node(appl_values_of_application, "image"), fil_tag(fil_code_value),
                    &dbm_read_write_for_file_value);
}

void fil_write_ud_table()
{
    Fil_write_context& wc = fil_wc();
    // The table is written as it stands at this call, so nodes and layers stored later would not
    // be in the file. Without a table, or when no value is made from it, nothing is put.
    if (wc.ud_table == nullptr)
        return;
    Zor_value* value = fil_basic().ud_table_to_value(*wc.ud_table);
    if (value == nullptr)
        return;
    fil_write_file_value(value);
    delete value;
}
