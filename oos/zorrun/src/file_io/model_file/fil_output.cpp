// The model file writer: construction (target, header, identification),
// the order of the body, and the end (atomic replacement of the target).

#include "file_io/fil_output.h"

#include "model_file/fil_buffer.h"
#include "model_file/fil_format.h"
#include "file_io/fil_hooks.h"
#include "file_io/fil_input.h"
#include "model_file/fil_repair.h"
#include "model_file/fil_state.h"
#include "file_io/fil_ud_table.h"
#include "model_file/fil_write_internal.h"
#include "model_file/fil_write_types.h"

#include "dbm/cdl_schema.h"
#include "dbm/dbm_marker.h"
#include "dbm/dbm_models.h"
#include "dbm/zor_application.h"
#include "dbm/zor_basket.h"
#include "dbm/zor_node.h"
#include "dbm/zor_object.h"
#include "runtime/fau.h"
#include "runtime/fut.h"
#include "runtime/fut_replacement.h"
#include "runtime/id_manager.h"
#include "runtime/mem.h"
#include "runtime/mes.h"
#include "runtime/mes_print.h"
#include "runtime/zor_stop.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <optional>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

const Dbm_reason dbm_read_write_for_free_object{"read_write_for_free_object"};
const Dbm_reason dbm_read_write_for_created_object{"read_write_for_created_object"};
const Dbm_reason dbm_read_write_for_action_par{"read_write_for_action_par"};
const Dbm_reason dbm_read_write_for_sequence_par{"read_write_for_sequence_par"};
const Dbm_reason dbm_read_write_for_file_value{"read_write_for_file_value"};
const Dbm_reason dbm_read_write_for_optional{"read_write_for_optional"};
const Dbm_reason dbm_pre_or_post_for_io{"pre_or_post_for_io"};

// constinit rules out a dynamic initialiser, so constructors of global objects in other files that
// run before main already find the context in its initial state.
constinit Fil_write_context fil_write_context;

// The match is exact, case included. A null kind and a kind without a name match nothing, so
// callers can pass the context's kind without testing it first.
zor_boolean fil_kind_is(const zor_node_rec* kind, const char* name)
{
    return kind != nullptr && kind->name != nullptr && std::strcmp(kind->name, name) == 0;
}

namespace {
constexpr const char* fil_save_stop_reason = "stop_save_event";
} // namespace


// What the constructor displaces and restore_context puts back. The repair list is copied only
// when fut_repair_model is set; repair_saved records that, so the restore depends neither on the
// flag's later value nor on whether the copied list was empty.
struct Zor_fil_model_output_class::Saved {
    Fil_write_context context;
    int fd = -1;
    std::vector<int32_t> file_sessions;
    int32_t file_counter = 0;
    std::vector<Fil_repair_entry> repair;
    zor_boolean repair_saved = false;
};

