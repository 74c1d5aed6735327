#pragma once

#include "core/bus/MsgBus.h"
#include "engine/log/Log.h"
#include "features/home/SplashMgr.h"
