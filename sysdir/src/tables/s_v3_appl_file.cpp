/*
 * Loads an application's descriptor file into rule nodes, registers them in v3_tables(), and
 * writes such files from a tree in memory. A load runs in a fixed order: size checks, conversion
 * of file offsets to pointers, the tree check, registration under the next application number,
 * then a walk that fills the type table and resolves links into other applications. Those links
 * can only reach applications that are already loaded, so the load order matters. The walk relies
 * on the shared conversion table, which the load fills from the file's reference records just
 * before.
 */
#include "s_v3_tables_internal.h"
#include "v3_tables/v3_appl_file.h"
#include "v3_tables/v3_tables.h"

#include "v3_base/v3_fatal.h"
#include "v3_base/v3_messages.h"

#include "runtime/fut.h"
#include "runtime/mes_print.h"

#include <cerrno>
#include <climits>
#include <cstring>
#include <fcntl.h>
#include <map>
#include <memory>
#include <unistd.h>
#include <vector>
#include "v3_base/v3_versions.h"

namespace {
const V3_source_version version("s_v3_appl_file", __DATE__, __TIME__);
} // namespace

namespace {

constexpr std::size_t node_size = v3_node_file_size;
// Sixteen reference records of node size come first, so the root sits at 16 * 88 = 1408. No node
// can have offset 0, which leaves 0 free to mean a null link.
constexpr std::size_t root_offset = v3_references_size;

// Copies bytes instead of casting the pointer, so the record needs no alignment; the value is
// taken in the machine's own byte order.
template <class T>
T field(const char* record, std::size_t at)
{
    T value;
    std::memcpy(&value, record + at, sizeof(T));
    return value;
}

// The image must already reach past at + sizeof(T); nothing is grown here.
template <class T>
void put_field(std::string& image, std::size_t at, T value)
{
    std::memcpy(&image[at], &value, sizeof(T));
}

// True for the kinds whose sub is walked as their own subtree. For the three others sub is treated
// as a reference to a node that belongs elsewhere, so following it would visit that node twice or
// stray into another application.
bool recursed(uint16_t kind)
{
    return kind != v3_kind_primitive_ref && kind != v3_kind_typed_value && kind != v3_kind_enumeration;
}

// The image turned into nodes: one array, kept for the process. Links are
// checked before they are used.
struct Image {
    // Neither the bytes nor the nodes are owned. The size is the file's length, without the
    // padding of the read buffer.
    const char* bytes;
    std::size_t size;
    std::size_t count;
    v3_rule_node* nodes;

    // The node at a file offset; null for 0; false for an offset that
    // names no node.
    bool node_at(uint32_t offset, v3_rule_node** node) const
    {
        *node = nullptr;
        if (offset == 0)
            return true;
        // With the root at 1408, offset 1496 gives node 1, while 1500 is refused because 92 is no
        // multiple of 88.
        if (offset < root_offset || offset >= size || (offset - root_offset) % node_size != 0)
            return false;
        *node = &nodes[(offset - root_offset) / node_size];
        return true;
    }
};

// Converts every record, including those that no link reaches. It stops at the first bad link or
// kind with the array partly filled, so the caller must drop the array on false.
bool convert(const Image& image)
{
    for (std::size_t k = 0; k < image.count; ++k) {
        const char* r = image.bytes + root_offset + k * node_size;
        v3_rule_node& n = image.nodes[k];
        if (!image.node_at(field<uint32_t>(r, 0), &n.next) || !image.node_at(field<uint32_t>(r, 4), &n.sub))
            return false;
        // The second copies are relocated with the first.
        n.next2 = n.next;
        n.sub2 = n.sub;
        std::memcpy(n.text, r + 16, sizeof n.text);
        // A text that fills all 32 bytes loses its last one, so that later string functions find
        // an end.
        n.text[sizeof n.text - 1] = '\0';
        n.application = field<int16_t>(r, 48);
        n.number = field<int16_t>(r, 50);
        n.count = field<int16_t>(r, 52);
        n.kind = field<uint16_t>(r, 54);
        n.icon_number = field<int16_t>(r, 56);
        n.field58 = field<int16_t>(r, 58);
        std::memcpy(n.field60, r + 60, 4);
        std::memcpy(n.flags, r + 64, 8);
        n.work = 0;
        n.icon = nullptr;
        n.application_ref = field<int16_t>(r, 80);
        n.field82 = field<int16_t>(r, 82);
        n.handler = nullptr;
        if (n.kind > v3_kind_enumeration)
            return false;
    }
    return true;
}

// The links that the loader follows must form a tree: every node is
// reached once, through a next link or the sub link of a node whose
// children it enters. Anything else (a cycle, a shared node) would make
// the walks of the runtime run without end.
bool is_tree(const Image& image)
{
    // Nodes that no followed link reaches stay unmarked and do not fail the check.
    std::vector<char> seen(image.count, 0);
    std::vector<v3_rule_node*> stack{&image.nodes[0]};
    seen[0] = 1;
    while (!stack.empty()) {
        v3_rule_node* n = stack.back();
        stack.pop_back();
        // Marks a node when it is pushed, not when it is popped, so a second link to it is refused
        // even while the first visit is still waiting.
        auto enter = [&](v3_rule_node* child) {
            if (!child)
                return true;
            const std::size_t k = static_cast<std::size_t>(child - image.nodes);
            if (seen[k])
                return false;
            seen[k] = 1;
            stack.push_back(child);
            return true;
        };
        if (!enter(n->next) || (recursed(n->kind) && !enter(n->sub)))
            return false;
    }
    return true;
}

struct Linker {
    int application;
    // The file's reference index of each node before conversion (for the
    // relink message).
    std::map<const v3_rule_node*, int16_t> file_refs;

