// Font files: big-endian code ranges, glyph index and glyph words. A file is
// read whole and checked completely before any of it is used.
#include <cerrno>
#include <cstdio>
#include <memory>
#include <unistd.h>

#include "grs/grs_font.h"
#include "runtime/fut.h"
#include "runtime/fut_replacement.h"
#include "runtime/mes_print.h"

namespace {
// Far above any real font; refuses files that would only exhaust memory.
constexpr long max_font_file_size = 64L << 20;

// Does no bounds check of its own: callers test left() first. Reading past the end would wrap
// left() round to a huge value, and later checks would pass.
class be_reader {
public:
    explicit be_reader(std::span<const uint8_t> b) : bytes(b) {}
    std::size_t left() const { return bytes.size() - at; }
    uint32_t u32()
    {
        const uint8_t* p = bytes.data() + at;
        at += 4;
        return uint32_t{p[0]} << 24 | uint32_t{p[1]} << 16 | uint32_t{p[2]} << 8 | p[3];
    }
    int16_t i16()
    {
        const uint8_t* p = bytes.data() + at;
        at += 2;
        return static_cast<int16_t>(static_cast<uint16_t>(p[0] << 8 | p[1]));
    }
private:
    std::span<const uint8_t> bytes;
    std::size_t at = 0;
};

// The file stores the range values in 32-bit words; only the lower half counts, so 0x0000FFFF and
// 0xFFFFFFFF both give -1.
int16_t low16(uint32_t v) { return static_cast<int16_t>(static_cast<uint16_t>(v & 0xFFFFu)); }

// Walks the program at `at`; true when it ends with its word 0 inside the
// words and no circle or arc has a negative radius.
bool program_is_sound(const std::vector<int16_t>& words, std::size_t at, const char** reason)
{
    std::size_t i = at + 1;  // the advance
    while (i < words.size()) {
        const int16_t op = words[i++];
        if (op == 0) return true;
        std::size_t need = 0;
        switch (op) {
        case 1:
        case 2: need = 2; break;
        case 4: need = 3; break;
        case 3:
        case 5: need = 5; break;
        // An unknown word is stepped over alone, just as walk_program does when drawing; both must
        // agree on where operations begin, or the check would cover other operands than those
        // drawn.
        default: continue;
        }
        if (words.size() - i < need) break;
        // From 3 to 5 the third operand is the radius. It is in range, because need is at least 3
        // here.
        if (op >= 3 && words[i + 2] < 0) {
            *reason = "a glyph has a negative radius";
            return false;
        }
        i += need;
    }
    *reason = "a glyph program runs past the glyph words";
    return false;
}
}  // namespace

// Expects, in this order, the ranges with their end mark, the two counts, the glyph index and the
// glyph words. Returns 0 on success, 3 when the glyph words are cut short and 2 for other faults.
// out is written only on success and may be null to check a file without keeping it.
int32_t grs_font_parse(std::span<const uint8_t> bytes, grs_font_file_data* out,
                       const char** reason)
{
    const char* dummy = nullptr;
    if (!reason) reason = &dummy;
    grs_font_file_data data;
    be_reader in(bytes);
    for (;;) {
        if (in.left() < 8) {
            *reason = "the code ranges have no end mark";
            return 2;
        }
        // The two reads are separate declarators, so lead is read before trail; as arguments of
        // one call their order would be open.
        const uint32_t lead = in.u32(), trail = in.u32();
        if (low16(lead) == 0 && low16(trail) == 0) break;
        if (in.left() < 24) {
            *reason = "a code range is cut short";
            return 2;
        }
        grs_code_range r;
        r.lead_min = static_cast<uint8_t>(lead & 0xFF);
        r.trail_min = static_cast<uint8_t>(trail & 0xFF);
        r.lead_offset = low16(in.u32());
        r.lead_factor = low16(in.u32());
        r.trail_offset = low16(in.u32());
        r.trail_factor = low16(in.u32());
        r.offset = low16(in.u32());
        r.factor = low16(in.u32());
        data.ranges.push_back(r);
    }
    if (in.left() < 8) {
        *reason = "the glyph counts are missing";
        return 2;
    }
    const uint32_t count = in.u32(), n = in.u32();
    // Counts are checked against what is left before anything is allocated.
    if (count == 0 || count > in.left() / 4) {
        *reason = "the glyph index count does not fit the file";
        return 2;
    }
    // Guards data.index[32] further down: at least 33 entries are needed.
    if (count <= 32) {
        *reason = "the glyph index has no entry for the blank (code 32)";
        return 2;
    }
    if (n == 0) {
        *reason = "the font has no glyph words";
        return 2;
    }
    data.index.resize(count);
    for (uint32_t i = 0; i < count; ++i) data.index[i] = static_cast<int32_t>(in.u32());
    // Halving what is left avoids doubling n, which could overflow 32 bits: 0x80000001 * 2 would
    // come out as 2.
    if (n > in.left() / 2) {
        *reason = "the glyph words are cut short";
        return 3;
    }
    if (in.left() != static_cast<std::size_t>(n) * 2) {
        *reason = "the file goes on after the glyph words";
        return 2;
    }
    data.words.resize(n);
    for (uint32_t i = 0; i < n; ++i) data.words[i] = in.i16();
    if (data.index[32] < 0) {
        *reason = "the blank (code 32) has no glyph";
        return 2;
    }
    // A negative entry marks a code without a glyph. Other entries must start inside the words and
    // lead to a complete program, which lets drawing rely on them.
    for (const int32_t at : data.index) {
        if (at < 0) continue;
        if (static_cast<uint32_t>(at) >= n) {
            *reason = "a glyph index points past the glyph words";
            return 2;
        }
        if (!program_is_sound(data.words, static_cast<std::size_t>(at), reason)) return 2;
    }
    if (out) *out = std::move(data);
    *reason = nullptr;
    return 0;
}

