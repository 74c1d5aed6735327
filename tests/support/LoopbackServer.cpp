/*
 * Gives network tests real sockets to talk to on the loopback interface, plus a small PNG to
 * serve. The HTTP server runs on its own threads: a request is recorded first, then answered from
 * a table of pages that the test thread edits under the same mutex. Stalled requests wait on one
 * condition variable, which has to be released before the server can shut down. The second server
 * skips HTTP and sends fixed bytes from a plain accept loop, which its destructor ends with a
 * connection of its own.
 */
#include "support/LoopbackServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <httplib.h>

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>

#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>

namespace test {

struct LoopbackServer::Impl {
    struct Page {
        int status = 404;
        std::string body = "no such page";
        std::string contentType = "text/plain";
        int failNext = 0;
        int failStatus = 503;
        bool stall = false;
    };

    httplib::Server server;
    std::thread thread;
    int port = 0;
    mutable std::mutex mutex;
    std::condition_variable stallReleased;
    // Starts false, so "/stall" blocks from the beginning. Once ReleaseStalls sets it, it stays
    // true until the next Stall.
    bool released = false;
    std::map<std::string, Page> pages;
    std::vector<Received> received;

    // The mutex is not recursive, so the lock taken here must end with this method before Handle
    // locks again. Recording comes before the answer, so a request that is still stalled already
    // shows up in Requests.
    void Record(const httplib::Request& req) {
        Received r;
        r.method = req.method;
        r.path = req.path;
        for (const auto& [k, v] : req.params) {
            r.params.emplace(k, v);
        }
        r.body = req.body;
        std::lock_guard lock(mutex);
        received.push_back(std::move(r));
    }

