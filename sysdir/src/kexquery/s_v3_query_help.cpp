// The help pages of descriptions and definitions as groups of help
// elements, and the attributes of the elements: lines, circles, arcs,
// texts and the buttons that lead to further pages.

#include "s_v3_query_internal.h"

#include "v3_forms/v3_help_page.h"

#include "v3_tables/v3_tables.h"

#include "v3_base/v3_names.h"
#include "v3_base/v3_versions.h"

#include <cmath>
#include <cstring>
#include <deque>
#include <map>
#include <memory>

namespace {
const V3_source_version version("s_v3_query_help", __DATE__, __TIME__);

V3_query_types& types() { return v3_query_types(); }

struct Help_element {
    const V3_help_record* record = nullptr;
    const V3_help_page* page = nullptr;
    const V3_help_link* link = nullptr; // buttons only
    std::string application;
};

// Elements handed to a script must outlive it, so a page is read once a
// file and kept.
struct Loaded_page {
    std::unique_ptr<V3_help_page> page;
    std::deque<Help_element> elements;
};

std::map<std::string, Loaded_page>& loaded_pages()
{
    static std::map<std::string, Loaded_page> pages;
    return pages;
}

// The help folder of an application is named without its version:
// "basic_2.1" keeps its pages in "basic.hlp".
std::string application_folder(const v3_rule_node* node)
{
    V3_tables& t = v3_tables();
    const int a = node ? node->application : -1;
    if (a < 0 || a > t.last_application || !t.application[a])
        return {};
    const std::string name = t.application[a]->text;
    return name.substr(0, name.find('_'));
}

const Loaded_page& load(const std::string& application, const std::string& topic)
{
    const std::string path = v3_resolve_filename(help_page_path("#/v3x/help/", application, topic));
    auto [it, added] = loaded_pages().try_emplace(path);
    Loaded_page& loaded = it->second;
    if (!added)
        return loaded;
    loaded.page = help_load_page(application, topic, 0, 0);
    // Link dots and links are both in reverse file order.
    std::size_t link = 0;
    for (const V3_help_record* r = loaded.page->list.head; r; r = r->next) {
        Help_element e{r, loaded.page.get(), nullptr, application};
        if (r->kind == v3_help_link_dot && link < loaded.page->links.size())
            e.link = &loaded.page->links[link++];
        loaded.elements.push_back(std::move(e));
    }
    return loaded;
}

void page_group(const std::string& application, const std::string& topic, v3_kex_symbol* result)
{
    const Loaded_page& loaded = load(application, topic);
    v3_kex_set_empty_group(result);
    for (const Help_element& e : loaded.elements)
        v3_kex_group_append_object(result, nullptr, &types().help_elem, const_cast<Help_element*>(&e));
}

const Help_element& element_of(v3_kex_symbol* o) { return *static_cast<const Help_element*>(v3_kex_object_data(o)); }
const V3_help_record& record_of(v3_kex_symbol* o) { return *element_of(o).record; }

// ---- Descriptions and definitions -------------------------------------------------

void description_help(v3_kex_symbol* o, const char*, v3_kex_symbol* r)
{
    v3_rule_node* n = v3_cell_node(o);
    v3_query_help_page(n, std::string("k1") + n->text, r);
}

bool defines(v3_rule_node* description, const v3_rule_node* definition)
{
    bool found = false;
    v3_for_each_below(description, [&](v3_rule_node* d) {
        found = found || (d->application == definition->application && d->number == definition->number);
    });
    return found;
}

// The first primitive, else the first command, with the definition.
const v3_rule_node* owner_of(const v3_rule_node* definition)
{
    v3_rule_node* root = v3_query_global_root();
    if (!root)
        return nullptr;
    const v3_rule_node* owner = nullptr;
    v3_for_each_below(root, [&](v3_rule_node* p) {
        if (!owner && defines(p, definition))
            owner = p;
    });
    if (!owner && root->sub2)
        v3_for_each_below(root->sub2, [&](v3_rule_node* c) {
            if (!owner && defines(c, definition))
                owner = c;
        });
    return owner;
}

void definition_help(v3_kex_symbol* o, const char*, v3_kex_symbol* r)
{
    v3_rule_node* n = v3_cell_node(o);
    const v3_rule_node* owner = owner_of(n);
    v3_query_help_page(n, "k2" + std::string(owner ? owner->text : "") + std::to_string(n->number), r);
}

// ---- Help elements ----------------------------------------------------------------

void etype(v3_kex_symbol* o, const char*, v3_kex_symbol* r)
{
    const int32_t kind = record_of(o).kind;
    v3_kex_set_integer(r, kind >= 0 && kind <= v3_help_link_dot ? kind + 1 : 0);
}

template <int K>
void value(v3_kex_symbol* o, const char*, v3_kex_symbol* r)
{
    v3_kex_set_integer(r, record_of(o).values[K]);
}

void style(v3_kex_symbol* o, const char*, v3_kex_symbol* r)
{
    const int32_t code = record_of(o).style;
    v3_kex_set_integer(r, code >= 0 && code <= 6 ? code + 1 : 0);
}

void arc_radius(v3_kex_symbol* o, const char*, v3_kex_symbol* r)
{
    v3_kex_set_integer(r, static_cast<int32_t>(std::lround(record_of(o).real)));
}

void text_lines(v3_kex_symbol* o, const char*, v3_kex_symbol* r)
{
    const Help_element& e = element_of(o);
    const auto index = static_cast<std::size_t>(e.record->values[5]);
    v3_kex_set_empty_group(r);
    if (index >= e.page->texts.size())
        return;
    for (const std::string& line : v3_help_text_lines(e.page->texts[index])) {
        v3_kex_symbol s;
        v3_kex_set_string_copy(&s, line.c_str());
        v3_kex_group_append_copy(r, &s);
    }
}

void title(v3_kex_symbol* o, const char*, v3_kex_symbol* r)
{
    v3_kex_set_boolean(r, record_of(o).values[4] ? v3_kex_true : 0);
}

void button_text(v3_kex_symbol* o, const char*, v3_kex_symbol* r)
{
    const Help_element& e = element_of(o);
    v3_kex_set_string_copy(r, e.link ? e.link->topic.c_str() : "");
}

void button_help(v3_kex_symbol* o, const char*, v3_kex_symbol* r)
{
    const Help_element& e = element_of(o);
    page_group(e.application, help_topic_name(e.link ? e.link->topic : std::string()), r);
}

template <int Kind, v3_kex_object_type V3_query_types::*Type>
void as_kind(v3_kex_symbol* o, v3_kex_symbol* r)
{
    if (record_of(o).kind == Kind)
        v3_kex_set_object(r, nullptr, &(types().*Type), v3_kex_object_data(o));
}

} // namespace

