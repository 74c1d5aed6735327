#pragma once

#include "app/GameWiring.h"
#include "game/state/GameState.h"
