#pragma once

// Where the file layer (model files, history, locator) calls the layers
// above it. Two interfaces, one per upper layer:
//
//   Fil_basic_interface    the basic module: its value records (the preview
//                          image, the user record of a model, the
//                          user-definition file table, definition records),
//                          its reservations of files for write access, its
//                          locator tables and its loading of models;
//   Fil_display_interface  what the display and the dialog show: redraws
//                          around a read, the interruption box and the
//                          popups of the locator, the history viewer, the
//                          questions of a save, the open events.
//
// Each layer installs its subclass once at start-up. The base classes are
// the batch behaviour: the files are still complete model files (the
// preview image is an empty value frame, what the basic module would add is
// left out), every file counts as free, nothing is shown or asked.

#include "dbm/dbm_defs.h"
#include "runtime/zor_dynstring.h"
#include "runtime/zor_interfaces.h"

#include <cstdint>
#include <vector>

class Fil_ud_file_table;
class Zor_history_entry;

class Fil_basic_interface {
public:
    static constexpr const char* interface_name = "file_io basic";
    static constexpr Zor_interface_need need = Zor_interface_need::display;
    virtual ~Fil_basic_interface() = default;

    // ---- value records of the model file ----
    // The process-wide preview image (the basic module's image value); read
    // into and written from. None: an empty frame of the value node "image"
    // is written and a stored image is read over.
    virtual Zor_value* preview_image() { return nullptr; }
    // The user record of a model basket as a value, written at the start of
    // a model file; none leaves it out.
    virtual Zor_value* user_record_value(Zor_basket_rec*) { return nullptr; }
    // A new value that holds a copy of the table's entries, for writing
    // (freed by the writer); none leaves the table out.
    virtual Zor_value* ud_table_to_value(const Fil_ud_file_table&) { return nullptr; }
    // The entries of a value read at basket level when it is a
    // user-definition file table; false for any other value.
    virtual zor_boolean ud_table_from_value(Zor_value*, Fil_ud_file_table*) { return false; }
    // The file name of the definition record of a user-defined node (empty
    // or none when it has none).
    virtual const char* definition_file(zor_node_rec*) { return nullptr; }
    // The file-name value node that the system settings value holds; a
    // file-name value of another node read in its place is copied over.
    virtual zor_node_rec* settings_node() { return nullptr; }

    // ---- definition records of user-definition and group files ----
    // Reads what follows the body of a UDA or UDO file (the definition
    // record) and makes or refills the definition node; false fails the
    // read. The base reads no record and lets the read stand.
    virtual zor_boolean read_definition_record(zor_node_rec* /*kind*/, Zor_basket_rec* /*basket*/,
                                               zor_boolean /*reload*/, void* /*existing_record*/,
                                               uint32_t /*file_number*/)
    {
        return true;
    }
    // Reads a UDV file's record (the file at `path`, which becomes the
    // definition's file); answers the value type's node (none fails the
    // read).
    virtual zor_node_rec* read_udv_record(uint32_t, zor_boolean, const char* /*path*/) { return nullptr; }
    // Reads a group file's record into the group node's references.
    virtual zor_boolean read_group_record(zor_node_rec*, zor_node_rec*) { return false; }

    // ---- reservations of files for write access ----
    // The reservation service allows the current user to write the file
    // (it reports its own messages).
    virtual zor_boolean may_write(const char*) { return true; }
    // The file is in the list of files this program run holds reserved.
    virtual zor_boolean reserved_by_this_run(const char*) { return false; }
    // The user of the file's reservation record (empty when none).
    virtual Zor_dynstring reservation_user(const char*) { return Zor_dynstring(); }
    // Clears the file's reservation record.
    virtual void clear_reservation(const char*) {}
    // The reservation record of a file as a history entry; false when the
    // file has none.
    virtual zor_boolean reservation_record(const char* /*file_name*/, Zor_history_entry* /*entry*/) { return false; }
    // The lock information of the locator's reservations.
    virtual zor_boolean reserve(const char* /*path*/, zor_node_rec* /*type*/, int /*flag*/, const char* /*user*/)
    {
        return true;
    }
    virtual zor_boolean release(const char*, zor_node_rec*) { return true; }
    virtual zor_boolean is_reserved(const char* /*path*/, const char* /*user*/, int* /*state*/) { return false; }
    virtual zor_boolean release_all(const char*) { return true; }

