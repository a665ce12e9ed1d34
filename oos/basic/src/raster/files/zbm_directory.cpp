// Images of a directory and the preview images of model files.
#include "raster/zbm_preview.h"
#include "raster/zor_bitmap.h"

#include "runtime/fut.h"
#include "runtime/mes_print.h"
#include "runtime/zor_interfaces.h"

#include <algorithm>
#include <cstdio>
#include <string>

std::string zbm_expand(const char* name);

Zbm_preview_interface& zbm_preview() { return zor_interface_slot<Zbm_preview_interface>().get(); }

Zbm_preview_interface* zbm_install_preview(Zbm_preview_interface* source, const char* owner)
{
    return zor_interface_slot<Zbm_preview_interface>().install(source, owner);
}

// The image is built in a separate bitmap by the source that zbm_preview() answers, so this one is
// untouched until the outcome is known. A null version goes on as an empty string. After a failed
// preview this bitmap is reset, but type and description are set either way.
zor_boolean Zor_bitmap::read_mod_bitmap(const char* filename, const char* version)
{
    if (!filename || !*filename) {
        mes_print("ERROR: Zor_bitmap::read_mod_bitmap - filename is empty or null.\n");
        return false;
    }
    const std::string path = zbm_expand(filename);
    Zor_bitmap preview;
    bool done = zbm_preview().model_preview(path.c_str(), version ? version : "", &preview);
    // Only an image that is whole is taken over; whatever a broken model
    // file delivered is dropped.
    done = done && preview.valid() && preview.depth == 8;
    if (done)
        set(preview, false);
    else
        reset();
    std::snprintf(type, sizeof type, "%s", "bitm");
    std::snprintf(description, sizeof description, "%s", "Preview-Image of TARSEL model");
    return done;
}

// Both results are optional and are emptied first, so a caller that gets false sees no old values.
// False means a null or empty directory name; a directory in which no file can be read as an image
// gives true and a count of 0.
zor_boolean Zor_bitmap::read_directory(const char* directory, const char* pattern,
                                       std::vector<std::unique_ptr<Zor_bitmap>>* images, int* count)
{
    if (images)
        images->clear();
    if (count)
        *count = 0;
    if (!directory || !*directory)
        return false;
    char** names = nullptr;
    int listed = 0;
    fut_list_directory(directory, pattern, true, false, &names, &listed);
    std::vector<std::string> files;
    for (int i = 0; i < listed; ++i) {
        files.emplace_back(names[i]);
        // The listed names are heap strings owned here: each is copied, then freed, and the array
        // that held them goes last.
        delete[] names[i];
    }
    delete[] names;
    // The directory lists in no particular order; name order makes the
    // result the same on every run.
    std::sort(files.begin(), files.end());
    std::vector<std::unique_ptr<Zor_bitmap>> read;
    for (const std::string& name : files) {
        const std::string path = std::string(directory) + "/" + name;
        auto image = std::make_unique<Zor_bitmap>(path.c_str());
        if (!image->valid())
            continue;
        // The path replaces a comment that came from the image file itself.
        image->comment = path;
        read.push_back(std::move(image));
    }
    // Counts the images kept, not the files listed: five files of which two are no images give 3.
    if (count)
        *count = static_cast<int>(read.size());
    if (images)
        *images = std::move(read);
    return true;
}
