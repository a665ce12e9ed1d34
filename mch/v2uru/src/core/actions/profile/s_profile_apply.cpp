// Writing the values given to the generated dimensions back into the
// construction parameters they stand for (see v2uru_core/s_profile_adjust.h).

#include "v2uru_core/s_profile_adjust.h"
#include "v2uru_core/o_measure.h"
#include "v2uru_core/s_profile_rules.h"
#include "v2uru_schema/v2uru_nodes_objects.h"
#include "v2uru_schema/v2uru_nodes_actions_measure.h"
#include "v2uru_values/v_command_records.h"
#include "v2uru_values/v_control_rec.h"

#include "d23bs_core/o_angle.h"
#include "d23bs_core/o_length.h"

#include "basic_records/v_boolean.h"

#include "dbm/dbm_hold.h"
#include "dbm/dbm_optional.h"
#include "dbm/zor_action.h"
#include "dbm/zor_keyed_record.h"
#include "dbm/zor_node.h"
#include "dbm/zor_object.h"
#include "dbm/zor_par.h"

#include <numbers>

namespace {

// Opens the collective re-evaluation unless one is open already (the
// user's hold mode): its end evaluates and redraws everything once.
class Collective_evaluation {
public:
    // Remembers whether this object opened the hold, since the destructor must not end one that
    // was open before.
    Collective_evaluation() : opened_(!dbm_hold_is_on())
    {
        if (opened_)
            dbm_hold_on();
    }
    ~Collective_evaluation()
    {
        if (opened_)
            dbm_hold_release();
    }
    // A copy would carry opened_ along and release the same hold a second time.
    Collective_evaluation(const Collective_evaluation&) = delete;
    Collective_evaluation& operator=(const Collective_evaluation&) = delete;

private:
    bool opened_;
};

// Walks the members of one sequence and fills the row by node, so their order does not matter. A
// regenerate that is not set leaves the optional empty, which v2uru_profile_rows treats
// differently from a given false.
void read_row(Zor_par* first, V2uru_profile_row* row)
{
    for (Zor_par* p = first; p != nullptr; p = p->get_next()) {
        const zor_node_rec* node = p->get_node();
        if (node == &n_v2uru_adjust_profile_s_ss_regenerate) {
            const auto* flag = dynamic_cast<const Basic_boolean*>(p->get_value());
            if (flag != nullptr && p->is_set())
                row->regenerate = flag->data;
        } else if (node == &n_v2uru_adjust_profile_s_ss_ssm) {
            row->measure = p->get_object();
        } else if (node == &n_v2uru_adjust_profile_s_ss_ssa_ssal || node == &n_v2uru_adjust_profile_s_ss_ssa_ssaa) {
            // The chosen branch stands in the alternative's place.
            row->value = p->get_object();
        }
    }
}

// The control record the written dimensions take: the model's default of
// the dimensions, else a fresh one.
control_rec default_control(Zor_object* dimension)
{
    Dbm_optional_found found;
    if (dimension != nullptr &&
        dbm_optional_set_for_model(&n_v2uru_measure_control, dimension->get_model(), &found))
        if (const auto* model_default = dynamic_cast<const V2uru_control_rec*>(found.value))
            return model_default->data();
    return control_rec{};
}

// The dimension's control data back to the default (the value it showed
// underlined while the row was typed goes), keeping its kind.
void reset_control(V2uru_measure* measure, const control_rec& control)
{
    V2uru_control_rec record;
    record.data() = control;
    // The kind is carried over from the present record because SET_PROPERTY is handed a whole new
    // one; without this step it would be that of a fresh V2uru_control_rec.
    if (measure->record() != nullptr)
        record.kind = measure->record()->kind;
    measure->SET_PROPERTY(&n_v2uru_measure_control, &record);
}

// Compares identity, not text: a pre-text that is merely empty does not count. Before the first
// run has made the marker, blank is null and the answer is false.
bool has_blank_pre(Zor_object* dimension)
{
    Zor_object* pre = nullptr;
    Zor_object* blank = v2uru_profile_blank_pre();
    return blank != nullptr && dimension->GET_PROPERTY(&n_v2uru_measure_pre, pre) && pre == blank;
}

// Takes one parameter through pre-action, change and post-action, in this order. A dimension that
// is missing or no longer valid skips the display part, and with it the sign correction, but its
// parameter is still changed.
void write_element(obj_par_el_rec& e, const control_rec& control)
{
    V2uru_profile_dialog_interface& dialog = v2uru_profile_dialog();
    zor_node_rec* node = e.parameter->get_node();
    if (dbm_node_has_attribute(node, att_par_pre_action))
        e.parameter->PRE_ACTION(e.action, &dbm_pre_or_post_for_dialog);
    if (auto* measure = dynamic_cast<V2uru_measure*>(e.created); measure != nullptr && measure->get_flag(flag_valid)) {
        dialog.erase(measure);
        reset_control(measure, control);
        // The sign has to be settled before the change, because the rule compares the new length
        // with the one the parameter still holds.
        if (has_blank_pre(measure))
            (void)v2uru_profile_sign_new_length(e.new_value, e.parameter->get_object());
    }
    bool post = false;
    (void)dialog.change_parameter_grouped(e.action, e.parameter, e.new_value, &post);
    // The change runs the post-action of a node that has one; never twice.
    if (!post && dbm_node_has_attribute(node, att_par_post_action))
        e.parameter->POST_ACTION(e.action, &dbm_pre_or_post_for_dialog);
}

}  // namespace

