// Key-binding texts and event record files on any bytes: the first byte
// chooses which. Nothing may crash, hang or leak; what is read must hold.

#include "v3_screen/v3_input.h"

#include "runtime/mes_print.h"

#include <cstdint>
#include <cstdlib>
#include <string>

namespace {
// Feeds bytes to two readers and aborts when what they accept breaks its own rules. An even first
// byte sends the rest to the key binding parser with this small lookup of key names, an odd one to
// the event replay. Refused input is an ordinary end, except that a refused binding must leave the
// list empty.
std::uint32_t names(const std::string& name)
{
    if (name == "Return")
        return 0xFF0D;
    if (name == "F1")
        return 0xFFBE;
    if (name.size() == 1)
        return static_cast<unsigned char>(name[0]);
    return 0;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0)
        return 0;
    Mes_print_capture quiet;
    const std::uint8_t mode = data[0];
    ++data;
    --size;
    if (mode % 2 == 0) {
        V3_key_bindings bindings;
        const std::string text(reinterpret_cast<const char*>(data), size);
        if (bindings.add(text, names)) {
            // A new entry goes in front, so this is the one just added.
            const V3_key_binding& e = bindings.entries().front();
            // The mask 0xFD leaves out bit 1, Lock, which find() counts as Shift.
            if (e.produced == 0 || (e.modifiers & ~0xFDu) != 0)
                std::abort();
            if (e.key != 0 && bindings.find(e.key, e.modifiers) != e.produced)
                std::abort();
        } else if (!bindings.entries().empty()) {
            std::abort();
        }
        return 0;
    }
    V3_event_replay replay;
    if (!replay.load(data, size))
        return 0;
    std::size_t n = 0;
    while (const auto record = replay.next()) {
        std::uint8_t bytes[v3_event_record_size];
        v3_encode_event(*record, bytes);
        for (std::size_t i = 0; i < v3_event_record_size; ++i)
            if (bytes[i] != data[n * v3_event_record_size + i])
                std::abort();
        ++n;
    }
    // Whole records must cover the input exactly: 24 bytes give two.
    if (n * v3_event_record_size != size)
        std::abort();
    return 0;
}
