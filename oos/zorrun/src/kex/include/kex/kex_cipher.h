#pragma once

// The enciphered form of program files (also read and written by the V3
// interpreter, whose header has the same form). It hides a program's text from a
// casual reader; it is no protection against anyone who has this code.
// Layout: a first line beginning with "key", the line "KEX V 01", five
// hexadecimal numbers of eight digits (the length of the body and four key
// words), the byte 3, then the body.

#include <string>

bool kex_is_enciphered(const std::string& text);
// Deciphers in place; false for a damaged header or body.
bool kex_decipher(std::string& text);
// The enciphered form of a program text.
std::string kex_encipher(const std::string& plain, const std::string& comment, const std::string& key);