// Returned by reference so that the run which makes the marker can assign it here while
// has_blank_pre reads the same variable.
Zor_object*& v2uru_profile_blank_pre()
{
    static Zor_object* blank = nullptr;
    return blank;
}

std::vector<V2uru_profile_row> v2uru_profile_rows_of(Zor_par* star)
{
    std::vector<V2uru_profile_row> rows;
    auto* s = star != nullptr && star->is_starpar() ? static_cast<Zor_star*>(star) : nullptr;
    for (Zor_par* element = s != nullptr ? s->first() : nullptr; element != nullptr; element = element->get_next()) {
        V2uru_profile_row row;
        if (element->is_sequencepar())
            read_row(static_cast<Zor_sequence*>(element)->first(), &row);
        // An element that is not a sequence still adds an empty row, so that row indices match the
        // positions in the star.
        rows.push_back(row);
    }
    return rows;
}

bool v2uru_profile_find_value(Zor_object* new_value, Zor_object* dimension, V2uru_obj_par_obj_rec* created,
                              double* value, obj_par_el_rec** element)
{
    *value = 0.0;
    *element = nullptr;
    if (new_value == nullptr || created == nullptr || !new_value->eval())
        return false;
    for (obj_par_el_rec* e = created->first_element(); e != nullptr; e = e->next.get()) {
        if (e->created != dimension)
            continue;
        Zor_object* current = e->parameter->get_object();
        if (current == nullptr || current->get_main_type() != new_value->get_main_type())
            return false;
        // Angles come out in degrees, as real_measure holds them: an angle of pi / 2 gives 90.
        // Lengths are passed on unchanged.
        if (const D23bs_an_rec* a = zor_record_of<D23bs_angle>(new_value))
            *value = a->get_value() * 180.0 / std::numbers::pi;
        else if (const D23bs_len_rec* l = zor_record_of<D23bs_length>(new_value))
            *value = l->get_value();
        *element = e;
        return true;
    }
    return false;
}

void v2uru_profile_apply_values(V2uru_obj_par_obj_rec* created, std::span<const V2uru_profile_row> rows,
                                bool execute)
{
    if (created == nullptr)
        return;
    std::vector<std::optional<bool>> regenerate;
    regenerate.reserve(rows.size());
    for (const V2uru_profile_row& row : rows)
        regenerate.push_back(row.regenerate);
    const V2uru_profile_row_range range = v2uru_profile_rows(regenerate, execute);
    if (!range.any)
        return;
    // A request first empties the record so that just the rows of its range are written. The final
    // pass keeps the new values of earlier requests, and they are written again below.
    if (!execute)
        for (obj_par_el_rec* e = created->first_element(); e != nullptr; e = e->next.get())
            e->new_value = nullptr;
    for (std::size_t i = range.first; i < range.end && i < rows.size(); ++i) {
        const V2uru_profile_row& row = rows[i];
        if (row.value == nullptr || row.measure == nullptr)
            continue;
        double value = 0.0;
        obj_par_el_rec* element = nullptr;
        // When two rows of the range name the same dimension, the later one wins.
        if (v2uru_profile_find_value(row.value, row.measure, created, &value, &element))
            element->new_value = row.value;
    }

    V2uru_profile_dialog_interface& dialog = v2uru_profile_dialog();
    // Has to be open before the first write_element, since change_parameter_grouped registers the
    // action with the hold when one is on. Leaving the function ends it.
    const Collective_evaluation collective;
    std::optional<control_rec> control;
    for (obj_par_el_rec* c = created->first_element(); c != nullptr; c = c->next.get()) {
        obj_par_el_rec& e = *c;
        if (e.new_value == nullptr || e.action == nullptr || e.parameter == nullptr ||
            dialog.would_make_loop(e.action, e.new_value))
            continue;
        // Looked up once, from the first element written, and then used for the rest of the
        // elements.
        if (!control.has_value())
            control = default_control(e.created);
        write_element(e, *control);
    }
}
