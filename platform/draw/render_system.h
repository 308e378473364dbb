// RenderSystem: draws the scene each frame through one backend.
//
// Every enabled SpriteRenderer, TextMesh and LineRenderer on an active object adds itself to the
// frame's draw list; the list is sorted so a larger z is drawn behind (equal z: in the order the
// renderers were enabled), seen through the main camera (layers outside its culling mask are
// skipped), and then the overlay (the UI canvases) is drawn on top. With no camera in the scene
// only the background and the overlay are drawn.
#pragma once

#include <cstddef>
#include <filesystem>
#include <functional>
#include <memory>
#include <vector>

#include "platform/core/engine_system.h"
#include "platform/render/draw_list.h"
#include "platform/render/font.h"
#include "platform/render/render_backend.h"
#include "platform/render/sprite_library.h"
#include "platform/render/text_renderer.h"

namespace rot {

class Camera;
class Component;

// A component that draws into the world pass.
class WorldDrawable {
  public:
    virtual ~WorldDrawable() = default;
    virtual void addDrawItems(gfx::DrawList& list) const = 0;

  private:
    friend class RenderSystem;
    // Where the render system lists it, so hiding it costs no search.
    mutable std::size_t drawSlot_ = static_cast<std::size_t>(-1);
};

class RenderSystem final : public EngineSystem {
  public:
    // The backend is owned by the system. assetsRoot holds sprites/ (may be missing).
    RenderSystem(std::unique_ptr<gfx::RenderBackend> backend, std::filesystem::path assetsRoot);
    ~RenderSystem() override;

    gfx::RenderBackend& backend() { return *backend_; }
    gfx::SpriteLibrary& sprites() { return *sprites_; }
    gfx::FontCache& fonts() { return *fonts_; }
    gfx::TextRenderer& text() { return *text_; }

    // Drawn after the world, e.g. the UI canvases.
    using Overlay =
        std::function<void(gfx::RenderBackend&, gfx::SpriteLibrary&, gfx::TextRenderer&)>;
    void setOverlay(Overlay overlay) { overlay_ = std::move(overlay); }

    // The first enabled camera on an active object, or nullptr.
    Camera* mainCamera() const;
    // The camera maths of the main camera for the backend's current size (a default camera when
    // there is none).
    gfx::OrthoCamera cameraView() const;

    // Writes a PNG of the next drawn frame (after it is drawn). The callback gets the result.
    void requestScreenshot(std::filesystem::path file, std::function<void(bool)> done = {});
    // When on, a frame is drawn into the backend only when a screenshot will take it; the other
    // frames still build their draw list (drawnItemCount() counts it) but draw nothing. For a
    // picture nobody sees but screenshots: an offscreen backend.
    void setDrawOnlyForScreenshots(bool on) { drawOnlyForScreenshots_ = on; }
    size_t drawnItemCount() const { return lastItemCount_; }

    void draw(Engine& engine) override;

    // Registration, called by the drawing components when they become active and enabled.
    void addDrawable(const WorldDrawable* d);
    void removeDrawable(const WorldDrawable* d);
    void addCamera(Camera* c);
    void removeCamera(Camera* c);

  private:
    void closeHoles();

    std::unique_ptr<gfx::RenderBackend> backend_;
    std::unique_ptr<gfx::FontCache> fonts_;
    std::unique_ptr<gfx::SpriteLibrary> sprites_;
    std::unique_ptr<gfx::TextRenderer> text_;
    // In the order they were shown; a hidden one leaves a hole until the next draw closes it.
    std::vector<const WorldDrawable*> drawables_;
    std::size_t holes_ = 0;
    std::vector<Camera*> cameras_;
    gfx::DrawList list_;
    Overlay overlay_;
    std::filesystem::path screenshot_;
    std::function<void(bool)> screenshotDone_;
    size_t lastItemCount_ = 0;
    bool drawOnlyForScreenshots_ = false;
};

}  // namespace rot
