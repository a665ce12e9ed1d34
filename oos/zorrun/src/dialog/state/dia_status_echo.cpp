#include "dialog/dia_status_echo.h"

#include "dialog/dia_layer.h"

namespace {

// A line longer than a status line can show is kept to this length.
constexpr std::size_t longest_line = 1024;

bool blank(char c) { return c == ' ' || c == '\t' || c == '\r'; }

std::string one_blank_between_words(const std::string& raw)
{
    std::string text;
    for (const char c : raw) {
        if (!blank(c))
            text += c;
        else if (!text.empty() && text.back() != ' ')
            text += ' ';
    }
    if (!text.empty() && text.back() == ' ')
        text.pop_back();
    return text;
}

bool ends_open(const std::string& text) { return text.size() >= 3 && text.compare(text.size() - 3, 3, "...") == 0; }

// Forwards every byte to the sink it replaced and shows each line it
// completes in the status line.
class Echo_sink final : public Mes_print_sink {
public:
    explicit Echo_sink(Mes_stream stream) : stream_(stream) {}
    void install()
    {
        next_ = stream_ == Mes_stream::print ? &mes_set_print_sink(*this) : &mes_set_error_sink(*this);
    }
    void write(const char* data, std::size_t size) override
    {
        next_->write(data, size);
        // What showing a line prints itself is not shown again.
        if (showing_)
            return;
        showing_ = true;
        // Shown as any text of the line: what comes next replaces it (a
        // reported message is also made to stand by its visualiser).
        for (const std::string& line : lines_.add(data, size))
            dia_show_prompt(line.c_str(), true);
        showing_ = false;
    }
    void flush() override { next_->flush(); }

private:
    Mes_stream stream_;
    Mes_print_sink* next_ = nullptr;
    Dia_status_lines lines_;
    bool showing_ = false;
};

}  // namespace

std::vector<std::string> Dia_status_lines::add(const char* data, std::size_t size)
{
    std::vector<std::string> lines;
    for (std::size_t i = 0; i < size; ++i) {
        if (data[i] != '\n') {
            if (partial_.size() < longest_line)
                partial_ += data[i];
            continue;
        }
        const bool indented = !partial_.empty() && blank(partial_.front());
        std::string text = one_blank_between_words(partial_);
        partial_.clear();
        if (text.empty())
            continue;
        if (indented && !open_.empty())
            text = open_ + " " + text;
        open_ = ends_open(text) ? text : std::string();
        lines.push_back(std::move(text));
    }
    return lines;
}

void dia_echo_prints_in_status()
{
    // Never destroyed: something may still print at the program's end. The
    // pointers keep them reachable after a capture of the prints took
    // them out of the chain.
    static Echo_sink* const print = new Echo_sink(Mes_stream::print);
    static Echo_sink* const error = new Echo_sink(Mes_stream::error);
    static const bool installed = (print->install(), error->install(), true);
    (void)installed;
}
