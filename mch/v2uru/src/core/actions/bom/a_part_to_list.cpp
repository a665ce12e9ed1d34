// The parts list drawn into the drawing: a header made by the user's
// header action at the start point, then one line a balloon made by the
// line action, each line starting at the point "nextline" of the one
// before. A column holds the lines the header's variable "bomlines" says
// (30 without it; a negative count lists the balloons in descending
// order); the next column starts with a header at the last header's point
// "nextcolumn". The list that an earlier run left at the same start point
// goes first (with the summed balloons it showed); only what this command
// made is removed.

#include "v2uru_core/s_application.h"
#include "v2uru_core/s_bom.h"
#include "v2uru_core/v2uru_classes_actions_output.h"
#include "v2uru_schema/v2uru_nodes_enums.h"
#include "v2uru_schema/v2uru_nodes_actions_output.h"
#include "v2uru_schema/v2uru_nodes_actions_symbol.h"

#include "basic_records/v_filename.h"
#include "d2con_schema/d2con_nodes_objects.h"
#include "d2con_values/v_var_rec.h"

#include "dbm/dbm_hooks.h"
#include "dbm/dbm_journal_off.h"
#include "dbm/dbm_models.h"
#include "dbm/zor_action.h"
#include "dbm/zor_basket.h"
#include "dbm/zor_id.h"
#include "dbm/zor_object.h"
#include "dbm/zor_par.h"
#include "runtime/id_manager.h"
#include "runtime/mes.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstring>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

