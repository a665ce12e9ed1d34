// A world made after the first makes its own origin point while its action
// closes, before the journal has the world's statement. That origin is
// made with the journal off and bound after the world's statement through
// "world_origin": a replay makes it again with the world, and the
// statement finds it there instead of making a second one.

#include "d2con_core/s_world_origin.h"

#include "d2con_schema/d2con_nodes_objects.h"

#include "basic_records/v_pattern.h"
#include "dbm/dbm_journal.h"
#include "dbm/dbm_journal_off.h"
#include "dbm/zor_action.h"
#include "dbm/zor_object.h"
#include "kex/kex_error.h"
#include "kex/kex_symbol.h"
#include "kex/kex_system_types.h"
#include "kex/kex_types.h"

#include <string>
#include <unordered_map>

namespace {

// The worlds whose origins wait for the world's statement.
std::unordered_map<Zor_object*, Zor_object*>& waiting_origins()
{
    static std::unordered_map<Zor_object*, Zor_object*> origins;
    return origins;
}

void bind_origin_after_world(Zor_action* action)
{
    Zor_object* world = action != nullptr ? action->select_result() : nullptr;
    auto at = waiting_origins().find(world);
    if (at == waiting_origins().end())
        return;
    Zor_object* origin = at->second;
    waiting_origins().erase(at);
    if (d2con_find_world_origin(world) != origin)
        return;
    dbm_protocol_text(
        (dbm_object_variable(origin) + " = world_origin (" + dbm_object_variable(world) + ")\n").c_str());
    dbm_protocol_end_statement();
    origin->set_flag(flag_already_protocolled, true);
    if (Zor_action* made_by = origin->get_is_created_by())
        made_by->set_flag(flag_already_protocolled, true);
}

void world_origin(Kex_symbol_rec*, Kex_symbol_rec* args, int n, Kex_symbol_rec* result)
{
    Zor_object* world = nullptr;
    if (n < 1 || !kex_read_object(args[0].deref(), &world, &kex_zor_object_type) || world == nullptr ||
        world->get_main_type() != &n_d2con_world) {
        kex_command_error("ERROR: KEX function 'world_origin':\n       Syntax: world_origin (Zor_object:world)", 999);
        return;
    }
    basic_return_object(result, d2con_get_world_origin(world));
}

const kex_func_rec world_origin_functions[] = {
    {"world_origin", world_origin},
    {nullptr, nullptr},
};

}  // namespace

Zor_object* d2con_make_own_world_origin(Zor_object* world)
{
    Zor_action* owner = world != nullptr ? world->get_is_created_by() : nullptr;
    if (owner == nullptr || !dbm_protocol_on() || owner->get_flag(flag_already_protocolled) ||
        d2con_find_world_origin(world) != nullptr)
        return d2con_get_world_origin(world);
    Zor_object* origin = nullptr;
    {
        Dbm_journal_off off;
        origin = d2con_get_world_origin(world);
    }
    if (origin != nullptr)
        waiting_origins()[world] = origin;
    return origin;
}

void d2con_forget_own_world_origin(Zor_object* world)
{
    waiting_origins().erase(world);
}

void d2con_register_world_origin_journal()
{
    static Kex_function_table table("d2con_world_origin_functions", world_origin_functions);
    dbm_add_after_creation_statement(&bind_origin_after_world);
}
