/*
 * Connects the script language to the MDI windows in three groups: property tables, the accessors
 * and methods those tables point to, and the functions a script calls to make windows. A script
 * name is looked up in a table row, which leads to the matching accessor. Windows are made from
 * the outside in, since a child needs an existing frame as its parent.
 */
#pragma once

// The script entries of the MDI windows, for their property tables.
#include "forms/forms_mdi.h"

#include "core/forms_script.h"

// These are views of constant arrays defined with the tables, not copies, and stay valid for the
// whole run.
extern const std::span<const Forms_property> forms_mdiframe_properties;
extern const std::span<const Forms_method> forms_mdiframe_methods;
extern const std::span<const Forms_property> forms_mdichild_properties;
extern const std::span<const Forms_method> forms_mdichild_methods;

// Getters return nothing and setters a zor_boolean; the signatures must match the function
// pointers in Forms_property, or the tables don't compile.
void get_mdiframe_Parent(Kex_symbol_rec*, const char*, Kex_symbol_rec*);
void get_mdiframe_Left(Kex_symbol_rec*, const char*, Kex_symbol_rec*);
void get_mdiframe_Top(Kex_symbol_rec*, const char*, Kex_symbol_rec*);
void get_mdiframe_Width(Kex_symbol_rec*, const char*, Kex_symbol_rec*);
void get_mdiframe_Height(Kex_symbol_rec*, const char*, Kex_symbol_rec*);
void get_mdiframe_Scrolled(Kex_symbol_rec*, const char*, Kex_symbol_rec*);
// Listed in both the frame and the child table, so it can be called for either kind of window.
zor_boolean set_mdi_Resize(Kex_symbol_rec*, const char*, Kex_symbol_rec*);
// Methods start with a Kex_object pointer where accessors have a symbol record, so the two can't
// be swapped in the tables.
void method_mdiframe_Show(Kex_object*, Kex_symbol_rec*, Kex_symbol_rec*);
void method_mdiframe_Hide(Kex_object*, Kex_symbol_rec*, Kex_symbol_rec*);

void get_mdichild_Parent(Kex_symbol_rec*, const char*, Kex_symbol_rec*);
void get_mdichild_Left(Kex_symbol_rec*, const char*, Kex_symbol_rec*);
zor_boolean set_mdichild_Left(Kex_symbol_rec*, const char*, Kex_symbol_rec*);
void get_mdichild_Top(Kex_symbol_rec*, const char*, Kex_symbol_rec*);
zor_boolean set_mdichild_Top(Kex_symbol_rec*, const char*, Kex_symbol_rec*);
void get_mdichild_Width(Kex_symbol_rec*, const char*, Kex_symbol_rec*);
zor_boolean set_mdichild_Width(Kex_symbol_rec*, const char*, Kex_symbol_rec*);
void get_mdichild_Height(Kex_symbol_rec*, const char*, Kex_symbol_rec*);
zor_boolean set_mdichild_Height(Kex_symbol_rec*, const char*, Kex_symbol_rec*);
void get_mdichild_Caption(Kex_symbol_rec*, const char*, Kex_symbol_rec*);
zor_boolean set_mdichild_Caption(Kex_symbol_rec*, const char*, Kex_symbol_rec*);
void get_mdichild_Minimized(Kex_symbol_rec*, const char*, Kex_symbol_rec*);
zor_boolean set_mdichild_Minimized(Kex_symbol_rec*, const char*, Kex_symbol_rec*);
void get_mdichild_Maximized(Kex_symbol_rec*, const char*, Kex_symbol_rec*);
zor_boolean set_mdichild_Maximized(Kex_symbol_rec*, const char*, Kex_symbol_rec*);
void get_mdichild_IconColor(Kex_symbol_rec*, const char*, Kex_symbol_rec*);
zor_boolean set_mdichild_IconColor(Kex_symbol_rec*, const char*, Kex_symbol_rec*);
void get_mdichild_Tooltip(Kex_symbol_rec*, const char*, Kex_symbol_rec*);
zor_boolean set_mdichild_Tooltip(Kex_symbol_rec*, const char*, Kex_symbol_rec*);
void method_mdichild_Show(Kex_object*, Kex_symbol_rec*, Kex_symbol_rec*);
void method_mdichild_Hide(Kex_object*, Kex_symbol_rec*, Kex_symbol_rec*);

// The forms functions of the MDI windows.
void FormMDIFrame(Kex_symbol_rec*, Kex_symbol_rec* args, int argc, Kex_symbol_rec* result);
// Needs six arguments, the first a frame that already has a draw area; otherwise it reports the
// expected parameters and leaves result alone.
void FormMDIChild(Kex_symbol_rec*, Kex_symbol_rec* args, int argc, Kex_symbol_rec* result);
// Takes exactly one argument, a form. It makes nothing new but returns the existing child the form
// belongs to.
void FormToMDIChild(Kex_symbol_rec*, Kex_symbol_rec* args, int argc, Kex_symbol_rec* result);
