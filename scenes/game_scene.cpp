/*
 * Builds the game scene in one pass: camera and ground, then the shared templates, then the
 * controller object with its modules, and last the controller's views. What the code mainly keeps
 * is order. Templates go on the engine before a module exists, each module is constructed with a
 * reference to the controller, and buildViews() follows the last addModule(). Registering the
 * scene only stores the builder under its name; the objects come into being when the engine runs
 * it.
 */
#include "scenes/game_scene.h"

#include <memory>

#include "activities/activities_module.h"
#include "activities/build/build_mode.h"
#include "activities/build/builds_list.h"
#include "activities/characters/characters_window.h"
#include "activities/contracts/contracts_window.h"
#include "activities/events/events_window.h"
#include "activities/fishing/fishing_module.h"
#include "activities/house/house_module.h"
#include "activities/lab/lab_window.h"
#include "activities/map/map_window.h"
#include "activities/pets/pet_window.h"
#include "activities/quests/craft_arrows.h"
#include "activities/quests/npc_quest_dialog.h"
#include "activities/quests/quest_list_panel.h"
#include "activities/quests/quest_window.h"
#include "activities/quests/tutorial_dialog.h"
#include "activities/season_pass/season_pass_window.h"
#include "activities/tips/advise_window.h"
#include "activities/tips/event_buttons.h"
#include "activities/tips/quiz_window.h"
#include "activities/tips/raffle_window.h"
#include "activities/tips/wishes_window.h"
#include "game/aim/aim_module.h"
#include "game/characters/char_table.h"
#include "game/components/chat_row.h"
#include "game/components/game_joystick.h"
#include "game/control/control_module.h"
#include "game/hud/hud_module.h"
#include "game/movement/movement_module.h"
#include "game/notices/notices_module.h"
#include "game/pocket/pocket_module.h"
#include "game/rows/clan_member_actions.h"
#include "game/settings/settings_window.h"
#include "game/skills/skills_module.h"
#include "game/test_socket_io.h"
#include "game/udp/udp_module.h"
#include "game/windows/name_window.h"
#include "game/windows/player_actions.h"
#include "game/windows/review_button.h"
#include "game/windows/security_tips.h"
#include "items/character_sheet.h"
#include "items/container_panels.h"
#include "items/craft_window.h"
#include "items/event_shop.h"
#include "items/growable_grid.h"
#include "items/inventory_window.h"
#include "items/item_info_window.h"
#include "items/item_slot_widget.h"
#include "items/items_module.h"
#include "items/shop_converter.h"
#include "items/shop_offer.h"
#include "items/shop_window.h"
#include "items/trade_window.h"
#include "platform/core/engine.h"
#include "platform/draw/camera.h"
#include "platform/draw/tiled_ground.h"
#include "social/arena/arena_lobby.h"
#include "social/chat/public_chat.h"
#include "social/clan/clan_chat.h"
#include "social/clan/clan_members.h"
#include "social/clan/clan_page.h"
#include "social/clan_invitations.h"
#include "social/group/group_invitation.h"
#include "social/group/group_preview.h"
#include "social/group/group_window.h"
#include "social/leaderboards/rating_panel.h"
#include "social/mail/mailbox.h"
#include "social/social_module.h"
#include "world/world_module.h"

