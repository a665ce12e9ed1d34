// The duplication tool: the selection closed over what it needs, written
// into the clipboard file with the rest of its model hidden, and placed
// from that file once per copy.

#include "d2con_core/s_dupl_tool.h"

#include "d2con_core/s_dupl_islands.h"
#include "d2con_core/s_dupl_layers.h"
#include "services/copies/s_dupl_new_model.h"
#include "d2con_core/s_dupl_steps.h"
#include "d2con_core/s_dupl_windows.h"
#include "d2con_core/s_dupl_worlds.h"

#include "d2con_core/o_vector.h"
#include "d2con_core/s_application.h"
#include "d2con_core/s_apply_tsf.h"
#include "d2con_core/s_dupl_services.h"
#include "d2con_core/s_globals.h"
#include "services/creation/s_held_basket.h"
#include "d2con_core/s_layer_bits.h"
#include "d2con_schema/d2con_nodes_objects.h"
#include "d2con_values/v_copy_rec.h"

#include "basic_core/a_user_type.h"
#include "basic_core/o_group.h"
#include "basic_core/s_command_ui.h"
#include "basic_core/s_event_dialog.h"
#include "basic_records/v_group_rec.h"
#include "basic_records/v_shortstring.h"
#include "basic_schema/basic_nodes_objects.h"
#include "basic_schema/basic_nodes_actions_input.h"

#include "dbm/cdl_schema.h"
#include "dbm/dbm_attrib.h"
#include "dbm/dbm_models.h"
#include "dbm/dbm_par_walk.h"
#include "dbm/zor_action.h"
#include "dbm/zor_application.h"
#include "dbm/zor_basket.h"
#include "dbm/zor_group.h"
#include "dbm/zor_object.h"
#include "dbm/zor_par.h"
#include "file_io/loc_blob.h"
#include "runtime/fut.h"
#include "runtime/id_manager.h"
#include "runtime/mes.h"
#include "runtime/mes_print.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <memory>
#include <unordered_set>

namespace {

constexpr const char* failure_text = "Duplication failed because of unknown reason";

// Messages off for the time of a phase (unless debugging), on again on
// every way out; the phase's own report gets through.
class Quiet {
public:
    explicit Quiet(bool debug) : debug_(debug)
    {
        if (!debug_)
            saved_ = disable_messages();
    }
    ~Quiet()
    {
        if (!debug_)
            enable_messages(saved_);
    }
    Quiet(const Quiet&) = delete;
    Quiet& operator=(const Quiet&) = delete;
    void report(int number, const char* text, Zor_application* application = d2con_application(),
                int level = MES_ERROR) const
    {
        if (!debug_)
            enable_messages(saved_);
        mes_report_error(application, number, level, text);
        if (!debug_)
            (void)disable_messages();
    }

private:
    bool debug_;
    message_visualiser saved_{};
};

// The debug level of "dupl3_debug" (0 when unset or not a number).
int read_debug_level()
{
    const char* value = std::getenv("dupl3_debug");
    const int level = value != nullptr ? std::atoi(value) : 0;
    if (level != 0)
        mes_printf("INFO: duplication_tool::dupl3_get_debug_mode() - choosen debug mode: dupl3_debug=%d  %s\n", level,
                   dupl3_time_text().c_str());
    return level;
}

// Whether "dupl3_old_mirror_style" is set (any value).
bool read_old_mirror_style()
{
    const bool set = std::getenv("dupl3_old_mirror_style") != nullptr;
    if (set)
        mes_printf("INFO: duplication_tool::dupl3_get_debug_mode() - choosen dupl3_old_mirror_style   %s\n",
                   dupl3_time_text().c_str());
    return set;
}

class Active_basket {
public:
    Active_basket() : saved_(dbm_get_active_basket()) {}
    ~Active_basket() { dbm_set_active_basket(saved_); }
    // The basket that becomes active at the end in place of the saved one.
    void keep(Zor_basket_rec* basket) { saved_ = basket; }
    Zor_basket_rec* saved() const noexcept { return saved_; }
    Active_basket(const Active_basket&) = delete;
    Active_basket& operator=(const Active_basket&) = delete;

private:
    Zor_basket_rec* saved_;
};

// A new model comes with the modules' global objects of its own, named
// and shown. In the clipboard model they are out of sight and without
// names, like everything outside the selection: written into the clipboard
// file with their names, they would enter every target under the names of
// the target's own objects and be found in their place.
void hide_what_a_new_model_holds(Zor_basket_rec* basket)
{
    std::vector<Zor_object*> all;
    dupl3_collect_all(basket, all);
    for (Zor_object* o : all) {
        if (!dupl3_is_local(o) || o == basket->get_owner())
            continue;
        o->set_flag(flag_deleted, true);
        if (o->get_flag(flag_name) && !o->is_layer())
            o->set_name("", false);
    }
}

}  // namespace

