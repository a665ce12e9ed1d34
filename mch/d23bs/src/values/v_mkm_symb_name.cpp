/*
 * Keeps a file name that may also carry a symbolic name: two keys and an item description in an
 * optional block. Script input is either a path, which goes straight into the file part, or a key
 * and item group, which is stored first and then resolved to a path. When the block exists it
 * takes precedence in script output, and a leading flag byte announces it in the file record. A
 * fixed table links item type numbers with their texts and file kinds.
 */
#include "d23bs_values/v_mkm_symb_name.h"

#include "s_record_io.h"


#include "dbm/dbm_models.h"
#include "file_io/loc_blob.h"
#include "kex/kex_symbol.h"
#include "runtime/mes_print.h"
#include "runtime/zor_version.h"

#include <cstdlib>
#include <cstring>

namespace {
// Searched from the top, so the first match counts: USER VALUES stands in two rows and gives 445,
// while 446 is reached through udt or ICUDT. The last row holds null texts, so loops must stop at
// the sentinel before comparing.
constexpr D23bs_mkm_symb_name::Item_type table[] = {
    {440, "TOP FILE", "top", "ICTOP", "model"},
    {441, "TARSEL FILE", "mod", "ICMOD", "model"},
    {442, "EXT LAYER", "ext", "ICEXT", "external_layer"},
    {443, "USER OBJECT", "udo", "ICUDO", "udot"},
    {444, "USER ACTIONS", "uda", "ICUDA", "uda"},
    {445, "USER VALUES", "udv", "ICUDV", "udv"},
    {446, "USER VALUES", "udt", "ICUDT", "table"},
    {447, "KEX FILE", "kex", "ICACL", "kex"},
    {448, "CONFIG FILE", "cfg", "ICCFG", "user_config"},
    {449, "ACTION GRP", "agp", "ICAGP", "actgrp"},
    {451, "MENU", "mnu", "ICMNU", "menu"},
    {452, "LOCATOR TABLE", "lta", "ICLTA", "loc_table"},
    {460, "LIB TOP FILE", "", "ICLTOP", "model"},
    {D23bs_mkm_symb_name::item_type_sentinel, nullptr, nullptr, nullptr, nullptr},
};

// Copies at most 79 characters.
void copy_text(char* target, const char* text)
{
    // A null text is stored as an empty one.
    std::strncpy(target, text != nullptr ? text : "", D23bs_mkm_item::text_size - 1);
    // strncpy writes no terminator when the text fills the whole count, so the last byte is set
    // here.
    target[D23bs_mkm_item::text_size - 1] = 0;
}

// Counts from 0 and returns null when the group has too few elements. The readers below turn such
// a null into an empty text or 0.
const Kex_symbol_rec* element(const Kex_symbol_rec* group, int index)
{
    element_pointer at = nullptr;
    if (!kex_group_get_first(group, &at))
        return nullptr;
    for (int i = 0; i < index; ++i)
        if (!kex_group_next(&at))
            return nullptr;
    return at->deref();
}

// A cell that holds no text leaves an empty string in target.
void read_text(const Kex_symbol_rec* cell, char* target)
{
    const char* text = kex_get_string_readonly(cell);
    copy_text(target, text);
}

// Yields 0 for anything but an integer, so a missing number and a real 0 look the same to the
// caller.
int32_t read_number(const Kex_symbol_rec* cell)
{
    int32_t number = 0;
    return kex_read_integer(cell, number) ? number : 0;
}

// A key group: {text, integer}, {text}, {integer} or {}.
void read_key(const Kex_symbol_rec* key, char* text, int32_t* number)
{
    // Cleared first, so that a missing key ends as empty text and 0.
    text[0] = 0;
    *number = 0;
    if (key == nullptr)
        return;
    const Kex_symbol_rec* first = element(key, 0);
    // Only the lone integer needs its own case: {7} gives empty text and 7. With {"A", 7} the
    // length is 2 and the lines below take both parts; with {"A"} the number becomes 0.
    if (kex_group_length(key) == 1 && kex_read_integer(first, *number))
        return;
    read_text(first, text);
    *number = read_number(element(key, 1));
}

void store_key(Kex_symbol_rec* group, const char* text, int32_t number)
{
    // Both parts are written even when empty, so the output has the {text, integer} form that
    // read_key() takes.
    Kex_symbol_rec key;
    kex_init_group_return(&key);
    basic_store_string(&key, text);
    basic_store_integer(&key, number);
    kex_store_group_symbol(group, &key);
}

const char* mode_of_word(const char* word)
{
    // A word outside the list is returned as it came, so the short form "a" stays "a". The result
    // may therefore point into the caller's text and must be used while that text exists.
    static const char* const words[][2] = {{"write", "w"}, {"read", "r"}, {"append", "a"}, {"overwrite", "o"}};
    for (const auto& w : words)
        if (std::strcmp(word, w[0]) == 0)
            return w[1];
    return word;
}
}  // namespace

