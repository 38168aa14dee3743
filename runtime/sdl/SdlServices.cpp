/*
 * Carries out requests for web links, message boxes and a screen that stays on through SDL. A
 * dialog takes two steps: show() only queues it, and showPending() later blocks on each box in the
 * order asked and posts the outcome to the runtime. The answer therefore runs from the runtime's
 * notices, not from inside the box loop.
 */
#include "runtime/sdl/SdlServices.h"

#include "runtime/core/Runtime.h"

#include <SDL.h>

#include <algorithm>
#include <cctype>

namespace rt::sdl {

bool isWebAddress(const std::string& url) {
    std::string lower(url.substr(0, 8));
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    std::size_t hostStart = 0;
    if (lower.starts_with("https://"))
        hostStart = 8;
    else if (lower.starts_with("http://"))
        hostStart = 7;
    else
        return false;
    if (hostStart >= url.size() || url[hostStart] == '/') return false;
    return std::none_of(url.begin(), url.end(), [](char ch) {
        // Unsigned, so bytes from 0x80 up are not taken for negative values and refused as control
        // characters.
        const auto c = static_cast<unsigned char>(ch);
        return c <= 0x20 || c == 0x7f;
    });
}

bool SdlUrlOpener::open(const std::string& url) {
    if (!isWebAddress(url)) return false;
    return SDL_OpenURL(url.c_str()) == 0;
}

void SdlDialog::show(const std::string& title, const std::string& message, const std::vector<std::string>& buttons,
                     Answer answer) {
    pending_.push_back({title, message, buttons, std::move(answer)});
}

void SdlDialog::showPending() {
    while (!pending_.empty()) {
        // Moved out before the box blocks; r also owns the strings that the SDL structs below
        // point into.
        Request r = std::move(pending_.front());
        pending_.pop_front();
        std::vector<SDL_MessageBoxButtonData> buttons;
        for (std::size_t i = 0; i < r.buttons.size(); ++i)
            buttons.push_back({0, static_cast<int>(i), r.buttons[i].c_str()});
        SDL_MessageBoxData data{};
        data.flags = SDL_MESSAGEBOX_INFORMATION | SDL_MESSAGEBOX_BUTTONS_LEFT_TO_RIGHT;
        data.window = parent_;
        data.title = r.title.c_str();
        data.message = r.message.c_str();
        data.numbuttons = static_cast<int>(buttons.size());
        data.buttons = buttons.data();
        // Stays out of range unless a button's index is written, which is how a closed box is told
        // from a pressed one.
        int pressed = -1;
        DialogEnd end;
        if (SDL_ShowMessageBox(&data, &pressed) != 0)
            end = {DialogEnd::Kind::Failed, SDL_GetError()};
        else if (pressed < 0 || static_cast<std::size_t>(pressed) >= r.buttons.size())
            end = {DialogEnd::Kind::Closed, {}};
        else
            end = {DialogEnd::Kind::Pressed, r.buttons[static_cast<std::size_t>(pressed)]};
        if (!r.answer) continue;
        runtime_.post([answer = std::move(r.answer), end = std::move(end)] { answer(end); });
    }
}

void SdlLifecycle::keepAwake(bool on) {
    if (on)
        SDL_DisableScreenSaver();
    else
        SDL_EnableScreenSaver();
}

}  // namespace rt::sdl
