#include "val_fuzz.h"

#include "val_fixture.h"
#include "val_module.h"

#include "dbm/zor_value.h"
#include "runtime/mes_print.h"

#include <cstring>
#include <memory>

namespace {
// Nothing the readers print reaches the terminal.
struct Quiet : Mes_print_sink {
    Quiet() : previous(&mes_set_print_sink(*this)) {}
    ~Quiet() override { mes_set_print_sink(*previous); }
    void write(const char*, std::size_t) override {}
    Mes_print_sink* previous;
};
}  // namespace

std::string val_fuzz_one(const uint8_t* data, std::size_t size)
{
    val_register_modules();
    if (size < 2)
        return {};
    Quiet quiet;
    if (data[0] == 0xff) {
        std::vector<std::unique_ptr<Zor_value>> values, back;
        const std::string file(reinterpret_cast<const char*>(data) + 1, size - 1);
        if (!val_read_value_file(file, &values))
            return {};
        const std::string again = val_value_file(values);
        if (!val_read_value_file(again, &back) || back.size() != values.size())
            return "a file written from what was read does not read back: " + val_hex(again.substr(0, 64));
        return {};
    }
    const Val_class& c = val_classes()[data[0] % val_classes().size()];
    const bool lsb = (data[1] & 1) != 0;
    const std::string record(reinterpret_cast<const char*>(data) + 2, size - 2);
    std::unique_ptr<Zor_value> value(c.make());
    if (!val_read(value.get(), record, lsb, c.version))
        return {};
    const std::string first = val_record(value.get(), lsb);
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
    const auto seed = [&seeds](std::size_t index, bool lsb, Zor_value* value) {
        seeds.push_back(std::string{static_cast<char>(index), static_cast<char>(lsb)} + val_record(value, lsb));
    };
    for (std::size_t i = 0; i < val_classes().size(); ++i)
        for (bool lsb : {false, true}) {
            std::unique_ptr<Zor_value> value(val_classes()[i].make());
            seed(i, lsb, value.get());
        }
    for (const Val_layout& l : val_layouts())
        for (std::size_t i = 0; i < val_classes().size(); ++i)
            if (std::strcmp(val_classes()[i].name, l.class_name) == 0)
                for (bool lsb : {false, true}) {
                    std::unique_ptr<Zor_value> value(val_classes()[i].make());
                    l.fill(value.get());
                    seed(i, lsb, value.get());
                }
    seeds.push_back('\xff' + val_value_file(val_every_value()));
    return seeds;
}
