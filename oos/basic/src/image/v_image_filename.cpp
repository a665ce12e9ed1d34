// The file name parts the version operations work on, and the slot of the
// basic module's file name interface.

#include "basic/v_image_filename.h"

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

void Basic_filename_parts::set_path(const char* path)
{
    const std::string text = path != nullptr ? path : "";
    const std::size_t slash = text.rfind('/');
    std::string base = slash == std::string::npos ? text : text.substr(slash + 1);
    dir_name = slash == std::string::npos ? "" : slash == 0 ? "/" : text.substr(0, slash).c_str();
    const std::size_t point = base.rfind('.');
    if (point != std::string::npos && point > 0) {
        file_ext = base.substr(point + 1).c_str();
        base.resize(point);
    } else {
        file_ext = "";
    }
    file_name = base.c_str();
}

Basic_filename_interface& basic_filename()
{
    return zor_interface_slot<Basic_filename_interface>().get();
}

Basic_filename_interface* basic_install_filename(Basic_filename_interface* filename, const char* owner)
{
    return zor_interface_slot<Basic_filename_interface>().install(filename, owner);
}
