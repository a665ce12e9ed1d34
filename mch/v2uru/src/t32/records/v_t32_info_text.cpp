// The information and text records.

#include "v2uru_t32/t32_sheet.h"
#include "v2uru_t32/t32_file.h"

// Stores and restores two plain records, ##14# with a fixed row of texts and ##17# with a named
// text, its place and its values. Each read takes the fields in the order its write puts them,
// after the ## line has been consumed, and neither tests the format version. get_text counts from
// 1: 1 gives texts_[0], while 0 and 5 give null; the pointer still belongs to the record.
const char* T32_Info::get_text(int number) const
{
    return number >= 1 && number <= 4 ? texts_[static_cast<std::size_t>(number - 1)].get() : nullptr;
}

int T32_Info::write(T32_File& file)
{
    file.write_line("##14#");
    // No count is written, so the length of texts_ is part of the file format.
    for (const T32_text& text : texts_)
        file.write_text(text);
    return 0;
}

int T32_Info::read(T32_File& file)
{
    // The name is not in the record: an element read has none.
    name_.reset();
    for (T32_text& text : texts_)
        file.read_text(&text);
    return 0;
}

int T32_Text::write(T32_File& file)
{
    file.write_line("##17#");
    file.write_text(name_);
    file.write_text(text_);
    t32_write_point(file, position_);
    file.write_long(values_.int1);
    file.write_long(values_.int2);
    for (double value : values_.reals)
        file.write_real(value);
    t32_write_point(file, values_.point1);
    file.write_long(values_.int3);
    write_full_numbers(file, false);
    return 0;
}

int T32_Text::read(T32_File& file)
{
    file.read_text(&name_);
    file.read_text(&text_);
    position_ = t32_read_point(file);
    values_.int1 = file.read_long();
    values_.int2 = file.read_long();
    for (double& value : values_.reals)
        value = file.read_real();
    values_.point1 = t32_read_point(file);
    values_.int3 = file.read_long();
    // The flag must be the same false as in write, or the two would disagree on the lines that
    // follow.
    read_full_numbers(file, false);
    return 0;
}
