// The journal file, its switch and line, and the pieces every statement is
// made of: quoted texts, variables, unique-number literals and node paths.

#include "dbm/dbm_journal.h"

#include "dbm/cdl_schema.h"
#include "dbm/dbm_ids.h"
#include "services/dbm_messages.h"
#include "dbm/dbm_par_walk.h"
#include "dbm/zor_action.h"
#include "dbm/zor_application.h"
#include "dbm/zor_basket.h"
#include "dbm/zor_node.h"
#include "dbm/zor_object.h"
#include "runtime/id_own_sessions.h"

#include <algorithm>
#include <cerrno>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <string>
#include <string_view>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

// The journal line: its output goes to the journal file. A write or flush
// that fails (a full disk, a device, a removed directory) is reported at
// once and switches the journal off: a journal with a hole would replay
// into another model. What the failed write left of its statement is cut
// off again, so that the journal ends with its last whole statement (every
// statement is one line: texts in it are escaped) and replays to there.
class Dbm_protocol_line : public Kex_textline {
public:
    std::FILE* file = nullptr;
    std::string path;
    bool failed = false;
    int64_t written = 0;  // bytes in the file
    int64_t whole = 0;    // bytes up to the end of the last whole line

    void print(const char* text, int length) override
    {
        if (file == nullptr || length <= 0 || failed)
            return;
        if (std::fwrite(text, 1, std::size_t(length), file) != std::size_t(length) || std::fflush(file) != 0) {
            fail(errno);
            return;
        }
        const int64_t start = written;
        written += length;
        const std::size_t last = std::string_view(text, std::size_t(length)).rfind('\n');
        if (last != std::string_view::npos)
            whole = start + int64_t(last) + 1;
    }
    void fail(int error);
};

struct Journal {
    Dbm_protocol_line line;
    bool on = false;
};

Journal& journal()
{
    static Journal j;
    return j;
}

void Dbm_protocol_line::fail(int error)
{
    if (failed)
        return;
    failed = true;
    journal().on = false;
    // A file is cut back; a device (a full one, a pipe) cannot be, and
    // refuses the cut without harm.
    [[maybe_unused]] const int cut = file != nullptr ? ftruncate(fileno(file), off_t(whole)) : 0;
    const std::string text = std::string("ERROR: the journal  %s  cannot be written (") +
                             std::strerror(error != 0 ? error : EIO) + "); it stops here";
    dbm_report_forced(0, dbm_class_error, text.c_str(), path.c_str());
}

// The journal goes to a regular file only ("w+": made or emptied). A FIFO
// would block the program once the pipe is full, a device swallow it; the
// kind is known before anything waits.
std::FILE* open_journal_file(const char* path)
{
    if (path == nullptr || *path == 0)
        return nullptr;
    const int fd = ::open(path, O_RDWR | O_CREAT | O_TRUNC | O_NONBLOCK | O_CLOEXEC, 0666);
    if (fd < 0)
        return nullptr;
    struct stat status;
    if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode) ||
        ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK) != 0) {
        ::close(fd);
        return nullptr;
    }
    std::FILE* file = ::fdopen(fd, "w+");
    if (file == nullptr)
        ::close(fd);
    return file;
}

}  // namespace

zor_boolean dbm_protocol_failed()
{
    return journal().line.failed;
}

zor_boolean dbm_protocol_on()
{
    return journal().on;
}

zor_boolean dbm_protocol_file_open()
{
    return journal().line.file != nullptr;
}

void dbm_toggle_protocol(zor_boolean on)
{
    journal().on = on && journal().line.file != nullptr;
}

zor_boolean dbm_open_protocol(const char* path)
{
    Journal& j = journal();
    if (j.line.file != nullptr)
        dbm_close_protocol();
    std::FILE* file = open_journal_file(path);
    if (file == nullptr) {
        dbm_report(2, dbm_class_error, "Unable to reserve file  %s  for write access", path != nullptr ? path : "");
        j.on = false;
        return false;
    }
    // Unbuffered: a write that fails leaves nothing behind in the stream
    // that a later flush would put after the cut.
    std::setvbuf(file, nullptr, _IONBF, 0);
    j.line.file = file;
    j.line.path = path;
    j.line.failed = false;
    j.line.written = 0;
    j.line.whole = 0;
    j.on = true;
    return true;
}

zor_boolean dbm_open_protocol_file(const char* path)
{
    return dbm_open_protocol(path);
}

void dbm_flush_protocol()
{
    Journal& j = journal();
    j.line.flush_all();
    if (j.line.file != nullptr && !j.line.failed && std::fflush(j.line.file) != 0)
        j.line.fail(errno);
}

zor_boolean dbm_close_protocol()
{
    Journal& j = journal();
    j.line.flush_all();
    if (j.line.file != nullptr) {
        const bool flushed = j.line.failed || std::fflush(j.line.file) == 0;
        const int error = errno;
        if (!flushed)
            j.line.fail(error);
        if (std::fclose(j.line.file) != 0)
            j.line.fail(errno);
    }
    j.line.clear();
    j.line.file = nullptr;
    j.on = false;
    return !j.line.failed;
}

