#pragma once

// The link with the CAD partner over X selections: the partner owns
// "KWAL_MOKRA", the V3 system "KWAL_DRAFTING"; markers travel as format-8
// client messages (the length in byte 0, the characters, a zero byte).

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

constexpr std::size_t v3_partner_data_size = 20;
constexpr std::size_t v3_partner_marker_max = v3_partner_data_size - 2;
using V3_partner_data = std::array<std::uint8_t, v3_partner_data_size>;

// The data of a marker's message; none for a marker of more than 18
// characters.
bool partner_marker_data(std::string_view marker, V3_partner_data& data);

enum class V3_partner_answer { ignored, done, error, other };
// What the data of an answer says: a length of 9 or less is ignored, only
// the first ten ("*TRANDONE*") or eleven ("*TRANERROR*") characters count.
V3_partner_answer partner_classify(const V3_partner_data& data);

struct V3_partner_link {
    void* display = nullptr;           // Display*
    unsigned long main_window = 0;     // owns the own selection
    unsigned long partner_atom = 0;
    unsigned long own_atom = 0;
    unsigned long partner_window = 0;  // the owner of the partner selection
    bool up = false;
    // Error text n (89 error answer, 90 other answer, 91 partner gone).
    std::function<void(int)> show_error;
};

// The partner's selection and its owner; false when either is missing.
bool partner_find(V3_partner_link& link);
// Finds the partner and owns the own selection; 1 when the link is up.
int partner_link_start(V3_partner_link& link, void* display, unsigned long main_window);
// 1 while the partner and the own selection's owner are there.
int partner_link_alive(V3_partner_link& link);
int partner_send(V3_partner_link& link, std::string_view marker);
// Sends the marker and waits for the partner's answer: 1 for "*TRANDONE*".
// Only the partner's own window is heard; its going away ends the wait.
int partner_transfer(V3_partner_link& link, std::string_view marker);

// Runs the partner script "#/v3/tarsel_mokra/mokra.kex" with the argument
// ("from_mokra_direct" at the start, "to_mokra" from a drawing command);
// its status (0 for success), -1 for an empty argument.
int partner_run_script(const std::string& argument);
