// Defaults of the module's file-name parameters.

#include "d23bs_core/s_file_defaults.h"

#include "basic_records/v_filename.h"
#include "basic_records/v_filename_types.h"

#include "dbm/zor_action.h"
#include "runtime/zor_heap.h"

#include <cstdint>
#include <memory>
#include <string>

namespace {

std::string& default_pattern()
{
    static std::string pattern = "*";
    return pattern;
}

file_type_list& default_types()
{
    static file_type_list types;
    return types;
}

// Saved defaults live in the global data heap under the action, its
// unique number and one of the two key objects below.
Zor_heap& saved() { return glob_zor_heap; }
const char pattern_key = 'p';
const char types_key = 't';

const void* number_key(const Zor_action* action)
{
    return reinterpret_cast<const void*>(static_cast<std::uintptr_t>(action->get_unique_nr()));
}

}  // namespace

const char* d23bs_get_default_pattern() { return default_pattern().c_str(); }

void d23bs_set_default_pattern(const char* pattern) { default_pattern() = pattern ? pattern : "*"; }

file_type_list& d23bs_get_default_file_types() { return default_types(); }

void d23bs_set_default_file_types(const file_type_list* types)
{
    if (types == nullptr)
        default_types() = file_type_list{};
    else if (types != &default_types())
        default_types() = *types;
}

void d23bs_push_default_pattern(Zor_action* action, const char* pattern)
{
    if (action == nullptr)
        return;
    // A second push for the action replaces the first's saved copy.
    d23bs_pop_default_pattern(action);
    auto copy = std::make_unique<std::string>(default_pattern());
    saved().put_data(copy.release(), action, number_key(action), &pattern_key);
    d23bs_set_default_pattern(pattern);
}

void d23bs_push_default_file_types(Zor_action* action, const file_type_list* types)
{
    if (action == nullptr)
        return;
    d23bs_pop_default_file_types(action);
    auto copy = std::make_unique<file_type_list>(default_types());
    saved().put_data(copy.release(), action, number_key(action), &types_key);
    d23bs_set_default_file_types(types);
}

void d23bs_pop_default_pattern(Zor_action* action)
{
    if (action == nullptr)
        return;
    std::unique_ptr<std::string> copy(
        static_cast<std::string*>(saved().get_data(action, number_key(action), &pattern_key)));
    if (!copy)
        return;
    saved().remove_data(action, number_key(action), &pattern_key);
    default_pattern() = *copy;
}

void d23bs_pop_default_file_types(Zor_action* action)
{
    if (action == nullptr)
        return;
    std::unique_ptr<file_type_list> copy(
        static_cast<file_type_list*>(saved().get_data(action, number_key(action), &types_key)));
    if (!copy)
        return;
    saved().remove_data(action, number_key(action), &types_key);
    default_types() = *copy;
}

void d23bs_set_filename_defaults(Basic_filename* value, const Zor_action* action)
{
    if (value == nullptr)
        return;
    if (action != nullptr && action->first_exec_on()) {
        if (value->dir_name().strlen() == 0)
            value->dir_name() = ".";
        if (value->file_name().strlen() == 0)
            value->file_name() = "std";
        if (value->file_ext().strlen() == 0)
            value->file_ext() = d23bs_get_default_pattern();
        value->file_types = default_types();
    }
    value->preview = true;
}
