// The model file reader: construction (magic, version, identification,
// preview image), the read with the passes after the body, destruction
// (the enclosing reading state comes back), the register of open readers,
// embedded baskets and external layers.

#include "file_io/fil_input.h"

#include "model_file/fil_buffer.h"
#include "model_file/fil_fixups.h"
#include "model_file/fil_format.h"
#include "file_io/fil_hooks.h"
#include "file_io/fil_output.h"
#include "model_file/fil_read_internal.h"
#include "model_file/fil_repair.h"
#include "model_file/fil_state.h"
#include "file_io/fil_translators.h"
#include "file_io/fil_ud_table.h"
#include "file_io/his_history.h"

#include "dbm/dbm_attrib.h"
#include "dbm/dbm_eval.h"
#include "dbm/dbm_basic_nodes.h"
#include "dbm/dbm_modes.h"
#include "dbm/dbm_hooks.h"
#include "dbm/dbm_marker.h"
#include "dbm/dbm_models.h"
#include "dbm/zor_action.h"
#include "dbm/zor_application.h"
#include "dbm/zor_basket.h"
#include "dbm/zor_group.h"
#include "dbm/zor_id.h"
#include "dbm/zor_node.h"
#include "dbm/zor_object.h"
#include "runtime/mem_map_ahead.h"
#include "runtime/fau.h"
#include "runtime/fut.h"
#include "runtime/fut_mapped.h"
#include "runtime/mes.h"
#include "runtime/mes_print.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <unordered_set>
#include <vector>

zor_boolean accept_newer_files = false;

constinit Fil_read_state fil_read_state;

// ---- the register of open readers ------------------------------------------------------------

namespace {
struct Register {
    std::unordered_set<Zor_fil_model_input_class*> readers;
    bool active = false;
    bool aborted = false;
};
Register& open_readers()
{
    static Register r;
    return r;
}
}  // namespace

// ---- models left by a read -------------------------------------------------------------------

namespace {
struct Left_models {
    int reads = 0;  // reads running, nested ones counted
    std::vector<Zor_object*> models;
};
Left_models& left_models()
{
    static Left_models l;
    return l;
}

// Counts a read; the outermost one frees the models left when it ends.
struct Read_running {
    Read_running() { ++left_models().reads; }
    ~Read_running()
    {
        Left_models& l = left_models();
        if (--l.reads > 0 || l.models.empty())
            return;
        const std::unordered_set<Zor_object*> left(l.models.begin(), l.models.end());
        l.models.clear();
        // Only those still among the root basket's objects: a model freed
        // already may have left its address to another object.
        std::vector<Zor_object*> going;
        for (Zor_object* o = dbm_global_basket()->first_object(); o != nullptr; o = Zor_basket_rec::next_object(o))
            if (left.contains(o))
                going.push_back(o);
        for (Zor_object* model : going)
            dbm_free_object(model, 1);
    }
    Read_running(const Read_running&) = delete;
    Read_running& operator=(const Read_running&) = delete;
};
}  // namespace

void fil_free_when_read_ends(Zor_object* model)
{
    if (model == nullptr)
        return;
    Left_models& l = left_models();
    if (std::find(l.models.begin(), l.models.end(), model) == l.models.end())
        l.models.push_back(model);
}

void fil_begin_load()
{
    Register& r = open_readers();
    r.readers.clear();
    r.active = true;
    r.aborted = false;
}

void fil_end_load()
{
    Register& r = open_readers();
    r.readers.clear();
    r.active = false;
    r.aborted = false;
}

void fil_register_input(Zor_fil_model_input_class* reader)
{
    Register& r = open_readers();
    if (!r.active)
        return;
    r.readers.insert(reader);
    r.aborted = false;
}

void fil_unregister_input(Zor_fil_model_input_class* reader)
{
    Register& r = open_readers();
    if (r.active)
        r.readers.erase(reader);
}

void fil_abort_all_inputs()
{
    Register& r = open_readers();
    if (!r.active)
        return;
    for (Zor_fil_model_input_class* reader : r.readers)
        reader->clear_ok();
    r.readers.clear();
    r.aborted = true;
}

zor_boolean fil_load_aborted()
{
    const Register& r = open_readers();
    return r.active && r.aborted;
}

