/*
 * Builds the module's value records in memory, reads and sets their script attributes by name, and
 * turns them into bytes and back. One list pairs each file record class with a maker; making a
 * record, looking up its version and finding its script type all start from that list. Attribute
 * access finds the declaration by the record's dynamic type and calls its getter or setter on a
 * cell that wraps the record. Byte access forwards to the shared record helpers. The layout table
 * gives, for a filled record, the exact bytes expected in either byte order. val_register has to
 * run before attribute access, since the lookup needs the registered script types.
 */
#include "val_fixture.h"

#include "record_bytes.h"

#include "d23bs_values/s_register.h"
#include "d23bs_values/v_an_rec.h"
#include "d23bs_values/v_att_list.h"
#include "d23bs_values/v_column_index.h"
#include "d23bs_values/v_coord_rec.h"
#include "d23bs_values/v_database_rec.h"
#include "d23bs_values/v_digits_rec.h"
#include "d23bs_values/v_fillstyle_rec.h"
#include "d23bs_values/v_font_rec.h"
#include "d23bs_values/v_format_rec.h"
#include "d23bs_values/v_len_rec.h"
#include "d23bs_values/v_mkm_symb_name.h"
#include "d23bs_values/v_plot_opt.h"
#include "d23bs_values/v_prop_rec.h"
#include "d23bs_values/v_size_rec.h"
#include "d23bs_values/v_styletype_rec.h"
#include "d23bs_values/v_tab_instance_rec.h"
#include "d23bs_values/v_table_rec.h"
#include "d23bs_values/v_tablelist.h"

#include "model_file/fil_state.h"

#include "grs/grs_drivers.h"
#include "kex/kex_symbol.h"
#include "kex/kex_system_types.h"
#include "kex/kex_types.h"
#include "runtime/fut.h"

#include <cstdio>
#include <typeinfo>
#include <cstring>

// Runs the start-up steps once per process; later calls return at once, so a caller may call it
// without knowing whether another already did. The order matters at the end: link_all joins
// declarations to types, so the records must have been registered by then.
void val_register()
{
    static bool done = false;
    if (done)
        return;
    // Set before the work rather than after it, so a call that comes back here during registration
    // returns instead of registering twice.
    done = true;
    fut_batch = true;
    grs_register_drivers();
    d23bs_register_records();
    // What a program run does first: the declarations join their types.
    link_all();
}

namespace {
// Records without a model-file form, which the byte tables leave out.
const std::vector<Val_class>& memory_only_classes()
{
    // These names follow the same rule as those in val_classes: with "D23bs_" in front they must
    // give the script type's name, because the attribute lookup builds it that way. Keeping the
    // two classes out of val_classes also means val_make and val_version_of do not find them.
    static const std::vector<Val_class> classes = {
        {"plot_opt", [] { return new D23bs_plot_opt; }},
        {"plot_NT_DC", [] { return new D23bs_plot_NT_DC; }},
    };
    return classes;
}

// Finds the declaration of a script attribute by going from the record's C++ type to its list
// name, from there to the script type, and then along that type's linked list of attributes. The
// value must not be null, since its dynamic type is read. The result is null when the class is in
// neither list, the script type is not registered, or no attribute has exactly that name.
Kex_attrib_decl* attribute(Zor_value* value, const char* name)
{
    // The record's class name is its script type's.
    std::vector<Val_class> all = val_classes();
    // Works on a copy, so the shared static list stays without the memory-only classes.
    all.insert(all.end(), memory_only_classes().begin(), memory_only_classes().end());
    for (const Val_class& c : all) {
        // A list entry holds only a name and a maker, so the class it stands for is learned by
        // making a default record and comparing types. The probe is freed at the end of each
        // round.
        std::unique_ptr<Zor_value> probe(c.make());
        const Zor_value& made = *probe;
        // The comparison is exact: a record of a class derived from a listed one does not match
        // its base's entry.
        if (typeid(made) != typeid(*value))
            continue;
        // For "len_rec" this gives "D23bs_len_rec". A listed class whose script type has another
        // name would be made correctly but have no attributes here.
        const std::string type_name = std::string("D23bs_") + c.name;
        Kex_object_type* type = Kex_object_type::find(type_name.c_str());
        // An unknown type starts the walk at null, so the loop body is skipped and the search ends
        // in the null result below.
        for (Kex_attrib_decl* a = type != nullptr ? type->attribs : nullptr; a != nullptr; a = a->nxt)
            if (std::strcmp(a->name, name) == 0)
                return a;
    }
    return nullptr;
}

// Attribute functions take their object as a script cell, not as a pointer, so the record is
// wrapped under the general value type whatever its own class is.
Kex_symbol_rec object_cell(Zor_value* value)
{
    Kex_symbol_rec cell;
    cell.set_object(&kex_zor_value_type, value);
    return cell;
}
}  // namespace

