#include "d23bs_values/v_database_rec.h"

#include "d23bs_values/s_value_display.h"
#include "s_record_io.h"

#include "d23bs_dblink/db_link.h"

#include "kex/kex_symbol.h"
#include "runtime/zor_version.h"

#include <cstring>

BASIC_DEFINE_POOL(D23bs_database_rec, "database_rec")

namespace {
const char* kind_word(int32_t kind)
{
    return kind == d23bs_db_kind_ingres ? "INGRES" : kind == d23bs_db_kind_oracle ? "ORACLE" : "";
}
}  // namespace

d23bs_database_remembered& d23bs_database_remembered_values()
{
    static d23bs_database_remembered remembered;
    return remembered;
}

D23bs_database_rec::D23bs_database_rec()
{
    const d23bs_database_remembered& r = d23bs_database_remembered_values();
    std::memcpy(server, r.server, sizeof server);
    kind = r.kind;
    std::memcpy(host_user, r.host_user, sizeof host_user);
    std::memcpy(db_user, r.db_user, sizeof db_user);
}

D23bs_database_rec::D23bs_database_rec(const D23bs_database_rec& other) : D23bs_value()
{
    *this = other;
}

D23bs_database_rec::~D23bs_database_rec() = default;

D23bs_database_rec& D23bs_database_rec::operator=(const D23bs_database_rec&) = default;

BASIC_MEMBER_COPY(D23bs_database_rec)

void D23bs_database_rec::set_field(char (&field)[32], const char* text)
{
    std::memset(field, 0, sizeof field);
    if (text != nullptr)
        std::memcpy(field, text, strnlen(text, sizeof field - 1));
}

bool D23bs_database_rec::server_key(char (&key)[64]) const
{
    return d23bs_db_server_key(server, database, kind, key);
}

// Seven strings: server, "INGRES" or "ORACLE", host user, host password,
// database user, database password, database name. The passwords are read
// and dropped.
zor_boolean D23bs_database_rec::READ_FROM_SYMBOL(Kex_symbol_rec* cell, const Dbm_reason*)
{
    const Kex_symbol_rec* group = cell != nullptr ? cell->deref() : nullptr;
    element_pointer at = nullptr;
    const char* texts[7] = {};
    if (kex_group_length(group) != 7 || !kex_group_get_first(group, &at))
        return false;
    for (int i = 0; i < 7; ++i) {
        texts[i] = kex_get_string_readonly(at->deref());
        if (texts[i] == nullptr || std::strlen(texts[i]) > 31 || (i < 6 && !kex_group_next(&at)))
            return false;
    }
    int32_t read_kind = 0;
    if (std::strcmp(texts[1], "INGRES") == 0)
        read_kind = d23bs_db_kind_ingres;
    else if (std::strcmp(texts[1], "ORACLE") == 0)
        read_kind = d23bs_db_kind_oracle;
    else
        return false;
    set_field(server, texts[0]);
    kind = read_kind;
    set_field(host_user, texts[2]);
    set_field(db_user, texts[4]);
    set_field(database, texts[6]);
    return true;
}

void D23bs_database_rec::WRITE_TO_SYMBOL(Kex_symbol_rec* cell, const Dbm_reason*)
{
    kex_init_group_return(cell);
    for (const char* text : {static_cast<const char*>(server), kind_word(kind), static_cast<const char*>(host_user),
                             "", static_cast<const char*>(db_user), "", static_cast<const char*>(database)})
        basic_store_string(cell, text);
}

zor_boolean D23bs_database_rec::READ_FROM_FILE(Zor_fil_model_input_class* input)
{
    Zor_mif_buffer_class* in = d23bs_in(input);
    const int32_t start = in != nullptr ? in->get_position() : 0;
    char s[32], h[32], hp[32], u[32], up[32], d[32];
    int32_t k = 0;
    const bool whole = in != nullptr && d23bs_get_text(in, s, 32) && d23bs_get_int(in, &k) &&
                       d23bs_get_text(in, h, 32) && d23bs_get_text(in, hp, 32) && d23bs_get_text(in, u, 32) &&
                       d23bs_get_text(in, up, 32) && d23bs_get_text(in, d, 32);
    // A password of an older file is not kept.
    std::memset(hp, 0, sizeof hp);
    std::memset(up, 0, sizeof up);
    if (!whole) {
        if (in != nullptr)
            in->set_position(start);
        return false;
    }
    set_field(server, s);
    kind = k;
    set_field(host_user, h);
    set_field(db_user, u);
    set_field(database, d);
    return true;
}

zor_boolean D23bs_database_rec::WRITE_TO_FILE(Zor_fil_model_output_class* output)
{
    Zor_mif_buffer_class* out = d23bs_out(output);
    return out != nullptr && out->put_string(server) && out->put_int(kind) && out->put_string(host_user) &&
           out->put_string("") && out->put_string(db_user) && out->put_string("") && out->put_string(database);
}

void* D23bs_database_rec::COMBINABLE_FORM(void* form, void* ok_gadget, void* second_ok)
{
    return d23bs_value_display().combinable_form(this, form, ok_gadget, second_ok);
}

D23BS_NODE_OF(D23bs_database_rec, d23bs_value_index::database_rec)

BASIC_COMPARISON(D23bs_database_rec, std::strcmp(server, o.server) == 0 && kind == o.kind &&
                                         std::strcmp(host_user, o.host_user) == 0 &&
                                         std::strcmp(db_user, o.db_user) == 0 && std::strcmp(database, o.database) == 0)

void D23bs_database_rec::register_class()
{
    basic_record_pool<D23bs_database_rec>("database_rec");
    basic_register_script_type("D23bs_database_rec", {});
    static const Zor_version stamp("mch/d23bs/src/v_database_rec", __DATE__, __TIME__);
}
