#pragma once

#include "core/bus/MsgBus.h"
#include "engine/render/Renderer.h"
#include "engine/time/Time.h"