// True says only that a getter exists and was called; what the getter found is to be judged from
// the result cell. When it returns false, the result has not been touched.
bool val_get_attribute(Zor_value* value, const char* name, Kex_symbol_rec* result)
{
    Kex_attrib_decl* a = attribute(value, name);
    if (a == nullptr || a->attribreturn == nullptr)
        return false;
    Kex_symbol_rec object = object_cell(value);
    a->attribreturn(&object, name, result);
    return true;
}

// Passes on the setter's own answer, so false has two meanings: the attribute has no setter, or
// the setter was called and answered false.
bool val_set_attribute(Zor_value* value, const char* name, Kex_symbol_rec* given)
{
    Kex_attrib_decl* a = attribute(value, name);
    if (a == nullptr || a->attribset == nullptr)
        return false;
    Kex_symbol_rec object = object_cell(value);
    return a->attribset(&object, name, given);
}

std::string val_record(Zor_value* value, bool lsb_first, bool* written)
{
    return zor_record_bytes(value, lsb_first, written);
}

// The record version comes from the caller, but the file version is taken from the global
// model-file state. The same bytes may therefore read differently after something has changed that
// state.
bool val_read(Zor_value* value, const std::string& bytes, bool lsb_first, int version)
{
    return zor_read_record_bytes(value, bytes, lsb_first, version, fil_rs().file_version);
}

std::string val_hex(const std::string& bytes)
{
    return zor_hex(bytes);
}

std::string val_bytes(const std::string& hex)
{
    return zor_bytes_of_hex(hex);
}

// The list is built on the first call and lives until the program ends, so references to it stay
// valid. Each maker returns a new record that the caller must own. A new record class needs an
// entry here before val_make, val_version_of or the attribute lookup can find it. Only table_rec
// gives a third value; the other entries leave that member at its default.
const std::vector<Val_class>& val_classes()
{
    static const std::vector<Val_class> classes = {
        {"coord_rec", [] { return new D23bs_coord_rec; }},
        {"len_rec", [] { return new D23bs_len_rec; }},
        {"an_rec", [] { return new D23bs_an_rec; }},
        {"digits_rec", [] { return new D23bs_digits_rec; }},
        {"prop_rec", [] { return new D23bs_prop_rec; }},
        {"styletype_rec", [] { return new D23bs_styletype_rec; }},
        {"fillstyle_rec", [] { return new D23bs_fillstyle_rec; }},
        {"font_rec", [] { return new D23bs_font_rec; }},
        {"format_rec", [] { return new D23bs_format_rec; }},
        {"att_list", [] { return new D23bs_att_list; }},
        {"mkm_symb_name", [] { return new D23bs_mkm_symb_name; }},
        {"table_rec", [] { return new D23bs_table_rec; }, 1},
        {"database_rec", [] { return new D23bs_database_rec; }},
        {"tablelist", [] { return new D23bs_tablelist; }},
        {"tab_instance_rec", [] { return new D23bs_tab_instance_rec; }},
        {"column_index", [] { return new D23bs_column_index; }},
        {"size_rec", [] { return new D23bs_size_rec; }},
    };
    return classes;
}

int val_version_of(const char* name) { return zor_record_version(val_classes(), name); }

std::unique_ptr<Zor_value> val_make(const char* name) { return zor_make_record(val_classes(), name); }

