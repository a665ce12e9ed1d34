// Fonts of the widgets: loading, the initial font of each widget whose
// font a program changed, and the name of the current one.
#include "core/forms_internal.h"

#include "runtime/mes_print.h"
#include "runtime/zor_version.h"

#include <Xm/BulletinB.h>
#include <Xm/Label.h>
#include <Xm/List.h>
#include <Xm/Text.h>

#include <X11/IntrinsicP.h>
#include <X11/Shell.h>

#include <unordered_map>

// The file's stamp in the source-version list.
static const Zor_version source_version(__FILE__, __DATE__, __TIME__);

namespace {

// The initial font list of every widget whose font was changed.
std::unordered_map<Widget, XmFontList>& initial_fonts()
{
    // The map is allocated once and not destroyed at exit, so a widget cleaned up late in the
    // shutdown still finds a valid table.
    static auto* map = new std::unordered_map<Widget, XmFontList>;
    return *map;
}

// Tells which Motif resources hold a widget's font list, so that reading and setting a font pick
// the same ones.
enum class Font_kind { none, shell_or_board, label_text_list };

// The tests accept subclasses as well: a push button counts as a label, a form as a bulletin
// board.
Font_kind kind_of(Widget w)
{
    if (XtIsSubclass(w, shellWidgetClass) || XtIsSubclass(w, xmBulletinBoardWidgetClass))
        return Font_kind::shell_or_board;
    if (XtIsSubclass(w, xmLabelWidgetClass) || XtIsSubclass(w, xmTextWidgetClass) ||
        XtIsSubclass(w, xmListWidgetClass))
        return Font_kind::label_text_list;
    return Font_kind::none;
}

const char* class_name(Widget w)
{
    WidgetClass c = XtClass(w);
    return c != nullptr && c->core_class.class_name != nullptr ? c->core_class.class_name : "UNKNOWN";
}

const char* widget_name(Widget w)
{
    const char* name = XtName(w);
    return name != nullptr && *name != '\0' ? name : "NONAME";
}

} // namespace

// Returns a new one-entry list that the caller must free with XmFontListFree, or null on failure.
// The entry's tag is the font name itself, which for_get_fontname later reads back as the name of
// the current font.
XmFontList for_load_font(const char* name, Display* display)
{
    if (name == nullptr || *name == '\0') {
        mes_print("ERROR: wrong call of function for_load_font.\n");
        return nullptr;
    }
    if (display == nullptr)
        display = for_get_display();
    if (display == nullptr) {
        mes_print("ERROR: for_load_font - display is null.\n");
        return nullptr;
    }
    // The toolkit may defer loading and hand back an entry for a font that
    // does not exist: ask the server first.
    int matches = 0;
    // One match is enough to prove that the font exists, so the server is asked for no more than
    // one name. The name may hold wildcards.
    if (char** names = XListFonts(display, name, 1, &matches); names != nullptr)
        XFreeFontNames(names);
    XmFontListEntry entry = matches > 0 ? XmFontListEntryLoad(display, const_cast<char*>(name), XmFONT_IS_FONT,
                                                              const_cast<char*>(name))
                                        : nullptr;
    if (entry == nullptr) {
        mes_printf("WARNING: for_load_font - unable to load font\n           %s.\n", name);
        return nullptr;
    }
    XmFontList list = XmFontListAppendEntry(nullptr, entry);
    if (list == nullptr)
        mes_printf("ERROR: for_load_font - XmFontListAppendEntry failed for font\n           %s.\n", name);
    // The list has its own copy of the entry, so the entry is freed whether or not the append
    // succeeded.
    XmFontListEntryFree(&entry);
    return list;
}

// The result is not the caller's to free. for_set_font copies it before storing it, since the
// widget may drop it at the next change.
XmFontList for_get_fontlist(Widget w)
{
    if (w == nullptr) {
        mes_print("ERROR: wrong call of function for_get_fontlist.\n");
        return nullptr;
    }
    XmFontList list = nullptr;
    switch (kind_of(w)) {
    case Font_kind::shell_or_board:
        XtVaGetValues(w, XmNtextFontList, &list, nullptr);
        return list;
    case Font_kind::label_text_list:
        XtVaGetValues(w, XmNfontList, &list, nullptr);
        return list;
    case Font_kind::none:
        break;
    }
    mes_printf("WARNING: for_get_fontlist - widget type '%s' not yet implemented. Name of the widget: '%s'.\n",
               class_name(w), widget_name(w));
    return nullptr;
}

