// The captions of the non-player characters' visuals (the institute and four characters; the shop
// has its own component, shop_house.h). Each writes its text meshes once, when its visual first
// runs, in the language the setting "lang" holds at that moment ("EN" English, anything else or
// nothing Russian). These visuals are never pooled, so a later change of "lang" shows on the ones
// made after it.
#pragma once

#include <initializer_list>
#include <string_view>

#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/draw/text_mesh.h"

namespace rot {
class GameObject;
}

namespace rot::world {

// One text mesh and its two captions.
struct NpcCaption {
    Handle<TextMesh> text;
    const char* en;
    const char* ru;
};

// Writes each caption in the language of the stored "lang", read now; a gone text is skipped.
void writeNpcCaptions(const Component& owner, std::initializer_list<NpcCaption> captions);

// The research institute: the house's name and its keeper's.
class BigHouse final : public Component {
  public:
    Handle<TextMesh> shopText, shopkeeperText;

  protected:
    void start() override;
};

// A character with one title over it.
class NpcTitle : public Component {
  public:
    Handle<TextMesh> title;

  protected:
    NpcTitle(const char* en, const char* ru) : en_(en), ru_(ru) {}
    void start() override;

  private:
    const char* en_;
    const char* ru_;
};

class informator final : public NpcTitle {
  public:
    informator() : NpcTitle("Informant", "Информатор") {}
};

class sovet final : public NpcTitle {
  public:
    sovet() : NpcTitle("Adviser", "Советчик") {}
};

class traveler final : public NpcTitle {
  public:
    traveler() : NpcTitle("Conductor", "Проводник") {}
};

class warekeeper final : public NpcTitle {
  public:
    warekeeper() : NpcTitle("Warehouse", "Складовщик") {}
};

// Gives a visual made from one of the six NPC templates ("ShopHouse", "BigHouse", "Informant",
// "Adviser", "Traveler", "Warekeeper") its caption component with the text meshes it writes, and
// the shop its quest mark; a visual of any other template is left as it is.
void addNpcParts(GameObject& visual, std::string_view templateName);

}  // namespace rot::world
