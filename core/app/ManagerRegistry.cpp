#include "core/app/ManagerRegistry.h"

#include <algorithm>
#include <string>

#include "core/bus/MsgBus.h"
#include "core/bus/MsgRstInt.h"
#include "core/time/TimeMgr.h"
#include "engine/log/Log.h"

namespace core {

ManagerRegistry::ManagerRegistry(std::vector<ManagerEntry> baseTable, std::vector<ManagerEntry> gameTable)
    : gameTable_(std::move(gameTable)) {
    base_ = Build(baseTable, "base");
    for (size_t i = 0; i < base_.size(); ++i) {
        base_[i].manager->Init();
    }
    MsgBus::Register(this);
    Listen(MsgId::InitMgrCtrl, [this](IMsg& m) { return Init(m); });
    if (TimeMgr::Instance == nullptr) {
        engine::Log::Error("ManagerRegistry: no time manager; the managers will not tick");
        return;
    }
    tick_ =
        TimeMgr::Instance->AddTimer(TimerKind::Float, [this](int32_t, float deltaMs) { OnTick(deltaMs); });
}

ManagerRegistry::~ManagerRegistry() {
    // No tick reaches managers that are going.
    tick_.Cancel();
    // Game managers lean on the base ones (the bus above all): they go first, each
    // list in reverse order of building.
    while (!game_.empty()) {
        game_.pop_back();
    }
    while (!base_.empty()) {
        base_.pop_back();
    }
}

std::vector<ManagerRegistry::Built> ManagerRegistry::Build(const std::vector<ManagerEntry>& table,
                                                           const char* which) {
    std::vector<ManagerEntry> ordered = table;
    std::stable_sort(ordered.begin(), ordered.end(),
                     [](const ManagerEntry& a, const ManagerEntry& b) { return a.place < b.place; });
    std::vector<Built> built;
    for (const ManagerEntry& entry : ordered) {
        if (!entry.create) {
            engine::Log::Info(std::string("ManagerRegistry: ") + which + " manager " +
                              std::string(entry.name) + " (place " + std::to_string(entry.place) +
                              ") is not built yet");
            continue;
        }
        std::unique_ptr<IManager> m = entry.create();
        if (!m) {
            engine::Log::Error(std::string("ManagerRegistry: ") + which + " manager " +
                               std::string(entry.name) + " could not be built");
            continue;
        }
        ITickable* t = dynamic_cast<ITickable*>(m.get());
        built.push_back(Built{std::move(m), t});
    }
    return built;
}

IMsgResult* ManagerRegistry::Init(IMsg& /*msg*/) {
    // A second set of managers would answer every message twice (coins paid
    // twice, windows opened twice): the game managers are built once.
    if (gameBuilt_) {
        engine::Log::Warning("ManagerRegistry: InitMgrCtrl again; the game managers already exist");
        return MsgRstInt::Get(1);
    }
    gameBuilt_ = true;
    // Handlers built here join the bus inside this dispatch.
    std::vector<Built> built = Build(gameTable_, "game");
    for (Built& b : built) {
        game_.push_back(std::move(b));
    }
    for (size_t i = 0; i < game_.size(); ++i) {
        game_[i].manager->Init();
    }
    return MsgRstInt::Get(1);
}

void ManagerRegistry::OnTick(float deltaMs) {
    // A tick may open windows or build things: walk by index over the current lengths.
    for (size_t i = 0; i < base_.size(); ++i) {
        if (base_[i].tickable != nullptr) {
            base_[i].tickable->Tick(deltaMs);
        }
    }
    for (size_t i = 0; i < game_.size(); ++i) {
        if (game_[i].tickable != nullptr) {
            game_[i].tickable->Tick(deltaMs);
        }
    }
}

}  // namespace core
