#pragma once

// The build identification that model files record and banners show.

// Made from the platform name "LINUX" and the build date (the compiler's
// date text, "Aug 24 2010"): A is 15 characters, the platform padded with
// blanks to 9 and the date as YYMMDD; B is 16 characters with the platform
// padded to 10. Each call rewrites its buffer.
const char* build_identification();
const char* build_identification_16();
const char* build_platform();
const char* build_date();

// The texts of a given platform and date text, for the fixed constants above.
const char* build_identification_of(const char* platform, const char* date);
const char* build_identification_16_of(const char* platform, const char* date);
