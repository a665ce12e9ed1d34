// String built-ins: lengths, positions, parts, case, translation, kinds and
// the text form of values.

#include "s_v3_kexlib_args.h"
#include "s_v3_kexlib_builtins.h"

#include "v3_kexlib/v3_kexlib_text.h"

#include "v3_base/v3_files.h"

#include <cstring>
#include <vector>

std::string v3_kexlib_value_text(const v3_kex_symbol& value, std::size_t limit)
{
    std::vector<char> buffer(limit + 1);
    const int written = v3_kex_format_value(&value, buffer.data(), 0, 0, 0, static_cast<int>(buffer.size()));
    return written < 0 ? std::string() : std::string(buffer.data(), std::strlen(buffer.data()));
}

std::string v3_kexlib_expand(const char* name) { return v3_fut_expand_name(name ? name : ""); }

namespace {
V3_translation_table translation() { return V3_translation_table(v3_kex_translation_table()); }
} // namespace

V3_KEXLIB_BUILTIN(v3_kexlib_len)
{
    if (count == 1 && v3_kexlib_is_string(args[0]))
        v3_kex_set_integer(result, static_cast<int32_t>(std::strlen(args[0].text)));
    else if (count == 1 && v3_kexlib_is(args[0], v3_kex_group))
        v3_kex_set_integer(result, v3_kex_group_count(&args[0]));
    else
        v3_kexlib_refuse("invalid argument to len");
}

V3_KEXLIB_BUILTIN(v3_kexlib_chr)
{
    if (count != 1 || !v3_kexlib_is_integer(args[0]) || args[0].integer < 0 || args[0].integer > 255)
        return v3_kexlib_refuse("invalid argument to chr");
    const char text[2] = {static_cast<char>(args[0].integer), 0};
    v3_kex_set_string_copy(result, text);
}

V3_KEXLIB_BUILTIN(v3_kexlib_empty)
{
    v3_kex_group_link* first = nullptr;
    if (count != 1 || !v3_kex_get_group(&args[0], &first))
        return v3_kexlib_refuse("invalid argument to empty");
    v3_kex_set_boolean(result, first ? 0 : v3_kex_true);
}

V3_KEXLIB_BUILTIN(v3_kexlib_type)
{
    if (count != 1)
        return v3_kexlib_refuse("invalid argument to type");
    if (v3_kexlib_is(args[0], v3_kex_object) && args[0].object.type)
        v3_kex_set_string(result, args[0].object.type->name);
    else
        v3_kex_set_string(result, v3_kex_kind_name(args[0].kind));
}

V3_KEXLIB_BUILTIN(v3_kexlib_substr)
{
    if (count < 2 || count > 3 || !v3_kexlib_is_string(args[0]) || !v3_kexlib_is_integer(args[1])
        || args[1].integer < 1)
        return v3_kexlib_refuse("wrong arguments to substr");
    std::optional<int32_t> to;
    if (count == 3) {
        if (!v3_kexlib_is_integer(args[2]) || args[2].integer < args[1].integer)
            return v3_kexlib_refuse_invalid(result, "wrong third argument to substr");
        to = args[2].integer;
    }
    v3_kexlib_set_text(result, v3_kexlib_substr(args[0].text, args[1].integer, to));
}

V3_KEXLIB_BUILTIN(v3_kexlib_index)
{
    if (count == 2 && v3_kexlib_is_integer(args[1])) {
        const int32_t n = args[1].integer;
        if (v3_kexlib_is(args[0], v3_kex_group)) {
            v3_kex_group_link* link = args[0].group.first;
            for (int32_t i = 1; link && i < n; ++i)
                link = link->next;
            if (n >= 1 && link)
                *result = *link->element;
            return;
        }
        if (v3_kexlib_is_string(args[0])) {
            const std::size_t length = std::strlen(args[0].text);
            if (n >= 1 && static_cast<std::size_t>(n) <= length)
                v3_kex_set_integer(result, static_cast<signed char>(args[0].text[n - 1]));
            return;
        }
    }
    v3_kexlib_refuse("wrong arguments to index");
}

