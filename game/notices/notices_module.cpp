/*
 * Turns the server's short notices into something the player sees or hears. Each event handler
 * checks its texts through noticeText and then adds a row, writes a line or caption, plays a sound
 * or hands the matter to another window. The notice box works in two stages: the event only
 * restarts a timer and sets the text, and the loop's hooks later count the timer down and show or
 * hide the box. Rows need the template that the constructor registers.
 */
#include "game/notices/notices_module.h"

#include "game/avatar_control.h"
#include "game/clan_invitations.h"
#include "game/components/item_slot.h"
#include "game/notices/notify_elem.h"
#include "game/test_socket_io.h"
#include "game/widgets.h"
#include "platform/base/log.h"
#include "platform/ui/ui_builder.h"

namespace rot::game {

namespace {
constexpr float kNoticeBoxSeconds = 5;

// A zone code of "XY" and its caption.
struct Zone {
    std::string_view code;
    const char *en, *ru;
};
constexpr Zone kZones[] = {
    {"pvp", "Danger Zone (PvP)", "Опасная зона (PvP)"},
    {"base", "Camp", "База"},
    {"pve", "Friendly Zone (PvE)", "Дружественная зона (PvE)"},
    {"safe", "Safe Zone", "Безопасная зона"},
    {"pvpT", "Polygon", "Полигон"},
};
}  // namespace

std::optional<std::string> noticeText(const Json& data, std::string_view key,
                                      std::string_view event) {
    // getString gives nothing both for a missing key and for a wrong type; the `has` test below
    // separates the two, so a key that was simply left out is not logged.
    if (std::optional<std::string> text = getString(data, key)) return text;
    if (has(data, key))
        log::warningWith([&] {
            return "[notices] \"" + std::string(event) + "\": \"" + std::string(key) +
                   "\" is not a text; taken as absent";
        });
    return std::nullopt;
}

NoticesModule::NoticesModule(TestSocketIO& controller) : GameModule(controller) {
    // Registered at construction, so the template exists before newRow first asks for an instance.
    registerNotifyRowTemplate(controller.engine());
}

void NoticesModule::buildViews(GameObject& panels) {
    zoneTypeText = ui::label(panels, "zoneTypeText", "", 30, ui::Align::Center,
                             ui::at(ui::Anchor::Top, {0, -12}, {700, 90}))
                       .gameObject()
                       .handle();
}

void NoticesModule::bindEvents(EventBinder& b) {
    b.bind("notify", [this](const Json* d) { notifyJson(d); });
    b.bind("showAlert", [this](const Json* d) { showAlertTask(d); });
    b.bind("showOk", [this](const Json* d) { showOkTask(d); });
    b.bind("alertObj", [this](const Json* d) { alertObjShow(d); });
    b.bind("snd", [this](const Json* d) { snd(d); });
    b.ignore("pointer");
}

void NoticesModule::run(Hook hook, float dt) {
    // The count runs on below zero while no notice is active; noticeObject looks only at which
    // side of zero it is on.
    if (hook == Hook::Countdowns) alertObjTimer -= dt;
    if (hook == Hook::NoticeObject) noticeObject();
}

void NoticesModule::noticeObject() {
    const ObjectHandle& notice = controller().objects().alertObj;
    // alertObjBool remembers what is on screen, so `show` is called on a change and not at every
    // hook. A second notice at 2 s left sets the timer back to 5 and the box simply stays up.
    if (alertObjTimer > 0 && !alertObjBool) {
        alertObjBool = true;
        show(notice, true);
    }
    if (alertObjTimer <= 0 && alertObjBool) {
        alertObjBool = false;
        show(notice, false);
    }
}

// ---- notifications ----

void NoticesModule::notifyJson(const Json* data) {
    if (!data) return;
    // A usable "e" wins: "i" and "t" are then not even read, so a wrong type in them is not
    // logged.
    if (std::optional<std::string> e = noticeText(*data, "e", "notify")) return newNotify2(*e);
    std::optional<std::string> item = noticeText(*data, "i", "notify");
    std::optional<std::string> text = noticeText(*data, "t", "notify");
    // Both are needed; an item without a text, or a text without an item, makes no row.
    if (item && text) newNotify(*item, *text);
}

GameObject* NoticesModule::newRow(const std::string& itemType) {
    TestSocketIO& c = controller();
    GameObject* list = c.objects().notifyListClassic.get();
    // A hidden list would keep its rows for good: rows run out only while they tick.
    if (!list || !list->activeInHierarchy()) return nullptr;
    GameObject* row = c.engine().instantiate(
        kNotifyRowTemplate, list, c.gameObject().worldPosition(), c.gameObject().worldRotation());
    if (!row) return nullptr;
    if (GameObject* slotObject = row->child(0))
        if (ItemSlot* slot = slotObject->get<ItemSlot>()) {
            // The slot only displays the item: -1 stands where a real cell number would go, and
            // dragging is switched off next. A row built with the plain holder has no ItemSlot and
            // skips this.
            slot->setData(c, ItemRecord::only(itemType, -1));
            slot->setDragAndDrop(false);
        }
    row->setAsFirstSibling();  // the newest on top
    return row;
}

void NoticesModule::newNotify(const std::string& itemName, const std::string& text) {
    if (GameObject* row = newRow(itemName))
        if (GameObject* t = row->child(1)) setText(t->handle(), text);
}

void NoticesModule::newNotify2(const std::string& text) {
    // The plain text goes to child 2, which starts near the row's left edge, where child 1 leaves
    // room for the picture; the slot itself is set to "empty".
    if (GameObject* row = newRow("empty"))
        if (GameObject* t = row->child(2)) setText(t->handle(), text);
}

// ---- the lines and the notice box ----

void NoticesModule::showAlertTask(const Json* data) {
    if (!data) return;
    if (std::optional<std::string> t = noticeText(*data, "t", "showAlert"))
        controller().dialogs().ShowAlert(std::move(*t));
}

void NoticesModule::showOkTask(const Json* data) {
    if (!data) return;
    if (std::optional<std::string> t = noticeText(*data, "t", "showOk"))
        controller().dialogs().ShowOk(std::move(*t));
}

void NoticesModule::alertObjShow(const Json* data) {
    if (!data) return;
    // Restarted before the text is read, so a notice without a usable "text" still opens the box,
    // with the words it had before.
    alertObjTimer = kNoticeBoxSeconds;
    if (std::optional<std::string> text = noticeText(*data, "text", "alertObj"))
        setText(controller().objects().alertENText, std::move(*text));
}

// ---- "snd" ----

void NoticesModule::snd(const Json* data) {
    if (!data) return;
    const std::optional<std::string> t = noticeText(*data, "t", "snd");
    if (!t) return;
    TestSocketIO& c = controller();
    if (*t == "pS" || *t == "mS") {
        // Nothing plays before the own avatar exists.
        if (AvatarControl* own = c.ownAvatar().control()) {
            if (*t == "pS")
                own->artefactPickupSound();
            else
                own->moneySound();
        }
        return;
    }
    // Read after the pickup sounds have returned, so those kinds never log a bad "v".
    const std::optional<std::string> v = noticeText(*data, "v", "snd");
    if (*t == "XY") {
        if (v) zoneCaption(*v);
    } else if (*t == "clanInvite") {
        // The window may not be provided, and the invitation is passed on even without "v", as a
        // null pointer the receiver has to accept.
        if (ClanInvitations* invitations = c.find<ClanInvitations>())
            invitations->invitedToClan(v ? &*v : nullptr);
    } else if (*t == "ErrorNickname") {
        const Language l = c.currentLanguage();
        // An absent "v" equals neither word, so the refusal text stays as it was, as it does for
        // an unknown reason.
        if (v == "taken")
            setText(c.panels.ErrorNickname,
                    byLanguage(l, "Nickname is already taken.", "Ник уже занят другим игроком."));
        else if (v == "wrong")
            setText(c.panels.ErrorNickname,
                    byLanguage(l, "This nickname can't be accepted. Try another one.",
                               "Ник не соответствует правилам, описанным выше."));
    }
}

// Codes are compared whole and case-sensitively, so "pvpT" is not caught by the "pvp" entry before
// it. A text such as "Foo" matches no entry and gives "Camp. Owner:", a line break and "Foo".
void NoticesModule::zoneCaption(const std::string& zone) {
    const Language l = controller().currentLanguage();
    for (const Zone& z : kZones)
        if (zone == z.code) return setText(zoneTypeText, byLanguage(l, z.en, z.ru));
    // Any other text names a base's owner.
    setText(zoneTypeText, std::string(byLanguage(l, "Camp. Owner:\n", "База. Владелец:\n")) + zone);
}

}  // namespace rot::game
