// Stand-ins for the operations that the schema gives the value actions
// and their parameters (own= in d23bs.schema) until their code is written
// in this folder: each runs the framework's own behaviour (EXECUTE reports
// the missing method and fails). TEMPORARY: the action code replaces every
// definition here and removes this file.

#include "d23bs_core/d23bs_classes.h"

// The base class must be named in the call: a plain EXECUTE(ok) would come back to this same
// method without end. ok is passed on by reference, so what the base writes into it is what the
// caller sees.
void D23bs_string_oflength::EXECUTE(zor_boolean& ok) { Zor_action::EXECUTE(ok); }
// SKIP belongs to the parameter's class, not to the action's, so the call goes to Zor_par and the
// action travels along as an argument. The base's answer is returned unchanged.
zor_boolean D23bs_string_oflength_unit::SKIP(Zor_action* action) { return Zor_par::SKIP(action); }
void D23bs_string_ofangle::EXECUTE(zor_boolean& ok) { Zor_action::EXECUTE(ok); }
zor_boolean D23bs_string_ofangle_an_unit::SKIP(Zor_action* action) { return Zor_par::SKIP(action); }
void D23bs_string_concat::EXECUTE(zor_boolean& ok) { Zor_action::EXECUTE(ok); }
void D23bs_string_ofstring::EXECUTE(zor_boolean& ok) { Zor_action::EXECUTE(ok); }
// An event method has an answer as well as arguments: both the node and the data go on, and the
// base's true or false comes back to the sender.
zor_boolean D23bs_string_table::handle_node_event(zor_node_rec* node, void* data) { return Zor_action::handle_node_event(node, data); }
// For this action the step itself and the calls around it go to Zor_action, while its parameter,
// further down, has its own set that goes to Zor_par. The two sets do not call each other here.
void D23bs_string_filename::EXECUTE(zor_boolean& ok) { Zor_action::EXECUTE(ok); }
// PRE_ACTION and POST_ACTION return nothing and have no ok, so they cannot report a failure
// through their signature; the reason is passed on untouched.
void D23bs_string_filename::PRE_ACTION(const Dbm_reason* reason) { Zor_action::PRE_ACTION(reason); }
void D23bs_string_filename::POST_ACTION(const Dbm_reason* reason) { Zor_action::POST_ACTION(reason); }
// Initialising a parameter's value gets the action but neither a reason nor an ok.
void D23bs_string_filename_filename::INIT_VAL_PAR(Zor_action* action) { Zor_par::INIT_VAL_PAR(action); }
void D23bs_string_filename_filename::PRE_ACTION(Zor_action* action, const Dbm_reason* reason) { Zor_par::PRE_ACTION(action, reason); }
void D23bs_string_filename_filename::POST_ACTION(Zor_action* action, const Dbm_reason* reason) { Zor_par::POST_ACTION(action, reason); }
void D23bs_string_of_url::EXECUTE(zor_boolean& ok) { Zor_action::EXECUTE(ok); }
void D23bs_string_of_url::PRE_ACTION(const Dbm_reason* reason) { Zor_action::PRE_ACTION(reason); }
void D23bs_string_of_url::POST_ACTION(const Dbm_reason* reason) { Zor_action::POST_ACTION(reason); }
// A check gives its verdict only through ok, which is the caller's own variable; a copy passed to
// the base would lose a refusal.
void D23bs_string_of_url_spec::CHECK_PAR(Zor_action* action, const Dbm_reason* reason, zor_boolean& ok) { Zor_par::CHECK_PAR(action, reason, ok); }
void D23bs_string_of_url_spec::PRE_ACTION(Zor_action* action, const Dbm_reason* reason) { Zor_par::PRE_ACTION(action, reason); }
void D23bs_string_of_url_spec::POST_ACTION(Zor_action* action, const Dbm_reason* reason) { Zor_par::POST_ACTION(action, reason); }
// The address parameter has both a check and an initialisation of its own, whereas the spec
// parameter above has the check only. Each goes to the Zor_par method of the same name.
void D23bs_string_of_url_url::CHECK_PAR(Zor_action* action, const Dbm_reason* reason, zor_boolean& ok) { Zor_par::CHECK_PAR(action, reason, ok); }
void D23bs_string_of_url_url::INIT_VAL_PAR(Zor_action* action) { Zor_par::INIT_VAL_PAR(action); }
void D23bs_string_of_url_url::PRE_ACTION(Zor_action* action, const Dbm_reason* reason) { Zor_par::PRE_ACTION(action, reason); }
void D23bs_string_of_url_url::POST_ACTION(Zor_action* action, const Dbm_reason* reason) { Zor_par::POST_ACTION(action, reason); }
// The four proportions define EXECUTE alone; no event or parameter method of theirs is given here.
void D23bs_prop_nul::EXECUTE(zor_boolean& ok) { Zor_action::EXECUTE(ok); }
void D23bs_prop_half::EXECUTE(zor_boolean& ok) { Zor_action::EXECUTE(ok); }
void D23bs_prop_one::EXECUTE(zor_boolean& ok) { Zor_action::EXECUTE(ok); }
void D23bs_prop_two::EXECUTE(zor_boolean& ok) { Zor_action::EXECUTE(ok); }
// From here to the quotient each angle action comes as a pair, EXECUTE and the event method. Both
// must name Zor_action, and the event method must return the base's answer, or the sender could
// not tell a handled event from an ignored one.
void D23bs_angle_horizontalpl::EXECUTE(zor_boolean& ok) { Zor_action::EXECUTE(ok); }
zor_boolean D23bs_angle_horizontalpl::handle_node_event(zor_node_rec* node, void* data) { return Zor_action::handle_node_event(node, data); }
void D23bs_angle_half::EXECUTE(zor_boolean& ok) { Zor_action::EXECUTE(ok); }
zor_boolean D23bs_angle_half::handle_node_event(zor_node_rec* node, void* data) { return Zor_action::handle_node_event(node, data); }
void D23bs_angle_verticalplus::EXECUTE(zor_boolean& ok) { Zor_action::EXECUTE(ok); }
zor_boolean D23bs_angle_verticalplus::handle_node_event(zor_node_rec* node, void* data) { return Zor_action::handle_node_event(node, data); }
void D23bs_angle_oneandahalf::EXECUTE(zor_boolean& ok) { Zor_action::EXECUTE(ok); }
zor_boolean D23bs_angle_oneandahalf::handle_node_event(zor_node_rec* node, void* data) { return Zor_action::handle_node_event(node, data); }
void D23bs_angle_horizontalmi::EXECUTE(zor_boolean& ok) { Zor_action::EXECUTE(ok); }
zor_boolean D23bs_angle_horizontalmi::handle_node_event(zor_node_rec* node, void* data) { return Zor_action::handle_node_event(node, data); }
void D23bs_angle_verticalminu::EXECUTE(zor_boolean& ok) { Zor_action::EXECUTE(ok); }
zor_boolean D23bs_angle_verticalminu::handle_node_event(zor_node_rec* node, void* data) { return Zor_action::handle_node_event(node, data); }
void D23bs_angle_inverse::EXECUTE(zor_boolean& ok) { Zor_action::EXECUTE(ok); }
zor_boolean D23bs_angle_inverse::handle_node_event(zor_node_rec* node, void* data) { return Zor_action::handle_node_event(node, data); }
void D23bs_angle_abs::EXECUTE(zor_boolean& ok) { Zor_action::EXECUTE(ok); }
zor_boolean D23bs_angle_abs::handle_node_event(zor_node_rec* node, void* data) { return Zor_action::handle_node_event(node, data); }
void D23bs_angle_mod360::EXECUTE(zor_boolean& ok) { Zor_action::EXECUTE(ok); }
zor_boolean D23bs_angle_mod360::handle_node_event(zor_node_rec* node, void* data) { return Zor_action::handle_node_event(node, data); }
void D23bs_angle_sum::EXECUTE(zor_boolean& ok) { Zor_action::EXECUTE(ok); }
zor_boolean D23bs_angle_sum::handle_node_event(zor_node_rec* node, void* data) { return Zor_action::handle_node_event(node, data); }
void D23bs_angle_difference::EXECUTE(zor_boolean& ok) { Zor_action::EXECUTE(ok); }
zor_boolean D23bs_angle_difference::handle_node_event(zor_node_rec* node, void* data) { return Zor_action::handle_node_event(node, data); }
void D23bs_angle_scalprod::EXECUTE(zor_boolean& ok) { Zor_action::EXECUTE(ok); }
zor_boolean D23bs_angle_scalprod::handle_node_event(zor_node_rec* node, void* data) { return Zor_action::handle_node_event(node, data); }
void D23bs_angle_qotient::EXECUTE(zor_boolean& ok) { Zor_action::EXECUTE(ok); }
zor_boolean D23bs_angle_qotient::handle_node_event(zor_node_rec* node, void* data) { return Zor_action::handle_node_event(node, data); }
// The table variant has the event method only, without an EXECUTE beside it.
zor_boolean D23bs_angle_table::handle_node_event(zor_node_rec* node, void* data) { return Zor_action::handle_node_event(node, data); }
// The length actions have no event method here, in contrast to the angles; the table variant
// further down is the exception.
void D23bs_length_inverse::EXECUTE(zor_boolean& ok) { Zor_action::EXECUTE(ok); }
void D23bs_length_abs::EXECUTE(zor_boolean& ok) { Zor_action::EXECUTE(ok); }
void D23bs_length_sum::EXECUTE(zor_boolean& ok) { Zor_action::EXECUTE(ok); }
void D23bs_length_diff::EXECUTE(zor_boolean& ok) { Zor_action::EXECUTE(ok); }
void D23bs_length_prod::EXECUTE(zor_boolean& ok) { Zor_action::EXECUTE(ok); }
void D23bs_length_qotient::EXECUTE(zor_boolean& ok) { Zor_action::EXECUTE(ok); }
void D23bs_length_cos::EXECUTE(zor_boolean& ok) { Zor_action::EXECUTE(ok); }
void D23bs_length_sin::EXECUTE(zor_boolean& ok) { Zor_action::EXECUTE(ok); }
zor_boolean D23bs_length_table::handle_node_event(zor_node_rec* node, void* data) { return Zor_action::handle_node_event(node, data); }
void D23bs_length_ofstring::EXECUTE(zor_boolean& ok) { Zor_action::EXECUTE(ok); }
void D23bs_length_fromattrib::EXECUTE(zor_boolean& ok) { Zor_action::EXECUTE(ok); }
// The attribute parameter defines only the step before the action. The same shape returns for the
// angle, string and number variants below, each in a class of its own, so a change to one does not
// reach the others.
void D23bs_length_fromattrib_att::PRE_ACTION(Zor_action* action, const Dbm_reason* reason) { Zor_par::PRE_ACTION(action, reason); }
void D23bs_angle_fromattrib::EXECUTE(zor_boolean& ok) { Zor_action::EXECUTE(ok); }
zor_boolean D23bs_angle_fromattrib::handle_node_event(zor_node_rec* node, void* data) { return Zor_action::handle_node_event(node, data); }
void D23bs_angle_fromattrib_att::PRE_ACTION(Zor_action* action, const Dbm_reason* reason) { Zor_par::PRE_ACTION(action, reason); }
void D23bs_string_fromattrib::EXECUTE(zor_boolean& ok) { Zor_action::EXECUTE(ok); }
void D23bs_string_fromattrib_att::PRE_ACTION(Zor_action* action, const Dbm_reason* reason) { Zor_par::PRE_ACTION(action, reason); }
void D23bs_number_fromattrib::EXECUTE(zor_boolean& ok) { Zor_action::EXECUTE(ok); }
void D23bs_number_fromattrib_att::PRE_ACTION(Zor_action* action, const Dbm_reason* reason) { Zor_par::PRE_ACTION(action, reason); }
// This action has the widest set in the file: the step, the calls before and after it, and the two
// protocol methods.
void D23bs_user_outofstring::EXECUTE(zor_boolean& ok) { Zor_action::EXECUTE(ok); }
void D23bs_user_outofstring::PRE_ACTION(const Dbm_reason* reason) { Zor_action::PRE_ACTION(reason); }
void D23bs_user_outofstring::POST_ACTION(const Dbm_reason* reason) { Zor_action::POST_ACTION(reason); }
void D23bs_user_outofstring::protocol_create() { Zor_action::protocol_create(); }
// protocol_edit differs from protocol_create in taking the object concerned, which is handed on as
// it came.
void D23bs_user_outofstring::protocol_edit(Zor_object* object) { Zor_action::protocol_edit(object); }
// This parameter goes to Zor_object_par, while the other parameter classes in this file go to
// Zor_par. Naming Zor_par here would pass over whatever the object parameter does itself.
void D23bs_user_outofstring_str::CHECK_PAR(Zor_action* action, const Dbm_reason* reason, zor_boolean& ok) { Zor_object_par::CHECK_PAR(action, reason, ok); }
void D23bs_user_outofstring_str::PRE_ACTION(Zor_action* action, const Dbm_reason* reason) { Zor_object_par::PRE_ACTION(action, reason); }
void D23bs_user_outofstring_str::POST_ACTION(Zor_action* action, const Dbm_reason* reason) { Zor_object_par::POST_ACTION(action, reason); }
void D23bs_number_ofprop::EXECUTE(zor_boolean& ok) { Zor_action::EXECUTE(ok); }
// No calls before or after the step are defined for this action, only EXECUTE and the two protocol
// methods.
void D23bs_tab_dummy::EXECUTE(zor_boolean& ok) { Zor_action::EXECUTE(ok); }
void D23bs_tab_dummy::protocol_create() { Zor_action::protocol_create(); }
void D23bs_tab_dummy::protocol_edit(Zor_object* object) { Zor_action::protocol_edit(object); }
