// The services of the parts lists (see v2uru_core/s_bom.h).

#include "v2uru_core/s_bom.h"

#include "v2uru_core/s_annotation_inputs.h"
#include "v2uru_core/s_application.h"
#include "v2uru_schema/v2uru_nodes_objects.h"
#include "v2uru_schema/v2uru_nodes_enums.h"
#include "v2uru_schema/v2uru_nodes_actions_symbol.h"
#include "v2uru_values/v_symbol_rec.h"

#include "basic_core/v_user_rec.h"
#include "basic_records/v_filename.h"

#include "dbm/zor_action.h"
#include "dbm/zor_object.h"
#include "dbm/zor_par.h"
#include "runtime/fut.h"
#include "runtime/mes.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string_view>
#include <unordered_set>
#include <utility>

namespace {

// Null stands for anything that is not a balloon: a null object, another main type, a missing or
// different geometry value, or a symbol of another kind. Callers therefore test one pointer before
// reading texts.
const symbol_rec* balloon_of(Zor_object* object)
{
    if (object == nullptr || object->get_main_type() != &n_v2uru_symbol)
        return nullptr;
    const auto* r = dynamic_cast<const V2uru_symbol_rec*>(object->GET_OBJVAL(&n_v2uru_symbol_geo));
    return r != nullptr && r->kind == symbol_rec::kind_balloon ? r : nullptr;
}

// One part of a key: a number before every text; numbers by value, texts
// byte by byte.
int compare_part(bool a_number, double a_value, const std::string& a_text, bool b_number, double b_value,
                 const std::string& b_text)
{
    if (a_number != b_number)
        return a_number ? 1 : -1;
    if (a_number)
        return a_value < b_value ? -1 : (a_value > b_value ? 1 : 0);
    // strcmp promises just the sign of its result, so it is reduced to -1, 0 or 1, the values the
    // number branch gives.
    const int c = std::strcmp(a_text.c_str(), b_text.c_str());
    return c < 0 ? -1 : (c > 0 ? 1 : 0);
}

}  // namespace

// Leading blanks are skipped by sscanf, and an empty text is no number. The value is written on
// success alone, so a caller's variable keeps its content when the text is refused.
bool v2uru_bom_text_is_number(const char* text, double* value)
{
    if (text == nullptr)
        return false;
    double number = 0.0;
    // Room for the one character of %1s and its terminating zero. "12" and "12 " convert one item,
    // "12a" and "12 a" convert two, and "a" converts none, so a count of exactly one means a plain
    // number.
    char word[2];
    // Exactly one item: the number, and no word after it.
    if (std::sscanf(text, "%lf%1s", &number, word) != 1)
        return false;
    if (value != nullptr)
        *value = number;
    return true;
}

// Each half of the key is held either as a number or as a text, never both; null counts as the
// empty text. Since numbers are compared by value, "10" and "10.0" make equal keys.
bom_balloon_key v2uru_bom_key(const char* position, const char* identification)
{
    bom_balloon_key key;
    key.pos_is_number = v2uru_bom_text_is_number(position, &key.pos_value);
    if (!key.pos_is_number)
        key.pos_text = position != nullptr ? position : "";
    key.ident_is_number = v2uru_bom_text_is_number(identification, &key.ident_value);
    if (!key.ident_is_number)
        key.ident_text = identification != nullptr ? identification : "";
    return key;
}

// The identification matters only when the positions tie. Positions "2" and "10" give -1 because
// they compare as numbers, while byte order would put "10" first.
int v2uru_compare_bom_keys(const bom_balloon_key& a, const bom_balloon_key& b)
{
    const int by_position =
            compare_part(a.pos_is_number, a.pos_value, a.pos_text, b.pos_is_number, b.pos_value, b.pos_text);
    if (by_position != 0)
        return by_position;
    return compare_part(a.ident_is_number, a.ident_value, a.ident_text, b.ident_is_number, b.ident_value,
                        b.ident_text);
}

