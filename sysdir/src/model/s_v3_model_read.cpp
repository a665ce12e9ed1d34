// The reader of model files.

#include "s_v3_model_internal.h"
#include "v3_model/v3_model_file.h"
#include "v3_model/v3_scripts.h"
#include "v3_model/v3_typio.h"

#include "v3_tables/v3_binding.h"
#include "v3_tables/v3_element_services.h"
#include "v3_tables/v3_journal.h"
#include "v3_tables/v3_params.h"
#include "v3_tables/v3_runtime_pools.h"
#include "v3_tables/v3_tables.h"
#include "v3_tables/v3_walks.h"

#include "v3_base/v3_buffer.h"
#include "v3_base/v3_dialog.h"
#include "v3_base/v3_language.h"
#include "v3_base/v3_messages.h"
#include "v3_base/v3_names.h"
#include "v3_base/v3_startup_flags.h"

#include "runtime/fut.h"
#include "runtime/mes_print.h"

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <memory>
#include <string>
#include <unistd.h>
#include "v3_base/v3_versions.h"

namespace {
const V3_source_version version("s_v3_model_read", __DATE__, __TIME__);
} // namespace

namespace {

// fil_read_all refuses a read at this depth or deeper with -5, before it touches the container.
constexpr int max_depth = 15;
constexpr int file_applications = 17;

// The reading of a file that does not hold what its words say stops here.
struct Damaged {};

// Set by the "basic" line of a header and used for the icons of the same file's user description.
// Those are read before the first element is made, so a nested read that sets it anew cannot
// change how this file's icons are taken.
bool old_icons = false;
// The answers of appl_convert_version for the model in work. fil_read_all saves them on entry and
// puts them back when it leaves, so that a nested read does not disturb the outer one.
int32_t conversion_state[v3_max_applications + 1] = {};

// What one call of fil_read_all carries from step to step. versions is indexed by the loaded
// application and is nonzero only where the file is older than it; application_text is indexed by
// the file's own numbering and names what was dropped. flagged records that an element's
// initialisation raised its flag.
struct Read {
    v3_element* model;
    int depth;
    std::string file_name;
    int32_t versions[v3_max_applications] = {};
    std::string application_text[file_applications];
    bool flagged = false;
};

mif_buffer_class& in() { return *v3_input_buffer; }

void check()
{
    if (in().read_error())
        throw Damaged{};
}

uint32_t word()
{
    const auto w = static_cast<uint32_t>(in().read_int());
    check();
    return w;
}

// Lets a loop look at a tag and leave the record to another reader. With no whole word left it
// throws as word() does, so the record loops rely on a closing word in the file.
uint32_t peek()
{
    const int32_t at = in().get_position();
    const uint32_t w = word();
    in().set_position(at);
    return w;
}

int16_t short_word()
{
    const int16_t s = in().get_short();
    check();
    return s;
}

// A length of a value or text, checked against the bytes left.
int32_t length_of(uint32_t w)
{
    // The low 28 bits are the length, so n cannot be negative. It is held against the bytes from
    // the current position on: a length of 16 with 15 bytes left means a damaged file.
    const auto n = static_cast<int32_t>(w & 0x0fffffffu);
    if (n < 0 || n > in().free_bytes())
        throw Damaged{};
    return n;
}

// A padded string: its characters up to the zero byte, the position after
// its padding; at most `keep` characters are kept.
std::string padded(std::size_t keep)
{
    const char* at = in().get_free_area();
    const int32_t left = in().free_bytes();
    const void* end = left > 0 ? std::memchr(at, 0, static_cast<std::size_t>(left)) : nullptr;
    if (!end)
        throw Damaged{};
    const auto n = static_cast<int32_t>(static_cast<const char*>(end) - at);
    const int32_t consumed = v3_padded(n);
    if (consumed > left)
        throw Damaged{};
    // The cut to keep shortens only the result; the position moves over the whole field, so that
    // the next one is found at its place.
    std::string text(at, static_cast<std::size_t>(std::min<int32_t>(n, static_cast<int32_t>(keep))));
    in().move(consumed);
    return text;
}

// A string of a record with a length word in front: at most `keep`
// characters of the L bytes.
std::string counted(std::size_t keep)
{
    const int32_t n = length_of(word());
    const char* at = in().get_free_area();
    // The text may fill all n bytes without a zero byte, hence strnlen. With n 40, a text of 35
    // characters and keep 31, 31 characters are returned and 40 bytes are passed.
    const std::size_t text = strnlen(at, static_cast<std::size_t>(n));
    std::string s(at, std::min(text, keep));
    in().move(n);
    return s;
}

// Mirrors a byte: bit k goes to bit 7 - k, so 0x01 becomes 0x80 and 0x06 becomes 0x60.
uint8_t reversed(uint8_t b)
{
    uint8_t r = 0;
    for (int k = 0; k < 8; ++k)
        if (b & (1u << k))
            r = static_cast<uint8_t>(r | (0x80u >> k));
    return r;
}

void read_flags(uint8_t (&flags)[8])
{
    for (uint8_t& f : flags) {
        f = reversed(static_cast<uint8_t>(in().get_char()));
        check();
    }
}

// The icon of the old form (50 rows of 8 bytes, the most significant bit
// leftmost) in the current one (48 rows of 6 bytes, bit 0 leftmost).
void convert_old_icon(const uint8_t* old, uint8_t* icon)
{
    // The 48 by 48 area with its corners cut. r counts from the nearer of the top and bottom edge:
    // rows 1 and 48 have the columns 4 to 45, rows 2 and 47 the columns 3 to 46, rows 3 and 46 the
    // columns 2 to 47, the others 1 to 48.
    auto inside = [](int row, int column) {
        if (row < 1 || row > 48 || column < 1 || column > 48)
            return false;
        const int r = std::min(row, 49 - row);
        const int first = r == 1 ? 4 : r == 2 ? 3 : r == 3 ? 2 : 1;
        return column >= first && column <= 49 - first;
    };
    // The border of that area: rows 1 and 48 in full, elsewhere just the first and last inside
    // column.
    auto outline = [&](int row, int column) {
        if (!inside(row, column))
            return false;
        const int r = std::min(row, 49 - row);
        if (r == 1)
            return true;
        const int first = r == 2 ? 3 : r == 3 ? 2 : 1;
        return column == first || column == 49 - first;
    };
    uint8_t masked[400];
    for (int row = 0; row < 50; ++row)
        for (int byte = 0; byte < 8; ++byte) {
            // Border bits are set whatever the old icon had there, interior bits keep the old
            // picture, and bits outside the area become 0.
            uint8_t interior = 0;
            uint8_t border = 0;
            for (int bit = 0; bit < 8; ++bit) {
                const int column = byte * 8 + bit;
                const uint8_t mask = static_cast<uint8_t>(0x80u >> bit);
                if (inside(row, column))
                    interior = static_cast<uint8_t>(interior | mask);
                if (outline(row, column))
                    border = static_cast<uint8_t>(border | mask);
            }
            const uint8_t b = old[row * 8 + byte];
            masked[row * 8 + byte] = static_cast<uint8_t>(border | (interior & b));
        }
    for (int row = 1; row <= 48; ++row)
        for (int j = 0; j < 6; ++j) {
            const uint8_t* line = masked + row * 8;
            // The picture starts at column 1, so each row moves one bit to the left: column 1 is
            // 0x40 of the first byte, 0x80 after the shift and 0x01 after reversed(). line[j + 1]
            // reaches line[6] at most, still inside the row's 8 bytes.
            const auto shifted = static_cast<uint8_t>((line[j] << 1) | (line[j + 1] >> 7));
            icon[(row - 1) * 6 + j] = reversed(shifted);
        }
}

// With keep false nothing is allocated and null is returned, but the position still moves over the
// icon. The header must have been read before, because old_icons decides between 400 bytes (50
// rows of 8) and 288 (48 rows of 6).
uint8_t* read_icon(bool keep)
{
    const int32_t size = old_icons ? 400 : 288;
    if (in().free_bytes() < size)
        throw Damaged{};
    uint8_t* icon = nullptr;
    if (keep) {
        icon = static_cast<uint8_t*>(pool_new_record(v3_pools().icon));
        const auto* bytes = reinterpret_cast<const uint8_t*>(in().get_free_area());
        if (old_icons)
            convert_old_icon(bytes, icon);
        else
            std::memcpy(icon, bytes, 288);
    }
    in().move(size);
    return icon;
}

// Finds the loaded application for a header text. "basic_1.0" is split at the last underscore into
// "basic" and the version 10 * 1 + 0 = 10. The answer is -1 when nothing matches or the loaded
// application is older than the file; a newer one leaves the file's version in r.versions for the
// conversion and the upgrade.
int map_application(const std::string& text, Read& r)
{
    const auto cut = text.find_last_of('_');
    const std::string name = text.substr(0, cut);
    int version = 0;
    if (cut != std::string::npos && cut + 3 < text.size() + 1) {
        const char major = cut + 1 < text.size() ? text[cut + 1] : '0';
        const char minor = cut + 3 < text.size() ? text[cut + 3] : '0';
        version = 10 * (major - '0') + (minor - '0');
    }
    if (name.compare(0, 5, "basic") == 0)
        old_icons = text.compare("basic_1.0") <= 0;
    const V3_tables& t = v3_tables();
    for (int a = 0; a <= t.last_application; ++a) {
        const v3_rule_node* root = t.application[a];
        // Only the length of the file's name is compared, so it may be the beginning of a loaded
        // application's text; the first match in table order decides.
        if (!root || std::strncmp(root->text, name.c_str(), name.size()) != 0)
            continue;
        if (root->number < version)
            return -1;
        if (root->number > version)
            r.versions[a] = version;
        return a;
    }
    return -1;
}

// The reading application of a file application index; -1 unknown.
int mapped(const Read& r, int file_application)
{
    const v3_layer_record* rec = v3_layer_of(r.model);
    if (!rec || file_application < 0 || file_application >= file_applications)
        return -1;
    return rec->application_map[file_application];
}

v3_rule_node* node_of_code(const Read& r, int32_t code)
{
    // The quotient is the application in the file's numbering, which has to go through the map,
    // and the remainder is the node's number within it.
    const int a = mapped(r, code / v3_codes_per_application);
    return a < 0 ? nullptr : v3_type_node(a, code % v3_codes_per_application);
}

void read_header(Read& r)
{
    // The expected line has 13 characters; up to 15 are kept, so that a longer line differs
    // instead of matching by its beginning.
    if (padded(15) != "01 VEK model\n") {
        mes_printf("file %s is not a valid model file\n", r.file_name.c_str());
        throw Damaged{};
    }
    v3_layer_record* rec = v3_layer_of(r.model);
    // Entries that no header line fills must read as unknown: mapped() hands their -1 on.
    for (int16_t& a : rec->application_map)
        a = -1;
    for (int lines = 0;; ++lines) {
        // Stops the search for the closing line when 65 lines have not brought it.
        if (lines > 64)
            throw Damaged{};
        const std::string line = padded(1024);
        const long number = std::strtol(line.c_str(), nullptr, 10);
        // The number stands in the first four columns and the text behind them: "  3 basic_1.0"
        // gives 3 and "basic_1.0". The number -1 marks the last line, whose text is the
        // identification.
        const std::string text = line.size() > 4 ? line.substr(4, 31) : std::string();
        if (number == -1) {
            fil_set_identification(text);
            break;
        }
        if (number < 0 || number >= file_applications)
            continue;
        r.application_text[number] = text;
        rec->application_map[number] = static_cast<int16_t>(map_application(text, r));
    }
    if (word() == 1)
        rec->closed = 1;
}

// Makes a parameter node without its type: the caller sets sub and sub2, and the icon when one
// follows in the file.
v3_rule_node* new_userpar(int16_t application, int16_t number, int16_t icon, uint16_t kind, const uint8_t (&flags)[8])
{
    v3_rule_node* n = v3_new_rule_node();
    std::strcpy(n->text, "userpar");
    n->application = n->application_ref = application;
    n->number = number;
    n->icon_number = icon;
    n->kind = kind;
    std::memcpy(n->flags, flags, 8);
    return n;
}

// Reads one record for the definition as a whole and then one per parameter, which become a chain
// of nodes behind definition->sub2. It needs the application map of read_header, and
// read_model_parameters later walks this chain to find the type of each value.
void read_userdesc(Read& r)
{
    v3_element* model = r.model;
    v3_rule_node* definition = model->definition;
    uint32_t w = word();
    if (v3_tag_of(w) != v3_rec_path || !definition || !definition->sub2)
        throw Damaged{};
    const int16_t count = short_word();
    const int16_t marker = short_word();
    short_word();
    short_word();
    uint8_t flags[8];
    read_flags(flags);
    v3_rule_node* header = definition->sub2;
    header->count = count;
    definition->icon_number = marker;
    // The file's flags are added to those the definition already has; none is taken away.
    for (int k = 0; k < 8; ++k)
        definition->flags[k] = static_cast<uint8_t>(definition->flags[k] | flags[k]);
    definition->kind = v3_kind_definition;
    v3_layer_of(model)->next_number = static_cast<int32_t>(w & 0x0fffffffu);
    if (marker == -1)
        definition->icon = read_icon(true);
    v3_rule_node** tail = &header->next2;
    while (*tail)
        tail = &(*tail)->next2;
    while (v3_tag_of(peek()) == v3_rec_path) {
        const auto code = static_cast<int32_t>(word() & 0x0fffffffu);
        const int16_t number = short_word();
        const int16_t icon_marker = short_word();
        const auto kind = static_cast<uint16_t>(short_word());
        const int16_t second = short_word();
        uint8_t f[8];
        read_flags(f);
        const int a = mapped(r, code / v3_codes_per_application);
        if (a < 0) {
            // The icon stands in the file even if its parameter is dropped; left unread, its bytes
            // would be taken for the next record.
            if (icon_marker == -1)
                read_icon(false);
            continue;
        }
        v3_rule_node* p = new_userpar(static_cast<int16_t>(a), number, icon_marker, kind, f);
        v3_set_flag(p, v3_node_flags::eso);
        v3_rule_node* type = node_of_code(r, code);
        // A parameter that is no sequence points directly to its type and takes the type's icon
        // number, unless the marker -1 says that an icon of its own follows.
        if (kind != v3_kind_sequence) {
            p->sub = p->sub2 = type;
            if (icon_marker != -1 && type)
                p->icon_number = type->icon_number;
            if (icon_marker == -1)
                p->icon = read_icon(true);
        } else {
            v3_set_flag(p, v3_node_flags::imp);
            // A sequence gets a small tree: p, below it an empty header, and behind the header the
            // reference to the primitive and then the value described by the second code. The
            // header is needed because fil_read_pars starts at a header and takes its next2 for
            // the first slot.
            v3_rule_node* part_header = v3_new_rule_node();
            v3_rule_node* first = new_userpar(static_cast<int16_t>(a), number, icon_marker, v3_kind_primitive_ref, f);
            v3_set_flag(first, v3_node_flags::imp);
            first->sub = first->sub2 = type;
            v3_rule_node* second_node = new_userpar(static_cast<int16_t>(a), 0, 0, v3_kind_typed_value, f);
            if (v3_rule_node* s = node_of_code(r, second)) {
                second_node->number = s->number;
                second_node->kind = s->kind;
                second_node->icon_number = s->icon_number;
                second_node->sub = second_node->sub2 = s->sub2;
            }
            first->next = first->next2 = second_node;
            part_header->next = part_header->next2 = first;
            p->sub = p->sub2 = part_header;
            if (icon_marker == -1) {
                p->icon = read_icon(true);
                first->icon = p->icon;
            }
        }
        *tail = p;
        tail = &p->next2;
    }
    // The first copies follow the second ones.
    for (v3_rule_node* n = header; n; n = n->next2)
        n->next = n->next2;
}

// Appends the attributes that follow to the element's list. Each is a tag word, then a name and a
// value with a length word each; the name is cut to 31 characters, the value ends at its first
// zero byte.
void read_attribs(v3_element* element)
{
    v3_attribute** tail = &element->attributes;
    while (*tail)
        tail = &(*tail)->next;
    while (v3_tag_of(peek()) == v3_rec_attrib) {
        word();
        const std::string name = counted(31);
        const int32_t n = length_of(peek());
        const std::string value = counted(static_cast<std::size_t>(n));
        v3_attribute* a = v3_new_attribute(name.c_str());
        a->value = v3_copy_text(value.c_str());
        *tail = a;
        tail = &a->next;
    }
}

// An element made from the file: the application's initialisation runs
// with the origin 1 for definitions with the "epp" flag.
v3_element* create_element(Read& r, v3_rule_node* primitive, v3_rule_node* definition, const std::string& name,
                           int32_t number, bool* flagged)
{
    v3_element* e = nullptr;
    v3_new_element_quiet(&e, primitive, definition, v3_flags().cleanup, name.c_str());
    if (v3_flag(definition, v3_node_flags::epp)) {
        // The caller's flag is raised here but never lowered, so it has to be false before the
        // call.
        bool flag = false;
        appl_init_element(e, number, name.c_str(), r.depth, &flag, 1);
        if (flag)
            *flagged = true;
    }
    return e;
}

// The first layer record describes the model itself; each later one makes a layer element. A
// parent is looked up among what is already attached, so it has to stand in the file before its
// sublayers; otherwise the layer goes to the model itself, with a message.
void read_layers(Read& r)
{
    bool first = true;
    while (v3_tag_of(peek()) == v3_rec_layer) {
        const uint32_t w = word();
        const auto colour = static_cast<int8_t>((w >> 8) & 0xff);
        // The low byte holds state and lock together, with 4 added for a locked layer, and the
        // byte above it the colour: a word ending in 0x0305 means colour 3, locked, state 1.
        const uint32_t low = w & 0xff;
        const bool locked = low >= 4;
        const auto state = static_cast<uint8_t>(locked ? low - 4 : low);
        const auto parent_number = static_cast<int32_t>(word());
        const auto number = static_cast<int32_t>(word());
        // Layer names are cut to the field of the layer record.
        const std::string name = counted(v3_layer_name_size - 1);
        if (first) {
            first = false;
            r.model->colour = colour;
            v3_layer_record* rec = v3_layer_of(r.model);
            rec->state = state;
            rec->lock = locked;
            read_attribs(r.model);
            continue;
        }
        const V3_special_types& special = v3_special();
        bool flagged = false;
        v3_element* layer = create_element(r, special.layer, special.layer_definition, name, parent_number, &flagged);
        if (!layer)
            continue;
        read_attribs(layer);
        v3_element* parent = parent_number != 0 ? fil_find_element_by_number(v3_current_model, parent_number) : nullptr;
        if (parent_number != 0 && !parent) {
            mes_printf("Unknown layer found : layer %s has been redirected to layer %s\n", name.c_str(),
                       v3_layer_of(v3_current_model) ? v3_layer_of(v3_current_model)->name : "");
        }
        if (!parent)
            parent = v3_current_model;
        if (!v3_attach_user_element(parent, layer, number)) {
            mes_printf("cannot close primitive \n");
            continue;
        }
        layer->colour = colour;
        v3_layer_record* rec = v3_layer_of(layer);
        rec->state = state;
        rec->lock = locked;
        // Only a read of the top model chooses the layer in work; the layers of a nested model
        // leave it as it is.
        if (state == v3_layer_active && v3_current_model == v3_top_layer)
            v3_current_layer = layer;
        fil_enter_element(layer);
    }
}


// Follows the links from the primitive to the rule node of the element's own value and answers
// null as soon as one is missing, so it may be asked for a null element too.
v3_rule_node* value_description(const v3_element* e)
{
    const v3_rule_node* x = e && e->primitive && e->primitive->sub2 ? e->primitive->sub2->sub2 : nullptr;
    return x && x->next2 ? x->next2->sub2 : nullptr;
}

// The application reads the element's value; the file stays in step
// whatever it read.
void read_norm(v3_element* e, int32_t length)
{
    const int32_t start = in().get_position();
    v3_rule_node* description = value_description(e);
    if (description && e->value) {
        appl_read_value(description, length, description->count, e->value);
        // A value record has no slot to take its length on file.
        v3_length_override = 0;
    }
    // The application's reader may stop short, run over or leave an error mark, which would make
    // the next check() throw. The next record starts at start + length in each case, or at the
    // file's end if that comes first.
    in().clear_read_error();
    in().set_position(std::min(start + length, in().size()));
}

// Reads a dropped element's parameters into a list that nobody keeps. The null model and rule make
// fil_read_pars take values as raw bytes and pass over references.
void skip_parameters()
{
    v3_value_slot* scratch = nullptr;
    fil_read_pars(nullptr, nullptr, &scratch, nullptr, false);
}

// Each round takes one element: its head, its creation, its records, its parameters and last its
// attachment to a layer. An element that cannot be created goes through the same reads with e
// null, because the position must arrive at the next element either way. The first word that is no
// element head ends the loop.
void read_elements(Read& r)
{
    const V3_special_types& special = v3_special();
    for (;;) {
        const uint32_t header = peek();
        const uint32_t tag = v3_tag_of(header);
        if (tag != v3_rec_prim && tag != v3_rec_prim_deleted)
            return;
        word();
        const auto number = static_cast<int32_t>(header & 0x0fffffffu);
        const auto layer_number = static_cast<int32_t>(word());
        // Taken as unsigned, since a code above 32767 would otherwise turn negative and lead to a
        // wrong application.
        const auto primitive_code = static_cast<uint16_t>(short_word());
        const auto definition_code = static_cast<uint16_t>(short_word());
        const int file_primitive_application = primitive_code / v3_codes_per_application;
        const int file_definition_application = definition_code / v3_codes_per_application;
        v3_rule_node* primitive = nullptr;
        v3_rule_node* definition = nullptr;
        bool known = mapped(r, file_primitive_application) >= 0 && mapped(r, file_definition_application) >= 0;
        if (!known) {
            // The primitive's application is blamed first, the definition's only when the
            // primitive's is known. Without a header text the bare number is counted.
            const int unknown = mapped(r, file_primitive_application) < 0 ? file_primitive_application : file_definition_application;
            fil_count_dropped(unknown < file_applications && !r.application_text[unknown].empty()
                                  ? r.application_text[unknown]
                                  : std::to_string(unknown));
        } else {
            primitive = node_of_code(r, primitive_code);
            definition = node_of_code(r, definition_code);
            if (!primitive || !definition || !primitive->sub2) {
                if (primitive)
                    mes_printf("\nprimitive %s with unknown definition can not be created\n", primitive->text);
                else
                    mes_printf("\nprimitive with unknown definition can not be created");
                known = false;
            }
        }
        v3_element* e = nullptr;
        bool is_layer = false;
        bool unread = false;
        if (known) {
            std::string name;
            // The name is needed to create the element but stands in a record behind the head. It
            // is read ahead, up to 1023 characters, and the position set back, so that the record
            // loop below meets the same record again.
            const uint32_t next = peek();
            if (v3_tag_of(next) == v3_rec_value || v3_tag_of(next) == v3_rec_name) {
                const int32_t at = in().get_position();
                word();
                const int32_t n = std::min(length_of(next), 1023);
                const char* text = in().get_free_area();
                name.assign(text, strnlen(text, static_cast<std::size_t>(n)));
                in().set_position(at);
            }
            // Layers are made by read_layers. One that stands among the elements is still created
            // and its records read, to stay in step, but it is never attached.
            is_layer = primitive == special.layer;
            if (is_layer)
                mes_printf("\nLayer with identification number %ld twice in file - will be ignored here. \n",
                           static_cast<long>(number));
            bool flagged = false;
            e = create_element(r, primitive, definition, name, number, &flagged);
            if (flagged)
                r.flagged = true;
            unread = flagged;
            if (e) {
                // An element whose initialisation raised the flag is marked deleted, like one that
                // the file itself calls deleted.
                if (tag == v3_rec_prim_deleted || flagged)
                    e->display |= v3_display_deleted;
                else
                    e->display &= static_cast<uint8_t>(~v3_display_deleted);
            }
        }
        const bool user_instance = e && v3_is_user_element(e) && e->primitive->application == 0;
        for (;;) {
            // Only peeked, so that the word that ends this loop is still there for fil_read_pars
            // or the next round.
            const uint32_t w = peek();
            const uint32_t t = v3_tag_of(w);
            if (t == v3_rec_end || t == v3_rec_prim || t == v3_rec_prim_deleted || t == v3_rec_layer || t >= 9)
                break;
            if (t == v3_rec_attrib) {
                if (e)
                    read_attribs(e);
                else {
                    // A dropped element's attributes must still be consumed; the scratch element
                    // takes them and is given up.
                    v3_element scratch;
                    read_attribs(&scratch);
                }
                continue;
            }
            word();
            if (t == v3_rec_name) {
                const int32_t n = length_of(w);
                const char* text = in().get_free_area();
                if (e)
                    e->name = v3_new_name(std::string(text, strnlen(text, std::min<std::size_t>(31, static_cast<std::size_t>(n)))).c_str());
                in().move(n);
            } else if (t == v3_rec_color) {
                if (e)
                    e->colour = static_cast<int16_t>(w & 0xffff);
            } else if (t == v3_rec_value) {
                const int32_t n = length_of(w);
                if (user_instance) {
                    // The file name of a user element is cut to its field.
                    const char* text = in().get_free_area();
                    std::snprintf(v3_layer_of(e)->name, v3_layer_name_size, "%.*s",
                                  static_cast<int>(strnlen(text, static_cast<std::size_t>(n))), text);
                    in().move(n);
                } else if (e) {
                    read_norm(e, n);
                } else {
                    in().move(n);
                }
            } else if (t == v3_rec_short) {
                // A two-byte value stands in the low half of the word itself. It is first copied
                // as it is, which needs a value of at least two bytes, then the position goes back
                // over those bytes and the application reads them its own way. read_norm leaves
                // the position behind the word again.
                if (e && e->value && value_description(e) && value_description(e)->count >= 2) {
                    const auto value = static_cast<uint16_t>(w & 0xffff);
                    std::memcpy(e->value, &value, 2);
                    in().move(-2);
                    read_norm(e, 2);
                }
            }
            // Tags 1 to 8 only come here; anything else ended the loop.
        }
        if (e && e->primitive == special.table_instance && e->value) {
            // The table's file is named relative to the model's directory.
            auto* text = static_cast<char*>(e->value);
            // The new text is built in a string of its own, since snprintf must not read from the
            // field it writes. With the directory in front it is cut to 255 characters.
            const std::string prefixed = fil_path_prefix(r.file_name.c_str()) + std::string(text, strnlen(text, 255));
            std::snprintf(text, 256, "%s", prefixed.c_str());
        }
        if (e) {
            v3_rule_node* header = e->definition ? e->definition->sub2 : nullptr;
            const bool repetition = header && header->kind == v3_kind_repetition;
            e->parameters = nullptr;
            fil_read_pars(r.model, e, &e->parameters, header, repetition);
        } else {
            skip_parameters();
        }
        if (!e || is_layer)
            continue;
        // Number 0 and a layer that is not found both lead to the model itself, so the element is
        // not lost.
        v3_element* layer = layer_number != 0 ? fil_find_element_by_number(r.model, layer_number) : nullptr;
        if (!layer)
            layer = v3_current_model;
        // A user element whose model could not be read has none of the
        // parameters its definition would give: it is kept, deleted and
        // incompatible (nothing inside it can be found), with those it had,
        // so that saving the model writes it back.
        if (unread && user_instance && v3_value_list_complete(e->parameters)) {
            e->state |= v3_state_incompatible;
            v3_element_attach(layer, e, true, number, false);
            fil_enter_element(e);
        } else if (v3_attach_user_element(layer, e, number)) {
            fil_enter_element(e);
        }
    }
}

// The model's own parameters stand between two zero words. The same bytes are read three times,
// the position being set back in between, which gives three lists with slots of their own; the
// last pass leaves the position at the closing word.
void read_model_parameters(Read& r)
{
    if (word() != 0)
        throw Damaged{};
    v3_layer_record* rec = v3_layer_of(r.model);
    v3_rule_node* header = r.model->definition ? r.model->definition->sub2 : nullptr;
    const int32_t start = in().get_position();
    rec->user_parameters = nullptr;
    fil_read_pars(r.model, r.model, &rec->user_parameters, header, false);
    in().set_position(start);
    rec->second_list = nullptr;
    fil_read_pars(r.model, r.model, &rec->second_list, header, false);
    in().set_position(start);
    r.model->parameters = nullptr;
    fil_read_pars(r.model, r.model, &r.model->parameters, header, false);
    // A nested model keeps the slots of this list but not their contents; the other two lists keep
    // theirs.
    if (r.model != v3_top_layer)
        for (v3_value_slot* s = r.model->parameters; s; s = s->next)
            s->content = nullptr;
    if (word() != 0)
        throw Damaged{};
}

// Forgets what a failed read made of the container: an empty model.
void empty_container(v3_element* container)
{
    v3_reset_container_lists(container);
    v3_layer_record* rec = v3_layer_of(container);
    rec->user_parameters = nullptr;
    rec->second_list = nullptr;
    container->parameters = nullptr;
    container->attributes = nullptr;
    // The lookup table is emptied for the top model only: a failed nested read must not take away
    // the outer model's entries.
    if (container == v3_top_layer)
        fil_clear_lookup();
}

// A file that cannot be opened gives false without a message, because the caller then starts a new
// model or shows its own dialog. A file too large or read short prints the reason.
bool read_file(const std::string& path, std::string& bytes)
{
    const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    const off_t size = lseek(fd, 0, SEEK_END);
    // The buffer counts in int32_t, so the size with the 8 added bytes has to stay within that
    // range.
    if (size < 0 || size > INT32_MAX - 8) {
        v3_system_error("read ");
        mes_printf("can't read %s\n", path.c_str());
        close(fd);
        return false;
    }
    bytes.assign(static_cast<std::size_t>(size) + 8, '\0');
    const int64_t got = fut_read_fully(fd, bytes.data(), static_cast<std::size_t>(size), 0);
    close(fd);
    if (got != size) {
        v3_system_error("report");
        return false;
    }
    bytes.resize(static_cast<std::size_t>(size));
    return true;
}

int list_nesting = 0;

} // namespace

