#pragma once

// Table files for the tests, laid out as the table operations write them.

#include <string>
#include <vector>

struct V3_test_column {
    const char* word; // "flt", "int", "str", "tab", "sym"
    const char* name;
    int width;
    const char* sub_file = nullptr; // a tab column's sub-table
    const char* sub_key = nullptr;  // its key cell, e.g. "int nr"
};

// The header, the rows (one text per cell, numbers right-justified) and
// the borders.
inline std::string v3_table_text(const std::vector<V3_test_column>& columns,
                                 const std::vector<std::vector<std::string>>& rows)
{
    std::size_t length = 2;
    for (const V3_test_column& c : columns)
        length += static_cast<std::size_t>(c.width) + 1;
    auto cell = [](std::string text, int width, bool right) {
        text = text.substr(0, static_cast<std::size_t>(width));
        const std::string pad(static_cast<std::size_t>(width) - text.size(), ' ');
        return right ? pad + text : text + pad;
    };
    const std::string border = std::string(length - 1, '-') + "\n";
    std::string header = "|", line3 = "|", line4 = "|";
    for (const V3_test_column& c : columns) {
        header += cell(std::string(" ") + c.word + " " + c.name, c.width, false) + "|";
        line3 += cell(c.sub_file ? std::string(" ") + c.sub_file : "", c.width, false) + "|";
        line4 += cell(c.sub_key ? std::string(" ") + c.sub_key : "", c.width, false) + "|";
    }
    std::string text = border + header + "\n" + line3 + "\n" + line4 + "\n" + border;
    for (const auto& row : rows) {
        text += "|";
        for (std::size_t k = 0; k < columns.size(); ++k) {
            const std::string word = columns[k].word;
            const bool number = word == "flt" || word == "int";
            text += cell(k < row.size() ? " " + row[k] + " " : "", columns[k].width, number) + "|";
        }
        text += "\n";
    }
    return text + border;
}
