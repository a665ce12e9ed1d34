/*
 * Turns trees of plain object descriptions into the bytes of a resource file held in memory. A
 * test fills the descriptions, hands them to build() and reads the public byte vector, which may
 * then be damaged on purpose through put16. Everything is appended to that one vector behind a
 * 36-byte header, and the header words are set last, once the places they point to are known.
 * Offsets are 16-bit words, high byte first, so a file must stay below 65536 bytes for them to
 * hold.
 */
#pragma once

// Resource files built byte by byte for the tests: one tree per form, the
// objects' strings, text records and image blocks after the objects.

#include <cstdint>
#include <string>
#include <vector>

// The links next and head are written as given; build() does not derive them from the order in the
// vector. The strings and image sizes count only for the kinds that object() gives a spec, which
// the default kind 20 is not.
struct Rsc_test_object {
    uint16_t next = 0xFFFF, head = 0xFFFF;
    uint16_t kind = 20, flags = 0, state = 0;
    uint8_t frame[4] = {0, 1, 0, 0}; // boxes: character, thickness, colours, pattern
    uint16_t x = 0, y = 0, width = 0, height = 0; // coordinate words
    std::string text;                  // strings, buttons, titles; a text record's text
    std::string templ, validation;     // text records
    uint16_t image_bytes = 0, image_lines = 0; // images: width in bytes, lines
};

// A coordinate word: pixels plus cells.
inline uint16_t rsc_word(int pixels, int cells) { return static_cast<uint16_t>(pixels << 8 | cells); }

class Rsc_bytes {
public:
    std::vector<uint8_t> bytes = std::vector<uint8_t>(36);

    // Grows the vector when the word lies past its end, which lets build() append the index simply
    // by writing behind the last byte.
    void put16(std::size_t at, uint16_t v)
    {
        if (bytes.size() < at + 2)
            bytes.resize(at + 2);
        bytes[at] = static_cast<uint8_t>(v >> 8);
        bytes[at + 1] = static_cast<uint8_t>(v);
    }
    // The answer is the offset of the first character. An empty string still takes one byte, its
    // zero, so it has an offset of its own.
    uint16_t add_string(const std::string& s)
    {
        const std::size_t at = bytes.size();
        bytes.insert(bytes.end(), s.begin(), s.end());
        bytes.push_back(0);
        return static_cast<uint16_t>(at);
    }
    // Lays out the trees; answers the offsets of their roots.
    std::vector<std::size_t> build(const std::vector<std::vector<Rsc_test_object>>& trees)
    {
        std::vector<std::size_t> roots;
        for (const auto& tree : trees) {
            const std::size_t root = bytes.size();
            roots.push_back(root);
            // Room for the whole tree is made before any object is written, because object()
            // appends strings and records at the end. Two objects from offset 36 take bytes 36 to
            // 83, and the first string goes to 84.
            bytes.resize(root + 24 * tree.size());
            for (std::size_t k = 0; k < tree.size(); ++k)
                object(root + 24 * k, tree[k]);
        }
        const std::size_t index = bytes.size();
        put16(18, static_cast<uint16_t>(index));
        put16(22, static_cast<uint16_t>(trees.size()));
        // Each index entry takes four bytes, a zero word and then the root's offset.
        for (std::size_t i = 0; i < roots.size(); ++i) {
            put16(index + 4 * i, 0);
            put16(index + 4 * i + 2, static_cast<uint16_t>(roots[i]));
        }
        // Must follow the index loop, which still lengthens the file whose size is stored here.
        put16(34, static_cast<uint16_t>(bytes.size()));
        return roots;
    }

private:
    void object(std::size_t at, const Rsc_test_object& o)
    {
        put16(at, o.next);
        put16(at + 2, o.head);
        put16(at + 4, 0xFFFF);
        put16(at + 6, o.kind);
        put16(at + 8, o.flags);
        put16(at + 10, o.state);
        for (int i = 0; i < 4; ++i)
            bytes[at + 12 + i] = o.frame[i];
        put16(at + 16, o.x);
        put16(at + 18, o.y);
        put16(at + 20, o.width);
        put16(at + 22, o.height);
        uint16_t spec = 0;
        switch (o.kind) {
        case 26:
        case 28:
        case 32:
            spec = add_string(o.text);
            break;
        case 21:
        case 22:
        case 29:
        case 30: {
            // The strings go in before the record's offset is taken, so that the record's 28 bytes
            // stay in one piece.
            const uint16_t t = add_string(o.text), p = add_string(o.templ), v = add_string(o.validation);
            spec = static_cast<uint16_t>(bytes.size());
            bytes.resize(spec + 28);
            put16(spec + 2u, t);
            put16(spec + 6u, p);
            put16(spec + 10u, v);
            put16(spec + 12u, 3);
            put16(spec + 18u, 0x0080); // colour word: transparent clear
            put16(spec + 22u, 0x00FE); // thickness 2, outside
            break;
        }
        case 23:
            spec = static_cast<uint16_t>(bytes.size());
            bytes.resize(spec + 14);
            put16(spec + 4u, o.image_bytes);
            put16(spec + 6u, o.image_lines);
            put16(spec + 12u, 1);
            break;
        default:
            return;
        }
        // The spec lies in bytes 14 and 15, where frame[2] and frame[3] were just written. Kinds
        // without a spec return before this line and so keep those two frame bytes.
        put16(at + 14, spec);
    }
};
