#pragma once

// The deadline of each case of a test program: given --zor_case_timeout=N,
// the shared main ends a case that runs longer than N seconds (in a whole
// run as in a case's own process) and says which case and what it waited
// for. Helpers that wait (the graphical harness) name what they wait for
// here while they do.

// Notes what the running case waits for now; null or empty: nothing in
// particular. The text is copied.
void zor_test_waiting_for(const char* what);
