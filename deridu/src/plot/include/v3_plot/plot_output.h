#pragma once

// The file a plot device writes: a regular target is written beside itself
// and renamed over the old file only when every write succeeded, so that a
// failed plot leaves the old file (or none) and never half a file.

#include <cstdarg>
#include <memory>
#include <string>

class Fut_replacement;

class Plot_output {
public:
    Plot_output();
    ~Plot_output();
    Plot_output(const Plot_output&) = delete;
    Plot_output& operator=(const Plot_output&) = delete;

    bool open(const char* path);
    bool is_open() const { return target_ != nullptr; }
    void printf(const char* format, ...) __attribute__((format(printf, 2, 3)));
    void put(const char* text);
    // Writes the rest and names the file; false when any write failed.
    bool close();
    // Drops what was written: the target stays as it was.
    void discard();

private:
    void flush();
    std::unique_ptr<Fut_replacement> target_;
    std::string buffer_;
    bool failed_ = false;
};

// Half away from zero, saturating at +-2147483647.
int plot_round(double v);
