#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/data/TableColumn.h"

namespace core {

// Parses a table file ("cfg/" + name) into records of type R. R lists its columns
// with a static Columns(). The file:
// - may be wrapped: when the text holds the marker word "zorvane", every marker is
//   removed and the rest is Base64 of the UTF-8 table text;
// - lines end at CR or LF, empty lines are dropped;
// - line 1 holds display names (not read), line 2 the column names separated by
//   tabs (empty names dropped before numbering), lines 3 on one record each, cells
//   separated by tabs with empty cells kept (cell n belongs to column n).
// A cell that does not convert is logged and leaves its field at the default.
class TableLoader {
public:
    template <class R>
    static std::optional<std::vector<R>> Load(std::string_view name);

    // The table text with the outer wrapping removed; none (and a logged error)
    // when the Base64 behind the marker is broken.
    static std::optional<std::string> Decode(std::string_view raw, std::string_view name);
    static std::vector<std::string_view> SplitLines(std::string_view text);
    // Tab-separated cells, empty ones (trailing too) kept.
    static std::vector<std::string_view> SplitCells(std::string_view line);
    // Line 2's names with the empty cells dropped.
    static std::vector<std::string_view> ColumnNames(std::string_view line);

private:
    // Loads and decodes the file; none (logged) when it cannot be read.
    static std::optional<std::string> Read(std::string_view name);
    // False (logged) when the file has no data line.
    static bool HasRows(const std::vector<std::string_view>& lines, std::string_view name);
    static void LogCellError(size_t row, size_t column, std::string_view field, std::string_view want,
                             std::string_view cell);
};

template <class R>
std::optional<std::vector<R>> TableLoader::Load(std::string_view name) {
    const std::optional<std::string> text = Read(name);
    if (!text) {
        return std::nullopt;
    }
    const std::vector<std::string_view> lines = SplitLines(*text);
    if (!HasRows(lines, name)) {
        return std::nullopt;
    }
    const std::span<const TableColumn<R>> columns = R::Columns();
    const std::vector<std::string_view> names = ColumnNames(lines[1]);
    // Column number -> the record's column of that name, or none.
    std::vector<const TableColumn<R>*> map(names.size(), nullptr);
    for (size_t c = 0; c < names.size(); ++c) {
        for (const TableColumn<R>& column : columns) {
            if (column.name == names[c]) {
                map[c] = &column;
                break;
            }
        }
    }

    std::vector<R> rows;
    rows.reserve(lines.size() - 2);
    for (size_t i = 2; i < lines.size(); ++i) {
        R record{};
        const std::vector<std::string_view> cells = SplitCells(lines[i]);
        for (size_t c = 0; c < map.size() && c < cells.size(); ++c) {
            if (map[c] == nullptr || cells[c].empty()) {
                continue;
            }
            if (!map[c]->assign(record, cells[c])) {
                LogCellError(i + 1, c + 1, map[c]->name, map[c]->typeName, cells[c]);
            }
        }
        rows.push_back(std::move(record));
    }
    return rows;
}

}  // namespace core
