// The versions of a model file as texts and numbers, the best match for a
// wanted version, and the history text of one version.

#include "basic_image/v_image.h"
#include "v_image_internal.h"

#include "file_io/his_entry.h"
#include "runtime/fut.h"
#include "runtime/mes_print.h"

#include <cstdlib>
#include <string>
#include <vector>

// The name is copied because fut_extend_filename changes it in place, so the caller's file_name
// stays as given. The default text stands unless the newest entry has both a version above 0 and a
// date. The result is true in either case, so it says nothing about whether an entry was found.
zor_boolean Basic_image::latest_version_string(Zor_dynstring& file_name, Zor_dynstring& text)
{
    text = "Latest version";
    Zor_dynstring name = file_name;
    fut_extend_filename(name);
    Zor_history_entry latest;
    basic_image_latest_entry(name, &latest);
    if (latest.version > 0 && !latest.date.is_empty()) {
        // With file name and comment cleared, data_to_string rebuilds the entry text from what is
        // left, the same short form extract_version_strings makes for the stored versions.
        latest.filename = "";
        latest.comment = "";
        latest.data_to_string(false);
        text = latest.entry;
    }
    return true;
}

// Lists the newest version first and then the stored ones in array order, as a new[] array the
// caller must delete[]. A file that can't be read still gives true and a single text, so only bad
// arguments lead to false.
zor_boolean Basic_image::extract_version_strings(Zor_dynstring& file_name, Zor_dynstring** texts, int* count)
{
    // Both outputs are cleared before the arguments are checked, so after a false result the
    // caller holds null and 0 and may still call delete[].
    if (texts != nullptr)
        *texts = nullptr;
    if (count != nullptr)
        *count = 0;
    if (file_name.is_empty() || texts == nullptr || count == nullptr) {
        mes_printf("ERROR: Basic_image::extract_version_strings - empty filename\n");
        mes_flush();
        return false;
    }
    // The stored versions are read from this shared model image after extract_image, which is why
    // it is reset before returning, whether or not the read worked.
    Basic_image* m = basic_model_image();
    std::vector<Zor_dynstring> found;
    Zor_dynstring latest;
    latest_version_string(file_name, latest);
    if (extract_image(file_name, nullptr, false, false, false)) {
        found.push_back(latest);
        for (int i = 0; m->image_versions != nullptr && i < m->nr_image_versions; ++i) {
            const Basic_image* v = m->image_versions[i];
            if (v == nullptr || v->history_entry == nullptr) {
                mes_printf("ERROR: Basic_image::extract_version_strings - corrupt image_version[%d]:%lx  history_entry:%lx\n",
                           i, reinterpret_cast<unsigned long>(v),
                           reinterpret_cast<unsigned long>(v != nullptr ? v->history_entry : nullptr));
                mes_flush();
                continue;
            }
            if (v->is_image_dummy)
                continue;
            // The work is done on a copy: clearing the file name and comment must not alter the
            // entry that belongs to the stored version.
            Zor_history_entry entry = *v->history_entry;
            entry.filename = "";
            entry.comment = "";
            entry.data_to_string(false);
            found.push_back(entry.entry);
        }
    } else {
        // The text is parsed back into an entry to see whether it describes a real version. A
        // dummy is filled from the extended file name, so the list has one text even here.
        Zor_history_entry entry(latest);
        if (entry.is_dummy_entry()) {
            Zor_dynstring name = file_name;
            fut_extend_filename(name);
            entry.fill_dummy_entry(name);
            latest = entry.entry;
        }
        found.push_back(latest);
    }
    // The texts were collected in found beforehand, so the result no longer needs the image's
    // version array.
    m->reset();
    *texts = new Zor_dynstring[found.size()];
    for (std::size_t i = 0; i < found.size(); ++i)
        (*texts)[i] = found[i];
    *count = static_cast<int>(found.size());
    return true;
}

