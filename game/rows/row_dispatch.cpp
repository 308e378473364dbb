// The game scene's list-row dispatcher: one table from a row's task name to what its tap does.
#include <algorithm>
#include <array>
#include <string>

#include "game/requests.h"
#include "game/rows/clan_row_tasks.h"
#include "game/test_socket_io.h"
#include "game/widgets.h"

namespace rot::game {

namespace {

constexpr float kSmileCoolDown = 0.15f;

// Tasks whose tap sends the event of the same name with {"id": id}.
constexpr std::array<std::string_view, 6> kIdTasks = {"joinClan", "sPet",     "buildSwitch",
                                                      "loBuy",    "openChar", "selectChar"};
// Tasks whose tap sends the task message of the same name.
constexpr std::array<std::string_view, 4> kTaskTasks = {"recruitWay", "dailyTask", "monsterSlay",
                                                        "fishing"};
// Tasks whose tap sends the task-with-value message typed by the task name.
constexpr std::array<std::string_view, 9> kTaskValueTasks = {
    "pumpShopBuy", "qDt", "mileageBuy",     "pumpkinShopBuy",   "arenaShopBuy",
    "bpF",         "bpP", "dailyBpCollect", "seasonalBpCollect"};

// Reward rows: the task and the kind its reward-collect message names.
struct RewardRow {
    std::string_view task, kind;
};
constexpr std::array<RewardRow, 4> kRewardTasks = {{{"dailyCollect", "daily"},
                                                    {"recruitCollect", "season"},
                                                    {"huntCollect", "huntCollect"},
                                                    {"fishCollect", "fishCollect"}}};

template <size_t N>
bool listed(const std::array<std::string_view, N>& table, std::string_view task) {
    return std::find(table.begin(), table.end(), task) != table.end();
}

}  // namespace

void TestSocketIO::buyFromNpcTask(int64_t id) {
    if (connection.isConnected) emit("buyNpc", slotMessage(id));
}

void TestSocketIO::getMailItem(int64_t slotID) {
    emit("getMailItem", slotMessage(slotID));
}

void TestSocketIO::buttonClicked(std::string_view task, int64_t id, std::string_view string2,
                                 std::string_view string3, std::string_view string4) {
    // Rows that call an operation with a gate of its own, or none.
    if (task == "shopBuy") return buyFromNpcTask(id);
    if (task == "mailCollect") return getMailItem(id);
    if (task == "chars") return callTask("chars");
    if (task == "em") {
        if (rows.smileButtonCD > 0) return;
        if (connection.isConnected) emit(kTaskValueEvent, taskValueMessage(id, "em"));
        rows.smileButtonCD = kSmileCoolDown;  // also while not connected
        return;
    }
    // Every other row acts only while connected.
    if (!connection.isConnected) return;
    if (listed(kIdTasks, task)) return emit(task, idMessage(id));
    if (listed(kTaskTasks, task)) return callTask(task);
    if (listed(kTaskValueTasks, task)) return emit(kTaskValueEvent, taskValueMessage(id, task));
    for (const RewardRow& r : kRewardTasks)
        if (task == r.task) return emit(kRewardCollectEvent, rewardCollectMessage(id, r.kind));
    if (task == "selectCharI") {
        Json body = idMessage(id);
        body["i"] = 1;
        return emit("selectChar", body);
    }
    if (task == "selectCharS") {
        show(rows.squadSelectPanel, false);
        Json body = idMessage(id);
        body["s"] = rows.squadID;
        return emit("selectChar", body);
    }
    if (task == "editCharS") return emit("editCharS", slotMessage(id));
    if (ClanRowTasks* clan = find<ClanRowTasks>())
        clan->clanRowClicked(task, id, string2, string3, string4);
}

void TestSocketIO::buttonClicked(std::string_view, std::string_view, std::string_view) {}

}  // namespace rot::game