// ---- the reader --------------------------------------------------------------------------------

namespace {
// A read's objects carry flag_read_fresh while it runs; a read nested
// inside it made none of them, so it does not see the mark.
void mark_fresh(const Fil_object_list* objects, bool on)
{
    if (objects != nullptr && objects->made_count != 0)
        for (uintptr_t entry : objects->entries)
            if ((entry & Fil_object_list::made_here) != 0)
                Fil_object_list::object(entry)->set_flag(flag_read_fresh, on);
}

// The reads alive now. Readers may end out of order, so a state given back
// can name a read that is gone: its list is touched only while it lives.
std::vector<uint64_t>& live_reads()
{
    static std::vector<uint64_t> serials;
    return serials;
}

bool alive(const Fil_read_state& rs)
{
    const std::vector<uint64_t>& live = live_reads();
    return rs.fresh != nullptr && std::find(live.begin(), live.end(), rs.read_serial) != live.end();
}
}  // namespace

struct Zor_fil_model_input_class::Saved {
    Fil_read_state state;
    // The objects the read made and those it lists for the passes.
    std::unique_ptr<Fil_object_list> check;
    std::unique_ptr<Zor_group_rec> user_attrib;
    std::unique_ptr<Fil_unresolved_list> unresolved;
    uint64_t serial = 0;
    std::vector<Fil_repair_entry> repair;
    bool repair_saved = false;
    // The basket the read gave this file's name: a read that fails takes it
    // back, so that what was read is never written over the file.
    Zor_basket_rec* named = nullptr;
    std::unordered_set<const Zor_object*> read_over;
};

