#pragma once

// The standard popup forms of the program's own code: a choice among
// buttons, a list selection, one or two text entries, a multi-line text,
// error and warning boxes, and the building blocks that other frame dialogs
// use (named form dialogs, the OK/Cancel row, a labelled text field).
//
// Every form is a Motif form dialog under the one parent given to for_init
// and is shown through the show-form routine registered there, which runs a
// local event loop until the caller's done flag is set. The calls return
// only after the user answered; X events keep being processed meanwhile.

#include "runtime/zor_dynstring.h"
#include "runtime/zor_interfaces.h"

#include <Xm/Xm.h>

#include <string>
#include <vector>

inline constexpr int c_max_choice = 20;  // buttons of a choice popup
inline constexpr int c_max_list = 1000;  // entries of a list popup

// Shows the form at (x, y) (-1, -1: the default position) and runs the local
// loop until *done; true then. False when the loop was ended by one of the
// program's own messages or by the window manager's close of the form,
// which is then hidden and the event left in the queue.
using for_show_form_routine = bool (*)(Widget form, unsigned char* done, int x, int y);
using for_default_position_routine = void (*)(int* x, int* y);

// Fills the library state. Null routines take the library's own: the local
// loop for_run_form_loop and the position (15, 40) on the parent.
void for_init(Widget parent, for_show_form_routine show_form, for_default_position_routine default_position,
              XtAppContext context, bool standalone);
bool for_is_initialised();
// The library's show-form routine (see for_show_form_routine).
bool for_run_form_loop(Widget form, unsigned char* done, int x, int y);

Widget for_create_named_form(Widget parent, const char* name, const char* title, bool force_title);
Widget for_create_form(Widget parent, const char* title, bool force_title);
void for_set_close_action(Widget form, XtCallbackProc callback, XtPointer client_data);
void for_ok_cancel_button(Widget form, Widget above, Widget* separator, Widget* ok, Widget* cancel);
void for_ok_cancel_filter_button(Widget form, Widget above, Widget* separator, Widget* ok, Widget* cancel,
                                 Widget* filter);
Widget for_label_and_text_field(Widget form, const char* label, Widget above, int max_length, const char* initial);
bool for_popup_and_wait(Widget form, unsigned char* done, int x, int y);
bool for_get_default_position(int* x, int* y);
void for_set_focus_when_exposed(Widget widget);
void for_get_pointer_position(int* x, int* y);
int for_text_width(XmFontList font_list, const char* text);
// The text of the string's first segment (the caller frees it with
// XtFree); null with a severe error when there is none.
char* for_xmstring_to_text(XmString string);

// ---- popups ---------------------------------------------------------------
enum { for_kind_error = 1, for_kind_warning = 2, for_kind_status = 3 };
void for_message_box(int kind, const char* text, bool modal);
// 1-based number of the pressed button; 0 when closed by the window
// manager; -1 when ended otherwise.
int for_choice_popup(const char* text, int x, int y, bool modal, bool horizontal, int default_button);
// 0-based number of the chosen entry; -1 for Cancel, close, no choice or
// too many items.
int for_list_popup(const char* const* items, int count, int x, int y, bool modal, const char* title,
                   const char* ok_label, int default_entry, bool force_title, const char* cancel_label);
// The text is one allocated with XtMalloc (or null); after OK it is
// replaced by a new one of the toolkit's, the old one freed.
bool for_edit_text(char** text);
bool for_text_input(int x, int y, const char* label1, int max_length1, Zor_dynstring& text1, const char* label2,
                    int max_length2, Zor_dynstring* text2);
bool for_text_input_any_length(int x, int y, const char* label1, Zor_dynstring& text1, const char* label2,
                               Zor_dynstring* text2);
// Each entry is copied into its buffer (size counts the terminator) only
// when it fits; true when OK was pressed and every entry fitted.
bool for_text_input_buffers(int x, int y, const char* label1, int size1, char* buffer1, const char* label2,
                            int size2, char* buffer2);

// A file name chosen in a form that the installation's script
// "select_file.kex" builds; true when it delivered a non-empty name, which
// is then in `result`. With take_down false the form stays as the script
// left it.
bool for_select_filename(const char* filter, const char* directory, Zor_dynstring& result, int x, int y,
                         bool take_down);

// Lets the user pick two corners of a screen rectangle with the pointer
// and answers it as a bitmap: height rows of (width + 7) / 8 bytes from
// mem_alloc (the caller frees it with mem_free), a bit set where the pixel
// differs from the rectangle's top-left one, leftmost pixel in bit 0. The
// size is limited to the maxima; false for an empty rectangle.
bool for_grab_screen_area(unsigned char** bitmap, int* width, int* height, int max_width, int max_height);

