// What every element kind shares: the text members, the trailing numbers
// and the library's messages.

#include "v2uru_t32/t32_base.h"
#include "v2uru_t32/t32_file.h"

#include "runtime/mes_print.h"

#include <new>
#include <string_view>

// Gives elements their default read and write, which move nothing, and carries their trailing
// numbers to and from a T32_File, one number a line. Text members are set through t32_copy_text,
// which turns a failed allocation into a message and an unset member.
int32_t t32_format_version = 0;

void T32_text::assign(const char* text)
{
    // Null and empty differ: null leaves the member unset, "" stores an empty text.
    if (text == nullptr)
        value_.reset();
    else
        value_.emplace(text);
}

void t32_copy_text(T32_text* member, const char* text)
{
    // The old value goes first, so text must not point into this member.
    member->reset();
    try {
        member->assign(text);
    } catch (const std::bad_alloc&) {
        member->reset();
        t32_report("Insufficient Memory");
    }
}

void t32_free_text(T32_text* member) { member->reset(); }

void t32_report(const char* text)
{
    const std::string_view line(text != nullptr ? text : "");
    if (line.empty() || line.back() != '\n')
        mes_error_printf("%s\n", text != nullptr ? text : "");
    else
        mes_error_print(text);
}

int T32_Base::write(T32_File&) { return 0; }

int T32_Base::read(T32_File&) { return 0; }

void T32_Base::write_full_numbers(T32_File& file, bool with_number4) const
{
    file.write_long(number1_);
    file.write_long(number2_);
    file.write_long(number3_);
    // The reader must pass the same flag as the writer did, or the lines after these are taken for
    // the wrong fields.
    if (with_number4)
        file.write_long(number4_);
}

void T32_Base::read_full_numbers(T32_File& file, bool with_number4)
{
    number1_ = file.read_long();
    number2_ = file.read_long();
    number3_ = file.read_long();
    if (with_number4)
        number4_ = file.read_long();
}

void T32_Base::write_number4(T32_File& file) const { file.write_long(number4_); }

void T32_Base::read_number4(T32_File& file) { number4_ = file.read_long(); }
