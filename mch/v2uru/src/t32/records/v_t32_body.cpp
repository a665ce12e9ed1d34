// The body, outer contour and inner contour records.

#include "v2uru_t32/t32_body.h"
#include "v2uru_t32/t32_file.h"

// Body, outer contour and inner contour records share one class: record_ picks the tag, so record
// 11 would give "##11#". Both write forms go through write_record and differ only in
// write_full_numbers, while read starts after the tag line.
std::string t32_tag(T32_record_number record)
{
    return "##" + std::to_string(static_cast<int32_t>(record)) + "#";
}

void T32_Body::set_changed(int32_t changed)
{
    if (changed != 0 && changed != 1) {
        t32_report("Wrong value for changed flag, only 1/0 allowed, not changed");
        return;
    }
    changed_ = changed;
}

int T32_Body::write_record(T32_File& file, bool old)
{
    file.write_line(t32_tag(record_).c_str());
    file.write_text(name_);
    file.write_text(text_);
    file.write_long(changed_);
    write_full_numbers(file, !old);
    return 0;
}

int T32_Body::write(T32_File& file) { return write_record(file, false); }

int T32_Body::write_old(T32_File& file) { return write_record(file, true); }

int T32_Body::read(T32_File& file)
{
    file.read_text(&name_);
    file.read_text(&text_);
    // Before version 20 the record has no such field, so changed_ keeps its earlier value.
    if (t32_format_version >= 20)
        changed_ = file.read_long();
    read_full_numbers(file, t32_format_version >= 30);
    return 0;
}
