// The check of one input of the record readers' fuzz target (see
// rec_fuzz.h).

#include "rec_fuzz.h"

#include "rec_fixture.h"
#include "rec_layouts.h"
#include "rec_value_file.h"

#include "basic_records/v_sys_globals.h"

#include "dbm/zor_node.h"
#include "dbm/zor_value.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace {
const std::vector<zor_node_rec*>& nodes()
{
    static const std::vector<zor_node_rec*> all = [] {
        rec_register();
        return rec_value_nodes();
    }();
    return all;
}
}  // namespace

std::string rec_fuzz_one(const uint8_t* data, std::size_t size)
{
    nodes();
    // Nothing printed reaches the terminal.
    Rec_capture quiet;
    if (size < 3)
        return {};
    const std::string input(reinterpret_cast<const char*>(data), size);
    if (data[0] == 0xff) {
        std::vector<std::unique_ptr<Zor_value>> values;
        bool complete = false;
        if (rec_read_value_file(input.substr(1), &values, &complete) && complete) {
            const std::string again = rec_value_file(values);
            std::vector<std::unique_ptr<Zor_value>> back;
            if (!rec_read_value_file(again, &back, &complete) || back.size() != values.size())
                return "a file written from what was read does not read back";
        }
        return {};
    }
    // Every record starts from the same settings: a settings record read
    // before may have set the default viewport type that new viewport type
    // records take.
    glob_system_globals().set_default_vptype(nullptr);
    zor_node_rec* node = nodes()[data[0] % nodes().size()];
    const int version = data[1];
    const bool lsb = (data[2] & 1) != 0;
    std::unique_ptr<Zor_value> value(dbm_new_value(node));
    if (value == nullptr || !rec_read(value.get(), input.substr(3), version, lsb))
        return {};
    // Read at the version the class writes (that of its own node: the
    // values of "symbolic_name" are file names).
    const std::string first = rec_record(value.get(), lsb);
    std::unique_ptr<Zor_value> back(dbm_new_value(node));
    if (!rec_read(back.get(), first, value->get_node()->version_nr, lsb))
        return std::string("a written record is refused: ") + node->name + ": " + rec_hex(first);
    if (const std::string second = rec_record(back.get(), lsb); second != first)
        return std::string("a record read back is written to other bytes: ") + node->name + ": " + rec_hex(first) +
               " then " + rec_hex(second);
    return {};
}

std::vector<std::string> rec_fuzz_seeds()
{
    std::vector<std::string> seeds;
    for (std::size_t i = 0; i < nodes().size(); ++i)
        for (bool lsb : {false, true}) {
            std::unique_ptr<Zor_value> value(dbm_new_value(nodes()[i]));
            const int version = value->get_node()->version_nr;
            std::string seed{static_cast<char>(i), static_cast<char>(version), static_cast<char>(lsb)};
            seeds.push_back(seed + rec_record(value.get(), lsb));
        }
    // The table's filled values, as records of their node's number.
    std::vector<std::unique_ptr<Zor_value>> filled = rec_every_value();
    for (const Layout& l : rec_layouts()) {
        const auto at = std::find(nodes().begin(), nodes().end(), l.node);
        if (at == nodes().end())
            continue;
        std::unique_ptr<Zor_value> value(dbm_new_value(l.node));
        l.fill(value.get());
        for (bool lsb : {false, true}) {
            std::string seed{static_cast<char>(at - nodes().begin()), static_cast<char>(l.version), static_cast<char>(lsb)};
            seeds.push_back(seed + rec_record(value.get(), lsb));
        }
        filled.push_back(std::move(value));
    }
    seeds.push_back('\xff' + rec_value_file(filled));
    // A file of the records of user definitions (they are read in a file
    // of their own, whose sessions their numbers need).
    seeds.push_back('\xff' + rec_value_file(rec_definition_values()));
    return seeds;
}
