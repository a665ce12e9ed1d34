#pragma once

// The browser tests' application "bro" beside the basic module:
//
//   basic   the markers (its enumeration "icon", bro().icons) and the delete-mode
//           events add_object_event, ctrl_button1_event, shift_button1_event
//   bro     object groups g_main (the user's), g_aux, g_hidden (hidden);
//           menus m_main, m_other, m_temp and m_temp2 (temporary), m_hidden
//           (hidden) and m_temp_hidden (hidden, temporary)
//           values real (text window input), vec (form input), blob (none)
//           objects shape (property layer: real; rec action shape_move)
//                   circle: shape (properties radius: real, hidden (implicit),
//                           style: selector real; objvals centre: vec,
//                           cache: blob; rec actions circle_grow and the
//                           implicitly recursive circle_quiet)
//                   plain (objval only: vec), pair (objvals a, b: vec)
//           actions circle_cr (-> circle) with the parameters
//                     c: circle, opt: real (hatched optional), imp (implicit),
//                     pts: star of pt: circle,
//                     src: expanded alternative of p1: circle | v1: real,
//                     choice: alternative of q1: circle | q2: real,
//                     seq: sequence of sx, inner: sequence of sz, then sy
//                   shape_move, circle_grow, circle_quiet, hidden_act (implicit)
//           a reference list "group" of circle_cr, hidden_act, shape_move,
//           circle_grow

#include "dbm/zor_node.h"

struct Bro_schema {
    zor_node_rec* icons = nullptr;
    zor_node_rec* v_real = nullptr;
    zor_node_rec* v_vec = nullptr;
    zor_node_rec* o_shape = nullptr;
    zor_node_rec* o_circle = nullptr;
    zor_node_rec* o_plain = nullptr;
    zor_node_rec* o_pair = nullptr;
    zor_node_rec* a_circle_cr = nullptr;
    zor_node_rec* a_shape_move = nullptr;
    zor_node_rec* a_circle_grow = nullptr;
    zor_node_rec* a_hidden = nullptr;
    zor_node_rec* group = nullptr;  // first node of the reference list
    zor_node_rec* ev_add = nullptr;
    zor_node_rec* ev_ctrl = nullptr;
    zor_node_rec* ev_shift = nullptr;
    zor_node_rec* g_main = nullptr;
    zor_node_rec* g_aux = nullptr;
    zor_node_rec* g_hidden = nullptr;
    zor_node_rec* m_main = nullptr;
    zor_node_rec* m_other = nullptr;
    zor_node_rec* m_temp = nullptr;
    zor_node_rec* m_temp2 = nullptr;

    // A parameter node anywhere below an action, or a property of a type.
    zor_node_rec* find(const char* name) const;
};

const Bro_schema& bro();
// The basic module registered (once a process) and "bro" beside it, in the
// order of the program's start-up, initialised.
void bro_build_schema();
// "bro" alone, for a program whose start-up registers the module first and
// initialises the applications.
void bro_register_beside_module();
// Frees "bro"; the module stays.
void bro_free_schema();
