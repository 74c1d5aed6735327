#pragma once

#include "features/home/SplashMgr.h"
#include "tools/probe/Probe.h"
