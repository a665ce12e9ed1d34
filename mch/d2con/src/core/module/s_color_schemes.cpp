/*
 * Builds ten colour schemes as lists of X resource lines and puts them into the options' scheme
 * list. A table maps each name to a function that appends to the common font lines: a widget part
 * and then a light or dark set of col_hiding lines, except that screendump brings both itself. The
 * installation clears the names it needs, adds the schemes and then restores the earlier selection
 * if it is one of them. The list of names and the table must hold the same names, because the
 * installation walks the first and looks up in the second.
 */
#include "d2con_core/s_color_schemes.h"

#include "basic_records/s_color_schemes.h"

#include <algorithm>
#include <initializer_list>

namespace {

using Lines = std::vector<std::string>;

// Appends in the order given and copies each text, so the caller's list may be a temporary one.
void add(Lines& lines, std::initializer_list<const char*> more)
{
    for (const char* line : more)
        lines.emplace_back(line);
}

Lines fonts()
{
    return {"Zor*fontList:-adobe-courier-medium-r-normal--12-120-75-75-m-70-iso8859-1",
            "Zor*menu_bar*fontList:-*-helvetica-medium-r-normal-*-14-*-*-*-*-*-iso8859-1"};
}

// The col_hiding lines for a light background. They use the same six resource names as dark_set(),
// so a scheme takes one of the two sets, not both.
void light_set(Lines& lines)
{
    add(lines, {"Zor*col_hiding_background:  208 208 208", "Zor*col_hiding_highlight:   248   0 146",
                "Zor*col_hiding_priority_1:    0   0   0", "Zor*col_hiding_priority_2:   16   0 208",
                "Zor*col_hiding_priority_3:   48 176  16", "Zor*col_hiding_priority_4:  172 156 244"});
}

// The dark set; the yellow-blue scheme has a blue background of its own.
void dark_set(Lines& lines, const char* background = "Zor*col_hiding_background:   10  10  10")
{
    // The caller's text replaces the whole line, resource name included; a bare colour value would
    // not be a valid line here.
    lines.emplace_back(background);
    add(lines, {"Zor*col_hiding_highlight:   248   0 146", "Zor*col_hiding_priority_1:  253 255 255",
                "Zor*col_hiding_priority_2:  240 240   0", "Zor*col_hiding_priority_3:  192 160   0",
                "Zor*col_hiding_priority_4:   85  75 175"});
}

// Kept apart because the light schemes add it on request, while screendump has it as a fixed part
// of its list.
constexpr const char* viewport_shadow = "Zor*D2con_d2_viewport*topShadowColor:grey85";

// The yellow schemes; the light one has the viewport's shadow line.
void yellow(Lines& lines, bool viewport_line)
{
    // The menu bar and the menu panes get the same six lines. With part "menu_bar" the prefix is
    // "Zor*menu_bar*", and the first line becomes "Zor*menu_bar*background:#b4b4b4".
    for (const char* part : {"menu_bar", "menu_pane"}) {
        const std::string p = std::string("Zor*") + part + "*";
        for (const char* rest : {"background:#b4b4b4", "foreground:#000000", "topShadowColor: grey90",
                                 "bottomShadowColor: grey50", "armColor:#ffff00", "selectColor:#ffff00"})
            lines.push_back(p + rest);
    }
    add(lines, {"Zor*ima_icon*foreground:#000000", "Zor*ima_icon*background:#b4b4b4",
                "Zor*ima_icon*topShadowColor:grey90", "Zor*ima_icon*bottomShadowColor:grey50",
                "Zor*ima_icon*armColor:#ffff00"});
    if (viewport_line)
        lines.emplace_back(viewport_shadow);
    // The general lines cover what the ones above do not name. X prefers the more specific entry
    // whatever the order, so "Zor*menu_bar*background" still wins over "Zor*background" inside the
    // menu bar.
    add(lines, {"Zor*background:#b4b4b4", "Zor*foreground:#000000", "Zor*topShadowColor:grey90",
                "Zor*bottomShadowColor:grey50", "Zor*selectColor:#ffff00", "Zor*borderColor:#000000",
                "Zor*highlightColor:#000000"});
}

// Shared by the blue and the grey schemes, so a change here shows in four of them.
void grey_menus(Lines& lines)
{
    add(lines, {"Zor*menu_bar: grey", "Zor*menu_bar*background: grey70", "Zor*menu_bar*foreground: black",
                "Zor*menu_bar*topShadowColor: grey90", "Zor*menu_bar*bottomShadowColor: grey50",
                "Zor*menu_pane*background: grey70", "Zor*menu_pane*foreground: black",
                "Zor*menu_pane*topShadowColor: grey90", "Zor*menu_pane*bottomShadowColor: grey50"});
}

// The general colours that both blue schemes end with. The general background is not among them;
// each caller sets it itself.
void blue_tail(Lines& lines)
{
    add(lines, {"Zor*foreground:#ffe894", "Zor*topShadowColor:#1d467b", "Zor*bottomShadowColor:#060e0e",
                "Zor*armColor:#1d467b", "Zor*selectColor:#ffe894", "Zor*borderColor:#ffe894",
                "Zor*highlightColor:red"});
}

void bluedark(Lines& lines)
{
    grey_menus(lines);
    // Apart from their order these are the lines of bluelight(), plus the bottom shadow of the
    // viewport. A change to the common colours has to be made in both functions.
    add(lines, {"Zor*ima_icon*foreground:#ffe894", "Zor*background:#0e1f44", "Zor*ima_icon*background:#0e1f44",
                "Zor*ima_icon*armColor:#1d467b", "Zor*ima_icon*topShadowColor:#1d467b",
                "Zor*ima_icon*bottomShadowColor:#060e0e", "Zor*D2con_d2_viewport*bottomShadowColor:#00003C"});
    blue_tail(lines);
}

void bluelight(Lines& lines)
{
    grey_menus(lines);
    add(lines, {"Zor*ima_icon*foreground:#ffe894", "Zor*ima_icon*background:#0e1f44",
                "Zor*ima_icon*topShadowColor:#1d467b", "Zor*ima_icon*bottomShadowColor:#060e0e",
                "Zor*ima_icon*armColor:#1d467b", "Zor*background:#0e1f44"});
    blue_tail(lines);
}

// Used for greydark and greylight; the widget colours are the same in both, and only the
// viewport's shadow line and the col_hiding set differ.
void grey(Lines& lines, bool viewport_line)
{
    grey_menus(lines);
    add(lines, {"Zor*ima_icon*foreground:black", "Zor*ima_icon*background:#cfcac9",
                "Zor*ima_icon*topShadowColor:grey80", "Zor*ima_icon*bottomShadowColor:grey50",
                "Zor*ima_icon*armColor:#69b9b4"});
    if (viewport_line)
        lines.emplace_back(viewport_shadow);
    add(lines, {"Zor*background:grey80", "Zor*foreground:black", "Zor*topShadowColor:grey90",
                "Zor*bottomShadowColor:grey60", "Zor*armColor:grey70", "Zor*selectColor:black",
                "Zor*borderColor:black", "Zor*highlightColor:red"});
}

// Unlike the grey and blue schemes this one sets its own menu colours, and it gives armColor for
// ima_icon only, with no general line for it.
void classic(Lines& lines, bool viewport_line)
{
    add(lines, {"Zor*menu_bar*background:bisque3", "Zor*menu_bar*topShadowColor:bisque1",
                "Zor*menu_bar*bottomShadowColor:bisque4", "Zor*menu_pane*background:bisque3",
                "Zor*menu_pane*topShadowColor:bisque1", "Zor*menu_pane*bottomShadowColor:bisque4",
                "Zor*ima_icon*background:bisque3", "Zor*ima_icon*topShadowColor:bisque1",
                "Zor*ima_icon*bottomShadowColor:bisque4", "Zor*ima_icon*armColor:bisque1"});
    if (viewport_line)
        lines.emplace_back(viewport_shadow);
    add(lines, {"Zor*foreground:black", "Zor*selectColor:black", "Zor*background:cornsilk3",
                "Zor*topShadowColor:cornsilk2", "Zor*highlightColor:red", "Zor*bottomShadowColor:cornsilk4"});
}

void screendump(Lines& lines)
{
    // Complete in itself: it has the viewport's shadow line and all six col_hiding lines, so the
    // table calls it without a light or dark set. The highlight and the four priorities share the
    // value 0 0 0 and cannot be told apart by colour.
    add(lines, {"Zor*menu_bar*background:gray98",
                "Zor*ima_icon*background:gray97",
                "Zor*ima_icon*armColor:white",
                "Zor*foreground:black",
                "Zor*selectColor:black",
                "Zor*background:gray99",
                "Zor*topShadowColor:white",
                "Zor*highlightColor:red",
                "Zor*bottomShadowColor:black",
                "Zor*Basic_x_2d_viewport*XmDrawingArea.background:white",
                "Zor*Basic_x_2d_viewport*XmDrawingArea*XmLabel.background:white",
                "Zor*Basic_x_2d_viewport*XmDrawingArea.highlightColor:red",
                "Zor*Basic_x_3d_viewport*XmDrawingArea.background:snow3",
                "Zor*Basic_x_3d_viewport*XmDrawingArea*XmLabel.background:snow3",
                "Zor*Basic_x_3d_viewport*XmDrawingArea.highlightColor:yellow",
                "Zor*Basic_x_2d_viewport*topShadowColor:grey85",
                viewport_shadow,
                "Zor*Lavis_structure*topShadowColor:grey85",
                "Zor*col_hiding_background : 255 255 255",
                "Zor*col_hiding_highlight  :   0   0   0",
                "Zor*col_hiding_priority_1 :   0   0   0",
                "Zor*col_hiding_priority_2 :   0   0   0",
                "Zor*col_hiding_priority_3 :   0   0   0",
                "Zor*col_hiding_priority_4 :   0   0   0"});
}

}  // namespace

