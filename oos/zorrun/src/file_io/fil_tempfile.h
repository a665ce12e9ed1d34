#pragma once

// Temporary files of this layer and the durability of a replacement.
//
// A temporary file is made exclusively (mkstemp, mode 0600) and used only
// through the descriptor that made it: opening it again by name would let
// anybody who swapped the name in between receive our bytes. After a file
// was renamed over its target, the directory is synced so that the new name
// survives a crash as well as the new content does.

#include "runtime/zor_dynstring.h"
#include "runtime/zor_types.h"

// Makes "<directory>/<first 5 characters of prefix>XXXXXX" exclusively;
// answers its descriptor (open for reading and writing) and its name, or -1
// (and an empty name) when none can be made. An empty directory is ".".
int fil_make_temp_file(const char* directory, const char* prefix, Zor_dynstring* name);

// Syncs the directory that holds path (the directory part of the name, "."
// when it has none); answers whether that worked.
zor_boolean fil_sync_directory_of(const char* path);
