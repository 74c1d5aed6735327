/*
 * Runs HTTP requests on one background thread and hands the answers back on the thread that calls
 * DeliverFinished. Send stores the callback under a number and queues a Job with that number; the
 * worker turns the job into a curl transfer and posts a Finished when it ends. DeliverFinished
 * takes those and runs the matching callbacks, so callbacks never run on the worker. The job and
 * result queues, the in-flight count and the stop flag are shared under the worker's mutex. The
 * thread starts with the first Send.
 */
#include "engine/net/HttpClient.h"

#include <curl/curl.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <filesystem>
#include <mutex>
#include <system_error>
#include <thread>
#include <utility>

#include "engine/app/ResetRegistry.h"
#include "engine/log/Log.h"
#include "engine/net/HttpAnswers.h"

namespace engine {
namespace {

// A body past this is cut off and the request fails: a broken server cannot fill
// the memory.
constexpr size_t kMaxBodyBytes = 64u * 1024u * 1024u;
constexpr long kMaxRedirects = 5;
constexpr int kIdlePollMs = 250;
// 0 would mean no time-out at all to curl.
constexpr double kMinTimeoutSeconds = 0.001;
constexpr double kMaxTimeoutSeconds = 3600.0;

struct Job {
    uint64_t id = 0;
    HttpRequest request;
};

struct Finished {
    uint64_t id = 0;
    HttpResponse response;
};

// One transfer in progress on the worker.
struct Transfer {
    uint64_t id = 0;
    HttpRequest request;
    CURL* easy = nullptr;
    curl_slist* headers = nullptr;
    std::string body;
    std::FILE* file = nullptr;
    std::string partPath;
    bool tooLarge = false;
    char errorText[CURL_ERROR_SIZE] = {};
};

// Returning fewer bytes than were offered makes curl abort the transfer with a write error. That
// is how both a failed file write and an oversized body end it.
size_t WriteBody(char* data, size_t size, size_t count, void* user) {
    auto* t = static_cast<Transfer*>(user);
    const size_t bytes = size * count;
    if (t->file != nullptr) {
        return std::fwrite(data, 1, bytes, t->file);
    }
    // Checked before the append, so the body never grows past the limit: exactly 64 MiB in total
    // passes, one byte more aborts.
    if (t->body.size() + bytes > kMaxBodyBytes) {
        t->tooLarge = true;
        return 0;
    }
    t->body.append(data, bytes);
    return bytes;
}

void GlobalInit() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

// The worker thread and its curl multi handle. Jobs come in and answers go out
// under one mutex; the transfers themselves belong to the worker alone.
class Worker {
public:
    Worker() {
        GlobalInit();
        multi_ = curl_multi_init();
        // Started last, because Run uses multi_ at once.
        thread_ = std::thread([this] { Run(); });
    }
    ~Worker() {
        {
            std::lock_guard lock(mutex_);
            stop_ = true;
        }
        // Cuts short the poll that Run may be sleeping in. The multi handle is freed only after
        // the join, since Run still releases its transfers through it.
        curl_multi_wakeup(multi_);
        thread_.join();
        curl_multi_cleanup(multi_);
    }
    Worker(const Worker&) = delete;
    Worker& operator=(const Worker&) = delete;

    void Add(Job job) {
        {
            std::lock_guard lock(mutex_);
            incoming_.push_back(std::move(job));
            // Counted under the same lock that queues the job, so WaitFinished cannot see zero
            // while a job waits to start.
            ++inFlight_;
        }
        curl_multi_wakeup(multi_);
    }

    std::vector<Finished> TakeFinished() {
        std::lock_guard lock(mutex_);
        std::vector<Finished> out;
        out.swap(finished_);
        return out;
    }

    // True once no job is queued or running, false when the time runs out first. Finished answers
    // may still be waiting for TakeFinished.
    bool WaitFinished(double maxSeconds) {
        std::unique_lock lock(mutex_);
        return idle_.wait_for(lock, std::chrono::duration<double>(maxSeconds),
                              [this] { return inFlight_ == 0; });
    }

private:
    void Run() {
        std::vector<std::unique_ptr<Transfer>> transfers;
        for (;;) {
            std::vector<Job> jobs;
            {
                std::lock_guard lock(mutex_);
                if (stop_) {
                    break;
                }
                jobs.swap(incoming_);
            }
            for (Job& job : jobs) {
                Start(std::move(job), transfers);
            }
            int running = 0;
            curl_multi_perform(multi_, &running);
            int left = 0;
            while (CURLMsg* msg = curl_multi_info_read(multi_, &left)) {
                if (msg->msg == CURLMSG_DONE) {
                    // Both fields are passed by value: Complete removes and frees the handle,
                    // after which msg must not be read.
                    Complete(msg->easy_handle, msg->data.result, transfers);
                }
            }
            // A wakeup sent since the last poll makes this return at once, so a job added while
            // the loop was busy does not wait out the 250 ms.
            curl_multi_poll(multi_, nullptr, 0, kIdlePollMs, nullptr);
        }
        // Stopped: what is still running is abandoned, and so are its files.
        for (auto& t : transfers) {
            Release(*t);
            if (!t->partPath.empty()) {
                std::error_code ec;
                std::filesystem::remove(t->partPath, ec);
            }
        }
    }

