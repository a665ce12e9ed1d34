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
#include "dialog/dia_select.h"