// Writes the layout grs_font_parse() reads, in the same order, without checking the data. A range
// takes eight 32-bit words, 32 bytes.
std::vector<uint8_t> grs_font_encode(const grs_font_file_data& data)
{
    std::vector<uint8_t> b;
    auto u32 = [&b](uint32_t v) {
        b.push_back(static_cast<uint8_t>(v >> 24));
        b.push_back(static_cast<uint8_t>(v >> 16));
        b.push_back(static_cast<uint8_t>(v >> 8));
        b.push_back(static_cast<uint8_t>(v));
    };
    auto w16 = [](int16_t v) { return static_cast<uint32_t>(static_cast<uint16_t>(v)); };
    for (const grs_code_range& r : data.ranges) {
        u32(r.lead_min);
        u32(r.trail_min);
        for (const int16_t v : {r.lead_offset, r.lead_factor, r.trail_offset, r.trail_factor,
                                r.offset, r.factor})
            u32(w16(v));
    }
    u32(0);
    u32(0);
    u32(static_cast<uint32_t>(data.index.size()));
    u32(static_cast<uint32_t>(data.words.size()));
    for (const int32_t v : data.index) u32(static_cast<uint32_t>(v));
    for (const int16_t v : data.words) {
        b.push_back(static_cast<uint8_t>(static_cast<uint16_t>(v) >> 8));
        b.push_back(static_cast<uint8_t>(static_cast<uint16_t>(v) & 0xFF));
    }
    return b;
}

bool grs_font_write(const char* path, const grs_font_file_data& data)
{
    if (!path || !*path) return false;
    const std::vector<uint8_t> bytes = grs_font_encode(data);
    Fut_replacement file(path);
    bool ok = file.fd() >= 0;
    std::size_t done = 0;
    while (ok && done < bytes.size()) {
        // write() may take fewer bytes than offered, so the loop goes on from done; an error or no
        // progress ends it.
        const ssize_t n = ::write(file.fd(), bytes.data() + done, bytes.size() - done);
        if (n <= 0) ok = false;
        else done += static_cast<std::size_t>(n);
    }
    // finish() comes first in the expression, so it is called after a failed write too and learns
    // of it through ok.
    return file.finish(ok) && ok;
}

// The tables change only after reading and parsing have both succeeded, so a failed load keeps the
// font's earlier ones. Returns 0 on success; 2 and 3 come from the parser, but 2 also stands for a
// file over the size limit and 3 for the read error EIO. Other failures to get at the file give 1.
int32_t grs_font_rec::load()
{
    if (path_too_long) {
        mes_printf("Error: font file path of %s is longer than 255 characters\n", name);
        return 1;
    }
    // Only a regular file, read by its size: a FIFO would hang the open, a
    // device could give bytes without end.
    std::string text;
    int error = 0;
    if (!fut_read_regular_file(path, text, static_cast<std::size_t>(max_font_file_size), &error)) {
        if (error != EFBIG) return error == EIO ? 3 : 1;
        mes_printf("Error: font file %s is larger than any font\n", path);
        return 2;
    }
    const std::vector<uint8_t> bytes(text.begin(), text.end());
    grs_font_file_data data;
    const char* reason = nullptr;
    const int32_t status = grs_font_parse(bytes, &data, &reason);
    if (status != 0) {
        mes_printf("Error: font file %s cannot be used: %s\n", path, reason);
        return status;
    }
    // Drops the chain of an earlier load; otherwise its ranges would stay behind the new ones.
    free_ranges();
    // Each range read goes in front of the chain.
    for (const grs_code_range& r : data.ranges) {
        auto* copy = new grs_code_range(r);
        copy->next = code_ranges;
        code_ranges = copy;
    }
    index_store = std::move(data.index);
    word_store = std::move(data.words);
    units = 1000;
    // 256 entries give a highest code of 255.
    max_code = static_cast<int32_t>(index_store.size()) - 1;
    // These pointers look into the two stores, so they are set after the moves and must be set
    // anew whenever a store changes.
    glyph_index = index_store.data();
    glyph_words = word_store.data();
    word_count = static_cast<int32_t>(word_store.size());
    built_in = 0;
    loaded = 255;
    return 0;
}
