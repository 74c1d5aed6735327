/*
 * Keeps analytics events in files and, when a collector is set, sends them on in batches. Write
 * numbers an event, appends it to the file and to unsent_, then either flushes or starts a timer;
 * SendBatch posts the oldest events, and the answer leads to Sent or Failed, which decide when the
 * next batch goes. Two flags, sending_ and waitingBackoff_, keep a second batch from starting.
 * Everything relies on unsent_ being in rising order of number, and on Open having read the files
 * before a number is given out.
 */
#include "engine/sdk/analytics/EventLog.h"

#include <algorithm>
#include <charconv>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <system_error>

#include "engine/app/DataFolder.h"
#include "engine/app/ResetRegistry.h"
#include "engine/log/Log.h"
#include "engine/net/HttpClient.h"
#include "engine/net/ServerSettings.h"
#include "engine/time/Scheduler.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// Held by pointer so that a reset can destroy the log and Instance can build a fresh one.
std::unique_ptr<EventLog>& Held() {
    static std::unique_ptr<EventLog> held;
    return held;
}

// Counts whole milliseconds before dividing, so 1500 ms becomes 1.5.
double WallSeconds() {
    using namespace std::chrono;
    return static_cast<double>(duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count()) /
           1000.0;
}

// A file that cannot be opened reads as empty text, which Open takes as no cursor yet.
std::string ReadWhole(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

}  // namespace

EventLog& EventLog::Instance() {
    auto& held = Held();
    if (!held) {
        held = std::make_unique<EventLog>();
    }
    return *held;
}

std::string EventLog::FilePath() {
    return (fs::path(DataFolder::Path()) / "analytics.jsonl").string();
}

std::string EventLog::RotatedPath() {
    return (fs::path(DataFolder::Path()) / "analytics.1.jsonl").string();
}

std::string EventLog::CursorPath() {
    return (fs::path(DataFolder::Path()) / "analytics.sent").string();
}

// Runs once, on the first Write or Flush. The cursor must be read before the files, because
// ReadFile keeps only events numbered above sentSeq_.
void EventLog::Open() {
    if (opened_) {
        return;
    }
    opened_ = true;
    const std::string cursor = ReadWhole(CursorPath());
    if (!cursor.empty()) {
        int64_t seq = 0;
        auto [end, ec] = std::from_chars(cursor.data(), cursor.data() + cursor.size(), seq);
        // Accepts a number followed by the end of the text or a new line: "120\n" gives 120, while
        // "12x" is refused. On refusal sentSeq_ stays 0.
        if (ec == std::errc() && seq >= 0 && (end == cursor.data() + cursor.size() || *end == '\n')) {
            sentSeq_ = seq;
        } else {
            Log::Warning("analytics: " + CursorPath() +
                         " holds no event number; every kept event is sent again");
        }
    }
    // The rotated file holds the older events, so it is read first to keep unsent_ in order.
    ReadFile(RotatedPath());
    ReadFile(FilePath());
    std::error_code ec;
    const auto size = fs::file_size(FilePath(), ec);
    fileBytes_ = ec ? 0 : static_cast<size_t>(size);
}

// Sent events still move nextSeq_ on, so their numbers are not given out again. With sentSeq_ 5
// and a file holding 4, 5 and 6, only 6 goes to unsent_ and nextSeq_ becomes 7.
void EventLog::ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        return;
    }
    std::string text;
    int broken = 0;
    int64_t first = 0;
    while (std::getline(in, text)) {
        if (text.empty()) {
            continue;
        }
        // Parses without exceptions: a line cut short gives a value that is not an object and is
        // counted as broken.
        const nlohmann::json event = nlohmann::json::parse(text, nullptr, false);
        const auto seq = event.is_object() ? event.find("seq") : event.end();
        if (seq == event.end() || !seq->is_number_integer()) {
            ++broken;
            continue;
        }
        const int64_t n = seq->get<int64_t>();
        if (first == 0) {
            first = n;
        }
        nextSeq_ = std::max(nextSeq_, n + 1);
        if (n > sentSeq_) {
            unsent_.push_back(Line{n, text});
        }
    }
    if (path == FilePath() && first != 0) {
        currentFirstSeq_ = first;
    }
    if (broken > 0) {
        Log::Warning("analytics: " + std::to_string(broken) + " broken lines in " + path + " skipped");
    }
}

void EventLog::Append(const std::string& line, int64_t seq) {
    if (!DataFolder::Ensure()) {
        return;
    }
    // The 1 is for the line break. With 1048500 bytes in the file, a line of 75 just fits the
    // limit of 1048576 and one of 76 rotates. An empty file is never rotated, so a line longer
    // than the limit still gets written.
    if (fileBytes_ > 0 && fileBytes_ + line.size() + 1 > kRotateBytes) {
        std::error_code ec;
        fs::rename(FilePath(), RotatedPath(), ec);
        if (ec) {
            Log::Warning("analytics: " + FilePath() + " cannot be rotated: " + ec.message());
        }
        // The file rotated out before is gone, and with it its unsent events.
        std::erase_if(unsent_, [this](const Line& l) { return l.seq < currentFirstSeq_; });
        fileBytes_ = 0;
        // Must follow the erase, which needs the old value. If the files held 1 to 100 and 101 to
        // 200, event 201 drops the unsent ones below 101 and then becomes the first of the new
        // file.
        currentFirstSeq_ = seq;
    }
    std::ofstream out(FilePath(), std::ios::binary | std::ios::app);
    out << line << '\n';
    out.flush();
    if (!out) {
        Log::Warning("analytics: cannot write " + FilePath());
        return;
    }
    if (fileBytes_ == 0) {
        currentFirstSeq_ = seq;
    }
    fileBytes_ += line.size() + 1;
}

