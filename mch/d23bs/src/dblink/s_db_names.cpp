// The texts of the link's requests: slots, server keys, the names of
// database tables, and the link's messages.

#include "s_db_engine.h"

#include "dbm/dbm_defs.h"
#include "dbm/zor_application.h"
#include "runtime/mes.h"

#include <cstring>

namespace {
// Indexed by the comparison's number, 0 for "=" up to 4 for "<"; a new order would change what a
// request asks.
const char* const comparisons[] = {"=", ">=", ">", "<=", "<"};

// The link's own messages: number and default text.
struct Message {
    int number;
    const char* text;
};
// A text has at most one %s, because d23bs_db_report passes a single argument.
const Message messages[] = {
    {db_message::server_text, "%s"},
    {db_message::no_table, "Table does not exist"},
    {db_message::too_long, "The %s is longer than 31 characters.\nNothing was sent to the database"},
    {db_message::control, "The %s holds control characters.\nNothing was sent to the database"},
    {db_message::not_plain, "'%s' is no plain name of a database or of its server.\nUse letters, digits, '_', '-' and '.'"},
    {db_message::no_engine, "No database engine serves tables of the storage kind %s.\nPlease check the site settings"},
    {db_message::no_column, "Column '%s' does not exist"},
    {db_message::out_of_range, "A value of column '%s' does not fit the column's type"},
    {db_message::wider, "A text of column '%s' is longer than the column's width"},
    {db_message::no_database, "Can't open the database.\n%s"},
    {db_message::too_big, "Table '%s' is too big to be read"},
    {db_message::host_refused, "The database server host '%s' is not allowed by the site's settings "
                               "(Tarsel_DBHosts).\nNothing was sent to it"},
};
}  // namespace

const char* d23bs_db_comparison_text(int32_t comparison)
{
    // A number outside 0 to 4 gives null, so a caller must test the result before building SQL
    // with it.
    return comparison >= 0 && comparison <= 4 ? comparisons[comparison] : nullptr;
}

bool d23bs_db_plain_text(const char* text)
{
    // Read as unsigned, bytes from 128 up pass, so UTF-8 letters are accepted; as signed chars
    // they would be negative and count as control characters.
    for (const unsigned char* c = reinterpret_cast<const unsigned char*>(text); *c != 0; ++c)
        if (*c < 32 || *c == 127)
            return false;
    return true;
}

bool d23bs_db_fill_slot(char (&slot)[32], const char* text, const char* what)
{
    if (text == nullptr)
        text = "";
    // Both checks come before the first write, so a refused text leaves the slot as it was. 31
    // characters leave room for the closing zero.
    if (std::strlen(text) > 31) {
        d23bs_db_report({db_message::too_long, what});
        return false;
    }
    if (!d23bs_db_plain_text(text)) {
        d23bs_db_report({db_message::control, what});
        return false;
    }
    // The whole slot is cleared, so nothing of an earlier, longer text stays behind the new one.
    std::memset(slot, 0, sizeof slot);
    std::memcpy(slot, text, std::strlen(text));
    return true;
}

bool d23bs_db_server_key(const char* server, const char* database, int32_t kind, char (&key)[64])
{
    std::memset(key, 0, sizeof key);
    if (server == nullptr || database == nullptr)
        return false;
    const std::size_t s = std::strlen(server), d = std::strlen(database);
    // The two names may take 62 characters together: one byte is for the kind's letter and the
    // last stays zero. Server "ab" and database "cd" with the letter 'i' give "abcdi".
    if (s + d + 1 > 63)
        return false;
    std::memcpy(key, server, s);
    std::memcpy(key + s, database, d);
    if (kind == d23bs_db_kind_ingres)
        key[s + d] = 'i';
    else if (kind == d23bs_db_kind_oracle)
        key[s + d] = 'o';
    return true;
}

bool d23bs_db_split_table_name(const char* name, char (&server)[32], char (&database)[32], char (&table)[32])
{
    std::memset(server, 0, sizeof server);
    std::memset(database, 0, sizeof database);
    std::memset(table, 0, sizeof table);
    // The shortest name that can be split, "a::b::c", has 7 characters.
    if (name == nullptr || std::strlen(name) <= 6)
        return false;
    const char* first = std::strstr(name, "::");
    if (first == nullptr || first == name)
        return false;
    const char* second = std::strstr(first + 2, "::");
    if (second == nullptr || second == first + 2)
        return false;
    // For "srv::db::tab" first is at 3 and second at 7, so s is 3, d is 7 - 3 - 2 = 2 and t is 3.
    // The slots are filled only once all three lengths fit, so a refused name leaves them empty.
    const std::size_t s = static_cast<std::size_t>(first - name);
    const std::size_t d = static_cast<std::size_t>(second - first - 2);
    const std::size_t t = std::strlen(second + 2);
    if (s > 31 || d > 31 || t > 31 || t == 0)
        return false;
    std::memcpy(server, name, s);
    std::memcpy(database, first + 2, d);
    std::memcpy(table, second + 2, t);
    return true;
}

const char* d23bs_db_message_text(int number)
{
    for (const Message& m : messages)
        if (m.number == number)
            return m.text;
    // An unlisted number still shows the failure's argument.
    return "%s";
}

void d23bs_db_report(const db_failure& failure)
{
    // Texts from outside (a server's error text, a name) are shown without
    // their control characters.
    std::string argument = failure.argument;
    // Line breaks are kept, since a server's text may run over several lines.
    for (char& c : argument)
        if ((static_cast<unsigned char>(c) < 32 && c != '\n') || c == 127)
            c = ' ';
    mes_report_error(dbm_find_application("d23bs"), failure.number, dbm_class_warning,
                     d23bs_db_message_text(failure.number), argument.c_str());
}
