/*
 * Moves T32 records between elements and files for the tests, and reads files back as raw text for
 * comparison. Writing goes through t32_write_file(), which opens a T32_File, hands it to a
 * callback and closes it; the helpers for a single element and for a whole read result both build
 * on it. Reading one element first sets the global t32_format_version, which a head in the file
 * may then replace, so the head has to be read before the element.
 */
#include "t32_fixture.h"

#include "v2uru_t32/t32_body.h"
#include "v2uru_t32/t32_dimension.h"
#include "v2uru_t32/t32_edge.h"
#include "v2uru_t32/t32_hatch.h"
#include "v2uru_t32/t32_segment.h"
#include "v2uru_t32/t32_sheet.h"

#include <fstream>
#include <sstream>

// A last line without a newline still counts, so "a\nb" and "a\nb\n" both give two lines. A file
// that can't be opened gives an empty list.
std::vector<std::string> t32_lines(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::vector<std::string> lines;
    std::string line;
    while (std::getline(in, line))
        lines.push_back(line);
    return lines;
}

std::string t32_content(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

void t32_write_content(const std::string& path, const std::string& content)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << content;
}

bool t32_write_file(const std::string& path, const std::function<void(T32_File&)>& write)
{
    T32_File file;
    file.open_write(path.c_str());
    write(file);
    return file.close();
}

namespace {

// The old-format writer of a kind that has one.
bool write_old(T32_Base* element, T32_File& file)
{
    // The comma runs the void writer and then answers true. A new kind with an old form needs a
    // branch here, or it falls through to false and the caller writes it in the current form.
    if (auto* e = dynamic_cast<T32_Body*>(element))
        return e->write_old(file), true;
    if (auto* e = dynamic_cast<T32_Edge*>(element))
        return e->write_old(file), true;
    if (auto* e = dynamic_cast<T32_Conli*>(element))
        return e->write_old(file), true;
    if (auto* e = dynamic_cast<T32_Dimension*>(element))
        return e->write_old(file), true;
    if (auto* e = dynamic_cast<T32_Segment*>(element))
        return e->write_old(file), true;
    if (auto* e = dynamic_cast<T32_Hatch*>(element))
        return e->write_old(file), true;
    if (auto* e = dynamic_cast<T32_Sect_Inf*>(element))
        return e->write_old(file), true;
    if (auto* e = dynamic_cast<T32_DefSect_Inf*>(element))
        return e->write_old(file), true;
    if (auto* e = dynamic_cast<T32_View*>(element))
        return e->write_old(file), true;
    return false;
}

}  // namespace

void t32_write_with_head(const std::string& path, T32_Base* element, bool old)
{
    t32_write_file(path, [&](T32_File& file) {
        T32_Head head;
        if (old) {
            head.write_old(file);
            if (!write_old(element, file))
                element->write(file);
        } else {
            head.write(file);
            element->write(file);
        }
    });
}

bool t32_read_first(const std::string& path, T32_Base* element, int32_t version)
{
    t32_format_version = version;
    T32_File file;
    file.open_read(path.c_str());
    int32_t number = file.read_record_number();
    // Record number 0 is a head. It is read and passed over to reach the next record, unless the
    // caller wants the head itself, whose tag line has just been consumed.
    if (number == 0 && dynamic_cast<T32_Head*>(element) == nullptr) {
        T32_Head head;
        head.read(file);
        number = file.read_record_number();
    }
    if (number == -1)
        return false;
    // The record number isn't compared with the element's kind, so the caller has to pass an
    // element that fits the record.
    element->read(file);
    return file.get_status();
}

std::string t32_write_elements(const std::string& path, const T32_read_result& read)
{
    t32_write_file(path, [&](T32_File& file) {
        for (const auto& [number, element] : read.elements)
            element->write(file);
    });
    return t32_content(path);
}

std::string t32_none_as_empty(const std::string& content)
{
    std::string result;
    std::size_t from = 0;
    while (from < content.size()) {
        std::size_t end = content.find('\n', from);
        // `end` goes past the newline, or to the end of the content when the last line has none.
        end = end == std::string::npos ? content.size() : end + 1;
        std::string_view line(content.data() + from, end - from);
        // Only a line that is nothing but "-" loses it: "a\n-\n-5\n" becomes "a\n\n-5\n".
        if (line == "-\n" || line == "-")
            line.remove_prefix(1);
        result += line;
        from = end;
    }
    return result;
}
