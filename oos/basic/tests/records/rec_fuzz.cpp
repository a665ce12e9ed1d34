// The check of one input of the record readers' fuzz target (see
// rec_fuzz.h).

#include "rec_fuzz.h"

#include "model_edits.h"
#include "rec_fixture.h"
#include "rec_layouts.h"
#include "rec_schema_state.h"
#include "rec_userdefs.h"
#include "rec_value_file.h"

#include "basic_records/v_sys_globals.h"
#include "basic_records/v_ud_fil_tab.h"
#include "basic_schema/basic_nodes_values.h"

#include "dbm/dbm_models.h"
#include "dbm/nod_manage.h"
#include "dbm/zor_basket.h"
#include "dbm/zor_node.h"
#include "dbm/zor_object.h"
#include "dbm/zor_value.h"
#include "file_io/fil_input.h"
#include "file_io/fil_output.h"
#include "runtime/mem.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <unordered_set>
#include <vector>

#include <unistd.h>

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
    // Every input starts from the state the one before it started from:
    // the schema, the settings and the file tables are put back whole when
    // it ends (after what it read is gone), the definitions it made let go
    // of their nodes first.
    Rec_schema_state state;
    const std::vector<zor_node_rec*> types = rec_user_types();
    std::vector<Zor_value*> read;
    struct Dropped {
        Rec_schema_state& state;
        std::vector<Zor_value*>& read;
        const std::vector<zor_node_rec*>& types;
        ~Dropped() { state.keep(rec_detach_made_definitions(read, types)); }
    };
    if (data[0] == 0xff) {
        std::vector<std::unique_ptr<Zor_value>> values, back;
        const Dropped dropped{state, read, types};
        bool complete = false;
        const bool taken = rec_read_value_file(input.substr(1), &values, &complete);
        for (const auto& v : values)
            read.push_back(v.get());
        if (taken && complete) {
            const std::string again = rec_value_file(values);
            const bool back_read = rec_read_value_file(again, &back, &complete);
            for (const auto& v : back)
                read.push_back(v.get());
            if (!back_read || back.size() != values.size())
                return "a file written from what was read does not read back";
        }
        return {};
    }
    // Every record starts from the same settings: a settings record read
    // before may have set the default viewport type that new viewport type
    // records take.
    glob_system_globals().set_default_vptype(nullptr);
    zor_node_rec* node = nodes()[data[0] % nodes().size()];
    // A file table keeps only the entries that the process's tables did
    // not know yet: each read of one starts from empty process tables.
    const auto forget_files = [node] {
        if (node == &n_basic_ud_fil_tab) {
            glob_ud_fil_tab().clear();
            glob_ext_layer_fil_tab().clear();
        }
    };
    forget_files();
    const int version = data[1];
    const bool lsb = (data[2] & 1) != 0;
    std::unique_ptr<Zor_value> value(dbm_new_value(node));
    std::unique_ptr<Zor_value> back;
    const Dropped dropped{state, read, types};
    read.push_back(value.get());
    if (value == nullptr || !rec_read(value.get(), input.substr(3), version, lsb))
        return {};
    // An entry of a definition whose node the process lacks is written as
    // an external layer's, which reads into the layers' table: such a table
    // does not read back into itself.
    if (const auto* table = dynamic_cast<const Basic_ud_fil_tab*>(value.get()))
        for (const Basic_ud_fil_tab::Entry& e : table->entries())
            if (nod_find_node(e.number) == nullptr)
                return {};
    // Read at the version the class writes (that of its own node: the
    // values of "symbolic_name" are file names).
    const std::string first = rec_record(value.get(), lsb);
    back.reset(dbm_new_value(node));
    read.push_back(back.get());
    forget_files();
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
    const std::vector<zor_node_rec*> types = rec_user_types();
    const std::vector<std::unique_ptr<Zor_value>> definitions = rec_definition_values();
    seeds.push_back('\xff' + rec_value_file(definitions));
    std::vector<Zor_value*> made;
    for (const auto& d : definitions)
        made.push_back(d.get());
    rec_drop_made_definitions(made, types);
    return seeds;
}

namespace {
// Reads the image into a new model; the model, or none when the read failed
// (the model is freed then).
std::string write_model(Zor_object* model)
{
    Zor_fil_model_output_class writer(dbm_blob_kind("model"), model->get_user_rec(), model->get_unique_nr(), "fuzz", 1,
                                      0, Zor_fil_model_output_class::mode_memory, 1);
    writer.write_contents();
    writer.finish();
    int32_t length = 0;
    char* block = writer.take_memory_block(&length);
    std::string bytes = block != nullptr && length > 0 ? std::string(block, static_cast<std::size_t>(length)) : "";
    mem_free(block);
    return bytes;
}
}  // namespace

