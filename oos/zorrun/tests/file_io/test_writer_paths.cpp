// The writer's less common paths: external layers written and read on
// their own, baskets nested in a value, a single value's bytes, a target that cannot be replaced, and
// the temporary files of this layer.

#include "fio_fixture.h"
#include "fault_injection.h"
#include "write_threads_refused.h"

#include "model_file/fil_buffer.h"
#include "model_file/fil_format.h"
#include "model_file/fil_state.h"
#include "model_file/fil_write_internal.h"
#include "file_io/fil_hooks.h"
#include "file_io/fil_input.h"
#include "file_io/fil_output.h"
#include "file_io/fil_ud_table.h"
#include "file_io/his_history.h"
#include "file_io/loc_symb_name.h"
#include "locator/loc_file.h"

#include "dbm/dbm_models.h"
#include "dbm/zor_action.h"
#include "dbm/zor_basket.h"
#include "dbm/zor_node.h"
#include "runtime/fut.h"
#include "runtime/fut_write_behind.h"
#include "runtime/id_manager.h"
#include "runtime/mem.h"

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

namespace {

class Writer_paths : public Fio_test {};

std::string first_line_with(const std::string& text, const std::string& start)
{
    const auto at = text.find(start);
    if (at == std::string::npos)
        return {};
    const auto end = text.find('\n', at);
    return text.substr(at + start.size(), end == std::string::npos ? std::string::npos : end - at - start.size());
}

// An external layer goes to a file of its own; a model that holds it as
// external is read back empty there, and loading the layer file fills it
// with what it had.
TEST_F(Writer_paths, ExternalLayerIsWrittenAndLoadedOnItsOwn)
{
    Zor_object* layer = nested(basket(), "outside");
    Zor_object* p = xy(1, 1);
    Zor_object* q = offset(p, 2);
    Zor_basket_rec* inner = layer->get_user_rec();
    dbm_set_active_basket(basket());
    xy(9, 9);
    const std::string before = fio_dump(inner);

    fil_global_ud_table().clear();
    {
        Mes_print_capture out;
        ASSERT_TRUE(fil_write_external_layer(layer, path("outside.ext").c_str(), 1));
    }
    EXPECT_EQ(std::string(inner->file_name.content()), path("outside.ext"));
    const Fil_ud_file_table::Entry* entry = fil_global_ud_table().find(layer->get_unique_nr());
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->name, path("outside.ext"));
    // The top model keeps its own name.
    EXPECT_NE(std::string(basket()->file_name.content()), path("outside.ext"));

    inner->external = true;
    ASSERT_TRUE(save(basket(), path("a.mod")));
    bool ok = false;
    Zor_object* loaded = load(path("a.mod"), &ok);
    ASSERT_TRUE(ok);
    Zor_object* loaded_layer = loaded->get_user_rec()->find_object_by_id(layer->get_unique_nr());
    ASSERT_NE(loaded_layer, nullptr);
    ASSERT_NE(loaded_layer->get_user_rec(), nullptr);
    EXPECT_EQ(loaded_layer->get_user_rec()->find_object_by_id(q->get_unique_nr()), nullptr);

    Mes_print_capture out;
    ASSERT_TRUE(fil_load_external_layer(loaded_layer, path("outside.ext").c_str()));
    EXPECT_EQ(fio_dump(loaded_layer->get_user_rec()), before);
    EXPECT_EQ(std::string(loaded_layer->get_user_rec()->file_name.content()), path("outside.ext"));
    EXPECT_NE(std::string(loaded->get_user_rec()->file_name.content()), path("outside.ext"));
    // A layer file that is not there fails and leaves the layer as it was.
    EXPECT_FALSE(fil_load_external_layer(loaded_layer, path("none.ext").c_str()));
    EXPECT_EQ(fio_dump(loaded_layer->get_user_rec()), before);
}

// The file an earlier writer left for a layer lying deeper than its top
// model's basket: the walk began at the top's basket and never reached the
// layer, so the file holds its header and tables, neither the layer nor
// its content.
class Emptied_layer_writer : public Zor_fil_model_output_class {
public:
    Emptied_layer_writer(Zor_object* top, Zor_object* layer, const char* path)
        : Zor_fil_model_output_class(dbm_blob_kind("external_layer"), top->get_user_rec(), layer->get_unique_nr(),
                                     path, 1, 0, mode_file, 1),
          layer_(layer)
    {
        fil_wc().external_layer = layer;
    }
    void write_contents() override
    {
        Fil_write_context& wc = fil_wc();
        call_save_file(0);
        mark_owner(wc.basket->get_owner());
        mark_owner(layer_);
        --wc.object_count;
        fil_collect_basket(layer_->get_user_rec(), nullptr);
        fil_write_ud_table();
        write_session_preamble(false);
        write_all_objects(wc.basket);
        write_all_actions(wc.basket);
        call_save_file(4);
        wc.external_layer = nullptr;
    }

private:
    Zor_object* layer_;
};

