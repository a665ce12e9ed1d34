/*
 * Implements the script built-ins that cut, search, convert and map text, and a few that also take
 * groups. Arguments are checked before they are used, and most functions then work on a
 * std::string copy and store the answer in result. All work goes byte by byte, so a multi-byte
 * character counts as several positions. pos and rpos share one helper, as do uppercase and
 * lowercase, and each pair differs only in a flag and a refusal text. The translation table lives
 * in the current run: one built-in fills it and translate reads it, so a change affects later
 * calls in that run.
 */
#include "builtins/kex_builtins.h"
#include "evaluation/kex_eval.h"
#include "evaluation/kex_ops.h"
#include "evaluation/kex_value_internal.h"

#include <cctype>
#include <cstring>

// String and group built-ins. Positions given to substr, index, pos and
// rpos count from 1; uppercase and lowercase take offsets from 0.

KEX_BUILTIN(kex_substr_func)
{
    (void)self;
    // The start must be at least 1, or from - 1 below would wrap around to a huge unsigned offset.
    if (argc < 2 || argc > 3 || !kex_is_string(args[0]) || !kex_is_integer(args[1])
        || args[1].get_integer_value() < 1)
        return kex_refuse("wrong arguments to substr");
    std::string s = kex_text(args[0]);
    std::size_t from = static_cast<std::size_t>(args[1].get_integer_value());
    // A start beyond the end gives the empty string.
    std::string part = from - 1 < s.size() ? s.substr(from - 1) : std::string();
    if (argc == 3) {
        // The third argument is the last position, not a length, so it may equal the start but not
        // lie before it.
        if (!kex_is_integer(args[2]) || args[2].get_integer_value() < args[1].get_integer_value()) {
            result->set_invalid();
            return kex_refuse("wrong third argument to substr");
        }
        // Both ends are included: positions 2 to 4 give a count of 3, so "abcdef" yields "bcd". An
        // end past the text changes nothing, since count is then not below the size of part.
        std::size_t count = static_cast<std::size_t>(args[2].get_integer_value() - args[1].get_integer_value()) + 1;
        if (count < part.size())
            part.resize(count);
    }
    result->set_string(part.data(), part.size());
}

// Answers an element of a group or the code of a byte in a string. A position outside the value is
// not refused: result simply stays as it was passed in.
KEX_BUILTIN(kex_index_func)
{
    (void)self;
    if (argc != 2 || !kex_is_integer(args[1]))
        return kex_refuse("wrong arguments to index");
    int n = args[1].get_integer_value();
    if (auto* rep = args[0].group_rep()) {
        if (n >= 1 && static_cast<std::size_t>(n) <= rep->size())
            *result = rep->at(static_cast<std::size_t>(n - 1));
        return;
    }
    if (!kex_is_string(args[0]))
        return kex_refuse("wrong arguments to index");
    // The byte is read as signed, so 0xE4 answers -28 and not 228.
    if (n >= 1 && n <= args[0].get_string_length())
        result->set_integer(static_cast<signed char>(args[0].get_string_value()[n - 1]));
}

namespace {

// Common body of pos and rpos, where last selects the rightmost match. Looking for "bc" in
// "abcabc", find gives offset 1 and the answer 2, while rfind gives offset 4 and the answer 5. The
// added 1 keeps 0 free to mean not found.
void position(Kex_symbol_rec* args, int argc, Kex_symbol_rec* result, bool last, const char* refusal)
{
    if (argc == 2 && args[0].type() == symbol_group) {
        result->set_invalid();
        return kex_refuse("at the time no groups are valid");
    }
    if (argc != 2 || !kex_is_string(args[0]) || !kex_is_string(args[1]))
        return kex_refuse(refusal);
    std::string s = kex_text(args[0]);
    std::string t = kex_text(args[1]);
    // find reports an empty text at offset 0, which would turn into position 1, so this case is
    // answered as not found beforehand.
    if (t.empty()) {
        result->set_integer(0);
        return;
    }
    std::size_t at = last ? s.rfind(t) : s.find(t);
    result->set_integer(at == std::string::npos ? 0 : static_cast<int32_t>(at + 1));
}

} // namespace

