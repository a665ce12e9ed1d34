// A user object's content seen from scripts: the object classes it is an
// instance of ("is_a_list") and its objects by number ("el_" and the four
// parts of the number in hexadecimal).

#include "basic_core/v_user_rec.h"

#include "basic_records/v_pattern.h"

#include "dbm/zor_object.h"
#include "kex/kex_symbol.h"
#include "kex/kex_system_types.h"
#include "kex/kex_types.h"
#include "runtime/id_manager.h"

#include <cctype>
#include <cstdint>
#include <cstring>

namespace {

void get_is_a_list(Kex_symbol_rec* object, const char*, Kex_symbol_rec* result)
{
    const Basic_user_rec* record = basic_value_of<Basic_user_rec>(object);
    if (record == nullptr)
        return;
    kex_init_group_return(result);
    for (const Basic_user_rec::Node_entry* e = record->first_entry(); e != nullptr; e = e->next)
        basic_store_node(result, e->node);
}

// A group is accepted and changes nothing.
zor_boolean set_is_a_list(Kex_symbol_rec*, const char*, Kex_symbol_rec* value)
{
    return value != nullptr && kex_init_group_read(value->deref());
}

// The next at most `width` hexadecimal digits, none when there are none.
bool read_hex(const char*& text, int width, uint32_t* number)
{
    uint32_t n = 0;
    int digits = 0;
    for (; digits < width && std::isxdigit(static_cast<unsigned char>(*text)); ++digits, ++text) {
        const char c = static_cast<char>(std::tolower(static_cast<unsigned char>(*text)));
        n = n * 16 + static_cast<uint32_t>(c <= '9' ? c - '0' : c - 'a' + 10);
    }
    *number = n;
    return digits > 0;
}

void get_element(Kex_symbol_rec* object, const char* suffix, Kex_symbol_rec* result)
{
    Basic_user_rec* record = basic_value_of<Basic_user_rec>(object);
    if (record == nullptr || suffix == nullptr)
        return;
    uint32_t part[4];
    const char* at = suffix;
    for (int i = 0; i < 4; ++i)
        if (!read_hex(at, i < 3 ? 8 : 4, &part[i]))
            return;
    const int32_t number = glob_id_manager.make_object_number(static_cast<int32_t>(part[0]), static_cast<int32_t>(part[1]),
                                                              static_cast<int32_t>(part[2]), static_cast<int32_t>(part[3]));
    if (Zor_object* found = record->find_object_by_id(static_cast<uint32_t>(number), true))
        basic_return_object(result, found);
}

// The record's cell holds it as a value; the container attributes read
// its basket, which sits elsewhere in the object.
void* basket_of_content(void* element)
{
    auto* content = dynamic_cast<Basic_user_rec*>(static_cast<Zor_value*>(element));
    return content != nullptr ? static_cast<Zor_basket_rec*>(content) : nullptr;
}

}  // namespace

void basic_register_user_rec_scripting()
{
    Kex_object_type* type = basic_register_script_type("Basic_user_rec", {
                                                                             {"is_a_list", get_is_a_list, set_is_a_list},
                                                                             {"el_*", get_element, basic_read_only},
                                                                         });
    new Kex_base_class(&kex_container_value_type, type, &basket_of_content);
}