// A layer two levels down (in "m", in the model) and an empty one beside
// it, each written to its file; the model saved with both external and
// read again. The layer's file loads its content; the empty layer's file
// loads as empty; the file written without the layer is refused, says so
// and leaves the layer as it was.
TEST_F(Writer_paths, AnExternalLayersFileWithoutTheLayerIsRefusedAndAnEmptyLayersFileIsNot)
{
    Zor_object* m = nested(basket(), "m");
    Zor_object* layer = nested(m->get_user_rec(), "deep");
    Zor_object* p = xy(1, 1);
    offset(p, 2);
    Zor_object* empty = nested(m->get_user_rec(), "empty");
    const std::string content = fio_dump(layer->get_user_rec());
    {
        Mes_print_capture out;
        ASSERT_TRUE(fil_write_external_layer(layer, path("deep.ext").c_str(), 1));
        ASSERT_TRUE(fil_write_external_layer(empty, path("empty.ext").c_str(), 1));
        Emptied_layer_writer emptied(model_, layer, path("emptied.ext").c_str());
        emptied.write_contents();
        ASSERT_TRUE(emptied.finish());
    }
    layer->get_user_rec()->external = true;
    empty->get_user_rec()->external = true;
    ASSERT_TRUE(save(basket(), path("a.mod")));
    bool ok = false;
    Zor_object* loaded = load(path("a.mod"), &ok);
    ASSERT_TRUE(ok);
    Zor_object* loaded_m = loaded->get_user_rec()->find_object_by_id(m->get_unique_nr());
    ASSERT_NE(loaded_m, nullptr);
    Zor_object* loaded_layer = loaded_m->get_user_rec()->find_object_by_id(layer->get_unique_nr());
    Zor_object* loaded_empty = loaded_m->get_user_rec()->find_object_by_id(empty->get_unique_nr());
    ASSERT_NE(loaded_layer, nullptr);
    ASSERT_NE(loaded_empty, nullptr);
    const std::string unloaded = fio_dump(loaded_layer->get_user_rec());
    ASSERT_NE(unloaded, content);

    {
        Mes_print_capture out;
        EXPECT_FALSE(fil_load_external_layer(loaded_layer, path("emptied.ext").c_str()));
        EXPECT_NE(out.text().find("holds no layer"), std::string::npos) << out.text();
    }
    EXPECT_EQ(fio_dump(loaded_layer->get_user_rec()), unloaded);
    EXPECT_TRUE(loaded_layer->get_user_rec()->file_name.is_empty());

    Mes_print_capture out;
    EXPECT_TRUE(fil_load_external_layer(loaded_empty, path("empty.ext").c_str())) << out.text();
    EXPECT_TRUE(fil_load_external_layer(loaded_layer, path("deep.ext").c_str())) << out.text();
    EXPECT_EQ(fio_dump(loaded_layer->get_user_rec()), content);
}

// A value that carries a whole basket (as a definition does) inside a model
// file: written as a nested basket with its own tables, read back as an
// embedded basket in the middle of the model's read.
class Basket_holder : public Fio_text {
public:
    static Zor_basket_rec* source;
    static Zor_basket_rec* target;
    static bool read_ok;
    zor_boolean WRITE_TO_FILE(Zor_fil_model_output_class*) override
    {
        fil_write_basket(source);
        return true;
    }
    zor_boolean READ_FROM_FILE(Zor_fil_model_input_class*) override
    {
        read_ok = fil_read_embedded_basket(target, nullptr);
        return read_ok;
    }
};
Zor_basket_rec* Basket_holder::source = nullptr;
Zor_basket_rec* Basket_holder::target = nullptr;
bool Basket_holder::read_ok = false;

