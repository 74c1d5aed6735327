/*
 * Answers the messages that open and hide the home screen and the exit window, and reads the back
 * key on each tick. Both windows are built on first request and then kept, so the hide and refresh
 * handlers must cope with a home screen that does not exist yet. The back key does not open the
 * exit window itself but sends OpenExitWnd, which the handler set up in Init takes.
 */
#include "features/home/MainMgr.h"

#include "core/bus/MsgRstInt.h"
#include "core/bus/MsgSender.h"
#include "core/data/PlayerPrefsMgr.h"
#include "core/ui/WindowManager.h"
#include "engine/input/Input.h"
#include "engine/log/Log.h"
#include "features/home/MainWnd.h"
#include "features/settings/ExitWnd.h"

namespace features {

MainMgr::MainMgr() = default;
// Defined here, where ExitWnd and MainWnd are complete types; the header only declares them, and
// unique_ptr needs the full type to delete.
MainMgr::~MainMgr() = default;

void MainMgr::Init() {
    using core::MsgId;
    Listen(MsgId::OpenMain, [this](core::IMsg&) -> core::IMsgResult* {
        OpenMain();
        return nullptr;
    });
    Listen(MsgId::HideMain, [this](core::IMsg&) -> core::IMsgResult* {
        if (main_ != nullptr) {
            main_->Hide();
        }
        return nullptr;
    });
    Listen(MsgId::OpenExitWnd, [this](core::IMsg&) -> core::IMsgResult* {
        if (exit_ == nullptr) {
            exit_ = std::make_unique<ExitWnd>();
        }
        exit_->Open();
        return core::MsgRstInt::True();
    });
    Listen(MsgId::RefashLifeNum, [this](core::IMsg&) -> core::IMsgResult* {
        if (MainOpen()) {
            main_->RefreshLives();
        }
        return nullptr;
    });
    Listen(MsgId::RefashMainMoreGame, [this](core::IMsg&) -> core::IMsgResult* {
        if (MainOpen()) {
            main_->RefreshMoreGame(true);
        }
        return nullptr;
    });
}

// Each call stores 1, so asking uses up the answer: the first call gives true, later ones false.
bool MainMgr::FirstLogin() {
    const int32_t before = core::PlayerPrefsMgr::GetInt(kFirstLoginKey, 0);
    core::PlayerPrefsMgr::SetInt(kFirstLoginKey, 1);
    return before == 0;
}

void MainMgr::OpenMain() {
    if (FirstLogin()) {
        engine::Log::Info("MainMgr: the first launch goes straight into the first level");
        core::MsgSender::SendNil(core::MsgId::OpenVoxa3d);
        return;
    }
    if (main_ == nullptr) {
        main_ = std::make_unique<MainWnd>();
    }
    main_->Open();
}

bool MainMgr::MainOpen() const {
    return main_ != nullptr && main_->IsOpen();
}

bool MainMgr::Tick(float /*deltaMs*/) {
    if (!engine::Input::GetKeyDown(engine::KeyCode::Escape)) {
        return true;
    }
    // The back key asks to quit only from the screen underneath: with a window above
    // it (pause, settings, the lives window, the exit window itself) it does nothing here.
    int shown = 0;
    if (core::WindowManager* wm = core::WindowManager::Instance) {
        for (const core::IWindow* w : wm->Windows()) {
            shown += w->IsShown() ? 1 : 0;
        }
    }
    // The home screen alone counts 1 and asks; with the settings above it the count is 2 and the
    // key is left alone.
    if (shown > 1) {
        return true;
    }
    engine::Log::Info("MainMgr: back key; asking before quitting");
    core::MsgSender::SendNil(core::MsgId::OpenExitWnd);
    return true;
}

}  // namespace features