// Appends slots to *head up to a word whose tag is below v3_rec_ttyp, which is left unread.
// Outside a repetition, rule is a header: the first slot takes the rule behind it, the second the
// next one. In a repetition every slot uses rule itself. It reads from v3_input_buffer and may
// throw Damaged, so it has to run inside the try block of fil_read_all.
void fil_read_pars(v3_element* model, v3_element* holder, v3_value_slot** head, v3_rule_node* rule, bool in_repetition)
{
    // Lists nest as deep as the definitions do; a deeper nesting is a
    // damaged file.
    if (list_nesting > 64)
        throw Damaged{};
    // Counts down in the destructor, so that the counter is right again when Damaged leaves an
    // inner list.
    struct Nesting {
        Nesting() { ++list_nesting; }
        ~Nesting() { --list_nesting; }
    } nesting;
    v3_value_slot** tail = head;
    while (*tail)
        tail = &(*tail)->next;
    for (;;) {
        const uint32_t w = peek();
        const uint32_t t = v3_tag_of(w);
        if (t < v3_rec_ttyp)
            return;
        word();
        v3_value_slot* s = v3_new_slot(v3_slot_element, 4);
        s->flags = 0;
        s->content = nullptr;
        *tail = s;
        tail = &s->next;
        // Rules that are not stored have no slot in the file; without stepping over them the
        // values behind would be read with the wrong type. Once the chain has run out, rule stays
        // null and the remaining values are kept raw.
        if (!in_repetition && rule) {
            rule = rule->next2;
            while (rule && v3_flag(rule, v3_node_flags::not_stored))
                rule = rule->next2;
        }
        if (!rule && v3_scaffold_level > 1)
            mes_printf(" fil_read_pars/ not in_star: ------- *** parnode = 0 ***                 \n");
        switch (t) {
        case v3_rec_ttyp: {
            const int32_t n = length_of(w);
            s->kind = v3_slot_value;
            // The slot's size is a 16-bit field: a value of 40000 bytes gets the size 32767, while
            // the position still moves by the full 40000.
            s->size = static_cast<int16_t>(std::min(n, 32767));
            const int32_t start = in().get_position();
            v3_rule_node* type = fil_value_type(rule);
            if (rule && type) {
                // In a user element only a typed-value rule takes a value; under another rule the
                // bytes are passed over and the content stays null.
                if (holder && v3_is_user_element(holder) && rule->kind != v3_kind_typed_value) {
                    in().move(n);
                    break;
                }
                s->content = v3_new_typed_value(type);
                appl_read_value(type, n, type->count, s->content);
                // The reader reports a size in memory that differs from the size on file. It is
                // cleared at once, or the next value would get it too.
                if (v3_length_override) {
                    s->size = static_cast<int16_t>(v3_length_override);
                    v3_length_override = 0;
                }
            } else {
                if (v3_scaffold_level > 1)
                    mes_printf(" fil_read_pars/ case rec_ttyp: ----- *** parnode = 0 ***                 \n");
                s->content = v3_new_value(n + 8);
                in().get_bytes(s->content, n);
            }
            in().clear_read_error();
            in().set_position(start + n);
            break;
        }
        case v3_rec_ttyp_short: {
            s->kind = v3_slot_value;
            s->size = 2;
            const auto value = static_cast<uint16_t>(w & 0xffff);
            v3_rule_node* type = fil_value_type(rule);
            // Two raw bytes stand in when there is no type or no value could be made from it, so
            // that the copy below has a target.
            s->content = type ? v3_new_typed_value(type) : v3_new_value(2);
            if (!s->content)
                s->content = v3_new_value(2);
            std::memcpy(s->content, &value, 2);
            if (type) {
                const int32_t after = in().get_position();
                in().move(-2);
                appl_read_value(type, 2, type->count, s->content);
                in().clear_read_error();
                in().set_position(after);
            } else if (v3_scaffold_level > 1) {
                mes_printf(" fil_read_pars/ case rec_ttyp_short: *** parnode = 0 ***                 \n");
            }
            break;
        }
        case v3_rec_path:
        case v3_rec_ref:
            // The word just taken is the first one of the reference, so it is put back for the
            // reader of the whole. Without a model the loop below consumes the path words and the
            // one behind them: two path words and a final word make three.
            in().move(-4);
            s->kind = v3_slot_element;
            s->content = model ? fil_find_element(model) : nullptr;
            if (!model) {
                // A dropped element's reference: its words are passed over.
                while (v3_tag_of(word()) == v3_rec_path) {
                }
            }
            check();
            break;
        case v3_rec_sublist:
            s->kind = v3_slot_list;
            if (!rule && v3_scaffold_level > 1)
                mes_printf(" fil_read_pars/ case rec_sublist: *** parnode = 0 ***                    \n");
            // The inner slots hang from s->content, set to null above so that the list starts
            // empty. The entries of a repetition all share the rule behind its header; another
            // list walks the chain from its header.
            if (rule && rule->kind == v3_kind_repetition)
                fil_read_pars(model, holder, reinterpret_cast<v3_value_slot**>(&s->content),
                              rule->sub2 ? rule->sub2->next2 : nullptr, true);
            else
                fil_read_pars(model, holder, reinterpret_cast<v3_value_slot**>(&s->content), rule ? rule->sub2 : nullptr,
                              false);
            // The inner call has stopped at the word that ends the list and left it unread.
            word();
            break;
        default:
            throw Damaged{};
        }
    }
}

