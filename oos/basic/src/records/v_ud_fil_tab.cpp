#include "basic_records/v_ud_fil_tab.h"

#include "basic_records/v_filename.h"
#include "basic_schema/basic_nodes_values.h"
#include "basic_schema/basic_nodes_enums.h"

#include "dbm/dbm_modes.h"
#include "dbm/nod_manage.h"
#include "dbm/zor_node.h"
#include "file_io/fil_ud_table.h"
#include "file_io/loc_blob.h"
#include "file_io/loc_symb_name.h"
#include "runtime/fut.h"
#include "runtime/mes_print.h"
#include "runtime/mif_buffer.h"
#include "runtime/zor_version.h"

#include <memory>
#include <utility>
#include <vector>

namespace {
// The file values are those a new "symbolic_name" value is: file names.
zor_node_rec* file_class()
{
    std::unique_ptr<Zor_value> made(dbm_new_value(&n_basic_symbolic_name));
    return made != nullptr ? made->get_node() : &n_basic_filename;
}

zor_node_rec* external_layer_kind()
{
    return &n_basic_zor_blob_type_enum_external_layer;
}

// A file value of a text as the locator makes it (none when it cannot).
std::unique_ptr<Zor_value> file_of_text(const char* text, zor_node_rec* kind)
{
    Zor_value* made = nullptr;
    if (!loc_string_to_symb_name(&made, text, kind))
        made = nullptr;
    return std::unique_ptr<Zor_value>(made);
}
}  // namespace

Basic_ud_fil_tab& glob_ud_fil_tab()
{
    // Lives to the program's end: definitions are looked up while it exits.
    static auto* table = new Basic_ud_fil_tab;
    return *table;
}

Basic_ud_fil_tab& glob_ext_layer_fil_tab()
{
    static auto* table = new Basic_ud_fil_tab;
    return *table;
}

BASIC_DEFINE_POOL(Basic_ud_fil_tab, "ud_fil_tab")

Basic_ud_fil_tab::Basic_ud_fil_tab() = default;
Basic_ud_fil_tab::~Basic_ud_fil_tab() = default;

Basic_ud_fil_tab& Basic_ud_fil_tab::operator=(const Basic_ud_fil_tab& other)
{
    COPY(&other, 0);
    return *this;
}

Basic_ud_fil_tab::Entry* Basic_ud_fil_tab::find(int32_t number) const
{
    const auto at = index_.find(number);
    return at != index_.end() ? at->second : nullptr;
}

void Basic_ud_fil_tab::store(int32_t number, const Zor_value* value, zor_boolean* existed)
{
    if (value == nullptr)
        return;
    if (Entry* e = find(number)) {
        e->file->COPY(value, 0);
        *existed = true;
        return;
    }
    Entry e;
    e.number = number;
    e.file.reset(dbm_new_value(&n_basic_symbolic_name));
    if (e.file == nullptr)
        return;
    e.file->COPY(value, 0);
    list_.push_front(std::move(e));
    index_[number] = &list_.front();
    *existed = false;
}

zor_boolean Basic_ud_fil_tab::fetch(int32_t number, Zor_value* value) const
{
    if (value == nullptr)
        return false;
    if (const Entry* e = find(number)) {
        value->COPY(e->file.get(), 0);
        return true;
    }
    if (auto* name = dynamic_cast<Basic_filename*>(value))
        name->set_defaults();
    return false;
}

void Basic_ud_fil_tab::remove(int32_t number)
{
    if (find(number) == nullptr)
        return;
    index_.erase(number);
    for (auto e = list_.begin(); e != list_.end(); ++e)
        if (e->number == number) {
            list_.erase(e);
            break;
        }
}

zor_boolean Basic_ud_fil_tab::is_written(int32_t number, zor_boolean* flag) const
{
    const Entry* e = find(number);
    if (e == nullptr)
        return false;
    *flag = e->written;
    return true;
}

