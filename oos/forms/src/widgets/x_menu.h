#pragma once

// Menus of KEX forms: menu-bar entries, their items and popup menus.
#include "core/forms_script.h"

#include <span>
#include <string>

extern Kex_object_type att_forms_Menu;

class Forms_Menu : public Forms_Base {
public:
    enum class Kind { cascade = 0, popup = 1, item = 2 };

    // An entry at the end of the form's menu bar.
    Forms_Menu(Forms_Form* form, const char* caption);
    // An item at the end of the parent's pane; a separator for a caption
    // that begins with "-".
    Forms_Menu(Forms_Menu* parent, const char* caption, bool checkable);
    // A popup menu of the owner's widget.
    explicit Forms_Menu(Forms_Base* owner);

    // Posts a popup menu at the pointer; false for any other kind.
    bool show_popup();

    bool get_Checked() const;
    void set_Checked(bool value);
    std::string get_Shortcut() const;
    void set_Shortcut(const char* text);
    // Binds a Click procedure to the callback of the widget's kind; false
    // when the kind has nothing that can fire.
    const char* click_callback() const;

    Widget sub_pane = nullptr;
    Kind kind = Kind::item;

private:
    void install_destroy();
    void make_cascade_of_item();
};

// Removes the first "&" of the caption and gives the character after it
// (0 for an "&" at the end); false and the caption unchanged without one.
bool for_split_mnemonic(int* mnemonic, std::string& caption);

// The accelerator translation and its label for a shortcut text ("^S",
// "+^{F5}", "%{BKSP}"), and the shortcut text back from a translation.
struct Forms_shortcut {
    std::string translation;
    std::string label;
};
Forms_shortcut for_parse_shortcut(const char* text);
std::string for_shortcut_of_translation(const char* translation);

extern const std::span<const Forms_property> forms_menu_properties;

void FormMenu(Kex_symbol_rec*, Kex_symbol_rec* args, int argc, Kex_symbol_rec* result);
void FormPopup(Kex_symbol_rec*, Kex_symbol_rec* args, int argc, Kex_symbol_rec* result);
void FormPopupMenu(Kex_symbol_rec*, Kex_symbol_rec* args, int argc, Kex_symbol_rec* result);
