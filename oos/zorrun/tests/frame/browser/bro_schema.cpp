/*
 * Builds a small application schema in memory and hands its nodes to the tests. One builder, one
 * table of node pointers and one application object are shared at file level. build fills all
 * three, bro gives read access to the table, and bro_free_schema empties them again, so pointers
 * taken from the table are good only between the two. Beside the module's own registration,
 * bro_build_schema also initialises the applications.
 */
#include "bro_schema.h"

#include "schema_builder.h"

#include "basic_core/basic_register.h"
#include "basic_schema/basic_nodes_enums.h"
#include "basic_schema/basic_nodes_events.h"

#include "dbm/cdl_schema.h"
#include "dbm/dbm_defs.h"
#include "dbm/zor_application.h"

#include <cstring>
#include <memory>

namespace {

Schema_builder builder;
Bro_schema schema;
std::unique_ptr<Zor_application> bro_app;

// Searches depth first along the right links, testing a group's own name before its members. depth
// counts nesting and not siblings: "sz" is met at depth 2, through seq at 0 and inner at 1. Chains
// at depth 8 or deeper are not searched.
zor_node_rec* find_in(zor_node_rec* chain, const char* name, int depth)
{
    for (zor_node_rec* n = chain; n != nullptr && depth < 8; n = n->right) {
        if (n->name != nullptr && std::strcmp(n->name, name) == 0)
            return n;
        if (n->typ == appl_sequence_of_par || n->typ == appl_star_of_par || n->typ == appl_alt_of_par)
            if (zor_node_rec* m = find_in(cdl_list_first(n, 1), name, depth + 1))
                return m;
    }
    return nullptr;
}

} // namespace

// Takes the first match, with the parameters of circle_cr ahead of those of the objects. A new
// parameter that repeats a name used earlier in this order would be hidden, so names need to stay
// distinct across all five owners.
zor_node_rec* Bro_schema::find(const char* name) const
{
    for (zor_node_rec* owner : {a_circle_cr, o_shape, o_circle, o_plain, o_pair})
        for (int list : {1, 2})
            if (zor_node_rec* n = find_in(cdl_list_first(owner, list), name, 0))
                return n;
    return nullptr;
}

// Refers to the one static table, so a reference kept across tests sees the contents change with
// each build and free.
const Bro_schema& bro() { return schema; }

