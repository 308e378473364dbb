// The scene's stand-in templates of world objects: the container "emptyObject", the dark tile
// "snowTile" and one visual per template of the catalogue (the house tile "HouseBuilding" is the
// activities layer's, loaded by address). Visuals are placeholder sprites named by their template,
// with the children the registry and the updates address; where nothing uses child 0, a hidden
// highlight stands there for the selection.
#pragma once

#include <span>
#include <string_view>

namespace rot {
class Engine;
class GameObject;
}  // namespace rot

namespace rot::world {

inline constexpr std::string_view kEmptyObjectTemplate = "emptyObject";
inline constexpr std::string_view kSnowTileTemplate = "snowTile";

// The component a visual carries on its root.
enum class VisualRoot { Plain, Creature, Beast, Dog, Dog2, Turret, Flag };

// One template's shape. `children` lists the visual's children in order, one letter each, a
// letter followed by "(...)" holding that child's own children:
//   h  hidden highlight sprite        s  shown sprite          a  hidden sprite (area, state)
//   l  line renderer (outline)        t  text                  b  second-kind hp bar
//   B  first-kind hp bar              g  group (the four facings or quadrants of a creature)
struct TemplateShape {
    std::string_view name;
    std::string_view children;
    VisualRoot root = VisualRoot::Plain;
};

// The 187 visual templates the catalogue names.
std::span<const TemplateShape> objectTemplateShapes();
// The shape of template `name`; nullptr when no stand-in has that name.
const TemplateShape* shapeOf(std::string_view name);

// Registers emptyObject, snowTile and every shape's template.
void registerObjectTemplates(Engine& engine);

}  // namespace rot::world
