#pragma once

// Key bindings, event records and the replay keys of the V3 input, apart
// from X: keysym names are looked up through the caller's function (the X
// layer hands in XStringToKeysym).

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The answer the wait hands the dialog.
struct V3_current_event {
    int x = 0;
    int y = 0;
    std::uint32_t key = 0;
    char character = 0;
    std::uint32_t window_class = 2147483648u;
    bool consumed = true;
};
V3_current_event& v3_current_event();
// Consumed, class nothing.
void v3_reset_pick_state();

// The keysym of an X name, 0 when the name is no keysym.
using V3_keysym_lookup = std::function<std::uint32_t(const std::string&)>;

struct V3_key_binding {
    std::uint32_t produced = 0;
    std::uint32_t key = 0;      // 0 never matches
    std::uint32_t modifiers = 0; // bit 0 Shift, 2 Control, 3 to 7 Mod1 to Mod5
};

// "Shift" bit 0, "Control" 2, "Mod1".."Mod5" 3..7, by their first 5, 7 or
// 4 characters.
bool v3_parse_modifier(std::string_view word, int& bit);
// Skips blanks, takes the word up to the next blank without a leading
// "XK_", "apXK_" or "SunXK_", skips the blanks after it; `consumed` is the
// number of characters read.
std::string v3_next_keysym_word(std::string_view text, std::size_t& consumed);

class V3_key_bindings {
public:
    // Parses "<produced> [modifier | key]..."; a word that is neither a
    // modifier nor a keysym drops the whole text. Answers whether an entry
    // was added (in front).
    bool add(std::string_view text, const V3_keysym_lookup& lookup);
    // The produced keysym for a key with a modifier mask (Lock counts as
    // Shift), nothing when no entry has exactly that key and mask.
    std::optional<std::uint32_t> find(std::uint32_t key, std::uint32_t state) const;
    void clear() { entries_.clear(); }
    const std::vector<V3_key_binding>& entries() const { return entries_; }

private:
    std::vector<V3_key_binding> entries_; // front first
};
V3_key_bindings& v3_key_bindings();

// X modifier-state bits as the bindings use them.
constexpr std::uint32_t v3_shift_mask = 1u;
constexpr std::uint32_t v3_lock_mask = 2u;

// One answer of the user: 12 bytes on file, little-endian: x and y (16
// bits), key (32 bits), button letter, three bytes 0. Key 0 with letter 0
// is a change of the screen.
struct V3_event_record {
    std::int16_t x = 0;
    std::int16_t y = 0;
    std::uint32_t key = 0;
    std::uint8_t button = 0;

    bool screen_changed() const { return key == 0 && button == 0; }
    bool operator==(const V3_event_record&) const = default;
};
constexpr std::size_t v3_event_record_size = 12;
void v3_encode_event(const V3_event_record& record, std::uint8_t out[v3_event_record_size]);
// False for bytes that are no record (the three spare bytes not 0).
bool v3_decode_event(const std::uint8_t in[v3_event_record_size], V3_event_record& record);

// Each answer is written when the next one comes: the recorder holds the
// previous record (all zero at the start) and hands it to the sink.
class V3_event_recorder {
public:
    using Sink = std::function<void(const std::uint8_t*, std::size_t)>;
    void set_sink(Sink sink) { sink_ = std::move(sink); }
    void reset() { previous_ = {}; }
    void save(const V3_event_record& current);

private:
    Sink sink_;
    V3_event_record previous_;
};

// The recorded answers a model brought, read one record at a time.
class V3_event_replay {
public:
    // Damaged records (spare bytes set, a length not a multiple of 12)
    // are refused with a message, and nothing is replayed.
    bool load(const std::uint8_t* data, std::size_t size);
    std::optional<V3_event_record> next();
    bool on() const { return on_; }
    std::size_t remaining() const { return on_ ? records_.size() - at_ : 0; }
    void stop() { on_ = false; }

    // The keys typed while replaying.
    bool step_mode = true;
    int delay_digit = 0;
    // Seconds to wait between records in run mode.
    int delay_seconds() const { return step_mode ? 0 : delay_digit / 5; }
    enum class Key_effect { wait_more, go_on, stop_replay };
    Key_effect key(char c);

private:
    std::vector<V3_event_record> records_;
    std::size_t at_ = 0;
    bool on_ = false;
};
V3_event_replay& v3_event_replay();

// Button letters: 'b' for 1, 'a' for 2, 'c' for 3; releases give the
// capital. Other buttons (the wheel) have no letter: 0.
char v3_button_letter(unsigned button);
// Whether a key press ends the wait (modifiers, group keys, mode switch
// and num lock do not).
bool v3_key_ends_wait(std::uint32_t keysym);
