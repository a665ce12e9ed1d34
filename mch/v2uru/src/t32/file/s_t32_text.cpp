// Text fields of a T32 file: none as "-", newlines and a closing "#" kept
// readable, long lines folded at 253 characters and "#".

#include "v2uru_t32/t32_file.h"

#include <cstring>
#include <new>

namespace {

// The longest line that carries text unfolded, and the characters a folded
// line holds before its "#".
constexpr std::size_t unfolded = 254;
constexpr std::size_t folded = 253;
// A longer text is no text of a T32 file.
constexpr std::size_t longest_text = 16 * 1024 * 1024;

// The last line of a text ends with "#" and dashes only: written with one
// dash more, so that it does not read as a line that goes on.
bool ends_like_a_mark(std::string_view line)
{
    std::size_t end = line.size();
    while (end > 0 && line[end - 1] == '-')
        --end;
    return end > 0 && line[end - 1] == '#';
}

// The written form of a text before folding: every newline after a "#",
// the mark's dash after the last line.
std::string written_form(std::string_view text)
{
    std::string form;
    form.reserve(text.size() + 8);
    std::size_t last_line = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\n') {
            form += "#\n";
            last_line = i + 1;
        } else {
            form += text[i];
        }
    }
    if (ends_like_a_mark(text.substr(last_line)))
        form += '-';
    return form;
}

}  // namespace

void T32_File::write_text(const char* text)
{
    if (!check_write())
        return;
    if (text == nullptr) {
        put("-\n");
        return;
    }
    std::string_view form(text);
    std::string escaped;
    if (std::memchr(text, '\n', form.size()) != nullptr || ends_like_a_mark(form)) {
        escaped = written_form(form);
        form = escaped;
    }
    if (form.size() <= unfolded) {
        out_.append(form);
        put("\n");
        return;
    }
    // Every line of the written form is cut into pieces of 253 characters
    // and "#".
    std::size_t counter = 0;
    std::size_t from = 0;
    for (std::size_t i = 0; i < form.size(); ++i) {
        if (form[i] == '\n') {
            counter = 0;
            continue;
        }
        if (counter != 0 && counter % folded == 0) {
            out_.append(form.substr(from, i - from));
            out_.append("#\n");
            from = i;
        }
        ++counter;
    }
    out_.append(form.substr(from));
    put("\n");
}

int32_t T32_File::read_text(T32_text* text)
{
    text->reset();
    if (!check_read())
        return 0;
    std::string_view line;
    if (!next_line(&line)) {
        text->assign("");
        if (status_)
            damage("Unexpected end of file");
        return -1;
    }
    std::string joined;
    try {
        for (;;) {
            if (line.size() == unfolded && line[folded] == '#') {
                joined.append(line.substr(0, folded));
            } else if (!line.empty() && line.back() == '#') {
                joined.append(line.substr(0, line.size() - 1));
                joined += '\n';
            } else {
                if (ends_like_a_mark(line))
                    line.remove_suffix(1);
                joined.append(line);
                break;
            }
            if (joined.size() > longest_text) {
                text->assign("");
                damage("Text too long");
                return -2;
            }
            if (!next_line(&line)) {
                text->assign("");
                if (status_)
                    damage("Unexpected end of file");
                return -2;
            }
        }
        if (joined == "-")
            joined.clear();
        const int32_t length = static_cast<int32_t>(joined.size());
        text->assign(std::move(joined));
        return length;
    } catch (const std::bad_alloc&) {
        text->reset();
        t32_report("Insufficent memory");
        return -1;
    }
}
