/*
 * Keeps one settings record for the process, filled from the build's constants on first use, and
 * installs the TCP connectivity monitor if that record asks for it.
 */
#include "shell/ShellSettings.h"

#include "runtime/core/Runtime.h"
#include "runtime/services/TcpConnectivityMonitor.h"
#include "settings/BuildSettings.h"

namespace fennimar {

namespace {
#ifdef FENNIMAR_PROBE_NETWORK
constexpr bool kProbeNetwork = true;
#else
constexpr bool kProbeNetwork = false;
#endif

ShellSettings buildSettings() {
    return {std::string(settings::kBuildPlatform), settings::kAndroidLayout, kProbeNetwork};
}
}  // namespace

ShellSettings& shellSettings() {
    // Handed out by reference, so a change made by one caller is seen by later readers.
    static ShellSettings current = buildSettings();
    return current;
}

void resetShellSettings() { shellSettings() = buildSettings(); }

void installShellServices(rt::Runtime& runtime) {
    if (shellSettings().probeNetwork)
        runtime.services().connectivity = std::make_unique<rt::TcpConnectivityMonitor>(runtime);
}

}  // namespace fennimar
