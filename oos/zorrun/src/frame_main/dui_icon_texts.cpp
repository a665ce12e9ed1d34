// The tooltip texts and command nodes of the main window's icon windows.
#include "frame_main/dui_icon_texts.h"

#include "frame_main/dui_layout.h"

#include "frame/zor_icon_window.h"

#include "dbm/zor_action.h"
#include "dbm/zor_application.h"
#include "dbm/zor_node.h"
#include "dbm/zor_object.h"
#include "dbm/zor_par.h"
#include "dialog/dia_state.h"
#include "runtime/mes.h"

#include <cstring>

namespace {

// A window's message of set 5; the temporary and hold icons have a second
// one for their highlighted state.
struct Icon_text {
    // Supplies the tooltip texts and command node names of the main window's icon windows. The
    // tables hold widget names instead of window pointers, and each lookup resolves a name through
    // dui_ruler_icon, so they do not depend on when the ruler is created. Main_icon_texts passes
    // the frame's questions on to dui_icon_tooltip_text and dui_icon_action_node_name, and
    // dui_install_icon_texts registers it. The texts go through the message translation, with the
    // English text in the table as the default.
    const char* widget_name;
    int message;
    const char* text;
    int highlighted_message = 0;
    // Null means that the first message serves both states; the second message number is then not
    // used.
    const char* highlighted_text = nullptr;
};

constexpr Icon_text ruler_texts[] = {
    {"win_te", 200, "Switch on the temporary actions", 199, "Switch off the temporary actions"},
    {"win_cr", 191, "Creating objects"},
    {"win_ed", 192, "Editing objects"},
    {"win_de", 193, "Deleting objects"},
    {"win_redraw", 194, "Redraw"},
    {"win_new", 238, "New"},
    {"win_open", 239, "Open"},
    {"win_save", 240, "Save"},
    {"win_print", 241, "Print"},
    {"win_cut", 242, "Cut"},
    {"win_copy", 243, "Copy"},
    {"win_paste", 244, "Paste"},
    {"win_viewrotate", 245, "Rotate View"},
    {"win_pan", 246, "Pan"},
    {"win_zoomall", 247, "Zoom All"},
    {"win_zoomin", 248, "Zoom In"},
    {"win_zoomout", 249, "Zoom Out"},
    {"win_dynzoom", 250, "Zoom Dynamic"},
    {"win_viewske", 251, "Zoom Sketchplane"},
    {"win_zoomobject", 252, "Zoom Object"},
    {"win_zoomundo", 253, "Zoom Undo"},
    {"win_viewface", 254, "Zoom Face"},
    {"win_wire", 255, "Wireframe"},
    {"win_hidden", 256, "Hidden Lines Removed"},
    {"win_shaded", 257, "Shaded"},
    {"win_winhori", 258, "Tile Horizontally"},
    {"win_winvert", 259, "Tile Vertically"},
    {"win_winoverlap", 260, "Cascade"},
    {"win_logo", 261, "About Product and Company"},
    {"win_winstandard", 262, "Standard 3D"},
    {"win_ho", 196, "Switch off immediate evaluation after parameter change (in Edit Mode)", 195,
     "Switch on immediate evaluation after parameter change"},
    {"win_br", 197, "Inform and navigate to parameters"},
    {"win_stop", 198, "Cancel the actual action"},
};

struct Command_node {
    const char* widget_name;
    const char* node;
};

// An icon that is not listed here has no command node, and dui_icon_action_node_name gives null
// for it.
constexpr Command_node command_nodes[] = {
    {"win_new", "model_create"},   {"win_open", "model_load"},       {"win_save", "model_save"},
    {"win_print", "model_save_as"}, {"win_pan", "view_pan"},         {"win_zoomin", "view_zoom_in"},
    {"win_zoomout", "view_zoom_out"}, {"win_zoomundo", "view_undo"},
};

// A copy at once: the translations live in a ring buffer.
std::string message(Zor_application* application, int number, int set, const char* text)
{
    const char* translated = mes_translate_message(application, number, set, text);
    // The given text stands in when there is no translation, so it must not be null: a std::string
    // is made from it.
    return translated != nullptr ? translated : text;
}

std::string frame_message(int number, const char* text)
{
    return message(dbm_find_application("basic"), number, 5, text);
}

// The fourth head icon: how the object of the dialog's current object
// parameter was made.
std::string current_parameter_text(const Zor_icon_window* window)
{
    Zor_par* par = dia_get_current_par();
    // The caller still reports success for this empty text, so the title icon counts as known even
    // when there is nothing to say.
    if (par == nullptr || !par->is_objectpar())
        return {};
    const Zor_object* object = par->get_object();
    // Each link from object to action to node can be null. A break anywhere ends in the "Absolute
    // object" text below.
    const Zor_action* action = object != nullptr ? object->get_is_created_by() : nullptr;
    const zor_node_rec* node = action != nullptr ? action->get_node() : nullptr;
    if (node != nullptr) {
        // The node's message is looked up in the application that the window's index names, with
        // the node's own name as the default.
        Zor_application* application = glob_applic_array()[window->get_applic_index()];
        return message(application, node->number, 10, node->name != nullptr ? node->name : "");
    }
    return message(dbm_find_application("basic"), 16529, 10, "Absolute object");
}

class Main_icon_texts : public Frame_icon_texts_interface {
public:
    zor_boolean tooltip(const Zor_icon_window* window, std::string* text) override
    {
        return dui_icon_tooltip_text(window, text);
    }
    const char* action_node_name(const Zor_icon_window* window) override
    {
        return dui_icon_action_node_name(window);
    }
};

} // namespace

