// The animated figure of the classic avatar template: what the figure's animators, weapon entries
// and tools are made of. Without art each state draws a placeholder frame named after it (the
// weapons' frames after the weapon and the state, "AK47_Shoot_right").
//
//   oldCharObj         oldChar, scale (4, 4, 4); (-4, 4, 4) mirrors it
//     character        the body's sprite and animator (the 50 body states)
//     Weapons          entries weapon0 (no firearm) .. weapon5, each 1..5 with its animator
//                      (the 15 weapon states); hidden until selected
//     noAnimationTools children AXE, PICKAXE, SWORD, BAT, ROD; hidden
//     energyAttack     the spawn flash; hidden
#pragma once

namespace rot {
class Engine;
class GameObject;
}  // namespace rot

namespace rot::world {

class oldChar;

// Adds the figure's parts and its oldChar to `figure`.
oldChar& buildOldChar(Engine& engine, GameObject& figure);

}  // namespace rot::world
