/*
 * Drives the e-mail panels from two server events and sends the player's input back over the
 * socket. A "mail" event hides the state panels, updates the unlink panel, then shows at most one
 * state panel with fresh captions and countdowns. Input buttons send their field's text, or raise
 * a popup when it is empty. Buttons for cancelling and resetting send nothing themselves: they
 * open the confirm window with a task type, and that window makes the request.
 */
#include "menu/mail/mail_panels.h"

#include <optional>

#include "game/components/time_to_text.h"
#include "game/widgets.h"
#include "menu/account/account_pages.h"
#include "menu/mail/confirm_window.h"
#include "menu/mail/mail_texts.h"
#include "menu/menu_socket_io.h"
#include "platform/base/log.h"
#include "platform/core/game_object.h"
#include "platform/net/socket_io_client.h"
#include "platform/render/rich_text.h"

namespace rot::menu {

namespace {

// A number of the "mail" event by the shared rule; a value of another type counts as absent.
std::optional<int32_t> mailNumber(const Json& data, std::string_view key) {
    // A missing key is normal and stays silent, while a wrong type is logged; both end as nullopt,
    // so callers need a single test.
    if (!has(data, key)) return std::nullopt;
    const auto value = getInt(data, key);
    if (!value)
        log::warning("menu: \"mail\" has a \"" + std::string(key) +
                     "\" that is not a number; taken as absent");
    return value;
}

// Arms a countdown of the e-mail panels: no colour change, the label's own colour, the mail format.
void armCountdown(const ObjectHandle& label, int seconds) {
    // Does nothing when the label is gone or has no timer component.
    if (GameObject* o = label.get())
        if (auto* timer = o->get<game::timeToText>())
            timer->setSecondsLeft(seconds, false, true, true, "");
}

}  // namespace

std::span<const Caption> MailPanels::captions() const {
    return mailSwitchedCaptions();
}

void MailPanels::bindEvents(MenuEventBinder& binder) {
    binder.bind("mail", [this](const Json* data) { mailJson(data); });
    binder.bind("popup", [this](const Json* data) { popupFromServer(data); });
}

void MailPanels::bindButtons() {
    // The recovery panel opens even when there is no account window; only the page changes depend
    // on it.
    onTap(recoverButton2, [this] {
        auto* account = menu().window<AccountPages>();
        if (account) account->setPageShown(AccountPages::Page::Main, true);
        showRecoverPanel(true);
        if (account) account->setPageShown(AccountPages::Page::Login, false);
    });
    onTap(recoverKeyOpen, [this] { showRecoverPanel(true); });
    onTap(recoverMailBack, [this] { showRecoverPanel(false); });
    onTap(recoverKeyButton,
          [this] { sendInput(recoverKeyInput, kEnterEmail, "recoverKey", "mail", true); });
    onTap(saveMailSave,
          [this] { sendInput(saveMailInput, kEnterEmail, "saveMail", "mail", true); });
    onTap(confirmMailButton,
          [this] { sendInput(confirmMailInput, kEnterCode, "confirmMail", "code", false); });
    onTap(resetConfirmButton,
          [this] { sendInput(resetConfirmInput, kEnterCode, "resetConfirm", "code", true); });
    // The cancel buttons of the code and waiting panels share one confirmation, as both ask for
    // the same confirmCancel task.
    const std::pair<const ObjectHandle*, const MailConfirm*> confirms[] = {
        {&confirmMailCancel, &kConfirmCancel},
        {&delayMailCancel, &kConfirmCancel},
        {&mailOptionsReset, &kResetKey},
        {&mailOptionsResetMail, &kResetMail},
        {&mailResetProcessCancel, &kResetMailCancel},
        {&resetConfirmCancel, &kResetCancel},
    };
    // The lambda copies the MailConfirm pointer, because the local array is gone by the time a
    // button is tapped.
    for (const auto& [button, opens] : confirms)
        onTap(*button, [this, confirm = opens] {
            auto* window = menu().window<ConfirmWindow>();
            if (!window) return;
            // The language is read at the tap, not at binding, so the window follows a later
            // language switch.
            const Language lang = game::languageOf(menu().lang());
            window->CreateConfirmWindow(confirm->title.in(lang), confirm->description.in(lang), "",
                                        std::string(confirm->type));
        });
}

void MailPanels::sendInput(const Handle<ui::InputField>& input, const Caption& whenEmpty,
                           std::string_view event, std::string_view key, bool withLang) {
    auto* field = input.get();
    if (!field) return;
    // Only emptiness is checked here; any other text is sent as typed.
    if (field->text().empty()) {
        menu().popup("", whenEmpty.in(game::languageOf(menu().lang())));
        return;
    }
    // The caller picks the field name. For example, typing 1234 for confirmMail sends {"code":
    // "1234"} without a language, while resetConfirm adds "lang" to the same body.
    Json body{{std::string(key), field->text()}};
    if (withLang) body["lang"] = menu().lang();
    if (menu().socket) menu().socket->emit(event, body);
}

void MailPanels::keepAliveTick() {
    // Keeps the unlink panel's countdown current while it shows.
    if (game::isShown(mailResetProcessPanel) && menu().isConnected && menu().socket)
        menu().socket->emit("syncMail", Json::object());
}

void MailPanels::showRecoverPanel(bool shown) {
    game::show(recoverKeyPanel, shown);
}

// The language is looked up on each call, so a panel opens in the current one.
void MailPanels::applyPanelCaptions(std::span<const Caption> captions) {
    if (GameObject* canvas = menu().objects().canvas.get())
        game::applyCaptions(*canvas, captions, game::languageOf(menu().lang()));
}

void MailPanels::mailJson(const Json* data) {
    // An event without data leaves the panels as they are, as does one that is not an object;
    // hiding starts only after both checks.
    if (!data) return;
    if (!data->is_object()) {
        log::warning("menu: \"mail\" is not an object; ignored");
        return;
    }
    // The unlink panel is left out of this list because its visibility is read just below, to tell
    // a newly started process from a repeated event.
    for (const ObjectHandle* panel :
         {&saveMailPanel, &confirmMailPanel, &delayMailPanel, &mailOptionsPanel, &resetConfirmPanel,
          &recentKeyChangeInfo, &emailDelaySign})
        game::show(*panel, false);

    if (const auto resetMail = mailNumber(*data, "resetMail")) {
        // The jump to the play page happens only when the panel was hidden, so repeated events do
        // not pull the player away from another page.
        if (!game::isShown(mailResetProcessPanel)) menu().MenuOpenPage("play");
        game::show(mailResetProcessPanel, true);
        armCountdown(mailResetProcessTimer, *resetMail);
    } else {
        game::show(mailResetProcessPanel, false);
    }

    const auto state = mailNumber(*data, "mail");
    // Without a state, the state panels stay hidden. An event with just "resetMail" therefore
    // shows the unlink panel alone.
    if (!state) return;
    // A delay outranks states 2 and 3 but not 0 and 1: {"mail": 2, "delay": 3600} shows the
    // waiting panel, and {"mail": 1, "delay": 3600} the code panel. A delay of 0 still counts as
    // present.
    const auto delay = mailNumber(*data, "delay");
    if (*state == 0) {
        applyPanelCaptions(saveMailCaptions());
        game::show(saveMailPanel, true);
    } else if (*state == 1) {
        applyPanelCaptions(confirmMailCaptions());
        game::show(confirmMailPanel, true);
    } else if (delay) {
        // This must come before the address is appended: it puts the plain title back, so a second
        // event does not add a second address to the first.
        applyPanelCaptions(delayMailCaptions());
        if (has(*data, "address")) {
            if (const auto address = getString(*data, "address"))
                // Drawn as written: a bound address cannot restyle or hide itself here.
                game::setText(delayMailTitle, game::textOf(delayMailTitle) + "<color=orange>" +
                                                  gfx::literalRichText(*address) + "</color>");
            else
                log::warning("menu: \"mail\" has an \"address\" that is not a text; not shown");
        }
        armCountdown(delayMailTime, *delay);
        game::show(emailDelaySign, true);
        game::show(delayMailPanel, true);
    } else if (*state == 2) {
        applyPanelCaptions(mailOptionsCaptions());
        // When "changeAgo" is absent, the note stays hidden by the loop at the top.
        if (const auto ago = mailNumber(*data, "changeAgo")) {
            game::show(recentKeyChangeInfo, true);
            game::setText(recentKeyChangeInfoText,
                          keyChangeAgeText(*ago, game::languageOf(menu().lang())));
        }
        game::show(mailOptionsPanel, true);
    } else if (*state == 3) {
        applyPanelCaptions(resetConfirmCaptions());
        game::show(resetConfirmPanel, true);
    }
}

void MailPanels::popupFromServer(const Json* data) {
    if (!data) return;
    if (!data->is_object()) {
        log::warning("menu: \"popup\" is not an object; ignored");
        return;
    }
    // Any menu language other than "EN" reads the Russian text.
    const auto text = getString(*data, menu().lang() == "EN" ? "EN" : "RU");
    // A missing text still calls the popup, with an empty string.
    menu().popup("", text.value_or(""));
    // The key's presence is enough to close the recovery panel; its value is not read here.
    if (has(*data, "recover")) showRecoverPanel(false);
}

}  // namespace rot::menu
