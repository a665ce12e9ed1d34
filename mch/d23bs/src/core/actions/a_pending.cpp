// Stand-ins for the operations that the schema gives the value actions
// and their parameters (own= in d23bs.schema) until their code is written
// in this folder: each runs the framework's own behaviour (EXECUTE reports
// the missing method and fails). TEMPORARY: the action code replaces every
// definition here and removes this file.

#include "d23bs_core/d23bs_classes.h"

void D23bs_user_outofstring::EXECUTE(zor_boolean& ok) { Zor_action::EXECUTE(ok); }
void D23bs_user_outofstring::PRE_ACTION(const Dbm_reason* reason) { Zor_action::PRE_ACTION(reason); }
void D23bs_user_outofstring::POST_ACTION(const Dbm_reason* reason) { Zor_action::POST_ACTION(reason); }
void D23bs_user_outofstring::protocol_create() { Zor_action::protocol_create(); }
void D23bs_user_outofstring::protocol_edit(Zor_object* object) { Zor_action::protocol_edit(object); }
void D23bs_user_outofstring_str::CHECK_PAR(Zor_action* action, const Dbm_reason* reason, zor_boolean& ok) { Zor_object_par::CHECK_PAR(action, reason, ok); }
void D23bs_user_outofstring_str::PRE_ACTION(Zor_action* action, const Dbm_reason* reason) { Zor_object_par::PRE_ACTION(action, reason); }
void D23bs_user_outofstring_str::POST_ACTION(Zor_action* action, const Dbm_reason* reason) { Zor_object_par::POST_ACTION(action, reason); }
