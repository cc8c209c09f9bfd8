#pragma once

#include <cstdint>

// Which side of the road an obstacle stands on; a left one is mirrored.
enum class ObstacleLocation : std::int32_t { None = 0, Left = 1, Mid = 2, Right = 3 };
