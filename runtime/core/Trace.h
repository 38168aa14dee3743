#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace rt {

// Observable events of a run, one line each ("<kind> <detail>"), stamped with
// the displayed frame. The command line prints them; tests read them.
class Trace {
public:
    struct Line {
        std::uint64_t frame;
        std::string kind;
        std::string detail;
    };
    using Sink = std::function<void(const Line&)>;

    void setFrameSource(std::function<std::uint64_t()> f) { frame_ = std::move(f); }
    void setSink(Sink sink) { sink_ = std::move(sink); }
    void setKeeping(bool keep) { keep_ = keep; }

    void emit(std::string_view kind, std::string detail = {});
    [[nodiscard]] const std::vector<Line>& lines() const { return lines_; }
    [[nodiscard]] std::vector<std::string> details(std::string_view kind) const;
    void clear() { lines_.clear(); }

private:
    std::function<std::uint64_t()> frame_;
    Sink sink_;
    bool keep_ = true;
    std::vector<Line> lines_;
};

}  // namespace rt