TEST_F(Writer_paths, NestedDefinitionBasketIsReadBackInsideTheModel)
{
    Zor_object* definition = dbm_new_model("definition", "", false, false, nullptr, fio().kind("model"));
    dbm_set_active_basket(definition->get_user_rec());
    Zor_object* a = xy(1, 2);
    Zor_object* b = offset(a, 3);
    mid({a, b});
    ASSERT_EQ(a->get_basket(), definition->get_user_rec());
    dbm_set_active_basket(basket());
    Zor_object* outside = xy(5, 5);

    struct Holding_basic : Basic_file_hooks {
        Zor_value* user_record_value(Zor_basket_rec*) override
        {
            static Basket_holder holder;
            return &holder;
        }
    } basic;
    Fil_basic_interface* saved_basic = fil_install_basic(&basic, "test");
    auto* spec = static_cast<Zor_value_node_spec*>(fio().v_text->special);
    const zor_fref_make_value_instance saved_make = spec->make_inst;
    Basket_holder::source = definition->get_user_rec();
    spec->make_inst = []() -> Zor_value* { return new Basket_holder; };
    Zor_object* copy = dbm_new_model("copy", "", false, false, nullptr, fio().kind("model"));
    Basket_holder::target = copy->get_user_rec();
    Basket_holder::read_ok = false;
    bool saved_ok = false, ok = false;
    Zor_object* loaded = nullptr;
    {
        Mes_print_capture out;
        saved_ok = save(basket(), path("a.mod"));
        loaded = load(path("a.mod"), &ok);
    }
    fil_install_basic(saved_basic, "tests");
    spec->make_inst = saved_make;
    ASSERT_TRUE(saved_ok);
    ASSERT_TRUE(ok);
    EXPECT_TRUE(Basket_holder::read_ok);
    EXPECT_EQ(fio_dump(copy->get_user_rec()), fio_dump(definition->get_user_rec()));
    // The model's own content around it is read as well, and nothing of the
    // definition went into it.
    EXPECT_NE(loaded->get_user_rec()->find_object_by_id(outside->get_unique_nr()), nullptr);
    EXPECT_EQ(loaded->get_user_rec()->find_object_by_id(a->get_unique_nr()), nullptr);
}

// A point that leaves its label unset while the label is negative.
class Unlabelled_point : public Fio_point {
public:
    using Fio_point::Fio_point;
    zor_boolean GET_PROPERTY(zor_node_rec* node, Zor_value* content) override
    {
        return label < 0 ? false : Fio_point::GET_PROPERTY(node, content);
    }
    using Fio_point::GET_PROPERTY;
};

// A save reads every point's label into one value kept for it: a label left
// unset is written as a fresh value's, also right after a point that set
// one. Saved without values, the labels travel only as property items.
TEST_F(Writer_paths, AnUnsetPropertyIsWrittenAsAFreshValueAfterOneThatWasSet)
{
    auto* spec = static_cast<Zor_object_node_spec*>(fio().o_point->special);
    // The schema is the whole run's: its maker comes back however the case ends.
    struct Maker_back {
        Zor_object_node_spec* spec;
        zor_fref_make_object_instance saved;
        ~Maker_back() { spec->make_inst = saved; }
    } maker_back{spec, spec->make_inst};
    spec->make_inst = [](Zor_basket_rec* b, Zor_action* creator, uint32_t nr, Zor_id* id,
                         zor_node_rec* node) -> Zor_object* {
        return new Unlabelled_point(b, node, creator, nr, id, node);
    };
    const double labels[] = {5, -1, 3, -2, -3, 4};
    const double read_back[] = {5, 0, 3, 0, 0, 4};
    std::vector<Zor_object*> points;
    for (double label : labels) {
        points.push_back(points.empty() ? xy(1, 2) : offset(points.back(), 1));
        ASSERT_NE(dynamic_cast<Unlabelled_point*>(points.back()), nullptr);
        fio_point(points.back())->label = label;
    }
    const bool saved = save(basket(), path("u.mod"), 0);
    spec->make_inst = maker_back.saved;
    ASSERT_TRUE(saved);
    bool ok = false;
    Zor_object* loaded = load(path("u.mod"), &ok);
    ASSERT_TRUE(ok);
    for (std::size_t i = 0; i < points.size(); ++i) {
        Fio_point* read = fio_point(loaded->get_user_rec()->find_object_by_id(points[i]->get_unique_nr()));
        ASSERT_NE(read, nullptr);
        EXPECT_EQ(read->label, read_back[i]) << i;
    }
}

