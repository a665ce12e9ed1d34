/*
 * Loads a plain-text message file into linked lists of sets and messages and finds texts by set
 * and number. Reading derives the path from the environment, adds each message to the current set
 * and then builds an index per set, which lookups try before the list. New messages go to the head
 * of their list, so the last of several with the same number is the one found. The index is not
 * updated by later additions, so these need build_index again. The catalogue owns its texts, and
 * pointers it returns end with it.
 */
#include "nls_catalog.h"
#include "runtime/mes_print.h"

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>
#include <string>

namespace {

constexpr int line_size = 2048; // lines are read in pieces of 2,047 characters
constexpr int max_indexed_number = 1000;

bool is_space(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

// atoi without its undefined overflow: leading blanks, a sign, digits.
int leading_int(const char* text)
{
    errno = 0;
    long value = std::strtol(text, nullptr, 10);
    // Where long is wider than int, larger values are clamped instead of cut. Text without digits
    // gives 0, which the reader takes as "no message".
    if (value > INT_MAX)
        return INT_MAX;
    if (value < INT_MIN)
        return INT_MIN;
    return static_cast<int>(value);
}

char* copy_text(const char* text)
{
    const std::size_t n = std::strlen(text);
    char* copy = new (std::nothrow) char[n + 1];
    if (copy)
        std::memcpy(copy, text, n + 1);
    return copy;
}

// The parameter from must hold two characters. Each pair becomes one, so the result is never
// longer than the input.
void replace_all(std::string& text, const char* from, char to)
{
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == from[0] && i + 1 < text.size() && text[i + 1] == from[1]) {
            out += to;
            ++i;
        } else {
            out += text[i];
        }
    }
    text.swap(out);
}

} // namespace

void nls_unescape(char* result, std::size_t size, const char* text)
{
    if (!result || size == 0)
        return;
    std::string t = text ? text : "";
    replace_all(t, "\\n", '\n');
    replace_all(t, "\\r", '\r');
    replace_all(t, "\\t", '\t');
    // Cuts the result to the buffer and always ends it with a zero.
    std::snprintf(result, size, "%s", t.c_str());
}

// Only the first of each placeholder is replaced. "/opt/%N/msc/%L.cat" with "zorrun" and "En"
// gives "/opt/zorrun/msc/En.msf"; whatever follows the first ".cat" is dropped.
std::string nls_catalog_path(const char* name, const char* language, const char* pattern)
{
    if (!pattern || !language)
        return "";
    std::string path = pattern;
    if (auto at = path.find("%N"); at != std::string::npos)
        path.replace(at, 2, name ? name : "");
    if (auto at = path.find("%L"); at != std::string::npos)
        path.replace(at, 2, language);
    if (auto at = path.find(".cat"); at != std::string::npos)
        path = path.substr(0, at) + ".msf";
    return path;
}

const char* nls_find_in_list(const nls_message* list, int number)
{
    for (const nls_message* m = list; m; m = m->next)
        if (m->number == number)
            return m->text;
    return nullptr;
}

void nls_set::init(int set_number)
{
    number = set_number;
    messages = nullptr;
    next = nullptr;
    index = nullptr;
    index_size = 0;
    count = 0;
}

void nls_set::add_message(int message_number, const char* text)
{
    auto* m = new nls_message;
    m->number = message_number;
    // Unescaping never lengthens a text, so the original length plus the zero is enough room.
    const std::size_t n = std::strlen(text) + 1;
    std::string unescaped(n, '\0');
    nls_unescape(unescaped.data(), n, text);
    m->text = copy_text(unescaped.c_str());
    m->next = messages;
    messages = m;
}

