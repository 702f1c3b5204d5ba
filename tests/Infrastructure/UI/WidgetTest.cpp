/*
 * Checks what buttons, toggles and begin-drag buttons do when pressed, and above all in which
 * order they do it. Fake services, event listeners, callbacks and overridden hooks append short
 * strings to one shared journal, and a test compares that journal with the expected sequence. Most
 * tests build a widget, step a first frame so that it starts listening, clear the journal where
 * start-up wrote to it, then tap or call the widget directly. The last test replaces the haptic
 * fake with the real service and follows a toggle's state into the preference store and back.
 */
#include "Engine/Ports/HapticsPlayer.h"
#include "Engine/Storage/PreferenceStore.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/Toggle.h"
#include "Engine/UI/UITestSupport.h"
#include "Infrastructure/Haptics/HapticService.h"
#include "Infrastructure/UI/UIBeginDragButton.h"
#include "Infrastructure/UI/UIButton.h"
#include "Infrastructure/UI/UISpriteToggle.h"
#include "Infrastructure/UI/UIToggle.h"

#include <string>
#include <vector>

using namespace Engine;
using namespace Infrastructure;

namespace {

using Journal = std::vector<std::string>;

// Only Play leaves a trace; the other calls are accepted silently. If a widget moved to
// PlayNoStop, for example, its sound entry would vanish from the journal and the order tests would
// fail.
class JournalSounds final : public ISoundService {
public:
    explicit JournalSounds(Journal& journal) : _journal(journal) {}
    bool IsPlay() const override { return true; }
    void OldPlay(SoundId, Callback) override {}
    void Play(SoundId id, Callback) override { _journal.push_back("sound " + std::string(SoundIdNames().Name(id))); }
    void PlayQueue(SoundId, float, Callback) override {}
    void PlayLoop(SoundId, Callback) override {}
    void StopAll() override {}
    void PlayRandom(const std::vector<SoundId>&) override {}
    void OldStop(SoundId) override {}
    void SetState(bool) override {}
    void SetPitchMode(bool) override {}
    void PlayNoStop(SoundId, Callback) override {}
    void SetPauseById(SoundId, bool) override {}

private:
    Journal& _journal;
};

class JournalHaptics final : public IHapticService {
public:
    explicit JournalHaptics(Journal& journal) : _journal(journal) {}
    // The kind's name is part of the entry, so a test tells MediumImpact of a button from
    // LightImpact of a toggle.
    void Play(HapticKind type) override { _journal.push_back("haptic " + std::string(HapticKindNames().Name(type))); }
    void SetState(bool) override {}
    bool IsPlay() const override { return true; }
    void PlaySoft() override {}

private:
    Journal& _journal;
};

// The hooked widgets are created through AddComponent and are handed no journal, so their hooks
// reach it through this pointer. It is set only between SetUp and TearDown, and a hook that ran
// outside that span would dereference null.
Journal* gJournal = nullptr;

class HookedButton : public UIButton {
protected:
    void StartHook() override { gJournal->push_back("start hook"); }
    void ClickHook() override { gJournal->push_back("hook"); }
};

class HookedToggle : public UISpriteToggle {
protected:
    void ClickHook() override { gJournal->push_back("hook"); }
};

class HookedDragButton : public UIBeginDragButton {
protected:
    void OnBeginDrag() override { gJournal->push_back("drag hook"); }
};

// Widgets on the portrait test canvas, injected with services that write one journal.
class WidgetTest : public UITest {
protected:
    // Must stay declared before the two fakes: members are initialised in declaration order, and
    // both fakes keep a reference to it.
    Journal journal;
    JournalSounds sounds{journal};
    JournalHaptics haptics{journal};

    void SetUp() override {
        UITest::SetUp();
        gJournal = &journal;
    }
    void TearDown() override { gJournal = nullptr; }

