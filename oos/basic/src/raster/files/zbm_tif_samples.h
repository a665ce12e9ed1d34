#pragma once

// Reading the samples of a TIFF file into pixels.

#include <tiffio.h>

#include <cstdint>
#include <vector>

// Turns the samples of an open TIFF into pixels: one byte a pixel (colour
// indices, the map in r, g, b) for one sample a pixel, three bytes (red,
// green, blue) for three or four. `out` must hold width * height bytes of
// that size. The pixels are placed as the picture shows them, the file's
// orientation applied: for the turned ones (tif_turned) the picture is
// height pixels wide. Errors go through TIFFError with the file name as
// module.
bool read_tif_samples(TIFF* tif, uint32_t width, uint32_t height, std::vector<uint8_t>* out, int bytes_per_pixel,
                      uint8_t* r, uint8_t* g, uint8_t* b);

// Whether the file's rows are the picture's columns (orientations 5 to 8).
bool tif_turned(TIFF* tif);