int32_t d23bs_loc_debug_level()
{
    // The environment is read on the first call and the result kept, so a later change of
    // loc_debug has no effect and the message appears at most once. Text that does not start with
    // a number counts as 0.
    static const int32_t level = [] {
        const char* text = std::getenv("loc_debug");
        const int32_t n = text != nullptr ? static_cast<int32_t>(std::strtol(text, nullptr, 10)) : 0;
        if (n != 0)
            mes_printf("loc_scaffold(%s) = %d\n", "loc_debug", n);
        return n;
    }();
    return level;
}

BASIC_DEFINE_POOL(D23bs_mkm_symb_name, "mkm_symb_name")

D23bs_mkm_symb_name::D23bs_mkm_symb_name() = default;
D23bs_mkm_symb_name::~D23bs_mkm_symb_name() = default;

// Written out because the item block is held by a unique_ptr, which cannot be copied. Each object
// gets its own block, and a source without one removes the block here. A new member of the file
// part that should be copied has to be added here and in COPY.
D23bs_mkm_symb_name& D23bs_mkm_symb_name::operator=(const D23bs_mkm_symb_name& other)
{
    if (other.item_ != nullptr)
        set_item(*other.item_);
    else
        item_.reset();
    file.directory = other.file.directory;
    file.basename = other.file.basename;
    file.extension = other.file.extension;
    file.file_filter = other.file.file_filter;
    file.dir_filter = other.file.dir_filter;
    file.reason = other.file.reason;
    return *this;
}

// From a plain file name too: then the item block goes.
void D23bs_mkm_symb_name::COPY(const Zor_value* source, int)
{
    // A null source, the object itself or a value of an unrelated type changes nothing.
    if (source == nullptr || source == this)
        return;
    if (const auto* other = dynamic_cast<const D23bs_mkm_symb_name*>(source)) {
        *this = *other;
    } else if (const auto* name = dynamic_cast<const Basic_filename*>(source)) {
        item_.reset();
        file.directory = name->directory;
        file.basename = name->basename;
        file.extension = name->extension;
        file.file_filter = name->file_filter;
        file.dir_filter = name->dir_filter;
        file.reason = name->reason;
    }
}

void D23bs_mkm_symb_name::set_item(const D23bs_mkm_item& item)
{
    // An existing block is overwritten in place; memory is taken only for the first item.
    if (item_ == nullptr)
        item_ = std::make_unique<D23bs_mkm_item>();
    *item_ = item;
}

const D23bs_mkm_symb_name::Item_type* D23bs_mkm_symb_name::item_types()
{
    return table;
}

int32_t D23bs_mkm_symb_name::item_type_of_text(const char* text)
{
    // The result 0 stands for no known type. Name, extension and class code are all accepted: "KEX
    // FILE", "kex" and "ICACL" each give 447.
    if (text == nullptr)
        return 0;
    for (const Item_type* t = table; t->number != item_type_sentinel; ++t)
        if (std::strcmp(t->name, text) == 0 || std::strcmp(t->extension, text) == 0 ||
            std::strcmp(t->class_code, text) == 0)
            return t->number;
    return 0;
}

const char* D23bs_mkm_symb_name::item_type_name(int32_t number)
{
    for (const Item_type* t = table; t->number != item_type_sentinel; ++t)
        if (t->number == number)
            return t->name;
    // An unknown number becomes empty text, which WRITE_TO_SYMBOL then stores as the type.
    return "";
}

zor_node_rec* D23bs_mkm_symb_name::file_kind_node(int32_t number)
{
    // Goes from the number to the kind name and from there to the node: 452 asks for "loc_table".
    // An unknown number gives null.
    for (const Item_type* t = table; t->number != item_type_sentinel; ++t)
        if (t->number == number)
            return dbm_blob_kind(t->file_kind);
    return nullptr;
}

