/*
 * Puts tracing wrappers around a runtime's services in place and finds the way back to the service
 * underneath. Installing replaces the owner in each service slot by a wrapper that owns the former
 * service. Code that needs the concrete type, as stopRecordingCalls() does, must go through
 * untraced() first, because a cast on the wrapper itself would fail.
 */
#include "runtime/services/TracedServices.h"

#include "runtime/core/Runtime.h"
#include "runtime/services/HeadlessAds.h"
#include "runtime/services/HeadlessServices.h"
#include "runtime/services/TracedAnalytics.h"
#include "runtime/services/TracedDialog.h"
#include "runtime/services/TracedLifecycle.h"
#include "runtime/services/TracedSoundMixer.h"
#include "runtime/services/TracedUrlOpener.h"

namespace rt {

namespace {
template <class Traced, class Service>
void wrap(std::unique_ptr<Service>& slot, Trace& trace) {
    // An empty slot stays empty, so a wrapper here always has an inner service; one already
    // wrapped is left alone, or each call would be traced twice.
    if (!slot || dynamic_cast<Traced*>(slot.get())) return;
    slot = std::make_unique<Traced>(std::move(slot), trace);
}

// Takes off one layer at most, which is enough because wrap() does not add a second of the same
// type.
template <class Traced, class Service>
Service& below(Service& service) {
    if (auto* t = dynamic_cast<Traced*>(&service)) return t->inner();
    return service;
}
}  // namespace

void installTracedServices(Runtime& runtime) {
    auto& s = runtime.services();
    auto& trace = runtime.trace();
    wrap<TracedSoundMixer>(s.sound, trace);
    wrap<TracedUrlOpener>(s.urls, trace);
    wrap<TracedDialog>(s.dialog, trace);
    wrap<TracedAnalytics>(s.analytics, trace);
    wrap<TracedLifecycle>(s.lifecycle, trace);
}

void stopRecordingCalls(Runtime& runtime) {
    auto& s = runtime.services();
    // untraced() takes a reference, so an empty slot has to be ruled out before the pointer is
    // followed.
    if (s.sound)
        if (auto* m = dynamic_cast<HeadlessSoundMixer*>(&untraced(*s.sound))) m->setRecording(false);
    if (s.urls)
        if (auto* u = dynamic_cast<RecordingUrlOpener*>(&untraced(*s.urls))) u->recording = false;
    if (s.dialog)
        if (auto* d = dynamic_cast<ScriptedDialog*>(&untraced(*s.dialog))) d->recording = false;
    if (s.analytics)
        if (auto* a = dynamic_cast<RecordingAnalytics*>(&untraced(*s.analytics))) a->recording = false;
    // The ad service gets no wrapper above, so it is cast directly; a null pointer simply gives
    // null.
    if (auto* ads = dynamic_cast<HeadlessAdNetworks*>(s.ads.get())) ads->setRecording(false);
}

SoundMixer& untraced(SoundMixer& service) { return below<TracedSoundMixer>(service); }
UrlOpener& untraced(UrlOpener& service) { return below<TracedUrlOpener>(service); }
NativeDialog& untraced(NativeDialog& service) { return below<TracedDialog>(service); }
Analytics& untraced(Analytics& service) { return below<TracedAnalytics>(service); }
Lifecycle& untraced(Lifecycle& service) { return below<TracedLifecycle>(service); }

}  // namespace rt
