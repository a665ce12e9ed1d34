// Text fields of a T32 file: none as "-", newlines as they are, long lines
// folded at 253 characters and "#".

#include "v2uru_t32/t32_file.h"

#include <new>

namespace {

// The longest line that carries text unfolded, and the characters a folded
// line holds before its "#".
constexpr std::size_t unfolded = 254;
constexpr std::size_t folded = 253;
// A longer text is no text of a T32 file.
constexpr std::size_t longest_text = 16 * 1024 * 1024;

// A line that a reader takes as going on in the next one.
bool is_folded(std::string_view line) { return line.size() == unfolded && line[folded] == '#'; }

}  // namespace

void T32_File::write_text(const char* text)
{
    if (!check_write())
        return;
    if (text == nullptr) {
        put("-\n");
        return;
    }
    const std::string_view form(text);
    // A text of 254 characters whose last one is "#" would read as folded:
    // it is folded, which reads back as it was.
    if (form.size() < unfolded || (form.size() == unfolded && !is_folded(form))) {
        out_.append(form);
        put("\n");
        return;
    }
    // Every line of the text is cut into pieces of 253 characters and "#";
    // no "#" stands before a newline.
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

bool T32_File::take_folded(std::string_view line, std::string* joined)
{
    while (is_folded(line)) {
        joined->append(line.substr(0, folded));
        if (joined->size() > longest_text) {
            damage("Text too long");
            return false;
        }
        if (!next_line(&line)) {
            if (status_)
                damage("Unexpected end of file");
            return false;
        }
    }
    joined->append(line);
    if (joined->size() > longest_text) {
        damage("Text too long");
        return false;
    }
    return true;
}

int32_t T32_File::read_text(T32_text* text) { return read_text_field(text, false); }

int32_t T32_File::read_text_to_record_end(T32_text* text) { return read_text_field(text, true); }

int32_t T32_File::read_text_field(T32_text* text, bool to_record_end)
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
    try {
        std::string joined;
        bool whole = take_folded(line, &joined);
        // The last text of a record may hold lines: they go on up to the
        // next tag line, which stays for the record that it begins.
        while (whole && to_record_end && next_line(&line)) {
            if (is_tag_line(line)) {
                hold_line(line);
                break;
            }
            joined += '\n';
            whole = take_folded(line, &joined);
        }
        if (!whole || !status_) {
            text->assign("");
            return -2;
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
