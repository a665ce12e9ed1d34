#pragma once

// The state of definition mode, shared by the user-definition commands:
// which kind of definition the last master command started, the master
// basket of each kind, whether that definition edits a loaded one, the
// type whose master was copied and the instance an automatic instance
// action gets. The master basket and the record under edit of each kind
// are the definitions' own current state (basic_current_uda/_udot), which
// the records' readers and builders read too.
//
// Define and abort do not clear the master basket, the editing flag or the
// edit record: they name the last definition until the next master command
// or edit sets them. At most one definition is in progress at a time.

#include "basic_core/v_ud_definition.h"

#include "dbm/dbm_defs.h"
#include "runtime/zor_dynstring.h"

struct Basic_ud_mode {
    bool udot_kind = false;                 // the last master command was a UDOT one
    bool uda_editing = false;
    bool udot_editing = false;
    bool uda_defining = false;              // a definition of the kind is in progress
    bool udot_defining = false;
    bool define_in_dialog = false;          // the define running was asked in the dialog
    zor_node_rec* master_source_udot = nullptr;
    Zor_object* pending_instance = nullptr;
    // The master of each kind that a master command made for the definition
    // (a new model or a copy, never a model of the user's), until the next
    // definition starts: its elements may be numbered from the definition.
    Zor_basket_rec* new_uda_master = nullptr;
    Zor_basket_rec* new_udot_master = nullptr;
};
Basic_ud_mode& basic_ud_mode();

// The current definition of the kind (its master basket and edit record).
inline Basic_ud_current& basic_ud_current(bool udot) { return udot ? basic_current_udot() : basic_current_uda(); }

// Starts definition mode of the kind on the master basket.
void basic_ud_begin_definition(bool udot, Zor_basket_rec* master);
// Puts the master away: its windows closed (the preview taken first when
// asked), its model flagged deleted, the standard model active again.
void basic_ud_put_master_away(Zor_basket_rec* master, bool take_preview);
// Opens the master's window (with a screen) and remembers it.
void basic_ud_open_master_window(Zor_object* model);
// After an edit: the user is asked whether to save the changes of a
// definition that has a file, and a save action of the kind runs on "Yes"
// (nobody is asked in batch or from a script). Whether it saved.
bool basic_ud_offer_save(Zor_action* define, Basic_ud_definition* record, bool udot, bool script_context);
// Definition mode of the kind ends.
void basic_ud_end_definition(bool udot);
// The standard model ("std", made when missing) becomes the active model.
void basic_ud_activate_standard_model();
// Sets or clears the edit lock of a definition node (and, for an object
// type, of every node that derives from it).
void basic_ud_lock(Basic_ud_definition* definition, bool on);

// Whether the path names the definition's own file; a save-as there is
// refused with the reason (messages 47 and 48): the file's number would
// change under the models that use it.
bool basic_ud_refuses_own_file(const char* path, const Zor_dynstring& own_file);
// A file name with "#", "~" and "+" expanded.
Zor_dynstring basic_ud_expanded(const Zor_dynstring& name);

// The location table's versions stay hidden while a definition is saved.
class Basic_versions_hidden {
public:
    Basic_versions_hidden();
    ~Basic_versions_hidden();
    Basic_versions_hidden(const Basic_versions_hidden&) = delete;
    Basic_versions_hidden& operator=(const Basic_versions_hidden&) = delete;

private:
    zor_boolean before_;
};
