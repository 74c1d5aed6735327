/*
 * Describes the columns of a level row and draws one shape id from its list. The draw comes before
 * the parsing, so a malformed id is noticed only when it is the one drawn.
 */
#include "core/data/records/Voxa3dLevel.h"

#include <string>
#include <vector>

#include "core/data/Random.h"
#include "engine/log/Log.h"

namespace core {

std::span<const TableColumn<Voxa3dLevel>> Voxa3dLevel::Columns() {
    static const TableColumn<Voxa3dLevel> columns[] = {
        Column<&Voxa3dLevel::ID>("ID"),
        Column<&Voxa3dLevel::shape_ids>("shape_ids"),
        Column<&Voxa3dLevel::time>("time"),
        Column<&Voxa3dLevel::gold_blocks>("gold_blocks"),
    };
    return columns;
}

int32_t Voxa3dLevel::PickShapeId(std::string_view shapeIds) {
    std::string_view part = shapeIds;
    if (shapeIds.find('|') != std::string_view::npos) {
        std::vector<std::string_view> parts;
        size_t start = 0;
        for (;;) {
            const size_t bar = shapeIds.find('|', start);
            // After the last bar the length is npos, which takes the rest: "12|7" gives "12" from
            // 0 and "7" from 3.
            parts.push_back(shapeIds.substr(start, bar == std::string_view::npos ? bar : bar - start));
            if (bar == std::string_view::npos) {
                break;
            }
            start = bar + 1;
        }
        // A bar was found, so parts holds at least two entries and the range is never 0.
        part = parts[static_cast<size_t>(Random::Below(static_cast<int32_t>(parts.size())))];
    }
    if (auto id = TableCell::ParseInt32(part)) {
        return *id;
    }
    engine::Log::Error("关卡形状编号错误：" + std::string(shapeIds));
    return 0;
}

}  // namespace core