// Tries the three fixed title icons, then the fourth, then the ruler table. On false *text is left
// untouched; on a match it is written, so it must not be null.
zor_boolean dui_icon_tooltip_text(const Zor_icon_window* window, std::string* text)
{
    if (window == nullptr)
        return false;
    // Filled anew on each call because the title pointers are null until the areas are created.
    const struct {
        const Zor_icon_window* window;
        int message;
        const char* text;
    } heads[] = {{glob_win_t1, 201, "Change menu"},
                 {glob_win_t2, 202, "Ascending through the data structure"},
                 {glob_win_t3, 203, "Descending through the data structure"}};
    for (const auto& head : heads)
        if (window == head.window) {
            *text = frame_message(head.message, head.text);
            return true;
        }
    if (window == glob_win_t4) {
        *text = current_parameter_text(window);
        return true;
    }
    // The window is not null here, so an icon that was never created, for which dui_ruler_icon
    // gives null, cannot match.
    for (const Icon_text& t : ruler_texts)
        if (window == dui_ruler_icon(t.widget_name)) {
            // A highlighted "win_te" gets message 199 and otherwise 200, while "win_cr" has no
            // second text and keeps 191 in both states.
            const bool second = t.highlighted_text != nullptr && window->is_highlighted();
            *text = second ? frame_message(t.highlighted_message, t.highlighted_text) : frame_message(t.message, t.text);
            return true;
        }
    return false;
}

const char* dui_icon_action_node_name(const Zor_icon_window* window)
{
    if (window == nullptr)
        return nullptr;
    for (const Command_node& c : command_nodes)
        if (window == dui_ruler_icon(c.widget_name))
            return c.node;
    return nullptr;
}

// True for the four title icons above the menu columns and not for the icons in m2. Null is ruled
// out first because it would equal the title pointers before the areas exist.
zor_boolean dwi_is_ruler_icon_window(const Zor_window* window)
{
    return window != nullptr &&
           (window == glob_win_t1 || window == glob_win_t2 || window == glob_win_t3 || window == glob_win_t4);
}

void dui_install_icon_texts()
{
    static Main_icon_texts texts;
    // The comparison skips a repeated installation of the same object. It is static because the
    // frame goes on using it after this call.
    if (&frame_icon_texts() != &texts)
        frame_install_icon_texts(&texts, "main window");
}
