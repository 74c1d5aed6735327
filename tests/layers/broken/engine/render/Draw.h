#pragma once

#include "engine/render/Gl.h"
#include "engine/ui/GObject.h"
