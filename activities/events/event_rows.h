// The row templates of the events window, one of which (the task row) the season pass also uses,
// and the small rules both windows draw their rows by: server numbers read as 32-bit floats and
// truncated, progress bars, line breaks, reward slots and row buttons.
//
// Rows are addressed by child position, so the templates below fix the order of their children;
// the look is ours. Main thread only; every reader logs a value of the wrong type and gives a
// default, so one bad entry never stops the rest of a list.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>

#include "platform/base/json.h"
#include "platform/core/handle.h"
#include "platform/ui/ui_builder.h"

namespace rot {
class Engine;
class GameObject;
}  // namespace rot

namespace rot::game {
class TestSocketIO;
}

namespace rot::activities {

// A button laid out as setEventOpenButton expects: caption at child 0, badge at child 1 with its
// number at child 0; it carries a buttonWithID.
inline constexpr std::string_view kMenuRowTemplate = "newEventMenuListElemPrefab";
// 0 highlight, 1 text, 2 > 0 > 0 reward slot, 3 > 0 collect button (label at 0),
// 3 > 1 > 0 progress bar, 3 > 1 > 1 progress text, 4 cover.
inline constexpr std::string_view kTaskRowTemplate = "newEventTaskRewards1";
// As the task row, with three reward holders under child 2 and the done mark at child 4.
inline constexpr std::string_view kLongTaskRowTemplate = "newEventTaskRewards3";
// 0 caption, 1 countdown.
inline constexpr std::string_view kNoTaskRowTemplate = "newEventTaskNoTask";
// 2 count text, 3 > 0 reward slot, 4 collect button (label at 0), 5 done mark.
inline constexpr std::string_view kTrackStepTemplate = "newEventMonstersDailyPrefab";
inline constexpr std::string_view kTrackDashTemplate = "newEventMonstersDailyPrefabDash";

inline constexpr float kTaskBarWidth = 120;
inline constexpr float kTaskBarHeight = 28;

// Registers the templates above once per engine.
void registerEventRowTemplates(Engine& engine);

// The child reached by following child positions; nullptr when one is missing.
GameObject* childAt(GameObject* object, std::initializer_list<int> path);
ObjectHandle handleAt(GameObject* object, std::initializer_list<int> path);

// A number of an event: nullopt when absent; a value of another type (or not finite) is logged,
// naming `where`, and also gives nullopt.
std::optional<float> numberOf(const Json& d, std::string_view key, std::string_view where);
// The same truncated to an integer (saturating), 0 when it is absent or bad.
int32_t wholeOf(const Json& d, std::string_view key, std::string_view where);
// A text key: "" when absent; another type is logged and gives "".
std::string stringOf(const Json& d, std::string_view key, std::string_view where);
// The entries of a list key; nullptr (logged when present) when it is no list.
const Json* listOf(const Json& d, std::string_view key, std::string_view where);

// Every "<br>" of a server text as a line break.
std::string withLineBreaks(std::string text);
// A bar's width: trunc(full × min(done ÷ needed, 1)). 0 ÷ 0 and a negative share give 0.
int barWidth(float done, float needed, float full);
// Sets a bar's width and height.
void setBar(const ObjectHandle& bar, int width, float height);

// A scroll list whose content, the rows' container, carries the list's name (the scroll view is
// name + "Scroll"); returns the content.
ObjectHandle rowList(GameObject& parent, std::string name, const ui::Placement& where,
                     float spacing, bool vertical);

// A new row from `templ` at the container's position and rotation, as its last child.
GameObject* newRow(Engine& engine, std::string_view templ, GameObject& container);

// Which keys of a reward record are drawn.
enum class RewardKeys {
    Item,  // "t", "tier", "s", "a", "w", "p", "f", "b"
    Pass,  // "t", "tier", "a", "b"
};
// Resets the slot on `slotObject` to the empty display-only slot with drag and drop off, then
// draws `record` into it (no upgrades). A record that is no item record is logged and leaves the
// slot empty.
void drawReward(game::TestSocketIO& c, GameObject* slotObject, const Json* record, RewardKeys keys,
                std::string_view where);
// Draws the empty display-only slot, drag and drop off.
void resetRewardSlot(game::TestSocketIO& c, GameObject* slotObject);

// Arms the row button on `button` for the game's dispatcher with `id` and `task`.
void armRowButton(game::TestSocketIO& c, GameObject* button, int64_t id, std::string task);
// Shows a finished entry's collect button, armed with the entry's "id" (the one id reader) and
// `task`, its label (child 0) "Collect" / "Получить". An entry without an id gets no button, with
// a log line: false then.
bool offerCollect(game::TestSocketIO& c, GameObject* button, const Json& entry, std::string task,
                  std::string_view where);

}  // namespace rot::activities