// Opens the target, installs the write context and writes header, identification and preview; the
// body follows in write_contents. Each early return comes before context_installed_ is set, so a
// writer that failed here leaves the context's buffer, basket and marker as they were. A shared
// file is mode_file plus shared_, which mainly silences messages that its caller gives instead.
Zor_fil_model_output_class::Zor_fil_model_output_class(zor_node_rec* kind, Zor_basket_rec* basket,
                                                       uint32_t identification, const char* path,
                                                       uint8_t save_evaluated, uint8_t inherited_only,
                                                       int mode, uint8_t application_byte)
    : file_name_(path != nullptr && *path != 0 ? path : "unknown"), shared_(mode == mode_shared_file),
      mode_(mode == mode_memory ? mode_memory : mode_file)
{
    ud_table_ = std::make_unique<Fil_ud_file_table>();
    Fil_write_context& wc = fil_wc();
    // There is one write context for all writers. A second writer is let in only while the
    // auxiliary flag is on (see fil_set_nested_write); it then saves the outer writer's context
    // and gives it back at its end.
    if (wc.active && !wc.auxiliary) {
        mes_report_error(nullptr, 7, MES_ERROR, "Models cannot be saved in a recursive way");
        return;
    }
    if (mode_ == mode_file) {
        if (path == nullptr || *path == 0) {
            mes_report_error(nullptr, 1, MES_ERROR, "File  %s  cannot be opened for write access", file_name_);
            return;
        }
        Zor_dynstring expanded(path);
        fut_extend_filename(expanded);
        // The new content goes to a file of its own beside the target; the
        // target is replaced only when everything was written.
        replacement_ = std::make_unique<Fut_replacement>(
            expanded, true, shared_ ? Fut_replacement::Folder::shared : Fut_replacement::Folder::own);
        fd_ = replacement_->fd();
        if (replacement_->link_refused()) {
            link_refused_ = true;
            mes_report_error(nullptr, 0, MES_ERROR,
                             "File  %s  is a symbolic link in a folder shared with other users - it is not written "
                             "through it.\n",
                             file_name_);
            return;
        }
        if (shared_) {
            // The caller says what a failure means.
        } else if (replacement_->way() == Fut_replacement::Way::in_place_with_copy) {
            mes_report_error(nullptr, 95, MES_WARNING,
                             "Warning: writing file \n%s\nat first on temporary file (for safety) not possible - "
                             "missing access rights?\n",
                             file_name_);
            if (fd_ >= 0 && *replacement_->temporary() != 0)
                mes_printf("The previous content is kept in %s until the save is complete.\n",
                           replacement_->temporary());
        }
        // The name under which the new content really lies: the file beside the target, or the
        // target itself when it is written in place. finish names it to the user when the renaming
        // fails.
        temporary_name_ = replacement_->way() == Fut_replacement::Way::beside ? replacement_->temporary()
                                                                                : expanded.content();
        if (fd_ < 0) {
            if (!shared_)
                mes_report_error(nullptr, 1, MES_ERROR, "File  %s  cannot be opened for write access", file_name_);
            return;
        }
    } else {
        temporary_name_ = file_name_;
    }
    if (!wc.auxiliary)
        wc.active = true;

    saved_ = std::make_unique<Saved>();
    // The copy is taken after active was set, so it holds true even for an ordinary write. That is
    // why restore_context clears active again after copying the context back.
    saved_->context = wc;
    saved_->fd = fil_get_fd();
    const int sessions = glob_id_manager.session_count();
    saved_->file_sessions.resize(static_cast<std::size_t>(sessions));
    for (int i = 0; i < sessions; ++i)
        saved_->file_sessions[static_cast<std::size_t>(i)] = glob_id_manager.get_file_session_number(i);
    saved_->file_counter = glob_id_manager.get_file_session_counter();
    // Must follow the copying above. The file numbers its sessions afresh, whatever numbers an
    // enclosing write has given them, and restore_context brings those back.
    glob_id_manager.reset_file_session_numbers();
    wc.asked_session = -1;
    types_ = std::make_unique<Fil_type_table>();
    wc.types = types_.get();
    fil_drop_property_lists();
    if (fut_repair_model) {
        saved_->repair = fil_repair_list();
        saved_->repair_saved = true;
    }

    buffer_ = std::make_unique<fil_buffer_class>(mode_ == mode_memory ? 1000000 : 1000000,
                                                 mode_ == mode_memory ? fil_buffer_class::mode_memory
                                                                      : fil_buffer_class::mode_file);
    stream_ = buffer_.get();
    if (mode_ == mode_file)
        fil_set_fd(fd_);
    wc.buffer = buffer_.get();
    wc.fd = fd_;
    wc.basket = basket;
    wc.kind = kind;
    wc.save_evaluated = save_evaluated != 0;
    wc.inherited_only = inherited_only != 0;
    wc.application_byte = application_byte;
    // Counts start at zero for each writer and the marker is its own until restore_context
    // releases it. Fields not assigned in this block keep their values: an instance given to
    // fil_set_dissolved_object before the construction is still set during the write.
    wc.object_count = 0;
    wc.action_count = 0;
    wc.marker = dbm_alloc_marker();
    wc.clearing_marks = false;
    wc.ud_table = ud_table_.get();
    wc.reason = nullptr;
    wc.broken = false;
    wc.writer = this;
    wc.stop_reason = nullptr;
    wc.stopped = false;
    wc.kept = nullptr;
    // From here on the context points into this writer (buffer, types, ud table), so finish has to
    // undo it even if nothing more is written.
    context_installed_ = true;

    fil_write_header(file_name_, kind);
    fil_write_identification(kind, identification);
    fil_write_preview_image();
    ok_ = true;

    if (basket != nullptr && !fil_kind_is(kind, "user_config") && !fil_kind_is(kind, "system_config") &&
        !fil_kind_is(kind, "tmp")) {
        // The basket takes the new file name before the body is written. The old name and
        // evaluated state are kept because finish puts them back when the save was stopped and the
        // old file stays in force.
        named_basket_ = basket;
        previous_file_name_ = basket->file_name;
        previous_saved_evaluated_ = basket->saved_evaluated;
        basket->file_name = file_name_;
        basket->saved_evaluated = save_evaluated != 0;
        if (fil_kind_is(kind, "model"))
            if (Zor_value* record = fil_basic().user_record_value(basket))
                fil_write_file_value(record);
    }
}

