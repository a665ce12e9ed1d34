// The weld symbol (symbol_weld): a reference line from one or more arrow
// points with up to five text columns per content line, a weld type, a
// side and a fork at the line's end; and the weld forks it refers to
// (weldfork_nofork, weldfork_forklines, weldfork_forkbox). The columns of
// weld symbols are written in the font "Weld", the others in the text font.

#include "v2uru_core/s_annotation_inputs.h"
#include "actions/annotations/a_input_font.h"

#include "v2uru_core/o_symbol.h"
#include "v2uru_core/o_weldfork.h"
#include "v2uru_core/v2uru_classes_actions_symbol.h"
#include "v2uru_schema/v2uru_nodes_enums.h"
#include "v2uru_schema/v2uru_nodes_actions_symbol.h"
#include "v2uru_values/v_fork_rec.h"
#include "v2uru_values/v_symbol_rec.h"

#include "basic_core/s_options_ui.h"
#include "basic_schema/basic_nodes_actions_configure.h"
#include "d23bs_core/s_par_reread.h"
#include "d2con_values/s_world_2d_rec.h"
#include "grs/grs_font.h"

#include "dbm/zor_action.h"
#include "dbm/zor_application.h"
#include "dbm/zor_basket.h"
#include "dbm/zor_object.h"
#include "dbm/zor_par.h"
#include "runtime/mes.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace {

// Used both for measuring the symbol columns and for their input in the dialog, so that both work
// with the same font.
constexpr const char* weld_font = "Weld";

// A missing font or text counts as zero width, so the column adds no length and nothing fails.
double text_width(const grs_font_rec* font, const char* text)
{
    return font != nullptr && text != nullptr ? font->text_width(text) : 0.0;
}

}  // namespace

