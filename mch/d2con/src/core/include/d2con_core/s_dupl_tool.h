#pragma once

// The duplication tool copies a selection of constructions, with what they
// need, through a clipboard model file: preparation writes the selection
// (everything else of its model hidden for the write) into a temporary
// model file; each placement reads that file into a target basket, cuts
// the copy loose from what was not copied, moves it by the placement vector
// and renames it. One prepared tool serves any number of placements.
//
// Every step tests the success flag and does nothing when it is clear; a
// phase that fails reports message 11 once at its end.

#include "d2con_core/s_dupl_islands.h"

#include "dbm/dbm_defs.h"
#include "runtime/zor_dynstring.h"

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

class Zor_group_rec;

// The name of the group object that carries the selection set through the
// clipboard file (29 characters).
inline constexpr const char* dupl3_selset_name = "g_selset_12345678901234567890";

class duplication_tool {
public:
    // Prepares the copy of the selection; ok comes in set and goes out
    // cleared when preparation failed. `pick` is the picked position of a
    // clipboard copy (none: no displacement reference); a copy picked in a
    // structure view has none either, its pick being no drawing position.
    duplication_tool(const Zor_group_rec& selection, bool delete_layers, bool with_special_pars, zor_boolean& ok,
                     const double* pick = nullptr, bool picked_in_structure_view = false);
    duplication_tool(const duplication_tool&) = delete;
    duplication_tool& operator=(const duplication_tool&) = delete;
    // Removes the clipboard file (the one this tool made, never another),
    // unless "dupl3_debug" was set.
    ~duplication_tool();

    // Places `copies` copies (truncated toward zero by the caller; 0 or less
    // places nothing) moved by the vector, copy i by i times the vector,
    // into the target (the active basket for none). With `new_model` the
    // copy becomes a model of its own named `model_name` ("std" for none
    // or empty) and keeps the positions of the selection.
    void dupl3_paste(Zor_object* vector, Zor_basket_rec* target, int copies, bool new_model, const char* model_name,
                     const char* name_ext, zor_boolean& ok);

    // The selected objects, hidden and without graphics (a cut).
    static void dupl3_erase_group(const Zor_group_rec& group);

    const std::string& clipboard_file() const noexcept { return clipboard_file_; }
    Zor_basket_rec* source_basket() const noexcept { return source_basket_; }
    bool structure_view() const noexcept { return structure_view_; }
    // The level of "dupl3_debug" read at preparation.
    int debug_level() const noexcept { return debug_; }
    double reference_x() const noexcept { return reference_x_; }
    double reference_y() const noexcept { return reference_y_; }
    // The model made by the last new-model placement.
    Zor_object* new_model() const noexcept { return new_model_; }
    // The worlds the copy needs (in the source model), the world with the
    // largest family there, and whether the selection holds more than 0.3
    // of the model's selectable objects (then every world is needed).
    const std::vector<Zor_object*>& needed_worlds() const noexcept { return needed_worlds_; }
    Zor_object* reference_world() const noexcept { return reference_world_; }
    bool large() const noexcept { return large_; }
    // The copy of the reference world made by the last placement.
    Zor_object* placed_reference_world() const noexcept { return placed_reference_world_; }

private:
    // The steps of the preparation (s_dupl_tool.cpp).
    class Preparation;
    void collect_selset(const Zor_group_rec& selection);
    void collect_worlds();
    // An object of the source model or of one of its layers.
    bool in_source(const Zor_object* o) const;
    void delete_outside();
    // Whether the source holds a group object with contents.
    bool source_has_groups() const;
    // Reads the clipboard file into a model of its own, settles its groups,
    // separates the copy from what it was not copied with there and writes
    // the model back over the file.
    void separate_in_clipboard_model();
    void undelete();
    void place_copy(Zor_object* vector, Zor_basket_rec* target, int copy_number, const char* name_ext,
                    bool& failed);
    // The model made of the selection, which found no window, is handed
    // to the save dialog under the model name (".mod" added when missing)
    // and freed unless the dialog closed it. Answers the basket active
    // now: `back_to`, or when the dialog closed its model the one the
    // close made active (the first model when that was the one freed).
    Zor_basket_rec* offer_to_save(const std::string& model_name, Zor_basket_rec* back_to);
    // Moves the objects that carry a placed copy `times` times by the
    // vector: each object moved as a whole (one without a construction,
    // not a world; a user-defined object as its kind asks) by an action of
    // its own, the rest together; a failure is remembered in `failed` and
    // the others still move.
    void dupl3_manipulate(Zor_basket_rec* target, Zor_object* vector, const std::vector<Zor_object*>& group,
                          int times, bool mirror, bool& failed);
    // An "apply_tsf" of the vector over the group's objects of a type it
    // takes, closed (ok cleared when it failed); none when it took nothing.
    Zor_action* dupl3_apply_tsf(Zor_basket_rec* basket, Zor_object* vector, const std::vector<Zor_object*>& group);
    // The hidden world at the origin of the copy's reference world that
    // what a moved object takes is made simple on; made once a target.
    Zor_object* dupl3_placement_world(Zor_basket_rec* target);

    zor_boolean ok_ = true;
    bool delete_layers_ = true;
    bool with_special_pars_ = false;
    bool structure_view_ = true;
    double reference_x_ = 0;
    double reference_y_ = 0;
    int copy_count_ = 0;
    Zor_basket_rec* source_basket_ = nullptr;
    Zor_object* new_model_ = nullptr;
    // The source model's flags in the view that showed it (shown 4,
    // selectable 2), given to a model made of the selection; none when no
    // view showed it, and the new model's view keeps its own.
    std::optional<uint8_t> model_view_flags_;
    std::string clipboard_file_;
    std::vector<Zor_object*> selset_;
    std::vector<Zor_object*> needed_worlds_;
    std::vector<Zor_object*> selected_layers_;
    Zor_object* reference_world_ = nullptr;
    Zor_object* placed_reference_world_ = nullptr;
    Zor_object* placement_world_ = nullptr;
    bool large_ = false;
    // Objects hidden for the write, with their names ("" for none), and
    // named objects that were hidden already (their names only).
    std::vector<std::pair<Zor_object*, std::string>> deleted_names_;
    std::vector<std::pair<Zor_object*, std::string>> kept_names_;
    bool hiding_began_ = false;
    // The island steps of the placements: what one placement has made
    // simple is not cut again, and the placement vector's own copy is
    // never an island of its own.
    dupl3_island_state island_;
    // The level of "dupl3_debug" read at preparation: messages of the steps
    // shown and the clipboard file left on disk.
    int debug_ = 0;
    // "dupl3_old_mirror_style" set at preparation: a mirrored world is made
    // again turned on its position's own origin (see dupl3_remake_mirrored_world).
    bool old_mirror_style_ = false;
};

// The clipboard of the copy and paste commands: the tool of the last
// successful copy, or none. Setting it destroys the previous one.
duplication_tool* d2con_clipboard_tool();
void d2con_set_clipboard_tool(duplication_tool* tool);

// The clipboard file: made exclusively (mode 0600) in the temporary folder
// ($TMPDIR, else /tmp) with a unique name ending ".mod"; the basket
// written into it as a model file. False, with no file left, when the file
// cannot be made or written.
bool dupl3_write_clipboard_file(Zor_basket_rec* basket, std::string& file_name);
// Reads the clipboard file into the basket: merged into what it holds, or
// as the contents of a new basket.
bool dupl3_read_clipboard_file(const std::string& file_name, Zor_basket_rec* basket, bool merge);