void dbm_protocol_text(const char* text)
{
    if (dbm_protocol_on())
        journal().line.add(text);
}

void dbm_protocol_printf(const char* format, ...)
{
    if (!dbm_protocol_on())
        return;
    char buffer[512];
    va_list args;
    va_start(args, format);
    int n = std::vsnprintf(buffer, sizeof buffer, format, args);
    va_end(args);
    if (n > 0)
        journal().line.add(buffer, int(std::min(std::size_t(n), sizeof buffer - 1)));
}

std::string dbm_kex_quote(const char* text)
{
    // A KEX string constant ends at a double quote and may not hold bytes
    // 1 to 22: every such byte, the quote and the backslash are escaped, so
    // that no text can end the constant early or add a statement. "@" starts
    // a byte code in constants, so it is doubled to stay itself.
    std::string out = "\"";
    for (const char* p = text != nullptr ? text : ""; *p != 0; ++p) {
        unsigned char c = static_cast<unsigned char>(*p);
        if (c == '@') {
            out += "@@";
        } else if (c == '"' || c == '\\') {
            out += '\\';
            out += char(c);
        } else if (c == '\n') {
            out += "\\n";
        } else if (c < 0x20 || c == 0x7f) {
            char octal[5];
            std::snprintf(octal, sizeof octal, "\\%03o", c);
            out += octal;
        } else {
            out += char(c);
        }
    }
    out += '"';
    return out;
}

void dbm_protocol_quoted(const char* text)
{
    if (dbm_protocol_on())
        journal().line.add(dbm_kex_quote(text).c_str());
}

void dbm_protocol_end_statement()
{
    if (dbm_protocol_on())
        dbm_flush_protocol();
}

// ---- variables and literals -------------------------------------------------------------

namespace {
std::string variable(uint32_t unique_nr, bool programmed_number, Zor_basket_rec* model, bool instance)
{
    std::string v;
    Zor_object* owner = model != nullptr ? model->get_owner() : nullptr;
    if (programmed_number && owner != nullptr)
        v = "m_" + std::to_string(owner->get_unique_nr()) + "_";
    else if (instance && owner != nullptr)
        v = "i_" + std::to_string(owner->get_unique_nr()) + "_";
    return v + "e_" + std::to_string(unique_nr);
}
}  // namespace

std::string dbm_object_variable(const Zor_object* object)
{
    if (object == nullptr)
        return "e_0";
    if (object->get_basket() == dbm_global_basket())
        return "e_" + std::to_string(object->get_unique_nr());
    return variable(object->get_unique_nr(), object->is_programmed_number(), object->get_model(),
                    object->find_instance_master() != nullptr);
}

std::string dbm_action_variable(const Zor_action* action)
{
    if (action == nullptr)
        return "e_0";
    return variable(action->get_unique_nr(), action->is_programmed_number(), action->get_model(),
                    action->find_instance_master() != nullptr);
}

void dbm_protocol_object_ref(Zor_object* object, zor_boolean* first)
{
    if (!dbm_protocol_on())
        return;
    if (first != nullptr) {
        if (!*first)
            journal().line.add(",");
        *first = false;
    }
    journal().line.add(dbm_object_variable(object).c_str());
}

void dbm_protocol_action_ref(Zor_action* action)
{
    if (dbm_protocol_on())
        journal().line.add(dbm_action_variable(action).c_str());
}

void dbm_protocol_expanded_number(uint32_t unique_nr)
{
    if (!dbm_protocol_on())
        return;
    int32_t words[3];
    int32_t counter;
    dbm_expand_number(unique_nr, words, counter);
    // A number this run gave out also carries the place of its session
    // among the run's own: a replay in a fresh process gives the same
    // object other session words, and finds it by that place.
    const int32_t own = id_own_session_ordinal(static_cast<int32_t>(unique_nr));
    if (own >= 0)
        journal().line.printf("{%d,%d,%d,%d,%d}", words[0], words[1], words[2], counter, own);
    else
        journal().line.printf("{%d,%d,%d,%d}", words[0], words[1], words[2], counter);
}

char* dbm_capture_owner_name(Zor_action* action)
{
    if (action == nullptr)
        return nullptr;
    std::string v = dbm_action_variable(action);
    if (v.compare(0, 2, "m_") != 0 && v.compare(0, 2, "i_") != 0)
        return nullptr;
    char* copy = new char[v.size() + 1];
    v.copy(copy, v.size());
    copy[v.size()] = 0;
    return copy;
}

// ---- node paths ------------------------------------------------------------------------

namespace {

// Node paths start at the global name "application", the configuration's
// root, which stands for every application's tree.
const std::string root_name = "application";

// The chain of parameter nodes from a list's first node down to `wanted`.
class Path_finder : public Dbm_par_visitor {
public:
    Path_finder(const zor_node_rec* wanted, std::vector<const zor_node_rec*>& path) : wanted_(wanted), path_(path) {}

