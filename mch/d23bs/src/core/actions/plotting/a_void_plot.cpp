// The plot commands' parameters: a plot that is not sent keeps no
// arguments for the plot command; a scaled plot started from the file
// selection takes the format of the file type chosen there; a format
// chosen in the dialog proposes a file name of its kind; the picked
// rectangle of a scaled plot grows to the paper's aspect.

#include "d23bs_core/d23bs_classes_actions_output.h"
#include "d23bs_core/s_plot_support.h"
#include "d23bs_core/s_view_fit.h"
#include "d23bs_schema/d23bs_nodes_actions_output.h"
#include "d23bs_values/v_format_rec.h"
#include "d23bs_values/v_size_rec.h"

#include "basic_records/v_boolean.h"
#include "basic_records/v_dynstring.h"
#include "basic_records/v_filename.h"
#include "basic_records/v_selection_rec.h"
#include "basic_records/v_sys_globals.h"

#include "dbm/zor_basket.h"
#include "dbm/zor_object.h"
#include "dbm/zor_par.h"
#include "grs/grs.h"
#include "grs/grs_drivers.h"
#include "runtime/zor_round.h"

#include <string>

#include "dbm/zor_action.h"

namespace {

void forget_arguments_unless_sent(const Zor_par* sendit, Zor_action* action, zor_node_rec* args)
{
    const auto* send = dynamic_cast<const Basic_boolean*>(sendit->get_value());
    if (action == nullptr || send == nullptr || send->data)
        return;
    const Basic_dynstring none;
    action->store_value_par(&none, args);
}

// The file name proposed for the chosen format: the extension of its
// driver, the top model's name when the name is empty, opened for
// writing. A name given already is asked for again with the proposal.
void propose_name(const Zor_par* form, Zor_action* action, zor_node_rec* name_node)
{
    const auto* format = dynamic_cast<const D23bs_format_rec*>(form->get_value());
    if (action == nullptr || format == nullptr)
        return;
    grs_register_drivers();
    grs_rec* saved = grs_set_device();
    const std::string saved_name = saved != nullptr ? saved->get_name() : "";
    grs_rec* driver = grs_set_device(format->data.content());
    if (driver != nullptr) {
        Zor_par* name_par = action->find_par(name_node);
        const bool was_set = name_par != nullptr && name_par->is_set();
        Basic_filename name;
        if (const auto* given = name_par != nullptr ? dynamic_cast<const Basic_filename*>(name_par->get_value())
                                                    : nullptr)
            name.COPY(given, 0);
        name.extension = driver->get_short_name();
        if (name.basename.is_empty())
            if (Zor_object* top = dbm_get_top_model_object(dbm_get_active_basket()))
                if (const char* model = top->get_name())
                    name.basename = model;
        name.reason = "w";
        action->store_value_par(&name, name_node);
        if (was_set)
            if (Zor_par* stored = action->find_par(name_node))
                stored->unset();
    }
    if (!saved_name.empty())
        grs_set_device(saved_name.c_str());
}

template <class Value>
const Value* value_in(Zor_action* action, zor_node_rec* node)
{
    zor_boolean found = false;
    return action != nullptr ? dynamic_cast<const Value*>(action->select_value_par(node, found)) : nullptr;
}

// The second corner brought to the aspect of the paper of the scaled
// plot, which becomes the plot frame.
D23bs_pixel_point to_paper(Zor_action* action, D23bs_pixel_point first, D23bs_pixel_point second)
{
    const D23bs_size_rec fallback;
    const D23bs_size_rec* size = value_in<D23bs_size_rec>(action, &n_d23bs_output_plotscaled_size);
    if (size == nullptr)
        size = &fallback;
    d23bs_set_plot_frame(size->get_width(), size->get_height());
    return d23bs_paper_aspect_corner(first, second, size->get_height(), size->get_width());
}

D23bs_pixel_point point_of(const zor_viewport_coord& c) { return {c.x, c.y}; }

}  // namespace

void D23bs_output_plotscaled_sendit::POST_ACTION(Zor_action* action, const Dbm_reason*)
{
    forget_arguments_unless_sent(this, action, &n_d23bs_output_plotscaled_args);
}

void D23bs_output_plotformatt_sendit::POST_ACTION(Zor_action* action, const Dbm_reason*)
{
    forget_arguments_unless_sent(this, action, &n_d23bs_output_plotformatt_args);
}

