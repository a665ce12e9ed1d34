// Two model writers at once, as a save that writes a lock file beside its
// model does: the value record of every type of the modules "basic",
// "d23bs" and "d2con" writes into the writer it is handed, whichever
// writer is the current one, and into no other. A few records also name
// schema nodes, numbers or icons through the file library's services,
// which write into the current writer (its session table goes with it):
// those are named below. And a record read beside another reader, as a
// read that opens a second file while the first is current would: it reads
// its bytes from the reader it is handed, and takes them all; those that
// read references, nodes or framed records through the services read them
// from the current reader.

#include "obj_fixture.h"

#include "basic_schema/basic_nodes_tree.h"
#include "d23bs_schema/d23bs_nodes_tree.h"
#include "d2con_schema/d2con_nodes_tree.h"
#include "dbm/cdl_schema.h"
#include "dbm/dbm_models.h"
#include "dbm/zor_basket.h"
#include "dbm/zor_node.h"
#include "dbm/zor_object.h"
#include "dbm/zor_value.h"
#include "file_io/fil_input.h"
#include "file_io/fil_output.h"
#include "runtime/mem.h"
#include "runtime/mes_print.h"
#include "runtime/mif_buffer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace {

// A record's bytes as a writer of single values writes them.
std::string alone(Zor_value* value)
{
    char* block = nullptr;
    int32_t length = 0;
    if (!fil_value_to_buffer(value, &block, &length))
        return "(not written)";
    std::string bytes(block, static_cast<std::size_t>(length));
    delete[] block;
    return bytes;
}

std::string block_of(Zor_fil_model_output_class& writer)
{
    int32_t length = 0;
    char* block = writer.take_memory_block(&length);
    std::string bytes(block != nullptr ? block : "", block != nullptr ? static_cast<std::size_t>(length) : 0);
    mem_free(block);
    return bytes;
}

// The model file of the basket, written into memory.
std::string image_of(Zor_basket_rec* basket)
{
    Zor_fil_model_output_class writer(dbm_blob_kind("model"), basket, 0, "current", 1, 0,
                                      Zor_fil_model_output_class::mode_memory, 1);
    writer.write_contents();
    writer.finish();
    return block_of(writer);
}

struct Read_record {
    zor_node_rec* node = nullptr;
    std::string bytes;
    int32_t at = 0;
};

struct Record {
    std::unique_ptr<Zor_value> value;
    std::string expected;
    // Where it went: into the first writer (else the second), between
    // these positions of its stream.
    bool first = true;
    int32_t from = 0, to = 0;
    // What the other writer's stream grew by meanwhile.
    int32_t other_grew = 0;
};

}  // namespace

TEST(D2conWriters, TwoWritersAtOnceEachGetTheRecordsHandedToThem)
{
    obj_register();
    // A model of its own: some records write what the model holds (a view
    // its layers), which the single writes before know nothing of.
    Zor_object* own = dbm_new_model("two_writers", "", true, false, nullptr, nullptr);
    ASSERT_NE(own, nullptr);
    dbm_set_active_basket(own->get_user_rec());
    std::vector<Record> records;
    for (const zor_node_rec* module : {&n_basic, &n_d23bs, &n_d2con})
        for (zor_node_rec* node = cdl_get_values_of_application(module); node != nullptr; node = node->right) {
            Record r;
            r.value.reset(dbm_new_value(node));
            if (r.value == nullptr)
                continue;
            r.expected = alone(r.value.get());
            records.push_back(std::move(r));
        }
    ASSERT_GT(records.size(), 100u);

    Zor_basket_rec* model = dbm_get_active_basket();
    Zor_fil_model_output_class first(dbm_blob_kind("model"), model, 0, "first", 1, 0,
                                     Zor_fil_model_output_class::mode_memory, 1);
    // The second beside it (the nested write of a lock file): it is the
    // current writer from now on.
    const zor_boolean nested = fil_set_nested_write(true);
    Zor_fil_model_output_class second(dbm_blob_kind("model"), model, 0, "second", 1, 0,
                                      Zor_fil_model_output_class::mode_memory, 1);
    ASSERT_TRUE(first.ok());
    ASSERT_TRUE(second.ok());
    for (std::size_t i = 0; i < records.size(); ++i) {
        Record& r = records[i];
        r.first = i % 2 == 0;
        Zor_fil_model_output_class& to = r.first ? first : second;
        Zor_fil_model_output_class& other = r.first ? second : first;
        const int32_t other_before = other.buffer()->get_position();
        r.from = to.buffer()->get_position();
        r.value->WRITE_TO_FILE(&to);
        r.to = to.buffer()->get_position();
        r.other_grew = other.buffer()->get_position() - other_before;
    }
    ASSERT_TRUE(second.finish());
    const std::string second_bytes = block_of(second);
    fil_set_nested_write(nested);
    ASSERT_TRUE(first.finish());
    const std::string first_bytes = block_of(first);
    EXPECT_EQ(first.buffer(), nullptr) << "a finished writer has no stream";

    // The records that name nodes, numbers or icons through the services.
    const std::vector<std::string> through_services = {"objgrp_rec", "menu_rec", "sys_globals", "ud_fil_tab",
                                                       "world_rec"};
    std::vector<std::string> reached_other;
    int checked = 0;
    for (const Record& r : records) {
        const char* name = r.value->get_node()->name;
        if (r.other_grew != 0)
            reached_other.emplace_back(name);
        if (std::find(through_services.begin(), through_services.end(), name) != through_services.end())
            continue;
        const std::string& bytes = r.first ? first_bytes : second_bytes;
        ASSERT_LE(static_cast<std::size_t>(r.to), bytes.size()) << name;
        EXPECT_EQ(bytes.substr(static_cast<std::size_t>(r.from), static_cast<std::size_t>(r.to - r.from)), r.expected)
            << name << (r.first ? " into the first writer" : " into the second");
        ++checked;
    }
    EXPECT_EQ(reached_other, through_services);
    EXPECT_EQ(checked + through_services.size(), records.size());
}