// The preparation of a copy: the source and its selection closed over what
// it needs, the layers and named groups that travel with it, the clipboard
// file written with everything else hidden, and the source given back.
class duplication_tool::Preparation {
public:
    explicit Preparation(duplication_tool& tool) : t_(tool) {}
    Preparation(const Preparation&) = delete;
    Preparation& operator=(const Preparation&) = delete;

    void run(const Zor_group_rec& selection)
    {
        choose_source(selection);
        take_layers();
        dupl3_set_duplication_viewport(nullptr);
        add_carriers();
        if (t_.ok_)
            t_.delete_outside();
        write_clipboard_file();
        give_source_back();
        // The copy is separated from what it was not copied with in a model
        // of its own read from the file, and written back over it; its layers
        // are dissolved there and external user-defined objects read. A large
        // selection is not separated: without group objects or layers to
        // settle, that model would be written as it was read.
        const bool layers_to_settle = std::any_of(layers_.begin(), layers_.end(), [this](Zor_object* l) {
            const Zor_basket_rec* content = l->get_user_rec();
            return dupl3_is_opened_udo(l) ? content->external || content->external_pending : t_.delete_layers_;
        });
        if (t_.ok_ && (!t_.large_ || groups_ || layers_to_settle))
            t_.separate_in_clipboard_model();
    }

private:
    // An opened user-defined object goes into the file closed, marked to
    // be opened again where it is pasted; the model gets it back open.
    struct Closed {
        Zor_object* object;
        bool locked, extended;
    };

    // Objects of the model's layers are copied as those of the model.
    void choose_source(const Zor_group_rec& selection)
    {
        t_.source_basket_ = selection.at(0)->get_basket();
        if (Zor_basket_rec* model = t_.source_basket_->get_model())
            t_.source_basket_ = model;
        dbm_set_active_basket(t_.source_basket_);
        t_.collect_selset(selection);
        saved_file_name_ = t_.source_basket_->file_name.content_dangerous() != nullptr
                               ? t_.source_basket_->file_name.content_dangerous()
                               : "";
        t_.collect_worlds();
        groups_ = t_.source_has_groups();
    }

