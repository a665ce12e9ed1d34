#pragma once

// Opening documents and URLs in the user's browser. This build has no
// browser link: Open does nothing and answers its flag.
class WWWBrowser {
public:
    static bool OpenURL(const char* url, bool use_browser = true);
    static bool OpenFile(const char* path, bool use_browser = false);
    static bool Open(const char* target, bool use_browser);
    static const char* last_url();
    static const char* last_file();
};