Zor_fil_model_input_class::Zor_fil_model_input_class(zor_node_rec* kind, Zor_basket_rec* basket,
                                                     const char* file_name, zor_boolean overwrite, int source,
                                                     const char* image, zor_boolean keep_numbers,
                                                     int32_t image_length)
    : kind_(kind), file_name_(file_name != nullptr && *file_name != 0 ? file_name : "unknown"), source_(source)
{
    fil_register_input(this);
    const char* bytes = nullptr;
    int32_t size = 0;
    if (source_ == source_file) {
        // Mapped where the system allows: the file cache serves the bytes,
        // and the pages the read has passed go back as it goes on.
        mapped_ = std::make_unique<Zor_fut_mapped_file>(file_name_);
        if (mapped_->data() != nullptr) {
            bytes = mapped_->data();
            size = mapped_->length();
        } else {
            mapped_.reset();
            loaded_ = std::make_unique<Zor_fut_loaded_file>(file_name_);
            bytes = loaded_->get_data();
            size = loaded_->get_file_length();
        }
    } else if (image != nullptr && image_length > 0) {
        bytes = image;
        size = image_length;
    }
    if (bytes == nullptr || size == 0) {
        mes_report_error(nullptr, 3, MES_ERROR, "File  %s  cannot be opened for read access", file_name_);
        return;
    }

    Fil_read_state& rs = fil_rs();
    saved_ = std::make_unique<Saved>();
    saved_->state = rs;
    if (alive(rs))
        mark_fresh(rs.fresh, false);
    saved_->check = std::make_unique<Fil_object_list>();
    saved_->user_attrib = std::make_unique<Zor_group_rec>();
    saved_->unresolved = std::make_unique<Fil_unresolved_list>();
    if (fut_repair_model) {
        saved_->repair = fil_repair_list();
        saved_->repair_saved = true;
    }
    state_saved_ = true;
    // The list of a read takes at most a word an object (alike ones share a
    // run of two); room for as many as the file could hold at a record of
    // 64 bytes spares it the copies of growing (room not reached is never
    // touched). A smaller guess only means growth.
    const std::size_t room = static_cast<std::size_t>(size) / 64;
    saved_->check->entries.reserve(room);

    sessions_ = std::make_unique<session_translator>();
    if (!keep_numbers)
        numbers_ = std::make_unique<number_translator>();
    buffer_ = std::make_unique<fil_buffer_class>(bytes, size);
    stream_ = buffer_.get();
    rs.overwrite = overwrite;
    rs.keep_numbers = keep_numbers;
    rs.basket = basket;
    rs.save_evaluated = true;
    rs.unresolved = saved_->unresolved.get();
    rs.check_list = saved_->check.get();
    rs.user_attrib_group = saved_->user_attrib.get();
    rs.word = 0;
    rs.buffer = buffer_.get();
    rs.mapped = mapped_.get();
    rs.ahead = nullptr;
    rs.sessions = sessions_.get();
    rs.numbers = numbers_.get();
    rs.reader = this;
    rs.file_name = file_name_;
    rs.value = nullptr;
    rs.fresh = saved_->check.get();
    rs.read_over = &saved_->read_over;
    static uint64_t serial = 0;
    rs.read_serial = ++serial;
    rs.found = {};
    rs.next_order_place = 0;
    saved_->serial = rs.read_serial;
    live_reads().push_back(rs.read_serial);
    rs.depth = 0;

    if (size < fil_magic_bytes + 2 || std::memcmp(bytes, fil_magic, fil_magic_bytes) != 0) {
        mes_report_error(nullptr, 5, MES_ERROR, "File  %s  is not a Tarsel model", file_name_);
        return;
    }
    buffer_->set_position(fil_magic_bytes);
    const int32_t header_length = static_cast<uint16_t>(buffer_->get_short());
    if (fil_magic_bytes + 2 + header_length > size) {
        mes_printf("ERROR: file %s is truncated: its header needs %d bytes, the file has %d.\n",
                    file_name_.content(), fil_magic_bytes + 2 + header_length, size);
        mes_flush();
        mes_report_error(nullptr, 5, MES_ERROR, "File  %s  is not a Tarsel model", file_name_);
        return;
    }
    const int32_t version = fil_header_version(bytes + fil_magic_bytes + 2, header_length);
    buffer_->set_position(fil_magic_bytes + 2 + header_length);
    if (version > fil_io_version_written && !fut_repair_model && !accept_newer_files) {
        mes_report_error(nullptr, 230, MES_ERROR, "File  %s  is newer than your Tarsel !", file_name_);
        return;
    }
    file_version_ = version;
    rs.file_version = version;

    zor_node_rec* read_kind = nullptr;
    uint32_t number = 0;
    fil_read_identification(&read_kind, &number);
    if (read_kind != nullptr)
        kind_ = read_kind;
    identification_ = number;
    if (buffer_->read_error()) {
        mes_printf("ERROR: file %s is truncated: the file identification is incomplete.\n", file_name_.content());
        mes_flush();
        return;
    }

    if (file_version_ > 4) {
        fil_read_next_word();
        Zor_value* image = fil_basic().preview_image();
        if (image != nullptr)
            dbm_load_value_type(nullptr, image, false);
        else
            dbm_load_value_type(nullptr, image, true);
        if (buffer_->read_error()) {
            mes_printf("ERROR: file %s is truncated: the preview image is incomplete.\n", file_name_.content());
            mes_flush();
            return;
        }
    }
    if (fil_kind_is(kind_, "model") && keep_numbers && basket != nullptr && basket->get_owner() != nullptr &&
        number != 0)
        basket->get_owner()->set_unique_number(number);
    rs.file_number = number;
    rs.kind = kind_;
    ok_ = true;
    if (basket != nullptr && !fil_kind_is(kind_, "user_config") && !fil_kind_is(kind_, "system_config") &&
        !fil_kind_is(kind_, "tmp")) {
        basket->file_name = file_name_;
        saved_->named = basket;
    }
}

Zor_fil_model_input_class::Zor_fil_model_input_class(Zor_mif_buffer_class* values, uint8_t version)
    : ok_(values != nullptr), file_name_("value"), stream_(values), record_version_(version)
{
}

Zor_mif_buffer_class* Zor_fil_model_input_class::buffer() const noexcept { return stream_; }

