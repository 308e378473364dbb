/*
 * Keeps a hidden invitation panel that server messages open and close. buildViews makes the panel
 * and stores its handles, run wires the two buttons, and bindEvents connects the messages. The
 * name, portrait and texts come from a "party" payload, so the "HUD" entry can close the panel but
 * not open it. Both routes end in showInvitation, which holds the flag and the panel's visibility
 * together.
 */
#include "social/group/group_invitation.h"

#include <string>

#include "game/characters/char_table.h"
#include "game/hud_entries.h"
#include "game/test_socket_io.h"
#include "game/views/palette.h"
#include "game/views/window_parts.h"
#include "game/widgets.h"
#include "platform/base/log.h"
#include "platform/ui/graphics.h"

namespace rot::social::group {

using game::byLanguage;
using game::Language;
using game::setText;
using ui::Anchor;
using ui::at;
namespace palette = game::palette;
namespace views = game::views;

void GroupInvitation::buildViews(GameObject& panels) {
    GameObject& panel = ui::panel(panels, "partySystemInvitePanel",
                                  at(Anchor::Center, {0, 170}, {660, 200}), palette::kWindow);
    partySystemInvitePanel = panel.handle();
    partySystemInviteChar =
        ui::image(panel, "partySystemInviteChar", std::string(game::characterPartraits[0]),
                  at(Anchor::Left, {20, 0}, {150, 150}))
            .gameObject()
            .handle();
    partySystemInviteText = views::text(panel, "partySystemInviteText", "", 28, ui::Align::Left,
                                        at(Anchor::TopLeft, {190, -15}, {450, 90}));
    partySystemInviteAcceptButton =
        views::captioned(panel, "partySystemInviteAcceptButton", "partySystemInviteAcceptText",
                         at(Anchor::BottomLeft, {190, 20}, {215, 64}), palette::kAccept,
                         &partySystemInviteAcceptText, 26);
    partySystemInviteDeclineButton =
        views::captioned(panel, "partySystemInviteDeclineButton", "partySystemInviteDeclineText",
                         at(Anchor::BottomLeft, {425, 20}, {215, 64}), palette::kRefuse,
                         &partySystemInviteDeclineText, 26);
    // Hidden from the start, which matches partySystemInviteExists being false until an invitation
    // arrives.
    panel.setActive(false);
}

void GroupInvitation::bindEvents(game::EventBinder& b) {
    b.bind("party", [this](const Json* d) { party(d); });
    // Without a HudEntries module the panel still works, but then a "party" without "p" is what
    // closes it.
    if (game::HudEntries* hud = controller().find<game::HudEntries>())
        hud->registerEntry("pI", [this](const Json& d) {
            // An entry that is present changes nothing here: it carries no name or portrait that
            // this code reads.
            if (!has(d, "pI")) showInvitation(false);
        });
}

void GroupInvitation::run(game::Hook hook, float) {
    // The button handles are filled by buildViews, so the views must exist before this hook runs.
    if (hook != game::Hook::Bindings) return;
    game::TestSocketIO& c = controller();
    game::onClick(partySystemInviteAcceptButton, c.withClickSound([this] { partyAccept(); }));
    game::onClick(partySystemInviteDeclineButton, c.withClickSound([this] { partyDecline(); }));
}

void GroupInvitation::party(const Json* d) {
    // No payload at all leaves an open invitation as it is, unlike an object without "p", which
    // closes it.
    if (!d) return;
    if (!d->is_object()) {
        log::warningWith(
            [&] { return "[group] party: the payload is no object: " + previewJson(*d, 80); });
        return;
    }
    if (!has(*d, "p")) return showInvitation(false);
    // Last among its siblings, so that windows opened earlier do not cover the invitation.
    if (GameObject* panel = partySystemInvitePanel.get()) panel->setAsLastSibling();
    showInvitation(true);
    // A number that names no character keeps the picture the panel had.
    if (std::optional<int> character = game::charFromGroupNumber(getInt(*d, "s").value_or(0)))
        if (GameObject* o = partySystemInviteChar.get())
            if (auto* image = o->get<ui::Image>())
                image->sprite = std::string(game::characterPartrait(*character));
    // The language is read for each invitation, so a change of language shows from the next one
    // on.
    const Language l = controller().currentLanguage();
    setText(partySystemInviteAcceptText, byLanguage(l, "Accept", "Принять"));
    setText(partySystemInviteDeclineText, byLanguage(l, "Decline", "Отклонить"));
    // With "n" as Ann the line reads "Ann: invites you to join the group.", the name in yellow; a
    // missing "n" leaves the name empty and the invitation still shows.
    setText(
        partySystemInviteText,
        "<color=yellow>" + getString(*d, "n").value_or("") + "</color>: " +
            byLanguage(l, "invites you to join the group.", "приглашает вас вступить в группу."));
}

// The panel is not hidden here: it stays until a "party" or "HUD" message says that the invitation
// is gone. The same holds for declining.
void GroupInvitation::partyAccept() {
    controller().callTask("partyAccept");
}

void GroupInvitation::partyDecline() {
    controller().callTask("partyDecline");
}

void GroupInvitation::showInvitation(bool shown) {
    partySystemInviteExists = shown;
    game::show(partySystemInvitePanel, shown);
}

}  // namespace rot::social::group
