// The clan windows' scene (English, the own player 7 added), with the server's welcome too, so
// tasks go out: for the group windows.
#pragma once

#include <string>

#include "platform/ui/graphics.h"
#include "tests/social/clan/clan_fixture.h"

namespace rot::test {

class GroupSceneTest : public ClanSceneTest {
  protected:
    void SetUp() override {
        ClanSceneTest::SetUp();
        welcome();
        socket().clearEmits();
    }
    static std::string spriteOf(const ObjectHandle& object) {
        GameObject* o = object.get();
        auto* image = o ? o->get<ui::Image>() : nullptr;
        return image ? image->sprite : std::string("<no image>");
    }
};

}  // namespace rot::test
