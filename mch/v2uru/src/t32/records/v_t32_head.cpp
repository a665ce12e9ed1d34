// The head record: format version, creator, date, user, description.

#include "v2uru_t32/t32_head.h"
#include "v2uru_t32/t32_file.h"

#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <string_view>

// Describes the file as a whole and settles how the records after the head are read. A new head
// takes its date from the clock, formatted by t32_time_text, and its user from the environment.
// read keeps the version text and puts its minor number into t32_format_version, which other
// records test, so the head has to be read before them. The two write calls put out fixed version
// texts, each matching one of the two forms in which records are written.
std::string t32_time_text(const struct tm& time)
{
    static const char* const days[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
    static const char* const months[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                         "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    // A weekday outside 0 to 6 becomes "Sun" and, below, a month outside 0 to 11 becomes "Jan", so
    // the indexes stay within the tables.
    const int day = time.tm_wday >= 0 && time.tm_wday < 7 ? time.tm_wday : 0;
    const int month = time.tm_mon >= 0 && time.tm_mon < 12 ? time.tm_mon : 0;
    char text[64];
    // The day is padded with blanks to three places and the time with zeros to two: day 5 at
    // 9:03:07 gives "  5 09:03:07". tm_year counts from 1900, so 98 is printed as 1998.
    std::snprintf(text, sizeof text, "%.3s %.3s%3d %.2d:%.2d:%.2d %d", days[day], months[month], time.tm_mday,
                  time.tm_hour, time.tm_min, time.tm_sec, 1900 + time.tm_year);
    return text;
}

T32_Head::T32_Head()
{
    t32_copy_text(&version_, "0.42");
    const std::time_t now = std::time(nullptr);
    struct tm local {};
    if (localtime_r(&now, &local) != nullptr)
        t32_copy_text(&date_, t32_time_text(local).c_str());
    // getenv gives null when LOGNAME is not set, and that null is passed on as it is.
    t32_copy_text(&user_, std::getenv("LOGNAME"));
}

int T32_Head::write(T32_File& file)
{
    file.write_line("##0#");
    // Not the version read: the records after it are of the current format.
    file.write_text("0.42");
    file.write_text(creator_);
    file.write_text(date_);
    file.write_text(user_);
    file.write_text(description_);
    return 0;
}

int T32_Head::write_old(T32_File& file)
{
    file.write_line("##0#");
    // Minor 23 is what makes a reader skip the parts that the write_old calls leave out, so this
    // text and those calls must change together.
    file.write_text("0.23");
    file.write_text(creator_);
    file.write_text(date_);
    file.write_text(user_);
    file.write_text(description_);
    return 0;
}

namespace {

// The two numbers of "%d.%d"; false when there are fewer.
bool version_numbers(std::string_view text, int32_t* minor)
{
    // Reads one number as %d would and moves the text past it. from_chars skips no blanks and
    // takes no plus sign, so both are removed first; a number too large for int32_t gives false.
    auto number = [](std::string_view& rest, int32_t* value) {
        std::size_t at = 0;
        while (at < rest.size() && (rest[at] == ' ' || rest[at] == '\t' || rest[at] == '\n'))
            ++at;
        rest.remove_prefix(at);
        if (!rest.empty() && rest[0] == '+')
            rest.remove_prefix(1);
        const std::from_chars_result got = std::from_chars(rest.data(), rest.data() + rest.size(), *value);
        if (got.ec != std::errc{})
            return false;
        rest.remove_prefix(static_cast<std::size_t>(got.ptr - rest.data()));
        return true;
    };
    int32_t major = 0;
    // For "0.42" the first number is 0, the rest ".42" and the minor 42. A text such as "42" fails
    // for want of the point. The major number is read but not compared.
    if (!number(text, &major) || text.empty() || text[0] != '.')
        return false;
    text.remove_prefix(1);
    return number(text, minor);
}

}  // namespace

int T32_Head::read(T32_File& file)
{
    file.read_text(&version_);
    int32_t minor = 0;
    // Without a readable version t32_format_version keeps its former value. The warning is given
    // only while the file is still good, since a stopped file explains the missing text.
    if (version_numbers(t32_text_or_empty(version_), &minor))
        t32_format_version = minor;
    else if (file.get_status())
        t32_report("Warning: can not extract version number\n");
    file.read_text(&creator_);
    file.read_text(&date_);
    file.read_text(&user_);
    // Has to stay the last field: it takes everything up to the end of the record.
    file.read_text_to_record_end(&description_);
    return 0;
}