    // The model's layers travel with the copy, so that what it holds of
    // them lands in copies of them; a layer selected itself is marked as
    // one to keep when the others are dissolved at placement.
    // A user-defined object opened as a layer goes only when it holds
    // something of the selection.
    void take_layers()
    {
        layers_ = dupl3_layers_of_model(t_.source_basket_);
        std::unordered_set<Zor_object*> in(t_.selset_.begin(), t_.selset_.end());
        const std::unordered_set<Zor_object*> chosen = in;
        // Nor does an external layer whose content is not read: it holds
        // nothing of the selection, and it could not be dissolved.
        std::erase_if(layers_, [&](Zor_object* l) {
            const Zor_basket_rec* content = l->get_user_rec();
            if (chosen.count(l) != 0)
                return false;
            return (dupl3_is_opened_udo(l) && !dupl3_layer_holds_selection(l, chosen)) ||
                   ((content->external || content->external_pending) && content->file_name.is_empty());
        });
        for (Zor_object* l : layers_) {
            if (in.insert(l).second)
                t_.selset_.push_back(l);
            if (dupl3_is_opened_udo(l))
                opened_udos_.push_back(l);
        }
        for (Zor_object* l : t_.selected_layers_)
            dupl3_set_layer_bits(l, dupl3_layer_selected, true);
        // Each layer is shown where it lands as the view of the source
        // shows it.
        Basic_view* shown_in = dupl3_find_view(t_.source_basket_->get_owner());
        dupl3_store_layer_display(layers_, shown_in);
        t_.model_view_flags_ = dupl3_model_view_flags(t_.source_basket_->get_owner(), shown_in);
    }

    // The selection set, the worlds it needs and the reference world travel
    // in the file as named group objects, by which each placement finds
    // them again.
    void add_carriers()
    {
        Zor_basket_rec* source = t_.source_basket_;
        Zor_object* worlds_object = dupl3_create_named_group(source, t_.needed_worlds_, dupl3_needed_worlds_name);
        Zor_object* par_w_object = dupl3_create_named_group(
            source,
            t_.reference_world_ != nullptr ? std::vector<Zor_object*>{t_.reference_world_} : std::vector<Zor_object*>{},
            dupl3_par_w_name);
        for (Zor_object* o : {worlds_object, par_w_object})
            if (o != nullptr) {
                t_.selset_.push_back(o);
                carriers_.push_back(o);
            }
        Zor_object* selset_object = dupl3_create_named_group(source, t_.selset_, dupl3_selset_name);
        if (selset_object == nullptr || carriers_.size() != 2)
            t_.ok_ = false;
        if (selset_object != nullptr) {
            t_.selset_.push_back(selset_object);
            carriers_.push_back(selset_object);
        }
    }

    // A model file leaves the content of an external layer out: one whose
    // content is read here goes with it, as an ordinary layer (a copy is
    // not the source's file); one not read is left to the clipboard model,
    // which reads it from its file.
    void write_clipboard_file()
    {
        if (t_.ok_)
            for (Zor_object* l : layers_) {
                Zor_basket_rec* content = l->get_user_rec();
                if (content->external && !content->file_name.is_empty()) {
                    content->external = false;
                    unlinked_.push_back(content);
                }
            }
        if (t_.ok_)
            for (Zor_object* u : opened_udos_) {
                const Zor_basket_rec* content = u->get_user_rec();
                if (content->external || content->external_pending)
                    continue;
                const Closed was{u, content->locked != 0, content->extended != 0};
                if (dupl3_close_opened_udo(u) && dupl3_get_layer_bits(u, dupl3_layer_reopen))
                    closed_.push_back(was);
            }
        if (t_.ok_)
            t_.ok_ = dupl3_write_clipboard_file(t_.source_basket_, t_.clipboard_file_);
        for (Zor_basket_rec* content : unlinked_)
            content->external = true;
        // Opened again as a layer, it gives the names of what it holds back to
        // the model.
        for (const Closed& c : closed_) {
            Zor_basket_rec* content = c.object->get_user_rec();
            if (!basic_udo_convert_to_layer(c.object, false))
                content->pick_through = true;
            dupl3_set_layer_bits(c.object, dupl3_layer_reopen, false);
            content->locked = c.locked;
            content->extended = c.extended;
        }
    }

    // Whatever happened to the write, the model gets back every object
    // that was hidden and every name that was taken.
    void give_source_back()
    {
        t_.undelete();
        for (Zor_object* l : layers_)
            dupl3_remove_layer_bits(l);
        for (Zor_object* o : carriers_) {
            t_.selset_.pop_back();
            dupl3_clear_named_group(o);
        }
        t_.source_basket_->file_name = saved_file_name_.c_str();
    }

