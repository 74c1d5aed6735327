/*
 * Supplies the steps of the Load template: Read fetches and unwraps the file, SplitLines and
 * HasRows check its shape, and ColumnNames and SplitCells cut the lines up. The lines and cells
 * are views into the decoded text, so that string must outlive them, as it does in Load. A file
 * that cannot be read or decoded gives none, while a bad cell is only logged.
 */
#include "core/data/TableLoader.h"

#include "core/data/Base64.h"
#include "core/data/Tables.h"
#include "engine/app/ResetRegistry.h"
#include "engine/assets/Assets.h"
#include "engine/log/Log.h"

namespace core {
namespace {

constexpr std::string_view kMarker = "zorvane";
constexpr std::string_view kBom = "\xEF\xBB\xBF";

// Every "{n}" replaced by args[n].
std::string Fill(std::string_view pattern, std::initializer_list<std::string_view> args) {
    std::string out;
    for (size_t i = 0; i < pattern.size(); ++i) {
        // Only a single digit that indexes an existing argument is replaced; with five arguments
        // "{9}" is copied as it stands. Inserted text is not scanned again, so a cell holding
        // "{0}" is logged unchanged.
        if (pattern[i] == '{' && i + 2 < pattern.size() && pattern[i + 2] == '}' && pattern[i + 1] >= '0' &&
            static_cast<size_t>(pattern[i + 1] - '0') < args.size()) {
            out += *(args.begin() + (pattern[i + 1] - '0'));
            // With the loop's own increment this steps over all three characters of the
            // placeholder.
            i += 2;
        } else {
            out.push_back(pattern[i]);
        }
    }
    return out;
}

}  // namespace

std::optional<std::string> TableLoader::Decode(std::string_view raw, std::string_view name) {
    // substr clamps to the text's length, so a file shorter than the mark just compares unequal.
    if (raw.substr(0, kBom.size()) == kBom) {
        raw.remove_prefix(kBom.size());
    }
    if (raw.find(kMarker) == std::string_view::npos) {
        return std::string(raw);
    }
    std::string payload;
    payload.reserve(raw.size());
    // Joins the pieces between markers. "QUzorvaneJD" has a hit at 2, so "QU" is taken, the search
    // resumes at 9 and "JD" completes "QUJD", which decodes to "ABC".
    for (size_t pos = 0;;) {
        const size_t hit = raw.find(kMarker, pos);
        payload.append(raw.substr(pos, hit == std::string_view::npos ? std::string_view::npos : hit - pos));
        if (hit == std::string_view::npos) {
            break;
        }
        pos = hit + kMarker.size();
    }
    std::optional<std::string> text = Base64::Decode(payload);
    if (!text) {
        engine::Log::Error("表格文件解码失败(Base64格式错误)：" + std::string(name));
        return std::nullopt;
    }
    // The encoded text can carry a mark of its own, which the first check could not see.
    if (text->substr(0, kBom.size()) == kBom) {
        text->erase(0, kBom.size());
    }
    return text;
}

std::vector<std::string_view> TableLoader::SplitLines(std::string_view text) {
    std::vector<std::string_view> lines;
    size_t start = 0;
    // Runs one step past the last character so that a final line without a line end is still
    // emitted.
    for (size_t i = 0; i <= text.size(); ++i) {
        if (i == text.size() || text[i] == '\r' || text[i] == '\n') {
            // CR LF leaves an empty span between its two characters, which is dropped here. Logged
            // row numbers therefore count non-empty lines only.
            if (i > start) {
                lines.push_back(text.substr(start, i - start));
            }
            start = i + 1;
        }
    }
    return lines;
}

std::vector<std::string_view> TableLoader::SplitCells(std::string_view line) {
    std::vector<std::string_view> cells;
    size_t start = 0;
    for (;;) {
        const size_t tab = line.find('\t', start);
        if (tab == std::string_view::npos) {
            // The rest of the line is a cell even when empty: "a" followed by a tab gives two
            // cells, and a line without tabs gives one.
            cells.push_back(line.substr(start));
            return cells;
        }
        cells.push_back(line.substr(start, tab - start));
        start = tab + 1;
    }
}

std::vector<std::string_view> TableLoader::ColumnNames(std::string_view line) {
    std::vector<std::string_view> names;
    for (std::string_view cell : SplitCells(line)) {
        // Numbering closes up over a gap: with ID, an empty name and Name, the second cell of each
        // data line belongs to Name.
        if (!cell.empty()) {
            names.push_back(cell);
        }
    }
    return names;
}

std::optional<std::string> TableLoader::Read(std::string_view name) {
    if (name.empty()) {
        engine::Log::Error("表名有问题");
        return std::nullopt;
    }
    const std::string path = "cfg/" + std::string(name);
    std::optional<std::string> raw = engine::Assets::LoadText(path);
    if (!raw) {
        engine::Log::Error("表格文件不存在：" + path);
        return std::nullopt;
    }
    return Decode(*raw, name);
}

bool TableLoader::HasRows(const std::vector<std::string_view>& lines, std::string_view name) {
    // Also guards Load, which reads lines[1] and reserves lines.size() - 2 without checking again.
    if (lines.size() <= 2) {
        engine::Log::Error("表格文件行数错误，【1】属性名称【2】变量名称【3-...】值：" + std::string(name));
        return false;
    }
    return true;
}

// Row and column arrive counted from 1, so the first data line is reported as row 3.
void TableLoader::LogCellError(size_t row, size_t column, std::string_view field, std::string_view want,
                               std::string_view cell) {
    // The to_string temporaries live until the end of this statement, which keeps the views passed
    // to Fill valid.
    engine::Log::Error(Fill("表数据错误: Row={0} Column={1} Name={2} Want={3} Get={4}",
                            {std::to_string(row), std::to_string(column), field, want, cell}));
}

namespace {
// Every table reads its file through here, so whatever links a table links this reset of
// them all; the tables themselves register nothing.
const engine::ResetRegistry::Registration kTablesReset{engine::ResetStage::Core, "core::Tables",
                                                       &Tables::ResetForTests};
}  // namespace

}  // namespace core