void nls_set::build_index()
{
    for (nls_set* s = this; s; s = s->next) {
        int messages_counted = 0;
        int highest = 0;
        for (const nls_message* m = s->messages; m; m = m->next) {
            ++messages_counted;
            if (m->number > highest)
                highest = m->number;
        }
        // Keeps the index small when numbers are sparse. Messages 1, 2 and 7 get entries 0 to 7,
        // with null in the gaps; 1, 2 and 5000 get only entries 0 to 3, and 5000 is found through
        // the list.
        const int size = highest > max_indexed_number ? messages_counted : highest;
        delete[] s->index;
        s->index = new (std::nothrow) const char*[static_cast<std::size_t>(size) + 1];
        // Without memory for the index the set still works, as find_message then searches the
        // list.
        s->index_size = s->index ? size : 0;
        if (s->index)
            for (int i = size; i >= 0; --i)
                s->index[i] = nls_find_in_list(s->messages, i);
        s->count = messages_counted;
    }
}

nls_catalog::nls_catalog(const char* catalog_name)
{
    created_ = std::time(nullptr);
    check_ = created_;
    name_ = copy_text(catalog_name ? catalog_name : "");
}

nls_catalog::~nls_catalog()
{
    while (sets_) {
        // Successors are fetched before their node is deleted, here and in the inner loop.
        nls_set* next = sets_->next;
        while (sets_->messages) {
            nls_message* m = sets_->messages->next;
            delete[] sets_->messages->text;
            delete sets_->messages;
            sets_->messages = m;
        }
        delete[] sets_->index;
        delete sets_;
        sets_ = next;
    }
    delete[] name_;
}

void nls_catalog::add_message(int set, int number, const char* text)
{
    nls_set* s = sets_;
    while (s && s->number != set)
        s = s->next;
    // A set is created by its first message, so a set number that comes up again in the file
    // continues the same set.
    if (!s) {
        s = new nls_set;
        s->init(set);
        s->next = sets_;
        sets_ = s;
    }
    s->add_message(number, text ? text : "");
}

nls_catalog* nls_catalog::read(const char* catalog_name)
{
    auto* catalog = new nls_catalog(catalog_name);
    const std::string path = nls_catalog_path(catalog_name, std::getenv("LANG"), std::getenv("NLSPATH"));
    std::FILE* file = !path.empty() ? std::fopen(path.c_str(), "r") : nullptr;
    // A missing file or variable is no error: the catalogue stays empty and each lookup returns
    // its default text.
    if (!file)
        return catalog;
    int set = 0;
    char line[line_size];
    while (std::fgets(line, sizeof line, file)) {
        std::size_t n = std::strlen(line);
        if (n > 0 && line[n - 1] == '\n')
            line[--n] = '\0';
        const char* rest = line;
        while (is_space(*rest))
            ++rest;
        if (std::strlen(rest) > 4 && std::strncmp(rest, "$set", 4) == 0) {
            rest += 4;
            while (is_space(*rest))
                ++rest;
            set = leading_int(rest);
            continue;
        }
        if (*rest == '\0')
            continue;
        const int number = leading_int(rest);
        // This also drops comments and other lines that do not start with a number, so message 0
        // cannot come from a file.
        if (number == 0)
            continue;
        const char* text = rest;
        while (*text && !is_space(*text))
            ++text;
        // Just one blank separates number and text; further ones belong to the text. A line with a
        // number alone gives an empty text.
        if (*text)
            ++text;
        catalog->add_message(set, number, text);
    }
    std::fclose(file);
    if (catalog->sets_)
        catalog->sets_->build_index();
    return catalog;
}

const char* nls_catalog::find_message(int set, int number) const
{
    const nls_set* s = sets_;
    while (s && s->number != set)
        s = s->next;
    if (!s)
        return nullptr;
    // Inside the index range a null entry is the final answer, because the index was filled from
    // the same list.
    if (s->index && number >= 0 && number <= s->index_size)
        return s->index[number];
    return nls_find_in_list(s->messages, number);
}

const char* nls_catalog::get_message(int set, int number, const char* default_text) const
{
    if (!is_valid()) {
        mes_printf("NLS get_message: Catalog corrupt!\n");
        mes_flush();
        return default_text;
    }
    // A null from the lookup covers an unknown set, an unknown number and a text that could not be
    // copied; all three fall back to the default.
    const char* text = find_message(set, number);
    return text ? text : default_text;
}