// A path; {path, mode}; or a symbolic name {K, I}, resolved at once.
zor_boolean D23bs_mkm_symb_name::READ_FROM_SYMBOL(Kex_symbol_rec* cell, const Dbm_reason*)
{
    const Kex_symbol_rec* given = cell != nullptr ? cell->deref() : nullptr;
    // The plain path is tried first. It leaves an existing item block and the mode untouched.
    if (const char* path = kex_get_string_readonly(given)) {
        file.set_path(path);
        return true;
    }
    if (kex_group_length(given) < 1)
        return false;
    const Kex_symbol_rec* first = element(given, 0);
    if (const char* path = kex_get_string_readonly(first)) {
        const char* mode = kex_get_string_readonly(element(given, 1));
        // Both conditions are tested before anything is stored, so a refused pair leaves path and
        // mode unchanged.
        if (mode == nullptr || kex_group_length(given) != 2)
            return false;
        file.set_path(path);
        file.reason = mode_of_word(mode);
        return true;
    }
    // A negative length marks something that is no group. An empty K passes and gives empty keys.
    if (kex_group_length(first) < 0)
        return false;
    D23bs_mkm_item item;
    read_key(element(first, 0), item.key1, &item.key1_number);
    read_key(element(first, 1), item.key2, &item.key2_number);
    const Kex_symbol_rec* i = element(given, 1);
    read_text(element(i, 0), item.item_name);
    item.item_number1 = read_number(element(i, 1));
    item.item_type = item_type_of_text(kex_get_string_readonly(element(i, 2)));
    item.item_number2 = read_number(element(i, 3));
    read_text(element(i, 4), item.item_text1);
    read_text(element(i, 5), item.item_text2);
    // Must come before the resolution, which is handed this object and not the local item.
    set_item(item);
    Zor_dynstring path;
    // If no path is found, the item is kept, the file part stays as it was, and the read still
    // counts as successful.
    if (loc_symb_name_to_string(this, &path, file_kind_node(item.item_type)))
        file.set_path(path.content());
    return true;
}

void D23bs_mkm_symb_name::WRITE_TO_SYMBOL(Kex_symbol_rec* cell, const Dbm_reason*)
{
    // The item form carries neither the path nor the mode.
    if (item_ != nullptr) {
        kex_init_group_return(cell);
        Kex_symbol_rec keys, item;
        kex_init_group_return(&keys);
        store_key(&keys, item_->key1, item_->key1_number);
        store_key(&keys, item_->key2, item_->key2_number);
        kex_init_group_return(&item);
        basic_store_string(&item, item_->item_name);
        basic_store_integer(&item, item_->item_number1);
        basic_store_string(&item, item_type_name(item_->item_type));
        basic_store_integer(&item, item_->item_number2);
        basic_store_string(&item, item_->item_text1);
        basic_store_string(&item, item_->item_text2);
        // Keys before item, the order in which READ_FROM_SYMBOL picks them.
        kex_store_group_symbol(cell, &keys);
        kex_store_group_symbol(cell, &item);
        return;
    }
    const Zor_dynstring path = file.full_path();
    const Zor_dynstring& mode = file.reason;
    // No mode, "r" and "w" are written as the bare path, without the mode. With "a" the result is
    // {path, "a"}, which READ_FROM_SYMBOL takes back since mode_of_word() passes "a" through.
    if (mode.strlen() == 0 || mode == "r" || mode == "w") {
        kex_return_string(cell, path);
        return;
    }
    kex_init_group_return(cell);
    basic_store_string(cell, path.content());
    basic_store_string(cell, mode.content());
}

zor_boolean D23bs_mkm_symb_name::READ_FROM_FILE(Zor_fil_model_input_class* input)
{
    Zor_mif_buffer_class* in = d23bs_in(input);
    uint8_t flag = 0;
    // Only 0 and 1 are valid: without or with an item block.
    if (!d23bs_get_byte(in, &flag) || flag > 1)
        return false;
    D23bs_mkm_item item;
    constexpr int32_t size = D23bs_mkm_item::text_size;
    // The order must match WRITE_TO_FILE exactly, since the fields carry no marks of their own.
    // They go into a local item until the whole record is in.
    if (flag == 1 &&
        !(d23bs_get_text(in, item.key1, size) && d23bs_get_int(in, &item.key1_number) &&
          d23bs_get_text(in, item.key2, size) && d23bs_get_int(in, &item.key2_number) &&
          d23bs_get_text(in, item.item_name, size) && d23bs_get_int(in, &item.item_number1) &&
          d23bs_get_int(in, &item.item_type) && d23bs_get_int(in, &item.item_number2) &&
          d23bs_get_text(in, item.item_text1, size) && d23bs_get_text(in, item.item_text2, size)))
        return false;
    Zor_dynstring directory, basename, extension;
    if (!(d23bs_get_string(in, &directory) && d23bs_get_string(in, &basename) && d23bs_get_string(in, &extension)))
        return false;
    // Nothing is assigned before this point, so a record that breaks off leaves the value as it
    // was. Filters and mode are not part of the record and keep their values.
    if (flag == 1)
        set_item(item);
    else
        item_.reset();
    file.directory = directory;
    file.basename = basename;
    file.extension = extension;
    return true;
}

