#pragma once

// The frames of the message link with the CAD partner, without X: a text
// travels as one frame (its length in byte 0, the text, a zero byte), cut
// into pieces of 20 bytes, the data of one format-8 client message each;
// the last piece holds the zero and is padded with zeros. A text has at
// most 255 characters, so that its length fits its byte.

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

inline constexpr std::size_t v2uru_mokra_max_text = 255;
inline constexpr std::size_t v2uru_mokra_piece_size = 20;

using V2uru_mokra_piece = std::array<uint8_t, v2uru_mokra_piece_size>;

// The frame of a text; none for a text of more than 255 characters or with
// a zero byte inside (its receiver would end it there).
std::optional<std::vector<uint8_t>> v2uru_mokra_frame(std::string_view text);

// The frame in pieces of 20 bytes, in order; an empty frame gives none.
std::vector<V2uru_mokra_piece> v2uru_mokra_pieces(std::span<const uint8_t> frame);

// Puts one sender's frames together again, piece by piece. A frame is
// complete when its length byte, its text and its zero have come; the rest
// of that piece is padding. A frame whose byte after the text is not zero,
// or whose text holds a zero, is malformed and dropped whole.
class V2uru_mokra_frame_reader {
public:
    enum class Outcome { incomplete, complete, malformed };
    Outcome add(const V2uru_mokra_piece& piece);
    // The text of the frame that the last add completed.
    const std::string& text() const { return text_; }
    // Whether a frame has begun and not yet ended.
    bool collecting() const { return !bytes_.empty(); }
    void reset();

private:
    std::vector<uint8_t> bytes_;
    std::string text_;
};

// The texts the partner answers with, as events of the drawing module.
inline constexpr const char* v2uru_mokra_answer_done = "*TRANDONE*";
inline constexpr const char* v2uru_mokra_answer_error = "*TRANERROR*";
