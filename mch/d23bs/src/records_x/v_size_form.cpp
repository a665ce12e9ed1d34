// The paper size's part: a list of the size systems, for each standard
// system a panel of small sheets (upright and turned) to choose from, and
// for the free size a sheet with a text for its height and one for its
// width. The chosen list item shows its panel; the code changes when a
// sheet is chosen or a free dimension is taken.

#include "s_part.h"
#include "s_record_forms_internal.h"

#include "d23bs_core/s_application.h"
#include "d23bs_values/s_number_format.h"
#include "d23bs_values/v_size_rec.h"

#include "dbm/dbm_defs.h"
#include "dialog/dia_value.h"
#include "runtime/mes.h"

#include <Xm/BulletinB.h>
#include <Xm/List.h>
#include <Xm/RowColumn.h>
#include <Xm/TextF.h>
#include <Xm/ToggleB.h>
#include <Xm/Xm.h>

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>
#include <tuple>
#include <vector>

namespace {

// The panels in the order of the list's items.
const char* const panels[] = {"sizedin", "sizeansi", "size2ansi", "sizefree"};
// The standard systems: the radio box, the prefix of its toggles, the
// codes' base of its upright sizes, its sizes and their labels.
struct System {
    // make_system creates the radio box under this name, toggle_of uses it as the first step of
    // its path, and system_cb finds it through the same string in panels, so all three must agree.
    const char* box;
    const char* prefix;
    // Turned sheets start 10 above it, so a system can hold at most ten sizes of each kind.
    int base;
    int sizes;
    const char* const* labels;
};
// The index is the digit in both the code and the toggle's name: A3 is code 3 upright and 13
// turned.
const char* const din_labels[] = {"A0", "A1", "A2", "A3", "A4", "A5"};
const char* const ansi_labels[] = {"A", "B", "C", "D", "E"};
// toggle_of picks the entry by code range (below 20, below 40, the rest), so the order here is
// tied to the bases.
const System systems[] = {
    {"sizedin", "sizedina", 0, 6, din_labels},
    {"sizeansi", "sizeansi", 20, 5, ansi_labels},
    {"size2ansi", "size2ansi", 40, 5, ansi_labels},
};

// The callbacks change the part's copy through this, not the value that was handed to the form.
D23bs_size_rec* working(XtPointer client)
{
    return static_cast<D23bs_size_rec*>(static_cast<D23bs_form_part*>(client)->copy.get());
}

// The part's bulletin board, from any widget inside it.
Widget board_of(Widget w)
{
    // Ends in null when no ancestor has the name; child accepts that and finds nothing.
    while (w != nullptr && std::strcmp(XtName(w), "sizebb") != 0)
        w = XtParent(w);
    return w;
}

Widget child(Widget board, const std::string& path)
{
    return board != nullptr ? XtNameToWidget(board, path.c_str()) : nullptr;
}

// The toggle of a standard code; none for free and invalid codes.
Widget toggle_of(Widget board, int code)
{
    // 54 is the largest code in use: base 40, 10 for turned, digit 4 for the fifth size.
    if (code < 0 || code > 54)
        return nullptr;
    // For code 33 this takes the second system: 33 - 20 = 13, so turned is 1 and digit 3, and the
    // path is "sizeansi.sizeansi3q".
    const System& s = systems[code < 20 ? 0 : code < 40 ? 1 : 2];
    const int turned = (code - s.base) / 10;  // 0 upright, 1 turned
    const int digit = code - s.base - 10 * turned;
    // The codes between the sizes have no sheet: 17 gives digit 7 in a system of six.
    if (turned > 1 || digit >= s.sizes)
        return nullptr;
    return child(board, std::string(s.box) + "." + s.prefix + std::to_string(digit) + (turned == 0 ? "h" : "q"));
}

// Setting the strings calls neither the activate nor the losing-focus callback, so dimension_cb
// does not take these numbers for typed ones.
void show_dimensions(Widget board, const D23bs_size_rec& size)
{
    const int32_t places = d23bs_current_digits();
    const bool zeros = d23bs_current_zeros();
    if (Widget w = child(board, "sizefree.sizefreew"))
        XmTextFieldSetString(w, const_cast<char*>(d23bs_format_number(size.get_width(), places, zeros).c_str()));
    if (Widget h = child(board, "sizefree.sizefreeh"))
        XmTextFieldSetString(h, const_cast<char*>(d23bs_format_number(size.get_height(), places, zeros).c_str()));
}

// The last False suppresses notification, so clearing a toggle does not come back through
// sheet_cb.
void clear_toggle(Widget board, int code)
{
    if (Widget t = toggle_of(board, code))
        XmToggleButtonSetState(t, False, False);
}

void unsupported()
{
    mes_report_error(d23bs_application(), 3, dbm_class_info, "Unsupported window/widget clicked");
}

// A list item shows its panel and hides the others, which stay managed.
void system_cb(Widget list, XtPointer, XtPointer call)
{
    // Motif counts list positions from 1, hence the comparison with i + 1 below: item 2 maps
    // panels[1], "sizeansi".
    const int item = static_cast<XmListCallbackStruct*>(call)->item_position;
    Widget board = board_of(list);
    for (int i = 0; i < 4; ++i)
        if (Widget panel = child(board, panels[i]))
            XtSetMappedWhenManaged(panel, i + 1 == item ? True : False);
}

// The code of a toggle's name: the digit after the prefix, the base of
// the system, 10 more for a turned sheet; -2 for another name.
int code_of_toggle(const char* name)
{
    std::size_t at = 0;
    int base = 0;
    if (std::strncmp(name, "sizedina", 8) == 0) {
        at = 8, base = 0;
    } else if (std::strncmp(name, "size2ansi", 9) == 0) {
        at = 9, base = 40;
    } else if (std::strncmp(name, "sizeansi", 8) == 0) {
        at = 8, base = 20;
    } else {
        return -2;
    }
    // This also stops at the end of a name that is only a prefix, so the character after the digit
    // can be read below.
    if (name[at] < '0' || name[at] > '9')
        return -2;
    // "sizeansi2q" gives 20 + 2 + 10 = 32. An ending other than h counts as turned, so the names
    // must keep to the h and q that make_system writes.
    return base + (name[at] - '0') + (name[at + 1] == 'h' ? 0 : 10);
}

void sheet_cb(Widget, XtPointer client, XtPointer call)
{
    const auto* entry = static_cast<XmRowColumnCallbackStruct*>(call);
    const auto* state = reinterpret_cast<const XmToggleButtonCallbackStruct*>(entry->callbackstruct);
    // A radio box also reports the toggle that goes off when another is chosen; only the one
    // switched on may set the code.
    if (entry->widget == nullptr || state == nullptr || !state->set)
        return;
    const int code = code_of_toggle(XtName(entry->widget));
    if (code == -2)
        return unsupported();
    D23bs_size_rec* size = working(client);
    if (code == size->get_code())
        return;
    Widget board = board_of(entry->widget);
    // The radio box clears only toggles of its own, while the former sheet may belong to another
    // system. It is found by the old code, so this has to come before set_code.
    clear_toggle(board, size->get_code());
    size->set_code(static_cast<int8_t>(code));
    show_dimensions(board, *size);
}

// A whole real number above 0, nothing after it.
bool positive_real(const std::string& text, double* value)
{
    if (text.empty())
        return false;
    // strtod reports a range error only through errno and does not reset it, so an earlier error
    // would otherwise reject a good number.
    errno = 0;
    char* end = nullptr;
    const double v = std::strtod(text.c_str(), &end);
    // "297mm" and "210 " fail on the rest of the text, "1e999" on the range and "inf" on isfinite.
    // Leading blanks pass, since strtod skips them. On failure *value is left as it was.
    if (end == text.c_str() || *end != '\0' || errno == ERANGE || !std::isfinite(v) || !(v > 0))
        return false;
    *value = v;
    return true;
}

void dimension_cb(Widget field, XtPointer client, XtPointer)
{
    double value = 0;
    // A rejected text stays in the field for editing, and the copy and the chosen sheet remain
    // unchanged.
    if (!positive_real(d23bs_field_text(field), &value)) {
        mes_report_error(d23bs_application(), 16, dbm_class_warning,
                         "You must enter a real number. Please edit the number again");
        return;
    }
    D23bs_size_rec* size = working(client);
    Widget board = board_of(field);
    const std::string name = XtName(field);
    // Tested before anything is changed, so a widget with another name leaves the toggle and the
    // code alone.
    if (name != "sizefreew" && name != "sizefreeh")
        return unsupported();
    // The old code still names the sheet here; after the change to the free code it could no
    // longer be found. If the size was free already, nothing is cleared.
    clear_toggle(board, size->get_code());
    if (name == "sizefreew")
        size->set_free_width(value);
    else
        size->set_free_height(value);
    size->set_code(D23bs_size_rec::free_code);
}

Pixel named_pixel(Widget w, const char* name, Pixel otherwise)
{
    XColor exact{}, screen{};
    Colormap map = 0;
    XtVaGetValues(w, XmNcolormap, &map, nullptr);
    // The pixel comes from the colour the screen can really show, not the exact definition. Zero
    // means the name is unknown or no cell could be had, and the caller's substitute is used.
    if (XAllocNamedColor(XtDisplay(w), map, name, &screen, &exact) == 0)
        return otherwise;
    return screen.pixel;
}

Widget place(WidgetClass kind, const char* name, Widget parent, int x, int y, int width, int height)
{
    Arg args[4];
    Cardinal n = 0;
    XtSetArg(args[n], XmNx, x), ++n;
    XtSetArg(args[n], XmNy, y), ++n;
    // A width or height of 0 is not passed on, which leaves that dimension to the widget itself.
    if (width > 0)
        XtSetArg(args[n], XmNwidth, width), ++n;
    if (height > 0)
        XtSetArg(args[n], XmNheight, height), ++n;
    return XtCreateManagedWidget(name, kind, parent, args, n);
}

// A radio box of small sheets, unmapped until its list item is chosen.
void make_system(Widget board, const System& s, D23bs_form_part* part)
{
    const Pixel black = BlackPixelOfScreen(XtScreen(board));
    const Pixel white = WhitePixelOfScreen(XtScreen(board));
    const Pixel red = named_pixel(board, "red", black);
    Arg args[6];
    Cardinal n = 0;
    XtSetArg(args[n], XmNx, 160), ++n;
    XtSetArg(args[n], XmNy, 10), ++n;
    // Without this the row column would arrange the toggles itself and ignore their x and y.
    XtSetArg(args[n], XmNpacking, XmPACK_NONE), ++n;
    XtSetArg(args[n], XmNradioBehavior, True), ++n;
    XtSetArg(args[n], XmNmappedWhenManaged, False), ++n;
    Widget box = XmCreateRadioBox(board, const_cast<char*>(s.box), args, n);
    for (int turned = 0; turned < 2; ++turned)
        for (int i = 0; i < s.sizes; ++i) {
            // toggle_of builds the same name from a code and code_of_toggle reads the code back
            // from it, so the three must change together.
            const std::string name = std::string(s.prefix) + std::to_string(i) + (turned == 0 ? "h" : "q");
            XmString label = XmStringCreateLocalized(const_cast<char*>(s.labels[i]));
            // Upright sheets stand in the left column and turned ones in the right, 80 pixels
            // apart: size 2 is at y 170 in both. The fixed size keeps the shape of a sheet,
            // whatever the label needs.
            Widget t = XtVaCreateManagedWidget(
                name.c_str(), xmToggleButtonWidgetClass, box, XmNx, turned == 0 ? 10 : 70, XmNy, 10 + 80 * i,
                XmNwidth, turned == 0 ? 50 : 71, XmNheight, turned == 0 ? 71 : 50, XmNrecomputeSize, False,
                XmNindicatorType, XmONE_OF_MANY, XmNindicatorSize, 15, XmNforeground, black, XmNbackground, white,
                XmNborderColor, black, XmNborderWidth, 1, XmNselectColor, red, XmNlabelString, label, nullptr);
            (void)t;
            XmStringFree(label);
        }
    // One callback on the box serves all its toggles; sheet_cb learns from the call data which one
    // was meant.
    XtAddCallback(box, XmNentryCallback, sheet_cb, part);
    XtManageChild(box);
}

void make_free(Widget board, D23bs_form_part* part)
{
    Widget panel = XtVaCreateWidget("sizefree", xmBulletinBoardWidgetClass, board, XmNx, 11, XmNy, 111, XmNwidth, 293,
                                    XmNheight, 342, XmNmappedWhenManaged, False, XmNresizePolicy, XmRESIZE_NONE,
                                    nullptr);
    XtVaCreateManagedWidget("sizefreebb", xmBulletinBoardWidgetClass, panel, XmNx, 10, XmNy, 40, XmNwidth, 200,
                            XmNheight, 150, XmNborderWidth, 2, XmNbackground, WhitePixelOfScreen(XtScreen(board)),
                            nullptr);
    for (const auto& [name, x, y] : {std::tuple{"sizefreeh", 100, 100}, std::tuple{"sizefreew", 10, 200}}) {
        Widget text = place(xmTextFieldWidgetClass, name, panel, x, y, 173, 0);
        XmTextFieldSetString(text, const_cast<char*>("0"));
        // Return and leaving the field both take the number, so one entry can reach dimension_cb
        // twice; the second call sets the same value again.
        XtAddCallback(text, XmNactivateCallback, dimension_cb, part);
        XtAddCallback(text, XmNlosingFocusCallback, dimension_cb, part);
    }
    XtManageChild(panel);
}

}  // namespace