zor_boolean D23bs_mkm_symb_name::WRITE_TO_FILE(Zor_fil_model_output_class* output)
{
    Zor_mif_buffer_class* out = d23bs_out(output);
    // The flag tells the reader whether the item fields follow.
    if (out == nullptr || !out->put_char(item_ != nullptr ? 1 : 0))
        return false;
    if (item_ != nullptr) {
        const D23bs_mkm_item& i = *item_;
        if (!(out->put_string(i.key1) && out->put_int(i.key1_number) && out->put_string(i.key2) &&
              out->put_int(i.key2_number) && out->put_string(i.item_name) && out->put_int(i.item_number1) &&
              out->put_int(i.item_type) && out->put_int(i.item_number2) && out->put_string(i.item_text1) &&
              out->put_string(i.item_text2)))
            return false;
    }
    return out->put_string(file.directory) && out->put_string(file.basename) && out->put_string(file.extension);
}

zor_boolean D23bs_mkm_symb_name::handle_node_event(zor_node_rec*, void*) { return false; }

D23BS_NODE_OF(D23bs_mkm_symb_name, d23bs_value_index::mkm_symb_name)

BASIC_STUB_COMPARISON(D23bs_mkm_symb_name)

namespace {
void attr_get_item(Kex_symbol_rec* object, const char*, Kex_symbol_rec* result)
{
    // Uses the same conversion as script output, so an object without an item block yields its
    // path here.
    if (auto* s = basic_value_of<D23bs_mkm_symb_name>(object))
        s->WRITE_TO_SYMBOL(result, &d23bs_symbol_context_data);
}

zor_boolean attr_set_item(Kex_symbol_rec* object, const char*, Kex_symbol_rec* value)
{
    if (auto* s = basic_value_of<D23bs_mkm_symb_name>(object))
        s->READ_FROM_SYMBOL(value, &d23bs_symbol_context_data);
    return true;
}

// One getter serves all four text attributes; the member pointer selects the field at compile
// time.
template <Zor_dynstring Zor_symbolic_name::*member>
void attr_get_text(Kex_symbol_rec* object, const char*, Kex_symbol_rec* result)
{
    if (auto* s = basic_value_of<D23bs_mkm_symb_name>(object))
        kex_return_string(result, s->file.*member);
}

template <Zor_dynstring Zor_symbolic_name::*member>
zor_boolean attr_set_text(Kex_symbol_rec* object, const char*, Kex_symbol_rec* value)
{
    // Changes just the one text of the file part. An item block stays, and WRITE_TO_SYMBOL goes on
    // preferring it.
    if (auto* s = basic_value_of<D23bs_mkm_symb_name>(object))
        if (const char* text = kex_get_string_readonly(value))
            s->file.*member = text;
    return true;
}
}  // namespace

void D23bs_mkm_symb_name::register_class()
{
    basic_record_pool<D23bs_mkm_symb_name>("mkm_symb_name");
    basic_register_script_type(
        "D23bs_mkm_symb_name",
        {{"mkm_item", attr_get_item, attr_set_item},
         {"dir_name", attr_get_text<&Zor_symbolic_name::directory>, attr_set_text<&Zor_symbolic_name::directory>},
         {"file_name", attr_get_text<&Zor_symbolic_name::basename>, attr_set_text<&Zor_symbolic_name::basename>},
         {"file_ext", attr_get_text<&Zor_symbolic_name::extension>, attr_set_text<&Zor_symbolic_name::extension>},
         {"io_reason", attr_get_text<&Zor_symbolic_name::reason>, attr_set_text<&Zor_symbolic_name::reason>}});
    // Called for its side effect: the level is read and, if not 0, printed at registration.
    d23bs_loc_debug_level();
    static const Zor_version stamp("mch/d23bs/src/v_mkm_symb_n", __DATE__, __TIME__);
}
