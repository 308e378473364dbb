/*
 * Builds the portrait of a group member as a template and fills its instances with a member's
 * data. The template must be registered before a portrait is instantiated, and setSock then gives
 * the instance its controller, ids, pictures and texts. The click handlers keep no member of their
 * own: they read the ids that setSock stored on the component, so filling a portrait again also
 * redirects its buttons. Which buttons are visible follows from comparing the member, the leader
 * and the player's own id.
 */
#include "social/group/group_portrait.h"

#include "game/captions.h"
#include "game/characters/char_table.h"
#include "game/rank_pictures.h"
#include "game/requests.h"
#include "game/test_socket_io.h"
#include "game/views/palette.h"
#include "game/widgets.h"
#include "platform/core/engine.h"
#include "platform/ui/graphics.h"
#include "platform/ui/layout.h"
#include "platform/ui/ui_builder.h"

namespace rot::social::group {

using game::byLanguage;
using game::Language;
using game::setText;
using game::show;
using ui::Anchor;
using ui::at;
namespace palette = game::palette;

namespace {

// Must hold the lowest button: "kick" starts 284 below the top and is 44 high, so it ends at 328
// of 330.
constexpr Vec2 kPortraitSize{170, 330};

void setSprite(const ObjectHandle& object, std::string sprite) {
    // An object that is gone, or one without an image, is passed over silently.
    if (GameObject* o = object.get())
        if (auto* image = o->get<ui::Image>()) image->sprite = std::move(sprite);
}

// A member button: a holder object with the button filling it and the caption inside.
void memberButton(GameObject& parent, const char* name, Vec2 position, Color color,
                  ObjectHandle& holder, ObjectHandle& button, ObjectHandle& caption) {
    GameObject& obj =
        ui::panel(parent, std::string(name) + "Obj", at(Anchor::Top, position, {160, 44}));
    ui::Button& b = ui::imageButton(obj, std::string(name) + "Button", "", ui::fill(), color);
    caption = ui::label(b.gameObject(), std::string(name) + "Text", "", 16, ui::Align::Center,
                        ui::fill(3))
                  .gameObject()
                  .handle();
    holder = obj.handle();
    button = b.gameObject().handle();
    // Hidden through the holder until setSock knows whose portrait this is; show() there works on
    // the holder, not on the button.
    obj.setActive(false);
}

GameObject& buildPortrait(Engine& e) {
    GameObject& root = e.create(std::string(kMemberTemplate));
    root.rect().sizeDelta = kPortraitSize;
    // The members' row is a layout group, so the size is also given as a preferred size for the
    // row to use.
    auto& layout = root.add<ui::LayoutElement>();
    layout.preferredWidth = kPortraitSize.x;
    layout.preferredHeight = kPortraitSize.y;
    root.add<ui::Image>().color = Color::rgba8(36, 42, 50, 240);
    auto& p = root.add<charportrait>();
    ui::Label& leader =
        ui::label(root, "leader", "", 22, ui::Align::Center, at(Anchor::Top, {0, -4}, {160, 30}));
    leader.color = Color::rgba8(240, 200, 80);
    p.leader = leader.gameObject().handle();
    p.charImage = ui::image(root, "charImage", std::string(game::characterPartraits[0]),
                            at(Anchor::Top, {0, -36}, {120, 120}))
                      .gameObject()
                      .handle();
    p.rank = ui::image(root, "rank", game::rankPicture(1), at(Anchor::Top, {-24, -160}, {40, 40}))
                 .gameObject()
                 .handle();
    p.rankN =
        ui::label(root, "rankN", "", 22, ui::Align::Left, at(Anchor::Top, {32, -160}, {64, 40}))
            .gameObject()
            .handle();
    p.nickname = ui::label(root, "nickname", "", 20, ui::Align::Center,
                           at(Anchor::Top, {0, -204}, {162, 30}))
                     .gameObject()
                     .handle();
    memberButton(root, "giveLeader", {0, -238}, palette::kGold, p.giveLeaderObj, p.giveLeaderButton,
                 p.giveLeaderText);
    memberButton(root, "kick", {0, -284}, palette::kRefuse, p.kickObj, p.kickButton, p.kickText);
    // The buttons act on whoever the portrait shows when it is tapped.
    const ObjectHandle self = root.handle();
    // The handler holds a handle instead of a reference, so a click after the portrait is
    // destroyed finds nothing and ends. The event name is kept as a bare pointer: pass a string
    // literal or other text that outlives the button.
    auto request = [self](const char* event) {
        return [self, event] {
            GameObject* o = self.get();
            charportrait* portrait = o ? o->get<charportrait>() : nullptr;
            game::TestSocketIO* c = portrait ? portrait->TestSock.get() : nullptr;
            // Before setSock there is no controller, so a click neither sends nor plays a sound.
            if (!c) return;
            c->emit(event, game::idMessage(portrait->ID));
            c->playClickSound();
        };
    };
    game::onClick(p.giveLeaderButton, request("leaderMember"));
    game::onClick(p.kickButton, request("kickMember"));
    return root;
}

}  // namespace

std::optional<RankBadge> rankBadge(int32_t rank) {
    if (rank < 1) return std::nullopt;
    if (rank <= game::kRankPictures) return RankBadge{rank, ""};
    // With 29 pictures, rank 29 still has its own badge and an empty number, while rank 31 gives
    // picture 29 and the number "2".
    return RankBadge{game::kRankPictures, std::to_string(int64_t{rank} - game::kRankPictures)};
}

void charportrait::setSock(game::TestSocketIO& controller, int64_t id, int64_t leader,
                           int32_t charID, int32_t rankValue, const std::string& name) {
    // The controller and both ids are stored first, because the leader text and the choice of
    // buttons below read them.
    TestSock = &controller;
    ID = id;
    leaderID = leader;
    setText(nickname, name);
    if (std::optional<int> character = game::charFromGroupNumber(charID))
        setSprite(charImage, std::string(game::characterPartrait(*character)));
    // A rank below 1 leaves both the picture and the number untouched, so on a refilled portrait
    // they remain those of the previous call.
    if (std::optional<RankBadge> badge = rankBadge(rankValue)) {
        setSprite(rank, game::rankPicture(badge->picture));
        setText(rankN, badge->number);
    }
    const Language l = controller.currentLanguage();
    // The parameter named leader hides the text's handle, hence this->. A portrait that is not the
    // leader's gets an empty text, which clears an earlier "Leader".
    setText(this->leader, ID == leaderID ? byLanguage(l, "Leader", "Глава") : "");
    const int64_t self = controller.mode.playerID;
    // The own portrait is tested first, so a leader gets Leave on it and not Kick. If the player
    // is 7 and leads, portrait 7 shows Leave and portrait 9 shows Set leader and Kick; if 9 leads,
    // portrait 7 still shows Leave and portrait 9 shows no button.
    if (ID == self) {
        show(giveLeaderObj, false);
        show(kickObj, true);
        // Leaving has no event of its own: the same button sends "kickMember" with the player's
        // own id.
        setText(kickText, byLanguage(l, "Leave", "Выйти"));
    } else if (leaderID == self) {
        show(giveLeaderObj, true);
        show(kickObj, true);
        setText(giveLeaderText, byLanguage(l, "Set leader", "Сделать главой"));
        setText(kickText, byLanguage(l, "Kick", "Исключить"));
    } else {
        show(giveLeaderObj, false);
        show(kickObj, false);
    }
}

void registerMemberTemplate(Engine& engine) {
    engine.registerTemplate(std::string(kMemberTemplate), buildPortrait);
}

}  // namespace rot::social::group