Widget d23bs_size_form(D23bs_size_rec* value, Widget parent, Widget confirm)
{
    // board_of searches for this name. The board stays unmanaged until its contents are complete.
    Widget board = XtVaCreateWidget("sizebb", xmBulletinBoardWidgetClass, parent, XmNborderWidth, 1, nullptr);
    D23bs_form_part* part = d23bs_form_part(value, board, confirm);
    if (part == nullptr) {
        XtDestroyWidget(board);
        return nullptr;
    }
    std::vector<XmString> items;
    // The items must keep the order of panels, as system_cb pairs them by position.
    for (const char* text : {"DIN A5-A0", "ANSI A-E", "ANSI 8\"x12\"", "Free"})
        items.push_back(XmStringCreateLocalized(const_cast<char*>(text)));
    Widget list = XtVaCreateManagedWidget("sizeform", xmListWidgetClass, board, XmNx, 10, XmNy, 10, XmNitems,
                                          items.data(), XmNitemCount, 4, XmNvisibleItemCount, 4, XmNselectionPolicy,
                                          XmSINGLE_SELECT, nullptr);
    for (XmString s : items)
        XmStringFree(s);
    XtAddCallback(list, XmNsingleSelectionCallback, system_cb, part);
    for (const System& s : systems)
        make_system(board, s, part);
    make_free(board, part);

    const D23bs_size_rec& copy = *working(part);
    show_dimensions(board, copy);
    const int code = copy.get_code();
    // Notification is on, so system_cb maps the matching panel at once; the callback and all
    // panels must therefore exist by now. Code 14 selects item 1, 25 item 2, 41 item 3 and a
    // negative code the free size.
    XmListSelectPos(list, code < 0 ? 4 : code < 20 ? 1 : code < 40 ? 2 : 3, True);
    if (Widget t = toggle_of(board, code))
        XmToggleButtonSetState(t, True, False);
    // Return in a dimension's text takes the number, it does not confirm.
    dia_clear_default_button();
    XtManageChild(board);
    return board;
}
