#pragma once

// Room for a large pixel buffer with its pages mapped in one call. A
// scanned sheet's matrix is tens of megabytes of fresh pages; touched one by
// one, each costs the kernel a fault (dear, above all in a virtual machine).

#include <cstddef>
#include <cstdint>
#include <vector>

// Gives v room for n bytes (its contents are kept); for 64 KiB or more
// that it did not have room for yet, the new storage's pages are mapped
// before any byte is written.
void zbm_reserve_pages(std::vector<uint8_t>& v, std::size_t n);
