// Requests are answered from files only: a document route maps its gameId (a whole number, so it can
// name nothing but a folder of games/) to a file, and any other path is resolved segment by segment
// under the root. "." and ".." segments are refused before the file system is asked, and the resolved
// file must still lie under the root once symbolic links are followed; a refusal reads as 404.
#include "app/ContentServer.h"

#include <httplib.h>

#include <charconv>
#include <chrono>
#include <fstream>
#include <optional>
#include <thread>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/PrintableText.h"

namespace app {

namespace fs = std::filesystem;

namespace {

constexpr const char* kHost = "127.0.0.1";
// Larger files are not served: the game caps images at 4 MiB anyway.
constexpr std::uintmax_t kMaxFileBytes = 8u * 1024 * 1024;

struct DocumentRoute {
    const char* path;
    const char* file;
};
constexpr DocumentRoute kDocuments[] = {
    {"/GetGameData.aspx", "GameData.xml"},
    {"/GetCrossPromoAdsForGame.aspx", "CrossPromoAdsForGame.xml"},
    {"/GetVideoRewards.aspx", "VideoRewards.xml"},
};

std::string ContentType(const fs::path& file) {
    const std::string ext = file.extension().string();
    if (ext == ".png") return "image/png";
    if (ext == ".jpg" || ext == ".jpeg") return "image/jpeg";
    if (ext == ".xml") return "application/xml; charset=utf-8";
    if (ext == ".json") return "application/json";
    if (ext == ".txt") return "text/plain; charset=utf-8";
    return "application/octet-stream";
}

// `file` when it is a regular file under `root` (both canonical) once links are followed.
std::optional<fs::path> InsideRoot(const fs::path& root, const fs::path& file) {
    std::error_code ec;
    const fs::path real = fs::canonical(file, ec);
    if (ec) return std::nullopt;
    const fs::path relative = real.lexically_relative(root);
    if (relative.empty() || *relative.begin() == "..") return std::nullopt;
    if (!fs::is_regular_file(real, ec)) return std::nullopt;
    return real;
}

// The file named by a request path, resolved under `root`; empty segments are skipped, so a doubled
// slash names the same file.
std::optional<fs::path> ResolveUrlPath(const fs::path& root, std::string_view path) {
    fs::path file = root;
    bool any = false;
    while (!path.empty()) {
        const auto slash = path.find('/');
        const std::string_view segment = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
        if (segment.empty()) continue;
        if (segment == "." || segment == ".." || segment.find('\\') != std::string_view::npos ||
            segment.find('\0') != std::string_view::npos) {
            return std::nullopt;
        }
        file /= std::string(segment);
        any = true;
    }
    if (!any) return std::nullopt;
    return InsideRoot(root, file);
}

bool ServeFile(const fs::path& file, httplib::Response& res) {
    std::error_code ec;
    const auto size = fs::file_size(file, ec);
    if (ec || size > kMaxFileBytes) return false;
    std::ifstream in(file, std::ios::binary);
    std::string body(static_cast<std::size_t>(size), '\0');
    if (!in.read(body.data(), static_cast<std::streamsize>(body.size()))) return false;
    res.status = 200;
    res.set_content(std::move(body), ContentType(file).c_str());
    return true;
}

void NotFound(httplib::Response& res) {
    res.status = 404;
    res.set_content("not found\n", "text/plain; charset=utf-8");
}

void BadRequest(httplib::Response& res, const std::string& why) {
    res.status = 400;
    res.set_content(why + "\n", "text/plain; charset=utf-8");
}

// The gameId query as a whole number, or nullopt.
std::optional<long> GameIdOf(const httplib::Request& req) {
    if (!req.has_param("gameId")) return std::nullopt;
    const std::string text = req.get_param_value("gameId");
    long id = 0;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, id);
    if (text.empty() || ec != std::errc() || ptr != end || id < 0) return std::nullopt;
    return id;
}

}  // namespace

struct ContentServer::Impl {
    fs::path root;
    httplib::Server server;
    int port = 0;
    bool bound = false;
};

ContentServer::ContentServer(fs::path root) : impl_(std::make_unique<Impl>()) {
    impl_->root = std::move(root);
}

ContentServer::~ContentServer() {
    Stop();
}

bool ContentServer::Bind(int port, std::string& error) {
    std::error_code ec;
    const fs::path root = fs::canonical(impl_->root, ec);
    if (ec || !fs::is_directory(root, ec)) {
        error = "the content server root " + impl_->root.string() + " is not a folder";
        return false;
    }
    impl_->root = root;
    httplib::Server& server = impl_->server;
    // An idle keep-alive connection of a running game holds Stop for this long at most.
    server.set_keep_alive_timeout(1);
    for (const DocumentRoute& route : kDocuments) {
        const std::string fileName = route.file;
        server.Get(route.path, [root, fileName](const httplib::Request& req, httplib::Response& res) {
            const auto id = GameIdOf(req);
            if (!id) return BadRequest(res, "the gameId query must be a whole number");
            const auto file = InsideRoot(root, root / "games" / std::to_string(*id) / fileName);
            if (!file || !ServeFile(*file, res)) NotFound(res);
        });
    }
    server.Get(".*", [root](const httplib::Request& req, httplib::Response& res) {
        const auto file = ResolveUrlPath(root, req.path);
        if (!file || !ServeFile(*file, res)) NotFound(res);
    });
    server.set_logger([](const httplib::Request& req, const httplib::Response& res) {
        std::string target = req.path;
        if (!req.params.empty()) {
            std::string query;
            for (const auto& [key, value] : req.params)
                query += (query.empty() ? "?" : "&") + key + "=" + value;
            target += query;
        }
        engine::Log::Info("content server: {} {} -> {}", req.method, engine::Printable(target), res.status);
    });

    if (port == 0) {
        impl_->port = server.bind_to_any_port(kHost);
    } else if (server.bind_to_port(kHost, port)) {
        impl_->port = port;
    }
    if (impl_->port <= 0) {
        impl_->port = 0;
        error = "could not bind " + std::string(kHost) + ":" + std::to_string(port);
        return false;
    }
    impl_->bound = true;
    return true;
}

int ContentServer::port() const {
    return impl_->port;
}

std::string ContentServer::BaseUrl() const {
    return "http://" + std::string(kHost) + ":" + std::to_string(impl_->port) + "/";
}

bool ContentServer::Run() {
    if (!impl_->bound) return false;
    return impl_->server.listen_after_bind();
}

void ContentServer::Stop() {
    impl_->server.stop();
}

int RunContentServer(const ContentServerArgs& args, std::ostream& out, std::ostream& err,
                     const std::atomic<bool>* interrupt) {
    ContentServer server(args.root);
    std::string error;
    if (!server.Bind(args.port, error)) {
        err << "cellblock: content-server: " << error << '\n';
        return 1;
    }
    out << "content server: serving " << args.root << " at " << server.BaseUrl() << '\n' << std::flush;
    if (!interrupt) return server.Run() ? 0 : 1;

    std::atomic<bool> ended{false};
    bool served = false;
    std::thread serving([&] {
        served = server.Run();
        ended = true;
    });
    while (!interrupt->load() && !ended.load()) std::this_thread::sleep_for(std::chrono::milliseconds(50));
    server.Stop();
    serving.join();
    if (!served) {
        err << "cellblock: content-server: the server stopped unexpectedly\n";
        return 1;
    }
    out << "content server: stopped\n";
    return 0;
}

}  // namespace app
