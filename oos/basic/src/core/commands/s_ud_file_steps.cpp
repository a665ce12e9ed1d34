/*
 * Brackets the writing of a definition file with history, reservation and access steps, once for a
 * save and once for a save-as. A caller runs begin, switches access on and off around its write,
 * and then calls end with the outcome. What begin found out, whether a file was already there and
 * which path is the target, is kept in the object, because end uses it to decide how much a failed
 * write must undo.
 */
#include "commands/s_ud_file_steps.h"
#include "commands/s_model_support.h"
#include "commands/s_ud_state.h"

#include "dbm/zor_node.h"
#include "file_io/his_history.h"
#include "file_io/loc_blob.h"
#include "runtime/fut.h"

using namespace basic_cmd;

// The initialiser of target_ reads had_file_, so had_file_ must be declared before target_ in the
// class.
Basic_ud_save_steps::Basic_ud_save_steps(zor_node_rec* kind, zor_node_rec* node, Zor_value* file_name,
                                         const Zor_dynstring& own_file)
    : kind_(kind), node_(node), file_name_(file_name), had_file_(!own_file.is_empty()),
      target_(had_file_ ? basic_ud_expanded(own_file) : expanded_name(file_name))
{
}

bool Basic_ud_save_steps::begin(const void* history_owner, const char* comment)
{
    // The history gets an empty source for a definition that had no file, and the same path as
    // source and target for one that had.
    const Zor_dynstring source = had_file_ ? target_ : Zor_dynstring();
    if (!glob_zor_history.check_and_update_history(history_owner, source.content(), target_.content(), comment, kind_,
                                                   nullptr))
        return false;
    if (had_file_) {
        loc_run_access_program(3, node_->number, target_, kind_->name, "prewrite");
        return true;
    }
    if (!loc_create_zor_blob(file_name_, &target_, kind_, node_))
        return false;
    // Links the name to the node; access, end and reserve_again look it up there instead of using
    // file_name_.
    loc_set_symb_name(file_name_, kind_, node_);
    return true;
}

void Basic_ud_save_steps::access(bool on)
{
    Zor_value* remembered = loc_get_symb_name(kind_, node_);
    if (on)
        loc_set_access(remembered, kind_, node_, 0);
    else
        loc_unset_access(remembered, kind_, 0);
}

void Basic_ud_save_steps::end(bool written)
{
    if (written) {
        loc_checkin_zor_blob(target_, loc_get_symb_name(kind_, node_), kind_);
        return;
    }
    // A file that was there before this save is neither released nor deleted after a failed write.
    if (had_file_)
        return;
    // Undoes begin for a new file: the node forgets the name first, then the reservation is
    // dropped and the file deleted.
    loc_set_symb_name(nullptr, kind_, node_);
    loc_uncheckout_zor_blob(target_, file_name_, kind_);
    loc_delete_zor_blob(file_name_, kind_);
}

// An empty result means that the file could not be reserved, and the access program is then not
// told.
Zor_dynstring Basic_ud_save_steps::reserve_again()
{
    Zor_dynstring reserved;
    if (!loc_checkout_zor_blob(false, loc_get_symb_name(kind_, node_), node_->number, &reserved, kind_))
        return Zor_dynstring();
    loc_run_access_program(2, 0, reserved, kind_->name, "postread");
    return reserved;
}

Basic_ud_save_as_steps::Basic_ud_save_as_steps(zor_node_rec* kind, Zor_value* file_name)
    : kind_(kind), file_name_(file_name), target_(expanded_name(file_name))
{
}

bool Basic_ud_save_as_steps::begin(const Zor_dynstring& own_file, bool own_writable)
{
    // Remembered for end, which must not delete a file that was there before the save-as.
    existed_ = loc_exists_zor_blob(true, file_name_, 0, kind_);
    if (!existed_)
        return loc_create_zor_blob(file_name_, &target_, kind_, nullptr);
    // Saving onto the definition's own writable file skips the checkout below; any other existing
    // file must be reserved first, and a refusal stops the save.
    const bool own = own_writable && !own_file.is_empty() && fut_same_path(target_, basic_ud_expanded(own_file));
    if (!own && !loc_checkout_zor_blob(true, file_name_, 0, &target_, kind_))
        return false;
    loc_run_access_program(3, 0, target_, kind_->name, "prewrite");
    return true;
}

void Basic_ud_save_as_steps::access(zor_node_rec* node, bool on)
{
    if (on)
        loc_set_access(file_name_, kind_, node, 0);
    else
        loc_unset_access(file_name_, kind_, 0);
}

void Basic_ud_save_as_steps::end(bool written)
{
    if (written) {
        loc_checkin_zor_blob(target_, file_name_, kind_);
        return;
    }
    // The reservation is given up in both cases, but only a file that begin created is deleted.
    loc_uncheckout_zor_blob(target_, file_name_, kind_);
    if (!existed_)
        loc_delete_zor_blob(file_name_, kind_);
}