const std::vector<std::string>& d2con_color_scheme_names()
{
    // The order here is the order in which the installation adds the schemes. A name without an
    // entry in the table of d2con_color_scheme_lines() would be added with no lines at all.
    static const std::vector<std::string> names = {"yellowlight", "yellowblue", "yellowdark",  "bluedark",
                                                   "bluelight",   "greydark",   "greylight",   "classicdark",
                                                   "classiclight", "screendump"};
    return names;
}

// The name must match exactly, including case. The result is a new list on each call, which the
// caller may change freely.
std::vector<std::string> d2con_color_scheme_lines(const std::string& name)
{
    struct Scheme {
        const char* name;
        void (*body)(Lines&);
    };
    // The lambdas capture nothing, so they convert to plain function pointers and the table can be
    // constexpr. The widget part comes first and the col_hiding set second; for example
    // "greylight" runs grey() with the viewport line and then light_set().
    static constexpr Scheme schemes[] = {
        {"yellowlight", [](Lines& l) { yellow(l, true); light_set(l); }},
        {"yellowblue", [](Lines& l) { yellow(l, false); dark_set(l, "Zor*col_hiding_background:    0   0  85"); }},
        {"yellowdark", [](Lines& l) { yellow(l, false); dark_set(l); }},
        {"bluedark", [](Lines& l) { bluedark(l); dark_set(l); }},
        {"bluelight", [](Lines& l) { bluelight(l); light_set(l); }},
        {"greydark", [](Lines& l) { grey(l, false); dark_set(l); }},
        {"greylight", [](Lines& l) { grey(l, true); light_set(l); }},
        {"classicdark", [](Lines& l) { classic(l, false); dark_set(l); }},
        {"classiclight", [](Lines& l) { classic(l, true); light_set(l); }},
        {"screendump", &screendump},
    };
    for (const Scheme& scheme : schemes)
        if (name == scheme.name) {
            // The font lines start every known scheme, so the bodies do not repeat them.
            Lines lines = fonts();
            scheme.body(lines);
            return lines;
        }
    // An unknown name gives an empty list, without even the font lines, so a caller can tell it
    // from a known scheme.
    return {};
}

