#pragma once

#include "app/GameWiring.h"
#include "engine/render/Renderer.h"
#include "support/Harness.h"
