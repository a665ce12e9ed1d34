#include "v3_base/v3_fatal.h"
#include "v3_base/v3_language.h"
#include "v3_base/v3_messages.h"
#include "v3_base/v3_names.h"

#include "runtime/fut.h"
#include "runtime/mes_print.h"

#include <algorithm>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <unistd.h>
#include "v3_base/v3_versions.h"

namespace {
const V3_source_version version("s_v3_language", __DATE__, __TIME__);
} // namespace

namespace {

struct Table_set {
    std::string directory; // the application's directory name and "/"
    const V3_text_table** prompts;
    const V3_text_table** errors;
    int32_t size = 0;
};

struct Languages {
    std::vector<V3_language> list;
    int current = -1;
    std::string configured = "deutsch";
    std::vector<Table_set> sets;
    // Every file loaded stays for the process: the applications keep
    // pointers into its texts.
    std::vector<std::unique_ptr<V3_language_file>> files;
};

Languages& languages()
{
    static Languages l;
    return l;
}

std::string language_directory(const std::string& application_dir)
{
    return v3_resolve_filename(std::string("#languages")) + "/" + application_dir;
}

void fail(const char* what, const std::string& path)
{
    v3_system_error(what);
    mes_printf("can't open %s\n", path.c_str());
}

uint32_t word_at(const char* block, std::size_t at)
{
    uint32_t word;
    std::memcpy(&word, block + at, 4);
    return word;
}

void relocate(const char* block, std::size_t size, std::size_t table, V3_text_table& out)
{
    for (int n = 0; n < v3_language_entries; ++n) {
        const uint32_t offset = word_at(block, table + static_cast<std::size_t>(n) * 8);
        // An offset outside the file names no text: the block's zero tail
        // ends every text inside it.
        out.text[n] = offset != 0 && offset < size - 4012 ? block + 4012 + offset : nullptr;
    }
}

// Loads the current language's file of a set; null after the messages.
V3_language_file* load_set(Table_set& set)
{
    Languages& l = languages();
    const std::string name = l.current >= 0 ? l.list[static_cast<std::size_t>(l.current)].name : l.configured;
    const std::string path = language_directory(set.directory.substr(0, set.directory.size() - 1)) + "/" + name + ".bin";
    std::unique_ptr<V3_language_file> file = language_load_file(path);
    if (!file)
        return nullptr;
    *set.prompts = &file->prompts;
    *set.errors = &file->errors;
    set.size = file->size;
    l.files.push_back(std::move(file));
    return l.files.back().get();
}

} // namespace

std::unique_ptr<V3_language_file> language_load_file(const std::string& path)
{
    const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        fail("language input ", path);
        return nullptr;
    }
    const off_t size = lseek(fd, 0, SEEK_END);
    if (size < 0 || size > INT32_MAX - 16 || lseek(fd, 0, SEEK_SET) != 0) {
        fail("language initialisation ", path);
        close(fd);
        return nullptr;
    }
    auto file = std::make_unique<V3_language_file>();
    file->size = static_cast<int32_t>(size);
    file->block = std::make_unique<char[]>(static_cast<std::size_t>(size) + 8);
    std::memset(file->block.get(), 0, static_cast<std::size_t>(size) + 8);
    const int64_t got = fut_read_fully(fd, file->block.get(), static_cast<std::size_t>(size), 0);
    close(fd);
    if (got != size || size < v3_language_text_area) {
        fail("language buffer", path);
        return nullptr;
    }
    relocate(file->block.get(), static_cast<std::size_t>(size), 0, file->prompts);
    relocate(file->block.get(), static_cast<std::size_t>(size), 2008, file->errors);
    return file;
}

void language_scan(const std::string& application_dir)
{
    Languages& l = languages();
    l.list.clear();
    l.current = -1;
    const std::string directory = language_directory(application_dir);
    DIR* stream = opendir(directory.c_str());
    if (!stream) {
        fail("initialisation of languages", directory);
        v3_fatal_exit(3);
        return;
    }
    while (const dirent* entry = readdir(stream)) {
        if (!fut_match(entry->d_name, "*.bin"))
            continue;
        std::string name = entry->d_name;
        name = name.substr(0, name.find('.'));
        const auto at = std::find_if(l.list.begin(), l.list.end(), [&](const V3_language& x) { return x.name > name; });
        l.list.insert(at, V3_language{name});
    }
    closedir(stream);
    if (!l.list.empty())
        l.current = 0;
}

const std::vector<V3_language>& language_list() { return languages().list; }

const V3_language* language_lookup(const std::string& name)
{
    if (name.empty())
        return nullptr;
    for (const V3_language& x : languages().list)
        if (x.name == name)
            return &x;
    return nullptr;
}

const V3_language* language_current()
{
    const Languages& l = languages();
    return l.current >= 0 ? &l.list[static_cast<std::size_t>(l.current)] : nullptr;
}

const std::string& language_configured() { return languages().configured; }

void language_switch(const std::string& name)
{
    const V3_language* target = language_lookup(name);
    if (!target || target == language_current())
        return;
    Languages& l = languages();
    l.current = static_cast<int>(target - l.list.data());
    l.configured = name;
    language_reload_all();
}

void language_register(const std::string& application_dir, const V3_text_table** prompts, const V3_text_table** errors)
{
    Languages& l = languages();
    l.sets.push_back({application_dir + "/", prompts, errors, 0});
    if (!load_set(l.sets.back()))
        v3_fatal_exit(3);
}

void language_reload_all()
{
    for (Table_set& set : languages().sets)
        if (!load_set(set))
            v3_fatal_exit(3);
}

void language_reset()
{
    Languages& l = languages();
    l.sets.clear();
    l.list.clear();
    l.current = -1;
}

const char* language_text(const V3_text_table* table, int number)
{
    if (!table || number < 0 || number >= v3_language_entries)
        return nullptr;
    return table->text[number];
}

namespace {
const char* first_set_text(bool prompt, int number)
{
    const Languages& l = languages();
    if (l.sets.empty())
        return "";
    const Table_set& set = l.sets.front();
    const char* text = language_text(prompt ? *set.prompts : *set.errors, number);
    return text ? text : "";
}
} // namespace

const char* v3_prompt_text(int number) { return first_set_text(true, number); }
const char* v3_error_text(int number) { return first_set_text(false, number); }

bool language_write_file(const std::string& path, const std::map<int, std::string>& prompts,
                         const std::map<int, std::string>& errors)
{
    std::string image(v3_language_text_area, '\0');
    auto put = [&](std::size_t table, const std::map<int, std::string>& texts) {
        for (const auto& [number, text] : texts) {
            if (number < 0 || number >= v3_language_entries)
                continue;
            const auto offset = static_cast<uint32_t>(image.size() - 4012);
            const auto length = static_cast<uint32_t>(text.size());
            std::memcpy(&image[table + static_cast<std::size_t>(number) * 8], &offset, 4);
            std::memcpy(&image[table + static_cast<std::size_t>(number) * 8 + 4], &length, 4);
            image += text;
            image += '\0';
        }
    };
    put(0, prompts);
    put(2008, errors);
    return fut_write_file(path.c_str(), image.data(), static_cast<int32_t>(image.size()));
}
