#pragma once
// Build identification written into plot file headers.

// First word of the platform identification ("LINUX" here).
const char* zor_build_platform();
// Build date as six digits YYMMDD.
const char* zor_build_date();
