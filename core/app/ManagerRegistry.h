#pragma once

#include <cstddef>
#include <memory>
#include <vector>

#include "core/app/IManager.h"
#include "core/app/ITickable.h"
#include "core/app/ManagerEntry.h"
#include "core/bus/MsgHandler.h"
#include "engine/time/ScopedTimer.h"

namespace core {

// Builds every manager in a fixed order and fans the frame's tick out to them.
//
// Constructing it builds the base managers (the bus first, so every later handler
// joins it) and initialises them, then joins the bus itself and listens to
// InitMgrCtrl, then registers its tick with the time manager (until it is destroyed). InitMgrCtrl builds
// the game managers, initialises them in the same order and answers 1. The tick
// goes to the base managers, then the game managers, each that ticks, in order;
// before InitMgrCtrl only the base managers tick.
class ManagerRegistry : public MsgHandler {
public:
    // The game hands in its tables (the launch plan's); tests build registries of stand-ins.
    ManagerRegistry(std::vector<ManagerEntry> baseTable, std::vector<ManagerEntry> gameTable);
    ~ManagerRegistry() override;

    // The InitMgrCtrl handler.
    IMsgResult* Init(IMsg& msg);
    // The time manager's callback: the frame's game milliseconds.
    void OnTick(float deltaMs);

    size_t BaseCount() const { return base_.size(); }
    size_t GameCount() const { return game_.size(); }
    IManager& BaseAt(size_t i) const { return *base_[i].manager; }
    IManager& GameAt(size_t i) const { return *game_[i].manager; }
    // The first manager of type T, base or game; nullptr when none.
    template <class T>
    T* Find() const {
        for (const auto& m : base_) {
            if (auto* t = dynamic_cast<T*>(m.manager.get())) {
                return t;
            }
        }
        for (const auto& m : game_) {
            if (auto* t = dynamic_cast<T*>(m.manager.get())) {
                return t;
            }
        }
        return nullptr;
    }

protected:
    // The registry is built before the bus exists; it joins the bus itself later.
    void RegisterSelf() override {}

private:
    struct Built {
        std::unique_ptr<IManager> manager;
        ITickable* tickable;
    };
    static std::vector<Built> Build(const std::vector<ManagerEntry>& table, const char* which);

    std::vector<ManagerEntry> gameTable_;
    std::vector<Built> base_;
    std::vector<Built> game_;
    bool gameBuilt_ = false;
    // The time manager's timer that ticks us; it stops when the registry goes.
    engine::ScopedTimer tick_;
};

}  // namespace core