// A null or empty name brings back the initial font. That font is copied into the table at the
// first change: a widget that starts with A and is then given B and C still has A in the table,
// and an empty name sets A again.
bool for_set_font(const char* name, Widget w)
{
    if (w == nullptr) {
        mes_print("ERROR: wrong call of function for_set_font.\n");
        return false;
    }
    auto& table = initial_fonts();
    auto found = table.find(w);
    if (found == table.end() || found->second == nullptr) {
        // Motif may free the widget's list when a new one is set: keep a copy.
        XmFontList current = kind_of(w) == Font_kind::none ? nullptr : for_get_fontlist(w);
        table[w] = current != nullptr ? XmFontListCopy(current) : nullptr;
    }
    XmFontList list = nullptr;
    if (name != nullptr && *name != '\0')
        list = for_load_font(name, XtDisplay(w));
    else
        list = table[w];
    // A font that can't be loaded, or an initial one that was never found, leaves the widget as it
    // was.
    if (list == nullptr)
        return false;
    switch (kind_of(w)) {
    case Font_kind::shell_or_board:
        // Shells and bulletin boards hand these lists down as defaults to the labels, texts and
        // buttons created below them.
        XtVaSetValues(w, XmNtextFontList, list, XmNlabelFontList, list, XmNdefaultFontList, list, nullptr);
        break;
    case Font_kind::label_text_list:
        XtVaSetValues(w, XmNfontList, list, nullptr);
        break;
    case Font_kind::none:
        mes_printf("WARNING: for_set_font - widget type '%s' not yet implemented. Name of the widget: '%s'.\n",
                   class_name(w), widget_name(w));
        break;
    }
    // The widgets keep copies; the initial list stays in the table.
    if (name != nullptr && *name != '\0')
        XmFontListFree(list);
    return true;
}

// The caller owns the returned string and frees it with XtFree. An empty string means the initial
// font or a widget without a table entry; null means a null widget or a failed Motif call.
char* for_get_fontname(Widget w)
{
    if (w == nullptr)
        return nullptr;
    auto& table = initial_fonts();
    auto found = table.find(w);
    XmFontList current = nullptr;
    // A widget without a table entry was never given a font here, so its list isn't even asked
    // for.
    if (found != table.end() && kind_of(w) != Font_kind::none)
        current = for_get_fontlist(w);
    char* tag = nullptr;
    XmFontContext context = nullptr;
    XmFontListEntry entry = nullptr;
    if (current == nullptr)
        return XtNewString("");
    if (!XmFontListInitFontContext(&context, current)) {
        mes_print("ERROR: for_get_fontname - XmFontListInitFontContext has failed.\n");
        return nullptr;
    }
    entry = XmFontListNextEntry(context);
    if (entry == nullptr) {
        XmFontListFreeFontContext(context);
        mes_print("ERROR: for_get_fontname - XmFontListNextEntry has failed.\n");
        return nullptr;
    }
    // The tag comes back as a copy, so it outlives the context freed next and needs its own XtFree
    // on the way out.
    tag = XmFontListEntryGetTag(entry);
    XmFontListFreeFontContext(context);
    if (tag == nullptr) {
        mes_print("ERROR: for_get_fontname - XmFontListEntryGetTag has failed.\n");
        return nullptr;
    }
    // The initial font shows as the empty name: the widget's default font.
    if (found->second != nullptr) {
        XmFontContext initial_context = nullptr;
        if (XmFontListInitFontContext(&initial_context, found->second)) {
            XmFontListEntry initial = XmFontListNextEntry(initial_context);
            char* initial_tag = initial != nullptr ? XmFontListEntryGetTag(initial) : nullptr;
            // The tags are compared as text because the table holds a copy of the list, whose
            // pointer differs from the widget's own list.
            const bool same = initial_tag != nullptr && std::string(initial_tag) == tag;
            XtFree(initial_tag);
            XmFontListFreeFontContext(initial_context);
            if (same) {
                XtFree(tag);
                return XtNewString("");
            }
        }
    }
    char* copy = XtNewString(tag);
    XtFree(tag);
    return copy;
}

// Frees the stored copy together with its entry. A later widget may be created at the same address
// and would otherwise inherit the initial font of the old one.
void for_forget_font(Widget w)
{
    auto& table = initial_fonts();
    auto found = table.find(w);
    if (found == table.end())
        return;
    if (found->second != nullptr)
        XmFontListFree(found->second);
    table.erase(found);
}
