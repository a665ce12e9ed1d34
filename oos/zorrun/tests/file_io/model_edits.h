#pragma once

// The property the model readers' fuzz targets hold a damaged model to,
// against the counts of the model it was made from. An input that ends in
// a count n (1 to 32) and the byte 0xED is a model file followed by n edits
// of four bytes each: a place in the file (three bytes, most significant
// first, taken modulo the file's length) and a byte that changes the one
// there by exclusive or. The model is read whole first; the edited one must
// then be refused with a message, or read with at least the objects and
// actions of the whole one (a repair of a broken reference adds some),
// never with fewer and without a word. Any other input is a model file.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

struct Zor_model_read {
    bool read = false;
    uint32_t objects = 0;
    uint32_t actions = 0;
    // What the read printed.
    std::string printed;
};
// Reads a model image into a new model, counts what its basket holds and
// frees it.
using Zor_model_reader = std::function<Zor_model_read(const std::string& image)>;

inline constexpr unsigned char zor_model_edits_mark = 0xED;
inline constexpr std::size_t zor_model_edits_most = 32;

// The model and the edited model of an input; false for a model file alone.
inline bool zor_split_model_edits(const uint8_t* data, std::size_t size, std::string& model, std::string& edited)
{
    if (size < 2 || data[size - 1] != zor_model_edits_mark)
        return false;
    const std::size_t n = data[size - 2];
    if (n == 0 || n > zor_model_edits_most || size < 2 + 4 * n + 1)
        return false;
    const std::size_t length = size - 2 - 4 * n;
    model.assign(reinterpret_cast<const char*>(data), length);
    edited = model;
    for (std::size_t i = 0; i < n; ++i) {
        const uint8_t* e = data + length + 4 * i;
        const std::size_t at = ((std::size_t(e[0]) << 16) | (std::size_t(e[1]) << 8) | e[2]) % length;
        edited[at] = static_cast<char>(edited[at] ^ static_cast<char>(e[3]));
    }
    return true;
}

// The input of a model and its edits (place, exclusive-or byte).
inline std::string zor_model_edits_input(const std::string& model,
                                         const std::vector<std::pair<uint32_t, uint8_t>>& edits)
{
    std::string input = model;
    for (const auto& [at, change] : edits) {
        input += static_cast<char>(at >> 16);
        input += static_cast<char>(at >> 8);
        input += static_cast<char>(at);
        input += static_cast<char>(change);
    }
    input += static_cast<char>(edits.size());
    input += static_cast<char>(zor_model_edits_mark);
    return input;
}

// The property broken, or an empty text (also when the model itself does
// not read: there is nothing to count against).
inline std::string zor_check_model_edits(const std::string& model, const std::string& edited,
                                         const Zor_model_reader& read)
{
    const Zor_model_read whole = read(model);
    if (!whole.read || edited == model)
        return {};
    const Zor_model_read damaged = read(edited);
    if (!damaged.read)
        return damaged.printed.empty() ? "an edited model was refused without a message" : std::string();
    if (damaged.objects >= whole.objects && damaged.actions >= whole.actions)
        return {};
    return "an edited model was read with " + std::to_string(damaged.objects) + " of " +
           std::to_string(whole.objects) + " objects and " + std::to_string(damaged.actions) + " of " +
           std::to_string(whole.actions) + " actions:\n" + damaged.printed;
}
