// The open displays of the process with their reference counts.
#include "core/forms_internal.h"

#include "frame/frame_toolkit.h"
#include "runtime/mes_print.h"
#include "runtime/zor_version.h"

#include <sys/utsname.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <cstring>
#include <string>

// The file's stamp in the source-version list.
static const Zor_version source_version(__FILE__, __DATE__, __TIME__);

namespace {

// Singly linked, newest entry first. The list owns its entries: for_register_display creates them
// and for_close_display deletes them.
for_display_rec* display_list = nullptr;

// The inner cast matters: toupper is undefined for negative values, which a plain char above 127
// can have.
std::string upper(std::string text)
{
    for (char& c : text)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return text;
}

// Empty when the system call fails; callers must test for that before comparing.
std::string node_name()
{
    utsname names{};
    if (uname(&names) != 0)
        return {};
    return upper(names.nodename);
}

// Ignores case. On a node named ALPHA, "alpha.example" is local because a dot follows the node
// name, while "alphabet" is not.
bool host_is_local(const std::string& host)
{
    const std::string h = upper(host);
    if (h.empty() || h == "UNIX" || h == "LOCALHOST" || h == "127.0.0.1" || h == for_local_host_marker)
        return true;
    const std::string node = node_name();
    if (node.empty())
        return false;
    // The node name, possibly followed by its domain.
    return h == node || (h.size() > node.size() && h.compare(0, node.size(), node) == 0 && h[node.size()] == '.');
}

const char* name_of(Display* display)
{
    return display != nullptr ? DisplayString(display) : nullptr;
}

} // namespace

// Splits a name into host, display and screen: "tcp/alpha:0.1" gives ALPHA, 0 and 1. Each early
// return leaves out valid = true, so callers have to look at valid before the other fields.
for_display_name for_parse_display_name(const char* name)
{
    for_display_name result;
    if (name == nullptr)
        return result;
    std::string text = name;
    // "host/unix:0" and "tcp/host:0" name the transport before the host.
    const auto colon = text.rfind(':');
    if (colon == std::string::npos)
        return result;
    std::string host = text.substr(0, colon);
    const auto slash = host.find('/');
    // A known transport before the slash is dropped, so "tcp/alpha" leaves "alpha"; otherwise the
    // part before the slash is the host, so "alpha/unix" leaves "alpha" too.
    if (slash != std::string::npos) {
        const std::string a = upper(host.substr(0, slash));
        host = a == "TCP" || a == "INET" || a == "INET6" || a == "LOCAL" || a == "UNIX" ? host.substr(slash + 1)
                                                                                         : host.substr(0, slash);
    }
    std::string rest = text.substr(colon + 1);
    if (!rest.empty() && rest[0] == ':') // DECnet "host::0"
        rest.erase(0, 1);
    char* end = nullptr;
    const long number = std::strtol(rest.c_str(), &end, 10);
    // strtol leaves end at the start when it found no digits, as in "alpha:".
    if (end == rest.c_str() || number < 0)
        return result;
    // A missing screen counts as 0, which makes "alpha:0" equal to "alpha:0.0".
    long screen = 0;
    if (*end == '.') {
        char* screen_end = nullptr;
        screen = std::strtol(end + 1, &screen_end, 10);
        // The digits must reach the end of the name: "alpha:0." and "alpha:0.1x" are both refused.
        if (screen_end == end + 1 || *screen_end != '\0' || screen < 0)
            return result;
    } else if (*end != '\0') {
        return result;
    }
    result.valid = true;
    // Every spelling of the local host becomes the empty string, so ":0" and "unix:0" compare as
    // equal.
    result.host = host_is_local(host) ? std::string() : upper(host);
    result.display = static_cast<int>(number);
    result.screen = static_cast<int>(screen);
    return result;
}

// A name that cannot be parsed equals nothing, not even itself.
bool for_display_names_equal(const char* a, const char* b)
{
    const for_display_name x = for_parse_display_name(a);
    const for_display_name y = for_parse_display_name(b);
    if (!x.valid || !y.valid)
        return false;
    return x.host == y.host && x.display == y.display && x.screen == y.screen;
}

bool for_display_is_local(const char* name)
{
    if (name == nullptr || *name == '\0')
        return true;
    const std::string text = upper(name);
    if (text.find(for_local_host_marker) != std::string::npos)
        return true;
    const std::string node = node_name();
    // The test for an empty node name is needed because find would report an empty string as
    // present in any text.
    return !node.empty() && text.find(node) != std::string::npos;
}

bool for_display_rec::equal(Display* other) const
{
    if (display == nullptr || other == nullptr) {
        mes_print("ERROR: for_display_rec::equal - displays are null.\n");
        return false;
    }
    // The pointer comparison comes first, so a connection equals itself even when its name cannot
    // be parsed.
    return display == other || for_display_names_equal(name_of(display), name_of(other));
}

