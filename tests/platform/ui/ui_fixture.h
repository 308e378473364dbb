// A headless engine with input and UI on a 1920 x 1080 window (canvas scale 1, so canvas units
// are screen pixels with y flipped), and a recorder of pointer events.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/core/engine.h"
#include "platform/input/input.h"
#include "platform/input/input_system.h"
#include "platform/render/font.h"
#include "platform/ui/ui_builder.h"
#include "platform/ui/ui_system.h"

namespace rot::ui::testing {

// Owns an engine with an input system and a UI system plus one canvas, so a test only adds widgets
// under root, injects input and steps frames.
class UiTest : public ::testing::Test {
  protected:
    // The window size is injected before the canvas is built, and the closing frame() lets both
    // systems take it in, so a test body starts from a settled 1920 x 1080 layout.
    UiTest() {
        input = &engine.addSystem(std::make_unique<InputSystem>(engine)).input();
        ui = &engine.addSystem(std::make_unique<UiSystem>(engine));
        ui->setFontMetrics(&metrics);
        input->injectWindowSize(1920, 1080);
        root = &canvas(engine, "Canvas");
        frame();
    }
    void frame() { engine.frame(0.02); }
    // Screen point (y down) of a canvas point (y up).
    static Vec2 screen(float x, float y) { return {x, 1080 - y}; }
    // These only queue the event, with y flipped: canvas y 130 goes in as 950. The result is read
    // after a frame().
    void down(int id, float x, float y) { input->injectPointerDown(id, x, 1080 - y); }
    void move(int id, float x, float y) { input->injectPointerMove(id, x, 1080 - y); }
    void up(int id, float x, float y) { input->injectPointerUp(id, x, 1080 - y); }

    // Declared before engine and so destroyed after it, because the UI system holds the address of
    // metrics.
    gfx::StubFontMetrics metrics;
    Engine engine;
    // Plain pointers into objects the engine holds; they are valid for as long as engine lives.
    Input* input = nullptr;
    UiSystem* ui = nullptr;
    GameObject* root = nullptr;
};

// Logs "name.event" for every pointer event it receives.
struct Recorder : Component,
                  PointerDownHandler,
                  PointerUpHandler,
                  PointerClickHandler,
                  PointerEnterHandler,
                  PointerExitHandler,
                  BeginDragHandler,
                  DragHandler,
                  EndDragHandler,
                  DropHandler {
    Recorder(std::vector<std::string>& log, std::string name) : log(log), name(std::move(name)) {}
    // Held by reference, so the vector must outlive the component. Several recorders can share one
    // log to show their relative order.
    std::vector<std::string>& log;
    std::string name;
    void note(const char* what) { log.push_back(name + "." + what); }
    void onPointerDown(const PointerEvent&) override { note("down"); }
    void onPointerUp(const PointerEvent&) override { note("up"); }
    void onPointerClick(const PointerEvent&) override { note("click"); }
    void onPointerEnter(const PointerEvent&) override { note("enter"); }
    void onPointerExit(const PointerEvent&) override { note("exit"); }
    void onBeginDrag(const PointerEvent&) override { note("begindrag"); }
    void onDrag(const PointerEvent&) override { note("drag"); }
    void onEndDrag(const PointerEvent&) override { note("enddrag"); }
    void onDrop(const PointerEvent& e) override {
        note("drop");
        if (onDropped) onDropped(e);
    }
    // Optional; runs after "drop" is logged, so whatever it logs comes later.
    std::function<void(const PointerEvent&)> onDropped;
};

}  // namespace rot::ui::testing
