// The list of stored versions of an image value.

#include "basic_image/v_image.h"
#include "basic_image/v_image_filename.h"

#include "file_io/his_entry.h"
#include "runtime/mes_print.h"

#include <cstdlib>
#include <set>
#include <string>
#include <vector>

// Each flag releases one part on its own: the version data, the history entry's contents, or the
// stored versions. Pointer and length are cleared together, so calling it again finds nothing to
// free.
void Basic_image::free_old_versions(zor_boolean free_version, zor_boolean history, zor_boolean versions)
{
    if (free_version) {
        if (version != nullptr && len_version == 0) {
            mes_printf("Basic_image::free_old_versions - version != null, but len_version == 0\n");
            mes_flush();
        } else {
            delete[] version;
        }
        version = nullptr;
        len_version = 0;
    }
    // The entry object is only emptied and stays attached, so history_entry remains usable
    // afterwards.
    if (history && history_entry != nullptr)
        history_entry->reset();
    if (versions) {
        if (image_versions != nullptr && nr_image_versions == 0) {
            mes_printf("ERROR: Basic_image::free_old_versions - image_versions != null, but nr_image_versions == 0\n");
            mes_flush();
        } else if (image_versions != nullptr) {
            // The image owns both the array and the images in it, so the elements must go before
            // the array that holds their addresses. A null slot is reported but doesn't stop the
            // rest from being freed.
            for (int i = 0; i < nr_image_versions; ++i) {
                if (image_versions[i] == nullptr) {
                    mes_printf("ERROR: Basic_image::free_old_versions - image_versions[%d] is null\n", i);
                    mes_flush();
                    continue;
                }
                delete image_versions[i];
            }
            delete[] image_versions;
        }
        image_versions = nullptr;
        nr_image_versions = 0;
    }
}

namespace {
// The stored versions that are there and carry a history entry.
std::vector<const Basic_image*> versions_with_entry(const Basic_image* image)
{
    // The result borrows the pointers. They are valid only as long as the image keeps its
    // versions, so the callers copy what they need at once.
    std::vector<const Basic_image*> result;
    if (image->image_versions == nullptr)
        return result;
    for (int i = 0; i < image->nr_image_versions; ++i) {
        const Basic_image* v = image->image_versions[i];
        if (v != nullptr && v->history_entry != nullptr)
            result.push_back(v);
    }
    return result;
}

// True means the call is wrong and the caller must return without touching count. A null array
// argument isn't an error, as it asks for the count alone.
zor_boolean wrong_call(const Basic_image* image, const int* count)
{
    if (image != nullptr && count != nullptr)
        return false;
    mes_printf("ERROR: wrong call of function Basic_image::get_versions.\n");
    mes_flush();
    return true;
}
}  // namespace

// Without numbers the count is that of all slots; with numbers it covers only versions that have a
// history entry. Of 5 slots with one null and one lacking an entry, the first call gives 5 and the
// second 3. The array comes from new[] and belongs to the caller, or is null when the count is 0.
void Basic_image::get_versions(const Basic_image* image, int* count, int** numbers)
{
    if (wrong_call(image, count))
        return;
    *count = image->nr_image_versions;
    if (numbers == nullptr)
        return;
    const std::vector<const Basic_image*> found = versions_with_entry(image);
    *numbers = nullptr;
    *count = static_cast<int>(found.size());
    if (found.empty())
        return;
    *numbers = new int[found.size()];
    for (std::size_t i = 0; i < found.size(); ++i)
        (*numbers)[i] = found[i]->history_entry->version;
}

// Counts in the same two ways as the overload for numbers, but hands out history entries assigned
// into a new[] array that the caller must delete[].
void Basic_image::get_versions(const Basic_image* image, int* count, Zor_history_entry** entries)
{
    if (wrong_call(image, count))
        return;
    *count = image->nr_image_versions;
    if (entries == nullptr)
        return;
    const std::vector<const Basic_image*> found = versions_with_entry(image);
    *entries = nullptr;
    *count = static_cast<int>(found.size());
    if (found.empty())
        return;
    *entries = new Zor_history_entry[found.size()];
    for (std::size_t i = 0; i < found.size(); ++i)
        (*entries)[i] = *found[i]->history_entry;
}

// Number 0 returns this image itself, any other match a new copy the caller owns. A caller must
// therefore compare the result with the image before deleting it. Null means a negative number, no
// such version, or a dummy.
Basic_image* Basic_image::backup(int number)
{
    if (number == 0)
        return this;
    if (number < 0 || image_versions == nullptr)
        return nullptr;
    for (int i = 0; i < nr_image_versions; ++i) {
        Basic_image* v = image_versions[i];
        if (v == nullptr || v->history_entry == nullptr) {
            mes_printf("ERROR: Basic_image::backup - corrupt image_version[%d]:%lx  history_entry:%lx\n", i,
                       reinterpret_cast<unsigned long>(v),
                       reinterpret_cast<unsigned long>(v != nullptr ? v->history_entry : nullptr));
            mes_flush();
            continue;
        }
        if (v->history_entry->version != number)
            continue;
        // The first version with the number decides: if it is a dummy, the search ends without
        // looking for another.
        if (v->is_image_dummy)
            return nullptr;
        auto* result = new Basic_image;
        result->no_static_data = true;
        result->copy(v);
        return result;
    }
    return nullptr;
}

// Deletes the versions named in the remove_backup option, a list of numbers separated by '|', and
// closes the gaps in the array. Without that option nothing is touched.
void Basic_image::remove_versions(Zor_value* options)
{
    Basic_filename_parts parts;
    if (options == nullptr || !basic_filename().get_parts(options, &parts) || parts.remove_backup.is_empty())
        return;
    std::set<int> drop;
    const std::string text = parts.remove_backup.content();
    std::size_t start = 0;
    for (;;) {
        const std::size_t bar = text.find('|', start);
        // Pieces without a leading positive number are passed over: "3||x5|8" gives 3, 0, 0 and 8,
        // so the set holds 3 and 8.
        const int n = std::atoi(text.substr(start, bar == std::string::npos ? std::string::npos : bar - start).c_str());
        if (n > 0)
            drop.insert(n);
        if (bar == std::string::npos)
            break;
        start = bar + 1;
    }
    if (image_versions == nullptr)
        return;
    int kept = 0;
    for (int i = 0; i < nr_image_versions; ++i) {
        Basic_image* v = image_versions[i];
        // Being absent from the set isn't enough to stay. Null slots, versions without an entry or
        // a positive number, and dummies are dropped in the same pass.
        const bool keep = v != nullptr && v->history_entry != nullptr && v->history_entry->version > 0 &&
                          drop.count(v->history_entry->version) == 0 && !v->is_image_dummy;
        // Kept versions move forward within the same array. The write position never passes the
        // read position, so no unread slot is overwritten: 7, 5, 3 without 5 becomes 7, 3 with a
        // count of 2.
        if (keep)
            image_versions[kept++] = v;
        else
            delete v;
    }
    nr_image_versions = kept;
    // An empty array is freed and set to null, because free_old_versions treats a non-null array
    // with count 0 as an error.
    if (kept == 0) {
        delete[] image_versions;
        image_versions = nullptr;
    }
}