void Basic_ud_fil_tab::mark_written(int32_t number)
{
    if (Entry* e = find(number))
        e->written = true;
}

void Basic_ud_fil_tab::clear()
{
    index_.clear();
    list_.clear();
}

void Basic_ud_fil_tab::print(const char* title) const
{
    mes_printf("%s", title != nullptr ? title : "");
    int i = 0;
    for (const Entry& e : list_) {
        const auto* name = dynamic_cast<const Basic_filename*>(e.file.get());
        mes_printf("[%3d] %s\n", i++, name != nullptr ? name->get_full_name().content() : "--- EMPTY ---");
    }
    mes_flush();
}

// Stored again in the source's list order, so the copy's order is reversed.
void Basic_ud_fil_tab::COPY(const Zor_value* source, int)
{
    const auto* other = dynamic_cast<const Basic_ud_fil_tab*>(source);
    if (other == nullptr || other == this)
        return;
    clear();
    for (const Entry& e : other->list_) {
        zor_boolean existed = false;
        store(e.number, e.file.get(), &existed);
        if (Entry* copy = find(e.number))
            copy->written = e.written;
    }
}

BASIC_NO_SYMBOL_FORM(Basic_ud_fil_tab)

void Basic_ud_fil_tab::prepare()
{
    if (dbm_loading_model || list_.empty())
        return;
    Basic_ud_fil_tab before;
    before.list_.swap(list_);
    before.index_.swap(index_);
    // Stored from the last so that the list keeps its order (and a table
    // written twice gives the same bytes). The dependencies between user
    // definitions are not followed here.
    for (auto e = before.list_.rbegin(); e != before.list_.rend(); ++e) {
        zor_boolean existed = false;
        store(e->number, e->file.get(), &existed);
    }
}

zor_boolean Basic_ud_fil_tab::WRITE_TO_FILE(Zor_fil_model_output_class* output)
{
    Zor_mif_buffer_class* out = basic_out(output);
    if (out == nullptr)
        return false;
    prepare();
    zor_node_rec* files = file_class();
    basic_write_node_reference(files);
    out->put_char(static_cast<char>(files->version_nr));
    // The table's own order: the file's readers store each in front again.
    std::vector<Entry*> order;
    for (Entry& e : list_)
        order.push_back(&e);
    for (Entry* e : order) {
        if (e->written)
            continue;
        e->written = true;
        out->put_char(0);
        if (zor_node_rec* node = nod_find_node(e->number)) {
            out->put_char(1);
            basic_write_node_reference(node);
        } else {
            out->put_char(0);
            fil_write_unique_number(e->number);
        }
        if (!e->file->WRITE_TO_FILE(output))
            return false;
    }
    return out->put_char(1);
}

