// The construction-line record: up to four geometries of one construction
// element.

#include "v2uru_t32/t32_edge.h"
#include "v2uru_t32/t32_file.h"

#include <string>

namespace {

// Keeps one construction element's geometries in a fixed row of slots and writes or reads them as
// one record. set_type starts a new element and add_element then fills the slots in order, while
// reading fills them straight from the file. Both check the number of geometries against the type,
// and the two next_ methods walk the counted slots in a cycle.
std::string not_valid_for(int32_t type)
{
    return "number of geometric elements not valid for type " + std::to_string(type);
}

}  // namespace

void T32_Conli::set_texts(const char* first, const char* second)
{
    t32_copy_text(&text1_, first);
    t32_copy_text(&text2_, second);
}

void T32_Conli::get_texts(const char** first, const char** second) const
{
    *first = text1_.get();
    *second = text2_.get();
}

void T32_Conli::clear_elements()
{
    next_index_ = 0;
    kind_cursor_ = 0;
    element_cursor_ = 0;
    for (auto& element : elements_)
        element.reset();
}

void T32_Conli::set_type(int32_t type)
{
    clear_elements();
    type_ = type;
    count_ = 1;
}

// Only types 2 and 4 may hold more than one geometry: a count of 2 passes for type 4 but not for
// type 1. Zero fits every type.
bool T32_Conli::count_fits(int32_t count) const
{
    return count >= 0 && count <= slots && (count <= 1 || type_ == 2 || type_ == 4);
}

void T32_Conli::add_element(int32_t kind)
{
    if ((next_index_ > 0 && type_ != 2 && type_ != 4) || next_index_ >= slots) {
        t32_report(not_valid_for(type_).c_str());
        return;
    }
    // set_type has already counted the first geometry, so only later ones raise count_: after
    // set_type(2), three calls give 1, 2 and 3.
    if (next_index_ > 0)
        ++count_;
    elements_[static_cast<std::size_t>(next_index_)] = t32_new_geometry(kind);
    const bool made = elements_[static_cast<std::size_t>(next_index_)] != nullptr;
    ++next_index_;
    if (!made)
        t32_report("Insufficient Memory");
}

T32_Geometry* T32_Conli::get_element(int32_t slot) const
{
    return slot >= 0 && slot < slots ? elements_[static_cast<std::size_t>(slot)].get() : nullptr;
}

// Has its own cursor, so asking for kinds does not move next_element. With two geometries the
// calls give slot 0, 1, then 0 again; an empty slot gives -1.
int32_t T32_Conli::next_element_kind()
{
    if (count_ <= 0)
        return -1;
    if (kind_cursor_ >= count_)
        kind_cursor_ = 0;
    const T32_Geometry* element = get_element(kind_cursor_++);
    return element != nullptr ? element->get_kind() : -1;
}

T32_Geometry* T32_Conli::next_element()
{
    if (count_ <= 0)
        return nullptr;
    if (element_cursor_ >= count_)
        element_cursor_ = 0;
    return get_element(element_cursor_++);
}

int T32_Conli::write_record(T32_File& file, bool old)
{
    file.write_line("##10#");
    file.write_text(name_);
    file.write_text(text1_);
    file.write_text(text2_);
    file.write_long(type_);
    const int32_t count = count_ < 0 ? 0 : (count_ > slots ? slots : count_);
    file.write_long(count);
    // An empty counted slot is written as a straight geometry: the record
    // stays readable.
    for (int32_t slot = 0; slot < count; ++slot) {
        if (T32_Geometry* element = get_element(slot))
            element->write(file);
        else
            T32_Geometry().write(file);
    }
    write_full_numbers(file, !old);
    return 0;
}

int T32_Conli::write(T32_File& file) { return write_record(file, false); }

int T32_Conli::write_old(T32_File& file) { return write_record(file, true); }

int T32_Conli::read_version(T32_File& file, int32_t version)
{
    file.read_text(&name_);
    if (version >= 20) {
        file.read_text(&text1_);
        file.read_text(&text2_);
    } else {
        text1_.reset();
        text2_.reset();
    }
    type_ = file.read_long();
    const int32_t count = file.read_long();
    clear_elements();
    // count_ grows with each geometry read, so it never covers a slot that was not filled. If the
    // third of four fails, count_ stays 2 and the numbers after the geometries are not read.
    count_ = 0;
    if (!file.get_status())
        return 0;
    if (!count_fits(count)) {
        file.damaged(not_valid_for(type_).c_str());
        return 0;
    }
    for (int32_t slot = 0; slot < count; ++slot) {
        std::unique_ptr<T32_Geometry> element = t32_read_geometry(file);
        if (!element)
            return 0;
        elements_[static_cast<std::size_t>(slot)] = std::move(element);
        next_index_ = slot + 1;
        count_ = slot + 1;
    }
    count_ = count;
    read_full_numbers(file, version >= 30);
    return 0;
}
