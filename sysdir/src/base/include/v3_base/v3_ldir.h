#pragma once

// Directories, listings and access checks of the V3 dialog's file selection.

#include <cstdint>
#include <string>

struct v3_pool;

void ldir_home(char* destination, std::size_t size = 256);
void ldir_getcwd(char* destination, std::size_t size = 256);
// The physical absolute form of a directory; empty when it cannot be entered.
void ldir_absolute_dir(const char* path, char* destination, std::size_t size = 256);
// "" becomes "."; a leading "~" the home directory (when the result stays
// within 255 characters); then the physical form, or the current directory
// when the path cannot be entered.
void ldir_normalise_dir(char* path, std::size_t size = 256);
bool ldir_is_directory(const char* path);

// A listing: a binary tree of names (greater names to the right, all others
// to the left), its records from a pool made for the listing.
struct V3_listing_entry {
    char name[80];
    int16_t length;
    V3_listing_entry* left;
    V3_listing_entry* right;
};
struct V3_listing {
    V3_listing_entry* root = nullptr;
    v3_pool* pool = nullptr;
};
// The entries of the directory that match the pattern ("*" any run of
// characters): 0, -1 when the directory cannot be opened or entered, -2
// when its expanded name is longer than 255 characters (error text 87).
int ldir_list(V3_listing* listing, const char* directory, const char* pattern);
void ldir_free_listing(V3_listing* listing);

// With no mode: 0 when the path exists, else -1. With read, write and
// execute bits (4, 2, 1): -1 when the file cannot be examined, 1 when one
// of them is missing for the owner, group or others (whichever applies to
// the process), 0 otherwise.
int ldir_access(const char* path, int modes);
// 'y' possible, 'n' missing (modes 'r', 'a'), 'e' exists (mode 'w'), 'd' a
// part of the path is no directory, 'o' read-only file system, 'r' no read
// permission, 'w' no write permission (mode 'o') or creation failed, 'p' no
// permission, 'l' the existing file cannot be opened for writing, '?' other.
char ldir_check_access(const char* path, char mode);
