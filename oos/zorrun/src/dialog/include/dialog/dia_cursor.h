#pragma once

// The viewport cursor while a parameter is asked: an arrow for picking
// objects, a crosshair for positions and drafting, a mouse with its right
// button where the viewport cannot serve the dialog, or the parameter's own
// drawing. The top of the dialog's cursor stack decides.

#include "dialog/dia_registries.h"

#include "frame/win_events.h"

// The X cursor font glyphs used.
inline constexpr unsigned int dia_glyph_top_left_arrow = 132;
inline constexpr unsigned int dia_glyph_crosshair = 34;
inline constexpr unsigned int dia_glyph_right_button = 100;

// Cursor-mode routines (the cursor stack's signature): at start they clear
// the four outputs and define their glyph, recoloured in the viewport's
// highlight and background colours; at the end the viewport's dummy cursor
// comes back. Nothing without a graphics context.
void dia_cursor_arrow(Zor_window* window, GC gc, void** move, void** drag, void** move_data, void** drag_data,
                      zor_boolean start, void* user_data);
void dia_cursor_crosshair(Zor_window* window, GC gc, void** move, void** drag, void** move_data, void** drag_data,
                          zor_boolean start, void* user_data);
void dia_cursor_not_here(Zor_window* window, GC gc, void** move, void** drag, void** move_data, void** drag_data,
                         zor_boolean start, void* user_data);

// An init-cursor routine for a position asked without the exec cursor: at
// start, with a parameter, the frame's crosshair drawing follows the pointer
// (both routines, no client data).
void dia_crosshair_cursor_init(Zor_window* window, Zor_par* par, zor_fref_cursor_routine* move,
                               zor_fref_cursor_routine* drag, void** move_data, void** drag_data, zor_boolean start);

// A parameter node's own cursor control (zor_fref_par_control) in its real
// signature.
using dia_par_cursor_fn = void (*)(Zor_par* par, zor_boolean is_par, Zor_action* action, Zor_object* object,
                                   Zor_window* window, GC gc, zor_fref_cursor_routine* move,
                                   zor_fref_cursor_routine* drag, void** move_data, void** drag_data,
                                   zor_boolean start, const Dbm_reason* reason);

// Whether the top of the cursor stack asks a value of the basic module's
// value node "selection_rec" (which every viewport may serve).
zor_boolean dia_cursor_asks_selection_rec();

// The init routine that the dialog installs in the cursor controller.
void dia_par_cursor_control(Zor_window* window, GC gc, zor_fref_cursor_routine* move, zor_fref_cursor_routine* drag,
                            void** move_data, void** drag_data, zor_boolean start);

// A cursor-mode routine's work for any glyph of the cursor font: at start
// the four outputs cleared and the glyph defined in the viewport's colours,
// at the end the viewport's dummy cursor.
void dia_cursor_glyph(unsigned int glyph, Zor_window* window, GC gc, void** move, void** drag, void** move_data,
                      void** drag_data, zor_boolean start);
