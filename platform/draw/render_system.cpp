/*
 * Gathers draw items from the registered drawables each frame, sends them to the backend, then
 * draws the overlay and takes a pending screenshot. Drawables and cameras are listed by raw
 * pointer, so they have to be removed before they die. A drawable also stores its own index in the
 * list, which makes removal cheap.
 */
#include "platform/draw/render_system.h"

#include <algorithm>

#include "platform/base/log.h"
#include "platform/core/engine.h"
#include "platform/draw/camera.h"

namespace rot {

namespace {

// One line at the end of a run, so a test of the whole program can tell which names lacked a
// picture.
void logPlaceholders(const gfx::SpriteLibrary& sprites) {
    constexpr size_t kNamesShown = 200;
    std::string line = "render: " + std::to_string(sprites.placeholdersDrawn()) +
                       " placeholder drawings, " +
                       std::to_string(sprites.placeholderNames().size()) + " names:";
    size_t shown = 0;
    for (const std::string& name : sprites.placeholderNames()) {
        // With 201 names, 200 are written and the last one becomes the dots.
        if (shown++ == kNamesShown) {
            line += " ...";
            break;
        }
        line += " " + name;
    }
    log::info(line);
}

}  // namespace

// Members are initialised in the header's order; sprites_ and text_ are built from the ones before
// them, so that order has to hold.
RenderSystem::RenderSystem(std::unique_ptr<gfx::RenderBackend> backend,
                           std::filesystem::path assetsRoot)
    : backend_(std::move(backend)),
      fonts_(std::make_unique<gfx::FontCache>()),
      sprites_(std::make_unique<gfx::SpriteLibrary>(std::move(assetsRoot), fonts_.get())),
      text_(std::make_unique<gfx::TextRenderer>(*backend_, *fonts_)) {}

RenderSystem::~RenderSystem() {
    if (sprites_) logPlaceholders(*sprites_);
    // The text renderer was built on the backend and the fonts, so it goes first; the textures
    // then need a live backend to be released.
    text_.reset();
    if (sprites_ && backend_) sprites_->releaseTextures(*backend_);
}

Camera* RenderSystem::mainCamera() const {
    for (Camera* c : cameras_)
        if (c->isActiveAndEnabled()) return c;
    return nullptr;
}

gfx::OrthoCamera RenderSystem::cameraView() const {
    if (Camera* c = mainCamera()) return c->view();
    gfx::OrthoCamera v;
    v.setScreenSize(backend_->width(), backend_->height());
    return v;
}

// Holds one request: a second one before the next drawn frame replaces both file and callback.
void RenderSystem::requestScreenshot(std::filesystem::path file, std::function<void(bool)> done) {
    screenshot_ = std::move(file);
    screenshotDone_ = std::move(done);
}

void RenderSystem::addDrawable(const WorldDrawable* d) {
    d->drawSlot_ = drawables_.size();
    drawables_.push_back(d);
}

void RenderSystem::removeDrawable(const WorldDrawable* d) {
    const std::size_t slot = d->drawSlot_;
    // A slot that is unset or holds another pointer falls through to a search; a drawable that is
    // not listed leaves the list unchanged.
    if (slot < drawables_.size() && drawables_[slot] == d) {
        drawables_[slot] = nullptr;
        ++holes_;
    } else if (auto it = std::find(drawables_.begin(), drawables_.end(), d);
               it != drawables_.end()) {
        *it = nullptr;
        ++holes_;
    }
    d->drawSlot_ = static_cast<std::size_t>(-1);
}

// Compacts in place and keeps the order, which decides between equal depths: [A, hole, C] becomes
// [A, C], and C's slot goes from 2 to 1.
void RenderSystem::closeHoles() {
    if (holes_ == 0) return;
    std::size_t out = 0;
    for (const WorldDrawable* d : drawables_) {
        if (!d) continue;
        d->drawSlot_ = out;
        drawables_[out++] = d;
    }
    drawables_.resize(out);
    holes_ = 0;
}

void RenderSystem::addCamera(Camera* c) {
    cameras_.push_back(c);
}

void RenderSystem::removeCamera(Camera* c) {
    auto it = std::find(cameras_.begin(), cameras_.end(), c);
    if (it != cameras_.end()) cameras_.erase(it);
}

void RenderSystem::draw(Engine&) {
    Camera* cam = mainCamera();
    list_.clear();
    // Has to come before the loop below, which calls through each pointer without a null check.
    closeHoles();
    if (cam) {
        for (const WorldDrawable* d : drawables_) d->addDrawItems(list_);
    }
    lastItemCount_ = list_.size();
    if (drawOnlyForScreenshots_ && screenshot_.empty()) return;
    const Color bg = cam ? cam->background : Color::rgba8(20, 22, 26);
    backend_->beginFrame({bg.r, bg.g, bg.b, 1});
    if (cam) list_.execute(*backend_, *sprites_, *text_, cam->view());
    if (overlay_) overlay_(*backend_, *sprites_, *text_);
    if (!screenshot_.empty()) {
        const bool ok = backend_->saveScreenshotPng(screenshot_);
        if (!ok) log::error("screenshot: could not write " + screenshot_.string());
        // Cleared before the callback runs, so the callback can itself request the next
        // screenshot.
        screenshot_.clear();
        if (auto done = std::move(screenshotDone_)) done(ok);
    }
    backend_->endFrame();
}

}  // namespace rot
