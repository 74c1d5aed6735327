/*
 * Walks the first-run guide through its steps: each Advance moves step on and sends the message
 * for the new step, until a call past step 4 clears active.
 */
#include "game/play/GuideSteps.h"

#include "core/bus/MsgId.h"
#include "core/bus/MsgSender.h"
#include "core/data/PlayerPrefsMgr.h"
#include "engine/app/ResetRegistry.h"

namespace game {

std::function<void(glm::vec2)> GuideSteps::ShowTap;
std::function<void(glm::vec2, glm::vec2)> GuideSteps::ShowSwipe;
std::function<void()> GuideSteps::HidePointer;

void GuideSteps::ResetForTests() {
    ShowTap = nullptr;
    ShowSwipe = nullptr;
    HidePointer = nullptr;
}

GuideSteps::GuideSteps() : active(core::PlayerPrefsMgr::GetInt(kPrefKey, 0) == 0) {
    core::PlayerPrefsMgr::SetInt(kPrefKey, 1);
}

void GuideSteps::Advance() {
    if (!active) {
        return;
    }
    if (step > 4) {
        active = false;
        return;
    }
    switch (step) {
        case 0:
            step = 1;
            core::MsgSender::SendNil(core::MsgId::Voxa3DGuide1);
            break;
        case 1:
        case 2:
            step += 1;
            core::MsgSender::SendNil(core::MsgId::Voxa3DGuide2);
            break;
        case 3:
            step = 4;
            core::MsgSender::SendNil(core::MsgId::Voxa3DGuide4);
            break;
        default:
            // The step is set before the message goes out, because the listener for
            // Voxa3DGuide4Stop calls Advance again. That call must find 5 and end the guide; with
            // 4 it would send the message once more, without end.
            step = 5;
            core::MsgSender::SendNil(core::MsgId::Voxa3DGuide4Stop);
            break;
    }
}

namespace {
const engine::ResetRegistry::Registration kReset{engine::ResetStage::Game, "game::GuideSteps",
                                                 &GuideSteps::ResetForTests};
}  // namespace

}  // namespace game