// A value's own bytes, without frame or header, in a block of its own; an
// active writer's stream is not disturbed by it.
TEST_F(Writer_paths, ValueToBufferGivesTheValuesOwnBytes)
{
    xy(1, 2);
    Zor_fil_model_output_class writer(fio().kind("model"), basket(), model_->get_unique_nr(), nullptr, 1, 0,
                                      Zor_fil_model_output_class::mode_memory, 1);
    ASSERT_TRUE(writer.ok());
    fil_buffer_class* stream = fil_get_output_buffer();
    const int32_t written = stream->get_position();

    struct Case {
        Zor_value* value;
        std::string bytes;
    };
    Fio_text text;
    text.text = "abc";
    Fio_real real(-2.0);
    Zor_symbolic_name name("/d/n.ext");
    const Case cases[] = {{&text, std::string("abc\0", 4)},
                          {&real, std::string("\xC0\x00\x00\x00\x00\x00\x00\x00", 8)},
                          {&name, std::string("/d\0n\0ext\0\0", 10)}};
    for (const Case& c : cases) {
        char* block = nullptr;
        int32_t length = -1;
        ASSERT_TRUE(fil_value_to_buffer(c.value, &block, &length));
        ASSERT_NE(block, nullptr);
        EXPECT_EQ(std::string(block, static_cast<std::size_t>(length)), c.bytes);
        EXPECT_EQ(block[length], 0);
        delete[] block;
    }
    EXPECT_EQ(fil_get_output_buffer(), stream);
    EXPECT_EQ(stream->get_position(), written);
    // Handed a writer that is not the current one, a record writes into
    // that writer's stream and leaves the current one alone.
    for (const Case& c : cases) {
        fil_buffer_class own(1000, fil_buffer_class::mode_memory);
        Zor_fil_model_output_class beside(&own);
        EXPECT_TRUE(c.value->WRITE_TO_FILE(&beside));
        EXPECT_EQ(own.get_position(), static_cast<int32_t>(c.bytes.size())) << c.bytes;
        EXPECT_EQ(stream->get_position(), written) << c.bytes;
    }
    char* block = reinterpret_cast<char*>(1);
    int32_t length = 5;
    EXPECT_FALSE(fil_value_to_buffer(nullptr, &block, &length));
    EXPECT_EQ(block, nullptr);
    EXPECT_EQ(length, 0);
    writer.write_contents();
    EXPECT_TRUE(writer.finish());
    mem_free(writer.take_memory_block(nullptr));
}

// When the new file cannot be renamed over the target, the target stays as
// it was, the model is kept under the temporary name and both names are
// reported.
TEST_F(Writer_paths, TargetThatCannotBeReplacedKeepsTheModelUnderTheTemporaryName)
{
    // The report cuts file names to 99 characters: a short directory of
    // its own keeps them whole wherever the tests run.
    std::string short_dir = "/tmp/fwpXXXXXX";
    ASSERT_NE(::mkdtemp(short_dir.data()), nullptr);
    const std::string target = short_dir + "/a.mod";
    xy(1, 2);
    // A directory that is not empty cannot be replaced by a file.
    ASSERT_EQ(::mkdir(target.c_str(), 0777), 0);
    fio_write_bytes(target + "/keep", "old");
    bool saved_ok = true;
    std::string text;
    {
        Mes_print_capture out;
        saved_ok = save(basket(), target);
        text = out.text();
    }
    EXPECT_FALSE(saved_ok);
    EXPECT_NE(text.find("Could not write on original file, therefore saving model under temporary filename."),
              std::string::npos)
        << text;
    EXPECT_EQ(first_line_with(text, "Original  filename: "), target);
    const std::string temporary = first_line_with(text, "Temporary filename: ");
    ASSERT_FALSE(temporary.empty()) << text;
    EXPECT_EQ(temporary.rfind(short_dir + "/", 0), 0u) << temporary;
    EXPECT_EQ(fio_read_bytes(target + "/keep"), "old");
    bool ok = false;
    load(temporary, &ok);
    EXPECT_TRUE(ok);
    std::error_code ignored;
    std::filesystem::remove_all(short_dir, ignored);
}

