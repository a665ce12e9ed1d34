/*
 * Turns the column types that SQLite and PostgreSQL catalogues report into the link's integer,
 * real or text, or 0 for a type it does not carry. SQLite declarations are free text and are
 * searched for parts of words, while PostgreSQL names must match whole.
 */
#include "s_db_types.h"

#include "d23bs_dblink/db_link.h"

#include <cctype>
#include <cstring>
#include <string>

namespace {
bool contains(const std::string& upper, const char* part)
{
    return upper.find(part) != std::string::npos;
}

// The first number after a "(", within 0..1000000; 0 without one.
int32_t width_in(const char* declared)
{
    const char* open = std::strchr(declared, '(');
    if (open == nullptr)
        return 0;
    const char* p = open + 1;
    while (*p == ' ')
        ++p;
    int64_t n = 0;
    bool any = false;
    for (; std::isdigit(static_cast<unsigned char>(*p)); ++p) {
        any = true;
        // Growth stops once the number passes 1000000, so a long row of digits cannot overflow:
        // "(20)" gives 20, "(99999999)" gives 0.
        if (n <= 1000000)
            n = n * 10 + (*p - '0');
    }
    return any && n <= 1000000 ? static_cast<int32_t>(n) : 0;
}
}  // namespace

int32_t d23bs_db_sqlite_type(const char* declared, int32_t* width)
{
    *width = 0;
    std::string upper = declared != nullptr ? declared : "";
    for (char& c : upper)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    // The order of the tests decides: "POINT" contains "INT" and so becomes an integer, before
    // text is considered.
    if (contains(upper, "INT"))
        return d23bs_db_integer;
    if (contains(upper, "CHAR") || contains(upper, "CLOB") || contains(upper, "TEXT")) {
        *width = width_in(upper.c_str());
        return d23bs_db_text;
    }
    if (upper.empty() || contains(upper, "BLOB"))
        return 0;
    return d23bs_db_real;
}

int32_t d23bs_db_postgres_type(const char* data_type)
{
    const std::string t = data_type != nullptr ? data_type : "";
    if (t == "smallint" || t == "integer" || t == "bigint")
        return d23bs_db_integer;
    if (t == "real" || t == "double precision" || t == "numeric")
        return d23bs_db_real;
    if (t == "character varying" || t == "character" || t == "text")
        return d23bs_db_text;
    return 0;
}