// Works in two phases: the arrow points are checked while the record is still closed, then the
// record is refilled. A text anchor, angle or fork that does not evaluate in the second phase
// clears ok, but the record is still filled and updated. The content lines must be read before
// point1 to point6 are set, as the column widths decide those.
void V2uru_symbol_weld::EXECUTE(zor_boolean& ok)
{
    auto* result = dynamic_cast<V2uru_symbol*>(select_result());
    if (result == nullptr) {
        ok = false;
        return;
    }
    const int32_t type = v2uru_field_code(select_enum_par(&n_v2uru_symbol_weld_type),
                                          {&n_v2uru_weld_type_normal, &n_v2uru_weld_type_around,
                                           &n_v2uru_weld_type_building_site, &n_v2uru_weld_type_site_around});
    const int32_t side = v2uru_field_code(select_enum_par(&n_v2uru_symbol_weld_side),
                                          {&n_v2uru_weld_side_symmetrical, &n_v2uru_weld_side_this_side,
                                           &n_v2uru_weld_side_other_side});
    // Every reference point must evaluate and be drawable before the record
    // is opened.
    Zor_star* points = v2uru_star_par(this, &n_v2uru_symbol_weld_refpoint);
    std::vector<Zor_object*> arrows;
    ok = true;
    // Stops at the first point that fails, so arrows is complete only if ok is still true
    // afterwards.
    for (Zor_par* e = points != nullptr ? points->first() : nullptr; e != nullptr && ok; e = e->get_next()) {
        Zor_object* p = v2uru_member_object(e, &n_v2uru_symbol_weld_refpoint_p);
        v2uru_check_input(p, ok);
        arrows.push_back(p);
    }
    if (!ok)
        return;

    Zor_key key;
    V2uru_symbol_rec& r = *result->access_geo(key);
    r.kind = symbol_rec::kind_weld;
    r.arrow = 1;
    // A negative code, for type as for side, leaves the record's own value standing.
    if (type >= 0)
        r.weld_type = type;
    if (side >= 0)
        r.weld_side = side;
    // Emptied first, so that a repeated run does not add to the points of the run before.
    v2uru_free_list(r.weld_points);
    GDGVector first;
    const world_2d_rec* world = nullptr;
    {
        v2uru_list_appender<weld_pts_rec> append(r.weld_points);
        for (Zor_object* p : arrows)
            append.append()->point = v2uru_point_of(p);
    }
    // A symbol without arrow points keeps its world and starts at its
    // anchor alone.
    if (!arrows.empty()) {
        first = v2uru_point_of(arrows.front());
        r.world = r.world1 = r.world2 = v2uru_world_of(arrows.front());
    }
    // Looked up only after the arrows may have changed r.world, so that angle, scale and anchor
    // belong to the first arrow point's world.
    world = d2con_world_record_of(r.world);
    Zor_object* on_line = select_obj_par(&n_v2uru_symbol_weld_pt_on_line);
    Zor_object* angle = select_obj_par(&n_v2uru_symbol_weld_angle_refline);
    ok = v2uru_evaluates(on_line) && ok;
    ok = v2uru_evaluates(angle) && ok;
    // The input angle counts from the world's own axis, so the world's angle is added.
    r.angle = v2uru_angle_normalized(angle) + (world != nullptr ? world->a : 0.0);

    const grs_font_rec* text_font = grs_font_rec_find(r.get_font());
    const grs_font_rec* symbol_font = grs_font_rec_find(weld_font);
    // Without a world, or with a zero scale, 1 is used, which keeps the division below finite.
    const double scale = world != nullptr && world->scale != 0.0 ? world->scale : 1.0;
    // The text height as a length in the world: a height value of 3.5 at scale 0.5 gives 7.
    const double h = r.height_value() / scale;

    // The widest text of each column over all content lines, in multiples of the text height,
    // since dir below has the length h.
    double widths[weld_lin_rec::column_count] = {};
    v2uru_free_list(r.weld_lines);
    {
        v2uru_list_appender<weld_lin_rec> append(r.weld_lines);
        static zor_node_rec* const columns[weld_lin_rec::column_count] = {
            &n_v2uru_symbol_weld_content_list_of_content_pre_symbol,
            &n_v2uru_symbol_weld_content_list_of_content_symbol,
            &n_v2uru_symbol_weld_content_list_of_content_post_symbol,
            &n_v2uru_symbol_weld_content_list_of_content_add_symbol,
            &n_v2uru_symbol_weld_content_list_of_content_post_add};
        Zor_star* content = v2uru_star_par(this, &n_v2uru_symbol_weld_content);
        for (Zor_par* e = content != nullptr ? content->first() : nullptr; e != nullptr; e = e->get_next()) {
            Zor_object* texts[weld_lin_rec::column_count];
            bool any = false;
            for (int c = 0; c < weld_lin_rec::column_count; ++c) {
                texts[c] = v2uru_member_object(e, columns[c]);
                any = v2uru_evaluates(texts[c]) || any;
            }
            // A line without a single text that evaluates gets no record; otherwise its missing
            // texts become empty strings.
            if (!any)
                continue;
            weld_lin_rec* line = append.append();
            for (int c = 0; c < weld_lin_rec::column_count; ++c) {
                line->texts[c] = v2uru_evaluates(texts[c]) ? v2uru_string_of(texts[c]) : "";
                // The odd columns, 1 and 3, are the symbol and add_symbol texts and are measured
                // in the weld font; 0, 2 and 4 use the text font. Reordering the columns array
                // would break this test.
                widths[c] = std::max(widths[c], text_width(c % 2 == 1 ? symbol_font : text_font, line->texts[c]));
            }
            const int32_t location = v2uru_field_code(
                v2uru_member_enum(e, &n_v2uru_symbol_weld_content_list_of_content_location),
                {&n_v2uru_weld_line_top_line, &n_v2uru_weld_line_upper_line, &n_v2uru_weld_line_on_line,
                 &n_v2uru_weld_line_lower_line, &n_v2uru_weld_line_bottom_line});
            if (location >= 0)
                line->position = location;
        }
    }
    const GDGVector dir(std::cos(r.angle) * h, std::sin(r.angle) * h, 0.0);

    // The text anchor's offset from the first arrow point.
    GDGVector offset = v2uru_coord_of(on_line);
    bool point_evaluates = false;
    // For an anchor placed on a point the offset is worked out from where it lies now: first
    // (10,5) and a position of (30,15) give (20,10). Otherwise the entered coordinate is the
    // offset.
    if (v2uru_placed_on_point(on_line, &point_evaluates) && point_evaluates && world != nullptr) {
        const GDGVector at = v2uru_placed_position(on_line, *world);
        offset.x = at.x - first.x;
        offset.y = at.y - first.y;
    }
    const double f = r.width_factor();
    const double t = r.italic_slant();
    r.point5 = GDGVectorAdd(first, offset);
    // Width factor and slant apply only to the columns in the text font. Each of the three gets t
    // even when it is empty, which the test on the sum below allows for.
    for (int c : {0, 2, 4})
        widths[c] = widths[c] * f + t;
    // point1 to point4 are steps along the line, each one column wide, whereas point5 and point6
    // are positions. The fifth column has no step of its own and counts only in the total.
    r.point1 = GDGVectorScale(dir, widths[0]);
    r.point2 = GDGVectorScale(dir, widths[1]);
    r.point3 = GDGVectorScale(dir, widths[2]);
    r.point4 = GDGVectorScale(dir, widths[3]);
    double s = widths[0] + widths[1] + widths[2] + widths[3] + widths[4];
    // With all columns empty the sum is just 3t, and the line gets the length 2.5. Otherwise 1.5
    // is added: measured widths 2, 1, 0, 0, 0 with f = 1 and t = 0.2 sum to 3.6 and give 5.1. Both
    // are multiples of the text height.
    s = std::fabs(s - 3.0 * t) > 0.00001 ? s + 1.5 : 2.5;
    r.point6 = GDGVectorAdd(r.point5, GDGVectorScale(dir, s));

    Zor_object* fork = select_obj_par(&n_v2uru_symbol_weld_fork);
    const bool fork_evaluates = v2uru_evaluates(fork);
    // The command needs a fork that evaluates even when none is to be drawn; weldfork_nofork
    // supplies one of kind_no.
    ok = fork_evaluates && ok;
    // The fork's texts are taken again after a later edit of the fork that
    // it came through whole.
    Zor_par* fork_par = find_par(&n_v2uru_symbol_weld_fork);
    if ((fork_par != nullptr && fork_par->is_given()) ||
        (fork_evaluates && d23bs_par_read_again(this, fork_par))) {
        // Freed before the fork's record is looked up, so a fork without a record leaves no texts
        // while weld_fork keeps its value. If the condition above fails, both stay as they were.
        v2uru_free_list(r.weld_fork_texts);
        if (const auto* f_rec = v2uru_record_of<V2uru_fork_rec>(fork)) {
            r.weld_fork = f_rec->w_fork;
            v2uru_list_appender<weld_forkstr_rec> append(r.weld_fork_texts);
            for (const fork_str_rec* l = f_rec->lines.get(); l != nullptr; l = l->next())
                append.append()->text = static_cast<const char*>(l->text);
        }
    }
    result->update_geo(key, false);
}

