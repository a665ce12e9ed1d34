#pragma once

// While one of these lives, the new unique numbers are those of temporary
// elements (a script's scratch copy, a dialog's copies): elements that never
// reach a file or the journal. They come from a space of their own, above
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
