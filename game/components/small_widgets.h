// The small row and button components windows reuse: the chat row, the fishing mini-game's hold
// button and the button that swings sideways to draw the eye.
#pragma once

#include <string>

#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/core/math.h"
#include "platform/ui/pointer_events.h"

namespace rot::game {

// A chat row: the sender's name and the message. The row's owner fills `timeago` itself.
class chatMessage final : public Component {
  public:
    ObjectHandle nickname, message, timeago;
    // The name gets a colon after it.
    void setData(const std::string& nick, const std::string& text);
};

// The hold button of the fishing mini-game: pressed while a pointer holds it down.
class fishingButton final : public Component,
                            public ui::PointerDownHandler,
                            public ui::PointerUpHandler {
  public:
    bool buttonPressed = false;
    void onPointerDown(const ui::PointerEvent&) override { buttonPressed = true; }
    void onPointerUp(const ui::PointerEvent&) override { buttonPressed = false; }
};

// A button that swings between 12.5 units left and 4.5 right of where it stood, 0.5 a fixed step,
// turning where it passes the ends: a period of 68 steps.
class floatingButton final : public Component {
  public:
    ObjectHandle theArrow;  // not used
    ObjectHandle _button;   // the rect that swings; its own object when empty
    Vec3 buttonStartCoord;
    float _xOffset = 0;
    float moveMultiplier = 1;

  protected:
    void start() override;
    void fixedUpdate() override;

  private:
    GameObject* button() const;
};

}  // namespace rot::game