namespace {
// The item behind the "symbolic file name" layout. Its values are easy to tell apart in the bytes,
// and 445 needs more than one byte, so it shows the order: 01 bd against bd 01. Changing a value
// here means changing both byte strings of that layout.
D23bs_mkm_item an_item()
{
    D23bs_mkm_item item;
    std::strcpy(item.key1, "k");
    item.key1_number = 1;
    item.key2_number = -1;
    std::strcpy(item.item_name, "n");
    item.item_number1 = 2;
    item.item_type = 445;
    item.item_number2 = 3;
    std::strcpy(item.item_text1, "t");
    return item;
}
}  // namespace

// The text must stay in step with val_fill_two_line_table: the cells between the bars are 10 and 8
// characters wide, like the columns inserted there, and hold the same four values. The header's
// extern declaration gives this constant external linkage; without it a const at this level would
// be visible in this source only.
const char* const val_two_line_file = "---------------------\n"
                                      "| int a    | str b  |\n"
                                      "|          |        |\n"
                                      "|          |        |\n"
                                      "---------------------\n"
                                      "|        1 | x      |\n"
                                      "|       22 | yy     |\n"
                                      "---------------------\n";

// Columns come first, then their names, then the lines, and the cells last, since a cell is
// addressed by a line and a column that must already exist. Both indices count from 0, line first:
// (1, 0, 22) is the second line of column a. The "intern table of two lines" layout and
// val_two_line_file both depend on these values.
void val_fill_two_line_table(D23bs_table_rec* t)
{
    t->set_storage_type(D23bs_table_rec::intern_storage);
    t->set_tabname("t");
    t->set_id({1, 2, 3, 4});
    t->insert_column(0, tint, 10);
    t->insert_column(1, tstr, 8);
    t->rename_column(0, "a");
    t->rename_column(1, "b");
    t->allocate_lines(2);
    t->set_int_cell(0, 0, 1);
    t->set_str_cell(0, 1, "x");
    t->set_int_cell(1, 0, 22);
    t->set_str_cell(1, 1, "yy");
}

