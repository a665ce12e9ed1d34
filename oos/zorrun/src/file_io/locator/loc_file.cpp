#include "locator/loc_file.h"

#include "runtime/fau.h"
#include "runtime/fut.h"
#include "runtime/mes_print.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <string>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {
Zor_dynstring expanded(const char* name)
{
    Zor_dynstring text(name != nullptr ? name : "");
    if (!text.is_empty())
        fut_extend_filename(text);
    return text;
}

Zor_dynstring time_text(time_t t)
{
    char buffer[64];
    std::tm local{};
    if (localtime_r(&t, &local) == nullptr || asctime_r(&local, buffer) == nullptr)
        return "";
    return buffer;
}
}  // namespace

Zor_file::Zor_file(const char* name) : filename_(expanded(name))
{
    Init_Time();
}

Zor_file::Zor_file(const Zor_dynstring& name) : filename_(expanded(name))
{
    Init_Time();
}

Zor_file::~Zor_file()
{
    if (fid_ >= 0)
        Close();
}

void Zor_file::Adopt(int fd)
{
    if (fid_ >= 0)
        Close();
    fid_ = fd;
    Init_Time();
}

void Zor_file::Init_Time()
{
    if (file_exists_)
        return;
    struct stat status;
    file_exists_ = !filename_.is_empty() && ::stat(filename_, &status) == 0;
    origtime_.actime = file_exists_ ? status.st_atime : 0;
    origtime_.modtime = file_exists_ ? status.st_mtime : 0;
}

void Zor_file::Set(const char* name)
{
    if (!filename_.is_empty()) {
        fau_severe_error("PROGRAM ERROR: name of Zor_file cannot be CHANGED by ::Set(), use ::Rename().");
        return;
    }
    filename_ = expanded(name);
    Init_Time();
}

zor_boolean Zor_file::Open(hash_init_reason_enum reason)
{
    Init_Time();
    if (fid_ >= 0)
        Close();
    if (reason == init_for_write) {
        fid_ = ::open(filename_, O_RDWR | O_CLOEXEC);
        if (fid_ < 0)
            return Create();
    } else {
        fid_ = ::open(filename_, O_RDONLY | O_CLOEXEC);
    }
    return fid_ >= 0;
}

zor_boolean Zor_file::Create()
{
    Init_Time();
    if (fid_ >= 0)
        Close();
    const int fd = ::open(filename_, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (fd < 0)
        return false;
    ::close(fd);
    fid_ = ::open(filename_, O_RDWR | O_CLOEXEC);
    return fid_ >= 0;
}

zor_boolean Zor_file::Close()
{
    if (fid_ < 0)
        return false;
    const bool ok = ::close(fid_) == 0;
    fid_ = -1;
    return ok;
}

zor_boolean Zor_file::Is_Open(hash_init_reason_enum reason) const
{
    if (fid_ < 0)
        return false;
    const int flags = ::fcntl(fid_, F_GETFL);
    if (flags < 0)
        return false;
    const int mode = flags & O_ACCMODE;
    return reason == init_for_read ? (mode == O_RDONLY || mode == O_RDWR) : (mode == O_WRONLY || mode == O_RDWR);
}

int Zor_file::Read(void* buffer, int n, type_to_handle_enum type)
{
    Init_Time();
    if (!Is_Open(init_for_read)) {
        fau_severe_error("Trying to read from a file which is not opened for read access !");
        return -1;
    }
    if (buffer == nullptr || n <= 0)
        return 0;
    const int64_t got = fut_read_fully(fid_, buffer, static_cast<std::size_t>(n));
    if (got <= 0)
        return static_cast<int>(got);
    if (type == int_to_handle && got >= 4) {
        auto* b = static_cast<unsigned char*>(buffer);
        const uint32_t word = (uint32_t(b[0]) << 24) | (uint32_t(b[1]) << 16) | (uint32_t(b[2]) << 8) | b[3];
        std::memcpy(buffer, &word, 4);
    } else if (type == short_to_handle) {
        mes_printf("Wrong type to read in Read, locator");
        mes_flush();
    }
    return static_cast<int>(got);
}

int Zor_file::Write(const void* buffer, int n, type_to_handle_enum type)
{
    Init_Time();
    if (!Is_Open(init_for_write)) {
        fau_severe_error("Trying to write on a file which is not opened for write access !");
        return -1;
    }
    if (buffer == nullptr || n <= 0)
        return 0;
    if (type == short_to_handle) {
        mes_printf("Wrong type to write in Write, locator");
        mes_flush();
        return 0;
    }
    std::string bytes;
    if (type == int_to_handle) {
        const auto* words = static_cast<const uint32_t*>(buffer);
        for (int i = 0; i < n / 4; ++i) {
            uint32_t w;
            std::memcpy(&w, words + i, 4);
            const char big[4] = {char(w >> 24), char(w >> 16), char(w >> 8), char(w)};
            bytes.append(big, 4);
        }
    } else {
        bytes.assign(static_cast<const char*>(buffer), static_cast<std::size_t>(n));
    }
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t w = ::write(fid_, bytes.data() + done, bytes.size() - done);
        if (w < 0 && errno == EINTR)
            continue;
        if (w <= 0)
            break;
        done += static_cast<std::size_t>(w);
    }
    return static_cast<int>(done);
}

