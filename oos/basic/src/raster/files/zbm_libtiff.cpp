/*
 * Opens libtiff at run time and fills one table of function pointers that all callers share.
 * zbm_libtiff() reports a failed load to its caller, while zbm_tiff() serves code that already
 * works on an open TIFF; both load at most once successfully, as the flag next to the table
 * records.
 */
#include "files/zbm_libtiff.h"

#include "runtime/zor_library.h"

namespace {

constexpr const char* libtiff_name = "libtiff.so.6";

Zbm_libtiff table{};
bool loaded = false;

bool load(Zbm_libtiff* t, std::string* why)
{
    void* library = zor_library_open(libtiff_name, why);
    if (library == nullptr)
        return false;
    // The slot's type is deduced from the table member, so one lambda serves functions of
    // different signatures.
    auto bind = [&](const char* symbol, auto* slot) { return zor_library_bind(library, libtiff_name, symbol, slot, why); };
    // The chain stops at the first symbol that fails; slots bound before it stay filled, but the
    // table is not handed out as loaded.
    const bool all = bind("TIFFClientOpen", &t->ClientOpen) && bind("TIFFClose", &t->Close) &&
                     bind("TIFFComputeStrip", &t->ComputeStrip) && bind("TIFFError", &t->Error) &&
                     bind("TIFFWarning", &t->Warning) && bind("TIFFFileName", &t->FileName) &&
                     bind("TIFFGetField", &t->GetField) && bind("TIFFGetFieldDefaulted", &t->GetFieldDefaulted) &&
                     bind("TIFFSetField", &t->SetField) && bind("TIFFIsTiled", &t->IsTiled) &&
                     bind("TIFFReadEncodedStrip", &t->ReadEncodedStrip) && bind("TIFFReadTile", &t->ReadTile) &&
                     bind("TIFFStripSize", &t->StripSize) && bind("TIFFTileSize", &t->TileSize) &&
                     bind("TIFFSetErrorHandler", &t->SetErrorHandler) &&
                     bind("TIFFSetWarningHandler", &t->SetWarningHandler) &&
                     bind("TIFFWriteDirectory", &t->WriteDirectory) &&
                     bind("TIFFWriteEncodedStrip", &t->WriteEncodedStrip);
    // On success the library stays open, because the table points into it.
    if (!all)
        zor_library_close(library);
    return all;
}

} // namespace

const Zbm_libtiff* zbm_libtiff(std::string* why)
{
    if (!loaded)
        loaded = load(&table, why);
    return loaded ? &table : nullptr;
}

const Zbm_libtiff& zbm_tiff()
{
    // A caller that holds a TIFF handle has libtiff in the process already
    // (the handle came from it): loading finds that library.
    if (!loaded) {
        std::string why;
        zbm_libtiff(&why);
    }
    return table;
}
