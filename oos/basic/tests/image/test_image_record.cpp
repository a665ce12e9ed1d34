// The image value's reset state and its record in model files: written and
// read back byte for byte, the dummy form, records of other node versions
// and damaged or hostile records.

#include "img_fixture.h"

#include "file_io/his_entry.h"
#include "runtime/mem.h"

#include <cstring>
#include <dirent.h>
#include <fstream>
#include <sstream>

#include "zor_test_paths.h"

namespace {
// Where the model image record stands in a model file.
struct Place {
    int value_offset = 0;
    int length = 0;
    int version_byte = 0;
    int length_word = 0;
};

Place place_of(const std::string& file)
{
    Zor_dynstring name(file.c_str());
    Place p;
    if (Basic_image::extract_image(name, nullptr, false, false, false)) {
        const Basic_image* m = basic_model_image();
        p = {m->value_offset, m->tmp_value_len, m->version_byte_offset, m->length_word_offset};
    }
    basic_model_image()->reset();
    return p;
}

uint32_t word_at(const std::string& bytes, int at)
{
    uint32_t w = 0;
    for (int i = 0; i < 4; ++i)
        w = (w << 8) | static_cast<uint8_t>(bytes[static_cast<std::size_t>(at + i)]);
    return w;
}

// The file with its image record replaced by `body`, stored as node version
// `node_version`. The body is padded to the record's length with 0xff (which
// ends no text and makes no small count): later records keep their places
// (their end words are file offsets), and the reader goes on after the
// record's end whatever the value read.
std::string with_record(const std::string& bytes, const Place& p, const std::string& body, int node_version)
{
    EXPECT_LE(body.size(), static_cast<std::size_t>(p.length));
    std::string padded = body;
    padded.resize(static_cast<std::size_t>(p.length), '\xff');
    std::string out = bytes;
    out.replace(static_cast<std::size_t>(p.value_offset), padded.size(), padded);
    out[static_cast<std::size_t>(p.version_byte)] = static_cast<char>(node_version);
    return out;
}

std::string corpus(const char* name)
{
    return fio_read_bytes(std::string(IMG_CORPUS_DIR) + "/" + name);
}

class Image_record : public Img_test {
protected:
    // A saved model whose image record is the full value's.
    std::string saved_model(const char* file_name)
    {
        xy(1, 2);
        const std::string file = path(file_name);
        Basic_image* full = img_full_value();
        // Room for the largest fixture in the record's place.
        delete[] full->version;
        full->len_version = 4000;
        full->version = new char[4000];
        std::memset(full->version, 'v', 4000);
        basic_model_image()->no_static_data = true;
        basic_model_image()->copy(full);
        record_ = img_record(*full);
        delete full;
        EXPECT_TRUE(save(basket(), file));
        return file;
    }
    std::string record_;
};
}  // namespace

TEST_F(Image_record, ResetGivesTheDocumentedStateAndRecordsComeFromTheirPool)
{
    basic_display_colors = 17;
    mem_fixed_rec_pool* pool = nullptr;
    auto* image = new Basic_image;
    for (mem_fixed_rec_pool* p = mem_fixed_rec_pool::first_pool(); p != nullptr; p = p->next_pool())
        if (std::strcmp(p->name(), "image") == 0)
            pool = p;
    ASSERT_NE(pool, nullptr);
    EXPECT_EQ(pool->records_per_chunk(), 100);
    const long in_use = pool->records_in_use();
    EXPECT_GE(in_use, 1);
    EXPECT_EQ(basic_display_colors, 256);
    const int header[] = {image->width,      image->height,           image->xoffset,    image->format,
                          image->byte_order, image->bitmap_unit,      image->bitmap_bit_order, image->bitmap_pad,
                          image->depth,      image->bytes_per_line,   image->bits_per_pixel};
    const int expected[] = {0, 0, 0, 2, 1, 32, 1, 32, 8, 0, 1};
    EXPECT_TRUE(std::equal(std::begin(header), std::end(header), std::begin(expected)));
    EXPECT_TRUE(image->clear_after_read);
    EXPECT_FALSE(image->no_static_data || image->is_image_dummy || image->no_uncompress);
    ASSERT_NE(image->history_entry, nullptr);
    EXPECT_EQ(image->history_entry->version, -1);
    EXPECT_EQ(image->background.pixel, -1);
    for (const Basic_colormap_entry& e : image->colormap)
        EXPECT_EQ(e.pixel, -1);
    delete image;
    EXPECT_EQ(pool->records_in_use(), in_use - 1);
}

