/*
 * Checks the haptic service against a player that writes down pattern names. The service reads its
 * switch from the preference store when it is built, so tests set the stored value first and then
 * build a service. While the switch is on, a kind becomes a pattern name for the player; while it
 * is off, the call is dropped.
 */
#include "Engine/Container/Container.h"
#include "Engine/Ports/HapticsPlayer.h"
#include "Engine/Storage/PreferenceStore.h"
#include "Infrastructure/Haptics/HapticInstaller.h"
#include "Infrastructure/Haptics/HapticService.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace Engine;
using namespace Infrastructure;

namespace {

class RecordingHapticsPlayer final : public IHapticsPlayer {
public:
    std::vector<std::string> Played;
    void Play(std::string_view patternName) override { Played.emplace_back(patternName); }
    bool HasDevice() const override { return true; }
};

class HapticServiceTest : public ::testing::Test {
protected:
    PreferenceStore store;
    ScopedPrefs prefs{store};
    RecordingHapticsPlayer player;
};

TEST_F(HapticServiceTest, FirstRunWritesTheSwitchOnAndAStoredValueIsReadBack) {
    {
        HapticService service(player);
        EXPECT_TRUE(service.IsPlay());
        // The fallback -1 tells a missing key from a stored 0 or 1.
        EXPECT_EQ(store.GetInt("HapticState", -1), 1);
    }
    struct Case {
        int Stored;
        bool On;
    };
    for (Case c : {Case{0, false}, Case{1, true}, Case{2, false}}) {  // only 1 reads as on
        store.SetInt("HapticState", c.Stored);
        EXPECT_EQ(HapticService(player).IsPlay(), c.On) << c.Stored;
        // A stored 2 reads as off but stays 2, so building a service does not tidy the value.
        EXPECT_EQ(store.GetInt("HapticState", -1), c.Stored);
    }
}

TEST_F(HapticServiceTest, EveryKindPlaysItsNamedPatternWhileOn) {
    HapticService service(player);
    for (const auto& entry : HapticKindNames().Entries()) service.Play(entry.Value);
    // PlaySoft gives the second SoftImpact at the end of the list; the first comes from the loop.
    service.PlaySoft();
    EXPECT_EQ(player.Played, (std::vector<std::string>{"Selection", "Success", "Warning", "Failure", "LightImpact", "MediumImpact",
                                                       "HeavyImpact", "RigidImpact", "SoftImpact", "SoftImpact"}));
}

TEST_F(HapticServiceTest, SwitchedOffNothingPlaysAndTheSwitchPersists) {
    HapticService service(player);
    service.SetState(false);
    EXPECT_EQ(store.GetInt("HapticState", -1), 0);
    service.Play(HapticKind::HeavyImpact);
    service.PlaySoft();
    EXPECT_TRUE(player.Played.empty());
    EXPECT_FALSE(HapticService(player).IsPlay());
    service.SetState(true);
    service.Play(HapticKind::Failure);
    // Just the last call is there: what was asked for while off is not kept for later.
    EXPECT_EQ(player.Played, (std::vector<std::string>{"Failure"}));
}

TEST_F(HapticServiceTest, InstallerBindsTheServiceToItsInterfaceOnly) {
    Container container;
    container.BindInstance<RecordingHapticsPlayer, IHapticsPlayer>(player);
    HapticInstaller().InstallBindings(container);
    container.Resolve<IHapticService>().Play(HapticKind::Selection);
    EXPECT_EQ(player.Played, (std::vector<std::string>{"Selection"}));
    EXPECT_THROW(container.Resolve<HapticService>(), MissingBindingError);
}

}  // namespace