    // Points a reference at the node it names in another application: count holds the target's
    // number, sought among the primitives for a primitive reference and among the value types
    // otherwise. A number that is not found is reported, but the load goes on and still succeeds.
    void relink(v3_rule_node* node)
    {
        V3_tables& t = v3_tables();
        const int r = node->application_ref;
        v3_rule_node* root = r >= 0 && r < v3_max_applications ? t.application[r] : nullptr;
        v3_rule_node* h0 = root ? root->sub : nullptr;
        v3_rule_node* h2 = h0 && h0->sub ? h0->sub->sub : nullptr;
        v3_rule_node* list = node->kind == v3_kind_primitive_ref ? (h0 ? h0->next : nullptr) : (h2 ? h2->next : nullptr);
        for (v3_rule_node* c = list; c; c = c->next)
            if (c->number == node->count) {
                node->sub = node->sub2 = c;
                return;
            }
        v3_rule_node* fallback = node->kind == v3_kind_primitive_ref ? (h2 ? h2->next : nullptr) : (h0 ? h0->next : nullptr);
        node->sub = node->sub2 = fallback;
        errno = 0;
        v3_system_error("read");
        mes_printf("error relink : %s is not defined\n", node->text);
        const int16_t ref = file_refs.count(node) ? file_refs[node] : node->application_ref;
        mes_printf("apref : %d convtab nr : %d number %d\n", ref, node->application_ref, node->count);
    }

    // Merges a primitive or command with the one of the same name that it extends. A header with a
    // sub marks a primitive, which then shares the value description of the extended one; a header
    // without it marks a command.
    void extend(v3_rule_node* node)
    {
        V3_tables& t = v3_tables();
        const int r = node->application_ref;
        v3_rule_node* root = r >= 0 && r < v3_max_applications ? t.application[r] : nullptr;
        v3_rule_node* header = node->sub;
        v3_rule_node* found;
        if (header && header->sub) {
            found = v3_find_primitive(root, node->text);
            // Must come after the node's own subtree was walked. Spliced in earlier, the other
            // application's nodes would be entered and stamped with this application's number.
            if (found && found->sub && found->sub->sub)
                header->sub->next = header->sub->next2 = found->sub->sub->next;
        } else {
            found = v3_find_command(root, node->text);
        }
        // The flags of the extension and of what it extends together.
        if (found)
            for (int b = 0; b < 8; ++b)
                node->flags[b] = static_cast<uint8_t>(node->flags[b] | found->flags[b]);
    }

    // Depth first: the node, its next siblings with their subtrees, its
    // children; then the extension and the references of the node.
    void relocate(v3_rule_node* start)
    {
        V3_tables& t = v3_tables();
        struct Frame {
            v3_rule_node* node;
            int stage;
        };
        // An explicit stack, since each sibling adds a level and long lists would otherwise mean
        // deep recursion.
        std::vector<Frame> frames{{start, 0}};
        while (!frames.empty()) {
            Frame& f = frames.back();
            v3_rule_node* n = f.node;
            if (f.stage == 0) {
                // The stage is advanced before any push, because push_back may move the frames and
                // leave f dangling; n is a copy and stays usable.
                f.stage = 1;
                n->application = static_cast<int16_t>(application);
                file_refs[n] = n->application_ref;
                const int ref = n->application_ref;
                // Replaces the file's reference index by the loaded application's number; an index
                // out of range counts as this application.
                n->application_ref = ref >= 0 && ref <= v3_max_applications ? t.conversion[ref] : static_cast<int16_t>(application);
                // Headers, numbered -1, are left out. When a number occurs twice the node met last
                // wins; the root, whose number is its version, is entered first and so gives way
                // to a node with that number.
                if (n->number >= 0 && n->number < v3_codes_per_application)
                    t.type[v3_type_code(application, n->number)] = n;
                if (n->next)
                    frames.push_back({n->next, 0});
            } else if (f.stage == 1) {
                f.stage = 2;
                if (n->sub && recursed(n->kind))
                    frames.push_back({n->sub, 0});
            } else {
                frames.pop_back();
                if (n->kind == v3_kind_primitive && v3_flag(n, v3_node_flags::ext))
                    extend(n);
                if (!recursed(n->kind) && n->application_ref != application)
                    relink(n);
            }
        }
    }
};

int fail_read(const std::string& path)
{
    mes_printf("can't read %s\n", path.c_str());
    return -4;
}

} // namespace