namespace {
void position(v3_kex_symbol* args, int count, v3_kex_symbol* result, bool last, const char* refusal)
{
    if (count >= 1 && v3_kexlib_is(args[0], v3_kex_group))
        return v3_kexlib_refuse_invalid(result, "at the time no groups are valid");
    if (count != 2 || !v3_kexlib_is_string(args[0]) || !v3_kexlib_is_string(args[1]))
        return v3_kexlib_refuse(refusal);
    v3_kex_set_integer(result, last ? v3_kexlib_rpos(args[0].text, args[1].text)
                                    : v3_kexlib_pos(args[0].text, args[1].text));
}

void change_case(v3_kex_symbol* args, int count, v3_kex_symbol* result, bool upper)
{
    if (count < 1 || count > 3 || !v3_kexlib_is_string(args[0]))
        return v3_kexlib_refuse(upper ? "wrong arguments to uppercase" : "wrong arguments to lowercase");
    std::optional<int32_t> from, to;
    if (count >= 2) {
        if (!v3_kexlib_is_integer(args[1]) || args[1].integer < 0)
            return v3_kexlib_refuse_invalid(result, "invalid second argument");
        from = args[1].integer;
    }
    if (count == 3) {
        if (!v3_kexlib_is_integer(args[2]) || args[2].integer < 0)
            return v3_kexlib_refuse_invalid(result, "invalid third argument");
        to = args[2].integer;
    }
    const V3_case_result changed = v3_kexlib_change_case(args[0].text, upper, from, to);
    if (changed.refusal == V3_case_refusal::range)
        return v3_kexlib_refuse_invalid(result, "invalid convertion range");
    v3_kexlib_set_text(result, *changed.text);
}
} // namespace

V3_KEXLIB_BUILTIN(v3_kexlib_pos) { position(args, count, result, false, "wrong arguments to pos"); }
V3_KEXLIB_BUILTIN(v3_kexlib_rpos) { position(args, count, result, true, "wrong arguments to rpos"); }
V3_KEXLIB_BUILTIN(v3_kexlib_uppercase) { change_case(args, count, result, true); }
V3_KEXLIB_BUILTIN(v3_kexlib_lowercase) { change_case(args, count, result, false); }

V3_KEXLIB_BUILTIN(v3_kexlib_translate)
{
    if (!v3_kexlib_one_string(count, args))
        return v3_kexlib_refuse("invalid argument to translate function");
    v3_kexlib_set_text(result, translation().translate(args[0].text));
}

V3_KEXLIB_BUILTIN(v3_kexlib_translation_table)
{
    V3_translation_table table = translation();
    if (count == 0)
        return table.clear();
    v3_kex_group_link* link = nullptr;
    if (count != 1 || !v3_kex_get_group(&args[0], &link))
        return v3_kexlib_refuse("invalid entry in translation table");
    for (; link; link = link->next) {
        const v3_kex_symbol* pair = link->element;
        const v3_kex_group_link* code = pair->kind == v3_kex_group ? pair->group.first : nullptr;
        const v3_kex_group_link* text = code ? code->next : nullptr;
        if (!text || text->next || code->element->kind != v3_kex_integer || code->element->integer < 0
            || code->element->integer > 255 || text->element->kind != v3_kex_string)
            return v3_kexlib_refuse("invalid entry in translation table");
        table.set(static_cast<uint8_t>(code->element->integer), text->element->text);
    }
}

V3_KEXLIB_BUILTIN(v3_kexlib_string)
{
    if (count < 1 || count > 4)
        return v3_kexlib_refuse("wrong arguments to string");
    if (count == 1 && v3_kexlib_is_string(args[0]))
        return v3_kex_set_string(result, args[0].text);
    int width = 0, precision = 0;
    char format = 0;
    if (count >= 2 && args[1].kind != v3_kex_invalid) {
        if (v3_kexlib_is_integer(args[1]))
            width = args[1].integer;
        else
            v3_kexlib_refuse("invalid length");
    }
    if (count >= 3 && args[2].kind != v3_kex_invalid) {
        if (v3_kexlib_is_integer(args[2]))
            precision = args[2].integer;
        else
            v3_kexlib_refuse("invalid precision");
    }
    if (count >= 4 && args[3].kind != v3_kex_invalid) {
        if (v3_kexlib_is_string(args[3]))
            format = args[3].text[0];
        else
            v3_kexlib_refuse("invalid format");
    }
    // No width that large gives text; the least integer has no magnitude.
    if (args[0].kind == v3_kex_invalid || width == INT32_MIN)
        return;
    // On the stack and not cleared: string() runs in the inner loops of
    // programs that build texts.
    char buffer[4000];
    const int written = v3_kex_format_value(&args[0], buffer, width, precision, format, sizeof buffer);
    if (written > 0)
        v3_kex_set_string_copy(result, buffer, static_cast<std::size_t>(written));
}

V3_KEXLIB_BUILTIN(v3_kexlib_search)
{
    if (!v3_kexlib_one_string(count, args))
        return v3_kexlib_refuse("invalid argument to search");
    // A plain name evaluated alone is looked up through the symbol sources,
    // in their order; anything else names nothing.
    const char* cursor = args[0].text;
    char name[33];
    if (!v3_kex_parse_name(&cursor, name, sizeof name) || *cursor)
        return;
    v3_kex_evaluate_text(args[0].text, result, nullptr);
}