// Wraps a buffer the caller owns: only stream_ points to it, buffer_ stays empty, and no context,
// target or marker is taken. The buffer must therefore outlive the writer.
Zor_fil_model_output_class::Zor_fil_model_output_class(fil_buffer_class* values)
    : file_name_("value"), mode_(mode_memory), stream_(values)
{
    temporary_name_ = file_name_;
}

Zor_mif_buffer_class* Zor_fil_model_output_class::buffer() const noexcept { return stream_; }

// Returns the previous state, which the caller sets again afterwards. The flag has to stay on
// until the nested writer has finished, since restore_context reads it to decide whether active is
// cleared.
zor_boolean fil_set_nested_write(zor_boolean on)
{
    Fil_write_context& wc = fil_wc();
    const zor_boolean before = wc.auxiliary;
    wc.auxiliary = on;
    return before;
}

// Does nothing after an explicit finish. Without one, a writer that was constructed successfully
// is completed here, which also puts its file in place of the target; destroying a writer does not
// discard it.
Zor_fil_model_output_class::~Zor_fil_model_output_class()
{
    finish();
}

// Gives the context back as the constructor found it, at most once.
void Zor_fil_model_output_class::restore_context()
{
    if (!context_installed_)
        return;
    context_installed_ = false;
    fil_drop_property_lists();
    Fil_write_context& wc = fil_wc();
    // The marker must be released, and the auxiliary flag read, before the saved context
    // overwrites both; afterwards the marker's number would be lost.
    dbm_release_marker(wc.marker);
    const zor_boolean auxiliary = wc.auxiliary;
    wc = saved_->context;
    if (!auxiliary)
        wc.active = false;
    fil_set_fd(saved_->fd);
    const int sessions = glob_id_manager.session_count();
    glob_id_manager.reset_file_session_numbers();
    // The number of sessions may have changed during the write. With five saved and seven now,
    // indices 0 to 4 get their numbers back and 5 and 6 stay as the reset left them.
    for (int i = 0; i < sessions && i < static_cast<int>(saved_->file_sessions.size()); ++i)
        glob_id_manager.set_file_session_number(i, saved_->file_sessions[static_cast<std::size_t>(i)]);
    glob_id_manager.set_file_session_counter(saved_->file_counter);
    if (saved_->repair_saved)
        fil_repair_list() = saved_->repair;
}

// Only the pointer is stored, so the vector must live until the writer has finished. Without an
// installed context the call does nothing, as the context then belongs to someone else.
void Zor_fil_model_output_class::keep_objects(const std::vector<Zor_object*>* kept)
{
    if (context_installed_)
        fil_wc().kept = kept;
}