// Answers 0 on success, 1 when the file can't be opened, -3 when its size is unusable and -4 for
// the other failures; root is null in all of these failures. The tables are not touched until the
// content has passed the checks.
int v3_appl_load(v3_rule_node** root, const std::string& path_without_extension)
{
    *root = nullptr;
    const std::string path = path_without_extension + ".appl";
    const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        v3_system_error("read");
        mes_printf("can't open %s\n", path.c_str());
        return 1;
    }
    const off_t size = lseek(fd, 0, SEEK_END);
    if (size < 0 || size > INT32_MAX - 8) {
        v3_system_error("read");
        mes_printf("can't read %s\n", path.c_str());
        close(fd);
        return -3;
    }
    std::string bytes(static_cast<std::size_t>(size) + 8, '\0');
    const int64_t got = fut_read_fully(fd, bytes.data(), static_cast<std::size_t>(size), 0);
    close(fd);
    if (got != size) {
        v3_system_error("report");
        return -4;
    }
    const auto file_size = static_cast<std::size_t>(size);
    // There must be at least a root and no partial record: 1408 + 3 * 88 = 1672 bytes hold three
    // nodes.
    if (file_size < root_offset + node_size || (file_size - root_offset) % node_size != 0)
        return fail_read(path);
    V3_tables& t = v3_tables();
    if (t.last_application + 1 >= v3_max_applications) {
        mes_printf("too many applications: %s is not loaded\n", path.c_str());
        return -4;
    }
    const std::size_t count = (file_size - root_offset) / node_size;
    auto nodes = std::make_unique<v3_rule_node[]>(count);
    const Image image{bytes.data(), file_size, count, nodes.get()};
    if (!convert(image) || !is_tree(image))
        return fail_read(path);

    // Registered as the next application.
    const int a = ++t.last_application;
    // Clears this application's 2000 codes, since the walk sets only the numbers that occur.
    for (int c = 0; c < v3_codes_per_application; ++c)
        t.type[v3_type_code(a, c)] = nullptr;
    int references = 0;
    for (; references < 16; ++references) {
        const char* r = bytes.data() + static_cast<std::size_t>(references) * node_size;
        char text[32];
        std::memcpy(text, r + 16, sizeof text);
        text[31] = '\0';
        // The first record without a text ends the list, so a gap would hide the references behind
        // it.
        if (text[0] == '\0')
            break;
        const int16_t index = field<int16_t>(r, 80);
        if (index >= 0 && index <= v3_max_applications)
            t.conversion[index] = static_cast<int16_t>(v3_find_application(text, field<int16_t>(r, 50), 0, 0));
    }
    // The index after the last reference stands for the file's own application: with two
    // references that is 2, with all sixteen it is 16, hence the table's 17 entries.
    t.conversion[references] = static_cast<int16_t>(a);
    v3_rule_node* r = &nodes[0];
    t.application[a] = r;
    // Moving the owner leaves the array where it is, so r and the links between nodes stay valid.
    v3_keep_image(std::move(nodes));
    Linker linker{a, {}};
    linker.relocate(r);
    r->application = static_cast<int16_t>(a);
    *root = r;
    return 0;
}

// Finds the first loaded application that passes the tests in use. An empty name skips both the
// name and the version test, version -1 skips the version, and flags1 of 0 skips both flag words.
// Without a match the answer is 0, the basic application, so a caller can't tell a miss from a
// real match there.
int v3_find_application(const char* text, int version, uint32_t flags1, uint32_t flags2)
{
    const std::string t = text ? text : "";
    const std::string name = t.substr(0, t.find_first_of("_ "));
    const V3_tables& tables = v3_tables();
    for (int a = 0; a <= tables.last_application; ++a) {
        const v3_rule_node* root = tables.application[a];
        if (!root)
            continue;
        const std::string own = root->text;
        if (!name.empty() && own.substr(0, own.find('_')) != name)
            continue;
        // Only the major version counts: 42 and 47 both give 4 and match, 42 and 51 do not.
        if (!name.empty() && version != -1 && root->number / 10 != version / 10)
            continue;
        if (flags1 != 0) {
            uint32_t f1;
            uint32_t f2;
            std::memcpy(&f1, root->flags, 4);
            std::memcpy(&f2, root->flags + 4, 4);
            if (f1 != flags1 || f2 != flags2)
                continue;
        }
        return a;
    }
    return 0;
}

