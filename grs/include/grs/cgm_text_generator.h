#pragma once
// A CGM generator that writes the clear-text encoding of the metafile
// elements, one element a line. The program installs it at start-up so
// that the "cgm" driver makes a file; without it the generator is empty.

#include "grs/cgm_generator.h"
#include "runtime/fut_replacement.h"

#include <cstdio>
#include <memory>
#include <string>

class Cgm_text_generator : public Cgm_generator {
public:
    ~Cgm_text_generator() override;
    void open(cgm_generator_context* ctx, const std::string& name) override;
    void element(cgm_generator_context* ctx, const cgm_element& e) override;
    void status(cgm_generator_context* ctx, int32_t* status) override;

private:
    void body();
    void finish();
    void drop();
    // The file is written beside the target and takes its place once
    // complete: a failed write keeps what the target held.
    std::unique_ptr<Fut_replacement> target_;
    std::FILE* file_ = nullptr;
    std::string path_;
    bool in_body_ = false;
    bool failed_ = false;  // a write or the close failed: the file is incomplete
    bool ended_ = false;   // the metafile was terminated and the file closed
};

// Installs the program's one clear-text generator (owner names the program).
void cgm_install_text_generator(const char* owner);
