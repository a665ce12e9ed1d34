#pragma once

// The head record (record 0), the first of every T32 file: the format
// version, the creating application, the date, the user and a description.
// Reading it sets t32_format_version for the records that follow.

#include "v2uru_t32/t32_base.h"

#include <ctime>
#include <string>

class T32_Head : public T32_Base {
public:
    // Version "0.42", the local time now, the user LOGNAME names (none when
    // unset).
    T32_Head();

    // Writes "0.42", whatever version was read, and the four texts: every
    // record's write is of the current format.
    int write(T32_File& file) override;
    // Reads the five texts, the description with all its lines; the
    // version's minor number becomes
    // t32_format_version ("Warning: can not extract version number" and a
    // newline when it holds no two numbers).
    int read(T32_File& file) override;
    // Writes "0.23" and the four texts.
    int write_old(T32_File& file);

    void set_creator(const char* text) { t32_copy_text(&creator_, text); }
    void set_description(const char* text) { t32_copy_text(&description_, text); }
    void set_date(const char* text) { t32_copy_text(&date_, text); }
    void set_user(const char* text) { t32_copy_text(&user_, text); }
    const char* get_version() const { return version_.get(); }
    const char* get_creator() const { return creator_.get(); }
    const char* get_date() const { return date_.get(); }
    const char* get_user() const { return user_.get(); }
    const char* get_description() const { return description_.get(); }

private:
    T32_text version_;
    T32_text creator_;
    T32_text date_;
    T32_text user_;
    T32_text description_;
};

// A time in the form of asctime ("Wed Jun 30 21:49:08 1993"), without its
// newline, in the C names whatever the locale.
std::string t32_time_text(const struct tm& time);
