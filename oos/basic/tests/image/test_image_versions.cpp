// Copying image values and the operations on their list of stored versions.

#include "img_fixture.h"

#include "file_io/his_entry.h"

#include <cstring>
#include <memory>
#include <vector>

namespace {
using Image_copy = Img_test;
using Image_versions = Img_test;

// A value holding versions with these history numbers; 0 gives a version
// without number, a negative number a dummy version with that number's
// absolute value.
std::unique_ptr<Basic_image> with_versions(std::initializer_list<int> numbers)
{
    auto image = std::make_unique<Basic_image>();
    // This flag makes the value the owner of what it points to. It is set on the holder and on
    // each version, as all of them hold memory allocated here.
    image->no_static_data = true;
    image->nr_image_versions = static_cast<int>(numbers.size());
    image->image_versions = new Basic_image*[numbers.size()];
    int i = 0;
    for (int n : numbers) {
        auto* v = new Basic_image;
        v->no_static_data = true;
        v->history_entry->version = n < 0 ? -n : n;
        v->is_image_dummy = n < 0;
        v->len_version = 1;
        // One letter per position, 'a' for the first version, 'b' for the second and so on, so a
        // test can tell which version it got back whatever its number.
        v->version = new char[1]{static_cast<char>('a' + i)};
        image->image_versions[i++] = v;
    }
    return image;
}

// The numbers come in list order. Each version needs a history entry, and a dummy made from -3
// shows up as 3.
std::vector<int> numbers_of(const Basic_image& image)
{
    std::vector<int> result;
    for (int i = 0; i < image.nr_image_versions; ++i)
        result.push_back(image.image_versions[i]->history_entry->version);
    return result;
}
}  // namespace

TEST_F(Image_copy, AnOwnerCopiesDeeplyAndAnyOtherValueShares)
{
    std::unique_ptr<Basic_image> source(img_full_value());

    Basic_image owner;
    // Must be set before the copy, because copy reads the flag of its target to choose between
    // copying deeply and sharing.
    owner.no_static_data = true;
    owner.copy(source.get());
    EXPECT_NE(owner.version, source->version);
    EXPECT_EQ(std::string(owner.version, 12), "VERSIONBYTES");
    ASSERT_NE(owner.image_versions, nullptr);
    EXPECT_NE(owner.image_versions[0], source->image_versions[0]);
    EXPECT_TRUE(owner.image_versions[0]->no_static_data);
    EXPECT_EQ(std::string(owner.image_versions[1]->version, 4), "OLD1");
    EXPECT_NE(owner.cdata, source->cdata);
    EXPECT_EQ(std::string(owner.cdata, 12), "PIXELSPIXELS");
    EXPECT_NE(owner.history_entry, source->history_entry);
    EXPECT_EQ(owner.history_entry->user, "anna");
    EXPECT_EQ(owner.nr_of_colors, 3);
    // A copy keeps each colour at its entry, here 200. Only a record read from a file moves the
    // colours to the front.
    EXPECT_EQ(owner.colormap[200].pixel, 7);

    Basic_image shared;
    shared.copy(source.get());
    // The sharing copy takes over the counts but not the pointers to the version bytes and the
    // version list: a length of 12 and a count of 2 stand beside null. Code that walks either must
    // test the pointer, not the count.
    EXPECT_EQ(shared.version, nullptr);
    EXPECT_EQ(shared.len_version, 12);
    EXPECT_EQ(shared.image_versions, nullptr);
    EXPECT_EQ(shared.nr_image_versions, 2);
    EXPECT_EQ(shared.cdata, source->cdata);
    // Such a copy writes the counts of what it holds, not of what it names.
    EXPECT_EQ(img_record(shared).size(), img_record(*source).size() - 12 - (img_record(*source->image_versions[0]).size() * 2));

    // Equal are a value and itself; the owner shares no pointer with its
    // source.
    EXPECT_TRUE(*source == *source);
    EXPECT_FALSE(owner == *source);

    // Null and the value itself change nothing.
    owner.copy(nullptr);
    // A copy that dropped the target's old contents first would lose its own source here.
    owner.copy(&owner);
    EXPECT_EQ(owner.nr_image_versions, 2);
}

TEST_F(Image_copy, ACopyOfAValueWithoutHistoryEntryWarnsAndStillWritesAReadableRecord)
{
    Basic_image source;
    delete source.history_entry;
    // The pointer is cleared after the delete so that neither the copy nor the destructor touches
    // the freed entry.
    source.history_entry = nullptr;
    source.note = "n";
    Basic_image target;
    Mes_print_capture capture;
    target.copy(&source);
    EXPECT_NE(capture.text().find("WARNING: Basic_image::copy - ::history_entry is null"), std::string::npos);
    EXPECT_EQ(target.history_entry, nullptr);
    Basic_image reference;
    reference.note = "n";
    // The reference still has the history entry of its reset state. Equal bytes mean that a
    // missing entry is written just like a fresh one, so a reader finds the usual layout.
    EXPECT_EQ(img_record(target), img_record(reference));
}

