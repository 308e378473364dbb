/*
 * Types a tutorial stage's text into a dialog and reports when the player moves on. A "tut" event
 * stores the text and the stage and sets the index to -1; the TutorialTypewriter hook then calls
 * typeStep, which turns -1 into 0, adds a character per step and at last shows the next button.
 * skip puts the whole text in place and leaves the button to a later step. The index and the text
 * on screen are shared by these methods and have to change together.
 */
#include "activities/quests/tutorial_dialog.h"

#include "activities/quests/dialog_kit.h"
#include "game/dialogs/shared_dialogs.h"
#include "game/test_socket_io.h"
#include "game/widgets.h"
#include "platform/base/log.h"
#include "platform/base/text.h"

namespace rot::activities {

using ui::Anchor;
using ui::at;

namespace {

constexpr float kTypingPause = 0.05f;

// The first string is the name that buildViews gives the next button's caption.
constexpr game::Caption kCaptions[] = {
    {"tutorialDialogNextButtonTitle", "Next >>", "Далее >>"},
};

// The pointer's caption, above its arrow. The pointers are built after the modules' views, so
// their captions come at the bindings.
void addPointerCaption(const ObjectHandle& pointer, std::string name, game::Language l) {
    if (GameObject* p = pointer.get())
        kit::text(*p, std::move(name), 24, at(Anchor::Top, {0, 50}, {260, 40}), ui::Align::Center,
                  game::byLanguage(l, "Tap here", "Нажмите сюда"));
}

}  // namespace

std::span<const game::Caption> TutorialDialog::captions() const {
    return kCaptions;
}

void TutorialDialog::buildViews(GameObject& panels) {
    GameObject& w = ui::panel(panels, "tutorialPanel", at(Anchor::Top, {60, -190}, {1000, 260}),
                              game::palette::kWindow);
    w.setActive(false);
    tutorialPanel = w.handle();
    // The whole text area is the skip button.
    GameObject& skipArea =
        ui::imageButton(w, "tutorialDialogSkipButton", "", at(Anchor::Left, {20, 0}, {700, 230}),
                        game::palette::kClear)
            .gameObject();
    tutorialDialogSkipButton = skipArea.handle();
    tutorialDialogText = kit::text(skipArea, "tutorialDialogText", 30, ui::fill(10)).handle();
    GameObject& next = kit::captionButton(
        w, "tutorialDialogNextButtonObj", "tutorialDialogNextButtonTitle", "Далее >>",
        at(Anchor::Right, {-20, -60}, {240, 90}), game::palette::kAccept);
    // Both handles name one object: one is used for the click, the other for showing and hiding.
    tutorialDialogNextButtonObj = tutorialDialogNextButton = next.handle();
    next.setActive(false);
}

void TutorialDialog::bindEvents(game::EventBinder& b) {
    b.bind("tut", [this](const Json* d) { tut(d); });
}

void TutorialDialog::run(game::Hook hook, float dt) {
    if (hook == game::Hook::TutorialTypewriter) return typeStep(dt);
    if (hook != game::Hook::Bindings) return;
    const game::DialogObjects& d = controller().dialogs().objects();
    const game::Language l = controller().currentLanguage();
    addPointerCaption(d.tutorialPointerLeft, "tutorialPointerLeftText", l);
    addPointerCaption(d.tutorialPointerRight, "tutorialPointerRightText", l);
    // The controls the pointers point at: the crafting ones, and the travel buttons of the first
    // three sectors (the third is the one a player coming in at the home zone is shown).
    game::TestSocketIO::Panels& p = controller().panels;
    // A control that is not found leaves its reference as it was.
    if (GameObject* canvas = controller().objects().canvas.get()) {
        if (GameObject* b = canvas->findDeep("craftButton")) p.tutorialCraftButtonRef = b->handle();
        if (GameObject* b = canvas->findDeep("CraftCreateButton"))
            p.tutorialCraftResourcesButtonRef = b->handle();
    }
    const auto& sectors = controller().objects().sectorButton;
    p.tutorialTravelRef = sectors[0];
    p.tutorialTravel2Ref = sectors[1];
    p.tutorialTravel3Ref = sectors[2];
    game::onClick(tutorialDialogSkipButton, [this] { skip(); });
    // The stage is read at the click, so this one handler serves all stages.
    game::onClick(tutorialDialogNextButton,
                  controller().withClickSound([this] { tutTask(tutorialDialogStageIndex); }));
    // A timed step of 0 seconds would return at the pause check, so this one is untimed.
    typeStep(0, false);
}

void TutorialDialog::tutTask(int id) {
    if (controller().connection.isConnected) controller().emit("tut", Json{{"id", id}});
}

void TutorialDialog::tut(const Json* data) {
    if (!data) return;
    const std::optional<std::string> t = getString(*data, "t");
    const std::optional<int> s = getInt(*data, "s");
    if (!t || !s) {
        log::warningWith([&] {
            return "[quests] \"tut\" needs a text \"t\" and a stage \"s\": " +
                   previewJson(*data, 80);
        });
        return;
    }
    game::show(tutorialPanel, true);
    tutorialDialogTextValue = TypedText(withLineBreaks(replaceAll(*t, "\\", "")));
    tutorialDialogStageIndex = *s;
    if (*s == -1) game::show(tutorialPanel, false);
    // -1 marks a new stage: the next step clears the text and starts from 0, and the next button
    // cannot show before that.
    tutorialDialogTextIndex = -1;
    game::setText(tutorialDialogText, "");
    game::show(tutorialDialogNextButtonObj, false);
}

void TutorialDialog::skip() {
    game::setText(tutorialDialogText, tutorialDialogTextValue.text());
    // Any index but -1 lets the next step show the next button. An empty text gives -1 here, so
    // one step first sets 0 and the one after it shows the button.
    tutorialDialogTextIndex = tutorialDialogTextValue.length() - 1;
}

void TutorialDialog::typeStep(float dt, bool timed) {
    if (timed) {
        // There is at most one step per call, and time left over is dropped: with ticks of 0.02
        // the pause goes from 0.05 to 0.03, 0.01 and -0.01, so each third tick types.
        targetTutorial -= dt;
        if (targetTutorial > 0) return;
        targetTutorial = kTypingPause;
        if (!game::isShown(tutorialPanel)) return;
    }
    const std::string shown = game::textOf(tutorialDialogText);
    // Both lengths are in UTF-16 units. For "Hi" the first step sets the index to 0, the second
    // shows "H", the third "Hi", and the fourth the next button.
    if (static_cast<int>(utf16Length(shown)) >= tutorialDialogTextValue.length()) {
        if (tutorialDialogTextIndex != -1) {
            game::show(tutorialDialogNextButtonObj, true);
            return;
        }
    } else if (tutorialDialogTextIndex != -1) {
        if (const std::optional<TypedText::Character> ch =
                tutorialDialogTextValue.at(tutorialDialogTextIndex)) {
            game::setText(tutorialDialogText, shown + ch->utf8);
            // A character of two units moves the index by two, so it stays on the start of a
            // character.
            tutorialDialogTextIndex += ch->units;
        } else {
            // The index left the text's characters (a skip to a pair's second half).
            game::setText(tutorialDialogText, tutorialDialogTextValue.text());
        }
        return;
    }
    game::setText(tutorialDialogText, "");
    tutorialDialogTextIndex = 0;
}

}  // namespace rot::activities
