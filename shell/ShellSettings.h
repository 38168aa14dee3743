#pragma once

#include <string>

namespace rt {
class Runtime;
}

namespace fennimar {

// The settings the shell reads at start-up. They start as the build's
// (shell/BuildSettings.h); a test may set others before it creates a shell.
struct ShellSettings {
    std::string platform;  // "android", "ios" or "amz"
    bool androidLayout = true;
    // Whether the app probes the network for the ad networks (a build option).
    bool probeNetwork = false;
};

[[nodiscard]] ShellSettings& shellSettings();
// Back to the build's settings.
void resetShellSettings();

// Installs the platform services the shell needs that the back end does not
// provide: the TCP connectivity probe of the ad networks, when the build
// probes the network (otherwise the runtime's monitor stays, which never
// reports). Run by the shell's start-up.
void installShellServices(rt::Runtime& runtime);

}  // namespace fennimar
