#pragma once

// Unique numbers of objects and actions: the session index in the high 16
// bits, a counter in the low 16 bits (the process-wide id manager).

#include <cstdint>

uint32_t dbm_new_unique_number();
// The three words of the number's session and its 16-bit counter.
void dbm_expand_number(uint32_t number, int32_t words[3], int32_t& counter);
// True when the number's session is of the kind reserved for objects that
// applications program (the top four bits of the session's first word are 5).
bool dbm_is_marked_session(uint32_t number);

// The last unique number given out (0 before the first): the mark for a
// take-back.
uint32_t dbm_last_unique_number();
// A call that failed and left nothing behind numbers nothing: the numbers
// given out since `mark` are taken back when no object or action of a live
// basket and no schema node holds one of them any more, so that the next
// element gets the number that a journal's replay, which has no statement
// for the call, gives it. False when they stay given out.
bool dbm_take_back_unique_numbers(uint32_t mark);

// While one of these lives, the new unique numbers are those of temporary
// elements (a script's scratch copy or calculation, a dialog's copies):
// elements that never reach a file or the journal. They come from a space of their own, above
// every session's numbers, so that the numbers of real elements follow only
// from the real elements made before them: a journal's replay, which makes
// no such copies where the run it came from did (or the other way round),
// numbers the model as that run did.
class Dbm_temporary_numbers {
public:
    explicit Dbm_temporary_numbers(bool on = true);
    ~Dbm_temporary_numbers();
    Dbm_temporary_numbers(const Dbm_temporary_numbers&) = delete;
    Dbm_temporary_numbers& operator=(const Dbm_temporary_numbers&) = delete;

private:
    bool on_;
};
