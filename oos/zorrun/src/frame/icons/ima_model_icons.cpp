/*
 * Writes a user icon as a record of a model file and turns such a record back into an icon.
 * Reading checks the version, consumes the record, brings the bitmap to depth 8 and the current
 * icon size and passes it to glob_user_icon_bitmap, which fills the two cells naming the icon.
 * While that pointer is null the bitmap waits in pending(), and init_icons_from_file replays the
 * list later.
 */
#include "frame/ima_icon_cache.h"

#include "runtime/mes_print.h"
#include "runtime/mif_buffer.h"

#include <memory>
#include <vector>

// Icons stored with user-defined nodes inside model files: a version header
// and an uncompressed pixel record, or (version 0, read only) a byte count,
// width and height as 16-bit words and 1-bit rows. A model read before the
// user caches exist queues its icons until ima_create_user_icon_bitmap.

namespace {

// The bitmap is owned here, the two cells are not: they are written at replay, so their storage
// must stay in place until then.
struct ima_pending_icon {
    std::unique_ptr<Zor_bitmap> bitmap;
    int16_t* applic_cell = nullptr;
    int16_t* index_cell = nullptr;
};

// Newest first.
std::vector<ima_pending_icon>& pending()
{
    static std::vector<ima_pending_icon> list;
    return list;
}

zor_boolean store_or_queue(std::unique_ptr<Zor_bitmap> bitmap, int16_t* applic_cell, int16_t* index_cell)
{
    // Depth and size are settled on reading, so a queued bitmap keeps the size in force then, even
    // if ima_props changes before the replay.
    if (!bitmap->change_depth(8) || !bitmap->resize(ima_props.get_icon_width(), ima_props.get_icon_height()))
        return false;
    if (glob_user_icon_bitmap != nullptr)
        return glob_user_icon_bitmap->set_user_icon(bitmap.get(), applic_cell, index_cell);
    pending().insert(pending().begin(), ima_pending_icon{std::move(bitmap), applic_cell, index_cell});
    return true;
}

}  // namespace

zor_boolean Zor_icon::write_to_file(Zor_mif_buffer_class* buffer)
{
    if (buffer == nullptr || !valid())
        return false;
    ima_version_header header;
    return header.write_to_file(buffer) && bitmap->write_to_file(buffer, false);
}

zor_boolean Zor_icon_cache::write_icon_to_file(Zor_mif_buffer_class* buffer, int applic, int index)
{
    Zor_icon* icon = get_icon(applic, index, nullptr);
    return icon != nullptr && icon->write_to_file(buffer);
}

zor_boolean Zor_icon_cache::read_icon_from_file(Zor_mif_buffer_class* buffer, int16_t* applic_cell,
                                                int16_t* index_cell, zor_boolean skip)
{
    if (buffer == nullptr)
        return false;
    skip = skip || applic_cell == nullptr || index_cell == nullptr;
    ima_version_header header;
    if (!header.read_from_file(buffer))
        return false;
    auto bitmap = std::make_unique<Zor_bitmap>();
    if (header.version == 0) {
        const int32_t count = buffer->get_short();
        const int32_t width = buffer->get_short();
        const int32_t height = buffer->get_short();
        std::size_t bits = 0;
        // The count must cover the rows because set() gets a pointer without a length. A larger
        // count is accepted and its extra bytes are consumed too.
        if (buffer->read_error() || count < 0 || !zbm_checked_data_size(width, height, 1, &bits) ||
            static_cast<std::size_t>(count) < bits || buffer->would_pass_end(count))
            return false;
        std::vector<uint8_t> data(static_cast<std::size_t>(count));
        if (!buffer->get_bytes(data.data(), count))
            return false;
        // Returning only now leaves the buffer behind the record, so the caller can read on.
        if (skip)
            return true;
        if (!bitmap->set(width, height, 1, -1, data.data()))
            return false;
    } else if (header.version == 1 || header.version == 2) {
        if (!bitmap->read_from_file(buffer))
            return false;
        if (skip)
            return true;
    } else {
        mes_printf("ERROR: Zor_icon_cache::read_icon_from_file - unsupported version %d\n", header.version);
        return false;
    }
    return store_or_queue(std::move(bitmap), applic_cell, index_cell);
}

void Zor_icon_cache::init_icons_from_file()
{
    if (glob_user_icon_bitmap == nullptr)
        return;
    // The local list frees the bitmaps on return, and the emptied queue keeps a second call from
    // storing them again.
    std::vector<ima_pending_icon> list = std::move(pending());
    pending().clear();
    for (ima_pending_icon& icon : list)
        glob_user_icon_bitmap->set_user_icon(icon.bitmap.get(), icon.applic_cell, icon.index_cell);
}
