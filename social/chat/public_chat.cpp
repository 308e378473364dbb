/*
 * Sends what the player types into the chat line and shows the smiles panel. A text goes from the
 * input to a confirmation window, then past the chat rules if this device has no "chatRules"
 * setting, and is emitted as "sendMessage". The text stays in the input the whole way and is read
 * again when it is sent, so an edit made meanwhile counts. The views must be built before the
 * Bindings hook, which attaches the listeners to the stored handles. The smiles button only calls
 * a task; the panel opens when the "em" event arrives.
 */
#include "social/chat/public_chat.h"

#include <string>

#include "game/components/button_with_id.h"
#include "game/smiles.h"
#include "game/test_socket_io.h"
#include "game/views/palette.h"
#include "game/views/view_handles.h"
#include "game/views/window_parts.h"
#include "game/widgets.h"
#include "platform/base/log.h"
#include "platform/core/game_object.h"
#include "platform/settings/settings_store.h"
#include "platform/ui/ui_builder.h"

namespace rot::social {

using game::byLanguage;
using game::Language;
using game::show;
using game::views::captioned;
using game::views::h;
using game::views::hidden;
using ui::Anchor;
using ui::at;

namespace {

namespace palette = game::palette;

constexpr float kFadedSmile = 70.0f / 255.0f;

constexpr game::Caption kCaptions[] = {
    {"openSmilesCloseText", "Close", "Закрыть"},
};

constexpr const char* kRulesEn =
    "<color=#A2E230>Allowed:</color>\n-casual conversation\n- trade and clan messages\n\n"
    "<color=#E23046>Prohibited:</color>\n- insulting relatives, religion, race, nationality, "
    "gender, etc.\n- spamming.\n\nDo you accept these rules?";
constexpr const char* kRulesRu =
    "<color=#A2E230>Разрешено:</color>\n-нормальное общение\n- торговые и клановые объявления\n\n"
    "<color=#E23046>Запрещено:</color>\n- грубые оскорбления родственников, религии, расы, "
    "национальности, пола и т.д.\n- длинные сообщения, не несущие никакого смысла (спам).\n\nВы "
    "принимаете эти правила?";

// A tap area over a HUD icon the snapshot switches; a holder of its own when the icon is missing.
ObjectHandle buttonOver(GameObject& panels, const char* icon, const char* name) {
    // The icon's own object becomes the holder, so the button shows and hides together with the
    // icon. The returned handle is the button's, not the holder's.
    GameObject* holder = panels.findDeep(icon);
    if (!holder) {
        log::warning(std::string("[chat] no \"") + icon + "\" on the HUD");
        // The new holder takes the icon's name, so a later search by that name finds it, and
        // starts hidden.
        holder = &hidden(ui::panel(panels, icon, at(Anchor::TopRight, {-20, -560}, {100, 100})));
    }
    return h(ui::imageButton(*holder, name, "", ui::fill(), palette::kClear));
}

}  // namespace

void PublicChat::buildViews(GameObject& panels) {
    // The chat line along the bottom, between the sticks.
    GameObject& bar = ui::panel(panels, "chatBar", at(Anchor::Bottom, {-110, 16}, {660, 72}));
    ui::InputField& input =
        ui::inputField(bar, "chatMessageInput", "", at(Anchor::Left, {0, 0}, {540, 72}), 0, 28);
    chatMessageInput = h(input);
    if (ui::Label* placeholder = input.placeholder.get()) inputMessagePlaceholder = h(*placeholder);
    sendChatMessageButton =
        h(ui::imageButton(bar, "sendChatMessageButton", "chatSend",
                          at(Anchor::Right, {0, 0}, {110, 72}), palette::kGold));

    GameObject& confirm = hidden(ui::panel(
        panels, "confirmChatSendObj", at(Anchor::Center, {0, 0}, {760, 300}), palette::kWindow));
    confirmChatSendObj = h(confirm);
    confirmChatSendText = h(ui::label(confirm, "confirmChatSendText", "", 32, ui::Align::Center,
                                      at(Anchor::Top, {0, -30}, {700, 120})));
    confirmChatSendYes = captioned(confirm, "confirmChatSendYes", "confirmChatSendYesText",
                                   at(Anchor::Bottom, {-170, 30}, {280, 80}), palette::kAccept,
                                   &confirmChatSendYesText);
    confirmChatSendNo = captioned(confirm, "confirmChatSendNo", "confirmChatSendNoText",
                                  at(Anchor::Bottom, {170, 30}, {280, 80}), palette::kRefuse,
                                  &confirmChatSendNoText);

    muteChatStatusButton = buttonOver(panels, "muteChatStatusObj", "muteChatStatusButton");
    openSmilesButton = buttonOver(panels, "openSmilesObj", "openSmilesButton");

    // The smiles: five rows of five.
    GameObject& smiles = hidden(ui::panel(
        panels, "openSmilesPanel", at(Anchor::Center, {0, 0}, {720, 800}), palette::kWindow));
    openSmilesPanel = h(smiles);
    GameObject& list = ui::panel(smiles, "openSmilesList", at(Anchor::Top, {0, -30}, {640, 640}));
    openSmilesList = h(list);
    // Column is k % 5 and row is k / 5: button 7 lands in column 2, row 1, at {264, -136}. Five
    // cells end at 8 + 4 * 128 + 112 = 632, leaving 8 of the 640 on the right as on the left.
    for (int k = 0; k < kSmileButtons; ++k) {
        const ui::Placement cell =
            at(Anchor::TopLeft, {8.0f + 128.0f * (k % 5), -8.0f - 128.0f * (k / 5)}, {112, 112});
        ui::Button& b =
            ui::imageButton(list, "smile" + std::to_string(k), "", cell, Color::rgba8(40, 46, 54));
        // smilePicture is given the smile id less one: button 18 has id 22 and asks for picture
        // 21. The picture must stay the button's first child, because openSmilesJson tints
        // child(0), and it takes no raycasts so that taps reach the button.
        ui::image(b.gameObject(), "picture", game::smilePicture(smileIdOfButton(k) - 1),
                  ui::fill(8))
            .raycastTarget = false;
        b.gameObject().add<game::buttonWithID>();
        smilesButton[k] = h(b);
    }
    openSmilesClose = captioned(smiles, "openSmilesClose", "openSmilesCloseText",
                                at(Anchor::Bottom, {0, 30}, {280, 80}), palette::kGold);
}

std::span<const game::Caption> PublicChat::captions() const {
    return kCaptions;
}

void PublicChat::bindEvents(game::EventBinder& b) {
    b.bind("em", [this](const Json* d) { openSmilesJson(d); });
    // A second way into sending: the confirm action skips askToSend and confirmYes and sends
    // whatever the input holds at that moment.
    b.confirm("sendMessage", [this](const game::ConfirmAction&) { sendDefaultMessage(); });
}

void PublicChat::run(game::Hook hook, float) {
    if (hook != game::Hook::Bindings) return;
    game::TestSocketIO& c = controller();
    // Over the HUD's panels that later modules build.
    for (const ObjectHandle* w : {&confirmChatSendObj, &openSmilesPanel})
        if (GameObject* o = w->get()) o->setAsLastSibling();
    game::setText(inputMessagePlaceholder,
                  byLanguage(c.currentLanguage(), "Tap to chat...", "Сообщение..."));
    if (GameObject* o = chatMessageInput.get())
        if (auto* input = o->get<ui::InputField>())
            input->onEndEdit.addListener([this](const std::string&) { askToSend(); });
    // No withClickSound here or on Yes: askToSend and confirmYes play the click themselves, and
    // askToSend stays silent for an empty input.
    game::onClick(sendChatMessageButton, [this] { askToSend(); });
    game::onClick(confirmChatSendNo, c.withClickSound([this] { show(confirmChatSendObj, false); }));
    game::onClick(confirmChatSendYes, [this] { confirmYes(); });
    // c is itself a reference, so the lambda refers to the controller and not to a local of run,
    // and stays valid while the controller lives.
    game::onClick(muteChatStatusButton, c.withClickSound([&c] { c.callTask("muteInfo"); }));
    game::onClick(openSmilesButton, c.withClickSound([&c] { c.callTask("emO"); }));
    game::onClick(openSmilesClose, c.withClickSound([this] { show(openSmilesPanel, false); }));
}

std::string PublicChat::inputText() const {
    GameObject* o = chatMessageInput.get();
    const auto* input = o ? o->get<ui::InputField>() : nullptr;
    return input ? input->text() : std::string();
}

void PublicChat::askToSend() {
    if (inputText().empty()) return;
    game::TestSocketIO& c = controller();
    const Language l = c.currentLanguage();
    game::setText(confirmChatSendText, byLanguage(l, "Do you want to send this message?",
                                                  "Вы действительно хотите отправить сообщение?"));
    game::setText(confirmChatSendYesText, byLanguage(l, "Yes", "Да"));
    game::setText(confirmChatSendNoText, byLanguage(l, "No", "Нет"));
    show(confirmChatSendObj, true);
    c.playClickSound();
}

// Any non-empty "chatRules" value counts as accepted. Without one the message is not sent and the
// confirmation stays open, so Yes can be pressed again once the rules are accepted.
void PublicChat::confirmYes() {
    game::TestSocketIO& c = controller();
    if (!c.settings().getString("chatRules").empty()) {
        sendDefaultMessage();
        show(confirmChatSendObj, false);
        c.playClickSound();
        return;
    }
    // The rules come first; the message waits in the input for the next Yes.
    const Language l = c.currentLanguage();
    c.dialogs().CreateConfirmWindow(byLanguage(l, "Chat Rules", "Правила Общения"),
                                    byLanguage(l, kRulesEn, kRulesRu), "", "acceptChatRules");
}

void PublicChat::sendDefaultMessage() {
    game::TestSocketIO& c = controller();
    const std::string text = inputText();
    // The words must match the whole text, case included. Each returns before the input is
    // cleared, so the word stays there and nothing is emitted.
    if (text == "traceView") {
        show(c.objects().testPlayer, true);
        return;
    }
    if (text == "bw") {
        c.bedWarsSwitch();
        return;
    }
    // The text was copied above, so clearing the input first does not change what is emitted.
    if (GameObject* o = chatMessageInput.get())
        if (auto* input = o->get<ui::InputField>()) input->setText("");
    c.emit("sendMessage", Json{{"message", text}});
}

void PublicChat::openSmilesJson(const Json* data) {
    if (!data) return;
    game::TestSocketIO& c = controller();
    show(openSmilesPanel, true);
    // A list or a number carries no keys: every smile reads as not owned.
    const bool keyed = data->is_object();
    if (!keyed)
        log::warningWith(
            [&] { return "[chat] \"em\" is not an object: " + previewJson(*data, 80); });
    // Ownership is the presence of the smile's id as a key; the value under it is not read here.
    // Key "22" makes button 18 opaque, since its id is 18 + 4.
    for (int k = 0; k < kSmileButtons; ++k) {
        const int id = smileIdOfButton(k);
        const bool owned = keyed && has(*data, std::to_string(id));
        GameObject* button = smilesButton[k].get();
        if (!button) continue;
        if (GameObject* picture = button->child(0)) {
            // White keeps the picture's own colours; only the alpha tells owned from not owned, 1
            // against about 0.27.
            game::setColor(picture->handle(), Color{1, 1, 1, owned ? 1.0f : kFadedSmile});
        }
        // Smiles not owned get their id too, so fading does not disable their buttons here.
        if (auto* row = button->get<game::buttonWithID>()) row->setID(c, id, "em", "", "", "");
    }
}

}  // namespace rot::social
