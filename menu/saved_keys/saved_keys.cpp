/*
 * Signs the player in to the game service, reads the key list from the cloud, builds a row per key
 * and writes the list back when the current key is missing. A sign-in result enters through
 * ProcessAuthentication, and the first success starts the load routine. Loads and saves both go
 * through openKeys and then a chain of callbacks, and the last callback of a chain clears
 * isProcessing. loadedData serves both directions: it holds the text last read, or the text
 * waiting to be committed.
 */
#include "menu/saved_keys/saved_keys.h"

#include "game/components/button_with_id.h"
#include "game/widgets.h"
#include "menu/captions.h"
#include "menu/menu_socket_io.h"
#include "menu/saved_keys/key_list.h"
#include "platform/base/log.h"
#include "platform/base/text.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/settings/settings_store.h"

namespace rot::menu {

namespace {

using game::Language;

constexpr Caption kCaptions[] = {
    {"needToInitiateTitle",
     "<color=yellow>Please, log in to your Google Play account.</color>\nThis will allow you to "
     "save your character's data so that you can regain access to it.",
     "<color=yellow>Войдите в свой аккаунт Google Play.</color>\nЭто позволит вам сохранить "
     "данные вашего персонажа, чтобы вы могли восстановить к нему доступ."},
    {"initiateGPText", "Log In To Google Play", "Войти в Google Play"},
    {"GooglePlayCouldntConnectTitle",
     "<color=yellow>Couldn't connect to Google Play!</color>\nMake sure you are logged-into your "
     "Google Play account through Play Market.\nOr try to restart your device.",
     "<color=yellow>Нет подключения к Google Play!</color>\nУбедитесь, что вы вошли в свой Google "
     "Play аккаунт через Play Market.\nИли попробуйте перезагрузить устройство."},
    {"GooglePlayTryAgainTitle", "Try again", "Попробовать снова"},
    {"GooglePlayGetListTitle", "Saved profiles", "Сохраненные профили"},
    {"GooglePlayKeysListTitle", "Saved profiles", "Сохраненные профили"},
    {"GooglePlayKeysListBackTitle", "Back", "Назад"},
};

// The captions from here to kInformation have no element name and are not in captions(), so the
// language switch does not set them; each is put into words when its row or popup is made.
constexpr Caption kActive{"", "Active", "Активен"};
constexpr Caption kEnter{"", "Enter", "Войти"};
constexpr Caption kFailureTitle{"", "Error", "Ошибка"};
constexpr Caption kFailure{
    "",
    "Failed to connect to Google Play:\n\n1. Check your Internet connection\n\n2.Make sure you "
    "have Google Play Games installed.\n\n3. Make sure you have Play Games profile created.",
    "Не удалось подключиться к Google Play:\n\n1. Проверьте наличие интернет-соединения.\n\n2."
    "Убедитесь, что у Вас установлен Google Play Games.\n\n3. Убедитесь, что у Вас создан Play "
    "Games профиль."};
constexpr Caption kInformation{
    "", "The \"Saved Profiles\" list shows all access keys you've ever used.",
    "Этот список отображает все ключи профилей, на которые вы когда-либо заходили."};

constexpr float kSignInCooldown = 2;

}  // namespace

std::span<const Caption> SavedKeys::captions() const {
    return kCaptions;
}

// The window belongs to the menu, so a live menu handle means the `this` captured in f is still
// valid; once the menu is gone the callback does nothing. Callers spell out Args because the types
// cannot be deduced from f.
template <class... Args, class F>
auto SavedKeys::whileAlive(F f) {
    return [alive = Handle<MenuSocketIO>(&menu()), f = std::move(f)](Args... args) {
        if (alive.get()) f(std::forward<Args>(args)...);
    };
}

// Callers must handle nullptr; the error is already logged here, so they need not log it again.
cloud::SavedGames* SavedKeys::service() const {
    auto* s = menu().engine().service<cloud::SavedGames>();
    if (!s) log::error("menu: there is no sign-in and saved-games service");
    return s;
}

void SavedKeys::bindButtons() {
    onTap(initiateGPButton, [this] {
        // The cooldown starts at 0 and blocks until it is below zero, so the first fixed step
        // opens the button. A tap sets it to 2, and further taps are ignored until the steps have
        // used that up, though their click sound still plays.
        if (gpInitiateCooldown >= 0) return;
        gpInitiateCooldown = kSignInCooldown;
        InitiatePlayGames();
    });
    onTap(GooglePlayTryAgain, [this] { TryToLogin(); });
    onTap(GooglePlayGetList, [this] { game::show(GooglePlayKeysListPanel, true); });
    onTap(GooglePlayKeysListBack, [this] { game::show(GooglePlayKeysListPanel, false); });
    onTap(GooglePlayKeysListInfo, [this] {
        const Language lang = game::languageOf(menu().lang());
        menu().popup(kInformationTitle.in(lang), kInformation.in(lang));
    });
}

void SavedKeys::fixedStep(float dt) {
    // Keeps falling while idle; only whether it is below zero matters.
    gpInitiateCooldown -= dt;
}

// ---- sign-in ----

void SavedKeys::InitiatePlayGames() {
    if (auto* s = service()) {
        s->activate(true);
        s->signInAutomatically(whileAlive<cloud::SignInStatus>(
            [this](cloud::SignInStatus st) { ProcessAuthentication(st); }));
    }
    // Hidden at once, without waiting for the result: a failed sign-in shows the "Try again"
    // controls instead.
    game::show(needToInitiateObj, false);
    game::show(initiateGPObj, false);
}

void SavedKeys::TryToLogin() {
    if (auto* s = service())
        s->signInInteractively(whileAlive<cloud::SignInStatus>(
            [this](cloud::SignInStatus st) { ProcessAuthentication(st); }));
}

bool SavedKeys::isAuthenticated() const {
    const auto* s = service();
    return s && s->isSignedIn();
}

// Both the automatic and the interactive sign-in report here, so this may run several times in one
// menu load.
void SavedKeys::ProcessAuthentication(cloud::SignInStatus status) {
    const Language lang = game::languageOf(menu().lang());
    if (status != cloud::SignInStatus::Success) {
        menu().popup(kFailureTitle.in(lang), kFailure.in(lang));
        game::show(GooglePlayCouldntConnect, true);
        game::show(GooglePlayTryAgainObj, true);
        game::show(GooglePlayGetListObj, false);
        return;
    }
    menu().popup("", "OK!");
    game::show(GooglePlayCouldntConnect, false);
    game::show(GooglePlayTryAgainObj, false);
    // Only the first success starts a load; later ones change just the popup and the controls.
    if (firstGPLogin) {
        LoadFromCloud();
        firstGPLogin = false;
    }
}

// ---- load ----

void SavedKeys::LoadFromCloud() {
    if (isAuthenticated() && !isProcessing)
        menu().startRoutine(LoadFromCloudRoutin());
    else
        TryToLogin();
}

Routine SavedKeys::LoadFromCloudRoutin() {
    // Must be set before openKeys: without a service openKeys reports failure inside the call and
    // clears the flag, and setting it afterwards would leave the wait below without an end.
    isProcessing = true;
    loadFailed_ = false;
    log::info("Loading game progress from the cloud.");
    openKeys(
        [this](cloud::RequestStatus st, const cloud::SavedGame& g) { OnFileOpenToLoad(st, g); });
    // Each way out of the open and read callbacks clears the flag, on failure too, so this wait
    // relies on them to finish.
    co_await until([this] { return !isProcessing; });
    // Copied before SaveToCloud can replace loadedData with the text to write, so this field keeps
    // what was read.
    loadedDataFromSave = loadedData;
    // A failed open or read shows no list, whatever an earlier load left in loadedData.
    if (loadFailed_) co_return;
    const std::string current = menu().settings().getString("userToken");
    // With the current key "abc" the first list written is "abc,". This branch ends without
    // building rows or showing the list button.
    if (loadedData.empty()) {  // a new saved game
        if (canListKey(current))
            SaveToCloud(current + ",");
        else
            log::warning("menu: the current key is empty or holds a comma; it is not saved");
        co_return;
    }
    // "none" is also the starting value of loadedData, so text equal to it counts as no list.
    if (loadedData == "none") co_return;
    game::show(GooglePlayGetListObj, true);
    listOfKeys = loadedData;
    showKeys(current);
}

void SavedKeys::OnFileOpenToLoad(cloud::RequestStatus status, const cloud::SavedGame& game) {
    if (status == cloud::RequestStatus::Success) {
        if (auto* s = service()) {
            // isProcessing stays set across the read; OnGameLoad clears it.
            s->read(game,
                    whileAlive<cloud::RequestStatus, cloud::Bytes>(
                        [this](cloud::RequestStatus st, cloud::Bytes b) { OnGameLoad(st, b); }));
            return;
        }
        // The game opened but there is no service to read it with, so this joins the failure path
        // with a status for the log.
        status = cloud::RequestStatus::InternalError;
    }
    log::warning("Error opening Saved Game " + std::string(cloud::statusName(status)));
    loadFailed_ = true;
    isProcessing = false;
}

void SavedKeys::OnGameLoad(cloud::RequestStatus status, const cloud::Bytes& bytes) {
    if (status == cloud::RequestStatus::Success) {
        ProcessCloudData(bytes);
    } else {
        log::warning("Error Saving " + std::string(cloud::statusName(status)));
        // Keeps a failed read apart from an empty one. If loadedData happened to be empty, the
        // routine would otherwise take the failure for a new saved game and write a one-key list
        // over the stored keys.
        loadFailed_ = true;
    }
    // Cleared last, when loadedData and loadFailed_ are settled, because the routine reads both
    // once it resumes.
    isProcessing = false;
}

void SavedKeys::ProcessCloudData(const cloud::Bytes& bytes) {
    if (bytes.empty()) {
        log::info("No Data saved to the cloud");
        loadedData.clear();  // a new saved game: its first list gets written
        return;
    }
    loadedData = BytesToString(bytes);
}

void SavedKeys::showKeys(const std::string& current) {
    const std::vector<std::string> keys = splitKeyList(listOfKeys);
    // Every key is registered as a log secret before any row is built from it.
    for (const std::string& key : keys) log::addSecret(key);
    // Old rows go first, so showing the list again does not double them.
    if (GameObject* content = GooglePlayKeysListContent.get())
        menu().engine().destroyChildren(*content);
    bool currentListed = false;
    for (const std::string& key : keys) {
        addRow(key, current);
        currentListed = currentListed || key == current;
    }
    if (currentListed) return;
    if (!canListKey(current)) {
        log::warning("menu: the current key is empty or holds a comma; it is not saved");
        return;
    }
    // Relies on the list ending in a comma, as the lists written here do: "aaa,bbb," becomes
    // "aaa,bbb,ccc,". The rows were built from the list as read, so the added key has none in this
    // pass.
    listOfKeys += current + ",";
    SaveToCloud(listOfKeys);
}

void SavedKeys::addRow(const std::string& key, const std::string& current) {
    GameObject* content = GooglePlayKeysListContent.get();
    if (!content) return;
    GameObject* row = menu().engine().instantiate(kKeyRowTemplate, content);
    // Children are taken by position: 0 is the key text, 1 the enter button, 2 the active mark.
    // The references below need all three to exist.
    if (!row || row->childCount() < 3) {
        log::error("menu: the saved keys row template is missing or has fewer than 3 children");
        return;
    }
    if (const std::string shown = shownKey(key); !shown.empty())
        game::setText(row->child(0)->handle(), shown);
    const Language lang = game::languageOf(menu().lang());
    GameObject& enter = *row->child(1);
    GameObject& mark = *row->child(2);
    const bool active = key == current;
    // Exactly one of the two is active: the mark on the current key's row, the button on the
    // others.
    enter.setActive(!active);
    mark.setActive(active);
    game::setText(mark.handle(), kActive.in(lang));
    if (active) return;
    if (GameObject* caption = enter.child(0)) game::setText(caption->handle(), kEnter.in(lang));
    // The button gets the full key, not the shortened text the row shows. The current key's row
    // has returned by now, so it gets no "keyLogin" task.
    if (auto* button = enter.get<game::buttonWithID>()) button->setID(menu(), key, "keyLogin");
}

// ---- save ----

void SavedKeys::SaveToCloud(std::string text) {
    // Returns before loadedData is touched, so a save without a sign-in leaves the last text in
    // place.
    if (!isAuthenticated()) {
        TryToLogin();
        return;
    }
    isProcessing = true;
    // The text waits here because the commit happens only after the game has opened, in
    // OnFileOpenToSave.
    loadedData = std::move(text);
    openKeys(
        [this](cloud::RequestStatus st, const cloud::SavedGame& g) { OnFileOpenToSave(st, g); });
}

void SavedKeys::openKeys(std::function<void(cloud::RequestStatus, const cloud::SavedGame&)> done) {
    auto* s = service();
    if (!s) {
        done(cloud::RequestStatus::InternalError, {});
        return;
    }
    s->open(kSavedKeysGame, cloud::DataSource::CacheOrNetwork,
            cloud::ConflictStrategy::LongestPlaytime,
            whileAlive<cloud::RequestStatus, cloud::SavedGame>(
                [done = std::move(done)](cloud::RequestStatus st, cloud::SavedGame g) {
                    // g is this callback's own copy and done sees it by reference, so done must
                    // not keep that reference past the call.
                    done(st, g);
                }));
}

void SavedKeys::OnFileOpenToSave(cloud::RequestStatus status, const cloud::SavedGame& game) {
    // Null for a failed open as well as for a missing service. Only the first is logged below,
    // since service() logs the second itself.
    auto* s = status == cloud::RequestStatus::Success ? service() : nullptr;
    if (!s) {
        if (status != cloud::RequestStatus::Success)
            log::warning("Error opening Saved Game " + std::string(cloud::statusName(status)));
        isProcessing = false;
        return;
    }
    // isProcessing stays set until OnGameSave hears the result of the commit.
    s->commit(game, cloud::MetadataUpdate{}, StringToBytes(loadedData),
              whileAlive<cloud::RequestStatus, cloud::SavedGame>(
                  [this](cloud::RequestStatus st, cloud::SavedGame) { OnGameSave(st); }));
}

void SavedKeys::OnGameSave(cloud::RequestStatus status) {
    if (status != cloud::RequestStatus::Success)
        log::warning("Error Saving " + std::string(cloud::statusName(status)));
    // Cleared after a failure as well, or later loads would find the window busy. loadedData keeps
    // the text whether or not it was stored.
    isProcessing = false;
}

std::string SavedKeys::BytesToString(const cloud::Bytes& bytes) {
    return toValidUtf8(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

cloud::Bytes SavedKeys::StringToBytes(const std::string& text) {
    // One byte per char with no terminator: "ab," gives 3 bytes. Empty text gives no bytes, which
    // a later load takes for a new saved game.
    return cloud::Bytes(text.begin(), text.end());
}

}  // namespace rot::menu