    void Start(Job job, std::vector<std::unique_ptr<Transfer>>& transfers) {
        auto t = std::make_unique<Transfer>();
        t->id = job.id;
        t->request = std::move(job.request);
        const HttpRequest& r = t->request;
        if (!r.saveTo.empty()) {
            namespace fs = std::filesystem;
            std::error_code ec;
            const fs::path target(r.saveTo);
            if (target.has_parent_path()) {
                fs::create_directories(target.parent_path(), ec);
            }
            // For the target "a.png" the bytes go to "a.png.part" beside it, so a failed download
            // leaves the old file alone and the final rename stays within one folder.
            t->partPath = r.saveTo + ".part";
            t->file = std::fopen(t->partPath.c_str(), "wb");
            if (t->file == nullptr) {
                HttpResponse response;
                response.error = "cannot write " + t->partPath;
                t->partPath.clear();
                // A job that cannot start still posts an answer; without it inFlight_ would stay
                // above zero and the callback would wait on.
                Post(Finished{t->id, std::move(response)});
                return;
            }
        }
        t->easy = curl_easy_init();
        if (t->easy == nullptr) {
            HttpResponse response;
            response.error = "no transfer could be made";
            Release(*t);
            if (!t->partPath.empty()) {
                std::error_code ec;
                std::filesystem::remove(t->partPath, ec);
            }
            Post(Finished{t->id, std::move(response)});
            return;
        }
        CURL* e = t->easy;
        curl_easy_setopt(e, CURLOPT_URL, r.url.c_str());
        curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
        curl_easy_setopt(e, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
        curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, 1L);
        curl_easy_setopt(e, CURLOPT_MAXREDIRS, kMaxRedirects);
        curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
        curl_easy_setopt(e, CURLOPT_ACCEPT_ENCODING, "");
        // Seconds become whole milliseconds: 0 is raised to 1 ms, 2.5 gives 2500, and anything
        // above an hour is cut to 3600000.
        curl_easy_setopt(
            e, CURLOPT_TIMEOUT_MS,
            static_cast<long>(std::clamp(r.timeoutSeconds, kMinTimeoutSeconds, kMaxTimeoutSeconds) * 1000.0));
        curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, &WriteBody);
        // curl keeps raw pointers to the Transfer and its error buffer. The list holds unique_ptrs
        // so that growing it does not move them.
        curl_easy_setopt(e, CURLOPT_WRITEDATA, t.get());
        curl_easy_setopt(e, CURLOPT_ERRORBUFFER, t->errorText);
        curl_easy_setopt(e, CURLOPT_PRIVATE, t.get());
        if (r.method == "POST") {
            curl_easy_setopt(e, CURLOPT_POST, 1L);
            curl_easy_setopt(e, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(r.body.size()));
            // curl does not copy these bytes. They belong to t->request, which lives as long as
            // the transfer. The size is given separately, so the body may contain zero bytes.
            curl_easy_setopt(e, CURLOPT_POSTFIELDS, r.body.data());
            if (!r.contentType.empty()) {
                t->headers = curl_slist_append(t->headers, ("Content-Type: " + r.contentType).c_str());
            }
            // No "100-continue" round trip before the body.
            t->headers = curl_slist_append(t->headers, "Expect:");
            curl_easy_setopt(e, CURLOPT_HTTPHEADER, t->headers);
        }
        curl_multi_add_handle(multi_, e);
        transfers.push_back(std::move(t));
    }

