#include "v3_screen/v3_input.h"

#include "v3_base/v3_versions.h"

#include "runtime/mes_print.h"

namespace {
const V3_source_version version("sysdir/src/screen/s_v3_event_records", __DATE__, __TIME__);
} // namespace

void v3_encode_event(const V3_event_record& r, std::uint8_t out[v3_event_record_size])
{
    const auto x = static_cast<std::uint16_t>(r.x);
    const auto y = static_cast<std::uint16_t>(r.y);
    out[0] = static_cast<std::uint8_t>(x);
    out[1] = static_cast<std::uint8_t>(x >> 8);
    out[2] = static_cast<std::uint8_t>(y);
    out[3] = static_cast<std::uint8_t>(y >> 8);
    for (int i = 0; i < 4; ++i)
        out[4 + i] = static_cast<std::uint8_t>(r.key >> (8 * i));
    out[8] = r.button;
    out[9] = out[10] = out[11] = 0;
}

bool v3_decode_event(const std::uint8_t in[v3_event_record_size], V3_event_record& r)
{
    if (in[9] != 0 || in[10] != 0 || in[11] != 0)
        return false;
    r.x = static_cast<std::int16_t>(static_cast<std::uint16_t>(in[0] | in[1] << 8));
    r.y = static_cast<std::int16_t>(static_cast<std::uint16_t>(in[2] | in[3] << 8));
    r.key = 0;
    for (int i = 0; i < 4; ++i)
        r.key |= std::uint32_t{in[4 + i]} << (8 * i);
    r.button = in[8];
    return true;
}

void V3_event_recorder::save(const V3_event_record& current)
{
    if (sink_) {
        std::uint8_t bytes[v3_event_record_size];
        v3_encode_event(previous_, bytes);
        sink_(bytes, sizeof bytes);
    }
    previous_ = current;
}

bool V3_event_replay::load(const std::uint8_t* data, std::size_t size)
{
    records_.clear();
    at_ = 0;
    on_ = false;
    if (size % v3_event_record_size != 0) {
        mes_printf("recorded events damaged: %zu bytes are no whole number of records\n", size);
        return false;
    }
    std::vector<V3_event_record> records(size / v3_event_record_size);
    for (std::size_t i = 0; i < records.size(); ++i)
        if (!v3_decode_event(data + i * v3_event_record_size, records[i])) {
            mes_printf("recorded events damaged: record %zu is not valid\n", i + 1);
            return false;
        }
    records_ = std::move(records);
    on_ = !records_.empty();
    return true;
}

std::optional<V3_event_record> V3_event_replay::next()
{
    if (!on_ || at_ >= records_.size()) {
        on_ = false;
        return std::nullopt;
    }
    return records_[at_++];
}

V3_event_replay::Key_effect V3_event_replay::key(char c)
{
    if (c == ' ') {
        step_mode = true;
        return Key_effect::go_on;
    }
    if (c >= '0' && c <= '9') {
        delay_digit = c - '0';
        return Key_effect::wait_more;
    }
    if (c == 'g' || c == 'G') {
        step_mode = false;
        return Key_effect::go_on;
    }
    switch (c) {
    case 'h': case 'q': case 's': case 'H': case 'Q': case 'S':
        on_ = false;
        return Key_effect::stop_replay;
    default:
        return Key_effect::wait_more;
    }
}

V3_event_replay& v3_event_replay()
{
    static V3_event_replay replay;
    return replay;
}

V3_current_event& v3_current_event()
{
    static V3_current_event event;
    return event;
}

void v3_reset_pick_state()
{
    V3_current_event& e = v3_current_event();
    e.consumed = true;
    e.window_class = 2147483648u;
}
