#include "basic_core/s_ud_program_files.h"

#include "basic_schema/basic_nodes_enums.h"

#include "dbm/zor_value.h"
#include "file_io/loc_blob.h"
#include "kex/kex_program.h"

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <memory>
#include <unistd.h>

zor_node_rec* basic_kex_blob_kind() { return &n_basic_zor_blob_type_enum_kex; }

bool basic_ud_run_script(const char* script, const char* file, int access_flag)
{
    Zor_value* raw = nullptr;
    if (!loc_string_to_symb_name(&raw, script, basic_kex_blob_kind()))
        return false;
    std::unique_ptr<Zor_value> name(raw);
    Zor_dynstring local;
    if (!loc_preread_zor_blob(true, name.get(), 0, &local, basic_kex_blob_kind(), 1))
        return false;
    loc_set_access(name.get(), basic_kex_blob_kind(), nullptr, access_flag);
    const char* argv[] = {script, file};
    kex_kex(local.content(), 2, argv);
    loc_unset_access(name.get(), basic_kex_blob_kind(), access_flag);
    loc_postread_zor_blob(local.content(), name.get(), basic_kex_blob_kind());
    return true;
}

Basic_private_file::Basic_private_file()
{
    const char* tmp = std::getenv("TMPDIR");
    std::string pattern = std::string(tmp != nullptr && *tmp != 0 ? tmp : "/tmp") + "/zor-kex.XXXXXX";
    if (::mkdtemp(pattern.data()) == nullptr)
        return;
    directory_ = pattern;
    const std::string file = directory_ + "/program.kex";
    const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0)
        return;
    fd_ = fd;
    path_ = file;
}

bool Basic_private_file::write(const Zor_dynstring& text)
{
    if (fd_ < 0)
        return false;
    const char* data = text.content();
    std::size_t left = static_cast<std::size_t>(text.strlen());
    while (left > 0) {
        const ssize_t n = ::write(fd_, data, left);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        data += n;
        left -= static_cast<std::size_t>(n);
    }
    return true;
}

Basic_private_file::~Basic_private_file()
{
    if (fd_ >= 0)
        ::close(fd_);
    if (!path_.empty())
        ::unlink(path_.c_str());
    if (!directory_.empty())
        ::rmdir(directory_.c_str());
}
