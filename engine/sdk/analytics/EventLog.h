#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/time/ScopedTimer.h"

namespace engine {

// Where the analytics layers put their events: one JSON object a line in
// "analytics.jsonl" in the data folder, each with a sequence number ("seq") and
// the wall-clock time ("time", seconds since 1970). When the file would pass 1 MB
// it becomes "analytics.1.jsonl" (replacing the one before) and a new file starts.
//
// When a collector address is set (ServerSettings::collector), the events are
// also POSTed there in batches of JSON lines, in order, one batch at a time. A
// batch that fails (no network, a time-out, an error status) is sent again after
// a back-off that doubles from 1 s up to 60 s, on the real clock. The number of
// the last event the collector took is kept in "analytics.sent", so events that
// could not be sent wait in the files for the next run: nothing that fits the
// two files is lost to a run without network.
class EventLog {
public:
    static constexpr size_t kRotateBytes = 1024 * 1024;
    static constexpr size_t kBatchEvents = 50;
    // Unsent events kept in memory at most (the oldest go first).
    static constexpr size_t kMaxUnsent = 20000;
    // How long a lone event waits for others before its batch goes.
    static constexpr double kBatchDelaySeconds = 2.0;
    static constexpr double kFirstBackoffSeconds = 1.0;
    static constexpr double kMaxBackoffSeconds = 60.0;

    static EventLog& Instance();

    // Appends event (an object) with its "seq" and "time"; sends it when a
    // collector is set. Returns the sequence number given.
    int64_t Write(nlohmann::json event);

    // Starts a batch now if one is due and none is on its way.
    void Flush();

    // Events written and not yet taken by the collector (those the files still hold).
    size_t Unsent() const { return unsent_.size(); }
    // The number of the last event the collector took; 0 for none.
    int64_t SentSeq() const { return sentSeq_; }
    // The wait before the next try after a failure; 0 while all is well.
    double Backoff() const { return backoff_; }
    bool Sending() const { return sending_; }

    static std::string FilePath();
    static std::string RotatedPath();
    static std::string CursorPath();

    // Forgets everything in memory (the files stay); the next use reads them again.
    static void ResetForTests();

private:
    struct Line {
        int64_t seq = 0;
        std::string text;
    };

    void Open();
    void ReadFile(const std::string& path);
    void Append(const std::string& line, int64_t seq);
    void SendBatch();
    void Sent(int64_t lastSeq);
    void Failed(const std::string& why);
    // Flush after seconds of real time; backingOff holds other sends back until then.
    void Schedule(double seconds, bool backingOff);
    void SaveCursor();

    bool opened_ = false;
    int64_t nextSeq_ = 1;
    int64_t sentSeq_ = 0;
    size_t fileBytes_ = 0;
    // The first event of the current file: those before it are in the rotated one.
    int64_t currentFirstSeq_ = 0;
    std::vector<Line> unsent_;
    bool sending_ = false;
    bool waitingBackoff_ = false;
    double backoff_ = 0.0;
    ScopedTimer retry_;
    // Expires when the log is reset, so an answer for the old one is dropped.
    std::shared_ptr<const char> life_ = std::make_shared<const char>('\0');
};

}  // namespace engine