// Ends the stream, commits or gives up the target, and restores the context. Later calls return
// the first result without doing any of it again.
zor_boolean Zor_fil_model_output_class::finish()
{
    if (finished_)
        return ok_;
    finished_ = true;
    if (ok_) {
        // A closing zero ends the content. It has to be in the buffer before the flush or the
        // taking of the memory block.
        buffer_->put_int(0);
        if (mode_ == mode_file) {
            const zor_boolean flushed = buffer_->flush();
            // finish_syncs stands first in the condition so that it runs even when the flush
            // failed; behind a false operand it would be skipped. One failure, a broken write or a
            // stop is enough to make commit leave the new content out.
            const zor_boolean written = buffer_->finish_syncs() && flushed && !fil_wc().broken && !stopped_;
            fd_ = -1;
            const Fut_replacement::Result result = replacement_->commit(written);
            // A request to end the program keeps the new content from its
            // place: the save was stopped, the file is as it was.
            if (result == Fut_replacement::Result::not_written && fau_replacements_held())
                stopped_ = true;
            // A shared file's failure is its caller's to report.
            if (shared_) {
                // Anything but done counts as failure, without a message, except that the place of
                // the kept copy is printed: the caller cannot know that name.
                ok_ = result == Fut_replacement::Result::done;
                if (result == Fut_replacement::Result::not_restored)
                    mes_printf("The previous content is kept in %s.\n", replacement_->temporary());
            } else {
                switch (result) {
                case Fut_replacement::Result::done:
                    break;
                case Fut_replacement::Result::not_written:
                    // The order of the tests matters: a stopped save also arrives as not_written
                    // and must not be reported as a disk error. An exhausted quota (EDQUOT) is
                    // reported like a full disk.
                    if (stopped_)
                        mes_report_error(nullptr, 0, MES_WARNING,
                                         "The save was stopped - the file  %s  is left as it was.\n", file_name_);
                    else if (const int why = buffer_->error(); why == ENOSPC || why == EDQUOT)
                        mes_report_error(nullptr, 0, MES_ERROR,
                                         "The disk is full: model file  %s  could not be written - save not "
                                         "successful.\n",
                                         file_name_);
                    else
                        mes_report_error(nullptr, 234, MES_ERROR, "Closing file failed - save not successful.\n");
                    ok_ = false;
                    break;
                case Fut_replacement::Result::not_restored:
                    mes_report_error(nullptr, 234, MES_ERROR, "Closing file failed - save not successful.\n");
                    mes_printf("The previous content is kept in %s.\n", replacement_->temporary());
                    ok_ = false;
                    break;
                // The content was written completely but lies under the temporary name. Both names
                // are translated as messages of their own and joined, then go into the main
                // message as its one text argument.
                case Fut_replacement::Result::not_renamed: {
                    Zor_dynstring both(mes_translate_message(nullptr, 279, MES_ERROR, "Original  filename: %s\n",
                                                             file_name_));
                    both += mes_translate_message(nullptr, 280, MES_ERROR, "Temporary filename: %s", temporary_name_);
                    mes_report_error(nullptr, 278, MES_ERROR,
                                     "Could not write on original file, therefore saving model under temporary "
                                     "filename.\n%s\n",
                                     both);
                    ok_ = false;
                    break;
                }
                }
            }
        } else {
            // The block is taken even when the write broke, and waits for take_memory_block; the
            // caller learns from the result whether its content is complete.
            memory_block_ = buffer_->take_block(&memory_length_);
            if (fil_wc().broken)
                ok_ = false;
        }
    } else if (replacement_ != nullptr) {
        // Reached when the construction failed after the replacement was made, for example on a
        // refused link or a failed open. buffer_ is then still null, hence the test, and
        // commit(false) gives the new file up.
        if (buffer_ != nullptr)
            buffer_->finish_syncs();
        (void)replacement_->commit(false);
        fd_ = -1;
    }
    if (stopped_ && named_basket_ != nullptr) {
        named_basket_->file_name = previous_file_name_;
        named_basket_->saved_evaluated = previous_saved_evaluated_;
    }
    // Must come before the buffer is destroyed, since the context still points to it.
    restore_context();
    buffer_.reset();
    stream_ = nullptr;
    return ok_;
}

// Hands the block over to the caller: a second call returns null and length 0. The length is
// filled only by finish, so this has to be called after it.
char* Zor_fil_model_output_class::take_memory_block(int32_t* length)
{
    char* block = memory_block_;
    if (length != nullptr)
        *length = memory_length_;
    memory_block_ = nullptr;
    memory_length_ = 0;
    return block;
}