    void Complete(CURL* easy, CURLcode code, std::vector<std::unique_ptr<Transfer>>& transfers) {
        for (size_t i = 0; i < transfers.size(); ++i) {
            if (transfers[i]->easy != easy) {
                continue;
            }
            std::unique_ptr<Transfer> t = std::move(transfers[i]);
            transfers.erase(transfers.begin() + static_cast<std::ptrdiff_t>(i));
            HttpResponse response;
            long status = 0;
            curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &status);
            response.status = static_cast<int32_t>(status);
            response.completed = code == CURLE_OK;
            if (code != CURLE_OK) {
                // Picks the most telling cause first: the size limit, which curl itself would
                // report as a mere write error, then curl's text for this transfer, then the
                // general text for the code.
                response.error = t->tooLarge               ? std::string("body too large")
                                 : t->errorText[0] != '\0' ? std::string(t->errorText)
                                                           : std::string(curl_easy_strerror(code));
            } else if (status < 200 || status >= 300) {
                response.error = "HTTP status " + std::to_string(status);
            }
            response.body = std::move(t->body);
            // Closes the part file before FinishFile renames it, so that buffered bytes are
            // written out first.
            Release(*t);
            if (!t->partPath.empty()) {
                FinishFile(*t, response);
            }
            Post(Finished{t->id, std::move(response)});
            return;
        }
    }

    // The part file becomes the target only after a complete 2xx answer.
    static void FinishFile(Transfer& t, HttpResponse& response) {
        std::error_code ec;
        if (response.Ok()) {
            std::filesystem::rename(t.partPath, t.request.saveTo, ec);
            if (ec) {
                response.error = "cannot replace " + t.request.saveTo + ": " + ec.message();
            } else {
                response.saved = true;
            }
        }
        if (!response.saved) {
            std::filesystem::remove(t.partPath, ec);
        }
    }

    // The easy handle must leave multi_ before it is freed, and the header list may go only once
    // curl no longer uses it. Handles that were never made are skipped, so a half-started transfer
    // can be released too.
    void Release(Transfer& t) {
        if (t.easy != nullptr) {
            curl_multi_remove_handle(multi_, t.easy);
            curl_easy_cleanup(t.easy);
            t.easy = nullptr;
        }
        if (t.headers != nullptr) {
            curl_slist_free_all(t.headers);
            t.headers = nullptr;
        }
        if (t.file != nullptr) {
            std::fclose(t.file);
            t.file = nullptr;
        }
    }

    void Post(Finished done) {
        std::lock_guard lock(mutex_);
        finished_.push_back(std::move(done));
        // Lowered in the same locked step that stores the answer, so a waiter that sees zero knows
        // the last answer is already in finished_.
        --inFlight_;
        idle_.notify_all();
    }

    std::mutex mutex_;
    std::condition_variable idle_;
    std::vector<Job> incoming_;
    std::vector<Finished> finished_;
    size_t inFlight_ = 0;
    bool stop_ = false;
    CURLM* multi_ = nullptr;
    std::thread thread_;
};

// Main-thread side: the worker and the callbacks waiting for their answers.
struct ClientState {
    std::unique_ptr<Worker> worker;
    HttpAnswers answers;
};

ClientState& State() {
    static ClientState state;
    return state;
}

}  // namespace

void HttpClient::Send(HttpRequest request, Callback done, std::weak_ptr<const void> owner) {
    ClientState& s = State();
    if (!s.worker) {
        s.worker = std::make_unique<Worker>();
    }
    const uint64_t id = s.answers.Add(std::move(done), std::move(owner));
    s.worker->Add(Job{id, std::move(request)});
}

void HttpClient::DeliverFinished() {
    ClientState& s = State();
    if (!s.worker) {
        return;
    }
    // Taken over as a whole, so callbacks run without the worker's lock and may call Send
    // themselves; answers to such requests come in a later call.
    std::vector<Finished> finished = s.worker->TakeFinished();
    for (const Finished& f : finished) {
        s.answers.Deliver(f.id, f.response);
    }
}

size_t HttpClient::Pending() {
    return State().answers.Pending();
}

bool HttpClient::WaitFinished(double maxSeconds) {
    ClientState& s = State();
    return !s.worker || s.worker->WaitFinished(maxSeconds);
}

void HttpClient::ResetForTests() {
    ClientState& s = State();
    // Destroying the worker joins its thread and abandons running transfers; the callbacks still
    // waiting are then dropped uncalled. The next Send makes a new worker, while request numbers
    // keep counting up.
    s.worker.reset();
    s.answers.Clear();
}

namespace {
const ResetRegistry::Registration kReset{ResetStage::Engine, "engine::HttpClient",
                                         &HttpClient::ResetForTests};
}  // namespace

}  // namespace engine
