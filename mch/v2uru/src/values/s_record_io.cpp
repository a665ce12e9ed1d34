#include "s_record_io.h"

#include "dbm/zor_action.h"
#include "dbm/zor_node.h"
#include "dbm/zor_par.h"
#include "file_io/fil_input.h"
#include "file_io/fil_output.h"
#include "kex/kex_symbol.h"
#include "kex/kex_system_types.h"

#include <cstring>

V2uru_payload::V2uru_payload(Zor_fil_model_input_class* input)
    : input_(input), in_(input != nullptr ? input->buffer() : nullptr), ok_(in_ != nullptr)
{
}

Zor_dynstring V2uru_payload::text()
{
    Zor_dynstring text;
    if (ok_ && !in_->get_string(text))
        ok_ = false;
    return text;
}

void V2uru_payload::bytes(void* target, int32_t n)
{
    if (take(n))
        in_->get_bytes(target, n);
}

void V2uru_payload::optional_reference(Zor_object** slot)
{
    const uint8_t present = byte();
    if (present > 1)
        ok_ = false;
    else if (present == 1)
        reference(slot);
}

void V2uru_payload::reference(Zor_object** slot)
{
    if (!take(4))
        return;
    fil_read_reference(slot, false);
    if (in_->read_error())
        ok_ = false;
}

bool v2uru_put_optional_reference(Zor_mif_buffer_class* out, Zor_object* object)
{
    if (out == nullptr || !out->put_char(object != nullptr ? 1 : 0))
        return false;
    if (object != nullptr)
        fil_write_object_reference(object);
    return true;
}

V2uru_list::V2uru_list(const Kex_symbol_rec* cell)
{
    const Kex_symbol_rec* list = cell != nullptr ? cell->deref() : nullptr;
    is_list = list != nullptr && kex_init_group_read(list);
    if (!is_list)
        return;
    element_pointer element = nullptr;
    for (bool more = kex_group_get_first(list, &element); more; more = kex_group_next(&element))
        items.push_back(element->deref());
}

void v2uru_store_point(Kex_symbol_rec* list, const GDGVector& point)
{
    Kex_symbol_rec p;
    kex_init_group_return(&p);
    v2uru_store_real(&p, point.x);
    v2uru_store_real(&p, point.y);
    if (point.z != 0.0)
        v2uru_store_real(&p, point.z);
    kex_store_group_symbol(list, &p);
}

void v2uru_store_string(Kex_symbol_rec* list, const char* text)
{
    Kex_symbol_rec s;
    kex_return_string(&s, text);
    kex_store_group_symbol(list, &s);
}

void v2uru_store_real(Kex_symbol_rec* list, double value)
{
    Kex_symbol_rec r;
    kex_return_real(&r, value);
    kex_store_group_symbol(list, &r);
}

void v2uru_store_integer(Kex_symbol_rec* list, int32_t value)
{
    Kex_symbol_rec i;
    kex_return_integer(&i, value);
    kex_store_group_symbol(list, &i);
}

void v2uru_store_pair(Kex_symbol_rec* list, const char* name, const Kex_symbol_rec& value)
{
    Kex_symbol_rec pair;
    kex_init_group_return(&pair);
    v2uru_store_string(&pair, name);
    kex_store_group_symbol(&pair, &value);
    kex_store_group_symbol(list, &pair);
}

bool v2uru_read_number(const Kex_symbol_rec* cell, double* value)
{
    return cell != nullptr && kex_read_real(cell->deref(), value);
}

bool v2uru_read_point(const Kex_symbol_rec* cell, GDGVector* point)
{
    V2uru_list items(cell);
    if (!items.is_list || items.size() < 2 || items.size() > 3)
        return false;
    double c[3] = {0.0, 0.0, 0.0};
    for (std::size_t i = 0; i < items.size(); ++i)
        if (!v2uru_read_number(items.items[i], &c[i]))
            return false;
    point->set(c[0], c[1], c[2]);
    return true;
}

bool v2uru_read_only_string(Kex_symbol_rec*, const char*, Kex_symbol_rec* value)
{
    const char* text = nullptr;
    return kex_read_string(value, &text);
}

bool v2uru_read_only_integer(Kex_symbol_rec*, const char*, Kex_symbol_rec* value)
{
    int32_t n = 0;
    return kex_read_integer(value, n);
}

bool v2uru_read_only_real(Kex_symbol_rec*, const char*, Kex_symbol_rec* value)
{
    double r = 0.0;
    return kex_read_real(value, r);
}

bool v2uru_read_only_boolean(Kex_symbol_rec*, const char*, Kex_symbol_rec* value)
{
    zor_boolean b = false;
    return kex_read_boolean(value, &b);
}

bool v2uru_read_only_object(Kex_symbol_rec*, const char*, Kex_symbol_rec* value)
{
    Zor_object* o = nullptr;
    return kex_read_object(value, &o, &kex_zor_object_type);
}

bool v2uru_read_only_list(Kex_symbol_rec*, const char*, Kex_symbol_rec* value)
{
    return kex_init_group_read(value);
}

bool v2uru_action_named(const Zor_action* action, const char* name)
{
    const zor_node_rec* node = action != nullptr ? action->get_node() : nullptr;
    return node != nullptr && node->name != nullptr && std::strcmp(node->name, name) == 0;
}

Zor_object* v2uru_object_par_named(Zor_action* action, const char* name)
{
    struct Search {
        const char* name;
        Zor_object* found = nullptr;
    } search{name};
    if (action == nullptr)
        return nullptr;
    action->traverse_pars(
        [](Zor_par* par, void* data) {
            auto* s = static_cast<Search*>(data);
            const zor_node_rec* node = par->get_node();
            if (s->found == nullptr && node != nullptr && node->name != nullptr &&
                std::strcmp(node->name, s->name) == 0)
                s->found = par->get_object();
        },
        &search);
    return search.found;
}
