/*
 * Turns a plain text into an enciphered one and back. The enciphered form is a line of "key " and
 * a comment, the version line, 40 hexadecimal digits (the length and four key words), a byte 3 and
 * the body. kex_encipher derives the key words with fnv and writes them into that header, where
 * kex_decipher reads them again. Both run the body through apply.
 */
#include "kex/kex_cipher.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

uint32_t fnv(const std::string& text, uint32_t seed)
{
    uint32_t h = 2166136261u ^ seed;
    for (unsigned char c : text) {
        h ^= c;
        h *= 16777619u;
    }
    return h ? h : 0x9E3779B9u;
}

// The key stream: xorshift over the four key words.
void apply(std::string& body, const uint32_t key[4])
{
    uint32_t s = key[0] ^ (key[1] << 7) ^ (key[2] >> 3) ^ (key[3] * 2654435761u);
    // A state of zero would stay zero in xorshift and leave the body unchanged. As the stream is
    // XORed in, a second run with the same key undoes the first.
    if (!s)
        s = 0x9E3779B9u;
    for (char& c : body) {
        s ^= s << 13;
        s ^= s >> 17;
        s ^= s << 5;
        c = static_cast<char>(static_cast<unsigned char>(c) ^ static_cast<unsigned char>(s >> 11));
    }
}

bool hex_word(const char* p, uint32_t& value)
{
    value = 0;
    for (int i = 0; i < 8; ++i) {
        char c = p[i];
        int d;
        if (c >= '0' && c <= '9')
            d = c - '0';
        else if (c >= 'A' && c <= 'F')
            d = c - 'A' + 10;
        else if (c >= 'a' && c <= 'f')
            d = c - 'a' + 10;
        else
            return false;
        value = value * 16 + static_cast<uint32_t>(d);
    }
    return true;
}

} // namespace

bool kex_is_enciphered(const std::string& text) { return text.compare(0, 3, "key") == 0; }

bool kex_decipher(std::string& text)
{
    std::size_t end = text.find('\3');
    if (end == std::string::npos)
        return false;
    std::size_t version = text.find("\nKEX V 01\n");
    // Five words of eight digits make the 40; the version line with its two line breaks has 10
    // characters.
    if (version == std::string::npos || version > end || end - (version + 10) != 40)
        return false;
    const char* numbers = text.c_str() + version + 10;
    uint32_t length = 0;
    uint32_t key[4];
    if (!hex_word(numbers, length))
        return false;
    for (int i = 0; i < 4; ++i)
        if (!hex_word(numbers + 8 * (i + 1), key[i]))
            return false;
    std::string body = text.substr(end + 1);
    if (body.size() != length)
        return false;
    apply(body, key);
    // `text` is replaced only after this last test, so on false it is as the caller gave it.
    if (body.find('\0') != std::string::npos)
        return false;
    text = std::move(body);
    return true;
}

std::string kex_encipher(const std::string& plain, const std::string& comment, const std::string& key_text)
{
    std::string line = "key " + comment;
    // A line break or a byte 3 inside the comment could be taken for a mark of the header by
    // kex_decipher.
    for (char& c : line)
        if (c == '\n' || c == '\3')
            c = ' ';
    uint32_t key[4];
    for (uint32_t i = 0; i < 4; ++i)
        key[i] = fnv(key_text + comment, i * 0x01000193u);
    char numbers[41];
    std::snprintf(numbers, sizeof numbers, "%08X%08X%08X%08X%08X", static_cast<unsigned>(plain.size()), key[0], key[1],
                  key[2], key[3]);
    std::string body = plain;
    apply(body, key);
    return line + "\nKEX V 01\n" + numbers + '\3' + body;
}
