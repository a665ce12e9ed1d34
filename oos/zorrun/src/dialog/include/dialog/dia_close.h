#pragma once

// Closing an action at the end of its create dialog: the victims of a
// manipulator lose their graphics first, the action is executed and
// evaluated, its products are drawn, and after a failure the victims are
// shown again as they were. A failed action that never entered the model is
// freed (with its result unless that one is persistent); an action that is
// in the model already stays.

#include "dbm/dbm_defs.h"

zor_boolean dia_close_action(Zor_action* action, zor_boolean post_action);
void dia_uneval_victims_for_close(Zor_action* action);
void dia_redraw_victims_after_failed_close(Zor_action* action);