// ---- the body ----------------------------------------------------------------------------

void Zor_fil_model_output_class::call_save_file(int phase) const
{
    // Phase 0 comes before anything is collected and 4 after the body. Between them 1 announces a
    // model, 2 a system configuration and 3 a user configuration; external layers and other kinds
    // get only 0 and 4.
    Fil_write_context& wc = fil_wc();
    Zor_applic_array& apps = glob_applic_array();
    for (int i = 0; i < apps.count(); ++i)
        apps[i]->SAVE_FILE(wc.basket, wc.kind, file_name_, phase, wc.application_byte);
}

// The marker makes an owner count once: a null or already marked object changes neither its flags
// nor the count.
void Zor_fil_model_output_class::mark_owner(Zor_object* owner)
{
    Fil_write_context& wc = fil_wc();
    if (owner == nullptr || owner->has_marker(wc.marker))
        return;
    owner->set_marker(wc.marker);
    owner->set_flag(flag_object_complete, false);
    owner->set_flag(flag_output_object, true);
    ++wc.object_count;
}

void Zor_fil_model_output_class::print_progress() const
{
    const Fil_write_context& wc = fil_wc();
    mes_printf("Writing %d objects and %d actions on file \"%s\" ... \n", wc.object_count, wc.action_count,
                file_name_.content());
    mes_flush();
}

void Zor_fil_model_output_class::collect_basket_objects(Zor_basket_rec* basket, zor_node_rec* only_type)
{
    objects_.clear();
    session_numbers_.clear();
    // Read before the collection starts, so a change made while collecting already makes the noted
    // state differ from the basket's and the list is not taken for current.
    objects_changes_ = basket != nullptr ? basket->display_changes() : 0;
    fil_collect_basket(basket, only_type, &objects_, &session_numbers_);
    objects_basket_ = basket;
}

void Zor_fil_model_output_class::write_session_preamble(zor_boolean with_table)
{
    Fil_write_context& wc = fil_wc();
    // When nothing was made, removed or evaluated in the basket's model
    // since the collection began, its objects and their numbers are as the
    // collection noted them: no second walk over the objects. Else the
    // objects as the collection met them, when the basket still holds just
    // those: the walk then need not wait for each object to learn the next.
    bool listed = Fil_listed_objects{&objects_, objects_basket_, objects_changes_}.stand(wc.basket);
    if (listed) {
        // Here the numbers alone suffice and no object is touched.
        for (int32_t number : session_numbers_)
            fil_write_session_record(number);
    } else if (wc.basket != nullptr && wc.basket == objects_basket_ && fil_objects_are_basket(wc.basket, objects_)) {
        // The list is the basket's order now (the pass evaluated objects
        // read unevaluated): it stands from here on.
        objects_changes_ = wc.basket->display_changes();
        listed = true;
        for (std::size_t i = 0; i < objects_.size(); ++i) {
            fil_prefetch_ahead(objects_, i);
            fil_write_session_numbers(objects_[i]);
        }
    } else if (wc.basket != nullptr) {
        for (Zor_object* o = wc.basket->first_object(); o != nullptr; o = Zor_basket_rec::next_object(o))
            fil_write_session_numbers(o);
    }
    // The list stays for the walks over the objects that follow, while
    // it holds the basket's objects.
    if (!listed) {
        // Swapping with an empty vector frees the memory, which clear would keep. With
        // objects_basket_ null the list is no longer tied to a basket.
        objects_basket_ = nullptr;
        std::vector<Zor_object*>().swap(objects_);
    }
    std::vector<int32_t>().swap(session_numbers_);
    if (!with_table)
        return;
    // Nearly every number met later then finds its session announced.
    const int sessions = std::min(glob_id_manager.session_count(), fil_session_preamble);
    for (int i = 0; i < sessions; ++i)
        fil_write_session_of_index(i);
}

void Zor_fil_model_output_class::write_all_objects(Zor_basket_rec* basket)
{
    const Fil_listed_objects listed{&objects_, objects_basket_, objects_changes_};
    fil_walk_basket_objects(basket, listed, [](Zor_object* o) { fil_write_object(o); });
}