namespace {

// Follows the first links, not next2, so the search stays in the application's own list even after
// the second links were chained across applications. The first of several equal names is taken.
v3_rule_node* find_in(v3_rule_node* list, const char* name)
{
    for (v3_rule_node* n = list; n; n = n->next)
        if (std::strcmp(n->text, name) == 0)
            return n;
    return nullptr;
}

} // namespace

// A missing name, or a null root, ends in v3_fatal_exit instead of a null answer.
v3_rule_node* v3_find_primitive(v3_rule_node* root, const char* name)
{
    v3_rule_node* h0 = root ? root->sub : nullptr;
    if (v3_rule_node* found = find_in(h0 ? h0->next : nullptr, name))
        return found;
    mes_printf("findprim : couldn't find %s in application %s\n", name, root ? root->text : "");
    v3_fatal_exit(2);
}

// The commands hang one header deeper than the primitives, below the sub of the root's header; a
// miss is fatal here too.
v3_rule_node* v3_find_command(v3_rule_node* root, const char* name)
{
    v3_rule_node* h0 = root ? root->sub : nullptr;
    v3_rule_node* h1 = h0 ? h0->sub : nullptr;
    if (v3_rule_node* found = find_in(h1 ? h1->next : nullptr, name))
        return found;
    mes_printf("findcom : couldn't find %s in application %s\n", name, root ? root->text : "");
    v3_fatal_exit(2);
}

// Nodes that belong to the written application need references.size() as their application_ref,
// since the loader gives that index to the file itself.
bool v3_appl_write(const std::string& path, const v3_rule_node* root, const std::vector<V3_appl_reference>& references)
{
    // Offsets: the root at 1408, every other node reached through next and
    // sub after it, in the order they are met.
    std::map<const v3_rule_node*, uint32_t> offsets;
    std::vector<const v3_rule_node*> order;
    std::vector<const v3_rule_node*> stack{root};
    while (!stack.empty()) {
        const v3_rule_node* n = stack.back();
        stack.pop_back();
        // The offsets double as the visited set, so a shared node is written once and a cycle
        // ends.
        if (!n || offsets.count(n))
            continue;
        // Taken before the node joins the order: the third node gets 1408 + 2 * 88 = 1584.
        offsets[n] = static_cast<uint32_t>(root_offset + order.size() * node_size);
        order.push_back(n);
        stack.push_back(n->sub);
        // Pushed last and so popped first: a node's siblings are placed before its children.
        stack.push_back(n->next);
    }
    std::string image(root_offset + order.size() * node_size, '\0');
    // References past the sixteenth are dropped, as their records would run into the root.
    for (std::size_t k = 0; k < references.size() && k < 16; ++k) {
        const std::size_t at = k * node_size;
        // At most 31 bytes, so the zero already in the image ends the text.
        std::memcpy(&image[at + 16], references[k].text.c_str(), std::min<std::size_t>(references[k].text.size(), 31));
        put_field<int16_t>(image, at + 50, references[k].version);
        put_field<int16_t>(image, at + 80, references[k].index);
    }
    auto offset_of = [&](const v3_rule_node* n) -> uint32_t { return n && offsets.count(n) ? offsets[n] : 0; };
    for (const v3_rule_node* n : order) {
        const std::size_t at = offsets[n];
        put_field<uint32_t>(image, at + 0, offset_of(n->next));
        put_field<uint32_t>(image, at + 4, offset_of(n->sub));
        put_field<uint32_t>(image, at + 8, offset_of(n->next));
        put_field<uint32_t>(image, at + 12, offset_of(n->sub));
        std::memcpy(&image[at + 16], n->text, 31);
        put_field<int16_t>(image, at + 48, n->application);
        put_field<int16_t>(image, at + 50, n->number);
        put_field<int16_t>(image, at + 52, n->count);
        put_field<uint16_t>(image, at + 54, n->kind);
        put_field<int16_t>(image, at + 56, n->icon_number);
        put_field<int16_t>(image, at + 58, n->field58);
        std::memcpy(&image[at + 60], n->field60, 4);
        std::memcpy(&image[at + 64], n->flags, 8);
        // The bytes between the flags and this field stay zero: work and icon are run-time state
        // that the loader resets anyway.
        put_field<int16_t>(image, at + 80, n->application_ref);
        put_field<int16_t>(image, at + 82, n->field82);
    }
    return fut_write_file(path.c_str(), image.data(), static_cast<int32_t>(image.size()));
}