Zor_fil_model_input_class::~Zor_fil_model_input_class()
{
    fil_unregister_input(this);
    Fil_read_state& rs = fil_rs();
    if (ok_ && state_saved_) {
        if (rs.basket != nullptr)
            fil_display().post_load_refresh(rs.basket);
        if (rs.basket != nullptr && read_done_)
            rs.basket->saved_evaluated = rs.save_evaluated;
        if (!rs.keep_numbers && fut_trace_on) {
            fil_print_session_translator(rs.sessions);
            fil_print_number_translator(rs.numbers, true);
        }
    }
    if (!state_saved_)
        return;
    // Entries still queued point into what this read made; they go with it.
    std::vector<uint64_t>& live = live_reads();
    live.erase(std::remove(live.begin(), live.end(), saved_->serial), live.end());
    fil_forget_property_scratch();
    rs = saved_->state;
    if (alive(rs))
        mark_fresh(rs.fresh, true);
    if (saved_->repair_saved)
        fil_repair_list() = saved_->repair;
}

// ---- the read ------------------------------------------------------------------------------

void fil_resize_included_attribute_table(Zor_object* o, zor_node_rec* user)
{
    Zor_basket_rec* inner = o->get_user_rec();
    if (inner != nullptr && o->get_flag(flag_user_type) && inner->layer_included && o->is_of_type(user))
        if (Zor_attribute_manager* attribs = inner->attribute_manager())
            attribs->resize();
}

void fil_resize_included_attribute_tables(Zor_basket_rec* basket)
{
    zor_node_rec* user = dbm_basic_object_node("user");
    if (basket == nullptr || user == nullptr)
        return;
    for (Zor_object* o = basket->first_object(); o != nullptr; o = Zor_basket_rec::next_object(o))
        fil_resize_included_attribute_table(o, user);
}

namespace {
// Whether the objects of a read basket lose their just-loaded mark when the
// read ends: only those of a model of the global basket do.
bool clears_just_loaded(const Zor_basket_rec* basket)
{
    return basket != nullptr && basket->get_owner() != nullptr &&
           basket->get_owner()->get_basket() == dbm_global_basket();
}
}  // namespace

// A file read whole ends with the end record of its basket (and what a
// subclass reads after it). Bytes after it are records the read never took
// (a damaged record read as the end); zero bytes can hold none.
zor_boolean Zor_fil_model_input_class::took_every_record()
{
    const fil_buffer_class* buffer = fil_rs().buffer;
    const int32_t at = buffer->get_position();
    const char* block = buffer->get_block();
    if (at <= buffer->size() && std::all_of(block + at, block + buffer->size(), [](char c) { return c == 0; }))
        return true;
    mes_printf("ERROR: file %s: its basket ends at file position %d, before the end of the file (%d bytes).\n",
               file_name_.content(), at, buffer->size());
    mes_flush();
    // A repair keeps what it could read.
    if (fut_repair_model)
        return true;
    ok_ = false;
    return false;
}

void Zor_fil_model_input_class::finish_body(zor_boolean held_back)
{
    Fil_read_state& rs = fil_rs();
    if (held_back)
        dbm_display().suspend_redraw(false);
    if (!fil_resolve_unresolved(false) && !rs.keep_numbers)
        ok_ = false;
    fil_post_read_passes(nullptr);
    Zor_applic_array& apps = glob_applic_array();
    for (int i = 0; i < apps.count(); ++i)
        apps[i]->LOAD_FILE(rs.basket, rs.kind, file_name_, 4, 1);
    if (rs.collect && rs.redisplay_group != nullptr) {
        for (int i = 0; i < rs.redisplay_group->count(); ++i) {
            Zor_object* o = rs.redisplay_group->at(i);
            if (!o->deleted_on())
                dbm_display().reeval_object(o);
        }
    }
}

