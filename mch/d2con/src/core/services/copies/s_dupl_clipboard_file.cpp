// The clipboard file of the duplication tool and the clipboard of the copy
// and paste commands.
//
// The file is made with mkstemps, so that it is new and ours (mode 0600):
// a name handed out first and opened later could meet a file or link that
// someone put there meanwhile. The model is written into memory and the
// bytes through the descriptor that made the file, every write checked, so
// that a full disk or a file-size limit is a failed copy and not a short
// model file.

#include "d2con_core/s_dupl_tool.h"

#include "dbm/dbm_models.h"
#include "dbm/zor_basket.h"
#include "dbm/zor_object.h"
#include "file_io/fil_input.h"
#include "file_io/fil_output.h"
#include "runtime/fut.h"
#include "runtime/mem.h"

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <unistd.h>

namespace {

struct Block {
    char* bytes = nullptr;
    int32_t length = 0;
    ~Block() { mem_free(bytes); }
};

std::unique_ptr<duplication_tool>& clipboard()
{
    static std::unique_ptr<duplication_tool> tool;
    return tool;
}

}  // namespace

bool dupl3_write_clipboard_file(Zor_basket_rec* basket, std::string& file_name)
{
    if (basket == nullptr)
        return false;
    zor_node_rec* kind = dbm_blob_kind("tmp");
    Zor_object* owner = basket->get_owner();
    const uint32_t identification = owner != nullptr ? owner->get_unique_nr() : basket->get_unique_nr();
    Block block;
    {
        Zor_fil_model_output_class writer(kind, basket, identification, "clipboard", 0, 0,
                                          Zor_fil_model_output_class::mode_memory, 1);
        writer.write_contents();
        const zor_boolean written = writer.finish();
        block.bytes = writer.take_memory_block(&block.length);
        if (!written || block.bytes == nullptr || block.length <= 0)
            return false;
    }
    const char* dir = std::getenv("TMPDIR");
    std::string path = std::string(dir != nullptr && *dir != 0 ? dir : "/tmp") + "/zor_clip_XXXXXX.mod";
    const int fd = ::mkstemps(path.data(), 4);
    if (fd < 0)
        return false;
    const bool written = fut_write_all(fd, block.bytes, std::size_t(block.length));
    const bool closed = ::close(fd) == 0;
    if (!written || !closed) {
        (void)::unlink(path.c_str());
        return false;
    }
    // A file left by an earlier preparation of the same tool is ours too.
    if (!file_name.empty() && file_name != path)
        (void)::unlink(file_name.c_str());
    file_name = path;
    return true;
}

bool dupl3_read_clipboard_file(const std::string& file_name, Zor_basket_rec* basket, bool merge)
{
    if (basket == nullptr || file_name.empty())
        return false;
    Zor_fil_model_input_class reader(dbm_blob_kind("tmp"), basket, file_name.c_str(), !merge,
                                     Zor_fil_model_input_class::source_file, nullptr, false);
    if (!reader.ok())
        return false;
    reader.read(false, false);
    return reader.ok();
}

duplication_tool* d2con_clipboard_tool() { return clipboard().get(); }

void d2con_set_clipboard_tool(duplication_tool* tool) { clipboard().reset(tool); }
