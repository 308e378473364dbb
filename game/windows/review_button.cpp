/*
 * Builds the review button and, on a click, opens the store link from the build settings; other
 * modules reach the same openStorePage through StorePage, so both routes share one link and one
 * click sound.
 */
#include "game/windows/review_button.h"

#include "game/test_socket_io.h"
#include "game/widgets.h"
#include "platform/base/link_opener.h"
#include "platform/core/engine.h"
#include "platform/ui/ui_builder.h"

namespace rot::game {

namespace {
constexpr Caption kCaptions[] = {
    {"reviewButtonText", "Rate the game", "Оставить отзыв"},
};
}  // namespace

ReviewButton::ReviewButton(TestSocketIO& controller) : GameModule(controller) {
    controller.provide<StorePage>(*this);
}

void ReviewButton::buildViews(GameObject& panels) {
    ui::Button& b = ui::imageButton(panels, "reviewButton", "",
                                    ui::at(ui::Anchor::BottomRight, {-10, 250}, {240, 64}),
                                    Color::rgba8(60, 110, 160));
    reviewButtonText = ui::label(b.gameObject(), "reviewButtonText", "", 26, ui::Align::Center)
                           .gameObject()
                           .handle();
    reviewButton = b.gameObject().handle();
}

std::span<const Caption> ReviewButton::captions() const {
    return kCaptions;
}

void ReviewButton::run(Hook hook, float) {
    if (hook != Hook::Bindings) return;
    // Binding needs the handle that buildViews stores, so it waits for the Bindings hook and the
    // other hooks do nothing here.
    onClick(reviewButton, [this] { openStorePage(); });
}

void ReviewButton::openStorePage() {
    links().open(controller().buildSettings().storeLink);
    controller().playClickSound();
}

// ownLinks_ is a member so that a fallback opener, used when the engine has no LinkOpener service,
// outlives this call and the returned reference stays valid.
LinkOpener& ReviewButton::links() {
    return controller().engine().serviceOr<LinkOpener, XdgLinkOpener>(ownLinks_);
}

}  // namespace rot::game