std::vector<std::string> v3_help_text_lines(const std::string& text)
{
    constexpr std::size_t longest = 799;
    std::vector<std::string> lines;
    std::string line;
    for (std::size_t i = 0; i < text.size() && text[i] != '\0' && text[i] != 26; ++i) {
        const char c = text[i];
        if (line.size() >= longest) {
            lines.push_back(std::move(line));
            line.clear();
        } else if (c == '\r') {
            lines.push_back(std::move(line));
            line.clear();
        } else if (c == '@') {
            ++i;
        } else {
            line.push_back(c);
        }
    }
    return lines;
}

void v3_query_help_page(const v3_rule_node* node, const std::string& key, v3_kex_symbol* result)
{
    page_group(application_folder(node), key, result);
}

void v3_register_help_queries()
{
    V3_query_types& t = types();
    static v3_kex_shortcut shortcuts[] = {
        {&t.help_elem, as_kind<0, &V3_query_types::help_line>},
        {&t.help_elem, as_kind<1, &V3_query_types::help_circle>},
        {&t.help_elem, as_kind<2, &V3_query_types::help_arc>},
        {&t.help_elem, as_kind<v3_help_text_node, &V3_query_types::help_text>},
        {&t.help_elem, as_kind<v3_help_link_dot, &V3_query_types::help_button>},
    };
    static v3_kex_attribute attributes[] = {
        {"help", &t.pri_com, description_help},
        {"help", &t.def, definition_help},
        {"etype", &t.help_elem, etype},
        {"x1", &t.help_line, value<0>},
        {"y1", &t.help_line, value<1>},
        {"x2", &t.help_line, value<2>},
        {"y2", &t.help_line, value<3>},
        {"style", &t.help_line, style},
        {"xc", &t.help_circle, value<0>},
        {"yc", &t.help_circle, value<1>},
        {"r", &t.help_circle, value<2>},
        {"style", &t.help_circle, style},
        {"x1", &t.help_arc, value<0>},
        {"y1", &t.help_arc, value<1>},
        {"x2", &t.help_arc, value<2>},
        {"y2", &t.help_arc, value<3>},
        {"x3", &t.help_arc, value<4>},
        {"y3", &t.help_arc, value<5>},
        {"xc", &t.help_arc, value<6>},
        {"yc", &t.help_arc, value<7>},
        {"a1", &t.help_arc, value<8>},
        {"a2", &t.help_arc, value<9>},
        {"r", &t.help_arc, arc_radius},
        {"style", &t.help_arc, style},
        {"x1", &t.help_text, value<0>},
        {"y1", &t.help_text, value<1>},
        {"x2", &t.help_text, value<2>},
        {"y2", &t.help_text, value<3>},
        {"s", &t.help_text, text_lines},
        {"titel", &t.help_text, title},
        {"x", &t.help_button, value<0>},
        {"y", &t.help_button, value<1>},
        {"s", &t.help_button, button_text},
        {"help", &t.help_button, button_help},
    };
    (void)shortcuts;
    (void)attributes;
}
