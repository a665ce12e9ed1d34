#pragma once

// The interactive dialog manager: the dialog state that every dialog reads
// and writes, the event input, the translation of other applications'
// messages and the small registries the dialogs keep while they run.
#include "dialog/dia_state.h"
#include "dialog/dia_events.h"
#include "dialog/dia_registries.h"
#include "dialog/dia_stop.h"
#include "dialog/dia_delete.h"
#include "dialog/dia_graphics.h"
#include "dialog/dia_layer.h"
#include "dialog/dia_support.h"
#include "dialog/dia_pending.h"
#include "dialog/dia_show.h"
#include "dialog/dia_sel_cursor.h"
#include "dialog/dia_form_data.h"
#include "dialog/dia_cursor.h"
#include "dialog/dia_value.h"
#include "dialog/dia_create_hooks.h"
#include "dialog/dia_close.h"
#include "dialog/dia_create.h"
#include "dialog/dia_sequence.h"
#include "dialog/dia_par_dialogs.h"
#include "dialog/dia_edit_prim.h"
#include "dialog/dia_exec.h"
#include "dialog/dia_solutions.h"
#include "dialog/dia_par_forms.h"