KEX_BUILTIN(kex_pos_func)
{
    (void)self;
    position(args, argc, result, false, "wrong arguments to pos");
}

KEX_BUILTIN(kex_rpos_func)
{
    (void)self;
    position(args, argc, result, true, "wrong arguments to rpos");
}

KEX_BUILTIN(kex_len_func)
{
    (void)self;
    if (argc == 1 && kex_is_string(args[0]))
        result->set_integer(args[0].get_string_length());
    else if (argc == 1 && args[0].type() == symbol_group)
        result->set_integer(kex_group_length(&args[0]));
    else
        kex_refuse("invalid argument to len");
}

KEX_BUILTIN(kex_chr_func)
{
    (void)self;
    if (argc != 1 || !kex_is_integer(args[0]) || args[0].get_integer_value() < 0 || args[0].get_integer_value() > 255)
        return kex_refuse("invalid argument to chr");
    int c = args[0].get_integer_value();
    // Code 0 gives an empty string rather than a string holding one zero byte.
    if (c == 0)
        result->set_string("");
    else {
        char text[2] = {static_cast<char>(c), '\0'};
        result->set_string(text, 1);
    }
}

KEX_BUILTIN(kex_string_func)
{
    (void)self;
    if (argc < 1 || argc > 4)
        return kex_refuse("wrong arguments to string");
    // A lone string is handed back unformatted. Once a width, precision or format is passed, even
    // a string goes through kex_format_value.
    if (argc == 1 && kex_is_string(args[0])) {
        *result = args[0];
        return;
    }
    // An argument of type invalid counts as left out, so a script can give a precision without a
    // width. An argument of a wrong type leaves its field at the default of Kex_format.
    Kex_format f;
    if (argc >= 2 && args[1].type() != symbol_invalid) {
        if (kex_is_integer(args[1]))
            f.width = args[1].get_integer_value();
        else
            kex_refuse("invalid length");
    }
    if (argc >= 3 && args[2].type() != symbol_invalid) {
        if (kex_is_integer(args[2]))
            f.precision = args[2].get_integer_value();
        else
            kex_refuse("invalid precision");
    }
    if (argc >= 4 && args[3].type() != symbol_invalid) {
        if (kex_is_string(args[3]))
            f.letter = args[3].get_string_value()[0];
        else
            kex_refuse("invalid format");
    }
    // result is set only when formatting succeeds and yields some text; otherwise it keeps what
    // the caller put there.
    std::string text;
    if (args[0].type() != symbol_invalid && kex_format_value(args[0], f, text) && !text.empty())
        result->set_string(text.data(), text.size());
}

namespace {

// Common body of uppercase and lowercase. The optional second and third arguments are the first
// and last offset to convert, and the text outside them is returned unchanged. With offsets 1 and
// 2, uppercase turns "abcd" into "aBCd".
void change_case(Kex_symbol_rec* args, int argc, Kex_symbol_rec* result, bool upper, const char* refusal)
{
    if (argc < 1 || argc > 3 || !kex_is_string(args[0]))
        return kex_refuse(refusal);
    std::string s = kex_text(args[0]);
    long len = static_cast<long>(s.size());
    long from = 0;
    if (argc >= 2) {
        if (!kex_is_integer(args[1]) || args[1].get_integer_value() < 0) {
            result->set_invalid();
            return kex_refuse("invalid second argument");
        }
        from = args[1].get_integer_value();
        // A start past the end is clamped to the length, so without a third argument nothing is
        // converted and the text comes back as it was.
        if (from > len)
            from = len;
    }
    if (argc >= 3) {
        if (!kex_is_integer(args[2]) || args[2].get_integer_value() < 0) {
            result->set_invalid();
            return kex_refuse("invalid third argument");
        }
        long to = args[2].get_integer_value();
        if (to < len)
            len = to;
    }
    // From here len is the last offset asked for, or the text size when no smaller one was given.
    // Offsets 3 and 1 end up here, as does a start clamped to 4 with an end of 2.
    if (len < from) {
        result->set_invalid();
        return kex_refuse("invalid convertion range");
    }
    // The end is included, hence the <=. The second condition is needed when len is still the text
    // size, which is one past the last byte.
    for (long i = from; i <= len && i < static_cast<long>(s.size()); ++i) {
        // toupper and tolower are defined only for unsigned char values and EOF, so a negative
        // char must be converted first.
        unsigned char c = static_cast<unsigned char>(s[static_cast<std::size_t>(i)]);
        s[static_cast<std::size_t>(i)] = static_cast<char>(upper ? std::toupper(c) : std::tolower(c));
    }
    result->set_string(s.data(), s.size());
}

} // namespace

