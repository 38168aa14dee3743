#include "runtime/services/TracedDialog.h"

#include "runtime/services/TracedText.h"

namespace rt {

void TracedDialog::show(const std::string& title, const std::string& message,
                        const std::vector<std::string>& buttons, Answer answer) {
    std::vector<std::string> words{traceQuoted(title), traceQuoted(message)};
    for (const auto& b : buttons) words.push_back(traceQuoted(b));
    trace_.emit("dialog", "shown " + traceJoin(words));
    // The trace outlives the dialog's answer only as long as the runtime does,
    // and answers are delivered by the runtime.
    Trace* trace = &trace_;
    inner_->show(title, message, buttons, [trace, answer = std::move(answer)](const std::string& label) {
        trace->emit("dialog", "answered " + traceQuoted(label));
        if (answer) answer(label);
    });
}

}  // namespace rt