Zor_object* rec_read_model(const std::string& image, bool keep_numbers)
{
    Zor_basket_rec* active = dbm_get_active_basket();
    Zor_object* model = dbm_new_model("fuzz", "", false, false, nullptr, dbm_blob_kind("model"));
    if (model == nullptr)
        return nullptr;
    bool ok = false;
    {
        Zor_fil_model_input_class reader(dbm_blob_kind("model"), model->get_user_rec(), "fuzz", false,
                                         Zor_fil_model_input_class::source_image, image.data(), keep_numbers,
                                         static_cast<int32_t>(image.size()));
        if (reader.ok())
            reader.read(true, false);
        ok = reader.ok();
    }
    dbm_set_active_basket(active);
    if (!ok) {
        dbm_free_object(model, 1);
        return nullptr;
    }
    return model;
}

std::string rec_fuzz_model(const uint8_t* data, std::size_t size, bool* read)
{
    nodes();
    if (read != nullptr)
        *read = false;
    Rec_capture quiet;
    if (size == 0 || size > (1u << 20))
        return {};
    // Every input is read as in a fresh process: the definitions it loaded
    // are unloaded when it ends, then what else of the process it changed
    // (the sessions of its numbers among them, whose table is bounded) is
    // put back, and last the models it left in the root basket (templates
    // of definitions that no unload took) are freed.
    struct Root_objects {
        std::unordered_set<Zor_object*> before = root_objects();
        ~Root_objects()
        {
            std::vector<Zor_object*> left;
            for (Zor_object* o = dbm_global_basket()->first_object(); o != nullptr; o = Zor_basket_rec::next_object(o))
                if (!before.contains(o))
                    left.push_back(o);
            for (Zor_object* o : left)
                dbm_free_object(o, 1);
        }
        static std::unordered_set<Zor_object*> root_objects()
        {
            std::unordered_set<Zor_object*> all;
            for (Zor_object* o = dbm_global_basket()->first_object(); o != nullptr; o = Zor_basket_rec::next_object(o))
                all.insert(o);
            return all;
        }
    } const root;
    const Rec_schema_state state;
    struct Unloaded {
        std::vector<int32_t> kept = rec_user_definition_numbers();
        ~Unloaded() { rec_unload_user_definitions(kept); }
    } const unloaded;
    std::string whole, edited;
    if (zor_split_model_edits(data, size, whole, edited)) {
        const bool keep = whole.size() % 2 == 0;
        return zor_check_model_edits(whole, edited, [keep](const std::string& image) {
            Zor_model_read counts;
            Rec_capture printed;
            if (Zor_object* model = rec_read_model(image, keep)) {
                counts.read = true;
                counts.objects = model->get_user_rec()->object_count();
                counts.actions = model->get_user_rec()->action_count();
                dbm_free_object(model, 1);
            }
            counts.printed = printed.text;
            return counts;
        });
    }
    const std::string input(reinterpret_cast<const char*>(data), size);
    // Odd lengths are read with new numbers, as a merge reads.
    Zor_object* model = rec_read_model(input, size % 2 == 0);
    if (model == nullptr)
        return {};
    if (read != nullptr)
        *read = true;
    const std::string written = write_model(model);
    dbm_free_object(model, 1);
    Zor_object* again = rec_read_model(written, true);
    if (again == nullptr)
        return "a model written from what was read does not read back: " + rec_hex(written.substr(0, 64));
    dbm_free_object(again, 1);
    return {};
}

void rec_fuzz_scratch_home(const char* name)
{
    const char* tmp = std::getenv("TMPDIR");
    std::string scratch = std::string(tmp != nullptr && *tmp != '\0' ? tmp : "/tmp") + "/" + name + ".XXXXXX";
    if (::mkdtemp(scratch.data()) == nullptr || ::setenv("HOME", scratch.c_str(), 1) != 0) {
        std::perror("scratch HOME");
        std::abort();
    }
    // Gone when the process ends: a fuzzing run starts many processes.
    struct Removed_at_exit {
        std::string folder;
        ~Removed_at_exit()
        {
            std::error_code ignored;
            std::filesystem::remove_all(folder, ignored);
        }
    };
    static Removed_at_exit removed{scratch};
}
