// The file name parts the version operations work on, and the slot of the
// basic module's file name interface.

#include "basic_image/v_image_filename.h"

#include "runtime/fut.h"
#include "runtime/zor_interfaces.h"

#include <string>

Zor_dynstring Basic_filename_parts::full_path() const
{
    std::string path = dir_name.content();
    if (!path.empty() && path.back() != '/')
        path += '/';
    path += file_name.content();
    if (!file_ext.is_empty()) {
        path += '.';
        path += file_ext.content();
    }
    Zor_dynstring result(path.c_str());
    fut_extend_filename(result);
    return result;
}

namespace {
// The "@@" and digits that end a name of a stored version, or npos.
std::size_t version_suffix(const std::string& name)
{
    const std::size_t at = name.rfind("@@");
    if (at == std::string::npos || at + 2 >= name.size())
        return std::string::npos;
    for (std::size_t i = at + 2; i < name.size(); ++i)
        if (name[i] < '0' || name[i] > '9')
            return std::string::npos;
    return at;
}
}  // namespace

void Basic_filename_parts::set_path(const char* path)
{
    const std::string text = path != nullptr ? path : "";
    const std::size_t slash = text.rfind('/');
    std::string base = slash == std::string::npos ? text : text.substr(slash + 1);
    dir_name = slash == std::string::npos ? "" : slash == 0 ? "/" : text.substr(0, slash).c_str();
    // A version asked for after the extension (model.mod@@3) stays with the
    // name, so the extension is the model's: model@@3 and mod.
    std::string suffix;
    if (const std::size_t at = version_suffix(base); at != std::string::npos) {
        suffix = base.substr(at);
        base.resize(at);
    }
    const std::size_t point = base.rfind('.');
    if (point != std::string::npos && point > 0) {
        file_ext = base.substr(point + 1).c_str();
        base.resize(point);
    } else {
        file_ext = "";
    }
    file_name = (base + suffix).c_str();
}

Basic_filename_interface& basic_filename()
{
    return zor_interface_slot<Basic_filename_interface>().get();
}

Basic_filename_interface* basic_install_filename(Basic_filename_interface* filename, const char* owner)
{
    return zor_interface_slot<Basic_filename_interface>().install(filename, owner);
}