// The model image is written into every model file and read back from it;
// writing leaves it reset, and the record read back writes the same bytes.
TEST_F(Image_record, TheModelImageIsWrittenResetAndReadBackByteForByte)
{
    const std::string file = saved_model("m.mod");
    EXPECT_EQ(basic_model_image()->width, 0);
    EXPECT_EQ(basic_model_image()->nr_image_versions, 0);
    EXPECT_EQ(basic_model_image()->cdata, nullptr);

    const std::string bytes = fio_read_bytes(file);
    const Place p = place_of(file);
    ASSERT_EQ(p.length, static_cast<int>(record_.size()));
    EXPECT_EQ(bytes.substr(static_cast<std::size_t>(p.value_offset), record_.size()), record_);
    EXPECT_EQ(p.version_byte, p.value_offset - 5);
    EXPECT_EQ(static_cast<uint8_t>(bytes[static_cast<std::size_t>(p.version_byte)]), 1);
    EXPECT_EQ(word_at(bytes, p.length_word), static_cast<uint32_t>(p.value_offset + p.length));

    Zor_dynstring name(file.c_str());
    Basic_value* read = nullptr;
    ASSERT_TRUE(Basic_image::extract_image(name, &read, true, false, false));
    auto* image = dynamic_cast<Basic_image*>(read);
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(basic_model_image()->nr_image_versions, 0);  // the copy took it, the model image is reset
    EXPECT_EQ(image->history_entry->version, 4);
    EXPECT_EQ(image->history_entry->user, "anna");
    EXPECT_EQ(image->note, "a note");
    ASSERT_EQ(image->len_version, 4000);
    EXPECT_EQ(std::string(image->version, 4000), std::string(4000, 'v'));
    ASSERT_EQ(image->nr_image_versions, 2);
    EXPECT_EQ(image->image_versions[1]->history_entry->version, 2);
    EXPECT_EQ(std::string(image->image_versions[1]->version, 4), "OLD1");
    EXPECT_EQ(image->width, 5);
    // The colours come back at entries 0 to N-1 in the order written,
    // whatever their pixel values.
    EXPECT_EQ(image->nr_of_colors, 3);
    EXPECT_EQ(image->colormap[0].pixel, 9);
    EXPECT_EQ(image->colormap[1].pixel, 8);
    EXPECT_EQ(image->colormap[1].red, 65535);
    EXPECT_EQ(image->colormap[2].blue, 7);
    EXPECT_EQ(image->colormap[3].pixel, -1);
    EXPECT_EQ(image->colormap[200].pixel, -1);
    ASSERT_EQ(image->cdata_size, 12);
    EXPECT_EQ(std::string(image->cdata, 12), "PIXELSPIXELS");
    EXPECT_EQ(image->data, nullptr);

    // Moving the colours to entries 0 to 2 changes no byte of the record.
    EXPECT_EQ(img_record(*image), record_);
    delete image;

    // An ordinary load reads the record and drops it at once.
    bool ok = false;
    load(file, &ok);
    EXPECT_TRUE(ok);
    EXPECT_EQ(basic_model_image()->nr_image_versions, 0);
    EXPECT_EQ(basic_model_image()->cdata, nullptr);
}

TEST_F(Image_record, TheDummyFormHasTheSameLengthWithZerosForVersionsAndPixels)
{
    Basic_image* image = img_full_value();
    const std::string normal = img_record(*image);
    image->is_image_dummy = true;
    const std::string dummy = img_record(*image);
    ASSERT_EQ(dummy.size(), normal.size());
    EXPECT_EQ(dummy[0], 1);
    for (const char* text : {"VERSIONBYTES", "PIXELSPIXELS", "OLD0", "OLD1"}) {
        EXPECT_NE(normal.find(text), std::string::npos) << text;
        EXPECT_EQ(dummy.find(text), std::string::npos) << text;
    }
    // The versions' history entries stay: a dummy still lists its versions.
    EXPECT_NE(dummy.find("ben"), std::string::npos);
    // Writing into a buffer keeps the value and its versions as they were.
    EXPECT_EQ(image->len_version, 12);
    ASSERT_EQ(image->nr_image_versions, 2);
    EXPECT_EQ(image->image_versions[0]->len_version, 4);
    EXPECT_FALSE(image->image_versions[0]->is_image_dummy);
    delete image;
}