    duplication_tool& t_;
    std::string saved_file_name_;
    bool groups_ = false;
    std::vector<Zor_object*> layers_;
    std::vector<Zor_object*> opened_udos_;
    std::vector<Zor_object*> carriers_;
    std::vector<Closed> closed_;
    std::vector<Zor_basket_rec*> unlinked_;
};

duplication_tool::duplication_tool(const Zor_group_rec& selection, bool delete_layers, bool with_special_pars,
                                   zor_boolean& ok, const double* pick, bool picked_in_structure_view)
    : ok_(ok), delete_layers_(delete_layers), with_special_pars_(with_special_pars)
{
    if (pick != nullptr) {
        structure_view_ = picked_in_structure_view;
        reference_x_ = pick[0];
        reference_y_ = pick[1];
    }
    if (!ok_)
        return;
    debug_ = read_debug_level();
    old_mirror_style_ = read_old_mirror_style();
    if (selection.count() == 0 || !dupl3_is_local(selection.at(0))) {
        // Nothing to copy: no failure message, the caller's flag cleared.
        ok = false;
        ok_ = false;
        return;
    }
    Quiet quiet(debug_ != 0);
    Active_basket active;
    Preparation(*this).run(selection);
    if (!ok_)
        quiet.report(11, failure_text);
    ok = ok_;
}

bool duplication_tool::source_has_groups() const
{
    std::vector<Zor_object*> all;
    dupl3_collect_all(source_basket_, all);
    return std::any_of(all.begin(), all.end(), [this](Zor_object* o) {
        return in_source(o) && o->is_of_type(&n_basic_group) && !dupl3_group_contents(o).empty();
    });
}

void duplication_tool::separate_in_clipboard_model()
{
    Zor_object* model = dbm_new_model(clipboard_file_.c_str(), nullptr, true, false, nullptr, nullptr);
    Zor_basket_rec* basket = model != nullptr ? model->get_user_rec() : nullptr;
    if (basket == nullptr) {
        ok_ = false;
        return;
    }
    dbm_set_active_basket(basket);
    hide_what_a_new_model_holds(basket);
    Zor_object* selset_object = nullptr;
    Zor_object* par_w_object = nullptr;
    Zor_object* worlds_object = nullptr;
    if (dupl3_read_clipboard_file(clipboard_file_, basket, false)) {
        selset_object = basket->find_object_by_name_of_type(dupl3_selset_name, &n_basic_group);
        par_w_object = basket->find_object_by_name_of_type(dupl3_par_w_name, &n_basic_group);
        worlds_object = basket->find_object_by_name_of_type(dupl3_needed_worlds_name, &n_basic_group);
    }
    if (selset_object == nullptr || par_w_object == nullptr || worlds_object == nullptr) {
        ok_ = false;
    } else {
        std::vector<Zor_object*> selset = dupl3_group_contents(selset_object);
        // An external user-defined object goes as its file holds it, read
        // here: the source keeps it as it was.
        ok_ = dupl3_close_opened_udos(basket);
        // The layers not selected themselves are dissolved into the model,
        // those selected kept directly under it.
        if (ok_ && delete_layers_)
            ok_ = dupl3_delete_layers(basket, selset, debug_);
        const std::unordered_set<Zor_object*> selected(selset.begin(), selset.end());
        // A group made of what is not copied at all keeps its members but
        // not its construction, and stays out of sight.
        std::vector<Zor_object*> all;
        dupl3_collect_all(basket, all);
        for (Zor_object* o : all) {
            if (!o->is_of_type(&n_basic_group) || o->get_is_created_by() == nullptr || selected.count(o) != 0 ||
                o == selset_object || o == par_w_object || o == worlds_object)
                continue;
            const std::vector<Zor_object*> contents = dupl3_group_contents(o);
            if (std::none_of(contents.begin(), contents.end(), [&selected](Zor_object* m) { return selected.count(m) != 0; })) {
                dbm_free_object_actions(o, true);
                o->set_flag(flag_deleted, true);
            }
        }
        dupl3_island_state state;
        state.ok = ok_;
        state.debug = debug_;
        dupl3_make_groups_empty(state, basket, selset);
        // The reference world, the layers and the needed worlds stay as
        // they are: the placement moves them.
        std::vector<Zor_object*> dont_touch = dupl3_group_contents(par_w_object);
        for (Zor_object* o : all)
            if (o->is_layer())
                dont_touch.push_back(o);
        for (Zor_object* w : dupl3_group_contents(worlds_object))
            dont_touch.push_back(w);
        if (!large_)
            dupl3_separate(state, selset, dont_touch);
        ok_ = state.ok;
        dupl3_set_group_contents(selset_object, selset);
        if (ok_)
            ok_ = dupl3_write_clipboard_file(basket, clipboard_file_);
    }
    dbm_set_active_basket(source_basket_);
    dbm_free_object(model, 1);
}