void d2con_install_color_schemes(options_class& options)
{
    // Copied before the list is edited, since removing the scheme in force can change the current
    // name.
    const std::string selected = options.get_current_name().content();
    // The names as they were before the first removals; has() looks in this copy and not in the
    // changing list.
    const std::vector<std::string> present = options.get_scheme_names();
    auto has = [&](const char* name) { return std::find(present.begin(), present.end(), name) != present.end(); };
    // The schemes this module replaces; one the list no longer holds (a
    // second start-up) is not asked for, so nothing is reported.
    for (const char* name : {"boy", "girl", "screendump"})
        if (has(name))
            options.remove_scheme(name);
    // What the list already holds under a module scheme's name is replaced.
    const std::vector<std::string> left = options.get_scheme_names();
    // The names were read again after the first removals: "screendump" is gone by then and is not
    // removed a second time here.
    for (const std::string& name : d2con_color_scheme_names())
        if (std::find(left.begin(), left.end(), name) != left.end())
            options.remove_scheme(name.c_str());
    // All the names are free at this point, so each scheme is added once, also on a repeated
    // start-up.
    for (const std::string& name : d2con_color_scheme_names())
        options.add_scheme(name.c_str(), d2con_color_scheme_lines(name));
    // A selection that the edit took away comes back when the list holds
    // its name again ("screendump" is now the module's); "boy" and "girl"
    // are gone, and the first scheme is in force.
    const std::vector<std::string>& own = d2con_color_scheme_names();
    // A selection outside the module's ten names is left to the list: nothing is set for it here.
    if (std::find(own.begin(), own.end(), selected) != own.end()) {
        if (options.fixed())
            options.set_current_scheme(selected.c_str());
        else
            options.take_configured_scheme(selected.c_str());
    }
}
