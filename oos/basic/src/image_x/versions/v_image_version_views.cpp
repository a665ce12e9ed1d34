// The two version operations that need the display side of the image value:
// the backup and preview a save takes, and the preview of a model file or
// of one of its stored versions as an X image.

#include "basic_image/v_image.h"
#include "basic_image/v_image_filename.h"

#include "dbm/dbm_models.h"
#include "file_io/his_entry.h"
#include "file_io/his_history.h"
#include "file_io/loc_type_locator.h"
#include "frame/vp_hooks.h"
#include "runtime/fau.h"
#include "runtime/fut.h"

#include <cstdlib>
#include <memory>
#include <string>

namespace {

// The version a name carries: model@@3.mod (or model.mod@@3) is version 3
// of model.mod. False when the name carries none.
zor_boolean split_version(const Zor_dynstring& name, Zor_dynstring* base, Zor_dynstring* version)
{
    Basic_filename_parts parts;
    parts.set_path(name);
    const std::string file = parts.file_name.content();
    const std::size_t at = file.rfind('@');
    if (at == std::string::npos || at < 2 || file[at - 1] != '@' || at + 1 >= file.size() ||
        file.size() - at > 10)
        return false;
    for (std::size_t i = at + 1; i < file.size(); ++i)
        if (file[i] < '0' || file[i] > '9')
            return false;
    *version = file.substr(at + 1).c_str();
    parts.file_name = file.substr(0, at - 1).c_str();
    if (parts.file_ext.is_empty())
        parts.file_ext = "mod";
    *base = parts.full_path();
    return true;
}
}  // namespace

void Basic_image::backup_and_preview(Basic_user* model, Zor_value* options)
{
    const std::string file = model != nullptr ? frame_view().user_file_name(model) : std::string();
    if (!file.empty()) {
        Zor_dynstring name(file.c_str());
        fut_extend_filename(name);
        store_backup(name, options);
    }
    basic_model_image()->take_model_preview(model);
}

zor_boolean Basic_image::ximage_from_version(Zor_dynstring& filename, _XImage** image, Zor_dynstring& version)
{
    if (image == nullptr)
        return false;
    *image = nullptr;
    const Fau_quiet_x_errors x_errors;
    Zor_dynstring wanted = version;
    int number = std::atoi(wanted.content());
    if (filename.is_empty() || !(number > 0 || wanted.is_empty()))
        return false;
    Zor_dynstring name = filename;
    fut_extend_filename(name);
    if (!fut_test_access_rights(name, 'r') && wanted.is_empty()) {
        Zor_dynstring base;
        if (!split_version(name, &base, &wanted))
            return false;
        name = base;
        number = std::atoi(wanted.content());
    }
    if (!wanted.is_empty()) {
        // A version that is not older than the file's latest is the file.
        Zor_history_entry latest;
        if (fut_test_access_rights(name, 'r'))
            glob_zor_history.get_latest_entry(name, &latest);
        if (latest.version > 0 && latest.version <= number) {
            number = 0;
            wanted = "";
        }
    }
    if (!fut_test_access_rights(name, 'r') || !image_is_model_file_kind(glob_type_locator().get_file_kind(name)))
        return false;

    Basic_image* m = basic_model_image();
    zor_boolean made = false;
    if (extract_image(name, nullptr, false, true, false)) {
        std::unique_ptr<Basic_image> kept;
        Basic_image* chosen = m;
        if (!wanted.is_empty()) {
            Basic_image* found = m->backup(number);
            if (found != m)
                kept.reset(found);
            chosen = kept.get();
        }
        if (chosen != nullptr && chosen->uncompress_data(false))
            made = chosen->create_ximage(image) && *image != nullptr;
        if (kept != nullptr)
            kept->reset();
    }
    m->reset();
    return made;
}
