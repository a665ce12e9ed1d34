#pragma once

// The form and frame classes of the dialog widgets.

#include "forms/forms_base.h"

#include <memory>
#include <string>
#include <vector>

class Forms_Frame;

// What a modal Show waits on. The form owns it together with every running
// modal wait, so a procedure that unloads the form during the wait ends
// the wait without anybody reading freed memory.
struct Forms_wait_state {
    bool done = false;
};

// The window of a KEX dialog: a shell "shell", in it the Motif form "mw"
// (the shell child) and in that the bulletin board "ca", the form's widget,
// which holds every widget made in the form; a menu bar goes above "ca".
class Forms_Form : public Forms_Base {
public:
    // An unmanaged bulletin board "dummy" in the parent (the frame's dialogs).
    explicit Forms_Form(Widget parent);
    // Wraps an existing widget as a form running in that program area.
    Forms_Form(Widget widget, Kex_program_area* area);
    // A new dialog form in a shell of its own (FormDialog).
    Forms_Form(int width, int height, bool toplevel);
    ~Forms_Form() override;

    Widget get_menubar();
    static bool is_ToplevelChild(Widget w);

    // 0 modeless, 1 modal; false for any other style (nothing shown).
    bool Show(int style);
    void Hide();
    void Unload();

    int get_Left();
    void set_Left(int value);
    int get_Top();
    void set_Top(int value);
    int get_Width() const;
    void set_Width(int value);
    int get_Height() const;
    void set_Height(int value);
    std::string get_Caption() const;
    void set_Caption(const char* text);
    int get_BorderStyle() const;
    void set_BorderStyle(int value);

    Widget menu_bar = nullptr;
    // The frame of the option boxes placed directly on the form, kept as a
    // value so that it reads as none once the frame is gone.
    Kex_symbol_rec option_frame;
    std::shared_ptr<Forms_wait_state> wait = std::make_shared<Forms_wait_state>();
    Kex_program_area* area = nullptr;
    // Taken when the form is first shown modelessly: its handlers answer
    // after the program that showed it ended, until the form goes.
    std::unique_ptr<Kex_area_hold> program_hold;
    int left = -1;
    int top = -1;
    std::string name;

private:
    void init_common();
};

// A row column that groups widgets of a form.
class Forms_Frame : public Forms_Core {
public:
    Forms_Frame(Forms_Form* form, int left, int top, int width, int height, const char* name);
};

class Forms_Label : public Forms_Core {
public:
    Forms_Label(Forms_Frame* frame, int left, int top, int width, int height, const char* caption);
    Forms_Label(Forms_Form* form, int left, int top, int width, int height, const char* name,
                const char* caption);
};

class Forms_CommandButton : public Forms_Core {
public:
    Forms_CommandButton(Forms_Form* form, Widget button);
    Forms_CommandButton(Forms_Frame* frame, int left, int top, int width, int height, const char* caption);
    Forms_CommandButton(Forms_Form* form, int left, int top, int width, int height, const char* name,
                        const char* caption);
    bool get_role(const char* resource) const;
    void set_role(const char* resource, bool value);
};

class Forms_TextBox : public Forms_Core {
public:
    Forms_TextBox(Forms_Frame* frame, int left, int top, int width, int height);
    Forms_TextBox(Forms_Form* form, int left, int top, int width, int height, const char* name);
    std::string get_Text() const;
    void set_Text(const char* text);
};

class Forms_CheckBox : public Forms_Core {
public:
    Forms_CheckBox(Forms_Frame* frame, int left, int top, int width, int height, const char* caption);
    Forms_CheckBox(Forms_Form* form, int left, int top, int width, int height, const char* name,
                   const char* caption);
};

// One choice of a radio group; the group is the frame that holds it.
class Forms_OptionBox : public Forms_Base {
public:
    Forms_OptionBox(Forms_Frame* frame, int left, int top, int width, int height, const char* caption,
                    const char* name);
    Kex_symbol_rec frame;
};