duplication_tool::~duplication_tool()
{
    // Left for a look at it while debugging.
    if (!clipboard_file_.empty() && debug_ == 0)
        (void)std::remove(clipboard_file_.c_str());
}

void duplication_tool::collect_selset(const Zor_group_rec& selection)
{
    std::unordered_set<Zor_object*> in;
    std::vector<Zor_object*> todo;
    for (int i = 0; i < selection.count(); ++i) {
        Zor_object* o = selection.at(i);
        if (!in_source(o) || dupl3_is_model_global(o) || !in.insert(o).second)
            continue;
        selset_.push_back(o);
        todo.push_back(o);
        // A selected layer is copied with everything it holds.
        if (o->is_layer()) {
            selected_layers_.push_back(o);
            for (Zor_object* m : dupl3_layer_members(o))
                if (in_source(m) && !dupl3_is_model_global(m) && in.insert(m).second) {
                    selset_.push_back(m);
                    todo.push_back(m);
                }
        }
    }
    // What a selected construction needs and cannot be picked (numbers,
    // lengths, angles, coordinates) goes along; picked objects only with
    // the special-parameter switch. The rest is cut at placement.
    // Picked objects that the selected ones name directly are the special
    // ones; those further up stay outside.
    const std::unordered_set<Zor_object*> selected(in);
    while (!todo.empty()) {
        Zor_object* o = todo.back();
        todo.pop_back();
        for (Zor_object* x : dupl3_inputs_of(o)) {
            if (!in_source(x) || in.count(x) != 0 || dupl3_is_model_global(x))
                continue;
            const bool selectable = dbm_node_has_attribute(x->get_main_type(), att_object_selectable);
            if (selectable && !(with_special_pars_ && selected.count(o) != 0))
                continue;
            if (x->is_of_type(&n_d2con_world) || x->is_of_type(&n_basic_group))
                continue;
            in.insert(x);
            selset_.push_back(x);
            todo.push_back(x);
        }
    }
    // A group goes with the copy only with everything it holds: one that
    // holds what is not copied (a hidden member) would list the copy's
    // hidden copies of it.
    std::erase_if(selset_, [&in](Zor_object* o) {
        const auto* group = dynamic_cast<Basic_group*>(o);
        if (group == nullptr)
            return false;
        const Zor_group_rec* members = group->list();
        if (members == nullptr || members->count() == 0)
            return true;
        for (int i = 0; i < members->count(); ++i)
            if (members->at(i) == nullptr || in.count(members->at(i)) == 0)
                return true;
        return false;
    });
}

bool duplication_tool::in_source(const Zor_object* o) const
{
    return dupl3_is_local(o) && o->get_basket()->get_model() == source_basket_;
}

