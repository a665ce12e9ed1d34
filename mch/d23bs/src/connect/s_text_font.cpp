// The text window in the font of the text being typed. The saved font
// lists (under the parameter) and the lists made for output fonts (under
// the font) live in the framework heap; the saved ones are copies, since
// the window frees its own list when it takes another.

#include "d23bs_connect/s_text_font.h"

#include "d23bs_values/v_font_rec.h"
#include "frame/frame_display_life.h"
#include "frame/win_startup.h"
#include "frame/zor_text_window.h"
#include "frame_popups/mot_dialogs.h"
#include "grs/grs_font.h"
#include "runtime/zor_heap.h"

#include <cstring>
#include <string>
#include <vector>

namespace {

const char saved_tag = 's';
const char cache_tag = 'c';
bool font_changed = false;

Widget text_field()
{
    return glob_win_tw != nullptr ? glob_win_tw->get_widget() : nullptr;
}

bool ends_with(const std::string& text, const char* end)
{
    const std::size_t n = std::strlen(end);
    return text.size() >= n && text.compare(text.size() - n, n, end) == 0;
}

// The plain font of a weight variant: "IsoBold" and "IsoLight" give "Iso".
std::string plain_font_name(const char* name)
{
    std::string plain = name != nullptr ? name : "";
    if (ends_with(plain, "Bold"))
        plain.resize(plain.size() - 4);
    else if (ends_with(plain, "Light"))
        plain.resize(plain.size() - 5);
    return plain;
}

// The X fonts loaded for font lists and the lists the cache made, with
// their display: they go when that display closes. Held through pointers
// that are never freed, so they stay reachable for the run's whole length.
struct Loaded_font {
    Display* display;
    XFontStruct* font;
};
struct Cached_list {
    Display* display;
    const grs_font_rec* key;
    XmFontList fonts;
};
std::vector<Loaded_font>& loaded_fonts()
{
    static auto* loaded = new std::vector<Loaded_font>;
    return *loaded;
}
std::vector<Cached_list>& cached_lists()
{
    static auto* cached = new std::vector<Cached_list>;
    return *cached;
}

void forget_fonts_of(Display* display)
{
    auto& cached = cached_lists();
    for (auto it = cached.begin(); it != cached.end();) {
        if (it->display != display) {
            ++it;
            continue;
        }
        glob_zor_heap.remove_data(it->key, &cache_tag, nullptr);
        XmFontListFree(it->fonts);
        it = cached.erase(it);
    }
    auto& loaded = loaded_fonts();
    for (auto it = loaded.begin(); it != loaded.end();) {
        if (it->display != display) {
            ++it;
            continue;
        }
        XFreeFont(display, it->font);
        it = loaded.erase(it);
    }
}

// Output fonts live for the program's run, so their addresses are keys.
XmFontList cached_font_list(const grs_font_rec* font)
{
    if (auto* fonts = static_cast<XmFontList>(glob_zor_heap.get_data(font, &cache_tag, nullptr)))
        return fonts;
    XmFontList fonts = nullptr;
    if (!d23bs_make_font_list(&fonts, font->get_name()))
        return nullptr;
    glob_zor_heap.put_data(fonts, font, &cache_tag, nullptr);
    cached_lists().push_back({glob_display, font, fonts});
    return fonts;
}

}  // namespace

bool check_grs_font_rec(const grs_font_rec* font)
{
    return font != nullptr && !font->is_built_in();
}

bool d23bs_make_font_list(XmFontList* fonts, const char* x_font_name)
{
    if (fonts == nullptr || x_font_name == nullptr || *x_font_name == '\0' || glob_display == nullptr)
        return false;
    XFontStruct* font = XLoadQueryFont(glob_display, x_font_name);
    if (font == nullptr)
        return false;
    *fonts = XmFontListCreate(font, const_cast<char*>(XmFONTLIST_DEFAULT_TAG));
    if (*fonts == nullptr) {
        XFreeFont(glob_display, font);
        return false;
    }
    // The list refers to the font without owning it: the font stays loaded
    // until its display closes.
    frame_watch_display(glob_display);
    frame_on_display_close(forget_fonts_of);
    loaded_fonts().push_back({glob_display, font});
    return true;
}

void d23bs_apply_font_list(XmFontList fonts)
{
    Widget field = text_field();
    if (fonts == nullptr || field == nullptr)
        return;
    XtVaSetValues(field, XmNfontList, fonts, nullptr);
    glob_win_tw->update_size_and_position();
    XmProcessTraversal(field, XmTRAVERSE_CURRENT);
    Widget panel = mot_special_characters_panel();
    Widget row_col = panel != nullptr ? XtNameToWidget(panel, "row_col") : nullptr;
    if (row_col == nullptr)
        return;
    // Unmapped meanwhile, so that the palette is laid out once, not at
    // every button.
    const bool shown = XtIsRealized(row_col);
    if (shown)
        XtUnmapWidget(row_col);
    WidgetList children = nullptr;
    Cardinal count = 0;
    XtVaGetValues(row_col, XmNchildren, &children, XmNnumChildren, &count, nullptr);
    for (Cardinal i = 0; i < count; ++i)
        XtVaSetValues(children[i], XmNfontList, fonts, nullptr);
    if (shown)
        XtMapWidget(row_col);
}

void d23bs_show_text_font(Zor_par* par, const D23bs_font_rec* font)
{
    Widget field = text_field();
    if (par == nullptr || font == nullptr || field == nullptr)
        return;
    const std::string name = plain_font_name(font->data.content());
    const grs_font_rec* output_font = grs_font_rec_find(name.c_str());
    // A second preparation before the completion keeps the list the window
    // had at the first, so that the completion gives that back.
    if (glob_zor_heap.get_data(par, &saved_tag, nullptr) == nullptr) {
        XmFontList current = nullptr;
        XtVaGetValues(field, XmNfontList, &current, nullptr);
        if (current != nullptr)
            glob_zor_heap.put_data(XmFontListCopy(current), par, &saved_tag, nullptr);
    }
    if (!check_grs_font_rec(output_font) || std::strncmp(output_font->get_name(), "futura", 6) == 0)
        return;
    XmFontList fonts = cached_font_list(output_font);
    if (fonts == nullptr)
        return;
    d23bs_apply_font_list(fonts);
    font_changed = true;
}

void d23bs_restore_text_font(Zor_par* par)
{
    auto* saved = static_cast<XmFontList>(glob_zor_heap.get_data(par, &saved_tag, nullptr));
    if (saved == nullptr)
        return;
    glob_zor_heap.remove_data(par, &saved_tag, nullptr);
    d23bs_apply_font_list(saved);
    XmFontListFree(saved);
    font_changed = false;
}

bool d23bs_text_font_changed()
{
    return font_changed;
}