// Temporary files come open on the descriptor that made them: writing goes
// to the file of that name even when nothing opens it again.
TEST_F(Writer_paths, HistoryTemporaryFileIsUsedThroughItsOwnDescriptor)
{
    const char* saved_tmpdir = std::getenv("TMPDIR");
    const std::string saved = saved_tmpdir != nullptr ? saved_tmpdir : "";
    ::setenv("TMPDIR", dir_.c_str(), 1);
    Zor_file* file = glob_zor_history.create_tmpfile();
    if (saved_tmpdir != nullptr)
        ::setenv("TMPDIR", saved.c_str(), 1);
    else
        ::unsetenv("TMPDIR");
    ASSERT_NE(file, nullptr);
    EXPECT_TRUE(file->Is_Open(init_for_write));
    EXPECT_EQ(std::string(file->Get_Filename().content()).rfind(dir_ + "/", 0), 0u);
    EXPECT_EQ(file->Write("abc", 3, string_to_handle), 3);
    file->Close();
    EXPECT_EQ(fio_read_bytes(file->Get_Filename().content()), "abc");
    const std::string made = file->Get_Filename().content();
    glob_zor_history.delete_tmpfile(file);
    EXPECT_NE(::access(made.c_str(), F_OK), 0);
}

// A model saved through a symbolic link: the link stays a link, the model
// it names gets the new content and keeps its mode; a leftover temporary
// file of an interrupted save of that model is gone afterwards.
TEST_F(Writer_paths, SaveThroughALinkKeepsLinkModeAndRemovesLeftovers)
{
    xy(1, 2);
    const std::string real = path("real.mod");
    const std::string link = path("link.mod");
    fio_write_bytes(real, "old");
    ASSERT_EQ(::chmod(real.c_str(), 0600), 0);
    ASSERT_EQ(::symlink("real.mod", link.c_str()), 0);
    const std::string leftover = path(".real.mod.part-Ab12Cd");
    fio_write_bytes(leftover, "partial");
    {
        Mes_print_capture out;
        ASSERT_TRUE(save(basket(), link));
    }
    struct stat status {};
    ASSERT_EQ(::lstat(link.c_str(), &status), 0);
    EXPECT_TRUE(S_ISLNK(status.st_mode));
    ASSERT_EQ(::stat(real.c_str(), &status), 0);
    EXPECT_EQ(status.st_mode & 0777, 0600u);
    EXPECT_NE(::access(leftover.c_str(), F_OK), 0);
    bool ok = false;
    Zor_object* loaded = load(real, &ok);
    EXPECT_TRUE(ok);
    EXPECT_EQ(fio_dump(loaded->get_user_rec()), fio_dump(basket()));
}

// A FIFO or a device as the target is written in place and stays what it
// is; a FIFO that nobody reads fails the save at once.
TEST_F(Writer_paths, SpecialTargetsAreNotReplacedByTheSave)
{
    xy(1, 2);
    const std::string fifo = path("fifo");
    const std::string full = path("full");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const bool have_device = ::mknod(full.c_str(), S_IFCHR | 0666, makedev(1, 7)) == 0;
    for (const std::string& target : {fifo, full}) {
        if (target == full && !have_device)
            continue;
        Mes_print_capture out;
        EXPECT_FALSE(save(basket(), target)) << target;
        struct stat status {};
        ASSERT_EQ(::lstat(target.c_str(), &status), 0);
        EXPECT_EQ(status.st_mode & S_IFMT, target == fifo ? S_IFIFO : S_IFCHR) << target;
    }
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir_), {}), have_device ? 2 : 1);
}

// No file can be made beside the model (a read-only directory): the save
// still works in place, and a save that fails half-way (a file-size limit)
// leaves the previous model whole.
TEST_F(Writer_paths, SaveInAReadOnlyDirectoryNeverDestroysThePreviousModel)
{
    xy(1, 2);
    const std::string target = path("a.mod");
    ASSERT_TRUE(save(basket(), target));
    const std::string previous = fio_read_bytes(target);
    for (int i = 0; i < 3000; ++i)
        xy(i, i);
    for (const rlim_t limit : {rlim_t{2 * previous.size()}, RLIM_INFINITY}) {
        const int status = run_in_read_only_directory(dir_, target, [&] {
            Mes_print_capture out;
            File_size_limit size(limit);
            return save(basket(), target) ? 1 : 0;
        });
        if (status == no_private_mounts)
            GTEST_SKIP() << "no private mounts here";
        EXPECT_EQ(status, limit == RLIM_INFINITY ? 1 : 0);
        bool ok = false;
        Zor_object* loaded = load(target, &ok);
        EXPECT_TRUE(ok);
        if (limit != RLIM_INFINITY)
            EXPECT_EQ(fio_read_bytes(target), previous);
        else
            EXPECT_EQ(fio_dump(loaded->get_user_rec()), fio_dump(basket()));
    }
}

}  // namespace