// Answers 0 for a model read, 1 without a container or a readable, undamaged file, and -5 when the
// depth is too great or a nested model had a flagged element. The order of the steps matters: the
// header maps the applications for all that follows, the user description gives the types of the
// model's parameters, each application must accept the file's version before the elements are
// read, and the upgrade works on the finished model.
int fil_read_all(v3_element* container, const char* name, int depth)
{
    int32_t saved_states[v3_max_applications + 1];
    std::memcpy(saved_states, conversion_state, sizeof saved_states);
    struct Restore {
        int32_t* states;
        int32_t* saved;
        ~Restore() { std::memcpy(states, saved, sizeof(int32_t) * (v3_max_applications + 1)); }
    } restore{conversion_state, saved_states};
    if (!container || !v3_layer_of(container))
        return 1;
    if (depth >= max_depth) {
        if (!v3_flags().batch)
            v3_dialog_confirm_with_text(v3_error_text(25), name ? name : "");
        return -5;
    }
    const V3_tables& t = v3_tables();
    const bool top = container == v3_top_layer;
    // Each application is called with 0 before the read and with 1 after it. The early returns
    // stand above and Damaged is caught below, so the two calls stay paired.
    for (int a = 0; a <= t.last_application; ++a)
        appl_request(a, container, 0);
    // The model-event program does not run for the events of a read (1
    // preread, 5 newfile, 2 postread): opening a model runs none of its code.

    Read r{container, depth, "", {}, {}, false};
    v3_element* previous_model = v3_current_model;
    v3_current_model = container;
    ++v3_model_read_depth;
    std::string file = name ? name : "";
    bool read_nothing = false;
    // A star in front only names the model: "*part" sets the name "part", no file is read and the
    // result stays 1.
    if (!file.empty() && file[0] == '*') {
        std::snprintf(v3_layer_of(container)->name, v3_layer_name_size, "%s", file.c_str() + 1);
        read_nothing = true;
    }
    if (v3_is_logical_path(file.c_str()))
        file = v3_resolve_filename(file);
    // The ending is taken off first, so that "part" and "part.top" both lead to part.top, part.log
    // and part.llg.
    if (file.size() >= 4 && file.compare(file.size() - 4, 4, ".top") == 0)
        file.resize(file.size() - 4);
    const std::string log_name = file + ".log";
    const std::string previous_log_name = file + ".llg";
    file += ".top";
    r.file_name = file;
    // The log tail, the lookup table and the dropped counts belong to the whole top-level read; a
    // nested read must leave them standing.
    if (top) {
        fil_set_log_tail(nullptr, 0);
        fil_clear_lookup();
        fil_clear_dropped();
    }

    int result = 1;
    std::string bytes;
    if (!read_nothing && read_file(file, bytes)) {
        mif_buffer_class buffer(bytes.data(), static_cast<int32_t>(bytes.size()));
        // The buffer lives only in this block, so the outer read's pointer has to be back before
        // the block ends. The normal way and the catch both reach that line.
        mif_buffer_class* previous_input = v3_input_buffer;
        v3_input_buffer = &buffer;
        try {
            if (top)
                rename_and_open_logfile(log_name, previous_log_name, bytes.data(), static_cast<int32_t>(bytes.size()));
            read_header(r);
            read_userdesc(r);
            read_layers(r);
            bool refused = false;
            // In step 1 the applications are asked in turn whether they take the file's version.
            // The first refusal ends the read like a damaged file, and the container is emptied.
            for (int a = 0; a <= t.last_application && !refused; ++a)
                refused = appl_convert_version(a, r.versions[a], 1, saved_states[a], file.c_str(), &conversion_state[a]) != 0;
            if (refused) {
                fil_set_log_tail(nullptr, 0);
                throw Damaged{};
            }
            read_elements(r);
            read_model_parameters(r);
            // The count is set back once it is reported, so that the next read starts from 0.
            if (v3_incomplete_user_elements) {
                mes_printf("\n Ignoring %d primitive(s) because of invalid reference(s) to other primitive(s) !",
                           v3_incomplete_user_elements);
                mes_printf("\n (probably non-existing or incompatible userelement(s)) \n");
                v3_incomplete_user_elements = 0;
            }
            if (top)
                fil_set_log_tail(buffer.get_free_area(), buffer.free_bytes());
            result = 0;
        } catch (const Damaged&) {
            mes_printf("file %s is not a valid model file\n", file.c_str());
            empty_container(container);
            result = 1;
        }
        v3_input_buffer = previous_input;
    }
    if (result == 1) {
        if (top) {
            // Also reached after a damaged file, for which the log may have been opened above;
            // this call passes no bytes, because the model now starts empty.
            rename_and_open_logfile(log_name, previous_log_name, nullptr, 0);
            for (int a = 0; a <= t.last_application; ++a)
                appl_new_model(a);
            // Written after appl_new_model has run for the applications, so the log holds the new
            // model as they left it.
            if (v3_flags().log && fil_log_descriptor() >= 0)
                fil_write_model_to(container, fil_log_descriptor());
            if (fil_log_moved) {
                v3_dialog_confirm_with_text(v3_prompt_text(133), fil_log_name);
                fil_log_moved = false;
            }
        } else {
            v3_element* hidden = v3_top_layer;
            v3_top_layer = nullptr;
            v3_dialog_confirm_with_text(v3_error_text(20), file);
            v3_top_layer = hidden;
        }
    }
    for (const V3_dropped_elements& d : fil_dropped_elements())
        mes_printf("%d element(s) of %s dropped: the application is not loaded or older than the file\n", d.count,
                   d.application.c_str());
    --v3_model_read_depth;
    // Without a previous model the container stays the current one.
    v3_current_model = previous_model ? previous_model : container;
    // A top model with flagged elements still counts as read. A nested one does not, and its -5
    // also leaves out the upgrade below.
    if (result == 0 && !top && r.flagged)
        result = -5;
    for (int a = 0; a <= t.last_application; ++a)
        appl_request(a, container, 1);
    v3_journal_print(" base_outnumber = program.basenumber\n");
    // The current model is the outer one again after a nested read, so the journal follows its
    // numbers and not the container's.
    if (const v3_layer_record* current = v3_layer_of(v3_current_model))
        v3_journal().base_number = current->next_number;
    if (result == 0) {
        // Only applications newer than the file have a version here. work carries the file's
        // version for the length of the call and is then 0 again.
        for (int a = 0; a <= t.last_application; ++a)
            if (r.versions[a] != 0 && t.application[a]) {
                t.application[a]->work = r.versions[a];
                appl_upgrade_model(a, container);
                t.application[a]->work = 0;
            }
        // Step 2 of the conversion waits until the upgrades are done. A nonzero answer ends the
        // round for the applications behind it, and work is cleared before that.
        for (int a = 0; a <= t.last_application; ++a) {
            if (t.application[a])
                t.application[a]->work = r.versions[a];
            const int answer = appl_convert_version(a, r.versions[a], 2, saved_states[a], file.c_str(), &conversion_state[a]);
            if (t.application[a])
                t.application[a]->work = 0;
            if (answer != 0)
                break;
        }
    }
    return result;
}
