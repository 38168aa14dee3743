// The headless stand-ins record every call for tests; in a run that reads no
// record (the app, windowed without a sound device, or headless) they keep none.
#include "runtime/services/HeadlessAds.h"
#include "runtime/services/TracedServices.h"
#include "tests/support/Harness.h"

#include <gtest/gtest.h>

namespace rt::testing {
namespace {

TEST(Recording, ARunThatReadsNoRecordKeepsNoneAndItsServicesStillWork) {
    Harness h;
    installTracedServices(h.runtime());
    stopRecordingCalls(h.runtime());
    auto& services = h.runtime().services();
    auto& ads = dynamic_cast<HeadlessAdNetworks&>(*services.ads);
    SoundDef pop;
    pop.name = "pop";
    pop.tone.notes = {440};
    h.classes().addSound(pop);

    std::string answered;
    for (int i = 0; i < 1000; ++i) {
        const ChannelHandle c = services.sound->play("pop", 1, 0.5);
        services.sound->setVolume(c, 0.2);
        services.sound->stop(c);
        services.analytics->trackScreen("menu");
        services.urls->open("https://example.org/");
        services.dialog->show("Quit?", "", {"YES!", "NO!"}, [&](const DialogEnd& end) { answered = end.label; });
        ASSERT_TRUE(h.dialog().answer("NO!"));
        ads.admob().refreshBanner();
    }
    EXPECT_TRUE(h.sound().calls().empty());
    EXPECT_TRUE(h.analytics().screens.empty());
    EXPECT_TRUE(h.urls().opened.empty());
    EXPECT_TRUE(h.dialog().shown.empty());
    EXPECT_TRUE(ads.calls().empty());
    EXPECT_EQ(answered, "NO!");

    // The mixer still keeps time: a sound plays, then ends.
    const ChannelHandle c = services.sound->play("pop", 1, 1);
    EXPECT_TRUE(services.sound->isPlaying(c));
    h.frames(10);
    EXPECT_FALSE(services.sound->isPlaying(c));
}

}  // namespace
}  // namespace rt::testing
