#pragma once

// A handle on one file: its expanded name, its descriptor while open, and
// the times the file had when the handle first saw it (which can be put back
// with Reset_Time). Words are written and read most significant byte first.
// Files the handle creates get mode 0666 less the umask.

#include "runtime/zor_dynstring.h"
#include "runtime/zor_types.h"

#include <cstdint>
#include <utime.h>

enum hash_init_reason_enum { init_for_read = 0, init_for_write = 1 };
enum type_to_handle_enum { int_to_handle = 0, short_to_handle = 1, string_to_handle = 2 };

class Zor_file {
public:
    explicit Zor_file(const char* name);
    explicit Zor_file(const Zor_dynstring& name);
    ~Zor_file();
    Zor_file(const Zor_file&) = delete;
    Zor_file& operator=(const Zor_file&) = delete;

    // Takes over an open descriptor of this handle's file (one that was just
    // made exclusively), so the file is never opened by name again.
    void Adopt(int fd);
    void Init_Time();
    void Set(const char* name);
    zor_boolean Open(hash_init_reason_enum reason);
    zor_boolean Create();
    zor_boolean Close();
    zor_boolean Is_Open(hash_init_reason_enum reason) const;
    int Read(void* buffer, int n, type_to_handle_enum type);
    int Write(const void* buffer, int n, type_to_handle_enum type);
    int Append(const void* buffer, int n);
    zor_boolean Remove();
    zor_boolean Rename(const char* new_name);
    zor_boolean Make_Empty();
    // A zero-terminated copy of the whole file (delete[]) and its length.
    zor_boolean Copy_To_Buffer(char** text, int32_t* n);
    zor_boolean Copy_From_Buffer(const char* text, int32_t n);
    zor_boolean Copy(Zor_file& other);
    zor_boolean File_Empty();
    int64_t To_End();
    int64_t Get_Length() { return To_End(); }
    int64_t Get_Pos() const;
    zor_boolean Rewind();
    zor_boolean Jump_To_Pos(int64_t position);
    zor_boolean Jump_To_Record(int64_t record, int64_t size);
    zor_boolean Forward(int64_t n);
    zor_boolean Backward(int64_t n);
    int GetLastChar();
    int Get_Fid() const noexcept { return fid_; }
    const Zor_dynstring& Get_Filename() const noexcept { return filename_; }
    Zor_dynstring Get_Currenttime();
    Zor_dynstring Get_Origtime() const;
    zor_boolean Set_Time(const utimbuf& times);
    zor_boolean Reset_Time();

private:
    int fid_ = -1;
    Zor_dynstring filename_;
    zor_boolean file_exists_ = false;
    utimbuf origtime_{};
};
