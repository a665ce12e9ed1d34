/*
 * Loads X fonts and keeps them per display, so that a repeated request finds the font already
 * loaded. load_or_search tries the kept fonts, then the server, and at last the display's default
 * font, which is loaded on first need. Named fonts and defaults are in separate lists whose
 * records come from one pool. Creating a record also registers the clean-up that empties both
 * lists of a display when it closes.
 */
#include "frame/zor_font_table.h"

#include "frame/frame_display_life.h"

#include "runtime/fau.h"
#include "runtime/mem.h"
#include "runtime/mes.h"

#include <cstring>
#include <initializer_list>

Zor_font_table glob_active_fonts;

namespace {

constexpr const char* default_font_name = "-adobe-courier-medium-r-normal--12-120-75-75-m-70-iso8859-1";

mem_fixed_rec_pool& font_pool()
{
    static auto* pool = new mem_fixed_rec_pool(sizeof(font_data_rec), 32, "font pool");
    return *pool;
}

void forget_fonts_of(Display* display) { glob_active_fonts.forget_display(display); }

// The record is only linked to next; the caller must store the result as the new head of its list.
font_data_rec* new_record(Display* display, const char* name, XFontStruct* font, font_data_rec* next)
{
    // The fonts of a display go with it: a display opened later at its
    // address must load its own.
    frame_on_display_close(forget_fonts_of);
    frame_watch_display(display);
    auto* rec = static_cast<font_data_rec*>(font_pool().mem_new());
    // Zeroing the field and copying at most one byte less than its size keeps the name terminated.
    std::memset(rec->name, 0, sizeof rec->name);
    std::strncpy(rec->name, name, sizeof rec->name - 1);
    rec->display = display;
    rec->font = font;
    rec->next = next;
    return rec;
}

// A null name matches the first record of the display, which suits the defaults with their single
// record per display.
font_data_rec* find(font_data_rec* list, Display* display, const char* name)
{
    for (font_data_rec* r = list; r != nullptr; r = r->next)
        if (r->display == display && (name == nullptr || std::strcmp(r->name, name) == 0))
            return r;
    return nullptr;
}

} // namespace

XFontStruct* Zor_font_table::load_or_search(Display* display, const char* name)
{
    if (display == nullptr || name == nullptr)
        return nullptr;
    // The name "default_font" is a keyword here and is never asked of the server. A font that
    // fails to load ends at the same default.
    if (std::strcmp(name, "default_font") != 0) {
        if (font_data_rec* r = find(font_list, display, name))
            return r->font;
        if (XFontStruct* font = XLoadQueryFont(display, name)) {
            // A name that does not fit the record is loaded but not kept.
            if (std::strlen(name) < sizeof font_data_rec::name)
                font_list = new_record(display, name, font, font_list);
            return font;
        }
        mes_report_error(nullptr, 12, MES_ERROR, "Unable to load font : %s", name);
    }
    if (get_default_font(display) == nullptr)
        set_default_font(display, default_font_name);
    return get_default_font(display);
}

void Zor_font_table::set_default_font(Display* display, const char* name)
{
    if (display == nullptr)
        return;
    XFontStruct* font = name != nullptr ? XLoadQueryFont(display, name) : nullptr;
    // A missing or unknown name is reported and replaced by 9x15; if that fails too, the error is
    // severe.
    if (font == nullptr) {
        mes_report_error(nullptr, 12, MES_ERROR, "Unable to load font : %s", name != nullptr ? name : "");
        font = XLoadQueryFont(display, "9x15");
        if (font == nullptr)
            fau_severe_error("unable to load font \"9x15\" ");
    }
    // A display keeps one default record, so a later call changes the font in place.
    if (font_data_rec* r = find(default_fonts, display, nullptr)) {
        r->font = font;
        return;
    }
    default_fonts = new_record(display, name != nullptr ? name : "", font, default_fonts);
}

XFontStruct* Zor_font_table::get_default_font(Display* display) const
{
    font_data_rec* r = find(default_fonts, display, nullptr);
    return r != nullptr ? r->font : nullptr;
}

// Needs a display that is still open, because XFreeFont sends a request on it. Font pointers
// handed out from these records are invalid afterwards.
void Zor_font_table::forget_display(Display* display)
{
    for (font_data_rec** list : {&font_list, &default_fonts})
        for (font_data_rec** link = list; *link != nullptr;) {
            // link points at the pointer that leads to the record, so the head needs no special
            // case. After a removal it already leads to the following record and must not advance,
            // or that one would be skipped.
            if ((*link)->display == display) {
                font_data_rec* gone = *link;
                *link = gone->next;
                // The client side of a font outlives its connection: free it here.
                if (gone->font != nullptr)
                    XFreeFont(display, gone->font);
                font_pool().mem_free(gone);
            } else {
                link = &(*link)->next;
            }
        }
}
