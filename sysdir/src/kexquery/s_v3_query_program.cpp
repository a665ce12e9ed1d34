// Attributes of the program object: the model event being served, the
// start-up switches, directories, element numbering, the platform, the
// process and the source versions.

#include "s_v3_query_internal.h"

#include "v3_model/v3_open.h"
#include "v3_model/v3_signals.h"

#include "v3_screen/v3_windows.h"

#include "v3_tables/v3_journal.h"
#include "v3_tables/v3_tables.h"

#include "v3_base/v3_language.h"
#include "v3_base/v3_names.h"
#include "v3_base/v3_startup_flags.h"
#include "v3_base/v3_versions.h"

#include <sys/utsname.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <string>

namespace {

// Answers the attributes of the query language's program object. Each getter ignores its first two
// parameters and writes into r, which stays untouched when there is nothing to answer, as in ex,
// mode and language. Apart from the constant filenamesize, values are taken afresh at each call
// from state kept elsewhere, such as the start-up flags, the journal and the open model.
// v3_register_program_queries ties getters to attribute names, so a new getter is out of reach
// until it has a row there.
const V3_source_version version("sysdir/src/kexquery/s_v3_query_program.cpp", __DATE__, __TIME__);

// One getter per event code (1 to 15).
template <int code>
void event(v3_kex_symbol*, const char*, v3_kex_symbol* r)
{
    // At most one of the fifteen getters answers true: with v3_kex_model_event at 3 only prewrite
    // does, and at its starting value 0 none does.
    v3_kex_set_boolean(r, v3_kex_model_event == code ? v3_kex_true : 0);
}

void flag(v3_kex_symbol* r, bool on) { v3_kex_set_boolean(r, on ? v3_kex_true : 0); }
void filekex(v3_kex_symbol*, const char*, v3_kex_symbol* r) { flag(r, v3_flags().file_events); }
void batch(v3_kex_symbol*, const char*, v3_kex_symbol* r) { flag(r, v3_flags().batch); }
void cleanup(v3_kex_symbol*, const char*, v3_kex_symbol* r) { flag(r, v3_flags().cleanup); }
void filelog(v3_kex_symbol*, const char*, v3_kex_symbol* r) { flag(r, v3_flags().log); }
void test_tool(v3_kex_symbol*, const char*, v3_kex_symbol* r) { flag(r, v3_flags().journal); }
void no_interaction(v3_kex_symbol*, const char*, v3_kex_symbol* r) { flag(r, v3_flags().no_dialog_loop); }
void debug(v3_kex_symbol*, const char*, v3_kex_symbol* r) { flag(r, v3_flags().debug); }
void kexfilenamepar(v3_kex_symbol*, const char*, v3_kex_symbol* r) { flag(r, v3_flags().script_file_parameter); }
void hardware_cursor(v3_kex_symbol*, const char*, v3_kex_symbol* r) { flag(r, v3_flags().hardware_cursor); }
void mkm(v3_kex_symbol*, const char*, v3_kex_symbol* r) { flag(r, v3_flags().partner_link); }
void multicolor(v3_kex_symbol*, const char*, v3_kex_symbol* r) { flag(r, v3_flags().multicolor); }
void comwithmokra(v3_kex_symbol*, const char*, v3_kex_symbol* r) { flag(r, v3_flags().partner_communication); }
void replay(v3_kex_symbol*, const char*, v3_kex_symbol* r) { flag(r, v3_program_state().replay); }

void product_name(v3_kex_symbol*, const char*, v3_kex_symbol* r)
{
    v3_kex_set_string_copy(r, v3_program_state().product_name.c_str());
}
void library(v3_kex_symbol*, const char*, v3_kex_symbol* r) { v3_kex_set_string_copy(r, v3_logical_dirs().plus.c_str()); }
void symbollib(v3_kex_symbol*, const char*, v3_kex_symbol* r)
{
    v3_kex_set_string_copy(r, v3_logical_dirs().symbols.c_str());
}
void filenamepar(v3_kex_symbol*, const char*, v3_kex_symbol* r) { v3_kex_set_string_copy(r, v3_filename_parameter()); }

// Answers the rule node being executed; when the pointer is null, r is left untouched.
void ex(v3_kex_symbol*, const char*, v3_kex_symbol* r)
{
    if (v3_rule_node* n = v3_program_state().executing)
        v3_kex_set_object(r, nullptr, v3_node_type(), n);
}

void mode(v3_kex_symbol*, const char*, v3_kex_symbol* r)
{
    static const char* const names[] = {"create", "edit", "delete"};
    const int m = v3_program_state().mode;
    // The range test guards the array index: 0 gives "create", 2 gives "delete", and any other
    // mode leaves r untouched.
    if (m >= 0 && m <= 2)
        v3_kex_set_string_copy(r, names[m]);
}

// The drawing area's size as the text evaluation makes it: a group of two
// integers.
void screen_size(v3_kex_symbol*, const char*, v3_kex_symbol* r)
{
    const V3_window& g = v3_windows().graphic;
    char text[40];
    // Two 32-bit integers take at most 11 characters each, so the text needs no more than 28 bytes
    // with its terminator and fits.
    std::snprintf(text, sizeof text, "{ %5d %5d }", g.width, g.height);
    v3_kex_evaluate_text(text, r, nullptr, true);
}

void resolved_directory(const char* name, v3_kex_symbol* r)
{
    std::string path = v3_resolve_filename(name);
    // One trailing slash is dropped, so "/usr/data/" is answered as "/usr/data". The emptiness
    // test must come first, as back() on an empty string is undefined.
    if (!path.empty() && path.back() == '/')
        path.pop_back();
    v3_kex_set_string_copy(r, path.c_str());
}
void home(v3_kex_symbol*, const char*, v3_kex_symbol* r) { resolved_directory("~", r); }
void directory(v3_kex_symbol*, const char*, v3_kex_symbol* r) { resolved_directory("", r); }

struct Host_name {
    const char* system;
    const char* name;
};
constexpr Host_name host_names[] = {{"DomainOS", "APOLLO"}, {"IRIX", "SGI"},   {"OSF1", "DEC"},
                                    {"SunOS", "SUN"},       {"HP-UX", "HP700"}, {"Windows/NT", "WINDOWS/NT_PC"},
                                    {"Windows", "WINDOWS/3.X_PC"}};

// Looks the system name from uname up in host_names by exact comparison: "SunOS" gives "SUN". A
// system without a row, such as "Linux", is answered under its own name. When uname fails, a
// script error is reported and r gets no value.
void host(v3_kex_symbol*, const char*, v3_kex_symbol* r)
{
    utsname u{};
    if (uname(&u) != 0) {
        v3_kex_script_error("uname not found");
        return;
    }
    for (const Host_name& h : host_names)
        if (std::strcmp(u.sysname, h.system) == 0) {
            v3_kex_set_string_copy(r, h.name);
            return;
        }
    v3_kex_set_string_copy(r, u.sysname);
}

v3_element* current_model() { return v3_current_model ? v3_current_model : v3_top_layer; }

// Answers next_number from the current model's layer record as it stands, without subtracting one;
// with no layer record r stays untouched.
void maxnumber(v3_kex_symbol*, const char*, v3_kex_symbol* r)
{
    if (v3_layer_record* l = v3_layer_of(current_model()))
        v3_kex_set_integer(r, l->next_number);
}

void first_outnumber(v3_kex_symbol*, const char*, v3_kex_symbol* r) { v3_kex_set_integer(r, v3_journal().base_number); }

// Reads the counter of the open state, whereas first_outnumber answers the journal's base_number.
void basenumber(v3_kex_symbol*, const char*, v3_kex_symbol* r) { v3_kex_set_integer(r, v3_open_state().element_counter); }

void language(v3_kex_symbol*, const char*, v3_kex_symbol* r)
{
    if (const V3_language* l = language_current())
        v3_kex_set_string_copy(r, l->name.c_str());
}

void filenamesize(v3_kex_symbol*, const char*, v3_kex_symbol* r) { v3_kex_set_integer(r, 14); }
void pid(v3_kex_symbol*, const char*, v3_kex_symbol* r) { v3_kex_set_integer(r, static_cast<int32_t>(getpid())); }

// Answers a group with one string per source version text, in list order, or an empty group for an
// empty list. The attribute is called "version", but that identifier already names the object at
// the top of this namespace.
void versions(v3_kex_symbol*, const char*, v3_kex_symbol* r)
{
    v3_kex_set_empty_group(r);
    for (const std::string& text : v3_source_version_texts()) {
        v3_kex_symbol s;
        v3_kex_set_string_copy(&s, text.c_str());
        v3_kex_group_append_copy(r, &s);
    }
}

void l5n(v3_kex_symbol*, const char*, v3_kex_symbol* r)
{
    V3_definition_ring& ring = v3_definition_ring();
    v3_kex_set_empty_group(r);
    // Walks the ring backwards from the current slot. Adding 5 keeps the index from going
    // negative: with current at 1 the slots are 1, 0, 4, 3, 2. Empty slots are skipped, so the
    // group may hold fewer than five nodes.
    for (int k = 0; k < 5; ++k)
        if (v3_rule_node* n = ring.slot[(ring.current - k + 5) % 5])
            v3_kex_group_append_object(r, nullptr, v3_node_type(), n);
}

} // namespace