namespace {

bool ends_with(const char* text, std::string_view end)
{
    const std::string_view t = text != nullptr ? text : "";
    return t.size() >= end.size() && t.substr(t.size() - end.size()) == end;
}

// Whether a sub-action of a parts-list command (or of a command no longer
// in the model) made the object.
bool made_by_list_command(const Zor_object* o)
{
    const Zor_action* creator = o->get_is_created_by();
    if (creator == nullptr || creator->get_id() == nullptr || creator->get_basket() == nullptr)
        return false;
    if (creator->get_id()->owner_nr == 0)
        return false;
    // A command run by a script is dropped once it is done; its own
    // sub-actions keep its number.
    const Zor_action* owner = creator->get_basket()->find_action_by_id(creator->get_id()->owner_nr);
    return owner == nullptr || owner->get_node() == &n_v2uru_part_to_list;
}

// A line or header that a parts-list command made: a user object whose
// type name ends in "line" or "header", made by a sub-action of a
// parts-list command (or of a command no longer in the model).
bool is_own_list_object(Zor_object* o)
{
    if (o == nullptr || o->deleted_on() || !o->get_flag(flag_user_type))
        return false;
    const char* type = o->get_main_type() != nullptr ? o->get_main_type()->name : nullptr;
    if (!ends_with(type, "line") && !ends_with(type, "header"))
        return false;
    return made_by_list_command(o);
}

// The summed balloon a line of an earlier list showed: a balloon copy that
// the command made itself (none for a balloon of the drawing).
Zor_object* own_summed_balloon(const Zor_object* line)
{
    const Zor_par* first = line->get_is_created_by()->get_pars();
    Zor_object* balloon = first != nullptr && first->get_next() != nullptr ? first->get_next()->get_object() : nullptr;
    if (balloon == nullptr || balloon->deleted_on() || balloon->get_is_created_by() == nullptr ||
        balloon->get_is_created_by()->get_node() != &n_v2uru_symbol_balcopy || !made_by_list_command(balloon))
        return nullptr;
    return balloon;
}

// The list an earlier run left at the start point: its first header takes
// the start point as its place, and every later line or header takes a
// point inside one before it. Each is marked deleted and its graphics go.
void remove_list_from(Zor_basket_rec* basket, Zor_object* start)
{
    if (basket == nullptr || start == nullptr)
        return;
    std::unordered_set<Zor_object*> places{start};
    std::vector<Zor_object*> candidates;
    for (Zor_object* o = basket->first_object(); o != nullptr; o = Zor_basket_rec::next_object(o))
        if (is_own_list_object(o))
            candidates.push_back(o);
    // The chain is short-lived per run: walk it until nothing more hangs on it.
    for (bool removed = true; removed;) {
        removed = false;
        for (Zor_object*& o : candidates) {
            if (o == nullptr)
                continue;
            const Zor_par* first = o->get_is_created_by()->get_pars();
            if (first == nullptr || places.count(first->get_object()) == 0)
                continue;
            if (Zor_basket_rec* content = o->get_user_rec())
                for (Zor_object* inner = content->first_object(); inner != nullptr;
                     inner = Zor_basket_rec::next_object(inner))
                    places.insert(inner);
            // A summed balloon goes with its line: left behind, it would
            // be counted again when the balloons are picked anew.
            if (Zor_object* summed = own_summed_balloon(o)) {
                dbm_display().uneval_object(summed);
                summed->set_deleted();
            }
            dbm_display().uneval_object(o);
            o->set_deleted();
            o = nullptr;
            removed = true;
        }
    }
}

Zor_object* v2uru_find_named_object(Zor_object* result, const zor_node_rec* node, const char* name)
{
    Zor_basket_rec* content = result != nullptr ? result->get_user_rec() : nullptr;
    if (content == nullptr || name == nullptr)
        return nullptr;
    for (Zor_object* o = content->first_object(); o != nullptr; o = Zor_basket_rec::next_object(o)) {
        if (o->get_main_type() != node || !o->get_flag(flag_name))
            continue;
        const char* n = o->get_name();
        if (n != nullptr && std::strcmp(n, name) == 0)
            return o;
    }
    return nullptr;
}

// One line or header: an action of the user's definition with the place
// and (for a line) the balloon as its first parameters, a header's others
// from its text source; its result, or none with ok cleared.
Zor_object* v2uru_add_bom_entry(Zor_action* command, zor_node_rec* definition, Zor_object* place,
                                Zor_object* balloon, Zor_object* text_source, int16_t& sub_nr, zor_boolean& ok)
{
    // The command makes its rows again when its journal is replayed: a
    // statement of a row would come before the command's own and name it.
    const Dbm_journal_off journal_off;
    Zor_action* a = definition != nullptr
                            ? dbm_new_action(command, command->get_basket(), definition, sub_nr, 0, nullptr)
                            : nullptr;
    ++sub_nr;
    if (a == nullptr) {
        ok = false;
        return nullptr;
    }
    if (a->get_pars() == nullptr)
        a->build_par_list();
    Zor_par* first = a->get_pars();
    if (first != nullptr && place != nullptr)
        a->store_object_par(place, first->get_node());
    Zor_par* second = first != nullptr ? first->get_next() : nullptr;
    if (second != nullptr && balloon != nullptr)
        a->store_object_par(balloon, second->get_node());
    const bool header = balloon == nullptr;
    if (header)
        v2uru_fill_bom_header(a, text_source);
    Zor_object* result = nullptr;
    if (v2uru_complete_bom_entry(a, header, journal_off.was_on) && a->close(false, true))
        result = a->select_result();
    if (result == nullptr) {
        ok = false;
        // A row that was stopped or failed leaves no unfinished action;
        // the rows before it stay.
        if (a->first_exec_on())
            dbm_free_action(a, true, true);
    }
    return result;
}

// The lines a column holds: the header's variable "bomlines" rounded half
// away from zero, 30 without one.
long v2uru_bom_lines(Zor_object* header)
{
    constexpr long default_lines = 30;
    Zor_object* variable = v2uru_find_named_object(header, &n_d2con_variable, "bomlines");
    const auto* record = variable != nullptr
                                 ? dynamic_cast<const D2con_var_rec*>(variable->GET_OBJVAL(&n_d2con_variable_geo))
                                 : nullptr;
    if (record == nullptr || !std::isfinite(record->value))
        return default_lines;
    // Far beyond any sheet: a count that large is one column.
    const double bounded = std::clamp(record->value, -1e9, 1e9);
    return std::lround(bounded);
}

// Whether the file is a user-defined action's, by its header alone (its
// number not asked: that would enter the file's session into the run's).
bool v2uru_is_uda_file(const std::string& path)
{
    zor_node_rec* kind = nullptr;
    if (dbm_files().identify_model_file(path.c_str(), &kind, nullptr) && kind != nullptr && kind == dbm_blob_kind("uda"))
        return true;
    mes_report_error(v2uru_application(), 7, MES_ERROR, "File  %s\nis not an UDA", path.c_str());
    return false;
}

}  // namespace

