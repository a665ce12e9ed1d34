#pragma once

// The V3 runtime's plain output: lines through the print service, system
// errors as the standard library reports them ("text: reason").

void v3_line(const char* text);
// "text: strerror(errno)" on the error stream.
void v3_system_error(const char* text);