// The rectangle between two corners, normalised and limited to the maxima.
struct For_grab_rectangle {
    int x = 0, y = 0, width = 0, height = 0;
};
For_grab_rectangle for_grab_rectangle(int x1, int y1, int x2, int y2, int max_width, int max_height);
// Packs a pixel picture into the bitmap rows of for_grab_screen_area.
std::vector<unsigned char> for_pack_grab_bits(int width, int height, unsigned long (*pixel)(void*, int, int),
                                              void* picture);

// ---- the choice text ------------------------------------------------------
// "Save changes?[Yes][No]": the message up to the first "[" not preceded by
// a backslash ("\[" stands for "["), then bracketed labels (no escapes
// inside); text between "]" and the next "[" is skipped. At most
// c_max_choice labels are kept.
struct For_choice_text {
    std::string message;
    std::vector<std::string> labels;
};
For_choice_text for_parse_choice_text(const char* text);

// Copies an entry with its terminator into a buffer of `size` bytes when it
// fits (length < size); false, and the buffer unchanged, when it does not.
bool for_copy_entry(const char* entry, char* buffer, int size);

// The label text of a title centred over a reference text: p blanks, the
// text, p blanks with p = (n - m + 5) / 2 for reference length n and text
// length m, or the text alone when n - m + 5 is not positive.
std::string mot_title_text(const char* reference, const char* text);

// What the popups need of the dialog manager. The batch base has no status
// line: the text is printed.
class For_dialog_interface {
public:
    static constexpr const char* interface_name = "popups dialog";
    static constexpr Zor_interface_need need = Zor_interface_need::display;
    virtual ~For_dialog_interface() = default;
    virtual void status_line(const char* text);
    // The STOP button of interruptible operations.
    virtual void show_stop_button(bool /*on*/) {}
    virtual bool stop_pressed() { return false; }
    virtual bool interruptible_running() { return false; }
};
For_dialog_interface& for_dialog();
For_dialog_interface* for_install_dialog(For_dialog_interface* dialog, const char* owner);

// The remembered position of the last answered choice popup (for tests and
// the frame's placement).
void for_get_remembered_choice_position(int* x, int* y);

// ---- progress box ------------------------------------------------------------
// The clock of a progress box: seconds since the epoch. The base is the
// system clock; a simulation (or a test) gives a box its own.
class For_clock {
public:
    virtual ~For_clock() = default;
    virtual long now();
};
For_clock& for_system_clock();

// A box for a long operation that the user may stop. It appears only after
// `delay` seconds (at least 60 without a display, where its text is printed
// instead), and stops the operation by itself after the time-out (the given
// one when not 0 and not below the delay, else 1000 seconds). The clock
// must live as long as the box.
class for_working_dialog {
public:
    for_working_dialog(const char* message, int delay, int timeout, For_clock& clock = for_system_clock());
    ~for_working_dialog();
    for_working_dialog(const for_working_dialog&) = delete;
    for_working_dialog& operator=(const for_working_dialog&) = delete;

    // Every `every`-th call (counted over all boxes) shows the text after
    // the message, or without a text advances the bar; answers stopped.
    bool step(const char* text, int every);
    void set_text(const char* text);
    bool stopped() const { return stopped_; }
    bool shown() const { return shown_; }
    int delay() const { return delay_; }
    int timeout() const { return timeout_; }

private:
    void show_after_delay();
    void show();
    void hide();
    void check_timeout();
    void show_text(const std::string& text);
    void bar_step();

    bool stopped_ = false;
    std::string message_;  // given at construction
    std::string text_;     // shown now
    bool graphical_ = false;
    bool shown_ = false;
    Widget dialog_ = nullptr;
    Widget drawing_area_ = nullptr;
    int bar_width_ = 0;
    unsigned long saved_foreground_ = 0;
    unsigned long red_ = 0, blue_ = 0;
    For_clock& clock_;
    long start_ = 0;
    int delay_ = 0;
    int timeout_ = 0;
};

// ---- OK, Cancel and Exit ------------------------------------------------------
// Below `above` (the form's top for none): a separator "sep" 4 pixels down
// across the form, then "OK" (the default button), "Cancel" (the cancel
// button) and "Exit" 4 pixels below it and above the bottom, at positions
// 4-33, 36-64 and 68-96 of the form's width in hundredths.
void for_ok_cancel_exit_button(Widget form, Widget above, Widget* separator, Widget* ok, Widget* cancel,
                               Widget* exit);

// The interfaces this library declares (runtime/zor_interfaces.h).
std::span<const Zor_interface_declaration> frame_popups_interfaces();