void v3_register_program_queries()
{
    v3_kex_object_type* p = &v3_query_types().program;
    // The table is static, so its rows are built once, on the first call, and outlive it. The
    // number in each event row decides when that name is true: "postread" is true while the event
    // code is 2.
    static v3_kex_attribute attributes[] = {
        {"preread", p, event<1>},     {"postread", p, event<2>},      {"prewrite", p, event<3>},
        {"postwrite", p, event<4>},   {"newfile", p, event<5>},       {"presave", p, event<6>},
        {"postsave", p, event<7>},    {"preadd", p, event<8>},        {"postadd", p, event<9>},
        {"prenew", p, event<10>},     {"postnew", p, event<11>},      {"prestart", p, event<12>},
        {"poststart", p, event<13>},  {"preend", p, event<14>},       {"postend", p, event<15>},
        {"filekex", p, filekex},      {"batch", p, batch},            {"cleanup", p, cleanup},
        {"filelog", p, filelog},      {"test_tool", p, test_tool},    {"no_interaction", p, no_interaction},
        {"home", p, home},            {"directory", p, directory},    {"host", p, host},
        {"l5n", p, l5n},              {"maxnumber", p, maxnumber},    {"filenamesize", p, filenamesize},
        {"version", p, versions},     {"pid", p, pid},                {"basenumber", p, basenumber},
        {"language", p, language},    {"debug", p, debug},            {"kexfilenamepar", p, kexfilenamepar},
        {"hardware_cursor", p, hardware_cursor}, {"mkm", p, mkm},     {"multicolor", p, multicolor},
        {"comwithmokra", p, comwithmokra}, {"replay", p, replay},     {"product_name", p, product_name},
        {"library", p, library},      {"symbollib", p, symbollib},    {"filenamepar", p, filenamepar},
        {"ex", p, ex},                {"first_outnumber", p, first_outnumber}, {"mode", p, mode},
        {"screen_size", p, screen_size},
    };
    (void)attributes;
}