void Zor_fil_model_input_class::read(zor_boolean, zor_boolean reset_views)
{
    if (!ok_ || read_done_)
        return;
    read_done_ = true;
    const Read_running running;
    Fil_read_state& rs = fil_rs();
    const Fil_consistency_scope consistency(rs.basket);
    const zor_boolean saved_collect = rs.collect;
    const zor_boolean saved_reading = rs.reading;
    Zor_group_rec* saved_redisplay = rs.redisplay_group;
    const zor_boolean saved_loading = dbm_loading_model;
    const zor_boolean saved_resizing = dbm_attrib_table_resizing;
    rs.reading = true;
    dbm_attrib_table_resizing = false;
    dbm_loading_model = true;
    message_visualiser messages = disable_messages();
    std::unique_ptr<Zor_group_rec> redisplay;
    if (fil_kind_is(rs.kind, "model") && rs.overwrite) {
        rs.collect = true;
        redisplay = std::make_unique<Zor_group_rec>();
        rs.redisplay_group = redisplay.get();
    } else {
        rs.collect = false;
    }
    Zor_applic_array& apps = glob_applic_array();
    for (int i = 0; i < apps.count(); ++i)
        apps[i]->LOAD_FILE(rs.basket, saved_->state.kind, file_name_, 0, 1);
    Dbm_display_interface& display = dbm_display();
    Fil_display_interface& shown = fil_display();
    const bool hold = !reset_views || !shown.reset_views(rs.basket);
    if (hold)
        display.suspend_redraw(true);

    // The pages of the records are mapped on another core while this one
    // reads. A loaded model takes 4 to 8 times its file's bytes; the bound
    // only keeps a damaged file from having more mapped than it can fill,
    // and what the end of the read leaves made ahead is at most the window
    // (two blocks: enough while another core is free), less as the read
    // tells its place.
    mem_map_ahead pages(static_cast<std::size_t>(rs.buffer->full_size()) * 16, std::size_t(4) << 20);
    rs.ahead = &pages;
    ok_ = fil_read_basket(rs.basket) && ok_;
    if (ok_ && body_ends_file_)
        took_every_record();
    rs.ahead = nullptr;
    if (ok_) {
        finish_body(hold);
    } else {
        mes_printf("ERROR: the model file %s was not loaded: the read stopped at file position %d.\n",
                   file_name_.content(), rs.buffer->get_position());
        mes_flush();
        // What was closed before the failure stays in the model: its
        // references become known to their targets as after a whole read,
        // or the first target freed would leave them pointing at nothing.
        fil_post_read_passes(nullptr);
        if (hold)
            display.suspend_redraw(false);
    }

    // What a failed read left is part of the file at most: the basket no
    // longer names the file, so no save or write-back goes over it.
    if (!ok_ && saved_->named != nullptr && saved_->named == rs.basket)
        rs.basket->file_name = Zor_dynstring();
    rs.collect = saved_collect;
    rs.redisplay_group = saved_redisplay;
    if (!ok_ && !fil_wc().auxiliary)
        shown.full_redisplay();
    dbm_attrib_table_resizing = saved_resizing;
    rs.reading = saved_reading;
    const bool resize = ok_ && saved_resizing;
    const bool clear = clears_just_loaded(rs.basket);
    if (fut_repair_model && (fut_repair_mode & fut_repair_cleanup) != 0) {
        // The clean-up sees the tables fitted and the marks gone.
        if (resize)
            fil_resize_included_attribute_tables(rs.basket);
        if (clear)
            for (Zor_object* o = rs.basket->first_object(); o != nullptr; o = Zor_basket_rec::next_object(o))
                o->set_flag(flag_just_loaded, false);
        fil_repair_cleanup();
        fil_post_load_passes(rs.basket);
        mark_fresh(saved_->check.get(), false);
    } else {
        // The marks go before anyone can delete what the read made: the
        // walk takes those of the basket's objects; a list of more (objects
        // of nested baskets) is walked again.
        const std::size_t cleared = fil_post_load_passes(rs.basket, resize, clear, consistency.needed(), true);
        if (cleared != saved_->check->made_count)
            mark_fresh(saved_->check.get(), false);
    }
    // The made objects' entries are left as they are: with none counted a
    // nested read finds none to hide, and an object without the mark is
    // listed for a pass as one the read found.
    saved_->check->made_count = 0;
    dbm_loading_model = saved_loading;
    enable_messages(messages);
    if (!ok_)
        fil_abort_all_inputs();
}

// ---- embedded baskets ------------------------------------------------------------------------