// Finds how many balloons from first on can become one row. With keys A A A B and quantities "2",
// "3", "x", "1", a start at 0 gives end 2 and quantity 5; a start at 2 gives end 3 and no sum,
// since "x" is not a number.
V2uru_bom_run v2uru_bom_sum_run(const std::vector<bom_balloon_key>& keys, const std::vector<std::string>& quantities,
                                std::size_t first)
{
    V2uru_bom_run run;
    // The end always lies past first, even on the early returns, so a walk that continues at
    // run.end moves forward.
    run.end = first + 1;
    // Vectors of unequal length are read up to the shorter one.
    const std::size_t size = std::min(keys.size(), quantities.size());
    double sum = 0.0;
    if (first >= size || !v2uru_bom_text_is_number(quantities[first].c_str(), &sum))
        return run;
    std::size_t next = first + 1;
    double quantity = 0.0;
    // Each next balloon is compared with the one before it, as the walk
    // makes it the current one.
    while (next < size && v2uru_compare_bom_keys(keys[next - 1], keys[next]) == 0 &&
           v2uru_bom_text_is_number(quantities[next].c_str(), &quantity)) {
        sum += quantity;
        ++next;
    }
    // A balloon that found no partner returns before the quantity is set, which leaves that field
    // as the run was constructed.
    if (next == first + 1)
        return run;
    run.end = next;
    run.quantity = sum;
    return run;
}

bool v2uru_is_part_balloon(Zor_object* object)
{
    if (object == nullptr || object->get_main_type() != &n_v2uru_symbol)
        return false;
    // The creating action, where there is one, decides by its node alone; the geometry value is
    // consulted for an object without a creator.
    const Zor_action* creator = object->get_is_created_by();
    if (creator == nullptr)
        return balloon_of(object) != nullptr;
    return creator->get_node() == &n_v2uru_symbol_balloon || creator->get_node() == &n_v2uru_symbol_balcopy;
}

int v2uru_compare_balloons(Zor_object* a, Zor_object* b)
{
    // Anything balloon_of refuses gets the key of two empty texts, so null objects can be compared
    // too and are equal to each other.
    const auto key = [](Zor_object* o) {
        const symbol_rec* r = balloon_of(o);
        return r != nullptr ? v2uru_bom_key(r->position_text.content(), r->identification_text.content())
                            : v2uru_bom_key("", "");
    };
    return v2uru_compare_bom_keys(key(a), key(b));
}

// The three vectors returned run in parallel: index i means the same balloon in each.
// v2uru_bom_sum_run relies on this when it reads keys and quantities by one index, and on equal
// keys lying next to each other.
V2uru_bom_order v2uru_order_balloons(const std::vector<Zor_object*>& balloons, bool descending)
{
    // Each balloon's key is read once; the sort moves indices.
    std::vector<bom_balloon_key> keys;
    std::vector<std::string> quantities;
    keys.reserve(balloons.size());
    quantities.reserve(balloons.size());
    for (Zor_object* b : balloons) {
        // An object without a balloon record still gets an entry, or the indices of the vectors
        // would drift apart. Its empty quantity is not a number, so it never joins a sum.
        const symbol_rec* r = balloon_of(b);
        keys.push_back(r != nullptr ? v2uru_bom_key(r->position_text.content(), r->identification_text.content())
                                    : v2uru_bom_key("", ""));
        quantities.emplace_back(r != nullptr ? r->quantity_text.content() : "");
    }
    std::vector<std::size_t> at(balloons.size());
    for (std::size_t i = 0; i < at.size(); ++i)
        at[i] = i;
    // Equal balloons keep their incoming order in both directions, because descending turns the
    // comparison round and not the finished list. Positions 2, 1, 2 give the indices 1, 0, 2
    // ascending and 0, 2, 1 descending.
    std::stable_sort(at.begin(), at.end(), [&keys, descending](std::size_t a, std::size_t b) {
        const int c = v2uru_compare_bom_keys(keys[a], keys[b]);
        return descending ? c > 0 : c < 0;
    });
    V2uru_bom_order order;
    order.balloons.reserve(at.size());
    order.keys.reserve(at.size());
    order.quantities.reserve(at.size());
    for (std::size_t i : at) {
        order.balloons.push_back(balloons[i]);
        // Moving out is possible here because the sort, which reads the keys, is over and each
        // index occurs once in at.
        order.keys.push_back(std::move(keys[i]));
        order.quantities.push_back(std::move(quantities[i]));
    }
    return order;
}

