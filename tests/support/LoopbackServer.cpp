/*
 * Runs an HTTP server on a background thread and records what it is asked for. The constructor
 * installs the recording hook, Start binds the port and launches the listening thread, and the
 * destructor stops the server and joins that thread. Requests are handled on the server's threads
 * while the test reads the record, so mutex_ guards targets_ on both sides.
 */
#include "support/LoopbackServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <stdexcept>

namespace testsupport {

LoopbackServer::LoopbackServer() {
    // One request per connection: a client's idle connection must not hold the server's shutdown.
    server_.set_keep_alive_max_count(1);
    // Noted before routing, so a client that has its response always finds its request counted.
    server_.set_pre_routing_handler([this](const httplib::Request& req, httplib::Response&) {
        std::lock_guard lock(mutex_);
        targets_.push_back(req.target);
        // Unhandled passes the request on to the routes; Handled would end it here.
        return httplib::Server::HandlerResponse::Unhandled;
    });
}

LoopbackServer::~LoopbackServer() {
    // Set before stop, so that handlers polling Stopping return and the join below can finish.
    stopping_ = true;
    server_.stop();
    if (thread_.joinable()) thread_.join();
}

void LoopbackServer::Serve(const std::string& path, std::string body, int status, std::string type) {
    server_.Get(path, [body = std::move(body), status, type = std::move(type)](const httplib::Request&,
                                                                               httplib::Response& res) {
        res.status = status;
        res.set_content(body, type.c_str());
    });
}

void LoopbackServer::Start() {
    // Binding happens on the calling thread, so port_ is set before the listener starts and Url is
    // usable once Start returns.
    port_ = server_.bind_to_any_port("127.0.0.1");
    if (port_ <= 0) throw std::runtime_error("could not bind a loopback port");
    thread_ = std::thread([this] { server_.listen_after_bind(); });
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!server_.is_running() && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

std::vector<std::string> LoopbackServer::Targets() const {
    std::lock_guard lock(mutex_);
    return targets_;
}

int LoopbackServer::Hits(const std::string& target) const {
    std::lock_guard lock(mutex_);
    return static_cast<int>(std::count(targets_.begin(), targets_.end(), target));
}

int ClosedPort() {
    int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 lets the system choose a free port, which getsockname reads back below.
    addr.sin_port = 0;
    ::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
    socklen_t len = sizeof addr;
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
    ::close(fd);
    return ntohs(addr.sin_port);
}

}  // namespace testsupport