    // Builds the engine button first, then the widget that wraps it, and supplies the button and
    // services before any frame runs. The listener and the callback write different words because
    // they are separate channels: OnClick can hold several listeners, the callback is a single
    // slot.
    HookedButton& MakeButton(glm::vec2 at = {0, 0}) {
        RectTransform& rect = Box("Button", at, {300, 120});
        Image& face = rect.Node().AddComponent<Image>();
        Button& engineButton = rect.Node().AddComponent<Button>();
        engineButton.TargetGraphic = face;
        auto& widget = rect.Node().AddComponent<HookedButton>();
        widget.button = engineButton;
        widget.Construct(sounds, haptics);
        widget.OnClick.Add([this] { journal.push_back("event"); });
        widget.SetClickCallback([this] { journal.push_back("callback"); });
        return widget;
    }
    // Places the toggle at (0,300), the point the toggle tests tap, so the default and those taps
    // have to change together.
    HookedToggle& MakeToggle(glm::vec2 at = {0, 300}) {
        RectTransform& rect = Box("Toggle", at, {200, 100});
        Image& face = rect.Node().AddComponent<Image>();
        Toggle& engineToggle = rect.Node().AddComponent<Toggle>();
        engineToggle.TargetGraphic = face;
        auto& widget = rect.Node().AddComponent<HookedToggle>();
        widget.toggle = engineToggle;
        widget.onSprite = Sprite::Circle();
        widget.offSprite = Sprite::Ring(10.0f);
        // The services come in the opposite order to the button's Construct, haptics first.
        widget.Construct(haptics, sounds);
        widget.OnSelect.Add([this] { journal.push_back("select"); });
        widget.OnSelectThis.Add([this](UIToggle*) { journal.push_back("select this"); });
        widget.OnSetState.Add([this](bool on) { journal.push_back(std::string("state ") + (on ? "on" : "off")); });
        widget.SetStateCallback([this](bool on) { journal.push_back(std::string("callback ") + (on ? "on" : "off")); });
        return widget;
    }
    void FirstFrame() { runtime.Step(Dt); }
};

// The full sequence of a button from MakeButton whose sound was left at its default, Click.
const Journal ButtonClick{"haptic MediumImpact", "sound Click", "event", "callback", "hook"};

TEST_F(WidgetTest, APressRunsPulseSoundEventCallbackAndHookInOrder) {
    auto& widget = MakeButton();
    widget.soundOnClick = SoundId::ClickLoud;
    widget.button->OnClick.Raise();  // before its first frame the widget does not listen yet
    EXPECT_TRUE(journal.empty());
    FirstFrame();
    EXPECT_EQ(journal, Journal{"start hook"});
    // Drops the start hook's entry, so the next comparison covers the press alone.
    journal.clear();
    Tap(At({0, 0}));
    EXPECT_EQ(journal, (Journal{"haptic MediumImpact", "sound ClickLoud", "event", "callback", "hook"}));
}

TEST_F(WidgetTest, AMutedButtonStillPulsesAndRunsItsEvents) {
    auto& widget = MakeButton();
    FirstFrame();
    journal.clear();
    // Muting takes out just the sound entry; the other four keep their order.
    widget.MuteButton();
    Tap(At({0, 0}));
    EXPECT_EQ(journal, (Journal{"haptic MediumImpact", "event", "callback", "hook"}));
}

TEST_F(WidgetTest, ManualClickRunsTheWholeSequenceEvenWhenNotInteractable) {
    auto& widget = MakeButton();
    FirstFrame();
    journal.clear();
    widget.SetInteractable(false);
    Tap(At({0, 0}));
    EXPECT_TRUE(journal.empty());
    // The tap above left the journal empty, while the direct call skips the interactable check and
    // runs the full sequence.
    widget.ManualClick();
    EXPECT_EQ(journal, ButtonClick);
}

TEST_F(WidgetTest, OnlyTheLastClickCallbackRunsAndAnEmptyOneRemovesIt) {
    auto& widget = MakeButton();
    FirstFrame();
    journal.clear();
    widget.SetClickCallback([this] { journal.push_back("first"); });
    // Each call replaces the previous callback, including the one MakeButton set, so only "second"
    // shows up. The OnClick listener is untouched and still writes "event".
    widget.SetClickCallback([this] { journal.push_back("second"); });
    widget.ManualClick();
    EXPECT_EQ(journal, (Journal{"haptic MediumImpact", "sound Click", "event", "second", "hook"}));
    journal.clear();
    // An empty function clears the slot, and the click must then pass over it instead of calling
    // it.
    widget.SetClickCallback({});
    widget.ManualClick();
    EXPECT_EQ(journal, (Journal{"haptic MediumImpact", "sound Click", "event", "hook"}));
}

TEST_F(WidgetTest, ADisabledEngineButtonOrADestroyedWidgetTakesNoPresses) {
    auto& widget = MakeButton();
    FirstFrame();
    journal.clear();
    widget.SetEnabled(false);
    Tap(At({0, 0}));
    EXPECT_TRUE(journal.empty());
    // Enabling again has to restore listening exactly once; a doubled subscription would write the
    // sequence twice and fail the comparison.
    widget.SetEnabled(true);
    Tap(At({0, 0}));
    EXPECT_EQ(journal, ButtonClick);

    journal.clear();
    // Taken before the widget is destroyed, because the engine button stays behind on the node.
    // Raising its event directly afterwards shows that the widget no longer listens.
    Ref<Button> engineButton = widget.button;
    Destroy(widget);
    runtime.Step(Dt);
    engineButton->OnClick.Raise();
    EXPECT_TRUE(journal.empty());
}

TEST_F(WidgetTest, AToggleChangeRunsItsSequenceInOrder) {
    auto& widget = MakeToggle();
    // No clear is needed after this frame, since HookedToggle overrides only the click hook and
    // start-up leaves the journal empty.
    FirstFrame();
    Tap(At({0, 300}));
    // The toggle starts off, so the first tap turns it on. The click sound stands at both ends of
    // the sequence, and the expected journal pins both.
    EXPECT_EQ(journal,
              (Journal{"sound Click", "select", "callback on", "select this", "state on", "haptic LightImpact", "hook", "sound Click"}));
    EXPECT_EQ(widget.toggle->TargetGraphic.As<Image>()->GetSprite(), Sprite::Circle());

    journal.clear();
    Tap(At({0, 300}));  // switched off: no OnSelect
    EXPECT_EQ(journal, (Journal{"sound Click", "callback off", "select this", "state off", "haptic LightImpact", "hook", "sound Click"}));
    EXPECT_EQ(widget.toggle->TargetGraphic.As<Image>()->GetSprite(), Sprite::Ring(10.0f));
}

TEST_F(WidgetTest, SetToggleRunsTheChangeTwiceWhenTheValueChangesAndOnceOtherwise) {
    auto& widget = MakeToggle();
    FirstFrame();
    int changes = 0;
    widget.OnSetState.Add([&](bool) { ++changes; });
    // From off to on the listener runs twice, giving 2; setting the same value again still runs it
    // once, giving 3. Code listening to OnSetState must therefore cope with repeated calls and
    // cannot count them as changes.
    widget.SetToggle(true);
    EXPECT_EQ(changes, 2);
    EXPECT_TRUE(widget.toggle->IsOn());
    widget.SetToggle(true);
    EXPECT_EQ(changes, 3);
    widget.SetEnable(false);
    Tap(At({0, 300}));
    EXPECT_EQ(changes, 3);
}

TEST_F(WidgetTest, ABeginDragButtonReportsDragsOnlyWhileInteractable) {
    RectTransform& rect = Box("Spawn", {0, 0}, {300, 300});
    rect.Node().AddComponent<Image>();
    Button& engineButton = rect.Node().AddComponent<Button>();
    auto& widget = rect.Node().AddComponent<HookedDragButton>();
    widget.button = engineButton;
    widget.OnDragBegin.Add([this] { journal.push_back("drag begin"); });
    // However many steps the drag takes, it yields one event followed by one hook. Construct is
    // not called here, so reporting a drag must work without the sound and haptic services.
    Drag(At({0, 0}), At({0, -400}), 4);
    EXPECT_EQ(journal, (Journal{"drag begin", "drag hook"}));

    journal.clear();
    engineButton.SetInteractable(false);
    Drag(At({0, 0}), At({0, -400}), 4);
    EXPECT_TRUE(journal.empty());
}

// The settings popups wire toggles to the services' switches; the switch survives a restart.
class SwitchPersistenceTest : public UITest {
protected:
    // Declared before prefs, which is built on it, so the store also outlives the scope during
    // destruction.
    PreferenceStore store;
    ScopedPrefs prefs{store};
    LoggingHapticsPlayer player;
};

TEST_F(SwitchPersistenceTest, AToggleDrivingTheHapticSwitchPersistsIt) {
    Journal journal;
    JournalSounds sounds(journal);
    HapticService service(player);
    RectTransform& rect = Box("HapticToggle", {0, 0}, {200, 100});
    rect.Node().AddComponent<Image>();
    Toggle& engineToggle = rect.Node().AddComponent<Toggle>();
    auto& widget = rect.Node().AddComponent<UIToggle>();
    widget.toggle = engineToggle;
    widget.Construct(service, sounds);
    // The toggle takes the service's state before the listener is added, so this initial call does
    // not write back to the service. The first tap then turns it off, which shows that the service
    // starts switched on with an empty store.
    widget.SetToggle(service.IsPlay());
    widget.OnSetState.Add([&](bool on) { service.SetState(on); });
    runtime.Step(Dt);

    Tap(At({0, 0}));
    EXPECT_FALSE(engineToggle.IsOn());
    // The fallback of -1 tells a value that was not written from a stored 0.
    EXPECT_EQ(store.GetInt("HapticState", -1), 0);
    // A second service built on the same preferences plays the part of a restart: it can know the
    // switch only from what was stored.
    EXPECT_FALSE(HapticService(player).IsPlay());
    Tap(At({0, 0}));
    EXPECT_EQ(store.GetInt("HapticState", -1), 1);
    EXPECT_TRUE(HapticService(player).IsPlay());
}

}  // namespace
