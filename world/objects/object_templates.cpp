/*
 * Builds the object visuals from short shape texts, in which each letter stands for one child and
 * parentheses hold the children of the letter before. registerObjectTemplates only hands makers to
 * the engine; when one runs, buildVisual creates the root sprite, buildChildren walks the text
 * recursively, and the root then gets its script, its links to text and bar, and any extra parts.
 * The position of a letter is the child index by which objectScript later finds shadows, facings
 * and wall bodies, so the texts and that code have to change together.
 */
#include "world/objects/object_templates.h"

#include <array>
#include <string>

#include "platform/core/engine.h"
#include "platform/draw/line_renderer.h"
#include "platform/draw/sprite_renderer.h"
#include "platform/draw/text_mesh.h"
#include "world/objects/creature_templates.h"
#include "world/objects/npc_captions.h"
#include "world/objects/object_parts.h"
#include "world/objects/object_script.h"
#include "world/objects/shot_colliders.h"

namespace rot::world {

namespace {

using R = VisualRoot;

// Letters: h is a hidden highlight, s a shown sprite, a a hidden sprite, l a line, g an empty
// group, t a text, B a bar with hpBarScript and b one with hpBarScript2. "hs(ss)" gives a
// highlight as child 0 and a body as child 1 with two sprites of its own; objectScript tints
// exactly that child 1. The array size has to match the rows: a surplus row does not compile,
// while a missing one leaves an empty row at the end that would be registered under an empty name.
constexpr std::array<TemplateShape, 187> kShapes = {{
    {"stoneTile", "h", R::Plain},
    {"sandTile", "h", R::Plain},
    {"waterTile", "h", R::Plain},
    {"grassTile", "h", R::Plain},
    {"safeTile", "h", R::Plain},
    {"redTile", "h", R::Plain},
    {"dot", "h", R::Plain},
    {"candy", "h", R::Plain},
    {"tower", "h", R::Plain},
    {"tower2", "h", R::Plain},
    {"dummy", "h", R::Plain},
    {"stocking", "h", R::Plain},
    {"gift1", "h", R::Plain},
    {"gift3", "h", R::Plain},
    {"gift4", "h", R::Plain},
    {"gift7", "h", R::Plain},
    {"chtree", "h", R::Plain},
    {"explosion", "h", R::Plain},
    {"turret", "hB", R::Turret},
    {"storage", "h", R::Plain},
    {"bat1", "hB(as(t)aa)", R::Plain},
    {"bat2", "asaa", R::Plain},
    {"chick", "hg(saaa)g(aaaa)", R::Plain},
    {"nade", "h", R::Plain},
    {"dr1", "sg(saaab)", R::Plain},
    {"dr2", "sg(saaab)", R::Plain},
    {"dr1i", "hg(saaa)", R::Plain},
    {"dr2i", "hg(saaa)", R::Plain},
    {"tree1", "h", R::Plain},
    {"tree2", "h", R::Plain},
    {"tree3", "h", R::Plain},
    {"tree4", "h", R::Plain},
    {"tree5", "h", R::Plain},
    {"tree6", "h", R::Plain},
    {"grave", "h", R::Plain},
    {"circleDamage", "s", R::Plain},
    {"anomalyPit", "h", R::Plain},
    {"anomalyTornado", "h", R::Plain},
    {"anomalyBubble", "h", R::Plain},
    {"pWeapon", "h", R::Plain},
    {"ppWeapon", "h", R::Plain},
    {"akWeapon", "h", R::Plain},
    {"awpWeapon", "h", R::Plain},
    {"dglWeapon", "h", R::Plain},
    {"trap", "h", R::Plain},
    {"baseChest", "h", R::Plain},
    {"bch", "h", R::Plain},
    {"fy", "h", R::Plain},
    {"fv", "h", R::Plain},
    {"fk", "h", R::Plain},
    {"hfloor", "h", R::Plain},
    {"hground", "ss(aaaa)s(aaaa)", R::Plain},
    {"wood", "h", R::Plain},
    {"h_b", "h", R::Plain},
    {"crObj", "h", R::Plain},
    {"cseed", "h", R::Plain},
    {"hwall", "h", R::Plain},
    {"hwalltest", "h", R::Plain},
    {"hstone", "h", R::Plain},
    {"pump", "h", R::Plain},
    {"nexus", "h", R::Plain},
    {"nexus1", "hs(b)", R::Plain},
    {"fb", "h", R::Plain},
    {"ShopHouse", "h", R::Plain},
    {"Traveler", "h", R::Plain},
    {"Informant", "h", R::Plain},
    {"Adviser", "h", R::Plain},
    {"Warekeeper", "h", R::Plain},
    {"BigHouse", "h", R::Plain},
    {"PipeHouse", "h", R::Plain},
    {"CampHouse", "h", R::Plain},
    {"RuinedHouse", "h", R::Plain},
    {"DumbHouse", "h", R::Plain},
    {"gen", "h", R::Plain},
    {"tobj", "s(tt)", R::Plain},
    {"bike", "h", R::Plain},
    {"artefact1", "h", R::Plain},
    {"artefact2", "h", R::Plain},
    {"artefact3", "h", R::Plain},
    {"bullet", "h", R::Plain},
    {"Zombie", "hg(saaa)tB", R::Creature},
    {"darkz", "hg(saaa)tB", R::Creature},
    {"tape", "h", R::Plain},
    {"Spirit", "hg(saaa)tB", R::Creature},
    {"upgen", "hsB", R::Plain},
    {"resgen", "h", R::Plain},
    {"tox", "h", R::Plain},
    {"tox2", "h", R::Plain},
    {"fireplace", "h", R::Plain},
    {"telep", "h", R::Plain},
    {"consoleButton", "h", R::Plain},
    {"Bloodsucker", "hg(saaa)tB", R::Creature},
    {"Fathammer", "hg(saaa)tB", R::Creature},
    {"Wolf", "hsag(saaa)tB", R::Beast},
    {"wolfClassic", "hsag(saaa)tB", R::Beast},
    {"northGrid", "l", R::Plain},
    {"g2", "ls(aaaa)", R::Plain},
    {"ddog", "hsag(saaa)tB", R::Beast},
    {"Bear", "hsag(saaa)tB", R::Beast},
    {"Dog", "ssatg(saaa)g(aaaa)B", R::Dog},
    {"Dog2", "ssatg(saaa)g(aaaa)B", R::Dog2},
    {"Floppa", "ssatg(saaa)g(aaaa)B", R::Dog2},
    {"to", "t", R::Plain},
    {"bold", "h", R::Plain},
    {"metal", "h", R::Plain},
    {"rust", "h", R::Plain},
    {"gold", "h", R::Plain},
    {"cog", "h", R::Plain},
    {"copper_wire", "h", R::Plain},
    {"gasmask", "h", R::Plain},
    {"gauge", "h", R::Plain},
    {"gear", "h", R::Plain},
    {"glue", "h", R::Plain},
    {"jar", "h", R::Plain},
    {"nail", "h", R::Plain},
    {"nut", "h", R::Plain},
    {"leather", "h", R::Plain},
    {"fabric", "h", R::Plain},
    {"eBush", "h", R::Plain},
    {"rBush", "h", R::Plain},
    {"bBush", "h", R::Plain},
    {"yBush", "h", R::Plain},
    {"bagSprite", "h", R::Plain},
    {"icehole", "s(a)", R::Plain},
    {"pond", "s(a)", R::Plain},
    {"colP", "h", R::Plain},
    {"colP2", "h", R::Plain},
    {"colS", "h", R::Plain},
    {"pumpkinKiosk", "h", R::Plain},
    {"floor", "s", R::Plain},
    {"df", "h", R::Plain},
    {"territoryBase", "h", R::Plain},
    {"flag", "hB", R::Flag},
    {"bed", "h", R::Plain},
    {"rockmine", "h", R::Plain},
    {"oremine", "h", R::Plain},
    {"goldmine", "h", R::Plain},
    {"flag1", "h", R::Plain},
    {"n1", "h", R::Plain},
    {"n2", "h", R::Plain},
    {"bBerry", "h", R::Plain},
    {"yBerry", "h", R::Plain},
    {"rBerry", "h", R::Plain},
    {"medkit", "h", R::Plain},
    {"head1", "h", R::Plain},
    {"head2", "h", R::Plain},
    {"head3", "h", R::Plain},
    {"chest1", "h", R::Plain},
    {"chest2", "h", R::Plain},
    {"chest3", "h", R::Plain},
    {"boots1", "h", R::Plain},
    {"boots2", "h", R::Plain},
    {"boots3", "h", R::Plain},
    {"gBub", "h", R::Plain},
    {"rBub", "h", R::Plain},
    {"vBub", "h", R::Plain},
    {"wall14", "h", R::Plain},
    {"wall3", "h", R::Plain},
    {"wall6", "h", R::Plain},
    {"wL1", "h", R::Plain},
    {"wR1", "h", R::Plain},
    {"wDL1", "h", R::Plain},
    {"wDR1", "h", R::Plain},
    {"wH1", "h", R::Plain},
    {"wDH1", "h", R::Plain},
    {"wV1", "h", R::Plain},
    {"wallL", "hs(ss)", R::Plain},
    {"wallR", "hs(ss)", R::Plain},
    {"wallDL", "hs(ss)", R::Plain},
    {"wallDR", "hs(ss)", R::Plain},
    {"wallH", "hs", R::Plain},
    {"wallDH", "hs", R::Plain},
    {"wallV", "hs", R::Plain},
    {"mL", "hs(ss)", R::Plain},
    {"mR", "hs(ss)", R::Plain},
    {"mDL", "hs(ss)", R::Plain},
    {"mDR", "hs(ss)", R::Plain},
    {"mH", "hs", R::Plain},
    {"mDH", "hs", R::Plain},
    {"mV", "hs", R::Plain},
    {"gL", "hs(ss)", R::Plain},
    {"gR", "hs(ss)", R::Plain},
    {"gDL", "hs(ss)", R::Plain},
    {"gDR", "hs(ss)", R::Plain},
    {"gH", "hs", R::Plain},
    {"gDH", "hs", R::Plain},
    {"gV", "hs", R::Plain},
}};

bool isGroundTile(std::string_view name) {
    for (std::string_view t :
         {"stoneTile", "sandTile", "waterTile", "grassTile", "safeTile", "redTile"})
        if (t == name) return true;
    return false;
}

// The suffix test is case-sensitive and takes in names such as "ShopHouse"; "HouseBuilding" ends
// differently and needs its own test.
bool isHouse(std::string_view name) {
    return name.ends_with("House") || name == "HouseBuilding";
}

// Sizes the root sprite only; the children get theirs in buildChildren, whatever the name.
Vec2 visualSize(std::string_view name) {
    if (isGroundTile(name)) return {1.6f, 1.07f};
    if (isHouse(name)) return {3.2f, 3.2f};
    return {0.8f, 0.8f};
}

// A bar's fill sprite and value text, after the bar's own children; returns the fill.
GameObject& buildBar(Engine& e, HpBarState& bar, GameObject& holder) {
    // Both parts are named after the holder, so the fill under "turret.1" is "turret.1.fill".
    GameObject& fill = e.create(std::string(holder.name()) + ".fill", &holder);
    auto& sprite = fill.add<SpriteRenderer>();
    sprite.sprite = "hpFill";
    sprite.color = Color::rgba8(200, 40, 40);
    sprite.size = {2.36f, 0.48f};
    // The place hpBarScript::setHP works out for a full bar, 2.36 / 2 - 1.08, so the bar looks
    // right before the first hp value arrives.
    fill.setLocalPosition({0.1f, 0, -0.001f});
    GameObject& value = e.create(std::string(holder.name()) + ".value", &holder);
    auto& text = value.add<TextMesh>();
    text.characterSize = 0.01f;
    text.fontSize = 28;
    text.richText = false;
    // setHP and setHPText write through these two links; without them they would change nothing.
    bar.hpRightBar = &sprite;
    bar.hpValue = &text;
    return fill;
}

// Builds the children that `shape` lists under `parent`, from `pos` on; returns where it stopped
// (after a closing parenthesis of this level, or at the end).
std::size_t buildChildren(Engine& e, GameObject& parent, std::string_view shape, std::size_t pos) {
    // Counts within this level only. A nested child takes its parent's full name first, so the
    // first sprite inside the body of "wallL" is "wallL.1.0".
    int index = 0;
    while (pos < shape.size()) {
        const char kind = shape[pos++];
        // The position returned is already past the parenthesis, so the level above goes on with
        // its next letter.
        if (kind == ')') return pos;
        GameObject& child =
            e.create(std::string(parent.name()) + "." + std::to_string(index++), &parent);
        switch (kind) {
            case 'h':
            case 'a':
            case 's': {
                auto& sprite = child.add<SpriteRenderer>();
                // Highlights share one sprite, while each other sprite is looked up by the child's
                // own name; a letter moved in a shape therefore also changes which picture is
                // used.
                sprite.sprite = kind == 'h' ? "highlight" : child.name();
                sprite.size = kind == 'h' ? Vec2{1.2f, 1.2f} : Vec2{0.4f, 0.4f};
                if (kind == 'h') {
                    sprite.color = Color::rgba8(255, 230, 90, 150);
                    // Just behind the visual it marks.
                    child.setLocalPosition({0, 0, 0.005f});
                }
                // Highlights and a-sprites wait hidden until code shows them. In "g(saaa)" only
                // the first child starts visible, which is facing 0 and agrees with the initial
                // `lastAngle` of objectScript.
                child.setActive(kind == 's');
                break;
            }
            case 'l':
                child.add<LineRenderer>();
                break;
            // A bare object that only holds the children in its parentheses, so a whole set of
            // facings can be addressed through one index.
            case 'g':
                break;
            case 't': {
                auto& text = child.add<TextMesh>();
                text.characterSize = 0.01f;
                text.fontSize = 28;
                // Server text: drawn as it stands, never as markup.
                text.richText = false;
                // Above the visual and slightly in front of it, as a smaller z is drawn nearer.
                child.setLocalPosition({0, 0.6f, -0.01f});
                break;
            }
            case 'b':
            // Nothing yet: the bar is added below, once its listed children exist.
            case 'B':
                break;
            default:
                break;
        }
        // In "hg(saaa)tB" the g is read at index 1 and the parenthesis seen at 2, so the inner
        // call starts at 3, builds four children under g and returns 8, where the t follows. The
        // child just made becomes the parent of the inner level.
        if (pos < shape.size() && shape[pos] == '(') pos = buildChildren(e, child, shape, pos + 1);
        // A bar's own parts come after the children its shape lists.
        if (kind == 'b') buildBar(e, child.add<hpBarScript2>(), child);
        if (kind == 'B') {
            auto& bar = child.add<hpBarScript>();
            GameObject& fill = buildBar(e, bar, child);
            // hpBarScript::setHP switches the holder on through this link and shifts the fill
            // through the next one. The other bar kind needs neither, since it only changes the
            // fill's width.
            bar.hpBarObj = child.handle();
            bar.hpRightBarObj = fill.handle();
            // Small, above the visual.
            child.transform().localScale = {0.25f, 0.25f, 1};
            // The offset is in the parent's units, so the holder's own scale does not shrink it;
            // that scale makes the full fill 0.59 wide. The z puts the bar in front of a text at
            // -0.01.
            child.setLocalPosition({0, 0.55f, -0.02f});
        }
    }
    // Reached at the end of the text, by the outermost level or by a level whose parenthesis was
    // left open.
    return pos;
}

// Searches direct children only. This matters for the text: the value text of a bar lies one level
// deeper, under its holder, and must not be taken for the creature's number or the pet's name.
// Null when no direct child has the component.
template <class T>
T* firstChildWith(const GameObject& root) {
    for (std::size_t i = 0; i < root.childCount(); ++i)
        if (T* t = root.child(static_cast<long long>(i))->get<T>()) return t;
    return nullptr;
}

// The steps depend on each other: the children have to exist before text and bar can be found, and
// the root's script has to be added before the bar can be linked to it.
GameObject& buildVisual(Engine& e, const TemplateShape& shape) {
    GameObject& root = e.create(std::string(shape.name));
    auto& sprite = root.add<SpriteRenderer>();
    sprite.sprite = std::string(shape.name);
    sprite.size = visualSize(shape.name);
    buildChildren(e, root, shape.children, 0);
    // A holder's bar and its text (the creatures' number, the pets' name) are its first such
    // children.
    TextMesh* text = firstChildWith<TextMesh>(root);
    // Null for a shape without B at its top level.
    hpBarScript* bar = firstChildWith<hpBarScript>(root);
    // Only these kinds get a script on the root. A plain visual may still own a bar, as "upgen"
    // does, but no root script is given a link to it.
    switch (shape.root) {
        case R::Creature:
            root.add<zombieScript>().r = text;
            break;
        case R::Beast:
            root.add<Wolf>().r = text;
            break;
        case R::Dog:
            root.add<Dog>().nameTag = text;
            break;
        case R::Dog2:
            root.add<Dog2>().nameTag = text;
            break;
        case R::Turret:
            root.add<Turret>();
            break;
        case R::Flag:
            root.add<flag>();
            break;
        case R::Plain:
            break;
    }
    // One assignment serves each script added above that counts as a BarHolder; it has to follow
    // the switch, since before it there is nothing to find.
    if (auto* holder = root.get<BarHolder>()) holder->_hpBarScript = bar;
    // Both calls come after the shape's children are in place, so what they append cannot take an
    // index that the shape text fixes.
    addCreatureParts(e, root, shape.name, shape.root);
    addShotCollider(e, root, shape.name);
    return root;
}

}  // namespace

std::span<const TemplateShape> objectTemplateShapes() {
    return kShapes;
}

// Compares exactly, case included, and returns null for an unknown name, so the caller has to test
// the result. The pointer leads into the fixed table and stays valid for the whole run.
const TemplateShape* shapeOf(std::string_view name) {
    for (const TemplateShape& s : kShapes)
        if (s.name == name) return &s;
    return nullptr;
}

// Creates no object itself: each maker runs when the engine is asked for its template, and each
// run builds a new tree.
void registerObjectTemplates(Engine& engine) {
    // The container starts without a visual; until setVisual gives it one, its fixed step returns
    // at once.
    engine.registerTemplate(std::string(kEmptyObjectTemplate), [](Engine& e) -> GameObject& {
        GameObject& root = e.create("emptyObject");
        root.add<objectScript>();
        return root;
    });
    engine.registerTemplate(std::string(kSnowTileTemplate), [](Engine& e) -> GameObject& {
        GameObject& root = e.create("snowTile");
        auto& sprite = root.add<SpriteRenderer>();
        sprite.sprite = "snowTile";
        sprite.color = Color::rgba8(0, 0, 0, 170);
        // The same size as one dark-tile cell, kTileX by kTileY, so tiles placed by
        // darkTilePosition meet without gap or overlap. The colour is black at alpha 170, which
        // lets the ground show through.
        sprite.size = {10.22f, 6.8133335f};
        return root;
    });
    // The makers keep a reference to their row and run long after this loop. That works because
    // the table has static storage; a reference into a local copy would dangle.
    for (const TemplateShape& shape : kShapes)
        engine.registerTemplate(std::string(shape.name), [&shape](Engine& e) -> GameObject& {
            GameObject& visual = buildVisual(e, shape);
            // Comes last because it adds to a finished visual.
            addNpcParts(visual, shape.name);
            return visual;
        });
}

}  // namespace rot::world
