/*
 * Builds a table of worked examples that pairs a small value with the exact bytes its record
 * takes. A row does no work when the table is built: it holds a node's address, a captureless
 * function and literal texts, and a value comes into being only when a caller makes one for the
 * row's node and hands it to `fill`. rec_fuzz_seeds does this, then writes the filled value in
 * each byte order and puts the row's version into the seed; it leaves the expected bytes unread.
 * Rows with an empty `fill` pin down what a newly made value writes.
 */
#include "rec_layouts.h"

#include "basic_records/v_act_grp_rec.h"
#include "basic_core/v_view_rec.h"
#include "basic_records/v_boolean.h"
#include "basic_records/v_color.h"
#include "basic_records/v_comment.h"
#include "basic_records/v_dir_name.h"
#include "basic_records/v_dreal.h"
#include "basic_records/v_dynstring.h"
#include "basic_records/v_filename.h"
#include "basic_records/v_fun_key_defs_val.h"
#include "basic_records/v_group_rec.h"
#include "basic_records/v_history.h"
#include "basic_records/v_int.h"
#include "basic_records/v_language_rec.h"
#include "basic_records/v_lockinfo.h"
#include "basic_records/v_longstring.h"
#include "basic_records/v_matrix_4_by_4.h"
#include "basic_records/v_menu_rec.h"
#include "basic_records/v_message_rec.h"
#include "basic_records/v_name_list.h"
#include "basic_records/v_objgrp_rec.h"
#include "basic_records/v_real.h"
#include "basic_records/v_scheme_rec.h"
#include "basic_records/v_selection_rec.h"
#include "basic_records/v_shortstring.h"
#include "basic_records/v_udv_def.h"
#include "basic_records/v_vptype_rec.h"
#include "basic_records/v_waste_rec.h"
#include "basic_schema/basic_nodes_values.h"
#include "basic_schema/basic_nodes_menus.h"
#include "basic_schema/basic_nodes_viewports.h"

#include "dbm/zor_value.h"