bool for_display_rec::equal(const char* name) const
{
    if (display == nullptr || name == nullptr) {
        mes_print("ERROR: for_display_rec::equal - display is null.\n");
        return false;
    }
    return for_display_names_equal(name_of(display), name);
}

// Keeps one entry for each connection and counts further registrations on it. Null is ignored, so
// the result of a failed open can be passed in unchecked and the list never holds a null display.
void for_register_display(Display* display)
{
    if (display == nullptr)
        return;
    for (for_display_rec* rec = display_list; rec != nullptr; rec = rec->next) {
        if (rec->display == display) {
            ++rec->references;
            return;
        }
    }
    auto* rec = new for_display_rec;
    rec->display = display;
    rec->next = display_list;
    display_list = rec;
}

// Gives 0 for a connection that is not in the list.
int for_display_references(Display* display)
{
    for (for_display_rec* rec = display_list; rec != nullptr; rec = rec->next)
        if (rec->display == display)
            return rec->references;
    return 0;
}

Display* for_open_display(XtAppContext context, const char* name, const char* application_name,
                          const char* application_class, XrmOptionDescRec* options, Cardinal option_count,
                          int* argc, char** argv)
{
    frame_load_toolkit();
    Display* display =
        XtOpenDisplay(context, name, application_name, application_class, options, option_count, argc, argv);
    for_register_display(display);
    // Marks the entry so that for_close_display closes it through Xt. After a failed open the
    // display is null and matches no entry.
    for (for_display_rec* rec = display_list; rec != nullptr; rec = rec->next)
        if (rec->display == display)
            rec->toolkit = true;
    return display;
}

// Shares a listed connection whose name means the same display and screen, adding a reference that
// needs its own for_close_display. A null or empty name skips this search and opens a new
// connection.
Display* for_open_display_by_name(const char* name)
{
    std::string completed;
    if (name != nullptr && *name != '\0') {
        completed = name;
        // for_parse_display_name refuses names without a colon, so "alpha" has to become
        // "alpha:0.0" before the search.
        if (completed.find(':') == std::string::npos)
            completed += ":0.0";
    }
    if (!completed.empty()) {
        for (for_display_rec* rec = display_list; rec != nullptr; rec = rec->next) {
            if (rec->equal(completed.c_str())) {
                ++rec->references;
                return rec->display;
            }
        }
    }
    // A loaded server now and then refuses a connection: ask again a few times.
    frame_load_toolkit();
    Display* display = nullptr;
    // Up to five attempts with 0.1 seconds between them, so a failure costs at least 0.4 seconds
    // of waiting.
    for (int attempt = 0; attempt < 5 && display == nullptr; ++attempt) {
        if (attempt > 0)
            usleep(100000);
        // Given null, Xlib takes the name from the DISPLAY environment variable.
        display = XOpenDisplay(completed.empty() ? nullptr : completed.c_str());
    }
    for_register_display(display);
    return display;
}

// Drops one reference and closes the connection with the last one. A display that is not in the
// list is left open.
void for_close_display(Display* display)
{
    if (display == nullptr)
        return;
    // Only the connection itself is counted: another connection to the same
    // server is another entry and stays open.
    for_display_rec** link = &display_list;
    // The walk keeps the address of the link rather than the entry, so the first entry is taken
    // out in the same way as a later one.
    while (*link != nullptr && (*link)->display != display)
        link = &(*link)->next;
    if (*link == nullptr)
        return;
    if ((*link)->references > 1) {
        --(*link)->references;
        return;
    }
    for_display_rec* gone = *link;
    *link = gone->next;
    // Copied out because the entry is deleted before the choice below. Xt keeps data of its own
    // for displays it opened, so those must be closed through Xt.
    const bool toolkit = gone->toolkit;
    delete gone;
    if (toolkit)
        XtCloseDisplay(display);
    else
        XCloseDisplay(display);
}

void for_print_display_list(const char* label)
{
    mes_printf("\n%s\n", std::string(70, '-').c_str());
    mes_printf("for_display_list %s  empty:%d\n", label != nullptr ? label : "", display_list == nullptr ? 1 : 0);
    int index = 0;
    for (for_display_rec* rec = display_list; rec != nullptr; rec = rec->next, ++index) {
        const char* name = name_of(rec->display);
        mes_printf("[%3d] display:%6lx  name:%s  default:%d  number of references:%d\n", index,
                   reinterpret_cast<unsigned long>(rec->display), name != nullptr ? name : "NULL",
                   for_display_is_local(name) ? 1 : 0, rec->references);
    }
    mes_printf("%s\n", std::string(70, '-').c_str());
}