TEST_F(Image_record, RecordsOfOtherNodeVersions)
{
    const std::string file = saved_model("m.mod");
    const std::string bytes = fio_read_bytes(file);
    const Place p = place_of(file);
    ASSERT_GT(p.length, 0);
    Zor_dynstring name(file.c_str());

    // Version 0: the header, the colours and the pixels only.
    const std::string old_body = corpus("good_with_version.rec").substr(corpus("good_with_version.rec").size() - 87);
    fio_write_bytes(file, with_record(bytes, p, old_body, 0));
    ASSERT_TRUE(Basic_image::extract_image(name, nullptr, false, false, false));
    Basic_image* m = basic_model_image();
    EXPECT_EQ(m->stored_version, 0);
    EXPECT_EQ(m->width, 4);
    EXPECT_EQ(m->nr_of_colors, 2);
    EXPECT_EQ(m->colormap[1].red, 257);
    ASSERT_EQ(m->cdata_size, 3);
    EXPECT_EQ(std::string(m->cdata, 3), "pix");
    EXPECT_EQ(m->tmp_value_len, 87);
    m->reset();

    // A newer node version: nothing is understood, nothing fails.
    fio_write_bytes(file, with_record(bytes, p, "whatever comes", 2));
    ASSERT_TRUE(Basic_image::extract_image(name, nullptr, false, false, false));
    EXPECT_EQ(basic_model_image()->stored_version, 2);
    EXPECT_EQ(basic_model_image()->width, 0);
}

// Every count, length and size of a record is checked against the bytes
// that are there: a damaged or hostile record is refused with a message,
// and the rest of the file still loads.
TEST_F(Image_record, DamagedAndHostileRecordsAreRefusedAndTheModelStillLoads)
{
    const std::string file = saved_model("m.mod");
    const std::string bytes = fio_read_bytes(file);
    const Place p = place_of(file);
    ASSERT_GT(p.length, 0);
    const struct {
        const char* fixture;
        const char* message;
    } cases[] = {
        {"bad_version_past_end.rec", "attempt to read post EOF"},
        {"bad_negative_version_length.rec", "impossible length of the stored version"},
        {"bad_version_count.rec", "impossible number of stored versions"},
        {"bad_colour_count.rec", "impossible number of colours"},
        {"bad_cdata_length.rec", "impossible length of the compressed pixels"},
        {"bad_cdata_past_end.rec", "impossible length of the compressed pixels"},
        {"bad_negative_width.rec", "impossible image size"},
        {"bad_size_overflow.rec", "impossible image size"},
        {"bad_truncated_entry.rec", "the history entry is incomplete"},
        {"bad_nested_too_deep.rec", "nested too deep"},
    };
    const std::string damaged = path("damaged.mod");
    Zor_dynstring name(damaged.c_str());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.fixture);
        const std::string body = corpus(c.fixture);
        ASSERT_FALSE(body.empty());
        fio_write_bytes(damaged, with_record(bytes, p, body, 1));
        Mes_print_capture capture;
        EXPECT_FALSE(Basic_image::extract_image(name, nullptr, false, false, false));
        EXPECT_NE(capture.text().find(c.message), std::string::npos) << capture.text();
        basic_model_image()->reset();
        bool ok = false;
        Zor_object* loaded = load(damaged, &ok);
        EXPECT_TRUE(ok);
        EXPECT_EQ(fio_dump(loaded->get_user_rec()), fio_dump(basket()));
    }
    fio_write_bytes(damaged, with_record(bytes, p, corpus("good_with_version.rec"), 1));
    EXPECT_TRUE(Basic_image::extract_image(name, nullptr, false, false, false));
    EXPECT_EQ(basic_model_image()->nr_image_versions, 1);
}
