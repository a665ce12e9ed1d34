#pragma once

// The body records: a general body (record 4), an outer contour (7) and an
// inner contour (8). A body opens a group of edge records: those that follow
// it up to the next body or construction line describe one contour.
//
// Record: tag, name, text, changed (from version 20), number1 to number3,
// number4 (from version 30; not in the old format).

#include "v2uru_t32/t32_base.h"

class T32_Body : public T32_Base {
public:
    T32_Body() = default;

    int write(T32_File& file) override;
    int read(T32_File& file) override;
    virtual int write_old(T32_File& file);

    void set_name(const char* text) { t32_copy_text(&name_, text); }
    void set_text(const char* text) { t32_copy_text(&text_, text); }
    // 0 or 1; any other value is reported and changes nothing.
    void set_changed(int32_t changed);
    const char* get_name() const { return name_.get(); }
    const char* get_text() const { return text_.get(); }
    int32_t get_changed() const { return changed_; }

protected:
    explicit T32_Body(T32_record_number record) : record_(record) {}

private:
    int write_record(T32_File& file, bool old);

    T32_record_number record_ = T32_record_number::body;
    T32_text name_;
    T32_text text_;
    int32_t changed_ = 0;
};

class T32_Outcont : public T32_Body {
public:
    T32_Outcont() : T32_Body(T32_record_number::outcont) {}
};

class T32_Incont : public T32_Body {
public:
    T32_Incont() : T32_Body(T32_record_number::incont) {}
};

// The tag line of a record number ("##7#").
std::string t32_tag(T32_record_number record);