    void Handle(const httplib::Request& req, httplib::Response& res) {
        Record(req);
        if (req.path == "/stall") {
            std::unique_lock lock(mutex);
            // Waiting gives up the mutex, so the test can still call Requests, Answer and
            // ReleaseStalls while this request hangs.
            stallReleased.wait(lock, [this] { return released; });
            res.set_content("late", "text/plain");
            return;
        }
        if (req.path == "/cut") {
            // The first call, at offset 0, sends 10 of the promised 1000 bytes. The next one
            // returns false, which makes httplib give up on the response, and the client sees a
            // body cut short.
            res.set_content_provider(1000, "text/plain", [](size_t offset, size_t, httplib::DataSink& sink) {
                if (offset == 0) {
                    sink.write("0123456789", 10);
                    return true;
                }
                return false;
            });
            return;
        }
        std::unique_lock lock(mutex);
        // An unknown path gets a default Page here, which is the 404 answer. The reference
        // survives the wait below because inserting into a std::map does not move its elements.
        Page& page = pages[req.path];
        if (page.stall) {
            stallReleased.wait(lock, [this] { return released; });
        }
        // With failNext at 2, two requests get failStatus as the count goes 2, 1, 0, and the third
        // gets the normal page. The count is read after any stall has ended.
        if (page.failNext > 0) {
            --page.failNext;
            res.status = page.failStatus;
            res.set_content("failing on purpose", "text/plain");
            return;
        }
        res.status = page.status;
        res.set_content(page.body, page.contentType.c_str());
    }
};

std::string LoopbackServer::Received::Param(const std::string& key) const {
    auto it = params.find(key);
    // The marker lets a test tell an absent parameter from one sent with an empty value.
    return it == params.end() ? std::string("<missing>") : it->second;
}

LoopbackServer::LoopbackServer() : impl_(std::make_unique<Impl>()) {
    Impl& s = *impl_;
    auto handler = [&s](const httplib::Request& req, httplib::Response& res) { s.Handle(req, res); };
    s.server.Get(".*", handler);
    s.server.Post(".*", handler);
    s.port = s.server.bind_to_any_port("127.0.0.1");
    s.thread = std::thread([&s] { s.server.listen_after_bind(); });
    // Connections queue from the bind on; stop() needs the loop running to end it.
    while (!s.server.is_running()) {
        std::this_thread::yield();
    }
}

LoopbackServer::~LoopbackServer() {
    // A handler still waiting would keep its worker thread busy, and the join below would not
    // return.
    ReleaseStalls();
    impl_->server.stop();
    impl_->thread.join();
}

std::string LoopbackServer::Url(std::string_view path) const {
    return "http://127.0.0.1:" + std::to_string(impl_->port) + std::string(path);
}

void LoopbackServer::Answer(std::string path, int status, std::string body, std::string contentType) {
    std::lock_guard lock(impl_->mutex);
    Impl::Page& page = impl_->pages[std::move(path)];
    page.status = status;
    page.body = std::move(body);
    page.contentType = std::move(contentType);
}

void LoopbackServer::FailNext(std::string path, int count, int status) {
    std::lock_guard lock(impl_->mutex);
    Impl::Page& page = impl_->pages[std::move(path)];
    page.failNext = count;
    page.failStatus = status;
}

std::vector<LoopbackServer::Received> LoopbackServer::Requests(std::string_view path) const {
    std::lock_guard lock(impl_->mutex);
    std::vector<Received> out;
    for (const Received& r : impl_->received) {
        if (path.empty() || r.path == path) {
            out.push_back(r);
        }
    }
    return out;
}

void LoopbackServer::Stall(std::string path) {
    std::lock_guard lock(impl_->mutex);
    impl_->pages[std::move(path)].stall = true;
    impl_->released = false;
}

void LoopbackServer::ReleaseStalls() {
    {
        std::lock_guard lock(impl_->mutex);
        impl_->released = true;
        // Clearing the flags matters because a later Stall on another path sets released back to
        // false, which would otherwise block these pages too.
        for (auto& [path, page] : impl_->pages) {
            page.stall = false;
        }
    }
    impl_->stallReleased.notify_all();
}

struct GarbageServer::Thread {
    std::thread thread;
    std::atomic<bool> stop{false};
};

GarbageServer::GarbageServer() : thread_(std::make_unique<Thread>()) {
    listener_ = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 lets the system choose a free port; getsockname reads back which one it was.
    addr.sin_port = 0;
    ::bind(listener_, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
    ::listen(listener_, 8);
    socklen_t len = sizeof addr;
    ::getsockname(listener_, reinterpret_cast<sockaddr*>(&addr), &len);
    port_ = ntohs(addr.sin_port);
    thread_->thread = std::thread([this] {
        for (;;) {
            const int client = ::accept(listener_, nullptr, nullptr);
            // The stop flag is looked at after accept returns, so setting it is not enough to end
            // the loop: a connection has to arrive as well.
            if (client < 0 || thread_->stop) {
                if (client >= 0) {
                    ::close(client);
                }
                return;
            }
            char request[4096];
            // The request is read before the answer goes out, since closing a socket with unread
            // data can reset the connection and lose the reply.
            [[maybe_unused]] ssize_t got = ::recv(client, request, sizeof request, 0);
            static constexpr char kGarbage[] = "\x01\xfe\x00garbage \xff\xff not http at all\r\n\r\n";
            // The size comes from the array because the bytes contain a zero, where a string
            // length would stop. MSG_NOSIGNAL keeps a client that has already gone from raising
            // SIGPIPE.
            [[maybe_unused]] ssize_t sent = ::send(client, kGarbage, sizeof kGarbage - 1, MSG_NOSIGNAL);
            ::close(client);
        }
    });
}

GarbageServer::~GarbageServer() {
    // Must be set before the connection below, so that the thread sees it when accept wakes. The
    // listener is closed after the join, as the thread uses it until then.
    thread_->stop = true;
    // Wakes the accept with a last connection of our own.
    const int poke = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    addr.sin_port = htons(port_);
    ::connect(poke, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
    thread_->thread.join();
    ::close(poke);
    ::close(listener_);
}

std::string GarbageServer::Url(std::string_view path) const {
    return "http://127.0.0.1:" + std::to_string(port_) + std::string(path);
}

std::string TestPng(int width, int height) {
    std::vector<unsigned char> pixels(static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            unsigned char* p =
                &pixels[(static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 4];
            // The cast keeps the low 8 bits, so colours wrap from the eighth column on: x = 6
            // gives 240, x = 7 gives 280 - 256 = 24.
            p[0] = static_cast<unsigned char>(x * 40);
            p[1] = static_cast<unsigned char>(y * 40);
            p[2] = 200;
            p[3] = 255;
        }
    }
    std::string out;
    stbi_write_png_to_func(
        [](void* context, void* data, int size) {
            static_cast<std::string*>(context)->append(static_cast<const char*>(data),
                                                       static_cast<size_t>(size));
        },
        &out, width, height, 4, pixels.data(), width * 4);
    return out;
}

}  // namespace test
