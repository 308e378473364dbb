/*
 * Builds and drives the currency conversion panel, which stays hidden until a "znConv" event opens
 * it. buildViews makes the objects and keeps their handles, bindEvents subscribes to the event,
 * and run attaches the clicks to those handles. A direction button sends the typed amount under
 * its own event name. The balances are not recalculated here; they change when another "znConv"
 * brings new ones.
 */
#include "items/shop_converter.h"

#include <string>

#include "game/test_socket_io.h"
#include "game/views/palette.h"
#include "game/widgets.h"
#include "items/shop_kit.h"
#include "items/window_kit.h"
#include "platform/base/format.h"
#include "platform/ui/input_field.h"

namespace rot::items {

namespace {

using game::show;
using kit::h;
using ui::Anchor;
using ui::at;
namespace palette = game::palette;

// Null both when the object is gone and when it has no input field, so callers need a single
// check.
ui::InputField* fieldOf(const ObjectHandle& o) {
    GameObject* g = o.get();
    return g ? g->get<ui::InputField>() : nullptr;
}

}  // namespace

void ConverterWindow::buildViews(GameObject& panels) {
    GameObject& panel = kit::hidden(ui::panel(panels, "ticketConvertPanel", ui::fill()));
    ticketConvertPanel = h(panel);
    ui::panel(panel, "ticketConvertDim", ui::fill(), palette::kDim);
    GameObject& box = ui::panel(panel, "ticketConvertBox", at(Anchor::Center, {0, 0}, {820, 560}),
                                palette::kWindow);
    ticketConvertTitle = h(ui::label(box, "ticketConvertTitle", "", 40, ui::Align::Center,
                                     at(Anchor::Top, {0, -20}, {700, 60})));
    ui::image(box, "ticketConvertGoldIcon", "gold", at(Anchor::TopLeft, {80, -110}, {60, 60}));
    ticketConvertGold = h(ui::label(box, "ticketConvertGold", "", 34, ui::Align::Left,
                                    at(Anchor::TopLeft, {150, -110}, {220, 60})));
    ui::image(box, "ticketConvertTicketIcon", "ticket", at(Anchor::TopLeft, {450, -110}, {60, 60}));
    ticketConvertTicket = h(ui::label(box, "ticketConvertTicket", "", 34, ui::Align::Left,
                                      at(Anchor::TopLeft, {520, -110}, {220, 60})));
    ticketConvertInput =
        h(ui::inputField(box, "ticketConvertInput", "0", at(Anchor::Top, {0, -210}, {500, 80}), 9));
    // Each direction reads as its two currencies' pictures with an arrow between them.
    const auto direction = [&box](const char* name, const char* from, const char* to, float x) {
        // The button's name is the stem for its children: "ticketConvertZnToGold" gets a
        // "ticketConvertZnToGoldFrom" and a "ticketConvertZnToGoldTo".
        GameObject& b = kit::captionButton(box, name, std::string(name) + "Text", "→",
                                           at(Anchor::Bottom, {x, 40}, {340, 96}), 40);
        ui::image(b, std::string(name) + "From", from, at(Anchor::Left, {30, 0}, {64, 64}));
        ui::image(b, std::string(name) + "To", to, at(Anchor::Right, {-30, 0}, {64, 64}));
        return h(b);
    };
    // The centres lie 380 apart and the buttons are 340 wide, which leaves a gap of 40 between
    // them.
    ticketConvertZnToGold = direction("ticketConvertZnToGold", "ticket", "gold", -190);
    ticketConvertGoldToZn = direction("ticketConvertGoldToZn", "gold", "ticket", 190);
    ticketConvertClose = closeButton(box, "ticketConvertClose", 70);
}

void ConverterWindow::bindEvents(game::EventBinder& b) {
    b.bind("znConv", [this](const Json* d) { znConvJson(d); });
}

void ConverterWindow::run(game::Hook hook, float) {
    // The clicks need the handles that buildViews fills, so they are attached at this hook and the
    // others do nothing.
    if (hook != game::Hook::Bindings) return;
    game::TestSocketIO& c = controller();
    // Over the main menu, which is built after the modules' panels.
    if (GameObject* p = ticketConvertPanel.get()) p->setAsLastSibling();
    game::onClick(ticketConvertClose,
                  c.withClickSound([this] { show(ticketConvertPanel, false); }));
    game::onClick(ticketConvertZnToGold, c.withClickSound([this] { convert("znToGold"); }));
    game::onClick(ticketConvertGoldToZn, c.withClickSound([this] { convert("goldToZn"); }));
}

// Sends the amount as {"s": 250} for a typed 250. Without a connection, without the field, or with
// text that does not parse as a 32-bit number, it returns silently. The panel stays open either
// way.
void ConverterWindow::convert(std::string_view event) {
    game::TestSocketIO& c = controller();
    ui::InputField* field = fieldOf(ticketConvertInput);
    if (!c.connection.isConnected || !field) return;
    const std::optional<int32_t> amount = parseInt32(field->text());
    if (!amount) return;
    Json body = Json::object();
    body["s"] = *amount;
    c.emit(event, body);
}

void ConverterWindow::znConvJson(const Json* data) {
    if (!data) return;
    const Json& d = *data;
    // Checked before the panel is shown, so a malformed event does not open it.
    if (!d.is_object()) return logSkipped("znConv", "not an object", d);
    show(ticketConvertPanel, true);
    const game::Language l = controller().currentLanguage();
    game::setText(ticketConvertTitle, game::byLanguage(l, "Converter", "Конвертация"));
    // Every valid event empties the field, including one that arrives while the panel is open, so
    // an amount typed but not yet sent is lost.
    if (ui::InputField* field = fieldOf(ticketConvertInput)) field->setText("");
    for (const auto& [key, text] :
         {std::pair{"gold", &ticketConvertGold}, std::pair{"zn", &ticketConvertTicket}}) {
        // The two balances are read independently: {"gold": 10} writes 10 for gold, logs the
        // missing "zn" and leaves the ticket text as it was.
        if (const std::optional<int> v = getInt(d, key)) {
            game::setText(*text, std::to_string(*v));
        } else {
            logSkipped("znConv", std::string("\"") + key + "\" is no number, its balance stays", d);
        }
    }
}

}  // namespace rot::items