V2uru_bom_parts v2uru_collect_bom_parts(const std::vector<Zor_object*>& picked)
{
    V2uru_bom_parts parts;
    std::unordered_set<Zor_object*> taken;
    // The insertion comes last in the condition, so just accepted balloons enter the set. One
    // picked both directly and through a user-defined object is listed once, at its first place.
    const auto take = [&](Zor_object* o) {
        if (!o->deleted_on() && v2uru_is_part_balloon(o) && taken.insert(o).second)
            parts.balloons.push_back(o);
    };
    const auto ends_with = [](const char* text, std::string_view end) {
        const std::string_view t = text != nullptr ? text : "";
        // The size test must come first: for a shorter text the subtraction would wrap round and
        // substr would throw.
        return t.size() >= end.size() && t.substr(t.size() - end.size()) == end;
    };
    for (Zor_object* o : picked) {
        if (o == nullptr)
            continue;
        if (o->get_main_type() == &n_v2uru_symbol) {
            take(o);
            continue;
        }
        if (!o->get_flag(flag_user_type))
            continue;
        const char* type = o->get_main_type() != nullptr ? o->get_main_type()->name : nullptr;
        // An object whose type name ends this way becomes the frame and its content is not
        // searched for balloons. With several such picks the last one stays.
        if (ends_with(type, "land") || ends_with(type, "port")) {
            parts.frame = o;
            continue;
        }
        const auto* content = dynamic_cast<const Basic_user_rec*>(o->get_user_rec());
        if (content == nullptr || content->hidden_default)
            continue;
        // Just the direct members are looked at; a user-defined object nested inside is not
        // opened.
        for (Zor_object* inner = content->first_object(); inner != nullptr; inner = Zor_basket_rec::next_object(inner))
            if (inner->get_main_type() == &n_v2uru_symbol)
                take(inner);
    }
    return parts;
}

std::vector<Zor_object*> v2uru_bom_picks(Zor_action* command, zor_node_rec* picks, const zor_node_rec* balloon,
                                         const zor_node_rec* user)
{
    std::vector<Zor_object*> picked;
    Zor_star* star = v2uru_star_par(command, picks);
    for (Zor_par* e = star != nullptr ? star->first() : nullptr; e != nullptr; e = e->get_next()) {
        // A member is tried as a balloon first and as a user-defined object second; one that is
        // neither is dropped. The order of the picks is kept, and a missing star gives an empty
        // list.
        Zor_object* o = v2uru_member_object(e, balloon);
        if (o == nullptr)
            o = v2uru_member_object(e, user);
        if (o != nullptr)
            picked.push_back(o);
    }
    return picked;
}

std::string v2uru_bom_path(const Basic_filename& file)
{
    Zor_dynstring path = file.full_path();
    if (!path.is_empty())
        fut_extend_filename(path);
    return path.content();
}

// Opening the file is itself the test, and it is closed at once. A failure has already been
// reported when false comes back, so callers need no message of their own.
bool v2uru_bom_file_readable(const std::string& path)
{
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (file == nullptr) {
        mes_report_error(nullptr, 3, MES_ERROR, "File  %s  cannot be opened for read access", path.c_str());
        return false;
    }
    std::fclose(file);
    return true;
}

// "partline" becomes "partheader", and "line" alone becomes "header". The comparison is
// case-sensitive, and header_name stays untouched when the ending is missing.
bool v2uru_bom_header_name(const std::string& line_name, std::string* header_name)
{
    constexpr std::size_t suffix = 4;  // "line"
    if (line_name.size() < suffix || line_name.compare(line_name.size() - suffix, suffix, "line") != 0)
        return false;
    if (header_name != nullptr)
        *header_name = line_name.substr(0, line_name.size() - suffix) + "header";
    return true;
}

bool v2uru_bom_file_names(const Basic_filename& line_file, std::string* line_path, std::string* header_path)
{
    const std::string line = v2uru_bom_path(line_file);
    // Handed out before the checks, so the caller has the line's path even if the function fails.
    // The header's path is set only after the line file was readable and its name ended in "line".
    if (line_path != nullptr)
        *line_path = line;
    if (!v2uru_bom_file_readable(line))
        return false;
    std::string header_name;
    if (!v2uru_bom_header_name(line_file.basename.content(), &header_name)) {
        mes_report_error(v2uru_application(), 6, MES_ERROR, "Filename does not contain 'line'");
        return false;
    }
    Basic_filename header;
    // The header starts as a copy of the line's file name and then gets its own basename, so the
    // two differ in that part.
    header.COPY(const_cast<Basic_filename*>(&line_file), 0);
    header.basename = header_name.c_str();
    const std::string header_full = v2uru_bom_path(header);
    if (header_path != nullptr)
        *header_path = header_full;
    return v2uru_bom_file_readable(header_full);
}

// The program is changed in place and "sum" is appended on every call in the summing mode, so call
// this once for a name: "list" becomes "listsum", a second call would make "listsumsum".
void v2uru_bom_program_name(const zor_node_rec* mode, Basic_filename& program)
{
    if (mode == &n_v2uru_sum_pos_sum)
        program.basename = (std::string(program.basename.content()) + "sum").c_str();
    if (std::strcmp(program.extension.content(), "kex") != 0)
        program.extension = "kex";
}