// While the file selection opens a file of a plot type, the command gets
// that file, the type's format ("postscript" for a type of no plot) and
// the defaults of the other parameters.
void D23bs_output_plotscaled::PRE_ACTION(const Dbm_reason*)
{
    const Basic_filename* opening = glob_system_globals().opening_filename;
    if (opening == nullptr || opening->file_desc.is_empty())
        return;
    D23bs_format_rec format;
    if (const char* named = d23bs_plot_format_of_file_type(opening->file_desc.content()))
        format.data = named;
    store_value_par(&format, &n_d23bs_output_plotscaled_form);
    Basic_filename name;
    name.COPY(opening, 0);
    store_value_par(&name, &n_d23bs_output_plotscaled_name);
    const D23bs_size_rec size;
    store_value_par(&size, &n_d23bs_output_plotscaled_size);
    const Basic_boolean send;
    store_value_par(&send, &n_d23bs_output_plotscaled_sendit);
    const Basic_dynstring none;
    store_value_par(&none, &n_d23bs_output_plotscaled_args);
}

void D23bs_output_plotscaled_form::POST_ACTION(Zor_action* action, const Dbm_reason* reason)
{
    if (reason == &dbm_pre_or_post_for_dialog && is_set())
        propose_name(this, action, &n_d23bs_output_plotscaled_name);
}

void D23bs_output_plotformatt_form::POST_ACTION(Zor_action* action, const Dbm_reason* reason)
{
    if (reason == &dbm_pre_or_post_for_dialog && is_set())
        propose_name(this, action, &n_d23bs_output_plotformatt_name);
}

// A dragged rectangle grows at its release corner and gives the second
// corner its place; a click takes the second corner as the other.
void D23bs_output_plotscaled_leftup::POST_ACTION(Zor_action* action, const Dbm_reason* reason)
{
    if (reason != &dbm_pre_or_post_for_dialog || !is_set())
        return;
    const auto* picked = dynamic_cast<const Basic_selection_rec*>(get_value());
    if (picked == nullptr)
        return;
    Basic_selection_rec leftup;
    leftup.COPY(picked, 0);
    if (zor_round_to_int(leftup.press.x) != zor_round_to_int(leftup.release.x)) {
        const D23bs_pixel_point corner = to_paper(action, point_of(leftup.press), point_of(leftup.release));
        leftup.release.x = corner.x;
        leftup.release.y = corner.y;
        action->store_value_par(&leftup, &n_d23bs_output_plotscaled_leftup);
        Basic_selection_rec second;
        second.COPY(&leftup, 0);
        second.press = leftup.release;
        action->store_value_par(&second, &n_d23bs_output_plotscaled_rightbottom);
        return;
    }
    const Zor_par* other = action->find_par(&n_d23bs_output_plotscaled_rightbottom);
    const auto* rightbottom = other != nullptr && other->is_set()
                                  ? dynamic_cast<const Basic_selection_rec*>(other->get_value())
                                  : nullptr;
    if (rightbottom == nullptr)
        return;
    const D23bs_pixel_point corner = to_paper(action, point_of(rightbottom->press), point_of(leftup.press));
    leftup.press.x = leftup.release.x = corner.x;
    leftup.press.y = leftup.release.y = corner.y;
    action->store_value_par(&leftup, &n_d23bs_output_plotscaled_leftup);
}

void D23bs_output_plotscaled_rightbottom::POST_ACTION(Zor_action* action, const Dbm_reason* reason)
{
    if (reason != &dbm_pre_or_post_for_dialog || !is_set())
        return;
    const auto* picked = dynamic_cast<const Basic_selection_rec*>(get_value());
    const auto* leftup = value_in<Basic_selection_rec>(action, &n_d23bs_output_plotscaled_leftup);
    if (picked == nullptr || leftup == nullptr)
        return;
    Basic_selection_rec rightbottom;
    rightbottom.COPY(picked, 0);
    const D23bs_pixel_point corner = to_paper(action, point_of(leftup->press), point_of(rightbottom.press));
    rightbottom.press.x = rightbottom.release.x = corner.x;
    rightbottom.press.y = rightbottom.release.y = corner.y;
    action->store_value_par(&rightbottom, &n_d23bs_output_plotscaled_rightbottom);
}
