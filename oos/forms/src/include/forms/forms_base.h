#pragma once

// The base of every form object and the handle the scripts hold.

#include "kex/kex.h"

#include <X11/Intrinsic.h>

#include <cstddef>

class Forms_Form;

// Every script value of a widget object refers to the object through a
// handle, never directly: the handle is owned by the value cells (the last
// copy frees it) and the object clears it when it dies. A script that keeps
// a value of a destroyed widget therefore holds a handle that reads as
// "no object", and every property, method and forms function refuses it
// with a KEX error instead of touching freed memory.
struct Forms_handle {
    class Forms_Base* object = nullptr;
};

// The root of the widget objects. An object owns one Motif widget (none for
// a bare object made by FormBase) and lives as long as that widget: the
// destroy callback that each class constructor installs deletes it.
class Forms_Base {
public:
    Forms_Base();
    Forms_Base(const Forms_Base& other);
    Forms_Base& operator=(const Forms_Base&) = delete;
    virtual ~Forms_Base();

    static void* operator new(std::size_t size);
    static void operator delete(void* block) noexcept;

    Widget widget = nullptr;
    Forms_Form* parent_form = nullptr;
    // An object value of the object's script type referring to the object.
    Kex_symbol_rec own_value;
    // The "BorderStyle" last assigned (-2, -1 or a border width).
    int border_style = 0;

    // Gives the own value a new script type (class constructors call it
    // once their widget exists); earlier copies keep reading the old type.
    void set_own_type(Kex_object_type* type);
    // Installs the destroy callback that deletes this object with its widget.
    void delete_with_widget();

    // The live object behind a script value and its type; null for a value
    // that is no widget object or whose widget was destroyed.
    static Forms_Base* from_value(const Kex_symbol_rec* cell, Kex_object_type** type = nullptr);
};

// The base of the widgets with the common Motif core properties.
class Forms_Core : public Forms_Base {
public:
    Forms_Core() = default;
    explicit Forms_Core(Forms_Form* form) { parent_form = form; }
    // The parent form derived from another widget object (a form itself or
    // the form that holds it).
    explicit Forms_Core(Forms_Base* parent);

};

// The common properties of the core widgets; every one works on the widget.
int for_core_get_Left(Widget widget);
void for_core_set_Left(Widget widget, int value);
int for_core_get_Top(Widget widget);
void for_core_set_Top(Widget widget, int value);
int for_core_get_Width(Widget widget);
void for_core_set_Width(Widget widget, int value);
int for_core_get_Height(Widget widget);
void for_core_set_Height(Widget widget, int value);
bool for_core_get_Enabled(Widget widget);
void for_core_set_Enabled(Widget widget, bool value);
bool for_core_get_Visible(Widget widget);
void for_core_set_Visible(Widget widget, bool value);
void for_core_set_SetFocus(Widget widget, bool value);
// Colours as red, green, blue 0-255 of an Xt pixel resource.
bool for_core_get_color(Widget widget, const char* resource, int& red, int& green, int& blue);
bool for_core_set_color(Widget widget, const char* resource, int red, int green, int blue);
void for_core_set_BorderStyle(Widget widget, int value);

// The script types of the widget layer.
extern Kex_object_type att_forms_Base;
extern Kex_object_type att_forms_Core;
extern Kex_object_type att_forms_Form;
extern Kex_object_type att_forms_Frame;
extern Kex_object_type att_forms_Label;
extern Kex_object_type att_forms_CommandButton;
extern Kex_object_type att_forms_TextBox;
extern Kex_object_type att_forms_CheckBox;
extern Kex_object_type att_forms_OptionBox;
extern Kex_object_type att_forms_Tooltip;
extern Kex_object_type att_forms_ListBox;
extern Kex_object_type att_forms_ComboBox;
extern Kex_object_type att_forms_ScrollBar;
extern Kex_object_type att_forms_Slider;
extern Kex_object_type att_forms_Menu;

// The Motif widget behind a script value: the widget of a widget object,
// or the widget itself for a value of the raw widget type "Window". Other
// object types print "ERROR: for_widget_from_form - unexpected type '%s'.";
// a destroyed widget's value finds none.
bool for_widget_from_form(const Kex_symbol_rec& value, Widget* widget, bool drawing_area);

// True for the script types of this layer.
bool forms_is_widget_type(const Kex_object_type* type);

// Registers the property tables and the forms functions with the
// interpreter; a program calls it once before it runs KEX (later calls do
// nothing).
void forms_install();
