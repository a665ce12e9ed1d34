// Output and error redirection, data files and their line index.

#include "s_v3_kex_tree.h"

#include "runtime/fut.h"
#include "runtime/mes_print.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>

// Carries out file statements, which send output or errors to a file or choose the data file that
// input is read from. Data files are read whole into memory, found again by path and owned by
// s.data_files, while s.data_file only points to the current one. Line numbers come from an index
// of line starts that index_to extends on demand, so the seek and line functions call it before
// they use the index.
bool v3_kex_read_whole(const std::string& path, std::string* text)
{
    // Only a regular file, read by its size: a FIFO would wait for a writer,
    // a device could give bytes without end.
    return fut_read_regular_file(path.c_str(), *text, static_cast<std::size_t>(INT32_MAX));
}

// ---- Redirection and data files -------------------------------------------------

namespace {

void redirect(const char* path, bool error_file, bool append_first, bool rewrite)
{
    V3_kex_state& s = v3_kex_state();
    std::FILE*& stream = error_file ? s.error_output : s.output;
    // The old stream is closed first, so its text is flushed before the same path may be opened
    // again. With a null path the stream then stays null.
    if (stream) {
        std::fclose(stream);
        stream = nullptr;
    }
    if (!path)
        return;
    // A path named before in this run is appended to unless a rewrite is asked for, so switching
    // away and back keeps the earlier output. The first time, it is truncated unless append_first
    // is set.
    const bool seen = std::find(s.named_outputs.begin(), s.named_outputs.end(), path) != s.named_outputs.end();
    bool append = seen ? !rewrite : append_first;
    if (!seen) {
        s.named_outputs.push_back(path);
        if (v3_kex_verbose())
            mes_printf(error_file ? "---- writing error messages on file : %s\n" : "---- writing output on file : %s\n",
                       path);
    }
    stream = std::fopen(path, append ? "a" : "w");
    if (!stream)
        v3_kex_runtime_error("cannot write on specified file ", path);
}

void load_data_file(const char* path)
{
    V3_kex_state& s = v3_kex_state();
    s.data_file = nullptr;
    if (!path)
        return;
    // A file already in memory comes back with its read position, so reading goes on where it
    // stopped; changes on disk are not seen until it is unloaded.
    for (auto& d : s.data_files)
        if (d->path == path) {
            s.data_file = d.get();
            return;
        }
    auto d = std::make_unique<v3_kex_data_file>();
    d->path = path;
    if (!v3_kex_read_whole(path, &d->text)) {
        v3_kex_runtime_error("cannot open specified data file ", path);
        return;
    }
    if (v3_kex_verbose())
        mes_printf("---- loading data file %s in memory\n", path);
    // The pointer is taken before the move empties d. It stays valid when the list grows, because
    // the file object itself does not move.
    s.data_file = d.get();
    s.data_files.push_back(std::move(d));
}

} // namespace

void v3_kex_file_statement(const v3_kex_stmt* st)
{
    // Stays null for "<screen>" and for a name that is no string; the current redirection or data
    // file is then dropped.
    const char* path = nullptr;
    if (st->e1) {
        v3_kex_symbol name;
        v3_kex_evaluate(st->e1, &name);
        if (name.kind == v3_kex_string)
            path = name.text;
        else
            v3_kex_runtime_error("name is not a string");
    }
    if (v3_kex_state().restricted) {
        v3_kex_script_error("file statement not allowed in a restricted evaluation");
        return;
    }
    // The parser sets 1 for error output, 2 for input, 4 for overwrite and 8 for append.
    if (st->flags & 2)
        load_data_file(path);
    else
        redirect(path, st->flags & 1, st->flags & 8, st->flags & 4);
}

v3_kex_data_file* v3_kex_current_data_file() { return v3_kex_state().data_file; }

// Erasing destroys the object s.data_file points to, so the pointer must be cleared too.
void v3_kex_unload_data_file()
{
    V3_kex_state& s = v3_kex_state();
    for (auto it = s.data_files.begin(); it != s.data_files.end(); ++it)
        if (it->get() == s.data_file) {
            s.data_files.erase(it);
            break;
        }
    s.data_file = nullptr;
}

namespace {

void index_to(v3_kex_data_file* f, std::size_t upto_line, std::size_t upto_position)
{
    if (f->line_starts.empty())
        f->line_starts.push_back(0);
    // Goes on from the last known start, so no part is searched twice. "ab\ncd\n" gives the starts
    // 0, 3 and 6.
    while (f->line_starts.size() < upto_line || f->line_starts.back() <= upto_position) {
        const std::size_t from = f->line_starts.back();
        const std::size_t nl = f->text.find('\n', from);
        // No newline is left: the index may be shorter than asked for, and callers check its size.
        if (nl == std::string::npos || nl + 1 > f->text.size())
            return;
        f->line_starts.push_back(nl + 1);
        if (upto_line && f->line_starts.size() >= upto_line && upto_position == 0)
            return;
    }
}

} // namespace

bool v3_kex_data_seek_line(v3_kex_data_file* f, int line)
{
    if (!f || line < 1)
        return false;
    index_to(f, static_cast<std::size_t>(line), 0);
    if (f->line_starts.size() < static_cast<std::size_t>(line))
        return false;
    const std::size_t at = f->line_starts[static_cast<std::size_t>(line) - 1];
    if (at >= f->text.size() && line > 1)
        return false;
    f->position = at;
    return true;
}

int v3_kex_data_line(const v3_kex_data_file* file)
{
    if (!file)
        return -1;
    auto* f = const_cast<v3_kex_data_file*>(file);
    index_to(f, 0, f->position);
    int n = 0;
    for (std::size_t start : f->line_starts)
        if (start <= f->position)
            ++n;
    return n;
}