int Zor_file::Append(const void* buffer, int n)
{
    To_End();
    return Write(buffer, n, string_to_handle);
}

zor_boolean Zor_file::Remove()
{
    Init_Time();
    if (fid_ >= 0)
        Close();
    return ::unlink(filename_) == 0;
}

zor_boolean Zor_file::Rename(const char* new_name)
{
    Init_Time();
    const Zor_dynstring target = expanded(new_name);
    if (target.is_empty() || ::rename(filename_, target) != 0)
        return false;
    filename_ = target;
    return true;
}

zor_boolean Zor_file::Make_Empty()
{
    Remove();
    const bool ok = Open(init_for_write);
    Close();
    return ok;
}

zor_boolean Zor_file::Copy_To_Buffer(char** text, int32_t* n)
{
    if (text != nullptr)
        *text = nullptr;
    if (n != nullptr)
        *n = 0;
    if (text == nullptr)
        return false;
    if (!Is_Open(init_for_read) && !Open(init_for_read))
        return false;
    struct stat status;
    if (::fstat(fid_, &status) != 0 || status.st_size < 0 || status.st_size >= INT32_MAX)
        return false;
    const auto size = static_cast<int32_t>(status.st_size);
    char* bytes = new char[static_cast<std::size_t>(size) + 1];
    if (fut_read_fully(fid_, bytes, static_cast<std::size_t>(size), 0) != size) {
        delete[] bytes;
        return false;
    }
    bytes[size] = 0;
    *text = bytes;
    if (n != nullptr)
        *n = size;
    return true;
}

zor_boolean Zor_file::Copy_From_Buffer(const char* text, int32_t n)
{
    Remove();
    if (!Open(init_for_write))
        return false;
    if (text == nullptr || n <= 0)
        return true;
    return Write(text, n, string_to_handle) == n;
}

zor_boolean Zor_file::Copy(Zor_file& other)
{
    if (&other == this || other.filename_ == filename_)
        return true;
    char* text = nullptr;
    int32_t n = 0;
    if (!other.Copy_To_Buffer(&text, &n))
        return false;
    const bool ok = Copy_From_Buffer(text, n);
    delete[] text;
    return ok;
}

zor_boolean Zor_file::File_Empty()
{
    return To_End() <= 0;
}

int64_t Zor_file::To_End()
{
    Init_Time();
    return fid_ >= 0 ? static_cast<int64_t>(::lseek(fid_, 0, SEEK_END)) : -1;
}

int64_t Zor_file::Get_Pos() const
{
    return fid_ >= 0 ? static_cast<int64_t>(::lseek(fid_, 0, SEEK_CUR)) : -1;
}

zor_boolean Zor_file::Rewind()
{
    return Jump_To_Pos(0);
}

zor_boolean Zor_file::Jump_To_Pos(int64_t position)
{
    return fid_ >= 0 && ::lseek(fid_, static_cast<off_t>(position), SEEK_SET) == static_cast<off_t>(position);
}

zor_boolean Zor_file::Jump_To_Record(int64_t record, int64_t size)
{
    return Jump_To_Pos(record * size);
}

zor_boolean Zor_file::Forward(int64_t n)
{
    return fid_ >= 0 && ::lseek(fid_, static_cast<off_t>(n), SEEK_CUR) >= 0;
}

zor_boolean Zor_file::Backward(int64_t n)
{
    return fid_ >= 0 && ::lseek(fid_, static_cast<off_t>(-n), SEEK_CUR) >= 0;
}

int Zor_file::GetLastChar()
{
    if (fid_ < 0 || ::lseek(fid_, -2, SEEK_END) < 0)
        return -1;
    unsigned char c = 0;
    return ::read(fid_, &c, 1) == 1 ? c : -1;
}

Zor_dynstring Zor_file::Get_Currenttime()
{
    struct stat status;
    file_exists_ = ::stat(filename_, &status) == 0;
    return file_exists_ ? time_text(status.st_mtime) : Zor_dynstring("");
}

Zor_dynstring Zor_file::Get_Origtime() const
{
    return file_exists_ ? time_text(origtime_.modtime) : Zor_dynstring("");
}

zor_boolean Zor_file::Set_Time(const utimbuf& times)
{
    return file_exists_ && ::utime(filename_, &times) == 0;
}

zor_boolean Zor_file::Reset_Time()
{
    return file_exists_ && ::utime(filename_, &origtime_) == 0;
}