zor_boolean fil_read_embedded_basket(Zor_basket_rec* basket, zor_boolean* save_evaluated_out)
{
    Fil_read_state& rs = fil_rs();
    if (basket == nullptr || rs.buffer == nullptr)
        return false;
    Zor_basket_rec* active = dbm_get_active_basket();
    dbm_set_active_basket(basket);
    const Fil_consistency_scope consistency(basket);
    Fil_read_state saved = rs;
    Zor_group_rec user_attrib;
    Fil_object_list check;
    Fil_unresolved_list unresolved;
    rs.basket = basket;
    rs.next_order_place = 0;  // the guessed place is the basket's own
    rs.save_evaluated = true;
    rs.unresolved = &unresolved;
    rs.check_list = &check;
    rs.user_attrib_group = &user_attrib;
    rs.reading = true;
    const zor_boolean saved_resizing = dbm_attrib_table_resizing;
    dbm_attrib_table_resizing = false;
    dbm_display().suspend_redraw(true);
    const zor_boolean ok = fil_read_basket(basket);
    dbm_display().suspend_redraw(false);
    // Entries whose place stays empty go to the enclosing read.
    const uint32_t word = rs.word;
    const int32_t position = rs.buffer->get_position();
    fil_resolve_unresolved(true, saved.unresolved);
    rs.word = word;
    rs.buffer->set_position(position);
    rs.basket = basket;
    fil_post_read_passes(saved.check_list);
    dbm_attrib_table_resizing = saved_resizing;
    fil_post_load_passes(basket, ok && saved_resizing, clears_just_loaded(basket), consistency.needed());
    if (save_evaluated_out != nullptr)
        *save_evaluated_out = rs.save_evaluated;
    // What the scope made goes; the enclosing state comes back.
    Fil_read_state after = rs;
    rs = saved;
    rs.word = after.word;
    dbm_set_active_basket(active);
    if (!ok)
        fil_abort_all_inputs();
    return ok;
}

// ---- external layers -------------------------------------------------------------------------

zor_boolean fil_load_external_layer(Zor_object* layer, const char* file_name)
{
    if (layer == nullptr || layer->get_user_rec() == nullptr)
        return false;
    Fil_read_state& rs = fil_rs();
    Zor_basket_rec* active = dbm_get_active_basket();
    Zor_group_rec* saved_redisplay = rs.redisplay_group;
    Zor_group_rec redisplay;
    rs.redisplay_group = &redisplay;
    Zor_object* saved_root = rs.nested_root;
    rs.nested_root = layer;
    // The file is read into the basket the layer lies in, as it was
    // written from there (fil_write_external_layer).
    Zor_basket_rec* holder = layer->get_basket();
    if (holder == nullptr || holder->get_owner() == nullptr) {
        rs.nested_root = saved_root;
        rs.redisplay_group = saved_redisplay;
        return false;
    }
    dbm_set_active_basket(holder);
    const Zor_dynstring saved_name = holder->file_name;
    const zor_boolean saved_evaluated = holder->saved_evaluated;
    zor_boolean ok;
    {
        Zor_fil_model_input_class reader(dbm_blob_kind("external_layer"), holder, file_name, false,
                                         Zor_fil_model_input_class::source_file, nullptr, true);
        rs.root_record_read = false;
        if (reader.ok())
            reader.read(true, false);
        ok = reader.ok();
        // The file is written with the layer's own record ahead of its
        // content. Without it the file holds nothing of the layer (an
        // earlier writer left such files for layers lying deeper than their
        // model's basket): a load that read it would pass for one.
        if (ok && !rs.root_record_read) {
            mes_printf("ERROR: the file %s holds no layer: it was written without the layer and its content, "
                       "and is not loaded.\n",
                       file_name);
            mes_flush();
            ok = false;
        }
    }
    if (ok) {
        layer->get_user_rec()->file_name = holder->file_name;
        layer->get_user_rec()->saved_evaluated = holder->saved_evaluated;
        holder->file_name = saved_name;
        holder->saved_evaluated = saved_evaluated;
        dbm_set_active_basket(active);
        rs.nested_root = saved_root;
        for (int i = 0; i < redisplay.count(); ++i)
            dbm_display().reeval_object(redisplay.at(i));
        rs.redisplay_group = saved_redisplay;
        glob_zor_history.store_history_if_needed(layer->get_user_rec(), dbm_blob_kind("external_layer"), file_name, 0);
    } else {
        holder->file_name = saved_name;
        holder->saved_evaluated = saved_evaluated;
        dbm_set_active_basket(active);
        rs.nested_root = saved_root;
        rs.redisplay_group = saved_redisplay;
        fil_abort_all_inputs();
    }
    return ok;
}