// Gets the numbers by parsing each text of extract_version_strings back into a history entry,
// newest first. The caller must delete[] the array; either output may be null if it isn't wanted.
zor_boolean Basic_image::extract_version_numbers(Zor_dynstring& file_name, int** numbers, int* count)
{
    if (numbers != nullptr)
        *numbers = nullptr;
    if (count != nullptr)
        *count = 0;
    Zor_dynstring* texts = nullptr;
    int n = 0;
    const zor_boolean listed = extract_version_strings(file_name, &texts, &n);
    if (!listed || n == 0) {
        mes_printf("ERROR: Basic_image::extract_version_numbers - no versions found in %s\n", file_name.content());
        mes_flush();
        delete[] texts;
        return false;
    }
    std::vector<int> result;
    for (int i = 0; i < n; ++i) {
        const Zor_history_entry entry(texts[i]);
        // A text without a positive version is reported and left out, so the count can be smaller
        // than the number of texts and positions in the two lists need not agree. If none is left,
        // the array stays null and the count 0, yet the result is true.
        if (entry.version <= 0) {
            mes_printf("ERROR: Basic_image::extract_version_numbers - wrong version found:\n%s\n", texts[i].content());
            mes_flush();
            continue;
        }
        result.push_back(entry.version);
    }
    delete[] texts;
    if (numbers != nullptr && !result.empty()) {
        *numbers = new int[result.size()];
        for (std::size_t i = 0; i < result.size(); ++i)
            (*numbers)[i] = result[i];
    }
    if (count != nullptr)
        *count = static_cast<int>(result.size());
    return true;
}

// Picks the smallest version that is not below the wanted one, or the newest when the wanted one
// is higher than all. With versions 7, 5 and 3, wanted 4 gives 5 and is_latest false, while wanted
// 9 gives 7 and is_latest true.
zor_boolean Basic_image::find_best_matching_version(Zor_dynstring& file_name, Zor_dynstring& wanted,
                                                    Zor_dynstring& found, zor_boolean* is_latest)
{
    found = "";
    if (is_latest != nullptr)
        *is_latest = true;
    // atoi gives 0 for text that doesn't start with a number, so "abc" is refused just like "0"
    // and the empty text.
    const int want = std::atoi(wanted.content());
    if (wanted.is_empty() || want == 0) {
        mes_printf("ERROR: Basic_image::find_best_matching_version - invalid version '%s' searched.\n",
                   wanted.content());
        mes_flush();
        return false;
    }
    int* numbers = nullptr;
    int count = 0;
    if (!extract_version_numbers(file_name, &numbers, &count))
        return false;
    // Starting at 0 works because extract_version_numbers passes on positive numbers only.
    int max = 0;
    for (int i = 0; i < count; ++i)
        if (numbers[i] > max)
            max = numbers[i];
    int choice = -1;
    if (want > max) {
        choice = max;
    } else {
        // -1 means no candidate yet. It can't be mistaken for a distance, as numbers below the
        // wanted one are skipped and the rest give 0 or more.
        int best_distance = -1;
        for (int i = 0; i < count; ++i) {
            if (numbers[i] < want)
                continue;
            const int distance = numbers[i] - want;
            if (best_distance < 0 || distance < best_distance) {
                best_distance = distance;
                choice = numbers[i];
            }
            if (distance == 0)
                break;
        }
    }
    delete[] numbers;
    const zor_boolean latest = choice == max || count == 1 || choice < 0;
    if (is_latest != nullptr)
        *is_latest = latest;
    found = std::to_string(latest ? max : choice).c_str();
    return true;
}

// Reads the file into the shared model image and copies the full entry text of the stored version
// with this number, comment included. The result tells only whether the file was read: a number
// that isn't stored gives true with an empty text.
zor_boolean Basic_image::extract_version_history(Zor_dynstring& file_name, Zor_dynstring& text, Zor_dynstring& version)
{
    text = "";
    const int number = std::atoi(version.content());
    if (number <= 0 || file_name.is_empty()) {
        mes_printf("ERROR: Basic_image::extract_version_history - wrong parameters: filename:%s  version:%s\n",
                   file_name.content(), version.content());
        mes_flush();
        return false;
    }
    Basic_image* m = basic_model_image();
    const zor_boolean read = extract_image(file_name, nullptr, false, false, false);
    if (!read) {
        mes_printf("ERROR: Basic_image::extract_version_history - extract_image failed for file %s\n",
                   file_name.content());
        mes_flush();
    } else {
        for (int i = 0; m->image_versions != nullptr && i < m->nr_image_versions; ++i) {
            const Basic_image* v = m->image_versions[i];
            if (v != nullptr && v->history_entry != nullptr && v->history_entry->version == number) {
                text = v->history_entry->entry;
                break;
            }
        }
    }
    // The reset comes after text has been assigned, since the entry belongs to a version held by
    // the image.
    m->reset();
    return read;
}