namespace {

// A model whose file passes the size from which the writer syncs on the way
// (16 MB): what it writes is what an unsynced write of the same model
// gives, and a write that fails on the way (a file-size limit) fails the
// save and leaves the previous model whole.
TEST_F(Writer_paths, LargeSavesSyncOnTheWayAndStillFailWhole)
{
    Zor_object* root = xy(0, 0);
    for (int i = 0; i < 200000; ++i)
        offset(root, 1);
    const std::string target = path("big.mod");
    ASSERT_TRUE(save(basket(), target));
    const std::string whole = fio_read_bytes(target);
    ASSERT_GT(whole.size(), std::size_t(20) << 20);
    // The same bytes as a model written to memory, where nothing is synced.
    std::string in_memory;
    {
        Zor_fil_model_output_class writer(fio().kind("model"), basket(), model_->get_unique_nr(), "memory", 1, 0,
                                          Zor_fil_model_output_class::mode_memory, 1);
        writer.write_contents();
        ASSERT_TRUE(writer.finish());
        int32_t length = 0;
        char* block = writer.take_memory_block(&length);
        in_memory.assign(block, static_cast<std::size_t>(length));
        mem_free(block);
    }
    EXPECT_TRUE(whole == in_memory);

    offset(root, 2);
    {
        Mes_print_capture out;
        File_size_limit size(std::size_t(18) << 20);
        EXPECT_FALSE(save(basket(), target));
    }
    EXPECT_TRUE(fio_read_bytes(target) == whole);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir_), {}), 1);
}

// Steps of five bytes through a buffer of 16-byte windows; a placeholder
// opens every fourth step and the oldest open one is patched every seventh,
// some windows after its own went out (to the file, or still waiting for it).
void write_windowed(fil_buffer_class& buffer, bool patched)
{
    std::vector<int64_t> open;
    for (int step = 0; step < 300; ++step) {
        if (patched && step % 4 == 0)
            open.push_back(buffer.position_and_placeholder());
        for (int i = 0; i < 5; ++i)
            buffer.write_byte(static_cast<char>('a' + (step + i) % 26));
        if (step % 7 == 6 && !open.empty()) {
            EXPECT_TRUE(buffer.patch_word(open.front()));
            open.erase(open.begin());
        }
    }
}

}  // namespace

// A file of many windows is written on the way while the next window is
// formatted: windows and the patches of earlier ones reach the file in the
// order they were made (the bytes of the same calls into memory), and a
// write that fails there (a file-size limit past the first windows) fails
// the buffer once it has waited for them. Where no thread can be made the
// caller writes the windows itself, alike.
TEST_F(Writer_paths, WindowsWrittenOnTheWayKeepTheirOrderAndFailWhenAWriteFails)
{
    fil_buffer_class expected(16, fil_buffer_class::mode_memory);
    write_windowed(expected, true);
    char* bytes = nullptr;
    int32_t length = 0;
    expected.contents(&bytes, &length);
    const std::string want(bytes, static_cast<std::size_t>(length));
    ASSERT_GT(want.size(), 1000u);

    const struct {
        rlim_t limit;
        bool refused;
    } cases[] = {{RLIM_INFINITY, false}, {40, false}, {RLIM_INFINITY, true}, {40, true}};
    for (const auto& [limit, refused] : cases) {
        SCOPED_TRACE(std::to_string(limit) + (refused ? ", no thread" : ", a thread"));
        const Write_threads_refused refusal(refused);
        const uint64_t handed = Fut_write_behind::appends_handed();
        const std::string file = path("windows.bin");
        const int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_TRUNC, 0600);
        ASSERT_GE(fd, 0);
        const int saved_fd = fil_get_fd();
        fil_set_fd(fd);
        bool finished = false;
        bool failed = false;
        {
            File_size_limit size(limit);
            fil_buffer_class buffer(16, fil_buffer_class::mode_file);
            // Without patches when writes fail: a patch past the limit
            // would fail on its own.
            write_windowed(buffer, limit == RLIM_INFINITY);
            buffer.flush();
            finished = buffer.finish_syncs();
            failed = buffer.failed();
        }
        fil_set_fd(saved_fd);
        ::close(fd);
        if (limit == RLIM_INFINITY) {
            EXPECT_TRUE(finished);
            EXPECT_FALSE(failed);
            EXPECT_TRUE(fio_read_bytes(file) == want);
        } else {
            EXPECT_FALSE(finished);
            EXPECT_TRUE(failed);
        }
        const uint64_t through_thread = Fut_write_behind::appends_handed() - handed;
        if (refused)
            EXPECT_EQ(through_thread, 0u);
        else
            EXPECT_GT(through_thread, 0u);
    }
}

