/*
 * Turns a message number, class and default text into the wording to show and delivers it. A
 * report is looked up in a catalogue, has its argument filled in, and is offered to the collector,
 * then to the script interface, and last to the visualiser; the first of the two earlier takers to
 * answer true ends the delivery. Hooks, visualiser, ring and cached catalogues are shared by the
 * whole process and are used without locking. Catalogue files are found through LANG and NLSPATH,
 * so mes_set_environment has to run before the first lookup to have an effect on it.
 */
#include "runtime/mes.h"
#include "runtime/fut.h"
#include "nls_catalog.h"
#include "runtime/mes_print.h"
#include "runtime/zor_application_hooks.h"
#include "runtime/zor_dynstring.h"
#include "runtime/zor_script_interface.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <unordered_map>

namespace {

zor_boolean report_to_kex = false;
zor_boolean collect_none(Zor_application*, int, int, const char*) { return false; }
void no_bracket(zor_boolean) {}
const char* no_language() { return nullptr; }
// The hooks start with do-nothing functions, and their setters put these back on null, so the
// calls need no null test.
mes_collector_function collector = collect_none;
mes_report_bracket_function bracket = no_bracket;
mes_language_function language_of_settings = no_language;
Zor_dynstring ok_label;

char ring[mes_ring_size];
std::size_t ring_used = 0;

const char runtime_catalog_name[] = "zorrun";

// Catalogues live as long as the process; they are read on first request.
nls_catalog* catalog_for(const Zor_application* application)
{
    static nls_catalog* runtime_catalog = nullptr;
    static auto* by_application = new std::unordered_map<const Zor_application*, nls_catalog*>;
    const char* name = application ? zor_application_interface().name(application) : nullptr;
    if (!name || !*name) {
        if (!runtime_catalog)
            runtime_catalog = nls_catalog::read(runtime_catalog_name);
        return runtime_catalog;
    }
    // A reference to the map's own slot, which starts as null for a new application, so the
    // assignment below also stores the catalogue for later calls.
    nls_catalog*& catalog = (*by_application)[application];
    if (!catalog)
        catalog = nls_catalog::read(name);
    return catalog;
}

// The text with its one "%s" replaced by the argument and "%%" read as "%";
// false (text unchanged) when it holds more than one "%s".
bool format_message(const char* text, const char* argument, std::string& out)
{
    const char* t = text ? text : "";
    int slots = 0;
    // A "%s" right after a percent sign is not counted: "100%%s" has no slot and comes out as
    // "100%s". The test p == t keeps p[-1] from reading before the text.
    for (const char* p = t; (p = std::strstr(p, "%s")); p += 2)
        if (p == t || p[-1] != '%')
            ++slots;
    if (slots > 1) {
        out = t;
        return false;
    }
    out.clear();
    // "%%" is consumed as a pair, so its second sign cannot start a "%s". "50%% of %s" with the
    // argument "x" gives "50% of x"; a lone percent sign is copied as it is.
    for (const char* p = t; *p; ++p) {
        if (p[0] == '%' && p[1] == 's') {
            out += argument ? argument : "";
            ++p;
        } else if (p[0] == '%' && p[1] == '%') {
            out += '%';
            ++p;
        } else {
            out += *p;
        }
    }
    return true;
}

// Results share one buffer and stay readable only until later texts wrap round and overwrite them.
// A text that does not fit behind the last one starts again at the front, so each result is
// contiguous; one longer than the whole ring is cut to leave room for its zero.
char* to_ring(const std::string& text)
{
    std::size_t n = text.size();
    if (n > mes_ring_size - 1)
        n = mes_ring_size - 1;
    if (ring_used + n + 1 > mes_ring_size)
        ring_used = 0;
    char* slot = ring + ring_used;
    std::memcpy(slot, text.data(), n);
    slot[n] = '\0';
    ring_used += n + 1;
    return slot;
}

void report_too_many_percent_signs(const char* text)
{
    // The offending text goes in as the argument, not as the format, so its own percent signs are
    // copied unread.
    std::string line;
    format_message("Message string contains too many percent signs : %s", text, line);
    mes_printf("%s\n", line.c_str());
    mes_flush();
}

} // namespace

message_visualiser mes_message_visualiser = mes_print_visualiser;

void mes_no_visualiser(Zor_application*, int, int, const char*, const char*) {}

void mes_print_visualiser(Zor_application*, int, int, const char* text, const char*)
{
    mes_printf("%s\n", text ? text : "");
    mes_flush();
}

message_visualiser mes_set_visualiser(message_visualiser visualiser)
{
    message_visualiser previous = mes_message_visualiser;
    mes_message_visualiser = visualiser ? visualiser : mes_print_visualiser;
    return previous;
}

zor_boolean mes_has_visualiser() { return mes_message_visualiser != mes_no_visualiser; }

