#pragma once

// The rows of the table of system files the drawing module registers: the
// shipped user-definition files of the installation (its own and those of
// the base-types, construction, structure-view and optional modules) with
// the id each file's definition carries, in registration order.

#include <cstdint>
#include <span>

struct V2uru_locator_row {
    const char* path;
    // The three words of the model the definition was made in.
    uint32_t words[3];
    // The number of the definition's object in that model.
    int32_t number;
};

// The table's rows, in registration order.
std::span<const V2uru_locator_row> v2uru_locator_rows();
// The module's further files (the foreign formats' action of no row and
// the parts list's definitions of "#/v2uru/udx"), registered after them.
std::span<const V2uru_locator_row> v2uru_further_locator_rows();
