// The subcommand's options live apart from the server so that the slim program, which hands
// `content-server` on to cellblock-full, parses them without linking the HTTP server.
#include <CLI/CLI.hpp>
#include <filesystem>

#include "app/ContentServer.h"

namespace app {

CLI::App* AddContentServerCommand(CLI::App& cli, ContentServerArgs& args, const std::string& contentDir) {
    args.root = (std::filesystem::path(contentDir) / "server").string();
    CLI::App* command = cli.add_subcommand(
        "content-server", "Serve the sample content server documents and images on 127.0.0.1");
    command->add_option("--root", args.root, "Folder to serve (default: the content folder's server/)")
        ->check(CLI::ExistingDirectory);
    command->add_option("--port", args.port, "Port to listen on (0: any free port)")
        ->check(CLI::Range(0, 65535))
        ->capture_default_str();
    return command;
}

}  // namespace app
