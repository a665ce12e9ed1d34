// The frames of the message link (see v2uru_link/s_mokra_frames.h).

#include "v2uru_link/s_mokra_frames.h"

#include <algorithm>

// Packs a text into a frame, cuts the frame into fixed pieces and puts arriving pieces together
// again. The reader keeps the bytes of an unfinished frame between calls, so the pieces must come
// in order and from one sender.
std::optional<std::vector<uint8_t>> v2uru_mokra_frame(std::string_view text)
{
    if (text.size() > v2uru_mokra_max_text || text.find('\0') != std::string_view::npos)
        return std::nullopt;
    std::vector<uint8_t> frame;
    frame.reserve(text.size() + 2);
    frame.push_back(static_cast<uint8_t>(text.size()));
    frame.insert(frame.end(), text.begin(), text.end());
    frame.push_back(0);
    return frame;
}

std::vector<V2uru_mokra_piece> v2uru_mokra_pieces(std::span<const uint8_t> frame)
{
    std::vector<V2uru_mokra_piece> pieces;
    for (std::size_t at = 0; at < frame.size(); at += v2uru_mokra_piece_size) {
        // The braces zero the piece, which pads a short tail. A 255-character text makes 257 bytes
        // and 13 pieces, the last with 17 bytes of its own.
        V2uru_mokra_piece piece{};
        const std::size_t n = std::min(v2uru_mokra_piece_size, frame.size() - at);
        std::copy_n(frame.begin() + static_cast<std::ptrdiff_t>(at), n, piece.begin());
        pieces.push_back(piece);
    }
    return pieces;
}

V2uru_mokra_frame_reader::Outcome V2uru_mokra_frame_reader::add(const V2uru_mokra_piece& piece)
{
    for (const uint8_t byte : piece) {
        bytes_.push_back(byte);
        const std::size_t length = bytes_.front();
        // A length byte of 10 needs 12 bytes in all. The return after them skips the rest of the
        // piece, so the next frame must begin in a new one.
        if (bytes_.size() < length + 2)
            continue;
        // Length byte, text and the byte after it: the frame is whole.
        const bool zero_inside = std::find(bytes_.begin() + 1, bytes_.end() - 1, 0) != bytes_.end() - 1;
        const bool ends_with_zero = bytes_.back() == 0;
        text_.assign(bytes_.begin() + 1, bytes_.end() - 1);
        bytes_.clear();
        if (!ends_with_zero || zero_inside) {
            text_.clear();
            return Outcome::malformed;
        }
        return Outcome::complete;
    }
    return Outcome::incomplete;
}

void V2uru_mokra_frame_reader::reset()
{
    bytes_.clear();
    text_.clear();
}