TEST_F(Image_versions, NumbersEntriesAndBackupsOfTheStoredVersions)
{
    std::unique_ptr<Basic_image> image = with_versions({7, 0, 5, -3, 2});
    int count = 0;
    int* numbers = nullptr;
    // A plain nullptr would fit both overloads, the one for numbers and the one for history
    // entries. The cast picks the first, and a null array pointer asks for the count alone.
    Basic_image::get_versions(image.get(), &count, static_cast<int**>(nullptr));
    EXPECT_EQ(count, 5);
    image->get_versions(&count, &numbers);
    ASSERT_EQ(count, 5);
    EXPECT_EQ(std::vector<int>(numbers, numbers + count), (std::vector<int>{7, 0, 5, 3, 2}));
    // The array is allocated by the call and belongs to the caller, as do the entries below.
    delete[] numbers;
    Zor_history_entry* entries = nullptr;
    image->get_versions(&count, &entries);
    ASSERT_EQ(count, 5);
    EXPECT_EQ(entries[2].version, 5);
    delete[] entries;

    Basic_image none;
    // numbers still holds the address freed above, so the null expected below can only have been
    // set by this call.
    none.get_versions(&count, &numbers);
    EXPECT_EQ(count, 0);
    EXPECT_EQ(numbers, nullptr);
    {
        Mes_print_capture capture;
        Basic_image::get_versions(nullptr, &count, &numbers);
        EXPECT_NE(capture.text().find("ERROR: wrong call of function Basic_image::get_versions."), std::string::npos);
    }

    // Number 0 gives the value itself, not a copy, so the result must not be deleted. Any stored
    // version found by its number is a new value that the caller owns, as the next line does.
    EXPECT_EQ(image->backup(0), image.get());
    std::unique_ptr<Basic_image> five(image->backup(5));
    ASSERT_NE(five, nullptr);
    EXPECT_NE(five.get(), image->image_versions[2]);
    EXPECT_TRUE(five->no_static_data);
    EXPECT_EQ(std::string(five->version, 1), "c");
    EXPECT_EQ(image->backup(4), nullptr);   // not stored
    EXPECT_EQ(image->backup(3), nullptr);   // a dummy
    EXPECT_EQ(image->backup(-1), nullptr);
}

TEST_F(Image_versions, RemovingVersionsDropsTheListedOnesDummiesAndVersionsWithoutNumber)
{
    // Once the text is not empty, versions without number and dummies go too. "5|2" therefore
    // leaves only 7, and "x|-7|0", which names no valid number, still drops the 0 and the dummy 3.
    const struct {
        const char* remove;
        std::vector<int> kept;
    } cases[] = {
        {"", {7, 0, 5, 3, 2}},  // nothing asked: nothing dropped, not even the dummy
        {"5|2", {7}},
        {"x|-7|0", {7, 5, 2}},
        {"7|5|2", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.remove);
        std::unique_ptr<Basic_image> image = with_versions({7, 0, 5, -3, 2});
        image->remove_versions(name_of("/m/x.mod", false, c.remove));
        EXPECT_EQ(numbers_of(*image), c.kept);
        if (c.kept.empty()) {
            // An emptied list is given up as a whole: the pointer is null and not an array of
            // length 0.
            EXPECT_EQ(image->image_versions, nullptr);
        }
    }
}

TEST_F(Image_versions, FreeingReportsInconsistentListsAndForgetsThem)
{
    Basic_image image;
    // Two contradictions are set up: version bytes with a length of 0, and a list of two versions
    // whose second place is null.
    image.version = new char[3];
    image.len_version = 0;
    image.image_versions = new Basic_image*[2]{new Basic_image, nullptr};
    image.nr_image_versions = 2;
    // The call forgets this pointer without freeing the bytes, so the test keeps it to delete them
    // itself at the end.
    char* version = image.version;
    Mes_print_capture capture;
    image.free_old_versions(true, true, true);
    EXPECT_NE(capture.text().find("Basic_image::free_old_versions - version != null, but len_version == 0"),
              std::string::npos);
    EXPECT_NE(capture.text().find("ERROR: Basic_image::free_old_versions - image_versions[1] is null"),
              std::string::npos);
    // Pointers and count are cleared even after the errors, so the destructor finds nothing left
    // to free a second time.
    EXPECT_EQ(image.version, nullptr);
    EXPECT_EQ(image.image_versions, nullptr);
    EXPECT_EQ(image.nr_image_versions, 0);
    delete[] version;  // not the value's to free: its length said it had none
}
