#pragma once

#include <string>
#include <vector>

namespace rt {

// Records what game code asked for and did not find: a child name that is not
// there, a label or frame a clip does not have, an ancestor of the wrong class.
// Outside strict mode these are silent no-ops; in strict mode (every test) they
// are kept so that a test can fail on them.
class Diagnostics {
public:
    void setStrict(bool strict) { strict_ = strict; }
    [[nodiscard]] bool strict() const { return strict_; }

    void report(std::string message);
    [[nodiscard]] const std::vector<std::string>& messages() const { return messages_; }
    [[nodiscard]] bool empty() const { return messages_.empty(); }
    void clear() { messages_.clear(); }
    [[nodiscard]] std::string summary() const;

private:
    bool strict_ = false;
    std::vector<std::string> messages_;
};

}  // namespace rt