    // ---- what a save records ----
    // The versions of the backup pictures of the model being saved.
    virtual std::vector<int32_t> picture_versions() { return {}; }
    // The model or layer a model or layer reference value names (the saved
    // thing of "model_save" and "layer_save_external"); the base takes the
    // first object the value refers to.
    virtual Zor_object* referenced_model(Zor_value* value);
    // The user-defined object or action node a definition reference value
    // names (the saved thing of "udo_save" and "uda_save").
    virtual zor_node_rec* referenced_definition(Zor_value*) { return nullptr; }

    // ---- configuration directories ----
    // The user's (true) or the system's configuration directory that the
    // module's settings name, in `dir` (empty when it cannot be had); false
    // when the module names none, and the file layer's own stand.
    virtual zor_boolean config_dir(zor_boolean /*user*/, Zor_dynstring& /*dir*/) { return false; }

    // ---- locator tables and models ----
    // A new plain row of the user's locator table, which the basic module
    // saves; the base only lets it join the location table.
    virtual void add_user_row(const char*) {}
    // The locator update command as a nested dialog; false when the user
    // cancelled it (or there is none).
    virtual zor_boolean locator_update() { return false; }
    // Loads a model (read-only when asked); false when it was not loaded.
    virtual zor_boolean load_model(const char* /*path*/, zor_boolean /*read_only*/) { return false; }
};

class Fil_display_interface {
public:
    static constexpr const char* interface_name = "file_io display";
    static constexpr Zor_interface_need need = Zor_interface_need::display;
    virtual ~Fil_display_interface() = default;

    // Whether the program has a display (asked outside batch mode only),
    // and whether its dialog is active.
    virtual zor_boolean has_display() { return false; }
    virtual zor_boolean dialog_active() { return false; }

    // ---- around a read ----
    // Resets the per-viewport display records of a basket about to be read
    // (a read asked to reset views); false when it did not, and then display
    // updates are held back during the read instead.
    virtual zor_boolean reset_views(Zor_basket_rec*) { return false; }
    // Asks for a full redisplay (after a read that failed).
    virtual void full_redisplay() {}
    // The dialog's refresh after a load.
    virtual void post_load_refresh(Zor_basket_rec*) {}
    // A view object's layer display settings: detached (true) while a
    // configuration is written, attached again afterwards (false).
    virtual void detach_view_display(Zor_object*, zor_boolean) {}

    // ---- the locator's interruption box and popups ----
    // The box of a long search; without one nothing is ever stopped.
    virtual void* open_box(const char*) { return nullptr; }
    virtual zor_boolean stop_pressed(void*) { return false; }
    virtual void close_box(void*) {}
    // The list popup: sets the index chosen among the lines (-1 for none);
    // false when there is no popup to choose with.
    virtual zor_boolean select(const char* /*title*/, const std::vector<Zor_dynstring>& /*lines*/,
                               int /*default_line*/, int* /*chosen*/)
    {
        return false;
    }
    // A choice popup; the button chosen (0 the first).
    virtual int choice(const char*) { return 0; }

    // ---- the history viewer (a window of the interactive program) ----
    // Without a viewer (the base, and any batch run) nothing is shown.
    // Shows a file's history (with its preview picture when asked).
    virtual void show_history(const char* /*file*/, zor_boolean /*preview*/, const char* /*text*/,
                              const char* /*version*/)
    {
    }
    // Shows a text (an empty text closes the viewer); with a save target the
    // text is editable and can be saved back to that file.
    virtual void text_viewer(const char* /*text*/, const char* /*save_target*/) {}
    // Shows a picture file with a text; false when the file is no picture.
    virtual zor_boolean show_bitmap(const char* /*file*/, const char* /*text*/) { return false; }
    virtual zor_boolean popup_exists() { return false; }
    // The version texts of the backup pictures kept in a model file.
    virtual std::vector<Zor_dynstring> picture_version_strings(const char*) { return {}; }