namespace {

void build()
{
    Bro_schema& s = schema;
    Schema_builder& b = builder;
    // The markers and the delete-mode events are the module's; the groups
    // and menus the module lacks are the browser's own.
    zor_node_rec* app = b.application("bro", 7, 3);
    s.icons = &n_basic_icon;
    s.ev_add = &n_basic_add_object_event;
    s.ev_ctrl = &n_basic_ctrl_button1_event;
    s.ev_shift = &n_basic_shift_button1_even;

    s.g_main = b.append(app, 7, b.make(app, "g_main", appl_objectgroups_of_application, att_objectgroup_user));
    s.g_aux = b.append(app, 7, b.make(app, "g_aux", appl_objectgroups_of_application));
    s.g_hidden = b.append(app, 7, b.make(app, "g_hidden", appl_objectgroups_of_application, att_objectgroup_implicit));
    s.m_main = b.append(app, 6, b.make(app, "m_main", appl_menus_of_application, att_menu_user));
    s.m_other = b.append(app, 6, b.make(app, "m_other", appl_menus_of_application));
    s.m_temp = b.append(app, 6, b.make(app, "m_temp", appl_menus_of_application, att_menu_temporary));
    s.m_temp2 = b.append(app, 6, b.make(app, "m_temp2", appl_menus_of_application, att_menu_temporary));
    // These two are not kept in the table, so they can be met only by walking the menu list. The
    // second sets both attribute bits at once.
    b.append(app, 6, b.make(app, "m_hidden", appl_menus_of_application, att_menu_implicit));
    b.append(app, 6, b.make(app, "m_temp_hidden", appl_menus_of_application, att_menu_implicit | att_menu_temporary));

    // Values come before objects and actions, because par and make are handed the target pointer
    // directly. The three differ in their attribute: blob has none, and only the circle's "cache"
    // uses it.
    s.v_real = b.append(app, 2, b.make(app, "real", appl_values_of_application, att_value_text_window));
    s.v_vec = b.append(app, 2, b.make(app, "vec", appl_values_of_application, att_value_form));
    zor_node_rec* v_blob = b.append(app, 2, b.make(app, "blob", appl_values_of_application));

    s.o_shape = b.append(app, 1, b.make(app, "shape", appl_objects_of_application));
    b.par(app, s.o_shape, 1, "layer", appl_ref_value_of_par, s.v_real);
    s.o_circle = b.append(app, 1, b.make(app, "circle", appl_objects_of_application));
    b.par(app, s.o_circle, 1, "radius", appl_ref_value_of_par, s.v_real);
    b.par(app, s.o_circle, 1, "hidden", appl_ref_value_of_par, s.v_real, att_par_implicit);
    b.par(app, s.o_circle, 1, "style", appl_ref_value_of_par, s.v_real, att_par_selector);
    b.append(s.o_circle, 2, b.make(app, "centre", appl_objvals_of_object, 0, s.v_vec));
    b.append(s.o_circle, 2, b.make(app, "cache", appl_objvals_of_object, 0, v_blob));
    b.append(s.o_circle, 4, b.make(app, nullptr, appl_is_subclass_of_of_object, 0, s.o_shape));
    // The class link is entered from both sides, and this half has to wait until circle exists.
    b.append(s.o_shape, 5, b.make(app, nullptr, appl_has_subclasses_of_object, 0, s.o_circle));
    // The objects cover different counts: shape has one parameter and no objvals, plain has a
    // single objval, and pair has two of the same value.
    s.o_plain = b.append(app, 1, b.make(app, "plain", appl_objects_of_application));
    b.append(s.o_plain, 2, b.make(app, "only", appl_objvals_of_object, 0, s.v_vec));
    s.o_pair = b.append(app, 1, b.make(app, "pair", appl_objects_of_application));
    b.append(s.o_pair, 2, b.make(app, "a", appl_objvals_of_object, 0, s.v_vec));
    b.append(s.o_pair, 2, b.make(app, "b", appl_objvals_of_object, 0, s.v_vec));

    s.a_circle_cr = b.action(app, "circle_cr", 0, s.o_circle, nullptr);
    b.par(app, s.a_circle_cr, 2, "c", appl_ref_object_of_par, s.o_circle);
    b.par(app, s.a_circle_cr, 2, "opt", appl_ref_value_of_par, s.v_real, att_par_hatch_optional);
    b.par(app, s.a_circle_cr, 2, "imp", appl_ref_value_of_par, s.v_real, att_par_implicit);
    zor_node_rec* star = b.par(app, s.a_circle_cr, 2, "pts", appl_star_of_par);
    b.par(app, star, 1, "pt", appl_ref_object_of_par, s.o_circle);
    // src and choice each offer a circle object or a real value. Apart from the names they differ
    // only in att_par_expand, so a difference in how they are shown comes from that attribute.
    zor_node_rec* alt = b.par(app, s.a_circle_cr, 2, "src", appl_alt_of_par, nullptr, att_par_expand);
    b.par(app, alt, 1, "p1", appl_ref_object_of_par, s.o_circle);
    b.par(app, alt, 1, "v1", appl_ref_value_of_par, s.v_real);
    zor_node_rec* choice = b.par(app, s.a_circle_cr, 2, "choice", appl_alt_of_par);
    b.par(app, choice, 1, "q1", appl_ref_object_of_par, s.o_circle);
    b.par(app, choice, 1, "q2", appl_ref_value_of_par, s.v_real);
    zor_node_rec* seq = b.par(app, s.a_circle_cr, 2, "seq", appl_sequence_of_par);
    b.par(app, seq, 1, "sx", appl_ref_value_of_par, s.v_real);
    // The nested sequence sits between sx and sy, so a walk in depth order meets sx, sz, sy.
    // Moving it to the end would no longer show whether the walk returns to the outer sequence.
    zor_node_rec* inner = b.par(app, seq, 1, "inner", appl_sequence_of_par);
    b.par(app, inner, 1, "sz", appl_ref_value_of_par, s.v_real);
    b.par(app, seq, 1, "sy", appl_ref_value_of_par, s.v_real);

    s.a_shape_move = b.action(app, "shape_move", 0, nullptr, nullptr);
    s.a_circle_grow = b.action(app, "circle_grow", 0, nullptr, nullptr);
    zor_node_rec* quiet = b.action(app, "circle_quiet", att_action_implicit_recursive, nullptr, nullptr);
    // Hangs on no object and is reached through the action group, while circle_quiet is the
    // reverse: it is listed at circle but absent from the group.
    s.a_hidden = b.action(app, "hidden_act", att_action_implicit, nullptr, nullptr);
    b.append(s.o_shape, 6, b.make(app, nullptr, 0, 0, s.a_shape_move));
    // A module's schema keeps them in a named list of references.
    zor_node_rec* shape_copy = b.action(app, "shape_copy", 0, nullptr, nullptr);
    // shape thus holds both forms: shape_move is referenced directly in list 6, while shape_copy
    // is found one level down, in list 1 of "fcolumn".
    zor_node_rec* listed = b.append(s.o_shape, 6, b.make(app, "fcolumn", appl_rec_actions_of_object));
    b.append(listed, 1, b.make(app, nullptr, appl_rec_actions_of_object, 0, shape_copy));
    b.append(s.o_circle, 6, b.make(app, nullptr, 0, 0, s.a_circle_grow));
    b.append(s.o_circle, 6, b.make(app, nullptr, 0, 0, quiet));

    zor_node_rec* ag = b.append(app, 5, b.make(app, "group", appl_actiongroups_of_application));
    // The table keeps the first reference inside the group, not the group node ag itself.
    s.group = b.append(ag, 1, b.make(app, nullptr, appl_ref_actions_of_actiongroup, 0, s.a_circle_cr));
    b.append(ag, 1, b.make(app, nullptr, appl_ref_actions_of_actiongroup, 0, s.a_hidden));
    b.append(ag, 1, b.make(app, nullptr, appl_ref_actions_of_actiongroup, 0, s.a_shape_move));
    b.append(ag, 1, b.make(app, nullptr, appl_ref_actions_of_actiongroup, 0, s.a_circle_grow));

    bro_app = std::make_unique<Zor_application>(app, nullptr, "bro", "V1.00");
}

} // namespace

void bro_build_schema()
{
    // The module once a process; its nodes outlive every test.
    basic_module_register();
    build();
    dbm_init_applications();
}

// Leaves out the module registration and dbm_init_applications, so a test that needs either has to
// call it itself.
void bro_register_beside_module() { build(); }

void bro_free_schema()
{
    // The application object was built on the builder's nodes, so it goes before they do.
    bro_app.reset();
    builder.clear();
    // Drops the pointers to the cleared nodes, which bro would otherwise still hand out.
    schema = Bro_schema{};
    // No lookup may find the freed nodes.
    dbm_complete_node_records();
}