    void visit_object(Zor_par*, zor_node_rec* n) override { single(n); }
    void visit_value(Zor_par*, zor_node_rec* n) override { single(n); }
    void visit_enum(Zor_par*, zor_node_rec* n) override { single(n); }
    void visit_other(Zor_par*, zor_node_rec* n) override { single(n); }
    bool enter_sequence(Zor_par*, zor_node_rec* n) override { return enter(n); }
    bool enter_star(Zor_par*, zor_node_rec* n) override { return enter(n); }
    bool enter_alt(Zor_par*, zor_node_rec* n) override { return enter(n); }
    void leave_sequence(Zor_par*, zor_node_rec*) override { path_.pop_back(); }
    void leave_star(Zor_par*, zor_node_rec*) override { path_.pop_back(); }
    void leave_alt(Zor_par*, zor_node_rec*) override { path_.pop_back(); }

private:
    void single(zor_node_rec* n)
    {
        if (enter(n))
            path_.pop_back();
    }
    bool enter(zor_node_rec* n)
    {
        path_.push_back(n);
        if (n != wanted_)
            return true;
        stop();
        return false;
    }

    const zor_node_rec* wanted_;
    std::vector<const zor_node_rec*>& path_;
};

bool par_path(zor_node_rec* first, const zor_node_rec* wanted, std::vector<const zor_node_rec*>& path)
{
    Path_finder finder(wanted, path);
    dbm_walk_schema_pars(first, finder);
    return finder.stopped();
}

void write_par_path(std::string& out, const std::vector<const zor_node_rec*>& path)
{
    for (const zor_node_rec* p : path)
        out += ".p_" + std::string(dbm_node_name(p));
}

bool parameter_path(const zor_node_rec* node, std::string& out)
{
    std::vector<const zor_node_rec*> path;
    for (zor_node_rec* a : cdl_configuration_list(4)) {
        if (par_path(cdl_get_pars_of_action(a), node, path)) {
            out = root_name + ".a_" + dbm_node_name(a);
            write_par_path(out, path);
            return true;
        }
    }
    for (zor_node_rec* o : cdl_configuration_list(1)) {
        if (par_path(cdl_get_properties_of_object(o), node, path)) {
            out = root_name + ".o_" + dbm_node_name(o);
            write_par_path(out, path);
            return true;
        }
    }
    return false;
}

zor_node_rec* enum_of_field(const zor_node_rec* field)
{
    for (zor_node_rec* e : cdl_configuration_list(3))
        for (zor_node_rec* f = cdl_get_enum_fields_of_enum(e); f != nullptr; f = f->right)
            if (f == field)
                return e;
    return nullptr;
}

zor_node_rec* object_of_vis_method(const zor_node_rec* method)
{
    for (zor_node_rec* o : cdl_configuration_list(1))
        for (zor_node_rec* m = cdl_get_visualisation_methods_of_object(o); m != nullptr; m = m->right)
            if (m == method)
                return o;
    return nullptr;
}

}  // namespace

std::string dbm_node_path(const zor_node_rec* node)
{
    if (node == nullptr)
        return std::string();
    const std::string& app = root_name;
    const char* prefix = nullptr;
    switch (node->typ) {
    case appl_objects_of_application: prefix = ".o_"; break;
    case appl_actions_of_application: prefix = ".a_"; break;
    case appl_actiongroups_of_application: prefix = ".ag_"; break;
    case appl_menus_of_application: prefix = ".m_"; break;
    case appl_objectgroups_of_application: prefix = ".og_"; break;
    case appl_values_of_application: prefix = ".v_"; break;
    case appl_enums_of_application: prefix = ".en_"; break;
    case appl_viewporttypes_of_application: prefix = ".vp_"; break;
    default: break;
    }
    if (prefix != nullptr)
        return app + prefix + dbm_node_name(node);
    if (node->typ == appl_enum_fields_of_enum) {
        if (zor_node_rec* e = enum_of_field(node))
            return root_name + ".en_" + dbm_node_name(e) + ".ef_" + dbm_node_name(node);
    } else if (node->typ == appl_visualisation_methods_of_object) {
        if (zor_node_rec* o = object_of_vis_method(node))
            return root_name + ".o_" + dbm_node_name(o) + ".vm_" + dbm_node_name(node);
    } else if (dbm_node_is_parameter(node)) {
        std::string path;
        if (parameter_path(node, path))
            return path;
    }
    return std::string();
}

void dbm_protocol_node(zor_node_rec* node)
{
    if (!dbm_protocol_on())
        return;
    std::string path = dbm_node_path(node);
    if (path.empty()) {
        dbm_severe("Error in protocol node : illegal node type");
        return;
    }
    journal().line.add(path.c_str());
}

Kex_textline* dbm_protocol_line()
{
    return &journal().line;
}