    // ---- the questions of a save ----
    // Whether a file that is no model may be overwritten; `question` is
    // question 18. The base asks no one: warning 110, and the file is
    // overwritten.
    virtual zor_boolean ask_overwrite(const char* file_name, const char* question);
    // The comment of the next save (the simple-value input of the dialog);
    // false when the user cancels (or there is no one to ask).
    virtual zor_boolean ask_comment(Zor_dynstring*) { return false; }

    // ---- the recent-file list ----
    // Posts the cancel and open events of an open request; the base only
    // records the request.
    virtual void post_open_events() {}
};

// A display side that takes over some questions and hands everything else
// on to the one installed before it (or the batch behaviour): the classes
// deriving from it override only what they answer themselves.
class Fil_display_forwarding : public Fil_display_interface {
public:
    // Installs this display over the one installed now; a second call does
    // nothing.
    void install_over_current(const char* owner);

    zor_boolean has_display() override { return next().has_display(); }
    zor_boolean dialog_active() override { return next().dialog_active(); }
    zor_boolean reset_views(Zor_basket_rec* basket) override { return next().reset_views(basket); }
    void full_redisplay() override { next().full_redisplay(); }
    void post_load_refresh(Zor_basket_rec* basket) override { next().post_load_refresh(basket); }
    void detach_view_display(Zor_object* view, zor_boolean detach) override
    {
        next().detach_view_display(view, detach);
    }
    void* open_box(const char* text) override { return next().open_box(text); }
    zor_boolean stop_pressed(void* box) override { return next().stop_pressed(box); }
    void close_box(void* box) override { next().close_box(box); }
    zor_boolean select(const char* title, const std::vector<Zor_dynstring>& lines, int default_line,
                       int* chosen) override
    {
        return next().select(title, lines, default_line, chosen);
    }
    int choice(const char* text) override { return next().choice(text); }
    void show_history(const char* file, zor_boolean preview, const char* text, const char* version) override
    {
        next().show_history(file, preview, text, version);
    }
    void text_viewer(const char* text, const char* save_target) override { next().text_viewer(text, save_target); }
    zor_boolean show_bitmap(const char* file, const char* text) override { return next().show_bitmap(file, text); }
    zor_boolean popup_exists() override { return next().popup_exists(); }
    std::vector<Zor_dynstring> picture_version_strings(const char* file) override
    {
        return next().picture_version_strings(file);
    }
    zor_boolean ask_overwrite(const char* file_name, const char* question) override
    {
        return next().ask_overwrite(file_name, question);
    }
    zor_boolean ask_comment(Zor_dynstring* comment) override { return next().ask_comment(comment); }
    void post_open_events() override { next().post_open_events(); }

protected:
    Fil_display_interface& next() { return before_ != nullptr ? *before_ : fallback_; }

private:
    Fil_display_interface* before_ = nullptr;
    Fil_display_interface fallback_;
};

// The installed interfaces, or the base ones.
Fil_basic_interface& fil_basic();
Fil_display_interface& fil_display();
// Installers: null puts the base back; each answers the one installed before.
Fil_basic_interface* fil_install_basic(Fil_basic_interface* basic, const char* owner);
Fil_display_interface* fil_install_display(Fil_display_interface* display, const char* owner);

// The build identification of the header's build line: the platform name
// left-aligned in nine characters and the build date as YYMMDD. Tests set a
// fixed date.
const char* fil_build_identification();
void fil_set_build_date(const char* yymmdd);

// The interfaces this library declares (runtime/zor_interfaces.h).
std::span<const Zor_interface_declaration> file_io_interfaces();