// ---- the weld font of the symbol columns ---------------------------------------------------

namespace {

// The special characters' dialog shown or hidden by the basic module's
// command, run as a temporary action of the model.
void run_keypad(Zor_action* action)
{
    Zor_basket_rec* model = action != nullptr ? action->get_basket() : dbm_get_active_basket();
    // The same command shows and hides the dialog, so callers must test the panel's state first;
    // run on a panel already in the wanted state, it would undo that state. If no action can be
    // created, nothing happens.
    if (Zor_action* keypad = dbm_create_temporary_action(model, &n_basic_option_keypad))
        keypad->close(true, true);
}

void report_no_panel()
{
    mes_report_error(nullptr, 47, 2, "No dialog box with special characters could be created");
}

void weld_font_pre(Zor_par* par, Zor_action* action, const Dbm_reason* reason)
{
    // Any other reason leaves font and panel alone. weld_font_post tests for the same reason, so a
    // font switched here is restored there.
    if (reason != &dbm_pre_or_post_for_dialog)
        return;
    // Comes before the look at the panel, so the input font changes even when there is no panel.
    v2uru_use_font_for_input(par, weld_font);
    // A negative state means that there is no panel, 0 that it is hidden and 1 that it is shown.
    const int panel = basic_options_ui().special_characters_state();
    if (panel < 0)
        report_no_panel();
    else if (panel == 0)
        run_keypad(action);
}

void weld_font_post(Zor_par* par, Zor_action* action, const Dbm_reason* reason)
{
    if (reason != &dbm_pre_or_post_for_dialog) {
        (void)par->is_set();
        return;
    }
    // Read afresh, because the panel may have been closed during the input; running the command at
    // state 0 would open it again.
    const int panel = basic_options_ui().special_characters_state();
    if (panel < 0)
        report_no_panel();
    else if (panel == 1)
        run_keypad(action);
    // The text font comes back whether or not there is a panel.
    v2uru_restore_input_font(par);
}

}  // namespace