KEX_BUILTIN(kex_uppercase_func)
{
    (void)self;
    change_case(args, argc, result, true, "wrong arguments to uppercase");
}

KEX_BUILTIN(kex_lowercase_func)
{
    (void)self;
    change_case(args, argc, result, false, "wrong arguments to lowercase");
}

KEX_BUILTIN(kex_translate_func)
{
    (void)self;
    // The table belongs to the run, so without a current run there is nothing to translate with.
    if (argc != 1 || !kex_is_string(args[0]) || !kex_current_run)
        return kex_refuse("invalid argument to translate function");
    std::string out;
    const char* s = args[0].get_string_value();
    for (int i = 0, n = args[0].get_string_length(); i < n; ++i) {
        // The unsigned cast keeps bytes above 127 from becoming negative indexes. An empty entry
        // means that the byte stands for itself.
        const std::string& entry = kex_current_run->translation[static_cast<unsigned char>(s[i])];
        if (!entry.empty())
            out += entry;
        else
            out += s[i];
        // One byte may grow into a long entry, so the limit is tested after each step and not once
        // at the end.
        if (out.size() > kex_max_string_length)
            return kex_report_runtime_error("string too long", nullptr);
    }
    result->set_string(out.data(), out.size());
}

KEX_BUILTIN(kex_translation_table_func)
{
    (void)self;
    (void)result;
    Kex_run* run = kex_current_run;
    if (!run)
        return;
    // A call without arguments resets the table, after which every byte translates to itself.
    if (argc == 0) {
        for (auto& entry : run->translation)
            entry.clear();
        return;
    }
    auto* rep = argc == 1 ? args[0].group_rep() : nullptr;
    if (!rep)
        return kex_refuse("invalid entry in translation table");
    // The argument is a group of pairs, each a byte code and its replacement: the pair 65 and "Ae"
    // makes translate write "Ae" for "A". Pairs are stored as they are met, so those ahead of an
    // invalid pair stay in force, and a later pair for the same code wins.
    for (std::size_t i = 0; i < rep->size(); ++i) {
        auto* pair = rep->at(i).group_rep();
        if (!pair || pair->size() != 2 || !kex_is_integer(pair->at(0)) || !kex_is_string(pair->at(1))
            || pair->at(0).get_integer_value() < 0 || pair->at(0).get_integer_value() > 255)
            return kex_refuse("invalid entry in translation table");
        run->translation[pair->at(0).get_integer_value()] = kex_text(pair->at(1));
    }
}

KEX_BUILTIN(kex_type_func)
{
    (void)self;
    if (argc != 1)
        return kex_refuse("invalid argument to type");
    // An object answers the name of its declared type, or "object" when it has none; other values
    // answer the name of their kind.
    if (args[0].type() == symbol_object) {
        Kex_object_type* type = args[0].get_object_type();
        result->set_string(type ? type->name : "object");
        return;
    }
    result->set_static_string(kex_kind_name(args[0]));
}

KEX_BUILTIN(kex_empty_func)
{
    (void)self;
    if (argc != 1 || args[0].type() != symbol_group)
        return kex_refuse("invalid argument to empty");
    result->set_boolean(kex_group_length(&args[0]) == 0);
}

KEX_BUILTIN(kex_search_func)
{
    (void)self;
    if (argc != 1 || !kex_is_string(args[0]))
        return kex_refuse("invalid argument to search");
    // Without a current run the search is unrestricted and has no program to look in.
    bool restricted = kex_current_run && kex_current_run->restricted;
    kex_lookup_symbol_sources(args[0].get_string_value(), *result, restricted,
                              kex_current_run ? kex_current_run->program.get() : nullptr);
}