void Zor_fil_model_output_class::write_all_actions(Zor_basket_rec* basket)
{
    const Fil_listed_objects listed{&objects_, objects_basket_, objects_changes_};
    Fil_write_context& wc = fil_wc();
    // Tells the walk that marks may be cleared as it goes, because the objects are written by
    // then; so this runs after write_all_objects. The flag is tested again below, since it may
    // have been switched off meanwhile.
    wc.clearing_marks = true;
    fil_write_actions_of_basket(basket, listed);
    // The owner lies outside the walk: nothing asks for its mark from here
    // on without setting the cleared marks again.
    if (wc.clearing_marks && basket != nullptr && basket->get_owner() != nullptr)
        dbm_marker_clear(wc.marker, basket->get_owner());
    // The last walk over the objects is done.
    objects_basket_ = nullptr;
    std::vector<Zor_object*>().swap(objects_);
}

void Zor_fil_model_output_class::write_contents()
{
    if (!ok_)
        return;
    Fil_write_context& wc = fil_wc();
    // Messages stay disabled until the end of the body, so every path from here has to reach
    // enable_messages.
    message_visualiser saved = disable_messages();
    call_save_file(0);
    if (wc.basket != nullptr)
        mark_owner(wc.basket->get_owner());
    const bool model = fil_kind_is(wc.kind, "model");
    const bool system = fil_kind_is(wc.kind, "system_config");
    const bool user = fil_kind_is(wc.kind, "user_config");
    if (model || system || user)
        call_save_file(model ? 1 : system ? 2 : 3);
    // Runs before the collection so that the object list and the counts describe the model as the
    // cleanup leaves it.
    if (fut_repair_model && (fut_repair_mode & fut_repair_cleanup) != 0)
        fil_repair_cleanup();
    collect_basket_objects(wc.basket, nullptr);
    if (model || system || user)
        fil_collect_optionals();
    fil_write_ud_table();
    if (!fil_kind_is(wc.kind, "tmp"))
        print_progress();
    {
        // A model's save to a file is a long operation the user may stop;
        // the file is then left as it was (see finish).
        std::optional<Zor_stop_scope> save;
        if (model && mode_ == mode_file) {
            save.emplace(fil_save_stop_reason);
            wc.stop_reason = fil_save_stop_reason;
            wc.stop = &zor_stop();
        }
        write_session_preamble(true);
        write_all_objects(wc.basket);
        write_all_actions(wc.basket);
        if (model || system || user)
            fil_write_optionals();
        // Has to be read before stop_reason is cleared: held replacements count as a stop here
        // only for a save that can be stopped. For other writes finish finds out from the result
        // of commit.
        stopped_ = wc.stopped || (wc.stop_reason != nullptr && fau_replacements_held());
        wc.stop_reason = nullptr;
        wc.stop = nullptr;
    }
    // Called for a stopped save too, so each phase 0 is followed by a phase 4.
    call_save_file(4);
    if (!fil_kind_is(wc.kind, "tmp") && !stopped_) {
        mes_printf("    Done.\n");
        mes_flush();
    }
    enable_messages(saved);
}

// Differs from the base version in collecting only objects of type "view", announcing no session
// table, and setting up no stop scope. view_switch is on from the collection to the end of the
// objects and off again before the actions.
void Zor_config_model_output_class::write_contents()
{
    if (!ok_)
        return;
    Fil_write_context& wc = fil_wc();
    call_save_file(0);
    if (wc.basket != nullptr)
        mark_owner(wc.basket->get_owner());
    call_save_file(fil_kind_is(wc.kind, "system_config") ? 2 : 3);
    fil_collect_optionals();
    wc.view_switch = true;
    collect_basket_objects(wc.basket, dbm_find_node(appl_objects_of_application, "view"));
    fil_write_ud_table();
    print_progress();
    write_session_preamble(false);
    write_all_objects(wc.basket);
    wc.view_switch = false;
    write_all_actions(wc.basket);
    fil_write_optionals();
    call_save_file(4);
    mes_printf("    Done.\n");
    mes_flush();
}