zor_boolean Basic_ud_fil_tab::READ_FROM_FILE(Zor_fil_model_input_class* input)
{
    Zor_mif_buffer_class* in = basic_in(input);
    const int v = basic_record_version(input);
    if (in == nullptr || v < 0 || v > 3)
        return false;
    zor_node_rec* files = v == 2 ? &n_basic_filename : v == 3 ? basic_read_node_reference() : &n_basic_symbolic_name;
    if (files == nullptr || files->typ != appl_values_of_application)
        return false;
    const int files_version = v >= 2 ? static_cast<uint8_t>(in->get_char()) : 0;
    zor_node_rec* own = file_class();
    // The entries this table takes are stored when the reading ends, from
    // the last: each goes in front, so that the table has the file's order
    // (and is written again as it was read).
    std::vector<std::pair<int32_t, std::unique_ptr<Zor_value>>> taken;
    struct Store_taken {
        Basic_ud_fil_tab* table;
        std::vector<std::pair<int32_t, std::unique_ptr<Zor_value>>>& entries;
        ~Store_taken()
        {
            for (auto e = entries.rbegin(); e != entries.rend(); ++e) {
                zor_boolean existed = false;
                table->store(e->first, e->second.get(), &existed);
            }
        }
    } store_taken{this, taken};
    while (!in->read_error()) {
        if (in->get_char() != 0)
            return !in->read_error();
        const int kind = v == 0 ? 1 : in->get_char();
        int32_t number = 0;
        if (kind == 1) {
            basic_read_node_reference(&number);
        } else {
            uint32_t n = 0;
            if (!fil_read_next_number(&n, false))
                return false;
            number = static_cast<int32_t>(n);
        }
        std::unique_ptr<Zor_value> file;
        if (v <= 1) {
            Zor_dynstring text;
            if (!in->get_string(text))
                return false;
            file = file_of_text(text, kind == 1 ? nullptr : external_layer_kind());
        } else {
            file.reset(dbm_new_value(files));
            if (file == nullptr || !fil_read_inner_value(input, file.get(), static_cast<uint8_t>(files_version)))
                return false;
            if (file->get_node() != own) {
                // Another kind of file name: the locator's conversion, or
                // the entry is left out.
                std::unique_ptr<Zor_value> converted(dbm_new_value(&n_basic_symbolic_name));
                file = converted != nullptr && loc_copy_symb_name(file.get(), converted.get()) ? std::move(converted)
                                                                                                : nullptr;
            }
        }
        if (file == nullptr || number == 0)
            continue;
        zor_boolean existed = false;
        if (kind == 1) {
            glob_ud_fil_tab().store(number, file.get(), &existed);
            if (!existed && this != &glob_ud_fil_tab())
                taken.emplace_back(number, std::move(file));
        } else {
            glob_ext_layer_fil_tab().store(number, file.get(), &existed);
            // The file layer learns the layer's file from the table read,
            // as for definitions: a later save of a model whose layer was
            // not loaded takes the file from there.
            if (this != &glob_ext_layer_fil_tab())
                taken.emplace_back(number, std::move(file));
        }
    }
    return false;
}

BASIC_NODE_OF(Basic_ud_fil_tab, n_basic_ud_fil_tab)
BASIC_STUB_COMPARISON(Basic_ud_fil_tab)

void Basic_ud_fil_tab::register_class()
{
    basic_record_pool<Basic_ud_fil_tab>("ud_fil_tab");
    basic_register_script_type("Basic_ud_fil_tab", {});
    static const Zor_version stamp("oos/basic/src/v_ud_fil_tab", __DATE__, __TIME__);
}

// ---- the file layer's form ---------------------------------------------------------------------

Zor_value* basic_ud_table_to_value(const Fil_ud_file_table& table)
{
    auto* value = static_cast<Basic_ud_fil_tab*>(dbm_new_value(&n_basic_ud_fil_tab));
    if (value == nullptr)
        return nullptr;
    // Each goes in front: stored from the last, the value lists them in the
    // table's order.
    const auto& entries = table.entries();
    for (auto e = entries.rbegin(); e != entries.rend(); ++e) {
        std::unique_ptr<Zor_value> file = file_of_text(e->name.c_str(), e->kind);
        zor_boolean existed = false;
        if (file != nullptr)
            value->store(static_cast<int32_t>(e->number), file.get(), &existed);
    }
    return value;
}

zor_boolean basic_ud_table_from_value(const Zor_value* value, Fil_ud_file_table* table)
{
    const auto* own = dynamic_cast<const Basic_ud_fil_tab*>(value);
    if (own == nullptr)
        return false;
    // In the value's order, which is the file's: the definitions it lists
    // are loaded in it.
    const auto& entries = own->entries();
    for (auto at = entries.rbegin(); at != entries.rend(); ++at) {
        const Basic_ud_fil_tab::Entry& e = *at;
        zor_node_rec* kind = nod_find_node(e.number) != nullptr ? nullptr : external_layer_kind();
        table->store(static_cast<uint32_t>(e.number), kind, loc_symbolic_name_text(e.file.get()));
    }
    return true;
}