void duplication_tool::collect_worlds()
{
    std::vector<Zor_object*> all;
    dupl3_collect_all(source_basket_, all);
    std::vector<Zor_object*> worlds;
    std::size_t selectable = 0;
    for (Zor_object* o : all) {
        if (!in_source(o))
            continue;
        if (dbm_node_has_attribute(o->get_main_type(), att_object_selectable))
            ++selectable;
        if (o->is_of_type(&n_d2con_world))
            worlds.push_back(o);
    }
    reference_world_ = dupl3_reference_world(worlds);
    // A selection of a large part of its model takes every world along
    // rather than searching for the ones it needs.
    large_ = static_cast<double>(selset_.size()) > 0.3 * static_cast<double>(selectable);
    needed_worlds_.clear();
    // The model's own first world is shared, never placed anew.
    for (Zor_object* w : large_ ? worlds : dupl3_needed_worlds(selset_))
        if (in_source(w) && !dupl3_is_model_global(w))
            needed_worlds_.push_back(w);
}

void duplication_tool::delete_outside()
{
    std::vector<Zor_object*> all;
    dupl3_collect_all(source_basket_, all);
    const std::unordered_set<Zor_object*> kept(selset_.begin(), selset_.end());
    hiding_began_ = true;
    for (Zor_object* o : all) {
        if (!dupl3_is_local(o) || kept.count(o) != 0 || o == source_basket_->get_owner())
            continue;
        const bool named = o->get_flag(flag_name);
        const std::string name = named && o->get_name() != nullptr ? o->get_name() : "";
        bool touched = false;
        if (!o->deleted_on() && !o->get_flag(flag_hidden_effect)) {
            o->set_flag(flag_deleted, true);
            deleted_names_.emplace_back(o, name);
            touched = true;
        } else if (named) {
            kept_names_.emplace_back(o, name);
            touched = true;
        }
        // Names stay out of the file: a pasted copy brings none that
        // clash with the objects it was not copied with.
        if (touched && named && !o->is_layer())
            o->set_name("", false);
    }
}

void duplication_tool::undelete()
{
    if (!hiding_began_)
        return;
    for (auto& [o, name] : deleted_names_) {
        o->set_flag(flag_deleted, false);
        if (!name.empty())
            o->set_name(name.c_str(), false);
    }
    for (auto& [o, name] : kept_names_)
        if (!name.empty())
            o->set_name(name.c_str(), false);
    deleted_names_.clear();
    kept_names_.clear();
    hiding_began_ = false;
}

void duplication_tool::dupl3_erase_group(const Zor_group_rec& group)
{
    for (int i = 0; i < group.count(); ++i)
        if (Zor_object* o = group.at(i); dupl3_is_local(o))
            o->set_deleted();
}