// A value that is not an object is wrapped, so 5 is stored as {"value":5} plus its number and
// time. The number is used up even if the file cannot be written; the event then waits in memory
// alone.
int64_t EventLog::Write(nlohmann::json event) {
    Open();
    if (!event.is_object()) {
        event = nlohmann::json{{"value", std::move(event)}};
    }
    const int64_t seq = nextSeq_++;
    event["seq"] = seq;
    event["time"] = WallSeconds();
    // Without indentation the text has no raw line breaks, which the one-line format needs.
    // Invalid UTF-8 is replaced, where the default handling would throw.
    std::string line = event.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    Append(line, seq);
    unsent_.push_back(Line{seq, std::move(line)});
    // Only when the file cannot be written does memory hold more than the files would.
    if (unsent_.size() > kMaxUnsent) {
        unsent_.erase(unsent_.begin(),
                      unsent_.begin() + static_cast<std::ptrdiff_t>(unsent_.size() - kMaxUnsent));
    }
    // Nothing to start here during a request or a back-off: Sent or the retry timer picks up the
    // new event.
    if (ServerSettings::Current().collector.empty() || sending_ || waitingBackoff_) {
        return seq;
    }
    if (unsent_.size() >= kBatchEvents) {
        Flush();
    } else if (!retry_.Pending()) {
        // Later events do not restart the wait: events written at 0 and 1.5 seconds go together at
        // 2.
        Schedule(kBatchDelaySeconds, false);
    }
    return seq;
}

void EventLog::Flush() {
    Open();
    if (sending_ || waitingBackoff_ || unsent_.empty() || ServerSettings::Current().collector.empty()) {
        return;
    }
    retry_.Cancel();
    SendBatch();
}

// Needs a non-empty unsent_, which Flush checks. The events stay there until the collector accepts
// them.
void EventLog::SendBatch() {
    const size_t count = std::min(unsent_.size(), kBatchEvents);
    HttpRequest request;
    request.url = ServerSettings::Current().collector;
    request.method = "POST";
    request.contentType = "application/x-ndjson";
    request.timeoutSeconds = ServerSettings::Current().timeoutSeconds;
    for (size_t i = 0; i < count; ++i) {
        request.body += unsent_[i].text;
        request.body += '\n';
    }
    // Remembers the number and not the count, because Write may add events, or drop the oldest,
    // while the request is under way.
    const int64_t lastSeq = unsent_[count - 1].seq;
    sending_ = true;
    HttpClient::Send(
        std::move(request),
        [this, lastSeq](const HttpResponse& r) {
            if (r.Ok()) {
                Sent(lastSeq);
            } else {
                Failed(r.error);
            }
        },
        std::weak_ptr<const void>(life_));
}

// sending_ is cleared first, or the Flush below would return at once. A backlog of 120 goes as 50,
// 50 and 20.
void EventLog::Sent(int64_t lastSeq) {
    sending_ = false;
    backoff_ = 0.0;
    sentSeq_ = std::max(sentSeq_, lastSeq);
    std::erase_if(unsent_, [this](const Line& l) { return l.seq <= sentSeq_; });
    SaveCursor();
    // A backlog (from a time without network) drains batch after batch.
    if (!unsent_.empty()) {
        Flush();
    }
}

void EventLog::Failed(const std::string& why) {
    sending_ = false;
    // Repeated failures wait 1, 2, 4, 8, 16, 32 and then 60 seconds, as 64 is over the limit. A
    // success sets the wait back to 0.
    backoff_ = backoff_ <= 0.0 ? kFirstBackoffSeconds : std::min(backoff_ * 2.0, kMaxBackoffSeconds);
    Log::Warning("analytics: the collector did not take " +
                 std::to_string(std::min(unsent_.size(), kBatchEvents)) + " events (" + why +
                 "); next try in " + std::to_string(static_cast<int>(backoff_)) + " s");
    Schedule(backoff_, true);
}

void EventLog::Schedule(double seconds, bool backingOff) {
    Scheduler* scheduler = Scheduler::Instance();
    if (scheduler == nullptr) {
        // Without timers the next event written tries again.
        waitingBackoff_ = false;
        return;
    }
    waitingBackoff_ = backingOff;
    retry_ = scheduler->Delay(
        static_cast<float>(seconds),
        [this] {
            // Cleared before Flush, which does nothing while the flag is set.
            waitingBackoff_ = false;
            Flush();
        },
        TimeBase::Real);
}

// Writes a side file and renames it over the cursor, so a run cut off while writing leaves the
// earlier number in place. The inner block closes the file before the rename. If saving fails, the
// next run may send some events again.
void EventLog::SaveCursor() {
    const std::string tmp = CursorPath() + ".part";
    {
        std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
        out << sentSeq_ << '\n';
        if (!out) {
            Log::Warning("analytics: cannot write " + tmp);
            return;
        }
    }
    std::error_code ec;
    fs::rename(tmp, CursorPath(), ec);
    if (ec) {
        Log::Warning("analytics: cannot replace " + CursorPath() + ": " + ec.message());
    }
}

void EventLog::ResetForTests() {
    Held().reset();
}

namespace {
const ResetRegistry::Registration kReset{ResetStage::Engine, "engine::EventLog", &EventLog::ResetForTests};
}  // namespace

}  // namespace engine