namespace {

// The objects the collection pass met stand for the basket's list only
// while the list is the same; an object deleted meanwhile is never read
// (the sanitizer build would report it).
TEST_F(Writer_paths, CollectedObjectsStandForTheBasketOnlyWhileItsListIsTheSame)
{
    Zor_object* a = xy(1, 1);
    Zor_object* b = xy(2, 2);
    Zor_object* c = xy(3, 3);
    std::vector<Zor_object*> order;
    for (Zor_object* o = basket()->first_object(); o != nullptr; o = Zor_basket_rec::next_object(o))
        order.push_back(o);
    ASSERT_EQ(order.size(), 3u);
    EXPECT_TRUE(fil_objects_are_basket(basket(), order));
    EXPECT_FALSE(fil_objects_are_basket(basket(), {a, c, b}));
    EXPECT_FALSE(fil_objects_are_basket(basket(), {a, b}));
    EXPECT_FALSE(fil_objects_are_basket(basket(), {}));

    // Added after the pass.
    Zor_object* d = xy(4, 4);
    EXPECT_FALSE(fil_objects_are_basket(basket(), order));
    order.push_back(d);
    EXPECT_TRUE(fil_objects_are_basket(basket(), order));

    // Deleted after the pass, in the middle and at the end.
    dbm_free_action(b->get_is_created_by(), true, true);
    EXPECT_FALSE(fil_objects_are_basket(basket(), order));
    EXPECT_TRUE(fil_objects_are_basket(basket(), {a, c, d}));
    dbm_free_action(d->get_is_created_by(), true, true);
    EXPECT_FALSE(fil_objects_are_basket(basket(), {a, c, d}));
    EXPECT_TRUE(fil_objects_are_basket(basket(), {a, c}));
}

}  // namespace

// Numbers of more sessions than the writer keeps at hand, met in turn: each
// session is announced once, before its first number, and every number is
// written with the file session its session was given; after a reset of
// the file sessions (the next file) all of them are announced again.
TEST_F(Writer_paths, NumbersOfManySessionsInTurnNameTheFileSessionsTheyWereGiven)
{
    Fil_write_context& wc = fil_wc();
    const int known = glob_id_manager.session_count();
    std::vector<int32_t> file_sessions;
    for (int i = 0; i < known; ++i)
        file_sessions.push_back(glob_id_manager.get_file_session_number(i));
    const int32_t counter = glob_id_manager.get_file_session_counter();
    std::vector<int> sessions;
    for (int32_t s = 0; s < 6; ++s)
        sessions.push_back(glob_id_manager.get_session_index(0x5100 + s, 77, 1000 + s));
    for (int s : sessions)
        ASSERT_GE(s, known);

    for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round);
    fil_buffer_class buffer(1 << 12, fil_buffer_class::mode_memory);
    fil_buffer_class* saved = wc.buffer;
    wc.buffer = &buffer;
    glob_id_manager.reset_file_session_numbers();
    wc.asked_session = -1;
    // Three in turn, a fourth and fifth, the first again, all six in turn.
    const int order[] = {0, 1, 2, 0, 1, 2, 3, 4, 0, 5, 1, 2, 3, 4, 5, 0, 2, 2, 5};
    std::vector<int32_t> numbers;
    for (std::size_t i = 0; i < std::size(order); ++i)
        numbers.push_back(static_cast<int32_t>(sessions[order[i]]) << 16 | static_cast<int32_t>(i + 1));
    for (int32_t n : numbers)
        fil_write_unique_number(n);
    wc.buffer = saved;

    std::vector<int32_t> given;
    for (int s : sessions)
        given.push_back(glob_id_manager.get_file_session_number(s));
    int32_t length = 0;
    char* bytes = buffer.take_block(&length);
    fil_buffer_class in(bytes, length);
    std::vector<int> announced;
    std::size_t next = 0;
    while (in.get_position() < length && next <= numbers.size()) {
        const auto word = static_cast<uint32_t>(in.get_int());
        if ((word >> 28) == fil_code_session) {
            int32_t a = in.get_int(), b = in.get_int(), c = in.get_int();
            const auto s = static_cast<int>(a - 0x5100);
            ASSERT_TRUE(s >= 0 && s < 6 && b == 77 && c == 1000 + s) << a << " " << b << " " << c;
            EXPECT_EQ(static_cast<int32_t>(word & fil_low28), given[static_cast<std::size_t>(s)]);
            // Announced before the first number of its session.
            EXPECT_EQ(order[next], s);
            announced.push_back(s);
            continue;
        }
        ASSERT_EQ(word >> 28, fil_code_number);
        ASSERT_LT(next, numbers.size());
        const int s = order[next];
        EXPECT_EQ(word & fil_low28, static_cast<uint32_t>(given[static_cast<std::size_t>(s)]) << 16 | (next + 1)) << next;
        ++next;
    }
    mem_free(bytes);
    EXPECT_EQ(next, numbers.size());
    EXPECT_EQ(announced, (std::vector<int>{0, 1, 2, 3, 4, 5}));
    }

    glob_id_manager.forget_sessions_from(known);
    glob_id_manager.reset_file_session_numbers();
    for (int i = 0; i < known; ++i)
        glob_id_manager.set_file_session_number(i, file_sessions[static_cast<std::size_t>(i)]);
    glob_id_manager.set_file_session_counter(counter);
    wc.asked_session = -1;
}

