/*
 * Keeps one copy of each distinct font field for the whole run, so that records can hold a bare
 * pointer and equal fields share one address. A lookup first tries the field returned last without
 * locking, then searches and extends the index under the mutex. Entries are never changed or
 * removed, which is why the pointers stay valid.
 */
#include "v2uru_values/s_font_names.h"

#include <array>
#include <atomic>
#include <cstring>
#include <deque>
#include <mutex>
#include <string_view>
#include <unordered_set>

namespace {
using Field = std::array<char, v2uru_font_field_size>;

class Font_fields {
public:
    const char* find_or_add(const char* field)
    {
        // Most records of a drawing share the font just asked for.
        const char* last = last_.load(std::memory_order_acquire);
        if (last != nullptr && std::memcmp(last, field, v2uru_font_field_size) == 0)
            return last;
        const std::lock_guard<std::mutex> lock(mutex_);
        const std::string_view key(field, v2uru_font_field_size);
        auto found = index_.find(key);
        if (found == index_.end()) {
            Field& kept = fields_.emplace_back();
            std::memcpy(kept.data(), field, v2uru_font_field_size);
            // The key must view the kept bytes, not the caller's, which may be gone after the
            // call.
            found = index_.insert(std::string_view(kept.data(), kept.size())).first;
        }
        last_.store(found->data(), std::memory_order_release);
        return found->data();
    }

    std::size_t count()
    {
        const std::lock_guard<std::mutex> lock(mutex_);
        return fields_.size();
    }

private:
    std::mutex mutex_;
    std::deque<Field> fields_;  // a deque never moves what it holds
    std::unordered_set<std::string_view> index_;
    std::atomic<const char*> last_{nullptr};
};

// Never destroyed: records in pools may still point into it at exit.
Font_fields& font_fields()
{
    static Font_fields* fields = new Font_fields;
    return *fields;
}
}  // namespace

const char* v2uru_shared_font_field(const char* field)
{
    return font_fields().find_or_add(field);
}

const char* v2uru_shared_font_name(const char* name)
{
    Field field{};
    // The whole field is compared, so the zero-filled tail matters: equal names give equal fields.
    // One byte is left for the terminator, and longer names are cut.
    if (name != nullptr)
        std::memcpy(field.data(), name, strnlen(name, v2uru_font_field_size - 1));
    return v2uru_shared_font_field(field.data());
}

std::size_t v2uru_font_field_count()
{
    return font_fields().count();
}
