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
    inner_->show(title, message, buttons, [trace, answer = std::move(answer)](const DialogEnd& end) {
        switch (end.kind) {
        case DialogEnd::Kind::Pressed:
            trace->emit("dialog", "answered " + traceQuoted(end.label));
            break;
        case DialogEnd::Kind::Closed:
            trace->emit("dialog", "closed");
            break;
        case DialogEnd::Kind::Failed:
            trace->emit("dialog", "failed " + traceQuoted(end.label));
            break;
        }
        if (answer) answer(end);
    });
}

}  // namespace rt
