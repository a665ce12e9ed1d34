#pragma once

// libtiff, loaded when the first TIFF is read or written: few runs touch
// one, and linking libtiff with its compression libraries at start-up
// costs every run of the program the mapping and relocation of seven
// shared objects. The functions are those of tiffio.h, called through the
// table.

#include <tiffio.h>

#include <string>

struct Zbm_libtiff {
    decltype(&::TIFFClientOpen) ClientOpen;
    decltype(&::TIFFClose) Close;
    decltype(&::TIFFComputeStrip) ComputeStrip;
    decltype(&::TIFFError) Error;
    decltype(&::TIFFWarning) Warning;
    decltype(&::TIFFFileName) FileName;
    decltype(&::TIFFGetField) GetField;
    decltype(&::TIFFGetFieldDefaulted) GetFieldDefaulted;
    decltype(&::TIFFSetField) SetField;
    decltype(&::TIFFIsTiled) IsTiled;
    decltype(&::TIFFReadEncodedStrip) ReadEncodedStrip;
    decltype(&::TIFFReadTile) ReadTile;
    decltype(&::TIFFStripSize) StripSize;
    decltype(&::TIFFTileSize) TileSize;
    decltype(&::TIFFSetErrorHandler) SetErrorHandler;
    decltype(&::TIFFSetWarningHandler) SetWarningHandler;
    decltype(&::TIFFWriteDirectory) WriteDirectory;
    decltype(&::TIFFWriteEncodedStrip) WriteEncodedStrip;
};

// The table once libtiff is loaded, else null with the loader's reason in
// *why (a library that cannot be loaded is tried again at the next call).
const Zbm_libtiff* zbm_libtiff(std::string* why);
// The table for a caller that holds a TIFF handle (so libtiff is in the
// process); loads it first when nothing here asked for it yet.
const Zbm_libtiff& zbm_tiff();
