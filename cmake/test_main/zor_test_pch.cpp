// The owner of the test programs' shared precompiled header: only the
// header is built from it, the program never is.
int main() { return 0; }