namespace rot::scenes {

// The locals are references to objects made through the engine, so nothing is handed back or
// deleted here. The function keeps no state of its own between calls.
void buildGameScene(Engine& engine) {
    GameObject& camera = engine.create("mainCamera");
    // The mask below loses a single bit: 1u << 8 is 256, and clearing it leaves the other layers
    // as the component had them. Hide a further layer the same way, since a plain assignment would
    // throw the default mask away.
    Camera& view = camera.add<Camera>();
    view.orthographicSize = 7.2f;
    // Layer 8 holds what the HUD snapshot hides (the own avatar while "vis" is not 1).
    view.cullingMask &= ~(1u << 8);
    // The ground, behind everything (the ground tiles lie at 1900 to 2000): its colour, and marks
    // that move with the world so walking shows.
    view.background = Color::rgba8(74, 112, 58);
    GameObject& ground = engine.create("ground");
    // 5000 lies beyond the 1900 to 2000 of the ground tiles, so the marks show only where no tile
    // covers them. A depth below 1900 would bring them in front of the tiles.
    ground.setLocalPosition({0, 0, 5000});
    auto& marks = ground.add<TiledGround>();
    marks.tiles = {"groundMark0", "groundMark1", "groundMark2", "groundMark3"};
    // The two sizes belong together: a mark is a quarter of its tile's size (0.5 against 2.0),
    // which leaves most of each tile to the background colour.
    marks.tileSize = 2.0f;
    marks.markSize = 0.5f;

    // Every window may make item slots while it is built.
    items::registerItemSlotTemplates(engine);
    // These registrations need only the engine, so they can stand before the controller. Keep new
    // templates here too, ahead of the first module that may make copies of them.
    items::registerGridTemplates(engine);
    game::registerCharModels(engine);
    game::registerChatRowTemplate(engine);

    // The tag comes from the game's shared constant, so code that looks the controller up by tag
    // and this builder cannot drift apart in spelling.
    GameObject& root = engine.create("TestSocketIO");
    root.setTag(std::string(game::kControllerTag));
    // Each module below takes this reference in its constructor, so the component has to exist
    // first. addModule() receives a unique_ptr: the modules belong to the controller from then on,
    // and this function keeps no pointer to them.
    auto& c = root.add<game::TestSocketIO>();
    // The order in which their handlers and pieces run.
    c.addModule(std::make_unique<game::ControlModule>(c));
    c.addModule(std::make_unique<game::HudModule>(c));
    c.addModule(std::make_unique<game::MovementModule>(c));
    c.addModule(std::make_unique<game::AimModule>(c));
    c.addModule(std::make_unique<game::ClanMemberActions>(c));
    c.addModule(std::make_unique<game::NoticesModule>(c));
    c.addModule(std::make_unique<game::PocketModule>(c));
    c.addModule(std::make_unique<game::NameWindow>(c));
    c.addModule(std::make_unique<game::SecurityTipsWindow>(c));
    c.addModule(std::make_unique<game::PlayerActionsWindow>(c));
    c.addModule(std::make_unique<game::ReviewButton>(c));
    c.addModule(std::make_unique<game::SettingsWindow>(c));
    c.addModule(std::make_unique<game::SkillsModule>(c));
    c.addModule(std::make_unique<game::UdpModule>(c));
    c.addModule(std::make_unique<world::WorldModule>(c));
    // The items, social and activities groups each start with the module named after the group,
    // and their windows follow. Handlers run in list order, so a window placed ahead of that
    // module would also run ahead of it.
    c.addModule(std::make_unique<items::ItemsModule>(c));
    c.addModule(std::make_unique<items::CraftWindow>(c));
    c.addModule(std::make_unique<items::InventoryWindow>(c));
    // Both sit in the inventory's sub-panels, so they come after it.
    c.addModule(std::make_unique<items::CharacterSheet>(c));
    c.addModule(std::make_unique<items::ContainerPanels>(c));
    c.addModule(std::make_unique<items::ItemInfoWindow>(c));
    c.addModule(std::make_unique<items::TradeWindow>(c));
    c.addModule(std::make_unique<items::ShopWindow>(c));
    c.addModule(std::make_unique<items::OfferWindow>(c));
    c.addModule(std::make_unique<items::ConverterWindow>(c));
    // One class serves four shops: each pass makes a separate EventShop from its own spec, and the
    // order in the braces becomes the module order. The list holds addresses, so no spec is copied
    // here. Another shop of this kind is added by its spec's address.
    for (const items::EventShopSpec* shop :
         {&items::kMileageShop, &items::kPumpkinShop, &items::kArenaShop, &items::kLabStore})
        c.addModule(std::make_unique<items::EventShop>(c, *shop));
    c.addModule(std::make_unique<social::SocialModule>(c));
    c.addModule(std::make_unique<social::ClanInvitationPanels>(c));
    // The page first: the member list and the chat put their buttons on it.
    c.addModule(std::make_unique<social::clan::ClanPage>(c));
    c.addModule(std::make_unique<social::clan::ClanMembers>(c));
    c.addModule(std::make_unique<social::clan::ClanChat>(c));
    c.addModule(std::make_unique<social::PublicChat>(c));
    c.addModule(std::make_unique<social::Mailbox>(c));
    c.addModule(std::make_unique<social::leaderboards::RatingPanel>(c));
    c.addModule(std::make_unique<social::group::GroupInvitation>(c));
    c.addModule(std::make_unique<social::group::GroupWindow>(c));
    c.addModule(std::make_unique<social::group::GroupPreview>(c));
    // In its Bindings step the lobby moves its panel to the end of its siblings. Its place in this
    // list therefore decides what it covers: a sibling that a later module raises in the same step
    // ends up over it.
    c.addModule(std::make_unique<social::ArenaLobby>(c));
    c.addModule(std::make_unique<activities::ActivitiesModule>(c));
    c.addModule(std::make_unique<activities::QuestListPanel>(c));
    // The tutorial before the windows, which draw over it.
    c.addModule(std::make_unique<activities::TutorialDialog>(c));
    c.addModule(std::make_unique<activities::CraftArrows>(c));
    c.addModule(std::make_unique<activities::QuestWindow>(c));
    c.addModule(std::make_unique<activities::NpcQuestDialog>(c));
    c.addModule(std::make_unique<activities::PetWindow>(c));
    c.addModule(std::make_unique<activities::AdviseWindow>(c));
    c.addModule(std::make_unique<activities::RaffleWindow>(c));
    c.addModule(std::make_unique<activities::WishesWindow>(c));
    c.addModule(std::make_unique<activities::QuizWindow>(c));
    c.addModule(std::make_unique<activities::EventButtons>(c));
    c.addModule(std::make_unique<activities::CharactersWindow>(c));
    c.addModule(std::make_unique<activities::ContractsWindow>(c));
    c.addModule(std::make_unique<activities::LabWindow>(c));
    c.addModule(std::make_unique<activities::EventsWindow>(c));
    c.addModule(std::make_unique<activities::SeasonPassWindow>(c));
    c.addModule(std::make_unique<activities::FishingModule>(c));
    c.addModule(std::make_unique<activities::MapWindow>(c));
    c.addModule(std::make_unique<activities::HouseModule>(c));
    c.addModule(std::make_unique<activities::BuildMode>(c));
    c.addModule(std::make_unique<activities::BuildsList>(c));
    // Comes after the last addModule() so that the whole list is in place when the views are
    // built. Put new modules above this call.
    c.buildViews();
}

// The lambda captures nothing and works on the engine it is handed, so the stored builder holds no
// reference to this call's argument.
void registerGameScene(Engine& engine) {
    engine.registerScene(kGameSceneName, [](Engine& e) { buildGameScene(e); });
}

}  // namespace rot::scenes
