#pragma once

#include "runtime/services/Platform.h"
#include "runtime/services/SoundMixer.h"

namespace rt {

class Runtime;

// Wraps the runtime's sound mixer, URL opener, dialog, analytics and lifecycle
// services, whatever they are, in their traced forms. Call it once, after a
// back end has installed its own services; a second call wraps nothing again.
void installTracedServices(Runtime& runtime);

// Turns off the call records of the headless stand-ins among the runtime's
// services, for a run that no test reads (the app, the monkey): hours of play
// then keep no growing record.
void stopRecordingCalls(Runtime& runtime);

// The service below a traced wrapper, or the service itself when it is not
// wrapped: e.g. to reach a recording fake.
[[nodiscard]] SoundMixer& untraced(SoundMixer& service);
[[nodiscard]] UrlOpener& untraced(UrlOpener& service);
[[nodiscard]] NativeDialog& untraced(NativeDialog& service);
[[nodiscard]] Analytics& untraced(Analytics& service);
[[nodiscard]] Lifecycle& untraced(Lifecycle& service);

}  // namespace rt
