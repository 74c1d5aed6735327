#pragma once

#include "engine/render/UiMaterial.h"
#include "game/board/GameScene.h"
#include "services/host/SDKUtils.h"