// Pairs may be nested when each saved value goes back to enable_messages in reverse order: an
// inner pair saves and restores mes_no_visualiser, so messages stay off until the outer one ends.
message_visualiser disable_messages(message_visualiser* saved)
{
    message_visualiser previous = mes_message_visualiser;
    if (saved)
        *saved = previous;
    mes_message_visualiser = mes_no_visualiser;
    return previous;
}

void enable_messages(message_visualiser saved)
{
    mes_message_visualiser = saved ? saved : mes_print_visualiser;
}

const char* mes_get_catalog_text(Zor_application* application, int number, int mes_class, const char* text)
{
    int set = mes_class;
    // A prompt number packs a key above its low 14 bits. 49157 is 3 * 16384 + 5, so the key is 13
    // and the message number 5. With the application's list 11, 13, 0 the key is at position 2 and
    // the set is 12; a key not in that list gets set 13, one past the listed ones.
    if (mes_class == MES_PROMPT) {
        const int key = ((number >> 14) & 0x1fff) + 10;
        number &= 0x3fff;
        const int32_t* sets = application ? zor_application_interface().message_sets(application) : nullptr;
        int position = 0;
        int length = 0;
        // The loop goes on after a match, but the position test keeps the first of equal keys.
        for (const int32_t* s = sets; s && *s; ++s) {
            ++length;
            if (*s == key && position == 0)
                position = length;
        }
        set = 10 + (position ? position : length + 1);
    }
    return catalog_for(application)->get_message(set, number, text);
}

// Gives null for number 0, and for class 0 a plain copy without catalogue lookup or argument. The
// result lies in the ring, so a caller that keeps it must copy it.
char* mes_translate_message(Zor_application* application, int number, int mes_class, const char* text,
                            const char* argument)
{
    if (number == 0)
        return nullptr;
    if (mes_class == 0)
        return to_ring(text ? text : "");
    const char* found = mes_get_catalog_text(application, number, mes_class, text);
    std::string out;
    if (!format_message(found, argument, out))
        report_too_many_percent_signs(found);
    // The star overwrites the first character instead of being put before it, so "File" becomes
    // "*ile"; an empty text has nothing to overwrite.
    if (mes_verbose && !out.empty())
        out[0] = '*';
    return to_ring(out);
}

void mes_report_error(Zor_application* application, int number, int mes_class, const char* text,
                      const char* argument)
{
    const char* arg = argument;
    std::string shown;
    // Handled here because mes_translate_message returns null for number 0, which a std::string
    // cannot take, and leaves the argument out for class 0.
    if (number == 0 || mes_class == 0) {
        if (!format_message(text, arg, shown))
            report_too_many_percent_signs(text);
        if (mes_verbose && !shown.empty())
            shown[0] = '*';
    } else {
        // Copied at once: the ring may be reused by whoever shows it.
        shown = mes_translate_message(application, number, mes_class, text, arg);
    }
    if (collector(application, number, mes_class, shown.c_str()))
        return;
    if (report_to_kex && (mes_class == MES_ERROR || mes_class == MES_WARNING) &&
        zor_script().take_report(application, number, mes_class, shown.c_str()))
        return;
    // Reached only when neither the collector nor the script took the report, so the bracket
    // surrounds actual showing and nothing else.
    bracket(true);
    mes_message_visualiser(application, number, mes_class, shown.c_str(), arg);
    bracket(false);
}

void mes_set_environment()
{
    const char* language = language_of_settings();
    // The last argument 1 replaces a value already in the environment. Catalogues that were read
    // earlier keep their texts.
    setenv("LANG", language && *language ? language : "En", 1);
    std::string path = fut_get_install_dir();
    if (!path.empty() && path.back() != '/')
        path += '/';
    // The placeholders stay in the variable; nls_catalog_path fills them in for each catalogue
    // name and language.
    path += "%N/msc/%L.cat";
    setenv("NLSPATH", path.c_str(), 1);
}

void mes_set_language_function(mes_language_function fn) { language_of_settings = fn ? fn : no_language; }

const char* mes_get_ok_string()
{
    // A label that was set wins over the catalogue. Otherwise the text comes from the runtime's
    // own catalogue, since no application is given, and lies in the ring.
    if (!ok_label.is_empty())
        return ok_label.content();
    return mes_translate_message(nullptr, 1, MES_LABEL, "OK");
}

void mes_set_ok_string(const char* label) { ok_label = label; }

void mes_set_report_to_kex(zor_boolean on) { report_to_kex = on; }
zor_boolean mes_get_report_to_kex() { return report_to_kex; }
void mes_set_collector(mes_collector_function fn) { collector = fn ? fn : collect_none; }
void mes_set_report_bracket(mes_report_bracket_function fn) { bracket = fn ? fn : no_bracket; }
