// The controls of the properties of user-defined object types and of the
// parameters of user-defined actions are stored as untyped routines and called by the dialog in its own signatures; the
// module names the display's types without its headers, so the two must
// stay the same types, or a call would go through a wrong function type.

#include "basic_core/s_uda_par_controls.h"
#include "basic_core/s_uda_run.h"
#include "basic_core/s_udot_prop.h"

#include "dialog/dia_cursor.h"
#include "dialog/dia_par_dialogs.h"
#include "dialog/dia_show.h"
#include "frame/win_events.h"

#include <type_traits>

static_assert(std::is_same_v<Basic_prop_cursor_routine, zor_fref_cursor_routine>);
static_assert(std::is_same_v<Basic_show_par_control, dia_show_control_par_fn>);
static_assert(std::is_same_v<Basic_show_prop_control, dia_show_control_prop_fn>);
static_assert(std::is_same_v<Basic_cursor_control, dia_par_cursor_fn>);
static_assert(std::is_same_v<Basic_draft_par_control, dia_draft_control_par_fn>);
static_assert(std::is_same_v<Basic_draft_prop_control, dia_draft_control_prop_fn>);
static_assert(std::is_same_v<decltype(&basic_user_dummy_show_control_routine_prop), dia_show_control_prop_fn>);
static_assert(std::is_same_v<decltype(&basic_user_dummy_cursor_control_routine_prop), dia_par_cursor_fn>);
static_assert(std::is_same_v<decltype(&basic_user_dummy_draft_control_routine_prop), dia_draft_control_prop_fn>);
static_assert(std::is_same_v<decltype(&basic_user_dummy_show_control_routine_par), dia_show_control_par_fn>);
static_assert(std::is_same_v<decltype(&basic_user_dummy_cursor_control_routine_par), dia_par_cursor_fn>);
static_assert(std::is_same_v<decltype(&basic_user_dummy_draft_control_routine_par), dia_draft_control_par_fn>);
// The cursor routines the parameters of a program install.
static_assert(std::is_same_v<decltype(&basic_uda_move_cursor), zor_fref_cursor_routine>);
static_assert(std::is_same_v<decltype(&basic_uda_drag_cursor), zor_fref_cursor_routine>);