// Builds the table afresh on each call. Every fill casts without a check, so the class name of an
// entry must match the type its function casts to. The little-endian text is not the whole record
// reversed: each number is reversed in its own place, while single bytes and zero-ended texts stay
// as they are. Records whose bytes are the same in both orders give null instead of a second text.
std::vector<Val_layout> val_layouts()
{
    return {
        {"right angle", "an_rec", [](Zor_value* v) { static_cast<D23bs_an_rec*>(v)->value = 1.5; },
         "3f f8 00 00 00 00 00 00", "00 00 00 00 00 00 f8 3f"},
        {"length", "len_rec", [](Zor_value* v) { static_cast<D23bs_len_rec*>(v)->value = -2.0; },
         "c0 00 00 00 00 00 00 00", "00 00 00 00 00 00 00 c0"},
        {"proportion", "prop_rec", [](Zor_value* v) { static_cast<D23bs_prop_rec*>(v)->value = 0.5; },
         "3f e0 00 00 00 00 00 00", "00 00 00 00 00 00 e0 3f"},
        {"coordinate", "coord_rec",
         [](Zor_value* v) { static_cast<D23bs_coord_rec*>(v)->set_coord(GDGVector(1.0, 2.0, -0.5)); },
         "3f f0 00 00 00 00 00 00 40 00 00 00 00 00 00 00 bf e0 00 00 00 00 00 00",
         "00 00 00 00 00 00 f0 3f 00 00 00 00 00 00 00 40 00 00 00 00 00 00 e0 bf"},
        {"default paper size: A4 upright", "size_rec", [](Zor_value*) {},
         "00 00 00 04 40 6a 40 00 00 00 00 00 40 72 90 00 00 00 00 00",
         "04 00 00 00 00 00 00 00 00 40 6a 40 00 00 00 00 00 90 72 40"},
        // A standard size writes its table's dimensions, not the free ones.
        {"A4 turned", "size_rec",
         [](Zor_value* v) {
             // Code 14 is the leading 0e. The sides follow as 297 and 210, the default's two
             // numbers exchanged, and the free width of 1.0, which would be 3f f0, appears
             // nowhere.
             auto* s = static_cast<D23bs_size_rec*>(v);
             s->set_free_width(1.0);
             s->set_code(14);
         },
         "00 00 00 0e 40 72 90 00 00 00 00 00 40 6a 40 00 00 00 00 00",
         "0e 00 00 00 00 00 00 00 00 90 72 40 00 00 00 00 00 40 6a 40"},
        {"free size 300 x 200", "size_rec",
         [](Zor_value* v) {
             // No code is set here, yet the record starts with ff ff ff ff, that is -1: setting
             // the sides is enough to make the size a free one. 300.0 is then 40 72 c0 and 200.0
             // is 40 69, each filled up with zeros to eight bytes.
             auto* s = static_cast<D23bs_size_rec*>(v);
             s->set_width(300.0);
             s->set_height(200.0);
         },
         "ff ff ff ff 40 72 c0 00 00 00 00 00 40 69 00 00 00 00 00 00",
         "ff ff ff ff 00 00 00 00 00 c0 72 40 00 00 00 00 00 00 69 40"},
        {"default digits", "digits_rec", [](Zor_value*) {}, "00 00 00 00 03", "00 03 00 00 00"},
        {"digits with zeros", "digits_rec",
         [](Zor_value* v) {
             // The zeros flag takes one byte and the digits four, five in all, so only the last
             // four change places between the orders: 00 00 00 0f against 0f 00 00 00.
             auto* d = static_cast<D23bs_digits_rec*>(v);
             d->set_zeros(1);
             d->set_digits(15);
         },
         "01 00 00 00 0f", "01 0f 00 00 00"},
        {"display off", "digits_rec", [](Zor_value* v) { static_cast<D23bs_digits_rec*>(v)->set_digits(127); },
         "00 00 00 00 7f", "00 7f 00 00 00"},
        {"hidden cross hatch", "fillstyle_rec",
         [](Zor_value* v) {
             // Same shape as the digits record: one byte for hidden, then the hatch as a four-byte
             // number.
             auto* f = static_cast<D23bs_fillstyle_rec*>(v);
             f->set_hidden(1);
             f->set_hatch(2);
         },
         "01 00 00 00 02", "01 02 00 00 00"},
        {"font", "font_rec", [](Zor_value*) {}, "48 65 6c 76 65 74 69 63 61 00", nullptr},
        // The places of the two passwords hold empty strings.
        {"database of a server", "database_rec",
         [](Zor_value* v) {
             // Texts are written at their own length with a closing zero, so the place of a field
             // depends on the texts before it. The kind, 3, is the one number and the only part
             // that differs between the two orders.
             auto* d = static_cast<D23bs_database_rec*>(v);
             D23bs_database_rec::set_field(d->server, "ing1");
             d->kind = 3;
             D23bs_database_rec::set_field(d->host_user, "me");
             D23bs_database_rec::set_field(d->db_user, "");
             D23bs_database_rec::set_field(d->database, "parts");
         },
         "69 6e 67 31 00 00 00 00 03 6d 65 00 00 00 00 70 61 72 74 73 00",
         "69 6e 67 31 00 03 00 00 00 6d 65 00 00 00 00 70 61 72 74 73 00"},
        {"table of a database", "tablelist",
         [](Zor_value* v) { std::snprintf(static_cast<D23bs_tablelist*>(v)->table_name, 32, "bolts"); },
         "62 6f 6c 74 73 00", nullptr},
        {"format", "format_rec", [](Zor_value* v) { static_cast<D23bs_format_rec*>(v)->data = "hpgl"; },
         "68 70 67 6c 00", nullptr},
        {"attribute name without its object", "att_list",
         [](Zor_value* v) { static_cast<D23bs_att_list*>(v)->data = "colour"; }, "63 6f 6c 6f 75 72 00", nullptr},
        {"plain file name", "mkm_symb_name",
         [](Zor_value* v) { static_cast<D23bs_mkm_symb_name*>(v)->file.set_path("/d/a.b"); },
         "00 2f 64 00 61 00 62 00", nullptr},
        {"symbolic file name", "mkm_symb_name",
         [](Zor_value* v) {
             // The leading 01 says that an item follows; the plain file name above has 00 there
             // and goes straight to the path. The path comes after the item in three texts, "/d",
             // "a" and "udv", without the dot.
             auto* s = static_cast<D23bs_mkm_symb_name*>(v);
             s->set_item(an_item());
             s->file.set_path("/d/a.udv");
         },
         "01 6b 00 00 00 00 01 00 ff ff ff ff 6e 00 00 00 00 02 00 00 01 bd 00 00 00 03 74 00 00 2f 64 00 61 00 75 "
         "64 76 00",
         "01 6b 00 01 00 00 00 00 ff ff ff ff 6e 00 02 00 00 00 bd 01 00 00 03 00 00 00 74 00 00 2f 64 00 61 00 75 "
         "64 76 00"},
        {"default line style", "styletype_rec", [](Zor_value*) {}, "3f e0 00 00 00 00 00 00 00 00 00 01",
         "00 00 00 00 00 00 e0 3f 01 00 00 00"},
        {"combined line style", "styletype_rec",
         [](Zor_value* v) {
             // The fill never sets the first style's number, yet 07 is written: attaching a second
             // style makes the record a combined one. The second follows in the same form, eight
             // bytes of thickness (0.25 is 3f d0) and four of style (5), so the record has 24
             // bytes.
             auto* s = static_cast<D23bs_styletype_rec*>(v);
             auto* second = new D23bs_styletype_rec;
             second->set_style(5);
             second->set_thickness(0.25);
             s->set_second_style(second);
         },
         "3f e0 00 00 00 00 00 00 00 00 00 07 3f d0 00 00 00 00 00 00 00 00 00 05",
         "00 00 00 00 00 00 e0 3f 07 00 00 00 00 00 00 00 00 00 d0 3f 05 00 00 00"},
        // A combined style without its second style writes the dashed one
        // that its reader expects.
        {"combined line style without second style", "styletype_rec",
         [](Zor_value* v) { static_cast<D23bs_styletype_rec*>(v)->set_style_name("solid_invisiblepart_dashed"); },
         "3f e0 00 00 00 00 00 00 00 00 00 07 3f e0 00 00 00 00 00 00 00 00 00 02",
         "00 00 00 00 00 00 e0 3f 07 00 00 00 00 00 00 00 00 00 e0 3f 02 00 00 00"},
        // Style 100 itself is the marker: it is stored as the marker with
        // no dash values, so that the record reads back aligned.
        {"style 100", "styletype_rec", [](Zor_value* v) { static_cast<D23bs_styletype_rec*>(v)->set_style(100); },
         "3f e0 00 00 00 00 00 00 00 00 00 64 00 00 00 00", "00 00 00 00 00 00 e0 3f 64 00 00 00 00 00 00 00"},
        {"user dash list", "styletype_rec",
         [](Zor_value* v) {
             // The dashes are given as 16-bit numbers but written as four bytes each. After
             // thickness and marker 64 (100) come the count 4 and the values 4, 2, 2, 2, which
             // makes 12 + 4 + 16 = 32 bytes. The record holds the dash values themselves, not just
             // a reference to the defined style.
             const uint16_t dashes[] = {4, 2, 2, 2};
             static_cast<D23bs_styletype_rec*>(v)->set_style(D23bs_styletype_rec::define_user_style(4, dashes));
         },
         "3f e0 00 00 00 00 00 00 00 00 00 64 00 00 00 04 00 00 00 04 00 00 00 02 00 00 00 02 00 00 00 02",
         "00 00 00 00 00 00 e0 3f 64 00 00 00 04 00 00 00 04 00 00 00 02 00 00 00 02 00 00 00 02 00 00 00"},
        {"intern table of two lines", "table_rec",
         [](Zor_value* v) { val_fill_two_line_table(static_cast<D23bs_table_rec*>(v)); },
         "00 00 00 01 00 00 00 02 00 00 00 03 00 00 00 04 02 74 00 00 00 00 02 00 00 00 02 "
         "61 00 00 00 00 00 00 00 00 0a 62 00 00 00 00 02 00 00 00 08 00 00 00 01 00 00 00 16 78 00 79 79 00",
         "01 00 00 00 02 00 00 00 03 00 00 00 04 00 00 00 02 74 00 02 00 00 00 02 00 00 00 "
         "61 00 00 00 00 00 0a 00 00 00 62 00 02 00 00 00 08 00 00 00 01 00 00 00 16 00 00 00 78 00 79 79 00"},
        // The nested table itself is an object reference of the model; a
        // column without one writes the byte 0.
        {"intern table with a nested-table column", "table_rec",
         [](Zor_value* v) {
             // One line and two columns show the order of the counts: lines first, then columns.
             // Cells are written column by column, so 2.5 comes before "M6"; in the two-line table
             // above, 1 and 22 likewise precede both texts.
             auto* t = static_cast<D23bs_table_rec*>(v);
             t->set_storage_type(D23bs_table_rec::intern_storage);
             t->insert_column(0, tflt, 20);
             t->insert_column(1, tstr, 12);
             t->rename_column(0, "v");
             t->rename_column(1, "n");
             // Changing the type after the column was made as a text column leaves its text cells
             // in use. The record gives the column type as 3 and, after the width 12, adds the
             // uname "d" and 02, the same number that the text column b has in the table above.
             t->change_column_type(1, ttab);
             t->set_uname(1, "d");
             t->allocate_lines(1);
             t->set_flt_cell(0, 0, 2.5);
             t->set_str_cell(0, 1, "M6");
         },
         "00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 02 00 00 00 00 01 00 00 00 02 "
         "76 00 00 00 00 01 00 00 00 14 6e 00 00 00 00 03 00 00 00 0c 64 00 00 00 00 02 "
         "40 04 00 00 00 00 00 00 4d 36 00 00",
         "00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 02 00 01 00 00 00 02 00 00 00 "
         "76 00 01 00 00 00 14 00 00 00 6e 00 03 00 00 00 0c 00 00 00 64 00 02 00 00 00 "
         "00 00 00 00 00 00 04 40 4d 36 00 00"},
        {"row selection by a real", "tab_instance_rec",
         [](Zor_value* v) {
             // After the column name come two four-byte numbers, the comparison and then the type
             // of the key, and after them the key itself. Setting a real key also sets its type,
             // and 2.5 takes eight bytes, 40 04 and six zeros.
             auto* r = static_cast<D23bs_tab_instance_rec*>(v);
             r->set_colname("d");
             r->comparison = D23bs_tab_instance_rec::greateq;
             r->set_key_real(2.5);
         },
         "64 00 00 00 00 01 00 00 00 01 40 04 00 00 00 00 00 00 00 00 00",
         "64 00 01 00 00 00 01 00 00 00 00 00 00 00 00 00 04 40 00 00 00"},
        {"row selection by a text", "tab_instance_rec",
         [](Zor_value* v) {
             // No comparison is set, so its place holds the default 0. The text key makes the type
             // 2 and is written as "M6" with a closing zero, so the length of the record depends
             // on the key. In the next entry, with type ttab, no key bytes are written at all.
             auto* r = static_cast<D23bs_tab_instance_rec*>(v);
             r->set_colname("n");
             r->set_key_text("M6");
         },
         "6e 00 00 00 00 00 00 00 00 02 4d 36 00 00 00 00",
         "6e 00 00 00 00 00 02 00 00 00 4d 36 00 00 00 00"},
        {"row selection without key", "tab_instance_rec",
         [](Zor_value* v) { static_cast<D23bs_tab_instance_rec*>(v)->value_type = ttab; },
         "00 00 00 00 00 00 00 00 03 00 00 00", "00 00 00 00 00 03 00 00 00 00 00 00"},
        {"column path of two names", "column_index",
         [](Zor_value* v) { static_cast<D23bs_column_index*>(v)->set_path("sub/x", '/'); },
         "00 00 00 02 73 75 62 00 78 00 00", "02 00 00 00 73 75 62 00 78 00 00"},
        {"database table", "table_rec",
         [](Zor_value* v) {
             // With this storage type the record ends after the table name: no counts, columns or
             // cells follow as they do for an intern table. The id is left at zero, so no number
             // in the record looks different in the other byte order.
             auto* t = static_cast<D23bs_table_rec*>(v);
             t->set_storage_type(D23bs_table_rec::ingres_storage);
             t->set_tabname("db");
         },
         "00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 03 64 62 00", nullptr},
    };
}