// This parameter and add_symbol are the two columns that EXECUTE measures in the weld font. A
// further symbol column would need the same pair of methods as well as a change to the odd column
// test there.
void V2uru_symbol_weld_content_list_of_content_symbol::PRE_ACTION(Zor_action* action, const Dbm_reason* reason)
{
    weld_font_pre(this, action, reason);
}
void V2uru_symbol_weld_content_list_of_content_symbol::POST_ACTION(Zor_action* action, const Dbm_reason* reason)
{
    weld_font_post(this, action, reason);
}
void V2uru_symbol_weld_content_list_of_content_add_symbol::PRE_ACTION(Zor_action* action, const Dbm_reason* reason)
{
    weld_font_pre(this, action, reason);
}
void V2uru_symbol_weld_content_list_of_content_add_symbol::POST_ACTION(Zor_action* action,
                                                                        const Dbm_reason* reason)
{
    weld_font_post(this, action, reason);
}

// ---- the forks ---------------------------------------------------------------------------

void V2uru_weldfork_nofork::EXECUTE(zor_boolean& ok)
{
    auto* result = dynamic_cast<V2uru_weldfork*>(select_result());
    // An ok that is already false on entry ends the command here, before the record is opened.
    if (!ok || result == nullptr) {
        ok = false;
        return;
    }
    Zor_key key;
    // Only the kind is set; lines already in the record are left in place.
    result->access_val(key)->w_fork = fork_rec::kind_no;
    result->update_val(key, false);
}

void V2uru_weldfork_forkbox::EXECUTE(zor_boolean& ok)
{
    auto* result = dynamic_cast<V2uru_weldfork*>(select_result());
    if (!ok || result == nullptr) {
        ok = false;
        return;
    }
    Zor_key key;
    V2uru_fork_rec& r = *result->access_val(key);
    // The old lines go first, since the box is to hold exactly the one text appended next.
    r.clear();
    fork_line_appender(r.lines).append()->text = v2uru_string_of(select_obj_par(&n_v2uru_weldfork_forkbox_strbox));
    r.w_fork = fork_rec::kind_box;
    result->update_val(key, false);
}

void V2uru_weldfork_forklines::EXECUTE(zor_boolean& ok)
{
    auto* result = dynamic_cast<V2uru_weldfork*>(select_result());
    Zor_star* star = v2uru_star_par(this, &n_v2uru_weldfork_forklines_strlist);
    // Stays false until the record has been filled, so each early return below reports failure.
    ok = false;
    // The texts are read again after a later edit of one of them.
    if (result == nullptr || !d23bs_par_read_again(this, star))
        return;
    // The texts are gathered apart from the record, because clearing it before knowing that there
    // is at least one would lose the old lines on failure.
    std::vector<std::string> texts;
    for (Zor_par* e = star->first(); e != nullptr; e = e->get_next()) {
        Zor_object* s = v2uru_member_object(e, &n_v2uru_weldfork_forklines_strlist_str);
        // Entries that do not evaluate are left out without failing the command; the remaining
        // texts keep their order.
        if (v2uru_evaluates(s))
            texts.emplace_back(v2uru_string_of(s));
    }
    // Without a single usable text the command fails and the record keeps its former lines and
    // kind.
    if (texts.empty())
        return;
    Zor_key key;
    V2uru_fork_rec& r = *result->access_val(key);
    r.clear();
    fork_line_appender append(r.lines);
    for (const std::string& t : texts)
        append.append()->text = t.c_str();
    r.w_fork = fork_rec::kind_fork;
    result->update_val(key, false);
    ok = true;
}
