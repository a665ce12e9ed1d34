/*
 * Turns a byte string into a round trip through the value readers and writers and reports the
 * first property that breaks. The first byte sends the input down one of three paths: table text,
 * file of values, or single record. Input that the first read refuses ends in an empty answer,
 * just as a passed check does, so only a mismatch after a successful read gives a text. The seed
 * functions build inputs with the same leading bytes that the check takes off again, so both sides
 * must change together.
 */
#include "val_fuzz.h"

#include "val_fixture.h"
#include "val_module.h"

#include "d23bs_values/s_table_file.h"
#include "d23bs_values/v_table_rec.h"

#include "dbm/zor_value.h"
#include "runtime/mes_print.h"

#include <cstring>
#include <memory>

namespace {
// Nothing the readers print reaches the terminal.
struct Quiet : Mes_print_sink {
    // Installing the sink yields the one it replaces, and the destructor puts that one back. This
    // way each early return of val_fuzz_one restores the printing.
    Quiet() : previous(&mes_set_print_sink(*this)) {}
    ~Quiet() override { mes_set_print_sink(*previous); }
    void write(const char*, std::size_t) override {}
    Mes_print_sink* previous;
};
}  // namespace

std::string val_fuzz_one(const uint8_t* data, std::size_t size)
{
    val_register_modules();
    // Both leading bytes must exist: data[1] is read below, and size - 2 would wrap round to a
    // huge length for a shorter input.
    if (size < 2)
        return {};
    Quiet quiet;
    if (data[0] == 0xfe) {
        // A table file: what is read writes a file that reads back and is
        // written to the same text again.
        const std::string text(reinterpret_cast<const char*>(data) + 1, size - 1);
        D23bs_table_rec table;
        table.set_tabname("/nowhere/fuzz.tab");
        std::vector<table_reference> references;
        // Refused text is an ordinary outcome for arbitrary bytes and counts as no failure.
        if (table.read_table_text(text, &references) != 0)
            return {};
        std::string first, second;
        if (d23bs_table_file_text(table, nullptr, nullptr, &first) != 0)
            return {};
        D23bs_table_rec back;
        back.set_tabname("/nowhere/fuzz.tab");
        if (back.read_table_text(first, nullptr) != 0)
            return "a written table file is no table file: " + first.substr(0, 200);
        // The two written texts are compared, not the input with the first one, because the input
        // may be laid out differently from what the writer produces.
        if (d23bs_table_file_text(back, nullptr, nullptr, &second) != 0 || second != first)
            return "a table file read back is written to another text: " + first.substr(0, 200) + " then " +
                   second.substr(0, 200);
        return {};
    }
    if (data[0] == 0xff) {
        std::vector<std::unique_ptr<Zor_value>> values, back;
        const std::string file(reinterpret_cast<const char*>(data) + 1, size - 1);
        if (!val_read_value_file(file, &values))
            return {};
        const std::string again = val_value_file(values);
        // The check here is that the second read succeeds and gives as many values as the first;
        // the bytes are not compared.
        if (!val_read_value_file(again, &back) || back.size() != values.size())
            return "a file written from what was read does not read back: " + val_hex(again.substr(0, 64));
        return {};
    }
    // The remainder keeps any byte within the table: with 20 classes, 45 picks entry 5. The bytes
    // 0xfe and 0xff never get here, as the branches above return.
    const Val_class& c = val_classes()[data[0] % val_classes().size()];
    const bool lsb = (data[1] & 1) != 0;
    const std::string record(reinterpret_cast<const char*>(data) + 2, size - 2);
    std::unique_ptr<Zor_value> value(c.make());
    if (!val_read(value.get(), record, lsb, c.version))
        return {};
    const std::string first = val_record(value.get(), lsb);
    // A new object is read into, so a field that the writer dropped cannot survive from the first
    // read.
    std::unique_ptr<Zor_value> back(c.make());
    if (!val_read(back.get(), first, lsb, c.version))
        return std::string("a written record is refused: ") + c.name + ": " + val_hex(first);
    if (const std::string second = val_record(back.get(), lsb); second != first)
        return std::string("a record read back is written to other bytes: ") + c.name + ": " + val_hex(first) +
               " then " + val_hex(second);
    return {};
}

std::vector<std::string> val_fuzz_seeds()
{
    val_register_modules();
    std::vector<std::string> seeds;
    // Puts the two selecting bytes before the record: index 3 with lsb true gives 03 01 and then
    // the record, written in that same byte order. An index below 0xfe comes back unchanged from
    // the remainder in val_fuzz_one.
    const auto seed = [&seeds](std::size_t index, bool lsb, Zor_value* value) {
        seeds.push_back(std::string{static_cast<char>(index), static_cast<char>(lsb)} + val_record(value, lsb));
    };
    for (std::size_t i = 0; i < val_classes().size(); ++i)
        for (bool lsb : {false, true}) {
            std::unique_ptr<Zor_value> value(val_classes()[i].make());
            seed(i, lsb, value.get());
        }
    // A layout knows its class by name only, while a seed needs the position in val_classes, hence
    // the search. A layout whose name matches no class adds no seed.
    for (const Val_layout& l : val_layouts())
        for (std::size_t i = 0; i < val_classes().size(); ++i)
            if (std::strcmp(val_classes()[i].name, l.class_name) == 0)
                for (bool lsb : {false, true}) {
                    std::unique_ptr<Zor_value> value(val_classes()[i].make());
                    l.fill(value.get());
                    seed(i, lsb, value.get());
                }
    seeds.push_back('\xff' + val_value_file(val_every_value()));
    for (const char* file : val_table_file_seeds())
        seeds.push_back(std::string("\xfe") + file);
    return seeds;
}

std::vector<const char*> val_table_file_seeds()
{
    // These are zero-terminated texts, so a seed ends at its first zero byte. In the third text
    // the blank after \x80 also ends the escape; a digit directly behind it would be read as part
    // of the number.
    return {
        val_two_line_file,
        "//Zor_file_type : table           id : 0x00000001 0x00000002 0x00000003 0x00000004\n"
        "+s sub.udt 0x00000005 0x00000006 0x00000007 0x00000008\n"
        "--------------------------------------\n"
        "| flt v              | tab s          |\n"
        "|                    | +              |\n"
        "|                    | flt k          |\n"
        "--------------------------------------\n"
        "| 0.3333333333333333 |            2.5 |\n"
        "|             -1e-07 |          1e+10 |\n",
        "--------------\n"
        "| dbl x      |\n"
        "| !sub.tab   |\n"
        "|            |\n"
        "--------------\n"
        "|   \x80 7,5  |\n"
        "|            |\n",
        // A text cut to its cell with blanks at the cut (the seed test's
        // changed bytes put a zero byte at the start of a text too).
        "---------------------\n"
        "| int a    | str b  |\n"
        "|          |        |\n"
        "|          |        |\n"
        "---------------------\n"
        "|       22 | yy      4\n",
    };
}
