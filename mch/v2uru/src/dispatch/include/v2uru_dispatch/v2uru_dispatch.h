#pragma once

// The display side of the module "v2uru" that decides by viewport type.
//
// The module has no viewport type of its own: the show, cursor and draft
// controls of its parameters and of the properties of its dimensions,
// symbols and texts answer in the construction module's "d2_viewport" and
// the structure view's "structure" only, and hand the request, unchanged,
// to the handler the parameter's class registered (d2con_set_par_handlers,
// d2con_dispatch/d2con_dispatch.h). In another viewport the request is
// declined and the caller's out-arguments stay as they were. Which nodes
// have which controls is the schema's control table (v2uru_par_controls).

// Fills the control members of the specs of the listed nodes, once.
void v2uru_install_par_controls();

// In linked mode ("-mokra_slave" or "-mkm_slave" on the command line) the
// program's receiver of the message link is "KWAL_DRAFTING" and the
// master's "KWAL_MOKRA"; otherwise the defaults stay.
void v2uru_set_linked_receivers();

// The dimensions' display methods in the construction module's 2D
// viewport (v2uru_core/s_measure_display.h).
void v2uru_install_measure_display_x();

// The windows of the script functions (v2uru_script/s_afi_display.h).
void v2uru_install_afi_display();

// The T32 writer's answers from the current viewport window.
void v2uru_install_t32_view();

// The cursor routines of the text and symbol commands' parameters.
void v2uru_install_annotation_drafts();

// The text window shown in an annotation's font while its text is typed.
void v2uru_install_input_font_x();

// The question for an element's name that inrect_givename asks.
void v2uru_install_name_prompt_x();

// The cursor and draft routines of the witness-line commands.
void v2uru_install_witness_drafts();
// The cursor of the linked-mode modify command's pick.
void v2uru_install_mokra_cursor();

// The draft routine of inrect_changez's z: the z of the element under the
// cursor.
void v2uru_install_changez_draft();
// The label places of a detail view under the pointer.
void v2uru_install_detail_drafts();
// The dialog side of the profile adjustment.
void v2uru_install_profile_dialog_x();
// The places of texts, symbols and coordinate tables made where the user
// clicks (s_place_clicks.cpp).
void v2uru_install_place_clicks();

// Registers the semantic routines of the commands for their nodes, once.
void v2uru_install_command_routines();

// The module's start-up installs all of the above (v2uru_connect).
