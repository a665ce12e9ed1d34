#include "run_attrib_object.h"

#include "dbm/zor_node.h"
#include "dbm/zor_value.h"
#include "pcl/pcl.h"

#include <memory>
#include <unordered_map>

// Scripts ask an object for the type of its value at every attribute they
// read or set on it. The object keeps a pointer to the kind record of its
// value's spec; the record stays where it is and answers while the registry
// and the spec's type name are the ones it was found with.

namespace object_attr {

namespace {

struct Value_kind {
    const Zor_value_node_spec* spec = nullptr;  // none: a value without a spec
    const char* name = nullptr;
    Kex_object_type* type = nullptr;
    unsigned serial = 0;
};

// Never destroyed: objects may ask during the process's exit.
std::unordered_map<const Zor_value_node_spec*, std::unique_ptr<Value_kind>>& kinds()
{
    static auto* table = new std::unordered_map<const Zor_value_node_spec*, std::unique_ptr<Value_kind>>;
    return *table;
}

// A value without a spec is a plain value whatever the registry holds.
Value_kind plain_value_kind{nullptr, nullptr, &kex_zor_value_type, 0};

inline bool current(const Value_kind* k)
{
    return k->spec == nullptr || (k->serial == kex_registry_serial() && k->name == k->spec->kex_type_name);
}

[[gnu::noinline]] Kex_object_type* find_kind(Zor_object* o)
{
    Zor_value* v = main_value(o);
    if (v == nullptr)
        return nullptr;
    zor_node_rec* node = v->get_node();
    const Zor_value_node_spec* spec = node != nullptr ? dbm_value_spec(node) : nullptr;
    Value_kind* kind = &plain_value_kind;
    if (spec != nullptr) {
        auto& slot = kinds()[spec];
        if (!slot)
            slot = std::make_unique<Value_kind>();
        kind = slot.get();
        if (kind->spec == nullptr || !current(kind))
            *kind = Value_kind{spec, spec->kex_type_name, pcl_value_kex_type(node), kex_registry_serial()};
    }
    o->keep_value_kind(kind);
    return kind->type;
}

} // namespace

Kex_object_type* main_value_kex_type(Zor_object* o)
{
    if (const auto* k = static_cast<const Value_kind*>(o->value_kind()); k != nullptr && current(k))
        return k->type;
    return find_kind(o);
}

void rename_value_kex_type(Zor_value_node_spec* spec, const char* name)
{
    spec->kex_type_name = name;
    ++dbm_value_kind_serial;
}

} // namespace object_attr