// The objects and actions passes walk the collection's list only while the
// model stands as the collection left it: once a step removes the next
// object and makes another, the walk follows the basket, as a walk of the
// basket itself would.
TEST_F(Writer_paths, AWalkOfTheCollectedObjectsFollowsTheBasketOnceItChanges)
{
    for (int i = 0; i < 6; ++i)
        xy(i, 0);
    Zor_basket_rec* b = basket();
    std::vector<Zor_object*> order;
    for (Zor_object* o = b->first_object(); o != nullptr; o = Zor_basket_rec::next_object(o))
        order.push_back(o);
    ASSERT_GE(order.size(), 6u);
    const Fil_listed_objects listed{&order, b, b->display_changes()};
    std::vector<Zor_object*> seen;
    fil_walk_basket_objects(b, listed, [&](Zor_object* o) { seen.push_back(o); });
    EXPECT_EQ(seen, order);

    // The list is not the basket's order from the third step on.
    Zor_object* taken = order[3];
    Zor_object* made = nullptr;
    seen.clear();
    fil_walk_basket_objects(b, listed, [&](Zor_object* o) {
        seen.push_back(o);
        if (o == order[2]) {
            b->remove(taken);
            made = xy(9, 9);
        }
    });
    ASSERT_NE(made, nullptr);
    std::vector<Zor_object*> expected(order.begin(), order.end());
    expected.erase(expected.begin() + 3);
    expected.push_back(made);
    EXPECT_EQ(seen, expected);
    b->append(taken);
}

// A save whose collection evaluates a split that now makes more effects:
// they are appended to the basket while the collection walks it, after an
// object it has listed but not met yet. The file is the one the model
// evaluated beforehand gives, and reads back so.
TEST_F(Writer_paths, ACollectionThatMakesObjectsSavesWhatTheEvaluatedModelSaves)
{
    Zor_object* p = xy(1, 1);
    Zor_action* split = run(fio().a_point_split, {{"n", 2}}, {{"p", p}});
    ASSERT_NE(split, nullptr);
    ASSERT_EQ(split->get_effects().size(), 2u);
    xy(5, 5);
    Fio_real n(4);
    split->store_value_par(&n, fio().par(fio().a_point_split, "n"));
    split->select_result()->uneval(true);
    ASSERT_FALSE(split->select_result()->evaluated_on());

    const uint32_t objects = basket()->object_count();
    ASSERT_TRUE(save(basket(), path("evaluated.mod")));
    ASSERT_EQ(basket()->object_count(), objects + 2) << "the collection evaluated the split";
    ASSERT_TRUE(save(basket(), path("unchanged.mod")));
    EXPECT_EQ(fio_read_bytes(path("unchanged.mod")), fio_read_bytes(path("evaluated.mod")));

    bool ok = false;
    Zor_object* loaded = load(path("evaluated.mod"), &ok);
    ASSERT_TRUE(ok);
    EXPECT_EQ(fio_dump(loaded->get_user_rec()), fio_dump(basket()));
    dbm_set_active_basket(basket());
    dbm_free_object(loaded, 1);
}
