#pragma once

#include "../../features/tasks/TaskType.h"
#include "Local.h"
#include "features/tasks/TaskType.h"
#include "services/host/SDKUtils.h"