// ---- external layers ---------------------------------------------------------------------

Zor_external_layer_output_class::Zor_external_layer_output_class(Zor_object* top_owner, Zor_object* layer,
                                                                 const char* path, uint8_t save_evaluated)
    : Zor_fil_model_output_class(dbm_blob_kind("external_layer"),
                                 top_owner != nullptr ? top_owner->get_user_rec() : nullptr,
                                 layer != nullptr ? layer->get_unique_nr() : 0, path, save_evaluated, 0, mode_file, 1),
      layer_(layer)
{
    // Only a successful construction owns the context. After a refused recursive write it is still
    // the outer writer's, and setting the layer there would change that write.
    if (ok_)
        fil_wc().external_layer = layer;
}

void Zor_external_layer_output_class::write_contents()
{
    if (!ok_)
        return;
    Fil_write_context& wc = fil_wc();
    call_save_file(0);
    if (wc.basket != nullptr)
        mark_owner(wc.basket->get_owner());
    mark_owner(layer_);
    // Both count as one object.
    if (wc.basket != nullptr && wc.basket->get_owner() != nullptr && layer_ != nullptr)
        --wc.object_count;
    // No list is passed, so objects_ stays empty and the later steps walk the basket itself.
    if (layer_ != nullptr && layer_->get_user_rec() != nullptr)
        fil_collect_basket(layer_->get_user_rec(), nullptr);
    fil_write_ud_table();
    print_progress();
    write_session_preamble(false);
    // The writer's basket is the one the layer lies in (see
    // fil_write_external_layer): the walk starts there.
    write_all_objects(wc.basket);
    write_all_actions(wc.basket);
    call_save_file(4);
    wc.external_layer = nullptr;
    mes_printf("    Done.\n");
    mes_flush();
}

Zor_object* fil_set_dissolved_object(Zor_object* instance)
{
    // The previous instance is returned for the caller to set again. A value set while a writer is
    // at work lasts only until restore_context copies the older context back.
    Zor_object* previous = fil_wc().dissolved;
    fil_wc().dissolved = instance;
    return previous;
}

Zor_object* fil_get_dissolved_object() { return fil_wc().dissolved; }

// Writes one layer to a file of its own and, on success, ties the layer's content to that file.
// The holder's name and evaluated state are the same afterwards, whatever the result.
zor_boolean fil_write_external_layer(Zor_object* layer, const char* path, uint8_t save_evaluated)
{
    if (layer == nullptr)
        return false;
    // The file is written from the basket the layer lies in, the top
    // model's for a layer placed directly in it. A layer lying deeper (in
    // a sublayer, or in a model read into another) is then reached by the
    // walk, and the file's references are relative to where its reader
    // puts the layer's record: written from the top's basket, that record
    // would land there, beside the layer, and take the content along.
    Zor_basket_rec* holder = layer->get_basket();
    Zor_object* owner = holder != nullptr ? holder->get_owner() : nullptr;
    // The writer takes its basket from the owner, so the owner's basket must be the holder itself;
    // otherwise another basket would be written.
    if (owner == nullptr || owner->get_user_rec() != holder)
        return false;
    const Zor_dynstring saved_name = holder->file_name;
    const zor_boolean saved_evaluated = holder->saved_evaluated;
    zor_boolean ok;
    {
        Zor_external_layer_output_class writer(owner, layer, path, save_evaluated);
        writer.write_contents();
        ok = writer.finish();
    }
    if (ok && layer->get_user_rec() != nullptr) {
        // At this point the holder still carries the name the writer gave it, which is the layer's
        // file. The lines that put the holder's own name back must therefore stay below.
        layer->get_user_rec()->file_name = holder->file_name;
        layer->get_user_rec()->saved_evaluated = save_evaluated != 0;
        fil_global_ud_table().store(layer->get_unique_nr(), dbm_blob_kind("external_layer"),
                                    holder->file_name);
        // The file's header now holds the layer's own number.
        fil_external_layer_written_as_own(layer);
    }
    holder->file_name = saved_name;
    holder->saved_evaluated = saved_evaluated;
    return ok;
}
