/*
 * Flies one icon along a curve, driven by a caller that passes elapsed milliseconds to Step. Init
 * stores the flight's data and computes its points; the UI object is made or reused when the delay
 * runs out. From then on each step updates position and scale and copies them onto the icon. The
 * callback runs on the step after the last point is reached, and Reset readies the object for
 * another flight.
 */
#include "services/fx/Beizer.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

#include "core/app/AppParam.h"
#include "core/ui/UiUtil.h"
#include "engine/log/Log.h"
#include "engine/ui/GComponent.h"
#include "engine/ui/GRoot.h"
#include "engine/ui/UIPackage.h"
#include "services/fx/BezierUtil.h"

namespace services {

Beizer::Beizer() = default;
Beizer::~Beizer() = default;

void Beizer::Init(glm::vec2 start, glm::vec2 end, Callback cb, float delay, int32_t sideOffset,
                  std::weak_ptr<engine::ui::GObject> img, float startScale, std::string_view url) {
    url_.assign(url);
    callback = std::move(cb);
    delayMs = delay;
    img_ = std::move(img);
    scale = startScale;
    pointIndex = 0;

    const glm::vec2 d = end - start;
    const float length = glm::length(d);
    glm::vec2 u(0.0f);
    glm::vec2 n(0.0f);
    // For start (0, 0), end (100, 0) and offset 150, u is (1, 0), n is (0, -1) and the control
    // point c is (40, -150). With equal ends both vectors stay zero, which avoids a division by
    // zero and puts the whole path on one spot.
    if (length > 0.00001f) {
        u = d / length;
        n = glm::vec2(u.y, -u.x);
    }
    // The apex sits 10 units back toward the start and bends sideways by the offset.
    const glm::vec2 c = (start + end) * 0.5f - 10.0f * u + static_cast<float>(sideOffset) * n;
    path = BezierUtil::QuadraticPath(kPathPoints, glm::vec3(start, 0.0f), glm::vec3(c, 0.0f),
                                     glm::vec3(end, 0.0f));
}

bool Beizer::Step(float deltaMs) {
    if (path.empty()) {
        return true;
    }
    // A delay of 100 with steps of 16 goes negative on the seventh step, which shows the icon and
    // goes straight on to the path code. A delay of 0 needs a step above 0 to begin.
    if (delayMs >= 0.0f) {
        delayMs -= deltaMs;
        if (delayMs < 0.0f) {
            Appear();
        }
        if (delayMs >= 0.0f) {
            return false;
        }
    }

    if (pointIndex < static_cast<int32_t>(path.size())) {
        const glm::vec2 target(path[static_cast<size_t>(pointIndex)]);
        const glm::vec2 toTarget = target - position_;
        const float distance = glm::length(toTarget);
        const float maxMove = speed * deltaMs;
        // One step reaches at most one point, and distance left over on arrival is dropped. At 16
        // ms the limit is 14.4 units.
        if (distance <= maxMove || distance == 0.0f) {
            position_ = target;
        } else {
            position_ += toTarget / distance * maxMove;
        }

        // Icons that start above scale 1 shrink to 1 over their last stretch.
        const float toEnd = glm::length(glm::vec2(path.back()) - position_);
        // A start scale of 2 begins to shrink 200 units from the end: 1.5 at 150 units, 1 from 100
        // units on.
        if (toEnd < scale * 100.0f) {
            iconScale_ = std::max(toEnd * 0.01f, 1.0f);
        }
        MirrorOntoIcon();

        const glm::vec2 left = target - position_;
        if (glm::dot(left, left) < 0.0000000001f) {
            ++pointIndex;
        }
        return false;
    }

    // Taken out first: the callback may start new flights, and this one is done either way.
    Callback done = std::move(callback);
    // A moved-from function has an unspecified value, so it is cleared explicitly. The empty path
    // makes a repeated Step return true without a second callback.
    callback = nullptr;
    path.clear();
    if (done) {
        done();
    }
    return true;
}

void Beizer::Reset() {
    path.clear();
    callback = nullptr;
    pointIndex = 0;
    delayMs = -1.0f;
    img_.reset();
    scale = 1.0f;
    iconScale_ = 1.0f;
    url_.clear();
    position_ = glm::vec2(-5000.0f, -5000.0f);
    MirrorOntoIcon();
}

void Beizer::Appear() {
    // A disposed icon never comes back (the UI root was replaced): make a new one.
    if (go_ != nullptr && go_->IsDisposed()) {
        go_.reset();
        triedCreate_ = false;
    }
    // One attempt per object, and Reset leaves the flag alone, so a missing UI item is not
    // requested and logged again on its later flights.
    if (go_ == nullptr && !triedCreate_) {
        triedCreate_ = true;
        engine::ui::UIPackage::AddPackage("UI/UtilsPkg");
        go_ = engine::ui::UIPackage::CreateObject("UtilsPkg", "iconfly_Nolight");
        if (go_ == nullptr) {
            engine::Log::Warning("飞行图标组件缺失: UtilsPkg/iconfly_Nolight");
        } else {
            go_->SetTouchable(false);
            core::UiUtil::SetLayerRecursive(*go_, core::AppParam::CoinTopLayer);
        }
    }
    if (go_ != nullptr) {
        engine::ui::GRoot& root = engine::ui::GRoot::Inst();
        if (go_->Parent() != &root) {
            root.AddChild(go_);
        }
        auto* com = dynamic_cast<engine::ui::GComponent*>(go_.get());
        std::shared_ptr<engine::ui::GObject> icon = com != nullptr ? com->GetChild("icon") : nullptr;
        if (icon != nullptr) {
            icon->SetIcon(IconUrl());
        }
        root.BringToFront(*go_);
    }
    // The first point lies at t = 1/10 of the curve, not at start. Step returns early on an empty
    // path, so front() is valid here.
    position_ = glm::vec2(path.front());
    iconScale_ = scale;
    MirrorOntoIcon();
}

std::string Beizer::IconUrl() const {
    if (!url_.empty()) {
        return url_;
    }
    // Before the game's package is loaded, the shared package's coin stands in.
    if (engine::ui::UIPackage::TexturePathOf(kCoinIcon).empty()) {
        return std::string(kSharedCoinIcon);
    }
    return std::string(kCoinIcon);
}

void Beizer::MirrorOntoIcon() {
    if (go_ == nullptr) {
        return;
    }
    go_->SetPosition(position_);
    go_->SetScale(iconScale_, iconScale_);
}

}  // namespace services