// A scrolled list; the widget is the list, its parent the scrolled window.
class Forms_ListBox : public Forms_Core {
public:
    Forms_ListBox(Forms_Frame* frame, int left, int top, int width, int height);
    Forms_ListBox(Forms_Form* form, int left, int top, int width, int height, const char* name);
    std::string get_MultiSelect() const;
    void set_MultiSelect(const char* name);
    std::vector<std::string> get_List() const;
    void set_List(const std::vector<std::string>& texts);
    int get_ListCount() const;
    std::vector<int> get_ListIndex() const;
    void set_ListIndex(const std::vector<int>& positions);
    int get_ValueVS() const;
    void set_ValueVS(int position);
    int get_ValueHS() const;
    void set_ValueHS(int value);
    Widget scroll_bar(bool vertical) const;
};

// A drop-down choice: an option menu with a pane of entries.
class Forms_ComboBox : public Forms_Base {
public:
    Forms_ComboBox(Forms_Frame* frame, int left, int top, int width, int height);
    Forms_ComboBox(Forms_Form* form, int left, int top, int width, int height);
    Widget pane() const;
    std::vector<std::string> get_List() const;
    void set_List(const std::vector<std::string>& texts);
    int get_ListIndex() const;
    void set_ListIndex(int position);
    void set_Width(int value);
    void set_Height(int value);
    void request_focus();

private:
    std::vector<Widget> entries() const;
};

// Label strings of labels, buttons and toggles ("\n" breaks lines).
std::string frm_get_label_string(Widget w);
void frm_set_label_string(Widget w, const char* text);
bool frm_get_toggle(Widget w);
void frm_set_toggle(Widget w, bool value);

// ---- Shells ---------------------------------------------------------------
Widget for_get_shell(Widget w);
Widget for_get_shell_child(Widget w);
Widget frm_find_shell(Widget w);
// Opens the widget layer's display on first use; a new application shell.
Widget for_kex_init();
// The modal runner: shows the shell child and processes events until the
// wait is done.
using for_modal_runner = void (*)(Widget shell_child, const std::shared_ptr<Forms_wait_state>& wait,
                                  int left, int top);
void for_init_from_widget(Widget shell, for_modal_runner runner, XtAppContext context);
Display* for_get_display();
XtAppContext for_get_app_context();
void for_show_modeless(Widget shell_child, Forms_wait_state& wait, int left, int top);
void for_run_modal_loop(Widget shell_child, const std::shared_ptr<Forms_wait_state>& wait, int left, int top);

// The shells the layer keeps: registered dialog shells (newest first) and
// the program's top-level windows (the oldest is the main shell).
void add_shell(Widget w);
bool shell_list_contains(Widget w);
int shell_list_count();
int for_toplevel_shell_count();

// The object behind a widget made by this layer, or null.
Forms_Base* forms_object_of_widget(Widget w);

// A stand-alone scroll bar used as a number slider. Its numbers live in
// the Motif resources; "Max" is the largest value the slider reaches.
class Forms_ScrollBar : public Forms_Core {
public:
    Forms_ScrollBar(Forms_Form* form, int left, int top, int width, int height, const char* name, bool horizontal);
    bool get_Horizontal() const;
    int get_Min() const;
    void set_Min(int value);
    int get_Max() const;
    void set_Max(int value);
    // One procedure bound to every movement callback of the bar.
    void bind_Move(const Kex_symbol_rec& procedure);
};

// A Motif scale with title and shown value, always in the parent's form.
class Forms_Slider : public Forms_Core {
public:
    struct Settings {
        int left = 0;
        int top = 0;
        int width = -1; // -1: the scale's own size
        int height = -1;
        const char* font = "";
        bool horizontal = true;
        int minimum = 0;
        int maximum = 100;
        int value = 0;
        int decimal_points = 0;
        const char* caption = "";
        // Trough colour as red, green, blue; none when has_back is false.
        bool has_back = false;
        int back[3] = {0, 0, 0};
    };
    Forms_Slider(Forms_Base* parent, const Settings& settings);
    std::string get_Caption() const;
    void set_Caption(const char* text);
};