// Each call builds a new vector, so a caller may keep or change its copy; the node pointers in it
// refer to the schema's global nodes and are not owned. The value given to a row's `fill` must
// have been made for that row's node, because the functions use static_cast and check nothing.
// Rows with nothing to set still carry an empty function, since callers invoke `fill` without
// testing it.
std::vector<Layout> rec_layouts()
{
    // The fields of a row stand in the order of Layout: name, node, version, fill, big-endian
    // bytes, little-endian bytes. The bytes are lower-case pairs with one blank between them. Byte
    // order turns round each number by itself, never the order of the fields or the characters of
    // a text: the integer -2 is "ff ff ff fe" or "fe ff ff ff", while "ab" is "61 62 00" in both,
    // so its last column is null. Several rows contain node numbers and node names of the schema,
    // so a change to those nodes changes the expected bytes too.
    return {
        {"boolean true", &n_basic_boolean, 0, [](Zor_value* v) { static_cast<Basic_boolean*>(v)->data = true; },
         "01", nullptr},
        {"boolean false", &n_basic_boolean, 0, [](Zor_value*) {}, "00", nullptr},
        {"colour word", &n_basic_color, 0, [](Zor_value* v) { static_cast<Basic_color*>(v)->data = 0x00102030u; },
         "00 10 20 30", "30 20 10 00"},
        {"undefined colour", &n_basic_color, 0, [](Zor_value*) {}, "01 00 00 00", "00 00 00 01"},
        {"double", &n_basic_dreal, 0, [](Zor_value* v) { static_cast<Basic_dreal*>(v)->data = 1.5; },
         "3f f8 00 00 00 00 00 00", "00 00 00 00 00 00 f8 3f"},
        {"text", &n_basic_dynstring, 0, [](Zor_value* v) { static_cast<Basic_dynstring*>(v)->data = "ab"; },
         "61 62 00", nullptr},
        {"empty text", &n_basic_dynstring, 0, [](Zor_value*) {}, "00", nullptr},
        {"integer", &n_basic_int, 0, [](Zor_value* v) { static_cast<Basic_int*>(v)->data = -2; }, "ff ff ff fe",
         "fe ff ff ff"},
        {"single", &n_basic_real, 0, [](Zor_value* v) { static_cast<Basic_real*>(v)->value = 0.5f; }, "3f 00 00 00",
         "00 00 00 3f"},
        {"short text", &n_basic_shortstring, 0, [](Zor_value* v) { static_cast<Basic_shortstring*>(v)->set("x"); },
         "78 00", nullptr},
        {"long text", &n_basic_longstring, 0, [](Zor_value* v) { static_cast<Basic_longstring*>(v)->text[0] = 'y'; },
         "79 00", nullptr},
        {"name of a name list", &n_basic_name_list, 0,
         [](Zor_value* v) {
             auto* n = static_cast<Basic_name_list*>(v);
             n->name = "n";
             // The entry is there to show that the list stays out of the record: the expected
             // bytes are only "n" and its closing zero.
             n->names.push_back({"not stored", nullptr});
         },
         "6e 00", nullptr},
        {"message", &n_basic_message_rec, 0,
         [](Zor_value* v) {
             auto* m = static_cast<Basic_message_rec*>(v);
             m->message = "q";
             // Each text ends in its own zero byte, giving 71 00 and 79 00; the last 00 of the row
             // comes from what is left unset here.
             m->ok = "y";
         },
         "71 00 79 00 00", nullptr},
        {"history", &n_basic_history, 0, [](Zor_value* v) { static_cast<Basic_history*>(v)->entries.init("a|b", '|'); },
         "61 7c 62 00", nullptr},
        {"file name", &n_basic_filename, 1,
         [](Zor_value* v) {
             auto* f = static_cast<Basic_filename*>(v);
             // The three parts are written as separate texts in this order, without joining them
             // into a path: 2f 64 00, then 61 00, then 62 00.
             f->directory = "/d";
             f->basename = "a";
             f->extension = "b";
         },
         "2f 64 00 61 00 62 00", nullptr},
        {"comment", &n_basic_comment, 0, [](Zor_value* v) { static_cast<Basic_comment*>(v)->data = "c"; }, "63 00",
         nullptr},
        {"directory name", &n_basic_dir_name, 0, [](Zor_value*) {}, "2e 00", nullptr},
        {"language", &n_basic_language_rec, 0, [](Zor_value* v) { static_cast<Basic_language_rec*>(v)->language = "de"; },
         "64 65 00", nullptr},
        {"colour scheme", &n_basic_scheme_rec, 0, [](Zor_value* v) { static_cast<Basic_scheme_rec*>(v)->name = "s"; },
         "73 00", nullptr},
        {"selection rectangle", &n_basic_selection_rec, 1,
         [](Zor_value* v) {
             auto* r = static_cast<Basic_selection_rec*>(v);
             // The four coordinates are written as four-byte singles, press before release and x
             // before y. All four values are exact in binary, so the bytes involve no rounding: 1
             // is 3f 80 00 00 and -1 is bf 80 00 00.
             r->press.x = 1;
             r->press.y = 2;
             r->release.x = -1;
             r->release.y = 0.5;
         },
         "3f 80 00 00 40 00 00 00 bf 80 00 00 3f 00 00 00", "00 00 80 3f 00 00 00 40 00 00 80 bf 00 00 00 3f"},
        {"no function keys", &n_basic_fun_key_defs_val, 0, [](Zor_value*) {}, "00", nullptr},
        {"empty group", &n_basic_group_rec, 1, [](Zor_value*) {}, "01 00 00 00 00", nullptr},
        {"lock information", &n_basic_lockinfo, 0,
         [](Zor_value* v) {
             auto* l = static_cast<Basic_lockinfo*>(v);
             // Two names show the separator: the list becomes one text joined by "|" (7c), "r1|r2"
             // and a zero, and the areas follow as a text of their own.
             l->list_internal = {"r1", "r2"};
             l->list_areas = {"a"};
         },
         "72 31 7c 72 32 00 61 00", nullptr},
        {"viewport type", &n_basic_vptype_rec, 0,
         [](Zor_value* v) { static_cast<Basic_vptype_rec*>(v)->vptype = &n_basic_x_2d_viewport; }, "80 00 40 b5",
         "b5 40 00 80"},
        {"no viewport type", &n_basic_vptype_rec, 0, [](Zor_value* v) { static_cast<Basic_vptype_rec*>(v)->vptype = nullptr; },
         "80 00 00 00", "00 00 00 80"},
        {"waste-basket entries", &n_basic_waste_rec, 0,
         [](Zor_value* v) { static_cast<Basic_waste_rec*>(v)->entries = {"/a a.1", "/b b.1"}; },
         "2f 61 20 61 2e 31 7c 2f 62 20 62 2e 31 00", nullptr},
        {"empty waste-basket", &n_basic_waste_rec, 0, [](Zor_value*) {}, "00", nullptr},
        {"action group with its list", &n_basic_act_grp_rec, 3,
         [](Zor_value* v) { static_cast<Basic_act_grp_rec*>(v)->act_grp = &n_basic_viewing; },
         "01 80 00 40 11 10 00 00 00 80 00 41 ea 10 00 00 00 80 00 41 e4 10 00 00 00 80 00 41 e7 10 00 00 00 80 00 41 ed 10 00 00 00 80 00 41 f3 10 00 00 00 80 00 41 f7 10 00 00 00 80 00 41 fb 10 00 00 00 80 00 42 05 10 00 00 00 80 00 44 b6 00 00 00 00 00 00 00 00",
         "01 11 40 00 80 00 00 00 10 ea 41 00 80 00 00 00 10 e4 41 00 80 00 00 00 10 e7 41 00 80 00 00 00 10 ed 41 00 80 00 00 00 10 f3 41 00 80 00 00 00 10 f7 41 00 80 00 00 00 10 fb 41 00 80 00 00 00 10 05 42 00 80 00 00 00 10 b6 44 00 80 00 00 00 00 00 00 00 00"},
        {"action group definition", &n_basic_act_grp_rec, 3,
         [](Zor_value* v) {
             auto* a = static_cast<Basic_act_grp_rec*>(v);
             a->act_grp = &n_basic_viewing;
             // Selects the other form of the record. The row above leaves the flag as made and
             // begins with 01 and the group's number; with false the record begins with 00 and
             // carries the name "viewing" ahead of that same number, 80 00 40 11, and no list of
             // actions.
             a->write_down_list = false;
         },
         "00 00 00 00 00 76 69 65 77 69 6e 67 00 80 00 40 11 00 00 00 00 00",
         "00 00 00 00 00 76 69 65 77 69 6e 67 00 11 40 00 80 00 00 00 00 00"},
        {"menu contents", &n_basic_menu_rec, 2,
         [](Zor_value* v) { static_cast<Basic_menu_rec*>(v)->menu = &n_basic_basic_temp; },
         "01 80 00 42 ab 00 80 00 40 07 80 00 40 11 80 00 40 1b 80 00 42 7a 00 00 00 00",
         "01 ab 42 00 80 00 07 40 00 80 11 40 00 80 1b 40 00 80 7a 42 00 80 00 00 00 00"},
        {"menu definition", &n_basic_menu_rec, 2,
         [](Zor_value* v) {
             auto* m = static_cast<Basic_menu_rec*>(v);
             m->menu = &n_basic_basic_temp;
             // Set so that the record's last number is a real node, 80 00 40 02, and differs from
             // the menu's own 80 00 42 ab just before it.
             m->previous = &n_basic_basic;
             // As made, the flag is true and gives the form of the row above, which starts with 01
             // and lists node numbers; false gives 00 and the menu's name instead.
             m->full_contents = false;
         },
         "00 00 00 00 02 62 61 73 69 63 5f 74 65 6d 70 00 80 00 42 ab 80 00 40 02",
         "00 02 00 00 00 62 61 73 69 63 5f 74 65 6d 70 00 ab 42 00 80 02 40 00 80"},
        {"object group with its members", &n_basic_objgrp_rec, 1,
         [](Zor_value* v) {
             auto* o = static_cast<Basic_objgrp_rec*>(v);
             o->obj_grp = &n_basic_bas_obj;
             // Unlike the flags of the action group and menu rows, this one starts out false, so
             // it is the form with members that has to ask for it. The next row leaves it alone
             // and gets the name "bas_obj" in place of the member numbers.
             o->complete = true;
         },
         "01 80 00 42 35 00 80 00 40 a2 80 00 40 a6 80 00 40 36 80 00 40 38 00 00 00 00",
         "01 35 42 00 80 00 a2 40 00 80 a6 40 00 80 36 40 00 80 38 40 00 80 00 00 00 00"},
        {"object group state", &n_basic_objgrp_rec, 1,
         [](Zor_value* v) { static_cast<Basic_objgrp_rec*>(v)->obj_grp = &n_basic_bas_obj; },
         "00 00 00 00 00 62 61 73 5f 6f 62 6a 00 80 00 42 35 80 00 00 00",
         "00 00 00 00 00 62 61 73 5f 6f 62 6a 00 35 42 00 80 00 00 00 80"},
        {"internal definition without node", &n_basic_udv_def, 2,
         [](Zor_value* v) { static_cast<Basic_udv_def*>(v)->form_text = "ab"; },
         "01 00 00 00 00 02 61 62 80 00 00 00 00 00 00 00 00", "01 00 02 00 00 00 61 62 00 00 00 80 00 00 00 00 00"},
        {"free view", &n_basic_view_rec, 2,
         [](Zor_value* v) {
             auto* view = static_cast<Basic_view_rec*>(v);
             // The viewport type given here shows up near the end of the record as 80 00 40 b5,
             // the same four bytes as in the viewport type row.
             view->init(nullptr, &n_basic_x_2d_viewport, nullptr);
             // Both specifications are released after init, so the expected bytes are those of a
             // view without them; releasing them before init would not give that state if init
             // fills them.
             basic_layer_ring_free(&view->layer_spec);
             basic_vis_spec_free(&view->vis_meth_spec);
         },
         "00 20 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 3f f0 00 00 00 00 00 00 c0 59 00 00 00 00 00 "
         "00 c0 59 00 00 00 00 00 00 00 00 00 00 00 00 00 00 40 34 00 00 00 00 00 00 c0 59 00 00 00 00 00 00 00 00 00 "
         "00 00 00 00 00 c0 59 00 00 00 00 00 00 40 34 00 00 00 00 00 00 00 00 00 00 00 00 00 00 80 00 40 b5 10 00 00 "
         "07 00 00 00 00 00 00 00 00",
         "00 00 00 00 20 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 f0 3f 00 00 00 00 00 00 59 "
         "c0 00 00 00 00 00 00 59 c0 00 00 00 00 00 00 00 00 00 00 00 00 00 00 34 40 00 00 00 00 00 00 59 c0 00 00 00 "
         "00 00 00 00 00 00 00 00 00 00 00 59 c0 00 00 00 00 00 00 34 40 00 00 00 00 00 00 00 00 b5 40 00 80 07 00 00 "
         "10 00 00 00 00 00 00 00 00"},
    };
}