void duplication_tool::dupl3_paste(Zor_object* vector, Zor_basket_rec* target, int copies, bool new_model,
                                   const char* model_name, const char* name_ext, zor_boolean& ok)
{
    if (!ok)
        return;
    ok_ = ok;
    if (clipboard_file_.empty()) {
        ok = false;
        return;
    }
    Quiet quiet(debug_ != 0);
    Active_basket active;
    auto* move = dynamic_cast<D2con_vector*>(vector);
    if (!new_model && move == nullptr)
        ok_ = false;
    copy_count_ = copies;
    island_ = dupl3_island_state{};
    placement_world_ = nullptr;
    island_.debug = debug_;
    // A failure of one object's step does not stop the others, but the
    // placement does not pass for a success.
    bool failed = false;
    // A model that found no window was offered to be saved: that says why.
    bool refused = false;
    for (int i = 1; ok_ && i <= copies; ++i) {
        Zor_basket_rec* into = target != nullptr ? target : dbm_get_active_basket();
        if (new_model) {
            const std::string name = model_name != nullptr && *model_name != 0 ? model_name : "std";
            new_model_ = dbm_new_model(name.c_str(), nullptr, true, false, nullptr, nullptr);
            into = new_model_ != nullptr ? new_model_->get_user_rec() : nullptr;
            if (into == nullptr) {
                ok_ = false;
                break;
            }
            // Its window first: the layers the copy brings are shown in
            // its view as the source's view showed them.
            const bool shown = dupl3_show_new_model(new_model_);
            dbm_set_active_basket(into);
            place_copy(nullptr, into, i, name_ext, failed);
            if (!shown) {
                // No eleventh window: the user may store the model instead.
                quiet.report(1, "You have reached the maximum number of windows allowed",
                             dbm_find_application("basic"), MES_WARNING);
                active.keep(offer_to_save(name, active.saved()));
                refused = true;
                ok_ = false;
                break;
            }
            if (ok_ && model_view_flags_)
                dupl3_set_model_view_flags(new_model_, *model_view_flags_);
            if (ok_ && !dupl3_register_new_model_location(new_model_, name))
                ok_ = false;
        } else if (into != nullptr) {
            place_copy(move != nullptr ? vector : nullptr, into, i, name_ext, failed);
        } else {
            ok_ = false;
        }
    }
    dupl3_redraw_viewports();
    if (failed)
        ok_ = false;
    if (!ok_ && !refused)
        quiet.report(11, failure_text);
    ok = ok_;
    // A model made of the selection is where the user works next.
    if (ok_ && new_model_ != nullptr && new_model_->get_user_rec() != nullptr)
        active.keep(new_model_->get_user_rec());
}

Zor_basket_rec* duplication_tool::offer_to_save(const std::string& model_name, Zor_basket_rec* back_to)
{
    Zor_basket_rec* basket = new_model_->get_user_rec();
    (void)dupl3_register_new_model_location(new_model_, model_name);
    basket->file_name = dupl3_new_model_file_name(model_name).c_str();
    new_model_ = nullptr;
    // What is answered in the dialog may close either model: both are
    // found again by their numbers afterwards.
    Zor_object* const owner = basket->get_owner();
    const uint32_t number = owner->get_unique_nr();
    const D2con_held_basket made(basket);
    const D2con_held_basket source(back_to);
    dbm_set_active_basket(basket);
    (void)basic_event_dialog().sub_create_action(&n_basic_model_save_as);
    Zor_basket_rec* still_made = made.get();
    // A save gives the model a number of its own: it is found by what it
    // is then, and holds the file it was saved in.
    bool saved = false;
    if (still_made == nullptr && !dbm_reference_is_dangling(basket) && basket->get_owner() == owner &&
        owner->get_basket() == dbm_global_basket() && owner->get_unique_nr() != number) {
        still_made = basket;
        saved = true;
    }
    Zor_basket_rec* back = source.get();
    // A closed source leaves the model the close made active, unless that
    // is the one freed here.
    if (back == nullptr) {
        Zor_basket_rec* active = dbm_get_active_basket();
        if (active != nullptr && (still_made == nullptr || active->get_model() != still_made))
            back = active;
    }
    if (still_made != nullptr) {
        dbm_set_active_basket(back != nullptr ? back : dbm_global_basket());
        // The file the save reserved again is given back, as a close does.
        if (saved && !still_made->read_only && !still_made->file_name.is_empty()) {
            zor_node_rec* kind = dbm_blob_kind("model");
            Zor_dynstring target;
            fut_extend_filename(still_made->file_name, &target);
            loc_uncheckout_zor_blob(target, loc_get_symb_name(kind, owner), kind);
        }
        // The dialog forgets what it remembers of the model before it goes.
        basic_command_ui().forget_model(still_made);
        dupl3_forget_new_model_location(still_made->get_owner());
        dbm_free_object(still_made->get_owner(), 1);
    }
    if (back == nullptr) {
        Zor_object* first = dbm_activate_first_model();
        back = first != nullptr ? first->get_user_rec() : nullptr;
    }
    dbm_set_active_basket(back);
    return back;
}