TEST(D2conReaders, ARecordReadsTheBytesOfTheReaderItIsHandedBesideTheCurrentOne)
{
    obj_register();
    Zor_object* own = dbm_new_model("two_readers", "", true, false, nullptr, nullptr);
    ASSERT_NE(own, nullptr);
    dbm_set_active_basket(own->get_user_rec());
    std::vector<Read_record> records;
    std::string stream;
    for (const zor_node_rec* module : {&n_basic, &n_d23bs, &n_d2con})
        for (zor_node_rec* node = cdl_get_values_of_application(module); node != nullptr; node = node->right) {
            std::unique_ptr<Zor_value> value(dbm_new_value(node));
            if (value == nullptr)
                continue;
            Read_record r{node, alone(value.get()), static_cast<int32_t>(stream.size())};
            // A record that writes nothing (its class has no file form) has
            // nothing to read.
            if (r.bytes.empty() || r.bytes == "(not written)")
                continue;
            stream += r.bytes;
            records.push_back(std::move(r));
        }
    ASSERT_GT(records.size(), 60u);

    // The current reader: a model file of its own, read up to its body.
    const std::string image = image_of(own->get_user_rec());
    Zor_object* target = dbm_new_model("current", "", false, false, nullptr, nullptr);
    ASSERT_NE(target, nullptr);
    Zor_fil_model_input_class current(dbm_blob_kind("model"), target->get_user_rec(), "current", false,
                                      Zor_fil_model_input_class::source_image, image.data(), true,
                                      static_cast<int32_t>(image.size()));
    ASSERT_TRUE(current.ok());
    ASSERT_NE(current.buffer(), nullptr);
    // The reader handed to the records: a values reader over their bytes.
    std::string copy = stream;
    Zor_mif_buffer_class bytes(copy.data(), static_cast<int32_t>(copy.size()));
    Zor_fil_model_input_class handed(&bytes, 0);
    ASSERT_EQ(handed.buffer(), &bytes);

    // The records that read references, nodes, numbers, icons or records of
    // their own through the services.
    const std::vector<std::string> through_services = {"udv_def",    "view_rec",    "act_grp_rec",  "objgrp_rec",
                                                       "menu_rec",   "obj_name_rec", "sys_globals", "ud_fil_tab",
                                                       "vptype_rec", "world_rec"};
    std::vector<std::string> reached_current;
    int checked = 0;
    for (const Read_record& r : records) {
        const char* name = r.node->name;
        std::unique_ptr<Zor_value> read(dbm_new_value(r.node));
        ASSERT_NE(read, nullptr) << name;
        bytes.set_position(r.at);
        // The version a model file stores with the record: its value's node's.
        handed.set_record_version(static_cast<uint8_t>(read->get_node()->version_nr & 0xff));
        const int32_t current_before = current.buffer()->get_position();
        bool taken = false;
        {
            Mes_print_capture quiet;
            taken = read->READ_FROM_FILE(&handed);
        }
        if (current.buffer()->get_position() != current_before)
            reached_current.emplace_back(name);
        if (std::find(through_services.begin(), through_services.end(), name) != through_services.end())
            continue;
        EXPECT_TRUE(taken) << name;
        EXPECT_EQ(bytes.get_position() - r.at, static_cast<int32_t>(r.bytes.size())) << name;
        EXPECT_EQ(alone(read.get()), r.bytes) << name;
        ++checked;
    }
    EXPECT_EQ(reached_current, through_services);
    EXPECT_EQ(checked + through_services.size(), records.size());
}
