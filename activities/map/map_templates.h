// The world map's marker templates, children by index as the map draws them:
//   MapObjectPlayer    child 1 its text
//   mapDangerZone      a raw image; child 0 -> child 0 the level range
//   mapGen             child 1 the title, child 2 an item slot, child 3 a countdown
//   MapObjectParty, MapObjectBoss, MapObjectStorage, MapObjectFp   child 0 a text
//   MapObjectBuiling   child 1 the name, child 3 the wish mark (hidden)
//   MapObjectClan, MapObjectEnemy, MapObjectClanBot, MapObjectFlag, MapObjectBed   a picture
#pragma once

namespace rot {
class Engine;
}

namespace rot::activities {

void registerMapTemplates(Engine& engine);

}  // namespace rot::activities