void V2uru_part_to_list_desc::CHECK_PAR(Zor_action*, const Dbm_reason*, zor_boolean& ok)
{
    const auto* line = dynamic_cast<const Basic_filename*>(get_value());
    if (line == nullptr) {
        ok = false;
        return;
    }
    ok = v2uru_bom_file_names(*line, nullptr, nullptr);
}

void V2uru_part_to_list::EXECUTE(zor_boolean& ok)
{
    // What the rows were answered goes before the command's statement (its
    // first execution's only); answers a replayed journal gave are this
    // run's only.
    struct End_answers {
        zor_boolean& ok;
        bool first;
        ~End_answers() { v2uru_end_bom_answers(ok && first); }
    } end_answers{ok, first_exec_on() != 0};
    zor_boolean found = false;
    const auto* desc = dynamic_cast<const Basic_filename*>(select_value_par(&n_v2uru_part_to_list_desc, found));
    Zor_object* start = select_obj_par(&n_v2uru_part_to_list_position);
    const std::vector<Zor_object*> picked =
            v2uru_bom_picks(this, &n_v2uru_part_to_list_head_select, &n_v2uru_part_to_list_head_select_el_bal,
                            &n_v2uru_part_to_list_head_select_el_user);
    if (!ok)
        return;
    std::string line_path, header_path;
    if (desc == nullptr || start == nullptr || !v2uru_bom_file_names(*desc, &line_path, &header_path)) {
        ok = false;
        return;
    }
    V2uru_bom_parts parts = v2uru_collect_bom_parts(picked);
    if (parts.balloons.empty())
        return;
    // Both files are looked at before either is loaded: a list that cannot
    // be made leaves no definition loaded, as a replay of the run's journal,
    // which has no statement for it, does not load one. Nothing is read
    // from them then, and the sessions their headers entered go again.
    const int sessions = glob_id_manager.session_count();
    if (!v2uru_is_uda_file(header_path) || !v2uru_is_uda_file(line_path)) {
        glob_id_manager.forget_sessions_from(sessions);
        ok = false;
        return;
    }
    zor_node_rec* header = v2uru_load_uda_node(header_path);
    zor_node_rec* line = header != nullptr ? v2uru_load_uda_node(line_path) : nullptr;
    if (header == nullptr || line == nullptr) {
        ok = false;
        return;
    }
    remove_list_from(get_basket(), start);
    int16_t sub_nr = 1;
    Zor_object* head = v2uru_add_bom_entry(this, header, start, nullptr, parts.frame, sub_nr, ok);
    Zor_object* place = v2uru_find_named_object(head, &n_d2con_point, "nextline");
    const long lines = ok ? v2uru_bom_lines(head) : 0;
    const bool descending = lines < 0;
    // A count of 0 still puts one line in each column.
    const long per_column = std::max(1L, lines < 0 ? -lines : lines);
    const V2uru_bom_order order = v2uru_order_balloons(parts.balloons, descending);
    const bool summed = select_enum_par(&n_v2uru_part_to_list_sum) == &n_v2uru_sum_pos_sum;
    const std::vector<Zor_object*>& balloons = order.balloons;
    long in_column = 0;
    for (std::size_t i = 0; i < balloons.size() && ok; ++i) {
        Zor_object* listed = balloons[i];
        if (summed) {
            const V2uru_bom_run run = v2uru_bom_sum_run(order.keys, order.quantities, i);
            const std::vector<Zor_object*> equal(balloons.begin() + static_cast<std::ptrdiff_t>(i),
                                                 balloons.begin() + static_cast<std::ptrdiff_t>(run.end));
            listed = v2uru_sum_balloons(this, equal, place, sub_nr, ok);
            // The walk goes on after the last balloon of the run.
            i = run.end - 1;
            if (!ok)
                break;
        }
        Zor_object* made = v2uru_add_bom_entry(this, line, place, listed, nullptr, sub_nr, ok);
        place = v2uru_find_named_object(made, &n_d2con_point, "nextline");
        if (++in_column >= per_column && i + 1 < balloons.size() && ok) {
            Zor_object* column = v2uru_find_named_object(head, &n_d2con_point, "nextcolumn");
            head = v2uru_add_bom_entry(this, header, column, nullptr, head, sub_nr, ok);
            place = v2uru_find_named_object(head, &n_d2con_point, "nextline");
            in_column = 0;
        }
    }
}
